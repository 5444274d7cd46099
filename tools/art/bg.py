from lib import *
W, H = 1080, 1920

def wrapped(s, y, ext, fn):
    """Emit fn(dy) for every copy of an element that touches the canvas, so the image tiles vertically."""
    for dy in (-H, 0, H):
        if y + dy + ext > 0 and y + dy - ext < H: fn(dy)

def blob_pts(cx, cy, r, rnd, n=9, j=0.25, sx=1, sy=1):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n; rr = r * (1 + rnd.uniform(-j, j))
        pts.append((cx + rr * math.cos(a) * sx, cy + rr * math.sin(a) * sy))
    return pts

def scale_pts(pts, cx, cy, k):
    return [(cx + (x - cx) * k, cy + (y - cy) * k) for x, y in pts]

def periodic(y, terms, base):
    return base + sum(a * math.sin(2 * math.pi * k * y / H + p) for a, k, p in terms)

def soft(s, cx, cy, rx, ry, c, a):
    s.ellipse(cx, cy, rx, ry, s.rad([(0, c, a), (.6, c, a * .45), (1, c, 0)]), stroke=None)

def bg1():
    s = S(W, H); rnd = random.Random(11)
    s.rect(0, 0, W, H, s.lin([(0, '#173457'), (.5, '#22507a'), (1, '#173457')], 0, 0, 1, 0), stroke=None)
    # warm sunset sheen on the water
    for (x, y, r, c, a) in [(300, 300, 520, '#ff8a5c', .22), (820, 1200, 560, '#ff6f91', .18), (500, 1650, 420, '#ffb36b', .16), (900, 500, 380, '#6fd0ff', .10)]:
        wrapped(s, y, r, lambda dy, x=x, y=y, r=r, c=c, a=a: soft(s, x, y + dy, r, r * .8, c, a))
    # wave glints
    for i in range(60):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H); l = rnd.uniform(20, 60)
        wrapped(s, y, 10, lambda dy, x=x, y=y, l=l: s.path('M %s %s Q %s %s %s %s' % (f(x), f(y + dy), f(x + l / 2), f(y + dy - 6), f(x + l), f(y + dy)), 'none', stroke='#bfe6ff', sw=3, op=.13))
    islands = [(170, 260, 120), (880, 760, 100), (260, 1180, 150), (820, 1620, 110), (990, 140, 70), (80, 1720, 64), (560, 520, 46)]
    for (x, y, r) in islands:
        pts = blob_pts(x, y, r, rnd, n=10, j=.28, sx=1, sy=1.25)
        def isl(dy, pts=pts, x=x, y=y, r=r):
            P = [(a, b + dy) for a, b in pts]
            s.path(smooth_path(scale_pts(P, x, y + dy, 1.35)), '#3f93a0', stroke=None, op=.45)
            s.path(smooth_path(scale_pts(P, x, y + dy, 1.12)), '#4a9aa0', stroke=None, op=.4)
            s.path(smooth_path(P), '#9a8a70', stroke=None)
            s.path(smooth_path(scale_pts(P, x, y + dy, .82)), s.lin([(0, '#4f7f55'), (1, '#2f5a40')], .2, 0, .8, 1), stroke=None)
            s.path(smooth_path(scale_pts([(a + r * .12, b + r * .15) for a, b in P], x, y + dy, .45)), '#2f5a3d', stroke=None, op=.7)
            s.ellipse(x - r * .25, y + dy - r * .35, r * .3, r * .22, '#8fc477', stroke=None, op=.35)
        wrapped(s, y, r * 1.8, isl)
    s.rect(0, 0, W, H, '#263a66', stroke=None, op=.42)  # haze between layers
    for i in range(7):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(160, 300)
        def cl(dy, x=x, y=y, r=r):
            for k in range(4):
                soft(s, x + (k - 1.5) * r * .5, y + dy + (k % 2) * r * .2, r * .7, r * .45, '#fff1e6', .16)
        wrapped(s, y, r, cl)
    return s

def bg2():
    s = S(W, H); rnd = random.Random(5)
    s.rect(0, 0, W, H, s.lin([(0, '#0a0f26'), (.5, '#121a3d'), (1, '#0a0f26')], 0, 0, 1, 0), stroke=None)
    river = lambda y: periodic(y, [(90, 1, 0.4), (40, 2, 1.3)], 640)
    # district glows
    for (x, y, r, c, a) in [(250, 300, 420, '#ff7a45', .20), (800, 900, 480, '#ff4fa3', .14), (300, 1400, 450, '#3fb8ff', .14), (850, 1750, 380, '#ffb347', .18)]:
        wrapped(s, y, r, lambda dy, x=x, y=y, r=r, c=c, a=a: soft(s, x, y + dy, r, r, c, a))
    # blocks (8 rows of 240 tile exactly)
    for row in range(8):
        y0 = row * 240
        x = 10
        while x < W:
            w = rnd.choice([120, 150, 180, 210])
            for sub in range(2):
                yy = y0 + 14 + sub * 110
                rx = river(yy + 50)
                if abs(x + w / 2 - rx) < w / 2 + 70: continue
                s.rect(x, yy, w - 24, 96, '#1a2247', rx=6, stroke=None)
                for _ in range(rnd.randint(1, 3)):
                    bw, bh = rnd.uniform(18, 50), rnd.uniform(18, 40)
                    bx, by = x + rnd.uniform(4, w - 28 - bw), yy + rnd.uniform(4, 92 - bh)
                    s.rect(bx, by, bw, bh, rnd.choice(['#232c5a', '#1f2750', '#2a2f5e']), rx=3, stroke=None)
                    if rnd.random() < .8:
                        s.circle(bx + bw / 2, by + bh / 2, rnd.uniform(2.5, 4.5), rnd.choice(['#ffd27a', '#ff9f6b', '#9fd8ff', '#ff8fc8']), stroke=None, op=rnd.uniform(.5, .85))
            x += w
        # street lights along the avenue between rows
        for i in range(0, W, 36):
            if abs(i - river(y0)) > 80:
                s.circle(i + 8, y0 + 4, 2.6, '#ffcc66', stroke=None, op=.55)
    # river, periodic in y
    pts = [(river(y), y) for y in range(0, H + 1, 60)]
    edge = poly(pts, close=False)
    s.path(edge, 'none', stroke='#0d1838', sw=110)
    s.path(edge, 'none', stroke='#1b3566', sw=70, op=.8)
    s.path(edge, 'none', stroke='#5b8fd6', sw=6, op=.18)
    # highway with traffic streaks
    hx = lambda y: 180 + 30 * math.sin(2 * math.pi * y / H)
    s.path(poly([(hx(y), y) for y in range(0, H + 1, 80)], close=False), 'none', stroke='#242a52', sw=26)
    for i in range(24):
        y = i * 80 + 20
        s.rect(hx(y) - 8, y, 4, 30, '#ffe2a0', stroke=None, op=.45)
        s.rect(hx(y + 40) + 5, y + 40, 4, 30, '#ff6a6a', stroke=None, op=.4)
    s.rect(0, 0, W, H, '#10163a', stroke=None, op=.25)
    for i in range(6):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(200, 320)
        wrapped(s, y, r, lambda dy, x=x, y=y, r=r: soft(s, x, y + dy, r, r * .4, '#6a7bd0', .12))
    return s

def bg3():
    s = S(W, H); rnd = random.Random(8)
    s.rect(0, 0, W, H, s.lin([(0, '#0d0822'), (.5, '#190f3b'), (1, '#0d0822')], 0, 0, 1, 0), stroke=None)
    for (x, y, r, c, a) in [(260, 350, 520, '#8a3cff', .22), (820, 800, 460, '#1fc8d8', .14), (400, 1300, 560, '#ff4fb8', .14), (700, 1750, 420, '#5a4cff', .2), (100, 900, 300, '#2fd6b0', .1)]:
        wrapped(s, y, r, lambda dy, x=x, y=y, r=r, c=c, a=a: soft(s, x, y + dy, r, r * 1.2, c, a))
    for i in range(140):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H); r = rnd.choice([1.5, 2, 2, 2.5, 3.5])
        s.circle(x, y, r, rnd.choice(['#ffffff', '#cfe6ff', '#ffd6f5']), stroke=None, op=rnd.uniform(.3, .75))
    # crystal shards, far and dim on the sides
    def shard(cx, cy, h, w, ang, c, dy):
        t = 'rotate(%s %s %s)' % (f(ang), f(cx), f(cy + dy))
        def body():
            top, bot = (cx, cy + dy - h), (cx, cy + dy + h * .35)
            s.path(poly([top, (cx + w, cy + dy - h * .1), bot, (cx, cy + dy - h * .05)]), dark(c, .35), stroke=None)
            s.path(poly([top, (cx - w, cy + dy - h * .1), bot, (cx, cy + dy - h * .05)]), c, stroke=None)
            s.path(poly([top, (cx - w * .5, cy + dy - h * .35), (cx, cy + dy - h * .2)]), light(c, .4), stroke=None, op=.7)
        s.group(body, t)
    for i in range(16):
        side = i % 2
        cx = rnd.uniform(20, 200) if side == 0 else rnd.uniform(880, 1060)
        cy = rnd.uniform(0, H); h = rnd.uniform(70, 170); w = h * rnd.uniform(.25, .38)
        c = rnd.choice(['#4a3a8c', '#2f6a8a', '#6a3a84'])
        ang = rnd.uniform(-35, 35) + (30 if side == 0 else -30)
        def one(dy, cx=cx, cy=cy, h=h, w=w, ang=ang, c=c):
            soft(s, cx, cy + dy - h * .3, h * .9, h * .9, light(c, .2), .18)
            shard(cx, cy, h, w, ang, c, dy)
        wrapped(s, cy, h * 1.3, one)
    s.rect(0, 0, W, H, '#140c30', stroke=None, op=.25)
    for i in range(5):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(220, 360)
        wrapped(s, y, r, lambda dy, x=x, y=y, r=r: soft(s, x, y + dy, r, r * .5, '#b88cff', .1))
    return s

def bg4():
    s = S(W, H); rnd = random.Random(3)
    s.rect(0, 0, W, H, '#2a1718', stroke=None)
    lava = lambda y: periodic(y, [(110, 1, 0.2), (35, 3, 2.0)], 540)
    # canyon floor texture
    for i in range(40):
        x, y, r = rnd.uniform(200, 880), rnd.uniform(0, H), rnd.uniform(40, 110)
        wrapped(s, y, r, lambda dy, x=x, y=y, r=r: soft(s, x, y + dy, r, r * .6, rnd.choice(['#3b2220', '#1f1012']), .6))
    # lava river glow and flow
    pts = [(lava(y), y) for y in range(0, H + 1, 48)]
    rv = poly(pts, close=False)
    s.path(rv, 'none', stroke='#4a1a14', sw=220, op=.5)
    s.path(rv, 'none', stroke='#7a2a1a', sw=120, op=.5)
    s.path(rv, 'none', stroke='#a03a1c', sw=64, op=.5)
    s.path(rv, 'none', stroke='#d0703a', sw=18, op=.3)
    for i in range(30):
        y = rnd.uniform(0, H); x = lava(y) + rnd.uniform(-25, 25)
        s.ellipse(x, y, 8, 20, '#2a1210', stroke=None, op=.5)  # cooling crust
    # walls, both sides, periodic jagged edges
    for side in (0, 1):
        ph = rnd.uniform(0, 6)
        def edge(y, k):
            e = periodic(y, [(60, 2, ph), (28, 5, ph * 2), (14, 9, ph * 3)], 230 - k * 70)
            return e if side == 0 else W - e
        for k, c in enumerate(['#2a191b', '#342022', '#3f2727']):
            ys = list(range(0, H + 1, 40))
            xs = [edge(y, k) for y in ys]
            outer = -20 if side == 0 else W + 20
            P = [(outer, -1)] + list(zip(xs, ys)) + [(outer, H + 1)]
            s.path(poly(P), c, stroke=None)
            s.path(poly(list(zip(xs, ys)), close=False), 'none', stroke=light(c, .12), sw=6, op=.5)
        # glowing cracks on the walls
        for i in range(6):
            y = rnd.uniform(0, H); x0 = edge(y, 1) + (-40 if side == 0 else 40)
            def crack(dy, x0=x0, y=y):
                d = 'M %s %s L %s %s L %s %s' % (f(x0), f(y + dy), f(x0 + (-30 if side == 0 else 30)), f(y + dy + 30), f(x0 + (-50 if side == 0 else 50)), f(y + dy + 20))
                s.path(d, 'none', stroke='#c8602a', sw=5, op=.3)
            wrapped(s, y, 60, crack)
    s.rect(0, 0, W, H, '#2a1020', stroke=None, op=.3)
    for i in range(6):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(200, 340)
        wrapped(s, y, r, lambda dy, x=x, y=y, r=r: soft(s, x, y + dy, r, r * .6, '#6b4a55', .18))
    return s

if __name__ == '__main__':
    for i, fn in enumerate([bg1, bg2, bg3, bg4], 1):
        print('bg_%d' % i, fn().save('bg_%d' % i))
