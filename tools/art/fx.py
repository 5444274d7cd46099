from lib import *
Wt = '#ffffff'

def g(s, cx, cy, r, c=Wt, core=Wt, a=1.0):
    s.circle(cx, cy, r, s.glow(c, core, a), stroke=None)

def fx_spark():
    s = S(); g(s, 128, 128, 80, '#fff4d0', a=.8)
    s.path(poly(star_pts(128, 128, 4, 124, 12)), s.rad([(0, Wt), (.5, Wt, .8), (1, Wt, 0)]), stroke=None)
    return s

def fx_glow():
    s = S(); s.circle(128, 128, 128, s.rad([(0, Wt), (.2, Wt, .75), (.5, Wt, .25), (1, Wt, 0)]), stroke=None); return s

def fx_smoke():
    s = S(); rnd = random.Random(4)
    for i in range(7):
        a = i * 2 * math.pi / 7; r = rnd.uniform(46, 62)
        s.circle(128 + 50 * math.cos(a), 128 + 44 * math.sin(a), r, s.rad([(0, '#b8b4c4', .75), (.6, '#8a8698', .5), (1, '#6a6678', 0)]), stroke=None)
    s.circle(128, 120, 70, s.rad([(0, '#d8d4e0', .8), (.7, '#a8a4b8', .4), (1, '#8a8698', 0)]), stroke=None)
    return s

def fx_ring():
    s = S(); s.circle(128, 128, 126, s.rad([(0, Wt, 0), (.62, Wt, 0), (.8, Wt, 1), (.88, Wt, .6), (1, Wt, 0)]), stroke=None); return s

def fx_star():
    s = S(); g(s, 128, 128, 90, a=.6)
    s.path(poly(star_pts(128, 134, 5, 110, 46)), s.rad([(0, Wt), (.6, Wt, .9), (1, Wt, .5)]), stroke=None)
    return s

def fx_muzzle():
    s = S(); g(s, 128, 150, 100, '#bff8ff', a=.9)
    s.path('M 128 10 C 146 70 170 110 160 160 C 150 200 106 200 96 160 C 86 110 110 70 128 10 Z', s.lin([(0, Wt, 0), (.5, '#dffaff', .8), (1, Wt)]), stroke=None)
    s.path(poly(star_pts(128, 160, 4, 90, 10, rot=0)), Wt, stroke=None, op=.8)
    return s

def fx_flash():
    s = S(); s.circle(128, 128, 128, s.rad([(0, Wt), (.35, Wt, .95), (.7, Wt, .35), (1, Wt, 0)]), stroke=None)
    s.path(poly(star_pts(128, 128, 8, 126, 30, rot=-90)), s.rad([(0, Wt), (1, Wt, 0)]), stroke=None)
    return s

def fx_ice():
    s = S(); C = '#aee8ff'
    s.rect(20, 20, 216, 216, s.lin([(0, '#ffffff', .85), (.4, C, .6), (1, '#5ab0e8', .7)], 0, 0, 1, 1), rx=30, stroke='#e8faff', sw=6)
    s.path(poly([(20, 60), (60, 20), (140, 20), (20, 140)]), '#ffffff', stroke=None, op=.45)
    s.path('M 70 236 L 120 150 L 110 110 M 120 150 L 180 130 L 236 90 M 110 110 L 70 80', 'none', stroke='#ffffff', sw=4, op=.8)
    s.path(poly([(190, 40), (220, 60), (206, 90)]), '#ffffff', stroke=None, op=.7)
    return s

def fx_ninja_puff():
    s = S(); rnd = random.Random(9)
    for i in range(8):
        a = i * 2 * math.pi / 8 + .3; d = rnd.uniform(50, 70); r = rnd.uniform(34, 48)
        s.circle(128 + d * math.cos(a), 128 + d * math.sin(a), r, s.rad([(0, '#d8c8f0', .9), (.6, '#8a70b8', .6), (1, '#4a3a70', 0)]), stroke=None)
    s.circle(128, 128, 64, s.rad([(0, '#ffffff', .95), (.5, '#c8b0f0', .7), (1, '#7a5ab8', 0)]), stroke=None)
    for i in range(5):
        a = math.radians(i * 72 + 20)
        s.path(poly(star_pts(128 + 100 * math.cos(a), 128 + 100 * math.sin(a), 4, 14, 3)), '#ffffff', stroke=None, op=.8)
    return s

def fx_wing():
    s = S(); C = '#5ae8ff'
    wing = 'M 136 150 C 150 90 200 40 252 30 C 236 60 240 80 226 100 C 240 106 234 130 214 138 C 226 150 214 170 192 168 C 176 180 156 176 136 170 Z'
    for d in (wing, mirror_d(wing)):
        s.path(d, s.rad([(0, Wt, .95), (.4, C, .7), (1, '#3a6aff', .15)], .5, .9, .9), stroke=None)
    for d in ('M 140 156 C 170 110 200 70 244 36', 'M 140 162 C 170 140 200 120 222 104', 'M 140 166 C 170 160 190 150 210 140'):
        s.path(d, 'none', stroke=Wt, sw=4, op=.7); s.path(mirror_d(d), 'none', stroke=Wt, sw=4, op=.7)
    return s

def fx_hyper():
    s = S(); G = '#ffd23a'
    s.circle(128, 128, 128, s.rad([(0, Wt), (.25, '#fff4c0', .9), (.6, G, .35), (1, '#ff8a1f', 0)]), stroke=None)
    for i in range(16):
        a = math.radians(i * 22.5); l = 124 if i % 2 == 0 else 90
        x, y = 128 + l * math.cos(a), 128 + l * math.sin(a)
        px, py = 9 * -math.sin(a), 9 * math.cos(a)
        s.path(poly([(128 + px, 128 + py), (x, y), (128 - px, 128 - py)]), s.lin([(0, Wt, .9), (1, G, 0)], .5, .5, .5 + .5 * math.cos(a), .5 + .5 * math.sin(a)), stroke=None)
    s.circle(128, 128, 40, s.rad([(0, Wt), (1, Wt, 0)]), stroke=None)
    return s

def fx_firework():
    s = S(); cols = ['#ff5ab8', '#ffd23a', '#5ae8ff', '#7aff6a']
    g(s, 128, 128, 60, '#ffe0f0', a=.8)
    for i in range(24):
        a = math.radians(i * 15); c = cols[i % 4]; r1 = 50 if i % 2 else 40; r2 = 120 if i % 2 else 100
        s.path('M %s %s L %s %s' % tuple(f(v) for v in (128 + r1 * math.cos(a), 128 + r1 * math.sin(a), 128 + r2 * math.cos(a), 128 + r2 * math.sin(a))), 'none', stroke=c, sw=6, op=.7)
        s.circle(128 + r2 * math.cos(a), 128 + r2 * math.sin(a), 6, Wt, stroke=None)
    return s

def fx_revive():
    s = S(); G = '#7aff9a'; Y = '#ffe36a'
    s.circle(128, 128, 128, s.rad([(0, Wt, .9), (.3, Y, .6), (.7, G, .3), (1, G, 0)]), stroke=None)
    s.circle(128, 128, 96, 'none', stroke=Y, sw=6, op=.8)
    s.path('M 128 40 L 128 216 M 40 128 L 216 128', 'none', stroke=Wt, sw=14, op=.5)
    s.path(sym([(128, 64), (150, 88), (150, 168), (140, 200), (128, 206)], smooth=True), s.rad([(0, Wt), (.6, Wt, .7), (1, G, 0)]), stroke=None)
    for i in range(6):
        a = math.radians(i * 60 + 30)
        s.path(poly(star_pts(128 + 96 * math.cos(a), 128 + 96 * math.sin(a), 4, 16, 4)), Wt, stroke=None)
    return s

def fx_laser_core():
    s = S(64, 256)
    s.rect(0, 0, 64, 256, s.lin([(0, Wt, 0), (.25, Wt, .35), (.42, Wt, .9), (.5, Wt), (.58, Wt, .9), (.75, Wt, .35), (1, Wt, 0)], 0, 0, 1, 0), stroke=None)
    return s

def cloud(seed, n, flat):
    s = S(); rnd = random.Random(seed); blobs = []
    for i in range(n):
        x = 40 + (176) * i / (n - 1) + rnd.uniform(-10, 10)
        r = rnd.uniform(34, 52) * (1.25 if 0 < i < n - 1 else .85)
        y = 150 - r * .4 * flat + rnd.uniform(-14, 10)
        blobs.append((x, y, r))
    blobs.append((128, 110, 60 * (1.1 - .2 * flat)))
    for x, y, r in blobs:
        s.circle(x, y + 14, r, '#9aa8c8', stroke=None, op=.85)
    for x, y, r in blobs:
        s.circle(x, y, r, s.rad([(0, '#ffffff'), (.75, '#f4f6ff'), (1, '#d8def0')], .4, .35, .7), stroke=None)
    s.ellipse(128, 176, 110, 22, '#b8c2dc', stroke=None, op=.9)
    return s

def fx_debris():
    # a torn hull plate: dark metal with a glowing edge, tumbling out of a kill
    s = S()
    pts = [(70, 40), (170, 56), (226, 120), (196, 210), (104, 224), (34, 150)]
    s.path(poly(pts), s.lin([(0, '#ffb25a'), (.35, '#8a5a4a'), (1, '#2a1c2e')]), stroke='#1b1030', sw=10)
    s.path(poly([(80, 64), (160, 76), (120, 120)]), Wt, stroke=None, op=.35)
    return s

def fx_hit_core():
    # the hero's hit core: a white dot in a dark rim, so it reads on bright shots and dark skies alike
    s = S()
    s.circle(128, 128, 122, s.rad([(0, '#1b1030', .55), (.75, '#1b1030', .3), (1, '#1b1030', 0)]), stroke=None)
    s.circle(128, 128, 78, '#ffffff', stroke='#1b1030', sw=26)
    s.circle(128, 128, 40, s.rad([(0, '#ffffff'), (1, '#ffd6ee')]), stroke=None)
    return s

def fx_shadow():
    s = S(); s.ellipse(128, 128, 126, 70, s.rad([(0, '#0a0616', .6), (.6, '#0a0616', .35), (1, '#0a0616', 0)]), stroke=None); return s

if __name__ == '__main__':
    for n in ['fx_spark', 'fx_glow', 'fx_smoke', 'fx_ring', 'fx_star', 'fx_muzzle', 'fx_flash', 'fx_ice', 'fx_ninja_puff', 'fx_wing', 'fx_hyper', 'fx_firework', 'fx_revive', 'fx_laser_core', 'fx_shadow', 'fx_debris', 'fx_hit_core']:
        globals()[n]().save(n)
    cloud(1, 5, 1).save('fx_cloud_1'); cloud(2, 4, .6).save('fx_cloud_2'); cloud(3, 6, 1.3).save('fx_cloud_3')
