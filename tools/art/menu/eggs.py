from p2lib import *
import math

EGG = 'M128 22C184 22 218 104 218 158C218 210 180 240 128 240C76 240 38 210 38 158C38 104 72 22 128 22Z'


def zigzag(y, amp, n, x0=30, x1=226):
    p = []
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        p.append((x, y + (amp if i % 2 else -amp)))
    return p


def base(s, col, glow=None):
    if glow:
        s.circle(128, 138, 126, fill=s.glow(glow, 'eg', 0.75), stroke=None)
    s.ellipse(128, 240, 70, 12, fill=OUT, stroke=None, extra=' opacity="0.35"')
    s.path(EGG, fill=s.cel(col, 0.72, 0.34, 0.28, 0.82))
    s.clip(f'<path d="{EGG}"/>', 'ec')
    s.g('clip-path="url(#ec)"')


def finish(s):
    s.end()
    s.path(EGG, fill='none', sw=8)
    gloss(s, 92, 72, 14, 28, 28, 0.65)
    s.circle(80, 108, 6, fill='#ffffff', stroke=None, extra=' opacity="0.6"')


def sparkle(s, x, y, r, col='#ffffff'):
    s.poly(star_pts(x, y, r, r * 0.28, 4, -90), fill=col, stroke=None)


def common():
    s = Svg(); col = '#cfd6e0'
    base(s, col)
    for x, y, r in [(96, 150, 14), (160, 120, 10), (150, 190, 16), (108, 80, 8), (184, 170, 8)]:
        s.circle(x, y, r, fill='#9aa6b8', stroke=None)
    finish(s); s.save('egg_common')


def bronze():
    s = Svg(); col = '#d08a4a'
    base(s, col)
    s.line(zigzag(150, 12, 10), stroke=OUT, sw=22)
    s.line(zigzag(150, 12, 10), stroke='#f6c27a', sw=12)
    for x, y, r in [(100, 90, 10), (150, 76, 7), (170, 110, 8), (108, 200, 9), (160, 200, 11)]:
        s.circle(x, y, r, fill=shade(col, 0.35), stroke=None)
    finish(s); s.save('egg_bronze')


def silver():
    s = Svg(); col = '#a9c6e8'
    base(s, col)
    for y in (120, 176):
        s.rect(20, y - 12, 216, 24, 0, fill='#eef6ff', stroke=OUT, sw=5)
    for x in (70, 128, 186):
        s.poly([(x, 134), (x + 12, 148), (x, 162), (x - 12, 148)], fill='#4f8fe0', stroke=OUT, sw=4)
        s.poly([(x, 138), (x + 6, 145), (x - 6, 145)], fill='#ffffff', stroke=None)
    for x, y in [(108, 80), (150, 70), (128, 210)]:
        s.circle(x, y, 6, fill='#eef6ff', stroke=None)
    finish(s); s.save('egg_silver')


def golden():
    s = Svg(); col = '#ffc93c'
    base(s, col, glow='#ffe27a')
    s.rect(20, 136, 216, 34, 0, fill='#e08a14', stroke=OUT, sw=5)
    s.line(zigzag(153, 8, 14), stroke='#fff2a8', sw=5)
    s.circle(128, 153, 22, fill=s.lin([(0, '#ff9aa8'), (1, '#e0203a')], gid='rb'), sw=6)
    s.circle(121, 146, 6, fill='#ffffff', stroke=None, extra=' opacity="0.8"')
    for x, y, r in [(96, 90, 12), (160, 96, 9), (146, 206, 10), (100, 204, 7)]:
        s.poly(star_pts(x, y, r, r * 0.45), fill='#fff4b0', stroke=None)
    finish(s)
    for x, y, r in [(40, 60, 12), (214, 90, 10), (222, 222, 8)]:
        sparkle(s, x, y, r)
    s.save('egg_golden')


def platinum():
    s = Svg(); col = '#c79bff'
    base(s, col, glow='#c79bff')
    # swirling ribbons
    for i, (y, c) in enumerate([(104, '#f2e4ff'), (170, '#8f5cf0')]):
        s.path(f'M10 {y}Q70 {y - 40} 128 {y}T246 {y}', stroke=OUT, sw=24)
        s.path(f'M10 {y}Q70 {y - 40} 128 {y}T246 {y}', stroke=c, sw=14)
    for x, y in [(128, 138), (76, 140), (180, 134)]:
        r = 16 if x == 128 else 10
        s.poly([(x, y - r), (x + r * 0.8, y), (x, y + r), (x - r * 0.8, y)], fill='#ffffff', stroke=OUT, sw=5)
        s.poly([(x, y - r * 0.6), (x + r * 0.45, y), (x, y)], fill='#e6d2ff', stroke=None)
    for x, y in [(100, 64), (160, 214), (110, 214)]:
        s.circle(x, y, 5, fill='#ffffff', stroke=None)
    finish(s)
    for x, y, r in [(34, 70, 14), (222, 60, 10), (218, 210, 12), (30, 214, 8)]:
        sparkle(s, x, y, r)
    s.save('egg_platinum')


def diamond():
    s = Svg(); col = '#4ff0ff'
    base(s, col, glow='#4ff0ff')
    # crystal facets
    fac = [([(128, 22), (70, 110), (128, 140)], '#bffbff'), ([(128, 22), (186, 110), (128, 140)], '#7ff6ff'),
           ([(38, 150), (70, 110), (128, 140), (90, 240)], '#36d6f0'), ([(218, 150), (186, 110), (128, 140), (166, 240)], '#1fa8d8'),
           ([(90, 240), (128, 140), (166, 240)], '#29c0e8')]
    for p, c in fac:
        s.poly(p, fill=c, stroke=OUT, sw=3, extra=' stroke-opacity="0.35"')
    s.poly([(128, 100), (158, 140), (128, 182), (98, 140)], fill=s.lin([(0, '#ffffff'), (1, '#ff6af0')], gid='dg'), stroke=OUT, sw=6)
    s.poly([(128, 108), (142, 128), (128, 140), (114, 128)], fill='#ffffff', stroke=None, extra=' opacity="0.8"')
    finish(s)
    for x, y, r in [(36, 54, 16), (222, 70, 12), (226, 200, 14), (28, 204, 10), (128, 10, 9)]:
        sparkle(s, x, y, r)
    s.save('egg_diamond')


def random_egg():
    s = Svg()
    s.circle(128, 138, 126, fill=s.glow('#ffffff', 'eg', 0.5), stroke=None)
    s.ellipse(128, 240, 70, 12, fill=OUT, stroke=None, extra=' opacity="0.35"')
    s.path(EGG, fill='#ff5a7a')
    s.clip(f'<path d="{EGG}"/>', 'ec')
    s.g('clip-path="url(#ec)"')
    cols = ['#ff4d5e', '#ff9a1f', '#ffe04a', '#5fdc3a', '#2fb4ff', '#8a5cff', '#ff5ad0']
    # rainbow swirl: wedges rotated around the centre
    n = len(cols) * 2
    for i in range(n):
        a0, a1 = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        d = f'M128 140'
        for k in range(9):
            t = k / 8
            r = 200 * t
            a = a0 + t * 1.6
            d += f'L{f(128 + r * math.cos(a))} {f(140 + r * math.sin(a))}'
        for k in range(8, -1, -1):
            t = k / 8
            r = 200 * t
            a = a1 + t * 1.6
            d += f'L{f(128 + r * math.cos(a))} {f(140 + r * math.sin(a))}'
        s.path(d + 'Z', fill=cols[i % len(cols)], stroke=None)
    s.path(EGG, fill=s.cel('#ffffff', 0.72, 0.34, 0.28, 0.82), stroke=None, extra=' opacity="0.0"')
    s.ellipse(128, 140, 80, 90, fill=s.rad([(0, '#ffffff', 0.5), (1, '#ffffff', 0)], gid='rw'), stroke=None)
    # right-bottom shadow band for the cel look
    s.path('M230 60Q200 200 90 250H260V60Z', fill='#2a1650', stroke=None, extra=' opacity="0.28"')
    s.end()
    s.path(EGG, fill='none', sw=8)
    q = 'M100 118Q100 84 130 84Q160 84 160 112Q160 130 140 138Q130 142 130 156'
    s.path(q, stroke=OUT, sw=34)
    s.circle(130, 190, 17, fill=OUT, stroke=None)
    s.path(q, stroke='#ffffff', sw=18)
    s.circle(130, 190, 10, fill='#ffffff', stroke=None)
    gloss(s, 92, 72, 14, 28, 28, 0.65)
    for x, y, r in [(36, 60, 12), (220, 74, 10), (222, 214, 10)]:
        sparkle(s, x, y, r)
    s.save('egg_random')


def crack():
    """Overlay drawn over any egg while it hatches: cracks, chips and escaping light."""
    s = Svg()
    main = [(40, 150), (62, 136), (78, 156), (98, 128), (116, 150), (134, 122), (152, 146), (172, 124), (190, 150), (216, 134)]
    branches = [[(98, 128), (92, 104), (104, 88)], [(134, 122), (140, 98), (130, 80)], [(152, 146), (160, 172), (150, 192)],
                [(78, 156), (74, 182), (86, 200)], [(190, 150), (196, 176)]]
    s.line(main, stroke='#fff6c0', sw=20, extra=' opacity="0.55"')
    s.line(main, stroke=OUT, sw=9)
    for b in branches:
        s.line(b, stroke=OUT, sw=6)
    s.line([(x + 1, y - 4) for x, y in main], stroke='#ffffff', sw=3, extra=' opacity="0.7"')
    # chipped hole with light pouring out
    s.poly([(118, 142), (134, 122), (150, 140), (142, 160), (126, 158)], fill='#fff8d0', stroke=OUT, sw=6)
    s.poly([(126, 144), (134, 132), (142, 144), (134, 152)], fill='#ffffff', stroke=None)
    for x, y, a in [(134, 110, -90), (108, 120, -130), (160, 120, -50)]:
        s.add(f'<rect x="{x - 3}" y="{y - 26}" width="6" height="22" rx="3" fill="#fff6a0" transform="rotate({a + 90} {x} {y})"/>')
    s.save('egg_crack')


for fn in [common, bronze, silver, golden, platinum, diamond, random_egg, crack]:
    fn()
