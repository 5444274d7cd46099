from p2lib import *

SH = 'opacity="0.35"'  # drop shadow group attr


def shadow(s, draw):
    """Draw a soft drop shadow copy of a shape below it."""
    s.g('transform="translate(0 9)" opacity="0.3"')
    draw(OUT, None)
    s.end()


def gloss(s, cx, cy, rx, ry, rot=-25, op=0.7):
    s.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#ffffff" opacity="{op}" '
          f'transform="rotate({rot} {f(cx)} {f(cy)})"/>')


# ---------------------------------------------------------------- money
def money():
    s = Svg()
    gold, rim = '#ffc93c', '#e08a1e'
    def coin(cx, cy, rx=62, ry=22, th=18):
        s.path(f'M{cx-rx} {cy}v{th}a{rx} {ry} 0 0 0 {2*rx} 0v-{th}', fill=rim, sw=7)
        s.ellipse(cx, cy, rx, ry, fill=s.lin([(0, '#fff3a8'), (0.5, gold), (1, '#f0a825')], gid='cg'), sw=7)
        s.ellipse(cx, cy, rx - 16, ry - 7, fill='none', stroke='#e08a1e', sw=4)
    s.g('transform="translate(0 8)" opacity="0.3"')
    s.ellipse(118, 206, 80, 26, fill=OUT, stroke=None)
    s.end()
    for i, y in enumerate([186, 164, 142, 120]):
        coin(96 + (i % 2) * 6, y)
    for i, y in enumerate([196, 174]):
        coin(176, y, 50, 18, 16)
    # front standing coin
    s.circle(170, 118, 52, fill=rim, sw=7)
    s.circle(166, 114, 46, fill=s.lin([(0, '#fff6b8'), (0.45, gold), (1, '#f29b1f')], 0, 0, 1, 1, gid='cf'), stroke=None)
    s.circle(166, 114, 34, fill='none', stroke='#e88f1c', sw=5)
    s.path('M166 90v48M154 100h18a8 8 0 0 1 0 14h-12a8 8 0 0 0 0 14h18', stroke='#c96a10', sw=8)
    gloss(s, 146, 94, 14, 7, -40)
    gloss(s, 80, 114, 16, 5, -8, 0.6)
    s.save('icon_money')


# ---------------------------------------------------------------- food
def food():
    s = Svg()
    s.g('transform="translate(0 8)" opacity="0.3"'); s.ellipse(128, 206, 96, 22, fill=OUT, stroke=None); s.end()
    # kibble heap
    for (x, y, c) in [(88, 118, '#c8743a'), (118, 100, '#e0924a'), (150, 108, '#c8743a'), (176, 122, '#e0924a'),
                      (104, 132, '#e0924a'), (138, 126, '#d6843f'), (166, 138, '#c8743a'), (80, 140, '#d6843f')]:
        s.ellipse(x, y, 20, 15, fill=s.cel(c), sw=6)
    # fish on top
    s.path('M120 70c20-26 62-26 80 2c-18 26-60 26-80-2z', fill=s.cel('#5ec8ff'), sw=7)
    s.path('M122 70l-24-18v36z', fill=s.cel('#3aa0e8'), sw=7)
    s.circle(182, 66, 5, fill=OUT, stroke=None)
    s.path('M150 58q8 12 0 24', stroke='#2a78c0', sw=4)
    # bowl
    s.path('M30 140h196c-6 50-40 74-98 74s-92-24-98-74z', fill=s.cel('#ff5a7a', 0.62, 0.3, 0.2, 1.0), sw=7)
    s.rect(22, 128, 212, 24, 12, fill=s.lin([(0, '#ff9db0'), (1, '#ff5a7a')], gid='rim'), sw=7)
    s.path('M96 178a12 10 0 1 1 24 0a12 10 0 1 1-24 0M136 178a12 10 0 1 1 24 0a12 10 0 1 1-24 0', fill='#ffffff', stroke=None,
           extra=' opacity="0.0"')
    # paw print on bowl
    s.ellipse(128, 182, 14, 11, fill='#ffd1dc', stroke=None)
    for dx, dy in [(-16, -14), (-5, -22), (6, -22), (17, -14)]:
        s.circle(128 + dx, 182 + dy, 5, fill='#ffd1dc', stroke=None)
    gloss(s, 60, 136, 22, 5, 0)
    s.save('icon_food')


# ---------------------------------------------------------------- diamond
def gem(s, cx=128, cy=124, w=104, h=176, top=54, col='#4ff0ff'):
    t = cy - h * 0.45
    m = t + top
    b = cy + h * 0.55
    outline = [(cx - w * 0.55, t), (cx + w * 0.55, t), (cx + w, m), (cx, b), (cx - w, m)]
    s.g('transform="translate(0 9)" opacity="0.3"'); s.poly(outline, fill=OUT, stroke=None); s.end()
    dk, lt = shade(col, 0.45), light(col, 0.6)
    s.poly(outline, fill=col, sw=7)
    # facets
    s.poly([(cx - w * 0.55, t), (cx - w * 0.2, m), (cx - w, m)], fill=lt, stroke=None)
    s.poly([(cx - w * 0.55, t), (cx + w * 0.55, t), (cx + w * 0.2, m), (cx - w * 0.2, m)], fill=light(col, 0.35), stroke=None)
    s.poly([(cx + w * 0.55, t), (cx + w, m), (cx + w * 0.2, m)], fill=col, stroke=None)
    s.poly([(cx - w, m), (cx - w * 0.2, m), (cx, b)], fill=light(col, 0.15), stroke=None)
    s.poly([(cx + w * 0.2, m), (cx + w, m), (cx, b)], fill=dk, stroke=None)
    s.poly([(cx - w * 0.2, m), (cx + w * 0.2, m), (cx, b)], fill=shade(col, 0.2), stroke=None)
    s.line([(cx - w, m), (cx + w, m)], stroke=OUT, sw=4, extra=' opacity="0.5"')
    s.line([(cx - w * 0.55, t), (cx - w * 0.2, m), (cx, b), (cx + w * 0.2, m), (cx + w * 0.55, t)], stroke=OUT, sw=4,
           extra=' opacity="0.35"')
    s.poly(outline, fill='none', sw=7)
    s.poly(star_pts(cx - w * 0.5, t + 10, 14, 4, 4, -90), fill='#ffffff', stroke=None)


def diamond():
    s = Svg()
    gem(s)
    s.save('icon_diamond')


# ---------------------------------------------------------------- stars
def star(empty=False):
    s = Svg()
    d = rounded_star_path(128, 136, 112, 50, 5, -90, 0.16)
    s.g('transform="translate(0 9)" opacity="0.3"'); s.path(d, fill=OUT, stroke=None); s.end()
    if empty:
        s.path(d, fill=s.lin([(0, '#5a4a7a'), (1, '#3a2c58')], gid='se'), sw=8)
        s.path(rounded_star_path(128, 140, 78, 35, 5, -90, 0.16), fill='#2a1f44', stroke=None, extra=' opacity="0.7"')
    else:
        s.path(d, fill=s.lin([(0, '#fff08a'), (0.5, '#ffc93c'), (1, '#ff9a1f')], gid='sf'), sw=8)
        s.path(rounded_star_path(128, 140, 70, 31, 5, -90, 0.16), fill='#ffe36a', stroke=None, extra=' opacity="0.8"')
        gloss(s, 96, 96, 22, 9, -35, 0.75)
    s.save('icon_star_empty' if empty else 'icon_star')


# ---------------------------------------------------------------- lock
def lock():
    s = Svg()
    s.g('transform="translate(0 9)" opacity="0.3"'); s.rect(48, 108, 160, 124, 26, fill=OUT, stroke=None); s.end()
    s.path('M80 116v-30a48 48 0 0 1 96 0v30', stroke=OUT, sw=38)
    s.path('M80 116v-30a48 48 0 0 1 96 0v30', stroke=s.lin([(0, '#e6ecf5'), (1, '#8b97ad')], gid='sh'), sw=22)
    s.rect(48, 108, 160, 124, 26, fill=s.lin([(0, '#ffe07a'), (0.55, '#ffc93c'), (0.56, '#f0a020'), (1, '#d98514')], gid='lb'), sw=8)
    s.path('M128 148a16 16 0 0 1 9 29l5 27h-28l5-27a16 16 0 0 1 9-29z', fill=OUT, stroke=None)
    gloss(s, 84, 126, 24, 7, 0)
    s.save('icon_lock')


# ---------------------------------------------------------------- play / pause
def play():
    s = Svg()
    d = 'M84 44q-16-9-16 10v148q0 19 16 10l124-74q16-10 0-20z'
    s.g('transform="translate(0 9)" opacity="0.3"'); s.path(d, fill=OUT, stroke=None); s.end()
    s.path(d, fill=s.lin([(0, '#b6ff7a'), (0.55, '#5fdc3a'), (0.56, '#3fb82a'), (1, '#2a9a22')], gid='pl'), sw=9)
    gloss(s, 100, 86, 18, 30, 0, 0.55)
    s.save('icon_play')


def pause():
    s = Svg()
    fill = s.lin([(0, '#ffffff'), (0.55, '#dfe6f2'), (0.56, '#b9c4d8'), (1, '#9aa6c0')], gid='pa')
    s.g('transform="translate(0 9)" opacity="0.3"')
    s.rect(52, 40, 56, 176, 18, fill=OUT, stroke=None); s.rect(148, 40, 56, 176, 18, fill=OUT, stroke=None)
    s.end()
    s.rect(52, 40, 56, 176, 18, fill=fill, sw=9)
    s.rect(148, 40, 56, 176, 18, fill=fill, sw=9)
    gloss(s, 72, 80, 8, 24, 0, 0.8); gloss(s, 168, 80, 8, 24, 0, 0.8)
    s.save('icon_pause')


# ---------------------------------------------------------------- settings
def settings():
    s = Svg()
    d = gear_path(128, 128, 108, 82, 8, 0.5)
    s.g('transform="translate(0 9)" opacity="0.3"'); s.path(d, fill=OUT, stroke=None); s.end()
    s.path(d + 'M128 92a36 36 0 1 0 0.1 0z', fill=s.lin([(0, '#eef2f8'), (0.55, '#b8c3d6'), (0.56, '#95a2bb'), (1, '#7a88a3')], gid='ge'),
           sw=8, extra=' fill-rule="evenodd"')
    s.circle(128, 128, 60, fill='none', stroke='#ffffff', sw=5, extra=' opacity="0.5"')
    gloss(s, 88, 74, 20, 8, -35, 0.65)
    s.save('icon_settings')


# ---------------------------------------------------------------- sound
def speaker(s):
    d = 'M30 100q0-10 10-10h30l48-40q10-8 10 6v144q0 14-10 6l-48-40h-30q-10 0-10-10z'
    s.g('transform="translate(0 9)" opacity="0.3"'); s.path(d, fill=OUT, stroke=None); s.end()
    s.path(d, fill=s.lin([(0, '#ffffff'), (0.55, '#dfe6f2'), (0.56, '#b9c4d8'), (1, '#9aa6c0')], gid='sp'), sw=8)
    gloss(s, 52, 104, 12, 5, 0, 0.8)


def sound_on():
    s = Svg()
    speaker(s)
    for r, w in [(38, 18), (76, 18)]:
        a = f'M{150 + r*0.0} {128 - r}'  # placeholder
    for r in (36, 72):
        d = f'M{f(128 + r*0.6)} {f(128 - r*0.8)}a{r} {r} 0 0 1 0 {f(r*1.6)}'
        s.path(d, stroke=OUT, sw=28)
        s.path(d, stroke='#7de8ff', sw=14)
    s.save('icon_sound_on')


def sound_off():
    s = Svg()
    speaker(s)
    d = 'M158 92l68 72M226 92l-68 72'
    s.path(d, stroke=OUT, sw=34)
    s.path(d, stroke='#ff4d5e', sw=18)
    s.save('icon_sound_off')


# ---------------------------------------------------------------- back / close
def back():
    s = Svg()
    d = 'M28 128l88-82v46h84q28 0 28 28v16q0 28-28 28h-84v46z'
    s.g('transform="translate(0 9)" opacity="0.3"'); s.path(d, fill=OUT, stroke=None); s.end()
    s.path(d, fill=s.lin([(0, '#8ee8ff'), (0.55, '#3ab4ff'), (0.56, '#2a8ee8'), (1, '#1f6fd0')], gid='bk'), sw=9)
    gloss(s, 150, 104, 40, 6, 0, 0.6)
    s.save('icon_back')


def close():
    s = Svg()
    d = 'M62 40l66 66 66-66 22 22-66 66 66 66-22 22-66-66-66 66-22-22 66-66-66-66z'
    s.g('transform="translate(0 9)" opacity="0.3"'); s.path(d, fill=OUT, stroke=None); s.end()
    s.path(d, fill=s.lin([(0, '#ff9a9a'), (0.55, '#ff4d5e'), (0.56, '#e03048'), (1, '#c01f3a')], gid='cx'), sw=9)
    gloss(s, 74, 66, 14, 5, 45, 0.7)
    s.save('icon_close')


# ---------------------------------------------------------------- video badge
def video():
    s = Svg()
    s.g('transform="translate(0 9)" opacity="0.3"'); s.rect(20, 52, 216, 152, 34, fill=OUT, stroke=None); s.end()
    s.rect(20, 52, 216, 152, 34, fill=s.lin([(0, '#ffb15e'), (0.55, '#ff7a2a'), (0.56, '#ea5f1c'), (1, '#d04a14')], gid='vd'), sw=8)
    # film perforations
    for x in range(44, 230, 34):
        s.rect(x, 62, 16, 12, 3, fill=OUT, stroke=None, extra=' opacity="0.45"')
        s.rect(x, 182, 16, 12, 3, fill=OUT, stroke=None, extra=' opacity="0.45"')
    s.path('M108 94q-8-5-8 5v58q0 10 8 5l48-29q8-5 0-10z', fill='#ffffff', sw=7)
    gloss(s, 70, 84, 28, 6, 0, 0.5)
    s.save('icon_video')


# ---------------------------------------------------------------- gift
def gift():
    s = Svg()
    s.g('transform="translate(0 9)" opacity="0.3"'); s.rect(42, 110, 172, 116, 14, fill=OUT, stroke=None); s.end()
    red = s.lin([(0, '#ff7aa8'), (0.55, '#ff3d7f'), (0.56, '#e02a6a'), (1, '#c41f58')], gid='gr')
    ribbon = s.lin([(0, '#fff1a0'), (1, '#ffc93c')], gid='gy')
    # bow
    s.path('M128 86c-30-40-74-40-70-12 3 22 40 20 70 12z', fill=ribbon, sw=7)
    s.path('M128 86c30-40 74-40 70-12-3 22-40 20-70 12z', fill=ribbon, sw=7)
    s.rect(42, 116, 172, 110, 12, fill=red, sw=8)
    s.rect(30, 84, 196, 42, 12, fill=red, sw=8)
    s.rect(112, 84, 32, 142, 0, fill=ribbon, sw=7)
    s.circle(128, 86, 14, fill='#ffc93c', sw=7)
    gloss(s, 66, 96, 22, 5, 0, 0.6)
    s.save('icon_gift')


# ---------------------------------------------------------------- shop
def shop():
    s = Svg()
    s.g('transform="translate(0 9)" opacity="0.3"'); s.rect(40, 96, 176, 130, 12, fill=OUT, stroke=None); s.end()
    s.rect(44, 100, 168, 124, 10, fill=s.lin([(0, '#fff4e0'), (1, '#e8cfa8')], gid='wl'), sw=8)
    s.rect(70, 142, 50, 82, 6, fill=s.cel('#a0643a'), sw=7)
    s.rect(136, 140, 54, 42, 6, fill=s.lin([(0, '#bff4ff'), (1, '#5ec8ff')], gid='win'), sw=7)
    # awning with stripes
    wt, wb = 168 / 6, 200 / 6
    scal = ''.join(f'a{f(wb/2)} {f(wb/2*0.8)} 0 0 1 {f(-wb)} 0' for _ in range(6))
    for i in range(6):
        c = '#ff4d5e' if i % 2 == 0 else '#ffffff'
        x0, x1 = 44 + wt * i, 44 + wt * (i + 1)
        b0, b1 = 28 + wb * i, 28 + wb * (i + 1)
        s.path(f'M{f(x0)} 44H{f(x1)}L{f(b1)} 100a{f(wb/2)} {f(wb/2*0.8)} 0 0 1 {f(-wb)} 0z', fill=c, stroke=None)
    s.path('M44 44H212L228 100' + scal + 'z', fill='none', sw=8)
    s.rect(30, 30, 196, 20, 10, fill='#ffc93c', sw=7)
    gloss(s, 90, 112, 30, 4, 0, 0.6)
    s.save('icon_shop')


# ---------------------------------------------------------------- trophy
def trophy():
    s = Svg()
    gold = s.lin([(0, '#fff3a0'), (0.5, '#ffc93c'), (0.51, '#f2a623'), (1, '#d98514')], 0, 0, 1, 0, gid='tg')
    s.g('transform="translate(0 9)" opacity="0.3"'); s.rect(64, 196, 128, 36, 8, fill=OUT, stroke=None); s.end()
    s.path('M70 64h-30q-10 0-10 12q2 46 56 58', stroke=OUT, sw=26)
    s.path('M186 64h30q10 0 10 12q-2 46-56 58', stroke=OUT, sw=26)
    s.path('M70 64h-30q-10 0-10 12q2 46 56 58', stroke='#ffc93c', sw=12)
    s.path('M186 64h30q10 0 10 12q-2 46-56 58', stroke='#ffc93c', sw=12)
    s.path('M110 150h36v30h-36z', fill=gold, sw=7)
    s.path('M60 36h136v50q0 74-68 74t-68-74z', fill=gold, sw=8)
    s.rect(78, 176, 100, 22, 6, fill=gold, sw=7)
    s.rect(62, 196, 132, 34, 8, fill=s.cel('#7a4a2a'), sw=8)
    s.rect(100, 204, 56, 16, 3, fill='#ffc93c', stroke=None)
    s.poly(star_pts(128, 92, 28, 12), fill='#fff6c0', stroke='#d98514', sw=4)
    gloss(s, 82, 62, 10, 20, 0, 0.6)
    s.save('icon_trophy')


# ---------------------------------------------------------------- hyper
def hyper():
    s = Svg()
    s.circle(128, 128, 124, fill=s.glow('#ffe04a', 'hg'), stroke=None)
    s.g('transform="translate(0 9)" opacity="0.3"'); s.circle(128, 128, 100, fill=OUT, stroke=None); s.end()
    s.circle(128, 128, 100, fill=s.lin([(0, '#b06bff'), (1, '#4a1fa0')], gid='hr'), sw=9)
    s.circle(128, 128, 84, fill=s.rad([(0, '#6a2cd8'), (1, '#2a0f6a')], gid='hi'), stroke='#ffe04a', sw=5)
    bolt = 'M142 40l-62 98h40l-16 78 74-108h-44z'
    s.path(bolt, fill='none', stroke='#ffffff', sw=16, extra=' opacity="0.35"')
    s.path(bolt, fill=s.lin([(0, '#ffffff'), (0.4, '#fff27a'), (1, '#ffb21f')], gid='hb'), sw=7)
    gloss(s, 84, 72, 26, 10, -40, 0.45)
    s.save('icon_hyper')


for fn in [money, food, diamond, lambda: star(False), lambda: star(True), lock, play, pause, settings, sound_on, sound_off,
           back, close, video, gift, shop, trophy, hyper]:
    fn()
