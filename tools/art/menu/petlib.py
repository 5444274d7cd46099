from p2lib import *
import math

GRADE = {'common': '#cfd6e0', 'bronze': '#d08a4a', 'silver': '#a9c6e8', 'golden': '#ffc93c', 'platinum': '#c79bff',
         'diamond': '#4ff0ff'}
SCALE = {1: 0.84, 2: 0.93, 3: 1.0}
CY = 136


class P(Svg):
    """Pet canvas: strokes are divided by the form's scale so the outline stays ~7 px at 256."""

    def __init__(self, form):
        super().__init__()
        self.form = form
        self.k = 1.0

    def el(self, tag, fill='none', stroke=OUT, sw=7, extra='', **a):
        super().el(tag, fill, stroke, sw / self.k, extra, **a)

    def begin(self):
        self.k = SCALE[self.form]
        k = self.k
        self.g(f'transform="translate(128 {CY}) scale({k}) translate(-128 -{CY})"')

    def finish(self, name):
        self.end()
        self.save(name)


def vec(a):
    r = math.radians(a)
    return math.cos(r), math.sin(r)


def petal(x0, y0, ang, L, W, bend=0.0):
    """Leaf shape from (x0,y0) along angle (deg, 0 = right, -90 = up); used for feathers, ears, tails, flames."""
    ux, uy = vec(ang)
    nx, ny = -uy, ux
    tx, ty = x0 + ux * L + nx * bend, y0 + uy * L + ny * bend
    c1 = (x0 + ux * L * 0.45 + nx * W, y0 + uy * L * 0.45 + ny * W)
    c2 = (x0 + ux * L * 0.45 - nx * W, y0 + uy * L * 0.45 - ny * W)
    return (f'M{f(x0)} {f(y0)}Q{f(c1[0])} {f(c1[1])} {f(tx)} {f(ty)}Q{f(c2[0])} {f(c2[1])} {f(x0)} {f(y0)}Z')


def mirror(d_fn, *args):
    return [d_fn(*args)]


def eyes(s, cx, cy, dx, r, iris=None, fierce=False, glow=None):
    for sx in (-1, 1):
        x = cx + sx * dx
        if glow:
            s.circle(x, cy, r * 2.0, fill=s.glow(glow, 'eg' + glow.lstrip('#'), 0.7), stroke=None)
        s.ellipse(x, cy, r * 0.92, r * 1.1, fill=OUT, stroke=None)
        if iris:
            s.ellipse(x, cy + r * 0.25, r * 0.62, r * 0.7, fill=iris, stroke=None)
            s.ellipse(x, cy + r * 0.35, r * 0.3, r * 0.36, fill=OUT, stroke=None)
        s.circle(x - r * 0.32, cy - r * 0.4, r * 0.34, fill='#ffffff', stroke=None)
        s.circle(x + r * 0.3, cy + r * 0.35, r * 0.14, fill='#ffffff', stroke=None)
        if fierce:
            s.line([(x - sx * r * 1.0, cy - r * 1.0), (x + sx * r * 1.0, cy - r * 1.55)], sw=6)


def blush(s, cx, cy, dx, r=9):
    for sx in (-1, 1):
        s.ellipse(cx + sx * dx, cy, r, r * 0.6, fill='#ff7aa8', stroke=None, extra=' opacity="0.55"')


def aura(s, col, r=122, cy=CY):
    s.circle(128, cy, r, fill=s.glow(col, 'aura', 0.55), stroke=None)


def halo(s, cx, cy, rx, col, ry=None):
    ry = ry or rx * 0.3
    s.ellipse(cx, cy, rx + 8, ry + 8, fill=s.glow(col, 'halo', 0.6), stroke=None)
    s.ellipse(cx, cy, rx, ry, fill='none', stroke=OUT, sw=14)
    s.ellipse(cx, cy, rx, ry, fill='none', stroke=light(col, 0.4), sw=6)


def crown(s, cx, cy, w, col='#ffc93c', gem='#ff4d7a', h=None):
    h = h or w * 0.7
    x0, x1 = cx - w / 2, cx + w / 2
    p = [(x0, cy), (x0 - w * 0.08, cy - h), (cx - w * 0.25, cy - h * 0.45), (cx, cy - h * 1.15), (cx + w * 0.25, cy - h * 0.45),
         (x1 + w * 0.08, cy - h), (x1, cy)]
    s.poly(p, fill=s.lin([(0, light(col, 0.5)), (1, shade(col, 0.2))], gid='crown'), sw=6)
    s.circle(cx, cy - h * 0.35, w * 0.12, fill=gem, sw=4)
    for x in (x0 - w * 0.08, cx, x1 + w * 0.08):
        yy = cy - h * (1.15 if x == cx else 1.0)
        s.circle(x, yy, w * 0.07, fill=light(col, 0.6), sw=4)


def sparkles(s, spots, col='#ffffff'):
    for x, y, r in spots:
        s.poly(star_pts(x, y, r, r * 0.28, 4, -90), fill=col, stroke=None)


def orb_on_string(s, x0, y0, x1, y1, r, col, glow=True, ring=None):
    """Yo-yo pet's weapon: a glowing orb hanging on a string."""
    mx, my = (x0 + x1) / 2 + 14, (y0 + y1) / 2
    s.path(f'M{f(x0)} {f(y0)}Q{f(mx)} {f(my)} {f(x1)} {f(y1)}', stroke=OUT, sw=8)
    s.path(f'M{f(x0)} {f(y0)}Q{f(mx)} {f(my)} {f(x1)} {f(y1)}', stroke='#fff4d0', sw=3)
    if glow:
        s.circle(x1, y1, r * 2.0, fill=s.glow(col, 'orbg', 0.7), stroke=None)
    s.circle(x1, y1, r, fill=s.cel(col, 0.66, 0.34, 0.3, 0.8), sw=6)
    if ring:
        s.ellipse(x1, y1, r * 1.45, r * 0.45, fill='none', stroke=OUT, sw=8)
        s.ellipse(x1, y1, r * 1.45, r * 0.45, fill='none', stroke=ring, sw=4)
    s.circle(x1 - r * 0.35, y1 - r * 0.35, r * 0.25, fill='#ffffff', stroke=None, extra=' opacity="0.85"')


def wing(s, side, x0, y0, n, L, W, col, spread=70, base_ang=-20, tip=None):
    """Feathered wing fanning out from a shoulder; side = -1 left, +1 right."""
    W = max(W, L * 0.27)
    for i in range(n):
        t = i / max(1, n - 1)
        a = base_ang - spread * (1 - t) * 0.5 + spread * t * 0.5
        a = a if side > 0 else 180 - a
        Li = L * (1 - 0.35 * t)
        d = petal(x0, y0, a, Li, W)
        s.path(d, fill=s.cel(col, 0.66))
        if tip:
            ux, uy = vec(a)
            s.path(petal(x0 + ux * Li * 0.5, y0 + uy * Li * 0.5, a, Li * 0.46, W * 0.42), fill=tip, stroke=None, extra=' opacity="0.9"')


def bat_wing(s, side, x0, y0, span, h, col, membrane, bones=True):
    sx = side
    tipx = x0 + sx * span
    d = (f'M{f(x0)} {f(y0 - h * 0.35)}Q{f(x0 + sx * span * 0.5)} {f(y0 - h * 1.1)} {f(tipx)} {f(y0 - h * 0.9)}'
         f'Q{f(tipx - sx * span * 0.05)} {f(y0 + h * 0.2)} {f(x0 + sx * span * 0.7)} {f(y0 + h * 0.15)}'
         f'Q{f(x0 + sx * span * 0.55)} {f(y0 + h * 0.55)} {f(x0 + sx * span * 0.38)} {f(y0 + h * 0.3)}'
         f'Q{f(x0 + sx * span * 0.2)} {f(y0 + h * 0.7)} {f(x0)} {f(y0 + h * 0.4)}Z')
    s.path(d, fill=s.cel(membrane, 0.7))
    if bones:
        for tx, ty in [(tipx, y0 - h * 0.9), (x0 + sx * span * 0.7, y0 + h * 0.15), (x0 + sx * span * 0.38, y0 + h * 0.3)]:
            s.line([(x0 + sx * 4, y0 - h * 0.2), (tx, ty)], stroke=shade(col, 0.2), sw=5)


def crescent_path(cx, cy, R, ox, oy, r):
    """Crescent: circle (cx,cy,R) minus circle (cx+ox, cy+oy, r); both arcs meet at the circles' intersections."""
    x2, y2 = cx + ox, cy + oy
    d = math.hypot(ox, oy)
    a = (R * R - r * r + d * d) / (2 * d)
    h = math.sqrt(max(0.0, R * R - a * a))
    mx, my = cx + a * ox / d, cy + a * oy / d
    p1 = (mx + h * oy / d, my - h * ox / d)
    p2 = (mx - h * oy / d, my + h * ox / d)
    return (f'M{f(p1[0])} {f(p1[1])}A{f(R)} {f(R)} 0 1 0 {f(p2[0])} {f(p2[1])}'
            f'A{f(r)} {f(r)} 0 0 1 {f(p1[0])} {f(p1[1])}Z')
