"""The end-of-run pieces: the kill-reward gift box (closed and open), the title ribbon, the
progress bar's kill marker, the continue countdown ring and a firework burst particle.
Run: python3 tools/art/menu/results.py"""
import math

from p2lib import *

MAG = '#e8309e'      # gift box magenta
GOLD = '#ffc83a'     # ribbon gold
GOLD_RIM = '#b8741a'


def sparkle(s, cx, cy, r, fill='#ffffff', op=1.0, stroke=None, sw=4, rot=-90):
    extra = f' opacity="{op}"' if op != 1 else ''
    s.path(rounded_star_path(cx, cy, r, r * 0.28, 4, rot, 0.1), fill=fill, stroke=stroke, sw=sw, extra=extra)


def gold_fill(s):
    return s.lin([(0, '#fff4b0'), (0.45, GOLD), (1, '#e0901a')], gid='gold')


def mag_fill(s, gid='mag', top=None):
    return s.lin([(0, top or light(MAG, 0.35)), (0.5, MAG), (1, shade(MAG, 0.3))], gid=gid)


# ---------------------------------------------------------------- gift box
# The body stays in the same place in both sprites so swapping closed for open does not jump.
BX, BY, BW, BH = 62, 142, 132, 92   # body
LX, LY, LW, LH = 50, 116, 156, 32   # lid (closed)
RW = 28                              # ribbon width


def box_body(s, open_=False):
    s.rect(BX - 4, BY + 8, BW + 8, BH, 12, fill=OUT, stroke=None, extra=' opacity="0.3"')
    s.rect(BX, BY, BW, BH, 10, fill=mag_fill(s, 'magb', light(MAG, 0.2)), sw=6)
    clip = s.clip(f'<rect x="{BX}" y="{BY}" width="{BW}" height="{BH}" rx="10"/>', 'bodyclip')
    s.g(f'clip-path="{clip}"')
    # festive pattern: soft pink stars and dots
    for x, y, r in [(80, 178, 9), (100, 214, 6), (176, 170, 7), (160, 210, 9), (84, 226, 4), (182, 226, 5)]:
        sparkle(s, x, y, r, '#ffb8e8', 0.55)
    for x, y in [(96, 160), (172, 194), (76, 202), (186, 150)]:
        s.circle(x, y, 3.5, fill='#ffb8e8', stroke=None, extra=' opacity="0.5"')
    if not open_:
        # the lid's shadow on the body
        s.rect(BX, BY, BW, 12, 0, fill='#5a0a40', stroke=None, extra=' opacity="0.45"')
    else:
        # the open top lets the light out: the inside glows
        s.rect(BX, BY - 4, BW, 18, 0, fill=s.lin([(0, '#fffbe0'), (1, '#ffc83a', 0.2)], gid='inlit'), stroke=None)
    s.rect(BX + BW - 18, BY, 18, BH, 0, fill='#3a0630', stroke=None, extra=' opacity="0.18"')
    s.end()
    # ribbon down the front
    rx = 128 - RW / 2
    s.rect(rx, BY, RW, BH, 0, fill=gold_fill(s), sw=5)
    s.rect(rx + 5, BY + 4, 6, BH - 10, 3, fill='#ffffff', stroke=None, extra=' opacity="0.5"')
    gloss(s, BX + 16, BY + 30, 5, 16, 0, 0.45)
    s.rect(BX, BY, BW, BH, 10, fill='none', sw=6)
    if open_:
        s.path(f'M{BX + 3} {BY}H{BX + BW - 3}', stroke='#ffffff', sw=3, extra=' opacity="0.8"')


def lid_and_bow(s):
    # bow loops behind the knot
    for sx in (1, -1):
        s.g(f'transform="translate(128 0) scale({sx} 1) translate(-128 0)"')
        loop = 'M128 116C108 80 64 66 60 92C57 112 92 120 128 116Z'
        s.path(loop, fill=gold_fill(s), sw=5.5)
        s.path('M120 112C104 96 82 88 76 96C72 104 92 110 120 112Z', fill=GOLD_RIM, stroke=None, extra=' opacity="0.55"')
        s.path('M70 88C76 80 90 80 100 86', stroke='#ffffff', sw=4, extra=' opacity="0.7"')
        s.end()
    # lid
    s.rect(LX - 2, LY + 6, LW + 4, LH, 10, fill=OUT, stroke=None, extra=' opacity="0.3"')
    s.rect(LX, LY, LW, LH, 9, fill=mag_fill(s, 'magl', light(MAG, 0.45)), sw=6)
    s.rect(128 - RW / 2 - 2, LY, RW + 4, LH, 0, fill=gold_fill(s), sw=5)
    s.rect(LX + 10, LY + 5, 46, 7, 3.5, fill='#ffffff', stroke=None, extra=' opacity="0.55"')
    s.rect(LX, LY, LW, LH, 9, fill='none', sw=6)
    # tails hanging from the knot over the lid
    for sx in (1, -1):
        s.g(f'transform="translate(128 0) scale({sx} 1) translate(-128 0)"')
        s.path('M124 118L100 146L108 142L112 152L134 122Z', fill=s.lin([(0, GOLD), (1, '#e0901a')], gid='tail'), sw=5)
        s.end()
    # knot
    s.rect(114, 104, 28, 24, 9, fill=gold_fill(s), sw=5.5)
    s.rect(119, 108, 9, 6, 3, fill='#ffffff', stroke=None, extra=' opacity="0.7"')


def gift_box_closed():
    s = Svg()
    s.circle(128, 150, 124, fill=s.glow('#ffd86a', 'halo', 0.45), stroke=None)
    s.ellipse(128, 240, 84, 9, fill=OUT, stroke=None, extra=' opacity="0.3"')
    box_body(s)
    lid_and_bow(s)
    sparkle(s, 214, 96, 16)
    sparkle(s, 40, 138, 10)
    sparkle(s, 206, 206, 8, '#fff1a0')
    s.save('gift_box_closed')


def rays(s, cx, cy, r, a0, a1, n, gid, stops):
    # a radial gradient in user space, centred where the rays start
    s.defs.append(f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" gradientUnits="userSpaceOnUse">'
                  + ''.join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
                  + '</radialGradient>')
    d = ''
    for i in range(n):
        t0 = math.radians(a0 + (a1 - a0) * (i + 0.18) / n)
        t1 = math.radians(a0 + (a1 - a0) * (i + 0.82) / n)
        d += (f'M{f(cx)} {f(cy)}L{f(cx + r * math.cos(t0))} {f(cy + r * math.sin(t0))}'
              f'L{f(cx + r * math.cos(t1))} {f(cy + r * math.sin(t1))}Z')
    s.path(d, fill=f'url(#{gid})', stroke=None)


def gift_box_open():
    s = Svg()
    cx, cy = 128, BY
    s.circle(128, 120, 128, fill=s.glow('#ffe07a', 'halo', 0.6), stroke=None)
    rays(s, cx, cy, 126, -172, -8, 9, 'rayw',
         [(0, '#ffffff', 0.95), (0.35, '#fff6c0', 0.7), (0.75, '#ffd86a', 0.2), (1, '#ffd86a', 0)])
    rays(s, cx, cy, 110, -165, -15, 9, 'rayp',
         [(0, '#ffffff', 0.9), (0.4, '#ff9ae0', 0.55), (1, '#ff5ab8', 0)])
    s.ellipse(cx, cy - 6, 70, 34, fill=s.rad([(0, '#ffffff', 1), (0.5, '#fff3b0', 0.7), (1, '#ffd86a', 0)], gid='burst'), stroke=None)
    s.ellipse(128, 240, 84, 9, fill=OUT, stroke=None, extra=' opacity="0.3"')
    box_body(s, True)
    # the lid pops up and tilts off to the left
    s.g('transform="translate(-26 -50) rotate(-22 128 132)"')
    lid_and_bow(s)
    s.end()
    # sparkles and confetti bursting out
    for x, y, r, c in [(186, 58, 18, '#ffffff'), (214, 112, 11, '#ffffff'), (150, 26, 10, '#fff1a0'), (70, 132, 9, '#ffffff'),
                       (230, 40, 7, '#fff1a0'), (112, 96, 8, '#ffffff')]:
        sparkle(s, x, y, r, c)
    conf = [(170, 92, 20, '#3fe0ff'), (210, 78, -30, '#4ae05a'), (228, 150, 50, '#ff5ab8'), (22, 150, 70, '#ffd23a'),
            (196, 30, 10, '#ff8a2a'), (34, 60, -40, '#8a5cff'), (30, 170, 20, '#3fe0ff')]
    for x, y, a, c in conf:
        s.rect(x - 5, y - 3, 10, 6, 1.5, fill=c, stroke=OUT, sw=2.5, extra=f' transform="rotate({a} {x} {y})"')
    s.save('gift_box_open')


# ---------------------------------------------------------------- title ribbon
def ribbon():
    W, H = 900, 220
    s = Svg(W, H)
    col = '#e8304e'
    bl, br, bt, bb, d = 120, 780, 34, 158, 40   # band
    ol, orr, notch = 12, 888, 44                 # tails' outer ends
    tail_f = s.lin([(0, mix(col, '#2a1650', 0.25)), (1, mix(col, '#2a1650', 0.5))], gid='tailf')
    fold_f = mix(col, '#1b1030', 0.62)
    band_f = s.lin([(0, light(col, 0.45)), (0.45, col), (1, shade(col, 0.3))], gid='band')
    tails = []
    for sx in (1, -1):
        X = (lambda x: x) if sx == 1 else (lambda x: W - x)
        tails.append(([(X(ol), bt + d), (X(bl + d), bt + d), (X(bl + d), bb + d), (X(ol), bb + d),
                       (X(ol + notch), (bt + bb) / 2 + d)],
                      [(X(bl), bb), (X(bl + d), bb), (X(bl + d), bb + d)]))
    # drop shadow of the whole shape
    s.g('transform="translate(0 10)" opacity="0.32"')
    for t, fo in tails:
        s.poly(t, fill=OUT, stroke=None)
    s.rect(bl, bt, br - bl, bb - bt, 0, fill=OUT, stroke=None)
    s.end()
    for t, fo in tails:
        s.poly(t, fill=tail_f, sw=8)
    for sx in (1, -1):  # stitched edges on the tails
        X = (lambda x: x) if sx == 1 else (lambda x: W - x)
        for y in (bt + d + 12, bb + d - 12):
            s.line([(X(ol + 28), y), (X(bl), y)], stroke='#ffd86a', sw=3,
                   extra=' stroke-dasharray="10 8" opacity="0.7"')
    for t, fo in tails:
        s.poly(fo, fill=fold_f, sw=7)
    s.rect(bl, bt, br - bl, bb - bt, 0, fill=band_f, stroke=None)
    # shine along the top, darker lip at the bottom
    s.rect(bl + 16, bt + 20, br - bl - 32, 20, 10, fill=s.lin([(0, '#ffffff', 0.55), (1, '#ffffff', 0.08)], gid='shine'), stroke=None)
    s.rect(bl, bb - 16, br - bl, 16, 0, fill='#3a0a20', stroke=None, extra=' opacity="0.25"')
    # gold trims
    for y in (bt + 10, bb - 10):
        s.line([(bl, y), (br, y)], stroke=OUT, sw=9)
        s.line([(bl, y), (br, y)], stroke=gold_fill(s), sw=5)
    s.rect(bl, bt, br - bl, bb - bt, 0, fill='none', sw=8)
    s.save('ui_ribbon')


# ---------------------------------------------------------------- kill marker
def kill_marker():
    s = Svg()
    c = 128
    s.circle(c, c, 126, fill=s.glow('#ffd23a', 'kmg', 0.6), stroke=None)
    star = rounded_star_path(c, c + 6, 116, 78, 8, -90, 0.14)
    s.path(star, fill=OUT, stroke=None, extra=' opacity="0.35"')
    star = rounded_star_path(c, c, 116, 78, 8, -90, 0.14)
    s.path(star, fill=s.lin([(0, '#fff6b8'), (0.5, GOLD), (1, '#e08a14')], 0.2, 0, 0.8, 1, gid='kms'), sw=11)
    s.circle(c, c, 70, fill=s.lin([(0, '#ff5a66'), (1, '#b0182a')], gid='kmr'), sw=10)
    s.circle(c, c, 44, fill='#ffffff', sw=8)
    s.circle(c, c, 22, fill='#e0303a', sw=7)
    # crosshair
    for a in range(4):
        t = math.radians(a * 90)
        x0, y0 = c + 50 * math.cos(t), c + 50 * math.sin(t)
        x1, y1 = c + 94 * math.cos(t), c + 94 * math.sin(t)
        s.line([(x0, y0), (x1, y1)], stroke=OUT, sw=18)
        s.line([(x0, y0), (x1, y1)], stroke='#ffffff', sw=8)
    gloss(s, 92, 70, 30, 10, -35, 0.55)
    s.save('ui_kill_marker')


# ---------------------------------------------------------------- countdown ring
def countdown_ring():
    s = Svg()
    c = 128
    s.circle(c, c, 127, fill=s.rad([(0.6, '#ffd23a', 0), (0.82, '#ffd23a', 0.45), (1, '#ffd23a', 0)], gid='crg'), stroke=None)
    s.circle(c, c + 6, 104, fill='none', stroke=OUT, sw=34, extra=' opacity="0.35"')
    # inner disc: dark so the white number reads
    s.circle(c, c, 86, fill=s.rad([(0, '#3b2d6e', 0.9), (1, '#150e30', 0.92)], 0.45, 0.35, 0.7, gid='crd'), stroke=None)
    s.circle(c, c, 104, fill='none', stroke=OUT, sw=36)
    s.circle(c, c, 104, fill='none', stroke=s.lin([(0, '#fff6b8'), (0.45, GOLD), (1, '#d07a10')], 0, 0, 0.3, 1, gid='crb'), sw=24)
    # ticks, one per second of a ten-second count
    for i in range(10):
        t = math.radians(-90 + i * 36)
        s.line([(c + 96 * math.cos(t), c + 96 * math.sin(t)), (c + 112 * math.cos(t), c + 112 * math.sin(t))],
               stroke=GOLD_RIM, sw=5)
    s.circle(c, c, 84, fill='none', stroke='#ff5ab8', sw=4, extra=' opacity="0.8"')
    s.circle(c, c, 78, fill='none', stroke='#ffffff', sw=2, extra=' opacity="0.15"')
    # highlight arc at the upper left of the band
    a0, a1 = math.radians(200), math.radians(250)
    s.path(f'M{f(c + 104 * math.cos(a0))} {f(c + 104 * math.sin(a0))}A104 104 0 0 1 {f(c + 104 * math.cos(a1))} {f(c + 104 * math.sin(a1))}',
           stroke='#ffffff', sw=7, extra=' opacity="0.75"')
    s.ellipse(c - 24, c - 50, 40, 14, fill='#ffffff', stroke=None, extra=f' opacity="0.07" transform="rotate(-20 {c - 24} {c - 50})"')
    sparkle(s, c + 74, c - 76, 16)
    s.save('ui_countdown_ring')


# ---------------------------------------------------------------- firework burst
def firework_burst():
    s = Svg()
    c = 128
    cols = ['#ff5ab8', '#ffd23a', '#3fe0ff', '#7aff6a', '#b48cff', '#ff8a2a']
    s.circle(c, c, 128, fill=s.rad([(0, '#ffffff', 0.5), (0.3, '#ffd0f0', 0.25), (1, '#ff5ab8', 0)], gid='fbh'), stroke=None)
    # long tapered spikes, each white at the heart and its colour at the tip
    for i in range(12):
        a = i * 30 + 15
        col = cols[i % len(cols)]
        gid = 'sp' + col.lstrip('#')
        fill = s.lin([(0, '#ffffff', 0.95), (0.45, col, 0.85), (1, col, 0)], 0, 0, 1, 0, gid=gid)
        s.add(f'<path d="M8 0L60 -7L118 0L60 7Z" fill="{fill}" transform="translate({c} {c}) rotate({a})"/>')
    for i in range(12):
        a = i * 30
        col = cols[(i + 3) % len(cols)]
        gid = 'sp' + col.lstrip('#')
        fill = s.lin([(0, '#ffffff', 0.95), (0.45, col, 0.85), (1, col, 0)], 0, 0, 1, 0, gid=gid)
        s.add(f'<path d="M8 0L44 -5L82 0L44 5Z" fill="{fill}" transform="translate({c} {c}) rotate({a})"/>')
    # sparks at the tips of the long spikes and a loose ring of embers
    for i in range(12):
        t = math.radians(i * 30 + 15)
        x, y = c + 104 * math.cos(t), c + 104 * math.sin(t)
        col = cols[i % len(cols)]
        s.circle(x, y, 10, fill=s.glow(col, 'e' + col.lstrip('#'), 0.9), stroke=None)
        s.circle(x, y, 3.2, fill='#ffffff', stroke=None)
    for i in range(12):
        t = math.radians(i * 30)
        x, y = c + 88 * math.cos(t), c + 88 * math.sin(t)
        col = cols[(i + 3) % len(cols)]
        s.circle(x, y, 6, fill=s.glow(col, 'e' + col.lstrip('#'), 0.9), stroke=None)
    # hot core
    s.circle(c, c, 40, fill=s.rad([(0, '#ffffff', 1), (0.35, '#ffffff', 0.9), (0.6, '#fff0b0', 0.5), (1, '#ffd23a', 0)], gid='fbc'), stroke=None)
    s.path(rounded_star_path(c, c, 34, 7, 4, -90, 0.1), fill='#ffffff', stroke=None)
    s.save('fx_firework_burst')


gift_box_closed(); gift_box_open(); ribbon(); kill_marker(); countdown_ring(); firework_burst()
