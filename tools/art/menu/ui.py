from p2lib import *

BUTTONS = {
    'green': '#4fd83a',
    'blue': '#2f9bff',
    'orange': '#ff8a1f',
    'red': '#ff3b4e',
    'grey': '#9aa3b5',
}


def button(name, col):
    s = Svg(512, 256)
    top, dk = light(col, 0.35), shade(col, 0.45)
    s.rect(14, 30, 484, 212, 64, fill=OUT, stroke=None, extra=' opacity="0.35"')  # drop shadow
    s.rect(14, 12, 484, 222, 64, fill=dk, sw=9)  # lip
    s.rect(18, 14, 476, 190, 60, fill=s.lin([(0, top), (0.5, col), (1, mix(col, dk, 0.25))], gid='bf'), stroke=None)
    s.rect(44, 28, 424, 74, 37, fill=s.lin([(0, '#ffffff', 0.6), (1, '#ffffff', 0.08)], gid='bg'), stroke=None)
    s.rect(14, 12, 484, 222, 64, fill='none', sw=9)
    s.save('ui_button_' + name)


def panel():
    s = Svg(512, 512)
    s.rect(12, 20, 488, 484, 44, fill=OUT, stroke=None, extra=' opacity="0.3"')
    s.rect(12, 12, 488, 484, 44, fill=s.lin([(0, '#3b2d6e', 0.86), (1, '#1f1640', 0.86)], gid='pf'), stroke=OUT, sw=9)
    s.rect(24, 24, 464, 460, 34, fill='none', stroke='#7c6ad0', sw=6)
    s.rect(32, 32, 448, 444, 28, fill='none', stroke='#ffffff', sw=2, extra=' opacity="0.18"')
    s.rect(40, 40, 432, 90, 24, fill=s.lin([(0, '#ffffff', 0.10), (1, '#ffffff', 0)], gid='pg'), stroke=None)
    for x, y in [(40, 40), (472, 40), (40, 472), (472, 472)]:
        s.circle(x, y, 10, fill=s.lin([(0, '#fff1a0'), (1, '#e0a020')], gid='stud'), stroke=OUT, sw=5)
    s.save('ui_panel')


def panel_header():
    s = Svg(512, 128)
    col = '#8a5cff'
    s.rect(10, 22, 492, 100, 40, fill=OUT, stroke=None, extra=' opacity="0.3"')
    s.rect(10, 10, 492, 104, 40, fill=shade(col, 0.45), sw=8)
    s.rect(14, 12, 484, 88, 36, fill=s.lin([(0, light(col, 0.35)), (1, col)], gid='hf'), stroke=None)
    s.rect(36, 20, 440, 32, 16, fill='#ffffff', stroke=None, extra=' opacity="0.3"')
    s.rect(10, 10, 492, 104, 40, fill='none', sw=8)
    s.save('ui_panel_header')


def bar_frame():
    s = Svg(512, 64)
    s.rect(4, 4, 504, 56, 28, fill=s.lin([(0, '#d8deea'), (1, '#7d88a0')], gid='bfm'), sw=7)
    s.rect(12, 12, 488, 40, 20, fill=s.lin([(0, '#0e0820'), (1, '#2a2048')], gid='bft'), stroke=OUT, sw=3)
    s.rect(18, 14, 476, 8, 4, fill='#000000', stroke=None, extra=' opacity="0.35"')
    s.save('ui_bar_frame')


def bar_fill():
    s = Svg(512, 64)
    # exactly the frame's trough so the game can scale it by the fraction left
    s.rect(12, 12, 488, 40, 20, fill=s.lin([(0, '#c8ff8a'), (0.45, '#5fe04a'), (0.55, '#3fc02e'), (1, '#2a9a22')], gid='bfl'), stroke=None)
    s.rect(24, 16, 464, 10, 5, fill='#ffffff', stroke=None, extra=' opacity="0.45"')
    s.save('ui_bar_fill')


def bar_fill_boss():
    # warm and saturated on its own, so the boss bar never reads as a tinted health bar
    s = Svg(512, 64)
    s.rect(12, 12, 488, 40, 20, fill=s.lin([(0, '#ffb0a0'), (0.45, '#ff4a3c'), (0.55, '#e8302e'), (1, '#a8141e')], gid='bfb'), stroke=None)
    s.rect(24, 16, 464, 10, 5, fill='#ffffff', stroke=None, extra=' opacity="0.5"')
    s.save('ui_bar_fill_boss')


def round_shade():
    # the round button's face alone, for a cooldown sweep that keeps the button's shape
    s = Svg(256, 256)
    s.circle(128, 122, 104, fill='#0a0818', stroke=None)
    s.save('ui_round_shade')


def round_button():
    s = Svg(256, 256)
    col = '#2f9bff'
    s.circle(128, 140, 112, fill=OUT, stroke=None, extra=' opacity="0.3"')
    s.circle(128, 132, 110, fill=shade(col, 0.45), sw=8)
    s.circle(128, 122, 104, fill=s.lin([(0, light(col, 0.35)), (1, col)], gid='rf'), stroke=None)
    s.ellipse(128, 66, 70, 36, fill=s.lin([(0, '#ffffff', 0.6), (1, '#ffffff', 0.05)], gid='rg'), stroke=None)
    s.circle(128, 132, 110, fill='none', sw=8)
    s.save('ui_round_button')


def boss_plate():
    s = Svg(512, 128)
    d = 'M40 16H472L504 64L472 112H40L8 64Z'
    s.path(d, fill=OUT, stroke=None, extra=' transform="translate(0 6)" opacity="0.35"')
    s.path(d, fill=s.lin([(0, '#5a1428'), (0.5, '#2a0818'), (1, '#16040c')], gid='bp'), sw=8)
    s.path('M52 28H460L482 64L460 100H52L30 64Z', fill='none', stroke='#ff4d5e', sw=4)
    s.path('M52 28H460L470 44H42Z', fill='#ffffff', stroke=None, extra=' opacity="0.12"')
    # horned ends
    for sx in (1, -1):
        x0 = 8 if sx == 1 else 504
        t = f'translate({x0} 0) scale({sx} 1)'
        s.g(f'transform="{t}"')
        s.path('M10 40Q-4 18 8 0Q20 22 36 30Z', fill=s.lin([(0, '#fff0d0'), (1, '#c8a070')], gid='hn'), sw=6)
        s.path('M10 88Q-4 110 8 128Q20 106 36 98Z', fill='url(#hn)', sw=6)
        s.end()
    s.circle(256, 16, 10, fill='#ff4d5e', sw=5)
    s.save('ui_boss_plate')


def warning_banner():
    s = Svg(1024, 256)
    s.rect(0, 28, 1024, 200, 0, fill=s.lin([(0, '#b0101e'), (0.5, '#e8202e'), (1, '#b0101e')], gid='wb'), stroke=None)
    s.rect(0, 76, 1024, 104, 0, fill=s.lin([(0, '#1a0208', 0.85), (0.5, '#3a0610', 0.75), (1, '#1a0208', 0.85)], gid='wc'), stroke=None)
    # hazard stripes top and bottom
    for y0 in (28, 180):
        clip = s.clip(f'<rect x="0" y="{y0}" width="1024" height="48"/>', f'hz{y0}')
        s.g(f'clip-path="{clip}"')
        s.rect(0, y0, 1024, 48, 0, fill='#ffd21f', stroke=None)
        for i in range(-2, 36):
            x = i * 40
            s.poly([(x, y0 + 48), (x + 20, y0 + 48), (x + 68, y0), (x + 48, y0)], fill='#140208', stroke=None)
        s.end()
    for y in (28, 76, 180, 228):
        s.rect(0, y - 4, 1024, 8, 0, fill=OUT, stroke=None)
    s.rect(0, 80, 1024, 6, 0, fill='#ff6a6a', stroke=None, extra=' opacity="0.6"')
    # warning triangles at the ends
    for cx in (90, 934):
        s.path(f'M{cx} 92L{cx + 38} 164H{cx - 38}Z', fill='#ffd21f', sw=7)
        s.path(f'M{cx} 112V142', stroke=OUT, sw=10)
        s.circle(cx, 154, 5, fill=OUT, stroke=None)
    s.save('ui_warning_banner')


def cursor_hand():
    s = Svg(256, 256)
    # pointing up: fingertip at about (104, 18)
    d = ('M86 40q0-24 20-24t20 24v62q6-10 20-8t16 16q8-10 22-6t14 18q10-6 22 0t10 22v50q0 44-30 66h-90'
         'q-14-18-36-46l-26-34q-10-16 4-24t28 6l6 8z')
    s.g('transform="translate(26 2) scale(0.86)"')
    s.path(d, fill=OUT, stroke=None, extra=' transform="translate(6 10)" opacity="0.35"')
    s.path(d, fill=s.cel('#ffffff', 0.8, 0.3, 0.25, 0.9), sw=9)
    s.path('M126 102v40M162 112v34M198 124v26', stroke=OUT, sw=6)
    s.rect(96, 216, 106, 30, 10, fill=s.lin([(0, '#5ec8ff'), (1, '#2a78d0')], gid='cf'), sw=7)
    gloss(s, 98, 44, 6, 16, 0, 0.8)
    s.end()
    s.save('ui_cursor_hand')


LETTERS = {
    'S': 'M86 26Q78 4 50 4Q14 4 14 40Q14 68 50 76Q86 84 86 118Q86 156 50 156Q18 156 10 132',
    'K': 'M16 4V156M86 4L20 94M44 64L88 156',
    'Y': 'M10 4L50 80L90 4M50 80V156',
    'G': 'M88 30Q78 4 50 4Q10 4 10 80Q10 156 50 156Q90 156 90 112V90H58',
    'U': 'M14 4V108Q14 156 50 156Q86 156 86 108V4',
    'A': 'M8 156L50 4L92 156M26 106H74',
    'R': 'M16 156V4H52Q88 4 88 44Q88 84 52 84H18M52 84L88 156',
    'D': 'M16 4V156H44Q90 156 90 80Q90 4 44 4Z',
}


def title():
    s = Svg(1024, 384)
    word = 'SKYGUARD'
    sc, gap = 0.9, 26
    total = len(word) * 100 * sc + (len(word) - 1) * gap
    x0 = (1024 - total) / 2
    s.ellipse(512, 200, 500, 170, fill=s.glow('#6ad8ff', 'tg', 0.5), stroke=None)
    # swept wings behind the word
    for sx in (1, -1):
        s.g(f'transform="translate(512 0) scale({sx} 1) translate(-512 0)"')
        for i, (dy, ln) in enumerate([(60, 60), (30, 30), (0, 0)]):
            d = f'M470 {f(150 + dy)}Q{f(260 - ln)} {f(70 + dy)} {f(14 + ln)} {f(24 + dy * 1.3)}Q{f(150 + ln)} {f(170 + dy)} 470 {f(230 + dy * 0.6)}Z'
            s.path(d, fill=s.lin([(0, '#ffffff'), (1, '#9fd8ff')], 1, 0, 0, 0, gid='wg%d' % i), sw=8)
        s.end()
    placed = []
    for i, ch in enumerate(word):
        t = (i - (len(word) - 1) / 2) / ((len(word) - 1) / 2)
        x = x0 + i * (100 * sc + gap)
        y = 112 + 26 * t * t  # gentle arch
        rot = 6 * t
        placed.append((ch, f'translate({f(x)} {f(y)}) rotate({f(rot)} 50 80) scale({sc})'))
    sky = s.lin([(0, '#ffffff'), (0.35, '#7fe6ff'), (1, '#1f86ff')], 0, -20, 0, 175, gid='sky', user=True)
    gold = s.lin([(0, '#fffbd0'), (0.35, '#ffd23c'), (1, '#ff8a1a')], 0, -20, 0, 175, gid='gold', user=True)
    # layered strokes: shadow, outline, colour, highlight
    for layer in range(4):
        for i, (ch, tr) in enumerate(placed):
            d = LETTERS[ch]
            if layer == 0:
                s.path(d, stroke=OUT, sw=70, extra=f' transform="translate(0 12) {tr}" opacity="0.45"')
            elif layer == 1:
                s.path(d, stroke=OUT, sw=66, extra=f' transform="{tr}"')
            elif layer == 2:
                s.g(f'transform="{tr}"')
                # gradient in letter space: y runs 0..160 inside the letter
                s.path(d, stroke='url(#sky)' if i < 3 else 'url(#gold)', sw=42)
                s.end()
            else:
                s.path(d, stroke='#ffffff', sw=8, extra=f' transform="{tr} translate(-6 -7)" opacity="0.55"')
    s.save('ui_title')


def slot(selected):
    s = Svg(256, 256)
    if selected:
        s.rect(2, 2, 252, 252, 44, fill=s.glow('#ffe04a', 'sg', 0.7), stroke=None)
    s.rect(14, 20, 228, 228, 36, fill=OUT, stroke=None, extra=' opacity="0.3"')
    frame = (s.lin([(0, '#fff6b0'), (0.5, '#ffc93c'), (1, '#e08a14')], gid='sf') if selected
             else s.lin([(0, '#8a7cc8'), (1, '#4a3c88')], gid='sf'))
    s.rect(14, 14, 228, 228, 36, fill=frame, sw=8)
    s.rect(30, 30, 196, 196, 24, fill=s.rad([(0, '#4a3c88'), (1, '#1f1640')], 0.4, 0.35, 0.8, gid='si'), stroke=OUT, sw=5)
    s.rect(40, 36, 176, 40, 20, fill='#ffffff', stroke=None, extra=' opacity="0.12"')
    if selected:
        for x, y in [(14, 14), (242, 14), (14, 242), (242, 242)]:
            s.poly(star_pts(x, y, 20, 8, 4, -90), fill='#ffffff', stroke=OUT, sw=4)
    s.save('ui_slot_selected' if selected else 'ui_slot')


for n, c in BUTTONS.items():
    button(n, c)
panel(); panel_header(); bar_frame(); bar_fill(); bar_fill_boss(); round_button(); round_shade(); boss_plate(); warning_banner(); cursor_hand(); title()
slot(False); slot(True)
