from petlib import *


def rays(s, cx, cy, r0, r1, n, col, w=10):
    for i in range(n):
        a = 2 * math.pi * i / n
        ux, uy = math.cos(a), math.sin(a)
        nx, ny = -uy, ux
        p = [(cx + ux * r0 + nx * w, cy + uy * r0 + ny * w), (cx + ux * r1, cy + uy * r1), (cx + ux * r0 - nx * w, cy + uy * r0 - ny * w)]
        s.poly(p, fill=col, sw=5)


# 11 / 26 / 41  lion   (GOLDEN, shooter: roar blasts)
def lion(form):
    s = P(form)
    F, mane = '#ffc45a', '#e0702a'
    gold = GRADE['golden']
    if form == 3:
        aura(s, '#ffc93c')
        rays(s, 128, 124, 94, 122, 12, '#ffe27a', 12)
    s.begin()
    cy = 124
    if form >= 2:  # small wings on the back
        for side in (-1, 1):
            wing(s, side, 128 + side * 40, cy + 40, 3, 70 if form == 2 else 84, 22, '#fff0c0', 50, -20,
                 '#ffe27a' if form == 3 else None)
    s.ellipse(128, cy + 62, 44, 40, fill=s.cel(F))
    if form >= 2:
        s.path(f'M90 {cy + 46}Q128 {cy + 30} 166 {cy + 46}L158 {cy + 90}Q128 {cy + 100} 98 {cy + 90}Z', fill=s.cel(gold, 0.72))
        s.circle(128, cy + 64, 10, fill='#ff4d5e', sw=4)
    for sx in (-1, 1):
        s.ellipse(128 + sx * 32, cy + 98, 18, 14, fill=s.cel(F))
    n = {1: 10, 2: 12, 3: 14}[form]
    R = {1: 58, 2: 66, 3: 72}[form]
    for i in range(n):  # mane
        a = 360 * i / n - 90
        s.path(petal(128, cy, a, R + 12, 26), fill=s.cel(mane if form < 3 else '#f0581f'))
    for sx in (-1, 1):
        s.circle(128 + sx * 34, cy - 36, 14, fill=s.cel(F))
        s.circle(128 + sx * 34, cy - 36, 7, fill='#f2a070', stroke=None)
    s.circle(128, cy, 46, fill=s.cel(F))
    s.ellipse(128, cy + 20, 24, 18, fill='#fff4dc', stroke=None)
    eyes(s, 128, cy - 8, 20, 10, iris='#ffb82a' if form >= 2 else None, fierce=form >= 2)
    s.path(f'M120 {cy + 8}L136 {cy + 8}L128 {cy + 18}Z', fill='#a0503a', sw=4)
    s.path(f'M116 {cy + 24}Q122 {cy + 30} 128 {cy + 22}Q134 {cy + 30} 140 {cy + 24}', stroke=OUT, sw=4)
    blush(s, 128, cy + 8, 32, 7)
    if form == 3:
        crown(s, 128, cy - 44, 46, '#ffc93c', '#ff4d5e')
        sparkles(s, [(30, 210, 9), (226, 214, 10)])
    gloss(s, 106, cy - 28, 10, 6, -35, 0.6)
    s.finish(f'pet_{[11, 26, 41][form - 1]}')


# 12 / 27 / 42  unicorn pegasus   (PLATINUM, melee: charges horn first)
def unicorn(form):
    s = P(form)
    W, mane = '#f6f2ff', '#c79bff'
    plat = GRADE['platinum']
    if form == 3:
        aura(s, '#d8b8ff')
        halo(s, 128, 30, 40, '#f0e0ff')
    s.begin()
    cy = 132
    n, L = {1: 3, 2: 5, 3: 6}[form], {1: 50, 2: 100, 3: 120}[form]
    for side in (-1, 1):
        wing(s, side, 128 + side * 38, cy + 30, n, L, 22, '#ffffff', {1: 50, 2: 70, 3: 80}[form], -30,
             '#c79bff' if form >= 2 else None)
    s.ellipse(128, cy + 62, 40, 40, fill=s.cel(W))
    if form >= 2:
        s.path(f'M94 {cy + 44}Q128 {cy + 30} 162 {cy + 44}L156 {cy + 84}Q128 {cy + 96} 100 {cy + 84}Z', fill=s.cel(plat, 0.72))
        s.poly(star_pts(128, cy + 62, 12, 5), fill='#ffffff', sw=4)
    for sx in (-1, 1):  # hooves
        s.ellipse(128 + sx * 28, cy + 98, 15, 13, fill=s.cel(W))
        s.path(f'M{128 + sx * 28 - 14} {cy + 102}Q{128 + sx * 28} {cy + 116} {128 + sx * 28 + 14} {cy + 102}', fill='#ffd86a', sw=4)
    # mane behind the head
    for i, a in enumerate((-160, -130, -50, -20)):
        s.path(petal(128, cy - 20, a, 62, 20, 10 if a < -90 else -10), fill=s.cel(mane))
    for sx in (-1, 1):
        s.path(petal(128 + sx * 30, cy - 34, -90 + sx * 30, 32, 11), fill=s.cel(W))
    s.path(f'M84 {cy - 16}Q84 {cy - 60} 128 {cy - 60}Q172 {cy - 60} 172 {cy - 16}Q172 {cy + 14} 156 {cy + 30}Q128 {cy + 44} 100 {cy + 30}'
           f'Q84 {cy + 14} 84 {cy - 16}Z', fill=s.cel(W))
    s.ellipse(128, cy + 22, 22, 12, fill='#ffe6f2', stroke=None)
    s.circle(118, cy + 22, 3, fill=OUT, stroke=None); s.circle(138, cy + 22, 3, fill=OUT, stroke=None)
    # forelock
    s.path(petal(120, cy - 58, 150, 40, 13, -8), fill=s.cel(mane, 0.8))
    # horn
    hl = {1: 22, 2: 48, 3: 56}[form]
    if form == 3:
        s.circle(128, cy - 60 - hl, 24, fill=s.glow('#ffffff', 'hg', 0.9), stroke=None)
    s.path(f'M116 {cy - 56}L128 {cy - 58 - hl}L140 {cy - 56}Z', fill=s.lin([(0, '#fff6c0'), (1, '#ffc93c')], gid='horn'), sw=6)
    for i in range(1, 3 if form == 1 else 4):
        y = cy - 56 - hl * i / 4
        w = 12 * (1 - i / 4)
        s.line([(128 - w, y + 3), (128 + w, y - 3)], stroke='#d99a1a', sw=3)
    eyes(s, 128, cy - 12, 22, 11, iris=plat, fierce=form == 3)
    blush(s, 128, cy + 4, 34, 7)
    if form == 3:
        for sx in (-1, 1):  # tiara
            s.path(f'M{128 + sx * 16} {cy - 52}Q{128 + sx * 34} {cy - 54} {128 + sx * 42} {cy - 40}', stroke=OUT, sw=10)
            s.path(f'M{128 + sx * 16} {cy - 52}Q{128 + sx * 34} {cy - 54} {128 + sx * 42} {cy - 40}', stroke='#ffc93c', sw=5)
        s.circle(128, cy - 50, 7, fill=plat, sw=4)
        sparkles(s, [(28, 200, 10), (228, 196, 9), (50, 40, 8), (206, 50, 8)])
    gloss(s, 104, cy - 38, 12, 6, -35, 0.7)
    s.finish(f'pet_{[12, 27, 42][form - 1]}')


# 13 / 28 / 43  kitsune   (PLATINUM, yo-yo: swings a star pearl)
def kitsune(form):
    s = P(form)
    W, tip, mark = '#fbf4ff', '#b07aff', '#e0406a'
    plat = GRADE['platinum']
    if form == 3:
        aura(s, '#c79bff')
    s.begin()
    cy = 132
    nt = {1: 3, 2: 5, 3: 9}[form]
    spread = {1: 110, 2: 170, 3: 230}[form]
    for i in range(nt):
        a = 90 + (i - (nt - 1) / 2) * spread / max(1, nt - 1)
        L = {1: 58, 2: 64, 3: 66}[form] + {1: 20, 2: 34, 3: 40}[form] * abs(math.cos(math.radians(a)))
        s.path(petal(128, cy + 40, a, L, 30, 12), fill=s.cel(W, 0.74))
        ux, uy = vec(a)
        s.path(petal(128 + ux * L * 0.6, cy + 40 + uy * L * 0.6, a, L * 0.4, 17, 7), fill=tip, stroke=None)
    orb_on_string(s, 150, cy + 70, 188, cy + 100, {1: 14, 2: 16, 3: 19}[form], '#eaf0ff', True, plat if form >= 2 else None)
    if form >= 2:  # fox-fire on the pearl
        s.path(petal(188, cy + 86, -90, 26, 8), fill='#b07aff', extra=' opacity="0.85"', stroke=None)
    s.ellipse(128, cy + 50, 36, 36, fill=s.cel(W))
    if form >= 2:
        s.path(f'M96 {cy + 34}Q128 {cy + 54} 160 {cy + 34}', stroke=OUT, sw=14)
        s.path(f'M96 {cy + 34}Q128 {cy + 54} 160 {cy + 34}', stroke=mark, sw=7)
        s.circle(128, cy + 48, 8, fill='#ffe04a', sw=4)  # bell
    for sx in (-1, 1):
        s.path(petal(128 + sx * 28, cy - 32, -90 + sx * 22, {1: 48, 2: 56, 3: 60}[form], 18), fill=s.cel(W))
        s.path(petal(128 + sx * 28, cy - 36, -90 + sx * 22, 34, 9), fill=tip, stroke=None)
    head = f'M80 {cy - 14}Q80 {cy - 56} 128 {cy - 56}Q176 {cy - 56} 176 {cy - 14}Q176 {cy + 14} 150 {cy + 22}L128 {cy + 30}L106 {cy + 22}Q80 {cy + 14} 80 {cy - 14}Z'
    s.path(head, fill=s.cel(W))
    for sx in (-1, 1):  # face markings
        s.path(f'M{128 + sx * 10} {cy - 28}Q{128 + sx * 30} {cy - 40} {128 + sx * 44} {cy - 26}', stroke=mark, sw=5)
    if form >= 2:
        s.path(f'M128 {cy - 50}Q136 {cy - 40} 128 {cy - 30}Q120 {cy - 40} 128 {cy - 50}Z', fill=mark, sw=3)
    eyes(s, 128, cy - 14, 22, 10, iris='#b07aff', fierce=form >= 2, glow='#c79bff' if form == 3 else None)
    s.ellipse(128, cy + 10, 6, 4, fill=OUT, stroke=None)
    blush(s, 128, cy + 4, 36, 7)
    if form == 3:
        crown(s, 128, cy - 52, 40, '#f0e0ff', '#b07aff')
        for x, y in [(44, 60), (212, 60)]:
            s.circle(x, y, 20, fill=s.glow('#b07aff', 'kf', 0.8), stroke=None)
            s.path(petal(x, y + 18, -90, 42, 19), fill='#f4ecff', sw=5)
    gloss(s, 104, cy - 40, 12, 6, -35, 0.6)
    s.finish(f'pet_{[13, 28, 43][form - 1]}')


def crystal(s, x, y, ang, L, W, col='#4ff0ff'):
    ux, uy = vec(ang)
    nx, ny = -uy, ux
    p = [(x + nx * W, y + ny * W), (x + ux * L * 0.75 + nx * W, y + uy * L * 0.75 + ny * W), (x + ux * L, y + uy * L),
         (x + ux * L * 0.75 - nx * W, y + uy * L * 0.75 - ny * W), (x - nx * W, y - ny * W)]
    s.poly(p, fill=s.lin([(0, '#ffffff'), (0.45, light(col, 0.3)), (0.46, col), (1, shade(col, 0.25))], 0, 0, 1, 0, gid='cr' + col[1:]), sw=6)


# 14 / 29 / 44  crystal dragon   (DIAMOND, melee: crystal horns and claws)
def dragon(form):
    s = P(form)
    B, belly = '#4f6fff', '#bfe6ff'
    dia = GRADE['diamond']
    if form == 3:
        aura(s, '#4ff0ff')
        halo(s, 128, 34, 50, '#4ff0ff')
    s.begin()
    cy = 132
    span = {1: 56, 2: 90, 3: 94}[form]
    for side in (-1, 1):
        bat_wing(s, side, 128 + side * 30, cy + 24, span, {1: 46, 2: 72, 3: 86}[form], B, '#7fe8ff' if form >= 2 else '#8fa8ff')
        if form == 3:
            crystal(s, 128 + side * (30 + span * 0.95), cy + 24 - 80, -90 + side * 20, 30, 7, dia)
    # tail
    s.path(f'M118 {cy + 80}Q110 {cy + 118} 150 {cy + 118}', stroke=OUT, sw=26)
    s.path(f'M118 {cy + 80}Q110 {cy + 118} 150 {cy + 118}', stroke=B, sw=14)
    crystal(s, 148, cy + 118, 0, 26, 8, dia)
    s.ellipse(128, cy + 54, 42, 42, fill=s.cel(B))
    s.ellipse(128, cy + 60, 24, 30, fill=belly, stroke=None)
    for y in (cy + 46, cy + 60, cy + 74):
        s.path(f'M110 {y}Q128 {y + 6} 146 {y}', stroke=shade(belly, 0.3), sw=3)
    if form >= 2:
        crystal(s, 128, cy + 40, 90, 36, 12, dia)
    for sx in (-1, 1):
        px = 128 + sx * 34
        s.ellipse(px, cy + 92, 16, 13, fill=s.cel(B))
        for dx in (-8, 0, 8):
            s.path(petal(px + dx, cy + 98, 90, {1: 10, 2: 16, 3: 20}[form], 4), fill='#e0fbff', sw=3)
    # horns
    hl = {1: 22, 2: 40, 3: 56}[form]
    for sx in (-1, 1):
        crystal(s, 128 + sx * 28, cy - 42, -90 + sx * 28, hl, 8, dia)
        if form == 3:
            crystal(s, 128 + sx * 44, cy - 28, -90 + sx * 60, 34, 7, dia)
    if form >= 2:
        crystal(s, 128, cy - 50, -90, hl * 0.8, 8, dia)
    s.path(f'M82 {cy - 10}Q82 {cy - 52} 128 {cy - 52}Q174 {cy - 52} 174 {cy - 10}Q174 {cy + 30} 128 {cy + 30}Q82 {cy + 30} 82 {cy - 10}Z',
           fill=s.cel(B))
    s.ellipse(128, cy + 12, 26, 14, fill=light(B, 0.3), stroke=None)
    s.circle(120, cy + 10, 3, fill=OUT, stroke=None); s.circle(136, cy + 10, 3, fill=OUT, stroke=None)
    eyes(s, 128, cy - 16, 22, 10, iris='#4ff0ff', fierce=form >= 2, glow='#4ff0ff' if form == 3 else None)
    s.poly([(116, cy + 22), (120, cy + 30), (124, cy + 22)], fill='#ffffff', sw=3)
    s.poly([(132, cy + 22), (136, cy + 30), (140, cy + 22)], fill='#ffffff', sw=3)
    if form == 3:
        sparkles(s, [(30, 206, 10), (226, 206, 10), (128, 248, 7)], '#bffcff')
    gloss(s, 104, cy - 34, 12, 6, -35, 0.6)
    s.finish(f'pet_{[14, 29, 44][form - 1]}')


# 15 / 30 / 45  cosmic phoenix   (DIAMOND, shooter: star-fire)
def phoenix(form):
    s = P(form)
    F1, F2, core = '#ff4fb8', '#8a4dff', '#ffd04a'
    dia = GRADE['diamond']
    space = s.lin([(0, '#4ff0ff'), (0.5, '#8a4dff'), (1, '#ff4fb8')], 0, 0, 1, 1, gid='space')
    if form == 3:
        aura(s, '#b070ff')
        s.circle(128, 120, 112, fill='none', stroke=OUT, sw=12)
        s.circle(128, 120, 112, fill='none', stroke=dia, sw=5)
    s.begin()
    cy = 128
    # tail streamers
    for i, a in enumerate({1: (80, 100), 2: (70, 90, 110), 3: (62, 76, 90, 104, 118)}[form]):
        L = {1: 50, 2: 70, 3: 82}[form]
        s.path(petal(128, cy + 40, a, L, 16, 10 * (1 if i % 2 else -1)), fill=space if form >= 2 else s.cel(F1))
        ux, uy = vec(a)
        s.circle(128 + ux * L * 0.9, cy + 40 + uy * L * 0.9, 6, fill='#ffffff', sw=3)
    n, L = {1: 2, 2: 5, 3: 7}[form], {1: 44, 2: 100, 3: 122}[form]
    for side in (-1, 1):
        for i in range(n):  # flame feathers
            t = i / max(1, n - 1)
            a = -40 + 70 * t
            a = a if side > 0 else 180 - a
            Li = L * (1 - 0.4 * t)
            s.path(petal(128 + side * 34, cy, a, Li, max(16, Li * 0.3), -side * 12), fill=space if form >= 2 else s.cel(F1))
    if form >= 2:
        for x, y, r in [(40, 90, 4), (70, 70, 3), (216, 90, 4), (190, 66, 3), (30, 130, 3), (226, 130, 3)]:
            s.poly(star_pts(x, y + (0 if form == 3 else 20), r * 2.2, r * 0.7, 4, -90), fill='#ffffff', stroke=None)
    s.ellipse(128, cy + 16, 40, 46, fill=s.cel(F1 if form < 3 else '#ff6ad0'))
    s.ellipse(128, cy + 26, 22, 28, fill=s.cel(core, 0.75), stroke=None)
    # head flame crest
    for a, L2 in [(-125, 28), (-105, 40), (-90, 50), (-75, 40), (-55, 28)][: {1: 3, 2: 4, 3: 5}[form] + (1 if form < 3 else 0)]:
        s.path(petal(128, cy - 42, a, L2 + form * 6, 14), fill=s.cel(core if form < 3 else '#ffe27a', 0.85))
    s.circle(128, cy - 22, 34, fill=s.cel(F1))
    eyes(s, 128, cy - 26, 16, 9, iris='#4ff0ff' if form >= 2 else None, fierce=form >= 2, glow=dia if form == 3 else None)
    s.path(f'M120 {cy - 10}L136 {cy - 10}L128 {cy + 4}Z', fill='#ffd04a', sw=5)
    blush(s, 128, cy - 12, 26, 6)
    if form == 3:
        crown(s, 128, cy - 52, 36, '#bffcff', '#ff4fb8')
        s.poly(star_pts(128, cy + 26, 14, 6), fill='#ffffff', sw=4)
    gloss(s, 110, cy - 42, 9, 5, -35, 0.7)
    s.finish(f'pet_{[15, 30, 45][form - 1]}')


if __name__ == '__main__':
    for fn in (lion, unicorn, kitsune, dragon, phoenix):
        for form in (1, 2, 3):
            fn(form)
