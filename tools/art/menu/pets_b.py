from petlib import *


def cloud_path(cx, cy, rx, ry, n=9, bump=0.32):
    """Puffy cloud outline: arcs bulging out around an ellipse."""
    d = ''
    p = [(cx + rx * math.cos(2 * math.pi * i / n - math.pi / 2), cy + ry * math.sin(2 * math.pi * i / n - math.pi / 2)) for i in range(n)]
    for i in range(n):
        x, y = p[i]
        if i == 0:
            d += f'M{f(x)} {f(y)}'
        nx, ny = p[(i + 1) % n]
        r = math.hypot(nx - x, ny - y) * 0.6
        d += f'A{f(r)} {f(r)} 0 0 1 {f(nx)} {f(ny)}'
    return d + 'Z'


# 6 / 21 / 36  cloud turtle   (BRONZE, yo-yo: swings a rain orb)
def turtle(form):
    s = P(form)
    skin, shell = '#8fdcb0', '#f4f8ff'
    acc = GRADE['bronze']
    if form == 3:
        aura(s, '#9ad8ff')
        shell = '#c4cce8'
    s.begin()
    cy = 146
    for sx in (-1, 1):  # flippers
        s.path(petal(128 + sx * 44, cy - 24, -90 + sx * 62, 64, 26), fill=s.cel(skin))
        s.path(petal(128 + sx * 40, cy + 40, 90 - sx * 50, 46, 22), fill=s.cel(skin))
    orb = {1: '#7fd0ff', 2: '#4fb0ff', 3: '#ffe04a'}[form]
    orb_on_string(s, 150, cy + 50, 196, cy + 84, {1: 14, 2: 16, 3: 18}[form], orb, form > 1, acc if form >= 2 else None)
    s.path(petal(128, cy + 56, 90, 22, 9), fill=s.cel(skin))  # tail
    # head
    s.circle(128, cy - 74, 34, fill=s.cel(skin))
    eyes(s, 128, cy - 80, 15, 8, iris='#ffe04a' if form == 3 else None, fierce=form == 3)
    s.path(f'M120 {cy - 62}Q128 {cy - 56} 136 {cy - 62}', stroke=OUT, sw=5)
    blush(s, 128, cy - 66, 24, 6)
    rx, ry = {1: 60, 2: 68, 3: 72}[form], {1: 56, 2: 60, 3: 64}[form]
    s.path(cloud_path(128, cy + 4, rx, ry, 9 + form), fill=s.cel(shell, 0.72))
    if form >= 2:
        s.ellipse(128, cy + 4, rx * 0.66, ry * 0.62, fill='none', stroke=OUT, sw=14)
        s.ellipse(128, cy + 4, rx * 0.66, ry * 0.62, fill='none', stroke=acc, sw=7)
    if form == 3:
        s.path(f'M138 {cy - 30}L110 {cy + 10}H130L118 {cy + 40}L150 {cy - 4}H130Z', fill='#ffe04a', sw=5)
        crown(s, 128, cy - 102, 36, '#ffc93c', '#4fb0ff')
        sparkles(s, [(34, 60, 9), (220, 60, 10), (222, 200, 8)])
    else:
        s.circle(128, cy + 4, 12 if form == 1 else 14, fill='#bfe8ff', sw=5)
    gloss(s, 100, cy - 30, 14, 8, -35, 0.7)
    gloss(s, 112, cy - 92, 8, 5, -35, 0.6)
    s.finish(f'pet_{[6, 21, 36][form - 1]}')


# 7 / 22 / 37  wolf   (SILVER, melee: claws and fangs)
def wolf(form):
    s = P(form)
    Fur, Wt = '#8096c4', '#eef2fa'
    acc = GRADE['silver']
    if form == 3:
        aura(s, '#8fd0ff')
        s.circle(180, 70, 56, fill=s.glow('#dff0ff', 'mg', 0.7), stroke=None)
        s.path(crescent_path(184, 64, 46, -20, -16, 40), fill=s.lin([(0, '#ffffff'), (1, '#bfe0ff')], gid='moon'), sw=6)
    s.begin()
    cy = 132
    # body and paws
    s.ellipse(128, cy + 62, 46, 40, fill=s.cel(Fur))
    if form >= 2:
        s.path(f'M92 {cy + 44}Q128 {cy + 30} 164 {cy + 44}L156 {cy + 92}Q128 {cy + 104} 100 {cy + 92}Z', fill=s.cel(acc, 0.72))
        s.path(f'M128 {cy + 50}L138 {cy + 66}L128 {cy + 82}L118 {cy + 66}Z', fill='#4f8fe0', sw=4)
    for sx in (-1, 1):
        px = 128 + sx * 36
        s.ellipse(px, cy + 98, 20, 15, fill=s.cel(Fur))
        cl = 12 if form == 1 else 20
        ccol = '#9ae8ff' if form == 3 else '#ffffff'
        for dx in (-9, 0, 9):
            s.path(petal(px + dx, cy + 104, 90, cl, 4), fill=ccol, sw=4)
    # ruff spikes
    if form >= 2:
        for i in range(7):
            a = 200 + i * 140 / 6 + 90
            s.path(petal(128, cy + 6, a + 90, 76, 18), fill=s.cel(light(Fur, 0.15)))
    # ears
    for sx in (-1, 1):
        s.path(petal(128 + sx * 36, cy - 36, -90 + sx * 22, {1: 46, 2: 54, 3: 58}[form], 19), fill=s.cel(Fur))
        s.path(petal(128 + sx * 36, cy - 40, -90 + sx * 22, 32, 9), fill='#f2b8d0', stroke=None)
    head = f'M74 {cy - 4}Q72 {cy - 58} 128 {cy - 60}Q184 {cy - 58} 182 {cy - 4}Q182 {cy + 36} 128 {cy + 44}Q74 {cy + 36} 74 {cy - 4}Z'
    s.path(head, fill=s.cel(Fur))
    s.path(f'M100 {cy + 6}Q128 {cy - 16} 156 {cy + 6}Q156 {cy + 38} 128 {cy + 40}Q100 {cy + 38} 100 {cy + 6}Z', fill=Wt, stroke=None)
    if form == 3:  # helmet
        s.path(f'M78 {cy - 18}Q80 {cy - 62} 128 {cy - 64}Q176 {cy - 62} 178 {cy - 18}Q128 {cy - 34} 78 {cy - 18}Z',
               fill=s.lin([(0, '#ffffff'), (1, acc)], gid='helm'), sw=6)
        s.path(f'M128 {cy - 64}L140 {cy - 96}L128 {cy - 86}L116 {cy - 96}Z', fill=acc, sw=5)
        s.circle(128, cy - 44, 7, fill='#4ff0ff', sw=4)
    eyes(s, 128, cy - 8, 24, 10, iris='#7fe8ff' if form >= 2 else None, fierce=form >= 2,
         glow='#7fe8ff' if form == 3 else None)
    s.ellipse(128, cy + 14, 10, 7, fill=OUT, stroke=None)
    s.path(f'M116 {cy + 26}Q128 {cy + 34} 140 {cy + 26}', stroke=OUT, sw=5)
    s.poly([(118, cy + 28), (122, cy + 38), (125, cy + 29)], fill='#ffffff', sw=3)
    s.poly([(138, cy + 28), (134, cy + 38), (131, cy + 29)], fill='#ffffff', sw=3)
    gloss(s, 98, cy - 36, 14, 7, -30, 0.55)
    if form == 3:
        sparkles(s, [(30, 190, 9), (226, 200, 10), (40, 40, 8)])
    s.finish(f'pet_{[7, 22, 37][form - 1]}')


# 8 / 23 / 38  owl   (SILVER, shooter: feather darts)
def owl(form):
    s = P(form)
    B, face = '#7f9be0', '#f4ecd8'
    acc = GRADE['silver']
    if form == 3:
        aura(s, '#a0c0ff')
        s.circle(128, 112, 110, fill='none', stroke=OUT, sw=12)
        s.circle(128, 112, 110, fill='none', stroke='#d8e8ff', sw=5, extra=' stroke-dasharray="18 12"')
    s.begin()
    cy = 142
    n, L = {1: 2, 2: 4, 3: 5}[form], {1: 40, 2: 92, 3: 100}[form]
    for side in (-1, 1):
        wing(s, side, 128 + side * 48, cy + 2, n, L, {1: 22, 2: 24, 3: 26}[form], B if form < 3 else '#8fb0ff',
             {1: 40, 2: 60, 3: 70}[form], -10, '#e8f4ff' if form == 3 else None)
    for a in (80, 100):  # tail
        s.path(petal(128, cy + 52, a, 34, 12), fill=s.cel(shade(B, 0.15)))
    s.ellipse(128, cy, 64, 70, fill=s.cel(B))
    s.ellipse(128, cy + 30, 40, 34, fill=face, stroke=None)
    for i, y in enumerate((cy + 18, cy + 34, cy + 50)):  # chest chevrons
        if form >= 2 or i == 1:
            for x in (112, 128, 144):
                s.path(f'M{x - 6} {y}L{x} {y + 6}L{x + 6} {y}', stroke=shade(face, 0.35), sw=4)
    # ear tufts
    for sx in (-1, 1):
        s.path(petal(128 + sx * 40, cy - 52, -90 + sx * 35, {1: 24, 2: 34, 3: 40}[form], 11), fill=s.cel(B))
    # face discs
    for sx in (-1, 1):
        s.circle(128 + sx * 24, cy - 20, 27, fill=face, sw=6)
    s.path(f'M128 {cy - 40}Q{128 - 14} {cy - 46} {128 - 30} {cy - 42}', stroke=OUT, sw=5)
    s.path(f'M128 {cy - 40}Q{128 + 14} {cy - 46} {128 + 30} {cy - 42}', stroke=OUT, sw=5)
    eyes(s, 128, cy - 20, 24, 14, iris='#ffb82a', fierce=form >= 2)
    if form == 2:  # silver monocle
        s.circle(152, cy - 20, 22, fill='none', stroke=OUT, sw=11)
        s.circle(152, cy - 20, 22, fill='none', stroke=acc, sw=5)
        s.path(f'M172 {cy - 12}Q182 {cy + 20} 170 {cy + 40}', stroke=acc, sw=3)
    s.path(f'M120 {cy - 4}L136 {cy - 4}L128 {cy + 10}Z', fill='#ffb82a', sw=5)
    if form == 3:
        crown(s, 128, cy - 62, 44, '#e8f0ff', '#4f8fe0')
        sparkles(s, [(28, 60, 10), (226, 50, 9), (34, 224, 8)])
    gloss(s, 92, cy - 46, 12, 7, -35, 0.6)
    s.finish(f'pet_{[8, 23, 38][form - 1]}')


# 9 / 24 / 39  seahorse dragon   (SILVER, yo-yo: swings a pearl on its tail)
def seahorse(form):
    s = P(form)
    T, fin, belly = '#3fc6c6', '#ff8fc8', '#fff0c8'
    acc = GRADE['silver']
    if form == 3:
        aura(s, '#6ff0e0')
    s.begin()
    cy = 128
    pearl = {1: '#fff4f0', 2: '#ffe0f0', 3: '#ffffff'}[form]
    orb_on_string(s, 158, cy + 104, 196, cy + 96, {1: 14, 2: 16, 3: 19}[form], pearl, form >= 2,
                  acc if form == 3 else None)
    # side fins (grow into wings)
    for sx in (-1, 1):
        for i in range({1: 1, 2: 2, 3: 3}[form]):
            s.path(petal(128 + sx * 28, cy + 20, (-20 - i * 30) if sx > 0 else (200 + i * 30), {1: 38, 2: 60, 3: 74}[form] - i * 10, 16),
                   fill=s.cel(fin))
    # curled tail
    s.path(f'M104 {cy + 40}Q100 {cy + 100} 140 {cy + 112}Q172 {cy + 118} 170 {cy + 92}Q166 {cy + 74} 148 {cy + 82}Q140 {cy + 88} 148 {cy + 96}'
           f'Q152 {cy + 100} 158 {cy + 104}Q150 {cy + 118} 136 {cy + 104}Q124 {cy + 90} 148 {cy + 40}Z', fill=s.cel(T))
    s.ellipse(126, cy + 36, 34, 44, fill=s.cel(T))
    s.ellipse(130, cy + 42, 18, 32, fill=belly, stroke=None)
    for y in (cy + 26, cy + 40, cy + 54):
        s.path(f'M116 {y}Q130 {y + 6} 144 {y}', stroke=shade(belly, 0.3), sw=3)
    # crest fin on the head
    for i in range({1: 2, 2: 3, 3: 4}[form]):
        s.path(petal(124, cy - 46 + i * 4, -90 + (i - 1) * 22, {1: 28, 2: 36, 3: 44}[form], 14), fill=s.cel(fin, 0.8))
    if form >= 2:  # dragon horns
        for sx in (-1, 1):
            s.path(petal(128 + sx * 22, cy - 36, -90 + sx * 30, 30 if form == 2 else 40, 11), fill=s.cel('#fff2c0', 0.85))
    s.circle(128, cy - 14, 38, fill=s.cel(T))
    s.ellipse(128, cy + 12, 14, 12, fill=s.cel(light(T, 0.2)))  # snout
    s.circle(123, cy + 12, 2.5, fill=OUT, stroke=None); s.circle(133, cy + 12, 2.5, fill=OUT, stroke=None)
    eyes(s, 128, cy - 18, 18, 10, iris='#ff8fc8' if form == 3 else None, fierce=form == 3)
    blush(s, 128, cy - 2, 28, 6)
    if form == 3:
        crown(s, 128, cy - 48, 36, '#e8f0ff', '#ff8fc8')
        for x, y, r in [(40, 80, 8), (216, 130, 6), (60, 200, 7), (208, 40, 5)]:
            s.circle(x, y, r, fill='none', stroke='#ffffff', sw=3, extra=' opacity="0.8"')
    gloss(s, 108, cy - 36, 10, 6, -35, 0.6)
    s.finish(f'pet_{[9, 24, 39][form - 1]}')


# 10 / 25 / 40  griffin   (GOLDEN, melee: talons)
def griffin(form):
    s = P(form)
    body, head, wingc = '#e8a858', '#ffffff', '#c98a44'
    gold = GRADE['golden']
    if form == 3:
        aura(s, '#ffd84a')
        halo(s, 128, 34, 44, '#ffe27a')
    s.begin()
    cy = 140
    n, L = {1: 3, 2: 5, 3: 6}[form], {1: 54, 2: 100, 3: 118}[form]
    for side in (-1, 1):
        wing(s, side, 128 + side * 40, cy - 6, n, L, {1: 22, 2: 24, 3: 26}[form], wingc if form < 3 else '#f0c060',
             {1: 50, 2: 70, 3: 80}[form], -30, '#fff2a0' if form == 3 else None)
    s.ellipse(128, cy + 42, 46, 44, fill=s.cel(body))
    if form >= 2:
        s.path(f'M96 {cy + 24}Q128 {cy + 10} 160 {cy + 24}L154 {cy + 70}Q128 {cy + 82} 102 {cy + 70}Z', fill=s.cel(gold, 0.72))
        s.poly(star_pts(128, cy + 44, 12, 5), fill='#fff4b0', sw=4)
    for sx in (-1, 1):  # talons
        px = 128 + sx * 32
        s.ellipse(px, cy + 84, 17, 13, fill=s.cel('#ffb02a'))
        for dx in (-8, 0, 8):
            s.path(petal(px + dx, cy + 90, 90, {1: 12, 2: 18, 3: 22}[form], 4), fill='#ffe27a' if form == 3 else OUT, sw=3)
    # head with crest feathers
    for a in (-120, -90, -60):
        s.path(petal(128, cy - 48, a, {1: 26, 2: 34, 3: 40}[form], 9), fill=s.cel('#f0f0f8'))
    s.circle(128, cy - 14, 42, fill=s.cel(head, 0.72))
    eyes(s, 128, cy - 20, 20, 10, iris='#ffb82a' if form >= 2 else None, fierce=True)
    s.path(f'M112 {cy}Q128 {cy - 8} 144 {cy}Q142 {cy + 20} 128 {cy + 28}Q114 {cy + 20} 112 {cy}Z', fill=s.cel('#ffc93c'), sw=6)
    if form == 3:
        crown(s, 128, cy - 52, 44, '#ffc93c', '#ff4d5e')
        sparkles(s, [(30, 200, 10), (226, 200, 9), (128, 240, 8)])
    gloss(s, 104, cy - 40, 12, 7, -35, 0.7)
    s.finish(f'pet_{[10, 25, 40][form - 1]}')


if __name__ == '__main__':
    for fn in (turtle, wolf, owl, seahorse, griffin):
        for form in (1, 2, 3):
            fn(form)
