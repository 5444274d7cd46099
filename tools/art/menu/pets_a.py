from petlib import *


# 1 / 16 / 31  chick -> sky hen -> sun phoenix-chick   (COMMON, shooter: fires seeds from its beak)
def chick(form):
    s = P(form)
    Y, W = '#f6d56a', '#ffffff'
    acc = GRADE['common']
    if form == 3:
        aura(s, '#ffe27a')
    s.begin()
    cy = 142
    if form >= 2:
        # tail feathers behind
        for a in (70, 90, 110):
            s.path(petal(128, cy + 50, a, 46 if form == 2 else 56, 20), fill=s.cel('#f0b84a', 0.8))
    n, L = {1: (2, 46), 2: (3, 84), 3: (5, 112)}[form]
    tip = None
    for side in (-1, 1):
        wing(s, side, 128 + side * 50, cy + 4, n, L, {1: 20, 2: 26, 3: 28}[form], '#f7e39a' if form == 3 else Y, {1: 50, 2: 56, 3: 64}[form], -24, tip)
    r = {1: 74, 2: 72, 3: 74}[form]
    s.circle(128, cy, r, fill=s.cel(Y))
    s.ellipse(128, cy + 30, r * 0.6, r * 0.45, fill='#fff4c8', stroke=None)
    # tuft
    for a, L2 in [(-110, 30), (-90, 40), (-70, 30)][: 2 if form == 1 else 3]:
        s.path(petal(128, cy - r + 6, a, L2 + (10 if form == 3 else 0), 14), fill=s.cel('#f0b84a', 0.85))
    if form == 2:
        # aviator goggles pushed up on the forehead
        s.path(f'M{128 - r + 6} {cy - 34}Q128 {cy - 62} {128 + r - 6} {cy - 34}', stroke=OUT, sw=16)
        s.path(f'M{128 - r + 6} {cy - 34}Q128 {cy - 62} {128 + r - 6} {cy - 34}', stroke='#8a6a4a', sw=8)
        for sx in (-1, 1):
            s.circle(128 + sx * 22, cy - 44, 15, fill=acc, sw=6)
            s.circle(128 + sx * 22, cy - 44, 8, fill='#7fd8ff', stroke=None)
    eyes(s, 128, cy - 6, 26, 11 if form == 1 else 10, fierce=form == 3)
    blush(s, 128, cy + 14, 44)
    s.path(f'M112 {cy + 8}L144 {cy + 8}L128 {cy + 28}Z', fill=s.cel('#ff9a3c'), sw=6)
    if form == 3:
        crown(s, 128, cy - r + 10, 56, '#ffc93c', '#4fb0ff')
        s.poly(star_pts(128, cy + 48, 14, 6), fill='#ffe27a', sw=5)
        sparkles(s, [(40, 60, 10), (214, 70, 8), (206, 220, 9)])
    gloss(s, 96, cy - 44, 16, 8, -35, 0.6)
    s.finish(f'pet_{[1, 16, 31][form - 1]}')


# 2 / 17 / 32  slime -> horned slime -> royal core slime   (COMMON, melee: rams with its horns)
def slime(form):
    s = P(form)
    G = '#7ed8a8'
    if form == 3:
        aura(s, '#7effc8')
    s.begin()
    cy = 150
    w = {1: 82, 2: 88, 3: 92}[form]
    top = cy - {1: 78, 2: 88, 3: 92}[form]
    body = (f'M{128 - w} {cy + 40}Q{128 - w - 6} {cy - 20} {128 - w * 0.55} {top + 30}Q128 {top - 14} {128 + w * 0.55} {top + 30}'
            f'Q{128 + w + 6} {cy - 20} {128 + w} {cy + 40}Q{128 + w * 0.6} {cy + 64} {128 + w * 0.3} {cy + 54}'
            f'Q{128 + w * 0.15} {cy + 78} 128 {cy + 58}Q{128 - w * 0.3} {cy + 70} {128 - w * 0.45} {cy + 56}'
            f'Q{128 - w * 0.8} {cy + 66} {128 - w} {cy + 40}Z')
    if form >= 2:
        for sx in (-1, 1):  # horns
            hx = 128 + sx * w * 0.5
            tl = 0
            s.g(f'transform="translate({f(hx)} 0) scale({sx} 1)"')
            s.path(f'M-16 {top + 40}Q6 {top - 34} 26 {top - 40 - tl}Q20 {top + 6} 16 {top + 36}Z', fill=s.cel('#f4f0e0', 0.8))
            s.end()
    s.path(body, fill=s.cel(G, 0.68, 0.3, 0.25, 0.9))
    s.ellipse(128, cy + 22, w * 0.7, 26, fill=light(G, 0.25), stroke=None, extra=' opacity="0.6"')
    if form == 3:
        s.circle(128, cy + 24, 34, fill=s.glow('#e0ffb0', 'core', 0.9), stroke=None)
        s.poly([(128, cy + 4), (144, cy + 24), (128, cy + 46), (112, cy + 24)], fill='#f4ffd0', sw=5)
    if form >= 2:
        # little metal visor band with a rivet of the grade colour
        s.path(f'M{128 - w * 0.78} {top + 52}Q128 {top + 26} {128 + w * 0.78} {top + 52}', stroke=OUT, sw=18)
        s.path(f'M{128 - w * 0.78} {top + 52}Q128 {top + 26} {128 + w * 0.78} {top + 52}', stroke=GRADE['common'], sw=9)
        s.circle(128, top + 39, 7, fill='#ff7a5a', sw=4)
    eyes(s, 128, cy - 16, 28, 12, fierce=form >= 2)
    s.path(f'M118 {cy + 6}Q128 {cy + 16} 138 {cy + 6}', stroke=OUT, sw=5)
    blush(s, 128, cy + 4, 48)
    if form == 3:
        crown(s, 128, top + 22, 50, '#ffc93c', '#3ad88a')
        sparkles(s, [(36, 70, 10), (220, 90, 8), (40, 214, 8)])
    gloss(s, 128 - w * 0.55, top + 52, 16, 9, -40, 0.7)
    s.circle(128 - w * 0.3, top + 30, 5, fill='#ffffff', stroke=None, extra=' opacity="0.8"')
    s.finish(f'pet_{[2, 17, 32][form - 1]}')


# 3 / 18 / 33  mouse-bat -> night flapper -> moon bat lord   (COMMON, yo-yo: swings an orb on its tail)
def mousebat(form):
    s = P(form)
    C, M = '#b8a8cc', '#8d7aa8'
    if form == 3:
        aura(s, '#b89cff')
    s.begin()
    cy = 128
    span = {1: 66, 2: 84, 3: 86}[form]
    for side in (-1, 1):
        bat_wing(s, side, 128 + side * 34, cy + 10, span, {1: 52, 2: 70, 3: 80}[form], M,
                 '#c9a6ff' if form == 3 else light(M, 0.2), form > 1)
    # tail string and orb
    orb_col = {1: '#d8dee8', 2: '#9ab8ff', 3: '#ffe27a'}[form]
    orb_on_string(s, 140, cy + 46, 168, cy + 96, {1: 15, 2: 17, 3: 20}[form], orb_col, form > 1,
                  GRADE['common'] if form == 2 else ('#ffc93c' if form == 3 else None))
    s.ellipse(128, cy + 22, 40, 34, fill=s.cel(C))  # body
    s.ellipse(128, cy + 30, 22, 18, fill='#efe6f6', stroke=None)
    er = {1: 30, 2: 32, 3: 34}[form]
    for sx in (-1, 1):  # big round ears
        s.circle(128 + sx * 40, cy - 40, er, fill=s.cel(C))
        s.circle(128 + sx * 40, cy - 38, er * 0.6, fill='#f7b8d0', stroke=None)
        if form >= 2:
            s.path(petal(128 + sx * 58, cy - 64, -90 + sx * 20, 18, 6), fill=s.cel(C))
    s.circle(128, cy - 8, 44, fill=s.cel(C))
    eyes(s, 128, cy - 12, 18, 10, iris='#ffd84a' if form == 3 else None, fierce=form == 3)
    s.ellipse(128, cy + 8, 6, 4, fill='#f06a9a', sw=3)
    s.path(f'M120 {cy + 16}L124 {cy + 24}L128 {cy + 16}M128 {cy + 16}L132 {cy + 24}L136 {cy + 16}', fill='#ffffff', sw=3)
    blush(s, 128, cy + 6, 30, 7)
    if form >= 2:
        s.path(f'M100 {cy + 36}Q128 {cy + 50} 156 {cy + 36}', stroke=GRADE['common'], sw=8)  # collar
        s.circle(128, cy + 44, 7, fill='#b89cff', sw=4)
    if form == 3:
        crown(s, 128, cy - 46, 40, '#ffc93c', '#b89cff')
        s.path('M44 30a26 26 0 1 0 30 34a20 20 0 1 1-30-34z', fill='#fff4b0', sw=5)  # moon
        sparkles(s, [(210, 40, 9), (30, 150, 7), (226, 160, 8)])
    gloss(s, 108, cy - 34, 10, 6, -35, 0.6)
    s.finish(f'pet_{[3, 18, 33][form - 1]}')


# 4 / 19 / 34  fox spirit   (BRONZE, shooter: spits fox-fire)
def foxspirit(form):
    s = P(form)
    O, Wt = '#ff8a3d', '#fff4e8'
    acc = GRADE['bronze']
    fire = '#ffcf4a'
    if form == 3:
        aura(s, '#ff9a3c')
    s.begin()
    cy = 140
    ntails = form
    for i in range(ntails):
        a = 90 + (i - (ntails - 1) / 2) * 34
        L = {1: 62, 2: 70, 3: 76}[form]
        s.path(petal(128, cy + 40, a, L, 30, 10), fill=s.cel(O))
        ux, uy = vec(a)
        s.path(petal(128 + ux * L * 0.55, cy + 40 + uy * L * 0.55, a, L * 0.45, 14, 6), fill=fire, stroke=None)
    s.ellipse(128, cy + 30, 40, 38, fill=s.cel(O))
    s.ellipse(128, cy + 36, 22, 26, fill=Wt, stroke=None)
    for sx in (-1, 1):  # pointy ears
        s.path(petal(128 + sx * 30, cy - 40, -90 + sx * 24, {1: 50, 2: 58, 3: 64}[form], 20), fill=s.cel(O))
        s.path(petal(128 + sx * 30, cy - 44, -90 + sx * 24, {1: 34, 2: 40, 3: 46}[form], 10), fill='#ffd0b0', stroke=None)
    head = f'M78 {cy - 20}Q78 {cy - 62} 128 {cy - 62}Q178 {cy - 62} 178 {cy - 20}Q178 {cy + 10} 150 {cy + 18}L128 {cy + 26}L106 {cy + 18}Q78 {cy + 10} 78 {cy - 20}Z'
    s.path(head, fill=s.cel(O))
    s.path(f'M92 {cy}Q110 {cy - 6} 128 {cy + 4}Q146 {cy - 6} 164 {cy}Q150 {cy + 20} 128 {cy + 26}Q106 {cy + 20} 92 {cy}Z', fill=Wt, stroke=None)
    eyes(s, 128, cy - 22, 22, 10, iris='#ffcf4a' if form >= 2 else None, fierce=form >= 2)
    s.ellipse(128, cy + 4, 6, 4, fill=OUT, stroke=None)
    blush(s, 128, cy - 2, 38, 7)
    if form >= 2:
        s.path(f'M128 {cy - 52}L136 {cy - 40}L128 {cy - 30}L120 {cy - 40}Z', fill=acc, sw=4)  # forehead mark
        s.path(f'M94 {cy + 24}Q128 {cy + 46} 162 {cy + 24}', stroke=OUT, sw=14)
        s.path(f'M94 {cy + 24}Q128 {cy + 46} 162 {cy + 24}', stroke=acc, sw=7)
    # floating spirit flames
    spots = {1: [(196, 80)], 2: [(60, 70), (198, 80)], 3: [(46, 96), (210, 96), (128, 30)]}[form]
    for x, y in spots:
        s.circle(x, y + 6, 22, fill=s.glow('#ffb03a', 'ff', 0.8), stroke=None)
        s.path(f'M{x} {y - 16}Q{x + 14} {y} {x + 10} {y + 8}A10 10 0 0 1 {x - 10} {y + 8}Q{x - 14} {y} {x} {y - 16}Z', fill='#ffe27a', sw=5)
    if form == 3:
        for i, a in enumerate((-120, -90, -60)):
            s.path(petal(128, cy - 58, a, 38 if a == -90 else 28, 11), fill='#ffcf4a', sw=5)
        s.circle(128, cy - 64, 8, fill=acc, sw=4)
    gloss(s, 102, cy - 44, 12, 6, -30, 0.55)
    s.finish(f'pet_{[4, 19, 34][form - 1]}')


# 5 / 20 / 35  horn beetle   (BRONZE, melee: rams with its horn)
def beetle(form):
    s = P(form)
    S = '#3ab8a0'
    acc = GRADE['bronze']
    if form == 3:
        aura(s, '#ffb060')
    s.begin()
    cy = 150
    # legs
    for sx in (-1, 1):
        for i, dy in enumerate((-20, 10, 40)):
            s.line([(128 + sx * 50, cy + dy), (128 + sx * 78, cy + dy - 10 + i * 6), (128 + sx * 86, cy + dy + 16)], stroke=OUT, sw=12)
            s.line([(128 + sx * 50, cy + dy), (128 + sx * 78, cy + dy - 10 + i * 6), (128 + sx * 86, cy + dy + 16)], stroke='#2a3a4a', sw=5)
    r = {1: 62, 2: 66, 3: 70}[form]
    # shell halves
    for sx in (-1, 1):
        d = f'M128 {cy - 40}Q{128 + sx * (r + 10)} {cy - 40} {128 + sx * r} {cy + 20}Q{128 + sx * (r - 10)} {cy + 74} 128 {cy + 76}Z'
        s.path(d, fill=s.cel(S if form < 3 else '#2fa8c8', 0.7))
    s.line([(128, cy - 40), (128, cy + 76)], sw=6)
    if form >= 2:
        for sx in (-1, 1):
            s.path(f'M{128 + sx * 8} {cy + 4}Q{128 + sx * (r - 12)} {cy + 4} {128 + sx * (r - 8)} {cy + 24}', stroke=acc, sw=8)
        for sx in (-1, 1):
            s.circle(128 + sx * 30, cy + 44, 8 if form == 2 else 10, fill=acc if form == 2 else '#ffc93c', sw=4)
    # head
    s.ellipse(128, cy - 46, 44, 30, fill=s.cel('#2a3a5a'))
    # horn
    hl = {1: 30, 2: 62, 3: 70}[form]
    horn = f'M112 {cy - 64}Q110 {cy - 64 - hl * 0.6} 128 {cy - 64 - hl}Q146 {cy - 64 - hl * 0.6} 144 {cy - 64}Z'
    if form == 3:
        s.circle(128, cy - 50 - hl, 30, fill=s.glow('#ffd060', 'hg', 0.9), stroke=None)
    s.path(horn, fill=s.cel('#ffc070' if form == 3 else acc))
    if form >= 2:
        for sx in (-1, 1):
            s.path(petal(128 + sx * 30, cy - 62, -90 + sx * 40, 30 if form == 2 else 40, 12), fill=s.cel(acc, 0.8))
    eyes(s, 128, cy - 46, 20, 10, iris='#7dffea', fierce=form >= 2)
    gloss(s, 96, cy - 14, 14, 24, 20, 0.5)
    if form == 3:
        s.poly(star_pts(128, cy + 30, 14, 6), fill='#ffe27a', sw=5)
        sparkles(s, [(30, 60, 10), (224, 70, 9), (218, 230, 8)])
    s.finish(f'pet_{[5, 20, 35][form - 1]}')


if __name__ == '__main__':
    for fn in (chick, slime, mousebat, foxspirit, beetle):
        for form in (1, 2, 3):
            fn(form)
