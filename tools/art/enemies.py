from lib import *

def eye(s, cx, cy, r, c='#ff3a5a'):
    s.circle(cx, cy, r * 2.2, s.glow(c), stroke=None)
    s.circle(cx, cy, r, s.rad([(0, '#ffffff'), (.4, light(c, .3)), (1, c)]), sw=3)

def enemy_1():  # quad drone, gunmetal with a red eye
    s = S(); G = '#6a6f8a'
    for (x, y) in ((64, 64), (192, 64), (64, 192), (192, 192)):
        s.path('M 128 128 L %d %d' % (x, y), 'none', stroke=INK, sw=16)
        s.path('M 128 128 L %d %d' % (x, y), 'none', stroke='#8a90aa', sw=8)
    for (x, y) in ((64, 64), (192, 64), (64, 192), (192, 192)):
        s.circle(x, y, 40, '#c8d0ff', op=.25, sw=4)
        s.ellipse(x, y, 36, 6, '#ffffff', stroke=None, op=.45, rot=30)
        s.circle(x, y, 10, s.shade('#ff5a4a'), sw=4)
    s.circle(128, 128, 50, s.shade(G))
    s.circle(128, 120, 32, s.shade('#3a3e55', hi=.2), sw=4)
    eye(s, 128, 142, 14)
    s.ellipse(110, 98, 14, 7, '#ffffff', stroke=None, op=.4, rot=-30)
    return s

def enemy_2():  # beetle: magenta shell, head and mandibles down
    s = S(); M = '#d03ac0'
    for y, dx in ((110, 70), (140, 78), (170, 70)):
        s.mpath('M 150 %d L %d %d L %d %d' % (y, 128 + dx, y - 20, 128 + dx + 10, y + 10), 'none', stroke=INK, sw=9)
        s.mpath('M 150 %d L %d %d L %d %d' % (y, 128 + dx, y - 20, 128 + dx + 10, y + 10), 'none', stroke='#4a2a5a', sw=4)
    s.mpath('M 140 196 C 160 210 160 230 144 244 C 150 226 146 214 134 206 Z', '#2a1a3a', sw=4)
    s.path(sym([(128, 176), (150, 184), (152, 206), (128, 214)], smooth=True), s.shade('#3a2450'))
    eye(s, 116, 198, 6, '#ffe23a'); eye(s, 140, 198, 6, '#ffe23a')
    s.mpath('M 128 36 C 170 36 196 80 194 130 C 192 168 164 186 128 186 Z', s.shade(M), s.shade(M, True))
    s.path('M 128 38 L 128 186', 'none', sw=5)
    s.mpath('M 150 60 C 172 70 180 100 178 120', 'none', stroke='#ffffff', sw=6, op=.4)
    s.mpath('M 156 130 C 162 140 162 152 156 160', 'none', stroke=dark(M, .4), sw=5)
    return s

def enemy_3():  # bat: violet wings, amber eyes
    s = S(); V = '#5a2a8a'
    wing = 'M 140 110 C 170 80 220 70 250 96 C 236 108 236 126 240 146 C 222 136 206 140 196 158 C 186 142 170 140 160 150 C 156 136 148 126 140 130 Z'
    s.mpath(wing, s.lin([(0, light(V, .2)), (1, dark(V, .35))], .2, 0, .8, 1), s.lin([(0, light(V, .2)), (1, dark(V, .35))], .8, 0, .2, 1))
    for d in ('M 144 112 L 240 140', 'M 144 116 L 196 156', 'M 144 120 L 160 148'):
        s.mpath(d, 'none', stroke=light(V, .2), sw=3, op=.7)
    s.mpath('M 140 88 L 156 62 L 150 96 Z', s.shade(V), s.shade(V, True), sw=4)
    s.ellipse(128, 122, 26, 40, s.shade('#3a1a5a'))
    s.ellipse(128, 100, 18, 10, '#8a5ac8', stroke=None, op=.4)
    eye(s, 118, 132, 6, '#ffb43a'); eye(s, 138, 132, 6, '#ffb43a')
    s.mpath('M 132 150 L 136 160 L 140 150 Z', '#ffffff', sw=2)
    return s

def enemy_4():  # little fighter: crimson arrowhead pointing down
    s = S(); R = '#e0303a'
    s.circle(104, 40, 20, s.glow('#ff8a3a'), stroke=None); s.circle(152, 40, 20, s.glow('#ff8a3a'), stroke=None)
    s.mpath('M 136 70 L 230 52 L 226 80 L 142 178 Z', s.shade(dark(R, .1)), s.shade(dark(R, .1), True))
    s.mpath('M 214 54 L 230 52 L 228 80 L 214 96 Z', '#ffd23a', sw=4)
    nozzle(s, 108, 50, 18, 22, flame='#ff8a3a'); nozzle(s, 148, 50, 18, 22, flame='#ff8a3a')
    s.path(sym([(128, 46), (150, 56), (156, 120), (136, 214), (128, 232)]), s.shade(R))
    s.path(sym([(128, 120), (140, 132), (136, 170), (128, 182)]), s.lin([(0, '#ffb0a0'), (1, '#ff3a5a')]), sw=4)
    s.path('M 118 60 L 114 120 L 124 190 L 122 120 Z', '#ffffff', stroke=None, op=.35)
    return s

def enemy_5():  # wasp: amber and black, stinger up, head down
    s = S(); Y = '#ffb81f'
    s.mpath('M 140 120 C 180 96 226 100 236 122 C 226 142 180 146 140 132 Z', '#e8f0ff', sw=4, op=.75)
    s.mpath('M 140 140 C 172 140 206 156 208 174 C 190 182 160 170 140 150 Z', '#e8f0ff', sw=4, op=.6)
    s.path('M 128 12 L 136 36 L 120 36 Z', '#2a1a2a', sw=4)
    s.ellipse(128, 76, 34, 50, s.shade(Y))
    for y in (52, 76, 100):
        s.path('M 96 %d Q 128 %d 160 %d' % (y, y + 10, y), 'none', stroke=INK, sw=10)
    s.ellipse(128, 142, 24, 22, s.shade('#5a3a2a'))
    s.ellipse(128, 186, 26, 24, s.shade(Y))
    s.mpath('M 134 206 L 146 228 L 132 216 Z', '#2a1a2a', sw=4)
    eye(s, 114, 190, 7, '#ff3a3a'); eye(s, 142, 190, 7, '#ff3a3a')
    s.ellipse(112, 60, 9, 16, '#ffffff', stroke=None, op=.4)
    return s

def enemy_6():  # heavy bomber: olive and rust, four engines
    s = S(); O = '#7a8a4a'
    s.mpath('M 140 80 L 250 96 L 250 130 L 142 140 Z', s.shade(O), s.shade(O, True))
    for x in (172, 214):
        s.mpath('M %d 118 L %d 118' % (x, x), 'none')
        s.rect(x - 11, 92, 22, 48, s.shade('#4a503a'), rx=8); s.rect(256 - x - 11, 92, 22, 48, s.shade('#4a503a'), rx=8)
        s.circle(x, 148, 8, s.glow('#ff8a3a'), stroke=None); s.circle(256 - x, 148, 8, s.glow('#ff8a3a'), stroke=None)
        s.ellipse(x, 90, 20, 4, '#ffffff', stroke=None, op=.4); s.ellipse(256 - x, 90, 20, 4, '#ffffff', stroke=None, op=.4)
    s.mpath('M 140 22 L 186 14 L 186 34 L 140 44 Z', s.shade(dark(O, .15)), s.shade(dark(O, .15), True))
    s.path(sym([(128, 10), (150, 24), (156, 120), (150, 210), (128, 240)], smooth=True), s.shade('#8a9a5a'))
    s.rect(112, 110, 32, 56, '#2a2a22', rx=6, sw=4)
    for y in (120, 140): s.ellipse(128, y + 6, 9, 7, s.shade('#c8503a'), sw=3)
    s.path('M 114 204 Q 128 226 142 204 L 136 196 Q 128 204 120 196 Z', s.lin([(0, '#ffd0a0'), (1, '#ff5a3a')]), sw=4)
    s.mpath('M 200 104 L 206 104', 'none', stroke='#ffffff', sw=3, op=.4)
    s.path('M 120 30 L 116 100', 'none', stroke='#ffffff', sw=6, op=.3)
    return s

def enemy_7():  # ninja: slim, dark, red scarf trailing up
    s = S(); N = '#2a2440'
    sc = s.lin([(0, '#ff8a6a'), (1, '#b01a3a')], 1, 0, 0, 1)
    s.path('M 136 150 C 176 130 150 86 186 58 C 198 48 214 40 236 38 C 220 52 212 66 204 80 C 182 112 196 140 150 168 Z', sc, sw=4.5)
    s.path('M 130 156 C 150 130 122 100 142 70 C 148 62 156 56 168 52 C 160 66 158 78 156 92 C 150 116 164 140 140 168 Z', sc, sw=4.5)
    s.mpath('M 146 110 C 168 120 182 150 190 176 L 176 180 C 168 156 156 136 142 128 Z', s.shade(N), s.shade(N, True), sw=5)
    s.mpath('M 186 176 L 196 212 L 180 180 Z', '#d8e0f0', sw=3.5)
    s.path(sym([(128, 90), (150, 104), (152, 150), (142, 200), (128, 206)], smooth=True), s.shade(N, hi=.25))
    s.path('M 106 124 Q 128 136 150 124 L 150 134 Q 128 146 106 134 Z', '#e0243a', sw=3.5)
    s.circle(128, 176, 26, s.shade('#2f2a4a', hi=.25))
    s.path('M 106 176 Q 128 166 150 176 L 150 188 Q 128 180 106 188 Z', '#d8c0a8', sw=3)
    s.mpath('M 132 180 L 144 178 L 142 184 Z', '#ff3a5a', stroke=None)
    s.circle(136, 181, 9, s.glow('#ff3a5a'), stroke=None); s.circle(120, 181, 9, s.glow('#ff3a5a'), stroke=None)
    s.ellipse(116, 160, 8, 5, '#ffffff', stroke=None, op=.25)
    return s

def enemy_8():  # gift carrier: propeller pod holding a pink present
    s = S(); Y = '#ff9a2a'
    s.ellipse(128, 30, 90, 12, '#ffffff', op=.3, sw=3)
    s.path('M 44 30 L 212 30', 'none', stroke=INK, sw=6)
    s.path('M 128 34 L 128 60', 'none', stroke=INK, sw=8)
    s.mpath('M 150 112 L 176 150', 'none', stroke=INK, sw=6)
    s.ellipse(128, 90, 48, 36, s.shade(Y))
    s.ellipse(128, 84, 30, 18, s.lin([(0, '#c8f0ff'), (1, '#3a6a9a')]), sw=4)
    s.ellipse(120, 80, 9, 5, '#ffffff', stroke=None, op=.7)
    s.circle(128, 30, 9, s.shade('#e0303a'), sw=4)
    s.rect(76, 144, 104, 90, s.shade('#ff5aa8'), rx=10)
    s.rect(116, 144, 24, 90, s.shade('#ffd23a'), sw=4)
    s.rect(76, 176, 104, 22, s.shade('#ffd23a'), sw=4)
    s.mpath('M 128 146 C 150 120 176 128 160 150 Z', s.shade('#ffd23a'), s.shade('#ffd23a', True), sw=4)
    s.rect(84, 150, 26, 10, '#ffffff', stroke=None, op=.35, rx=5)
    return s

def enemy_9():  # spiked mine: crimson orb with a glowing eye
    s = S(); R = '#c8283a'
    s.path(poly(star_pts(128, 128, 8, 118, 70, rot=-90 + 22.5)), s.shade('#8a8aa0'), sw=5)
    s.circle(128, 128, 72, s.shade(R))
    s.circle(128, 128, 72, 'none', stroke=dark(R, .5), sw=3)
    for i in range(8):
        a = math.radians(i * 45); s.circle(128 + 56 * math.cos(a), 128 + 56 * math.sin(a), 5, '#ffb43a', sw=2.5)
    s.circle(128, 136, 30, '#2a1a2a', sw=4)
    eye(s, 128, 140, 15, '#ffe23a')
    s.ellipse(102, 96, 20, 11, '#ffffff', stroke=None, op=.4, rot=-35)
    return s

def enemy_10():  # manta ship: plum wings, orange lights
    s = S(); P = '#9a2a7a'
    s.path('M 128 30 C 170 40 240 90 252 150 C 220 140 190 150 170 176 C 150 196 140 220 128 236 C 116 220 106 196 86 176 C 66 150 36 140 4 150 C 16 90 86 40 128 30 Z', s.lin([(0, light(P, .25)), (.5, P), (1, dark(P, .4))]))
    s.mpath('M 150 60 C 190 80 220 110 236 140', 'none', stroke='#ff9ad8', sw=4, op=.6)
    s.mpath('M 128 40 L 138 14 L 146 46 Z', s.shade(P), s.shade(P, True), sw=4)
    s.path(sym([(128, 60), (146, 80), (150, 150), (128, 210)], smooth=True), s.shade('#3a1a3a', hi=.3))
    for (x, y) in ((190, 120), (214, 136), (66, 120), (42, 136)):
        s.circle(x, y, 6, '#ffb43a', sw=3)
    eye(s, 128, 176, 11, '#ff7a2a')
    s.path('M 110 70 C 104 100 108 130 116 150 C 114 120 114 96 120 72 Z', '#ffffff', stroke=None, op=.3)
    return s

if __name__ == '__main__':
    for i in range(1, 11):
        print('enemy_%d' % i, globals()['enemy_%d' % i]().save('enemy_%d' % i))
