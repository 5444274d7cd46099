import math, os

OUT = "#1b1030"
SPR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets", "sprites")


def hex2rgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(c):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    a, b = hex2rgb(a), hex2rgb(b)
    return rgb2hex(tuple(a[i] + (b[i] - a[i]) * t for i in range(3)))


def shade(c, t=0.32):
    return mix(c, "#2a1650", t)


def light(c, t=0.45):
    return mix(c, "#ffffff", t)


def f(v):
    s = ('%.1f' % v)
    s = s[:-2] if s.endswith('.0') else s
    return '0' if s == '-0' else s


def pts(points):
    return ' '.join('%s,%s' % (f(x), f(y)) for x, y in points)


def _stops(stops):
    out = ''
    for s in stops:
        o, c, a = s if len(s) == 3 else (s[0], s[1], 1)
        out += f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a != 1 else '') + '/>'
    return out


class Svg:
    def __init__(self, w=256, h=256):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.ids = set()
        self.n = 0

    def _id(self, gid, p):
        if gid:
            return gid
        self.n += 1
        return '%s%d' % (p, self.n)

    def cel(self, color, cut=0.7, cx=0.36, cy=0.3, r=0.85):
        gid = 'c' + color.lstrip('#') + ('%d' % int(cut * 100))
        if gid not in self.ids:
            self.ids.add(gid)
            s = shade(color)
            self.defs.append(
                f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">'
                f'<stop offset="{cut}" stop-color="{color}"/><stop offset="{cut}" stop-color="{s}"/></radialGradient>')
        return f'url(#{gid})'

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, gid=None, user=False):
        key = self._id(gid, 'l')
        if key not in self.ids:
            self.ids.add(key)
            u = ' gradientUnits="userSpaceOnUse"' if user else ''
            self.defs.append(f'<linearGradient id="{key}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{u}>{_stops(stops)}</linearGradient>')
        return f'url(#{key})'

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, gid=None):
        key = self._id(gid, 'r')
        if key not in self.ids:
            self.ids.add(key)
            self.defs.append(f'<radialGradient id="{key}" cx="{cx}" cy="{cy}" r="{r}">{_stops(stops)}</radialGradient>')
        return f'url(#{key})'

    def glow(self, color, gid=None, a=0.85):
        key = gid or ('g' + color.lstrip('#'))
        return self.rad([(0, color, a), (0.45, color, a * 0.4), (1, color, 0)], gid=key)

    def clip(self, inner, gid):
        if gid not in self.ids:
            self.ids.add(gid)
            self.defs.append(f'<clipPath id="{gid}">{inner}</clipPath>')
        return f'url(#{gid})'

    def add(self, s):
        self.body.append(s)

    def el(self, tag, fill='none', stroke=OUT, sw=7, extra='', **a):
        at = ' '.join(f'{k.replace("_", "-")}="{v}"' for k, v in a.items())
        st = (f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"') if stroke else ''
        self.body.append(f'<{tag} {at} fill="{fill}"{st}{extra}/>')

    def circle(self, cx, cy, r, fill='none', stroke=OUT, sw=7, extra=''):
        self.el('circle', fill, stroke, sw, extra, cx=f(cx), cy=f(cy), r=f(r))

    def ellipse(self, cx, cy, rx, ry, fill='none', stroke=OUT, sw=7, extra=''):
        self.el('ellipse', fill, stroke, sw, extra, cx=f(cx), cy=f(cy), rx=f(rx), ry=f(ry))

    def path(self, d, fill='none', stroke=OUT, sw=7, extra=''):
        self.el('path', fill, stroke, sw, extra, d=d)

    def poly(self, p, fill='none', stroke=OUT, sw=7, extra=''):
        self.el('polygon', fill, stroke, sw, extra, points=pts(p))

    def line(self, p, stroke=OUT, sw=7, extra=''):
        self.el('polyline', 'none', stroke, sw, extra, points=pts(p))

    def rect(self, x, y, w, h, rx=0, fill='none', stroke=OUT, sw=7, extra=''):
        self.el('rect', fill, stroke, sw, extra, x=f(x), y=f(y), width=f(w), height=f(h), rx=f(rx))

    def g(self, attrs=''):
        self.body.append(f'<g {attrs}>')

    def end(self):
        self.body.append('</g>')

    def text(self):
        d = ('<defs>' + ''.join(self.defs) + '</defs>') if self.defs else ''
        return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {self.w} {self.h}" width="{self.w}" height="{self.h}">'
                + d + '\n'.join(self.body) + '</svg>\n')

    def save(self, name):
        os.makedirs(SPR, exist_ok=True)
        with open(os.path.join(SPR, name + '.svg'), 'w') as fh:
            fh.write(self.text())


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    p = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return p


def rounded_star_path(cx, cy, ro, ri, n=5, rot=-90, k=0.18):
    p = star_pts(cx, cy, ro, ri, n, rot)
    m = len(p)
    d = ''
    for i in range(m):
        a, b, c = p[i - 1], p[i], p[(i + 1) % m]
        s = (b[0] + (a[0] - b[0]) * k, b[1] + (a[1] - b[1]) * k)
        e = (b[0] + (c[0] - b[0]) * k, b[1] + (c[1] - b[1]) * k)
        d += ('M' if i == 0 else 'L') + f'{f(s[0])} {f(s[1])}Q{f(b[0])} {f(b[1])} {f(e[0])} {f(e[1])}'
    return d + 'Z'


def gear_path(cx, cy, ro, ri, teeth=8, tw=0.42):
    d = ''
    n = teeth
    for i in range(n):
        a0 = 2 * math.pi * i / n
        w = 2 * math.pi / n
        angs = [(a0 - w * 0.5, ri), (a0 - w * tw * 0.5 - 0.05, ri), (a0 - w * tw * 0.35, ro), (a0 + w * tw * 0.35, ro),
                (a0 + w * tw * 0.5 + 0.05, ri)]
        for j, (a, r) in enumerate(angs):
            x, y = cx + r * math.cos(a), cy + r * math.sin(a)
            d += ('M' if i == 0 and j == 0 else 'L') + f'{f(x)} {f(y)}'
    return d + 'Z'


def gloss(s, cx, cy, rx, ry, rot=-25, op=0.7):
    s.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#ffffff" opacity="{op}" '
          f'transform="rotate({rot} {f(cx)} {f(cy)})"/>')
