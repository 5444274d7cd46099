from lib import *
from enemies import eye

def boss_1():  # war mech hull; arms are separate sprites hung at the shoulders
    s = S(); St = '#5a6a8a'; R = '#ff4a3a'
    s.circle(40, 96, 34, s.shade('#3a4258'), sw=6); s.circle(216, 96, 34, s.shade('#3a4258'), sw=6)
    s.circle(40, 96, 14, '#ff8a3a', sw=4); s.circle(216, 96, 14, '#ff8a3a', sw=4)
    for x in (88, 168):
        s.rect(x - 12, 170, 24, 70, s.shade('#3a4258'), rx=6, sw=5)
        s.rect(x - 16, 226, 32, 16, s.shade('#2a2e40'), rx=4, sw=4)
        s.circle(x, 240, 10, s.glow('#ff6a3a'), stroke=None)
    s.path(sym([(128, 14), (186, 24), (214, 70), (206, 150), (172, 200), (128, 212)], smooth=False), s.shade(St))
    s.path(sym([(128, 30), (170, 38), (190, 72), (128, 84)]), s.shade(light(St, .2)), sw=4)
    s.path(sym([(128, 96), (176, 110), (164, 170), (128, 186)]), s.shade('#2a2e40', hi=.2), sw=5)
    s.mpath('M 186 90 L 204 96 L 196 140 L 180 136 Z', R, sw=4)
    for i in range(3): s.mpath('M %d %d L %d %d' % (150, 60 + i * 8, 180, 60 + i * 8), 'none', stroke=dark(St, .4), sw=3)
    s.circle(128, 140, 30, s.shade('#1b1433', hi=.15), sw=5)
    eye(s, 128, 142, 18, R)
    s.path('M 106 30 L 96 74 L 120 60 Z', '#ffffff', stroke=None, op=.3)
    return s

def boss_1_arm(left):
    s = S(128, 256); St = '#5a6a8a'
    def arm():
        s.circle(64, 34, 28, s.shade('#3a4258'), sw=6)
        s.path('M 44 40 L 84 40 L 80 120 L 48 120 Z', s.shade(St), sw=6)
        s.path('M 52 60 L 76 60 M 52 76 L 76 76', 'none', stroke=dark(St, .4), sw=3)
        s.circle(64, 124, 18, s.shade('#3a4258'), sw=5)
        s.path('M 40 130 L 88 130 L 94 196 L 34 196 Z', s.shade(light(St, .1)), sw=6)
        s.path('M 42 150 L 86 150', 'none', stroke='#ff4a3a', sw=6)
        for dx, rot in ((-24, 18), (0, 0), (24, -18)):
            t = 'rotate(%d %d 196)' % (rot, 64 + dx)
            s.group(lambda dx=dx: s.path('M %d 192 L %d 192 L %d 248 Z' % (64 + dx - 10, 64 + dx + 10, 64 + dx), s.shade('#c8d0e0'), sw=5), t)
        s.circle(64, 34, 10, '#ff8a3a', sw=4)
        s.path('M 50 46 L 50 112', 'none', stroke='#ffffff', sw=5, op=.3)
    if left: arm()
    else: s.group(arm, 'translate(128 0) scale(-1 1)')
    return s

def boss_2():  # spinning star fortress
    s = S(); P = '#6a3ac8'; Gd = '#ffc83a'
    s.path(poly(star_pts(128, 128, 8, 124, 78, rot=-90)), s.shade(P), sw=6)
    s.path(poly(star_pts(128, 128, 8, 104, 78, rot=-90)), light(P, .2), stroke=None, op=.5)
    for i in range(8):
        a = math.radians(-90 + i * 45)
        s.circle(128 + 104 * math.cos(a), 128 + 104 * math.sin(a), 10, s.shade('#ff4a5a'), sw=4)
    s.circle(128, 128, 80, s.shade(Gd), sw=6)
    s.circle(128, 128, 64, s.shade('#3a2a6a', hi=.2), sw=5)
    for i in range(12):
        a = math.radians(i * 30); s.path('M %s %s L %s %s' % tuple(f(v) for v in (128 + 66 * math.cos(a), 128 + 66 * math.sin(a), 128 + 78 * math.cos(a), 128 + 78 * math.sin(a))), 'none', stroke=dark(Gd, .45), sw=4)
    for i in range(4):
        a = math.radians(45 + i * 90); x, y = 128 + 44 * math.cos(a), 128 + 44 * math.sin(a)
        s.circle(x, y, 12, s.shade('#8a90aa'), sw=4); s.circle(x, y, 5, '#ff3a5a', stroke=None)
    eye(s, 128, 128, 22, '#ff3a9a')
    s.ellipse(98, 86, 24, 10, '#ffffff', stroke=None, op=.35, rot=-35)
    return s

def slime(s, cx, cy, r, crown):
    P = '#c03ad8'
    body = 'M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z' % tuple(f(v) for v in (
        cx - r, cy + r * .55, cx - r * 1.05, cy - r * .5, cx - r * .5, cy - r, cx, cy - r,
        cx + r * .5, cy - r, cx + r * 1.05, cy - r * .5, cx + r, cy + r * .55,
        cx + r * .8, cy + r * .85, cx + r * .3, cy + r * .8, cx, cy + r * .82,
        cx - r * .3, cy + r * .8, cx - r * .8, cy + r * .85, cx - r, cy + r * .55))
    s.ellipse(cx, cy + r * .8, r * 1.05, r * .2, '#1b1433', stroke=None, op=.25)
    s.path(body, s.rad([(0, '#ffb0f0', .95), (.6, P, .92), (1, dark(P, .35), .95)], .4, .3, .8), sw=r * .07)
    s.circle(cx + r * .35, cy - r * .2, r * .12, '#ffffff', stroke=None, op=.3)
    s.circle(cx - r * .25, cy + r * .45, r * .08, '#ffffff', stroke=None, op=.3)
    s.ellipse(cx - r * .45, cy - r * .55, r * .28, r * .14, '#ffffff', stroke=None, op=.6, rot=-30)
    for dx in (-1, 1):
        s.ellipse(cx + dx * r * .32, cy + r * .1, r * .17, r * .2, '#ffffff', sw=r * .05)
        s.circle(cx + dx * r * .28, cy + r * .16, r * .09, '#1b1433', stroke=None)
        s.path('M %s %s L %s %s' % tuple(f(v) for v in (cx + dx * r * .52, cy - r * .16, cx + dx * r * .14, cy - r * .04)), 'none', sw=r * .07)
    s.path('M %s %s Q %s %s %s %s' % tuple(f(v) for v in (cx - r * .25, cy + r * .52, cx, cy + r * .4, cx + r * .25, cy + r * .52)), 'none', sw=r * .06)
    if crown:
        y = cy - r * .92
        s.path(poly([(cx - r * .42, y + r * .22), (cx - r * .46, y - r * .3), (cx - r * .22, y - r * .06), (cx, y - r * .42), (cx + r * .22, y - r * .06), (cx + r * .46, y - r * .3), (cx + r * .42, y + r * .22)]),
               s.lin([(0, '#fff0a0'), (.5, '#ffc83a'), (1, '#b8741a')]), sw=r * .06)
        s.circle(cx, y, r * .07, '#ff3a5a', sw=r * .03)

def boss_3():
    s = S(); slime(s, 128, 140, 110, True); return s

def boss_3_child():
    s = S(); slime(s, 128, 132, 110, False); return s

def boss_4():  # shadow ninja lord
    s = S(); N = '#231d3c'; R = '#e0243a'
    sc = s.lin([(0, '#ff6a5a'), (1, '#8a1030')], 0, 0, 1, 1)
    s.path('M 150 150 C 200 120 190 60 230 30 C 240 22 250 18 254 16 C 246 40 240 60 232 74 C 212 110 226 150 170 176 Z', sc, sw=5)
    s.path('M 110 150 C 70 126 80 70 40 44 C 30 38 18 34 6 34 C 18 54 24 70 30 86 C 44 120 40 156 92 176 Z', sc, sw=5)
    for rot in (-32, 32):
        s.group(lambda: (s.rect(122, 6, 12, 150, s.lin([(0, '#f0f4ff'), (1, '#8a90aa')], 0, 0, 1, 0), rx=3, sw=4), s.rect(118, 150, 20, 10, '#ffc83a', sw=3), s.rect(123, 160, 10, 30, '#3a2a4a', sw=3)), 'rotate(%d 128 150)' % rot)
    s.path(sym([(128, 60), (186, 84), (206, 140), (176, 200), (128, 214)], smooth=True), s.shade(N, hi=.25))
    s.mpath('M 150 84 C 186 70 220 88 222 124 C 200 130 176 124 162 112 Z', s.shade('#3a3060', hi=.25), s.shade('#3a3060', True, hi=.25))
    s.path('M 86 150 Q 128 170 170 150 L 170 164 Q 128 186 86 164 Z', R, sw=4)
    s.circle(128, 182, 40, s.shade('#2f2a4a', hi=.2), sw=5)
    s.path('M 92 182 Q 128 166 164 182 L 164 198 Q 128 188 92 198 Z', '#1b1433', stroke=None)
    s.circle(112, 188, 14, s.glow(R), stroke=None); s.circle(144, 188, 14, s.glow(R), stroke=None)
    s.mpath('M 134 192 L 156 184 L 150 194 Z', '#ffd0d0', stroke=None)
    s.path('M 128 142 L 134 154 L 128 166 L 122 154 Z', '#ffc83a', sw=3)
    s.ellipse(104, 102, 16, 8, '#ffffff', stroke=None, op=.2, rot=-30)
    return s

def boss_4_shuriken():
    s = S()
    pts = []
    for i in range(4):
        a = math.radians(-90 + i * 90)
        pts += [(128 + 122 * math.cos(a), 128 + 122 * math.sin(a)), (128 + 36 * math.cos(a + .9), 128 + 36 * math.sin(a + .9))]
    s.path(poly(pts), s.lin([(0, '#f0f4ff'), (.5, '#a8b0c8'), (1, '#4a5070')], 0, 0, 1, 1), sw=7)
    s.path(poly([(128, 6), (128, 128), (156, 96)]), '#ffffff', stroke=None, op=.4)
    s.circle(128, 128, 24, '#e0243a', sw=6); s.circle(128, 128, 9, '#1b1433', stroke=None)
    return s

def boss_5():  # hunter beast: lunges down at the hero
    s = S(); O = '#e8602a'; Dk = '#5a1e1a'
    for dx in (-1, 1):
        s.path(('M 150 150 L 214 176 L 232 232 L 206 214 L 200 236 L 184 210 L 170 226 L 166 196 Z') if dx > 0 else mirror_d('M 150 150 L 214 176 L 232 232 L 206 214 L 200 236 L 184 210 L 170 226 L 166 196 Z'), s.shade(dark(O, .2), flip=dx < 0))
        for (x, y) in ((232, 232), (200, 236), (170, 226)):
            xx = x if dx > 0 else 256 - x
            s.path('M %s %s L %s %s L %s %s Z' % tuple(f(v) for v in (xx - 6, y - 8, xx + 6, y - 8, xx, y + 10)), '#f0e8d8', sw=3)
    for i in range(5):
        y = 24 + i * 22; w = 10 + i * 2
        s.path('M %d %d L 128 %d L %d %d Z' % (128 - w, y + 20, y - 14, 128 + w, y + 20), s.shade('#ffc83a'), sw=4)
    s.path(sym([(128, 24), (170, 50), (196, 110), (184, 160), (160, 196), (128, 206)], smooth=True), s.shade(O))
    s.path(sym([(128, 60), (150, 80), (160, 130), (128, 160)], smooth=True), dark(O, .3), stroke=None, op=.5)
    s.mpath('M 150 150 L 190 112 L 176 160 Z', s.shade('#ffc83a'), s.shade('#ffc83a', True), sw=4)
    s.path(sym([(128, 150), (158, 166), (160, 212), (140, 246), (128, 250)], smooth=True), s.shade(O))
    s.path(sym([(128, 214), (146, 220), (138, 244), (128, 246)], smooth=True), Dk, sw=4)
    s.mpath('M 134 218 L 142 220 L 138 232 Z', '#ffffff', sw=2)
    eye(s, 110, 194, 9, '#ffe23a'); eye(s, 146, 194, 9, '#ffe23a')
    s.mpath('M 140 184 L 166 176', 'none', sw=6)
    s.path('M 104 64 C 96 90 96 120 104 140 C 106 116 108 90 114 66 Z', '#ffffff', stroke=None, op=.3)
    return s

if __name__ == '__main__':
    for n in ['boss_1', 'boss_2', 'boss_3', 'boss_3_child', 'boss_4', 'boss_4_shuriken', 'boss_5']:
        print(n, globals()[n]().save(n))
    boss_1_arm(True).save('boss_1_arm_left'); boss_1_arm(False).save('boss_1_arm_right')
