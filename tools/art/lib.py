import math, os, re, random
# Writes into the repository's assets/sprites, wherever the checkout is.
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'sprites')
INK = '#1b1433'

def _rgb(h):
    h = h.lstrip('#'); return [int(h[i:i+2], 16) for i in (0, 2, 4)]
def _hex(c):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in c)
def mix(a, b, t):
    A, B = _rgb(a), _rgb(b); return _hex([A[i] + (B[i] - A[i]) * t for i in range(3)])
def light(c, t=0.45): return mix(c, '#ffffff', t)
def dark(c, t=0.45): return mix(c, INK, t)

def f(v):
    s = ('%.1f' % v).rstrip('0').rstrip('.')
    return '0' if s == '-0' else s

def mirror_d(d, W=256):
    """Mirror an absolute path (M L C Q S T Z only) about x = W/2."""
    out = []; toks = re.findall(r'[MLCQSTZmlcqstz]|-?[\d.]+', d); i = 0; cnt = 0
    for t in toks:
        if t.isalpha(): out.append(t); cnt = 0
        else:
            v = float(t)
            if cnt % 2 == 0: v = W - v
            out.append(f(v)); cnt += 1
    return ' '.join(out)

def sym(half, W=256, smooth=False):
    """Closed symmetric outline from right-half points listed top to bottom."""
    left = [(W - x, y) for x, y in reversed(half)]
    pts = half + left
    return smooth_path(pts) if smooth else poly(pts)

def poly(pts, close=True):
    d = 'M ' + ' L '.join('%s %s' % (f(x), f(y)) for x, y in pts)
    return d + (' Z' if close else '')

def smooth_path(pts, close=True, k=1.0):
    n = len(pts)
    if n < 3: return poly(pts, close)
    d = 'M %s %s' % (f(pts[0][0]), f(pts[0][1]))
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (close or i > 0) else pts[i]
        p1 = pts[i]; p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (close or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 6, p1[1] + (p2[1] - p0[1]) * k / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 6, p2[1] - (p3[1] - p1[1]) * k / 6)
        d += ' C %s %s %s %s %s %s' % tuple(f(v) for v in (*c1, *c2, *p2))
    return d + (' Z' if close else '')

def star_pts(cx, cy, n, r1, r2, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n); r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts

class S:
    def __init__(self, w=256, h=256):
        self.w, self.h = w, h; self.defs = []; self.el = []; self.cache = {}
    def _grad(self, key, body):
        if key in self.cache: return self.cache[key]
        i = 'g%d' % (len(self.cache) + 1); self.cache[key] = 'url(#%s)' % i
        self.defs.append(body.replace('@ID', i)); return self.cache[key]
    @staticmethod
    def _stops(stops):
        s = ''
        for st in stops:
            o, c = st[0], st[1]; a = st[2] if len(st) > 2 else 1
            s += '<stop offset="%s" stop-color="%s"%s/>' % (f(o), c, '' if a == 1 else ' stop-opacity="%s"' % f(a) if a >= 0.1 or a == 0 else ' stop-opacity="%.2f"' % a)
        return s
    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        u = ' gradientUnits="userSpaceOnUse"' if user else ''
        body = '<linearGradient id="@ID" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (f(x1), f(y1), f(x2), f(y2), u, self._stops(stops))
        return self._grad(body, body)
    def rad(self, stops, cx=.5, cy=.5, r=.5, fx=None, fy=None, user=False):
        u = ' gradientUnits="userSpaceOnUse"' if user else ''
        fo = '' if fx is None else ' fx="%s" fy="%s"' % (f(fx), f(fy))
        body = '<radialGradient id="@ID" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (f(cx), f(cy), f(r), fo, u, self._stops(stops))
        return self._grad(body, body)
    def shade(self, c, flip=False, hi=0.45, lo=0.4):
        x1, x2 = (0.65, 0.35) if flip else (0.35, 0.65)
        return self.lin([(0, light(c, hi)), (0.45, c), (1, dark(c, lo))], x1, 0, x2, 1)
    def glow(self, c, core='#ffffff', a=1.0):
        return self.rad([(0, core, a), (0.25, c, 0.85 * a), (0.6, c, 0.3 * a), (1, c, 0)])
    def add(self, s): self.el.append(s); return self
    def path(self, d, fill, stroke=INK, sw=5, op=None, extra=''):
        st = '' if stroke is None else ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
        o = '' if op is None else ' opacity="%s"' % f(op)
        return self.add('<path d="%s" fill="%s"%s%s%s/>' % (d, fill, st, o, extra))
    def mpath(self, d, fill, fill2=None, **kw):
        """Path plus its mirror image."""
        self.path(d, fill, **kw); self.path(mirror_d(d, self.w), fill2 or fill, **kw); return self
    def circle(self, cx, cy, r, fill, stroke=INK, sw=5, op=None):
        st = '' if stroke is None else ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
        o = '' if op is None else ' opacity="%s"' % f(op)
        return self.add('<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (f(cx), f(cy), f(r), fill, st, o))
    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, sw=5, op=None, rot=0):
        st = '' if stroke is None else ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
        o = '' if op is None else ' opacity="%s"' % f(op)
        tr = '' if not rot else ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy))
        return self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s%s/>' % (f(cx), f(cy), f(rx), f(ry), fill, st, o, tr))
    def rect(self, x, y, w, h, fill, rx=0, stroke=INK, sw=5, op=None):
        st = '' if stroke is None else ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, f(sw))
        o = '' if op is None else ' opacity="%s"' % f(op)
        r = '' if not rx else ' rx="%s"' % f(rx)
        return self.add('<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s%s/>' % (f(x), f(y), f(w), f(h), r, fill, st, o))
    def group(self, inner_fn, transform='', op=None):
        o = '' if op is None else ' opacity="%s"' % f(op)
        self.add('<g transform="%s"%s>' % (transform, o)); inner_fn(); self.add('</g>')
    def save(self, name):
        s = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h)
        if self.defs: s += '<defs>' + ''.join(self.defs) + '</defs>'
        s += ''.join(self.el) + '</svg>\n'
        with open(os.path.join(OUT, name + '.svg'), 'w') as fh: fh.write(s)
        return len(s)

# shared bits
def glass(s, cx, cy, rx, ry, tint='#7fe8ff'):
    s.ellipse(cx, cy, rx, ry, s.lin([(0, light(tint, .6)), (.5, tint), (1, dark('#1f3b8a', .2))], .3, 0, .7, 1))
    s.ellipse(cx - rx * .3, cy - ry * .35, rx * .3, ry * .3, '#ffffff', stroke=None, op=.75)

def nozzle(s, cx, cy, w, h, flame='#ffb54a', body='#4a4f66'):
    s.rect(cx - w / 2, cy - h / 2, w, h, s.shade(body, hi=.3), rx=w * .3)
    s.ellipse(cx, cy + h / 2 - 1, w * .36, h * .22, s.rad([(0, '#ffffff'), (.45, flame), (1, dark(flame, .3))]), sw=3)

def engine_glow(s, cx, cy, r, c='#ffb54a'):
    s.circle(cx, cy, r, s.glow(c), stroke=None)

def highlight(s, d, op=.35):
    s.path(d, '#ffffff', stroke=None, op=op)
