from lib import *
CY = '#3fe0ff'; BL = '#3a8aff'; VI = '#6a5cff'

def needle(cx, top, bot, w, at=.35):
    m = top + (bot - top) * at
    return 'M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z' % tuple(f(v) for v in (
        cx, top, cx + w * .25, top + (m - top) * .3, cx + w / 2, m - (m - top) * .35, cx + w / 2, m,
        cx + w / 2, m + (bot - m) * .3, cx + w * .15, bot - (bot - m) * .2, cx, bot,
        cx - w * .15, bot - (bot - m) * .2, cx - w / 2, m + (bot - m) * .3, cx - w / 2, m,
        cx - w / 2, m - (m - top) * .35, cx - w * .25, top + (m - top) * .3, cx, top))

def halo(s, cx, cy, rx, ry, c, a=.7):
    s.ellipse(cx, cy, rx, ry, s.rad([(0, c, a), (.5, c, a * .45), (1, c, 0)]), stroke=None)

def hero_bullet(lv):
    s = S(128, 256); fam, k = divmod(lv, 5); t = k / 4
    if fam == 0:  # slim cyan dart
        w = 12 + 10 * t; top, bot = 60 - 20 * t, 200 + 16 * t
        halo(s, 64, (top + bot) / 2 - 10, w * 1.6 + 6, (bot - top) * .62, CY, .35 + .25 * t)
        s.path(needle(64, top, bot, w), s.lin([(0, '#ffffff'), (.4, CY), (1, BL, .6)]), stroke=None)
        s.path(needle(64, top + 6, bot - 40, w * .45), '#ffffff', stroke=None)
    elif fam == 1:  # arrow bolt with swept barbs
        w = 30 + 14 * t; top, bot = 34 - 10 * t, 214 + 14 * t
        halo(s, 64, 110, w * 1.4, 120, CY, .45 + .2 * t)
        bw = w * (1.1 + .4 * t)
        s.path('M 64 %s L %s %s L %s %s L 64 %s L %s %s L %s %s Z' % tuple(f(v) for v in (top + 30, 64 + bw, top + 110, 64 + bw * .5, top + 104, top + 80, 64 - bw * .5, top + 104, 64 - bw, top + 110)),
               s.lin([(0, '#bff8ff'), (1, BL, .7)]), stroke=None)
        s.path(needle(64, top, bot, w * .7, .3), s.lin([(0, '#ffffff'), (.35, CY), (1, BL, .5)]), stroke=None)
        s.path(needle(64, top + 8, bot - 60, w * .3, .3), '#ffffff', stroke=None)
        if k >= 2: s.circle(64, top + 50, 10 + 6 * t, s.glow('#bff8ff'), stroke=None)
    elif fam == 2:  # plasma comet: big round head, long tail
        r = 22 + 10 * t; hy = 70 - 8 * t
        halo(s, 64, hy + 40, r * 2.2, 130, BL, .5 + .2 * t)
        s.path('M %s %s C %s %s %s %s 64 %s C %s %s %s %s %s %s Z' % tuple(f(v) for v in (
            64 + r, hy, 64 + r, hy + 60, 64 + r * .3, 200, 246, 64 - r * .3, 200, 64 - r, hy + 60, 64 - r, hy)),
            s.lin([(0, CY, .9), (.5, BL, .6), (1, VI, 0)]), stroke=None)
        s.circle(64, hy, r * 1.5, s.glow(CY), stroke=None)
        s.circle(64, hy, r, s.rad([(0, '#ffffff'), (.55, '#ffffff'), (.8, '#9ff0ff'), (1, CY)]), stroke=None)
        s.path(needle(64, hy - r * .6, 200, r * .5, .15), '#ffffff', stroke=None, op=.8)
        if k >= 2:
            for dx in (-1, 1):
                s.circle(64 + dx * (r + 8), hy + 50, 7 + 3 * t, s.glow('#bff8ff'), stroke=None)
        if k >= 4:
            s.ellipse(64, hy, r * 1.7, r * .7, 'none', stroke='#bff8ff', sw=3, op=.7)
    else:  # layered lance with halo rings and energy blades
        w = 58 + 30 * t
        halo(s, 64, 128, 64, 128, VI, .45 + .15 * t)
        halo(s, 64, 110, 40 + 16 * t, 110, CY, .5)
        bw = 40 + 22 * t
        for dx in (-1, 1):
            s.path('M %s 70 C %s 110 %s 160 %s 200 C %s 160 %s 120 %s 90 Z' % tuple(f(64 + dx * v) for v in (8, bw * .6, bw, bw * .9, bw * .5, bw * .2, 10)),
                   s.lin([(0, '#ffffff', .9), (.5, CY, .7), (1, VI, .1)]), stroke=None)
        s.path(needle(64, 4, 250, w, .3), s.lin([(0, '#ffffff'), (.3, '#9ff0ff'), (.7, BL, .8), (1, VI, .2)]), stroke=None)
        s.path(needle(64, 12, 200, w * .55, .3), s.lin([(0, '#ffffff'), (1, '#bff8ff', .6)]), stroke=None)
        s.path(needle(64, 24, 150, w * .22, .3), '#ffffff', stroke=None)
        for i in range(1 + k // 2):
            y = 66 + i * 40
            s.ellipse(64, y, w * .75 + 6 * i, 9, 'none', stroke='#dffaff', sw=3.5 - i * .8, op=.8 - .2 * i)
    return s

def warm_orb(s, cx, cy, r, c='#ff2a6a', ring='#ff7a9a'):
    s.circle(cx, cy, r * 1.9, s.glow(c, c), stroke=None)
    s.circle(cx, cy, r, s.rad([(0, '#ffffff'), (.5, '#ffffff'), (.72, ring), (1, c)]), stroke=dark(c, .45), sw=r * .14)

def orb():
    s = S(); warm_orb(s, 128, 128, 64); return s

def needle_e():
    s = S(128, 256); M = '#ff2a9a'
    halo(s, 64, 128, 54, 124, M, .6)
    s.path(needle(64, 10, 246, 46, .6), s.lin([(0, '#ff7ac8'), (1, M)]), stroke=dark(M, .45), sw=5)
    s.path(needle(64, 40, 236, 20, .65), '#ffffff', stroke=None)
    return s

def ring():
    s = S(); O = '#ff7a1f'
    s.circle(128, 128, 120, s.rad([(0, O, 0), (.45, O, 0), (.7, O, .7), (.85, O, .3), (1, O, 0)]), stroke=None)
    s.circle(128, 128, 74, 'none', stroke=dark(O, .45), sw=34)
    s.circle(128, 128, 74, 'none', stroke=O, sw=26)
    s.circle(128, 128, 74, 'none', stroke='#ffffff', sw=11)
    return s

def star():
    s = S(); O = '#ff5a2a'
    s.circle(128, 128, 124, s.glow('#ff7a2a', '#ff7a2a', .8), stroke=None)
    s.path(poly(star_pts(128, 132, 5, 100, 46)), s.rad([(0, '#ffffff'), (.35, '#ffe0a0'), (1, O)]), stroke=dark(O, .45), sw=10)
    s.path(poly(star_pts(128, 132, 5, 50, 24)), '#ffffff', stroke=None)
    return s

def fireball():
    s = S()
    s.circle(128, 160, 110, s.glow('#ff5a1f', '#ff9a3a', .8), stroke=None)
    flame = 'M 128 6 C 150 50 200 80 196 150 C 194 200 164 226 128 226 C 92 226 62 200 60 150 C 56 96 96 90 100 40 C 112 70 116 44 128 6 Z'
    s.path(flame, s.lin([(0, '#ff3a1a', .3), (.4, '#ff5a1f'), (1, '#ff9a3a')]), stroke=dark('#ff3a1a', .45), sw=8)
    s.path('M 128 70 C 150 100 176 120 172 160 C 170 190 152 204 128 204 C 104 204 86 190 84 160 C 82 126 110 118 128 70 Z', '#ffb43a', stroke=None)
    s.circle(128, 166, 36, s.rad([(0, '#ffffff'), (.6, '#fff4c0'), (1, '#ffd060', 0)]), stroke=None)
    return s

def boss_big():
    s = S(); M = '#e01a7a'
    s.circle(128, 128, 126, s.glow('#ff2a8a', '#ff5aa8', .9), stroke=None)
    s.circle(128, 128, 88, s.rad([(0, '#ffffff'), (.4, '#ffd0ea'), (.7, '#ff4aa0'), (1, M)]), stroke=dark(M, .5), sw=10)
    s.circle(128, 128, 66, 'none', stroke='#ffffff', sw=4, op=.6)
    for i in range(8):
        a = math.radians(i * 45); s.circle(128 + 78 * math.cos(a), 128 + 78 * math.sin(a), 6, '#ffe0f0', stroke=None)
    s.circle(128, 128, 40, '#ffffff', stroke=None)
    return s

def petal():
    s = S(); P = '#ff4ab8'
    s.ellipse(128, 128, 70, 124, s.glow(P, P, .7), stroke=None)
    d = 'M 128 14 C 186 70 186 170 128 242 C 70 170 70 70 128 14 Z'
    s.path(d, s.lin([(0, '#ffd0f0'), (.5, P), (1, '#c01a6a')]), stroke=dark(P, .5), sw=8)
    s.path('M 128 50 C 150 90 150 160 128 210 C 106 160 106 90 128 50 Z', '#ffffff', stroke=None)
    return s

def pet(n):
    s = S(); G = '#4ae05a'; Y = '#ffd23a'
    if n == 1:  # green seed orb
        s.circle(128, 128, 120, s.glow(G, G, .7), stroke=None)
        s.circle(128, 128, 62, s.rad([(0, '#ffffff'), (.45, '#e8ffd0'), (.8, '#8af07a'), (1, '#2aa04a')]), stroke='#1a5a2a', sw=8)
    elif n == 2:  # gold star
        s.circle(128, 128, 122, s.glow(Y, Y, .7), stroke=None)
        s.path(poly(star_pts(128, 134, 5, 96, 44)), s.rad([(0, '#ffffff'), (.4, '#fff0a0'), (1, '#ffb81f')]), stroke='#8a5a10', sw=9)
    elif n == 3:  # leaf
        s.ellipse(128, 128, 90, 124, s.glow(G, G, .6), stroke=None)
        s.path('M 128 10 C 200 70 196 180 128 246 C 60 180 56 70 128 10 Z', s.lin([(0, '#e8ffa0'), (.5, '#7ae04a'), (1, '#2a9a3a')]), stroke='#1a5a2a', sw=8)
        s.path('M 128 40 L 128 220', 'none', stroke='#ffffff', sw=10)
        s.path('M 128 100 L 160 70 M 128 140 L 96 110 M 128 170 L 160 140', 'none', stroke='#ffffff', sw=6, op=.8)
    else:  # golden twin diamond
        s.circle(128, 128, 124, s.glow(Y, '#fff8c0', .7), stroke=None)
        for dx in (-36, 36):
            s.path(poly([(128 + dx, 30), (128 + dx + 30, 128), (128 + dx, 226), (128 + dx - 30, 128)]), s.lin([(0, '#ffffff'), (.4, '#ffe46a'), (1, '#e09a1a')]), stroke='#8a5a10', sw=7)
        s.path(poly([(128, 70), (142, 128), (128, 186), (114, 128)]), '#ffffff', stroke=None)
    return s

def ice():
    s = S(); C = '#aee8ff'
    s.circle(128, 128, 120, s.glow('#bff0ff', '#ffffff', .6), stroke=None)
    pts = [(128, 14), (176, 70), (176, 186), (128, 242), (80, 186), (80, 70)]
    s.path(poly(pts), s.lin([(0, '#ffffff'), (.5, C), (1, '#5ab0e8')], 0, 0, 1, 1), stroke='#2a5a8a', sw=7)
    s.path(poly([(128, 14), (176, 70), (128, 110), (80, 70)]), '#ffffff', stroke=None, op=.7)
    s.path(poly([(128, 110), (176, 70), (176, 186), (128, 242)]), '#5ab0e8', stroke=None, op=.4)
    s.path('M 128 110 L 128 242', 'none', stroke='#ffffff', sw=4, op=.7)
    return s

if __name__ == '__main__':
    for lv in range(20): hero_bullet(lv).save('bullet_hero_%d' % lv)
    for name, fn in [('bullet_enemy_orb', orb), ('bullet_enemy_needle', needle_e), ('bullet_enemy_ring', ring), ('bullet_enemy_star', star),
                     ('bullet_fireball', fireball), ('bullet_boss_big', boss_big), ('bullet_boss_petal', petal), ('bullet_ice', ice)]:
        print(name, fn().save(name))
    for n in range(1, 5): pet(n).save('bullet_pet_%d' % n)
