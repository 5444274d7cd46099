from lib import *
GOLD = '#ffc83a'; RIM = '#b8741a'

def sparkle(s, cx, cy, r, op=1):
    s.circle(cx, cy, r * .7, s.glow('#ffffff', '#ffffff', op), stroke=None)
    s.path(poly(star_pts(cx, cy, 4, r, r * .18, rot=-90)), '#ffffff', stroke=None, op=op)

def coin(big):
    s = S(); r = 108 if big else 92
    s.circle(128, 128, r, s.lin([(0, '#fff0a0'), (.5, GOLD), (1, RIM)], .2, 0, .8, 1), sw=7)
    s.circle(128, 128, r * .78, s.lin([(0, RIM), (1, '#fff0a0')], .2, 0, .8, 1), stroke=dark(RIM, .3), sw=4)
    s.circle(128, 128, r * .68, s.lin([(0, '#ffe36a'), (1, '#e09a1a')], .2, 0, .8, 1), stroke=None)
    if big:
        s.path(poly([(128, 58), (170, 110), (128, 198), (86, 110)]), s.lin([(0, '#ffffff'), (.5, '#fff0a0'), (1, '#ffb81f')]), stroke=dark(RIM, .3), sw=5)
        s.path(poly([(128, 58), (170, 110), (86, 110)]), '#ffffff', stroke=None, op=.5)
    else:
        s.path(poly(star_pts(128, 132, 5, 48, 22)), s.lin([(0, '#fff6c0'), (1, '#e8a020')]), stroke=dark(RIM, .3), sw=5)
    s.path('M %s 80 A %s %s 0 0 1 %s 50' % (f(128 - r * .72), f(r * .8), f(r * .8), f(128 - r * .1)), 'none', stroke='#ffffff', sw=9, op=.6)
    sparkle(s, 186 if big else 176, 62 if big else 70, 34)
    return s

def badge(inner, icon):
    s = S()
    s.circle(128, 128, 124, s.glow(GOLD, '#fff4c0', .5), stroke=None)
    s.circle(128, 128, 104, s.lin([(0, '#fff0a0'), (.5, GOLD), (1, RIM)], .2, 0, .8, 1), sw=7)
    s.circle(128, 128, 84, s.rad([(0, light(inner, .45)), (.7, inner), (1, dark(inner, .35))], .4, .35, .7), stroke=dark(RIM, .3), sw=5)
    icon(s)
    s.path('M 62 96 A 72 72 0 0 1 110 54', 'none', stroke='#ffffff', sw=10, op=.45)
    sparkle(s, 196, 58, 36)
    return s

def ic_gun(s):
    for x, y in ((128, 60), (94, 96), (162, 96)):
        s.path(needle_up(x, y), s.lin([(0, '#ffffff'), (1, '#c8ffd0')]), sw=5)
    s.path('M 100 188 L 156 188 L 156 170 L 172 170 L 128 132 L 84 170 L 100 170 Z', s.lin([(0, '#fff6a0'), (1, '#ffb81f')]), sw=5)

def needle_up(x, y):
    return 'M %s %s L %s %s L %s %s L %s %s Z' % tuple(f(v) for v in (x, y, x + 11, y + 26, x, y + 62, x - 11, y + 26))

def ic_hyper(s):
    s.path('M 142 44 L 86 140 L 124 140 L 108 212 L 172 110 L 134 110 L 154 44 Z', s.lin([(0, '#ffffff'), (.5, '#fff06a'), (1, '#ffa020')]), sw=6)

def ic_laser(s):
    s.rect(112, 50, 32, 150, s.lin([(0, '#c8ffd0', .3), (.5, '#ffffff'), (1, '#c8ffd0', .3)], 0, 0, 1, 0), stroke=None)
    s.rect(120, 40, 16, 160, '#ffffff', rx=8, sw=4)
    s.path(sym([(128, 176), (162, 184), (160, 208), (128, 214)]), s.shade('#d8e0f0'), sw=5)

def ic_spread(s):
    for a in (-38, -19, 0, 19, 38):
        t = 'rotate(%d 128 190)' % a
        s.group(lambda: s.path(needle_up(128, 56), s.lin([(0, '#ffffff'), (1, '#ffd6f5')]), sw=4.5), t)
    s.circle(128, 190, 16, s.shade('#ffd23a'), sw=4.5)

def ic_magnet(s):
    s.path('M 80 80 L 80 138 A 48 48 0 0 0 176 138 L 176 80 L 146 80 L 146 138 A 18 18 0 0 1 110 138 L 110 80 Z', s.shade('#ff4a5a'), sw=6)
    s.rect(80, 64, 30, 24, s.shade('#e8ecf5'), sw=5); s.rect(146, 64, 30, 24, s.shade('#e8ecf5'), sw=5)

def ic_food(s):
    s.path('M 128 84 C 164 60 200 90 190 140 C 182 180 152 200 128 190 C 104 200 74 180 66 140 C 56 90 92 60 128 84 Z', s.shade('#ff4a4a'), sw=6)
    s.path('M 128 86 C 126 66 132 54 144 46', 'none', sw=6)
    s.path('M 132 66 C 150 46 176 50 180 60 C 164 74 146 74 132 66 Z', s.shade('#4ae05a'), sw=5)
    s.ellipse(96, 116, 12, 20, '#ffffff', stroke=None, op=.6, rot=20)

def ic_diamond(s):
    s.path(poly([(86, 92), (170, 92), (196, 122), (128, 204), (60, 122)]), s.lin([(0, '#e8ffff'), (1, '#3fd0ff')]), sw=6)
    s.path(poly([(86, 92), (106, 122), (60, 122)]), '#ffffff', stroke=None, op=.8)
    s.path(poly([(106, 122), (150, 122), (128, 204)]), '#9ff0ff', stroke=None, op=.7)
    s.path('M 60 122 L 196 122 M 106 122 L 128 92 L 150 122 L 128 204 M 106 122 L 128 204', 'none', sw=4)

def heart(full):
    s = S()
    d = 'M 128 226 C 90 196 20 150 22 92 C 24 50 58 28 88 30 C 108 32 122 44 128 60 C 134 44 148 32 168 30 C 198 28 232 50 234 92 C 236 150 166 196 128 226 Z'
    if full:
        s.path(d, s.lin([(0, '#ff8aa0'), (.5, '#ff2a5a'), (1, '#b0103a')], .3, 0, .7, 1), sw=9)
        s.path('M 56 70 C 66 50 90 46 104 58 C 86 62 72 74 66 96 Z', '#ffffff', stroke=None, op=.7)
        sparkle(s, 190, 70, 28)
    else:
        s.path(d, '#3a2a4a', sw=9, op=.85)
        s.path('M 128 200 C 96 176 44 140 46 94 C 48 64 70 52 88 54 C 106 56 120 70 128 88 C 136 70 150 56 168 54 C 186 52 208 64 210 94 C 212 140 160 176 128 200 Z', 'none', stroke='#6a5a80', sw=5)
    return s

if __name__ == '__main__':
    coin(False).save('coin_small'); coin(True).save('coin_big')
    for name, inner, ic in [('gift_gun', '#2fb85a', ic_gun), ('gift_hyper', '#ff8a1f', ic_hyper), ('gift_laser', '#1fa88a', ic_laser),
                            ('gift_spread', '#a83ad8', ic_spread), ('gift_magnet', '#3a6ae0', ic_magnet), ('gift_food', '#7ad84a', ic_food),
                            ('gift_diamond', '#2a4ab8', ic_diamond)]:
        print(name, badge(inner, ic).save(name))
    heart(True).save('heart_full'); heart(False).save('heart_empty')
