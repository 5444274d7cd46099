"""The menu scene's dressing: light rays and glows, the navigation icons, counter pills, cards
and the egg-opening effects. python3 tools/art/menu/menu_scene.py rewrites them."""
from p2lib import *
import math

INK = '#1b1433'


class Ink(Svg):
    """An Svg whose outlines use the art direction's ink."""

    def el(self, tag, fill='none', stroke=INK, sw=7, extra='', **a):
        super().el(tag, INK if fill == OUT else fill, INK if stroke == OUT else stroke, sw, extra, **a)


def drop_shadow(s, draw):
    s.g('transform="translate(0 9)" opacity="0.3"')
    draw()
    s.end()


def sparkle(s, x, y, r, op=1.0):
    s.poly(star_pts(x, y, r, r * 0.26, 4, -90), fill='#ffffff', stroke=None, extra=f' opacity="{op}"')


# ---------------------------------------------------------------- light rays
def light_rays():
    """Soft wedges from the centre, alternating long and short: turned slowly behind the logo and
    a hatched pet. White on transparent, brightest in the middle, for additive blending."""
    s = Ink()
    cx = cy = 128
    fade = ('<radialGradient id="rayfade" cx="128" cy="128" r="128" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/>'
            '<stop offset="0.35" stop-color="#fffbe8" stop-opacity="0.55"/>'
            '<stop offset="0.75" stop-color="#fff6d8" stop-opacity="0.18"/>'
            '<stop offset="1" stop-color="#fff6d8" stop-opacity="0"/></radialGradient>')
    s.defs.append(fade)
    s.ids.add('rayfade')
    n = 12
    d = ''
    for i in range(n):
        a = 2 * math.pi * i / n
        reach = 127 if i % 2 == 0 else 96
        half = math.radians(9 if i % 2 == 0 else 6)
        x0, y0 = cx + reach * math.cos(a - half), cy + reach * math.sin(a - half)
        x1, y1 = cx + reach * math.cos(a + half), cy + reach * math.sin(a + half)
        # rounded outer end so no ray ends in a hard edge
        d += f'M{cx} {cy}L{f(x0)} {f(y0)}A{reach} {reach} 0 0 1 {f(x1)} {f(y1)}Z'
    s.path(d, fill='url(#rayfade)', stroke=None)
    s.circle(cx, cy, 56, fill=s.rad([(0, '#ffffff', 0.9), (0.5, '#ffffff', 0.35), (1, '#ffffff', 0)], gid='raycore'),
             stroke=None)
    s.save('ui_light_rays')


# ---------------------------------------------------------------- play button glow
def start_glow():
    """A warm disc behind the play button: a bright core, a faint rim, nothing hard."""
    s = Ink()
    s.circle(128, 128, 127, fill=s.rad([(0, '#ffffff', 0.9), (0.3, '#fff8c8', 0.7), (0.62, '#fff0a0', 0.32),
                                        (1, '#ffe880', 0)], gid='sg'), stroke=None)
    s.circle(128, 128, 127, fill=s.rad([(0.68, '#ffffff', 0), (0.79, '#ffffff', 0.35), (0.9, '#ffffff', 0)], gid='sr'),
             stroke=None)
    s.save('ui_start_glow')


# ---------------------------------------------------------------- hero shop: winged helmet
def hero_shop():
    s = Ink()
    helmet = 'M60 150q0-92 68-92t68 92v28q0 22-22 22h-92q-22 0-22-22z'
    wing = 'M70 118q-34-30-62-26q10 14 12 24q-12 0-18 6q16 8 22 20q-8 4-10 10q28 8 58-6z'

    def shape():
        s.path(helmet, fill=INK, stroke=None)
        s.path(wing, fill=INK, stroke=None)
        s.path(wing, fill=INK, stroke=None, extra=' transform="translate(256 0) scale(-1 1)"')
    drop_shadow(s, shape)
    wing_fill = s.lin([(0, '#ffffff'), (0.6, '#e6ecfa'), (1, '#9fb0d8')], 0, 0, 1, 1, gid='hw')
    for mirror in ('', ' transform="translate(256 0) scale(-1 1)"'):
        s.path(wing, fill=wing_fill, sw=7, extra=mirror)
        s.path('M24 112q20 2 40 14M26 132q18 0 38 2', stroke='#9fb0d8', sw=4, extra=mirror)
    s.path(helmet, fill=s.lin([(0, '#8ab8ff'), (0.5, '#2f7bff'), (1, mix('#2f7bff', INK, 0.4))], 0, 0, 1, 1, gid='hh'), sw=8)
    # red crest stripe over the top
    s.path('M116 60q12-4 24 0v70h-24z', fill=s.lin([(0, '#ff8a94'), (1, '#ff4a5a')], gid='hc'), stroke=INK, sw=5)
    # visor
    visor = 'M78 142q50-22 100 0v22q0 12-12 12h-76q-12 0-12-12z'
    s.path(visor, fill=s.lin([(0, '#bff6ff'), (0.45, '#3fe0ff'), (1, '#1f86c8')], 0, 0, 1, 1, gid='hv'), sw=7)
    s.ellipse(104, 154, 14, 6, fill='#ffffff', stroke=None, extra=' opacity="0.85" transform="rotate(-12 104 154)"')
    s.circle(158, 168, 3, fill='#ffffff', stroke=None, extra=' opacity="0.7"')
    gloss(s, 92, 96, 12, 26, 30, 0.55)
    s.save('icon_hero_shop')


# ---------------------------------------------------------------- pet shop: paw print
def pet_shop():
    s = Ink()
    pad = 'M128 122c34 0 70 36 70 70c0 26-22 36-40 30c-12-4-20-8-30-8s-18 4-30 8c-18 6-40-4-40-30c0-34 36-70 70-70z'
    toes = [(62, 104, 24, 30, -24), (104, 66, 24, 32, -8), (152, 66, 24, 32, 8), (194, 104, 24, 30, 24)]

    def shape():
        s.path(pad, fill=INK, stroke=None)
        for x, y, rx, ry, r in toes:
            s.ellipse(x, y, rx, ry, fill=INK, stroke=None, extra=f' transform="rotate({r} {x} {y})"')
    drop_shadow(s, shape)
    fill = s.lin([(0, '#ffc4e6'), (0.5, '#ff6ab8'), (1, mix('#ff5ab8', INK, 0.35))], 0, 0, 1, 1, gid='pp')
    s.path(pad, fill=fill, sw=8)
    for x, y, rx, ry, r in toes:
        s.ellipse(x, y, rx, ry, fill=fill, sw=8, extra=f' transform="rotate({r} {x} {y})"')
        s.ellipse(x - 6, y - 10, 6, 10, fill='#ffffff', stroke=None, extra=f' opacity="0.55" transform="rotate({r} {x} {y})"')
    gloss(s, 100, 150, 22, 9, -30, 0.55)
    sparkle(s, 214, 40, 16)
    s.save('icon_pet_shop')


# ---------------------------------------------------------------- lucky spin: a small wheel
def lucky_spin():
    s = Ink()
    cx, cy, r = 128, 134, 100
    drop_shadow(s, lambda: s.circle(cx, cy, r + 8, fill=INK, stroke=None))
    s.circle(cx, cy, r + 8, fill=s.lin([(0, '#fff3a0'), (0.5, '#ffc83a'), (1, '#d98514')], 0, 0, 1, 1, gid='lr'), sw=8)
    colours = ['#ff4a5a', '#ffc83a', '#3a8aff', '#4ae05a', '#b48cff', '#ff9a2a', '#3fe0ff', '#ff5ab8']
    n = len(colours)
    for i, c in enumerate(colours):
        a0 = 2 * math.pi * i / n - math.pi / 2 - math.pi / n
        a1 = a0 + 2 * math.pi / n
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        s.path(f'M{cx} {cy}L{f(x0)} {f(y0)}A{r} {r} 0 0 1 {f(x1)} {f(y1)}Z',
               fill=s.lin([(0, light(c, 0.35)), (1, c)], 0, 0, 1, 1, gid='ls%d' % i), stroke=INK, sw=4)
    s.circle(cx, cy, r, fill='none', sw=6)
    # studs on the rim between the segments
    for i in range(n):
        a = 2 * math.pi * i / n - math.pi / 2 - math.pi / n
        s.circle(cx + (r + 4) * math.cos(a), cy + (r + 4) * math.sin(a), 5, fill='#ffffff', stroke=INK, sw=3)
    s.circle(cx, cy, 20, fill=s.lin([(0, '#fff6c0'), (1, '#e0a020')], gid='lh'), sw=6)
    s.circle(cx - 5, cy - 6, 5, fill='#ffffff', stroke=None, extra=' opacity="0.8"')
    # pointer at the top
    s.path(f'M{cx - 22} 14h44l-22 40z', fill=s.lin([(0, '#ff8a94'), (1, '#e0303a')], gid='lp'), sw=7)
    # a soft sheen over the upper-left segments
    s.path(f'M{cx} {cy}L{cx - r + 8} {cy}A{r - 8} {r - 8} 0 0 1 {cx} {cy - r + 8}Z', fill='#ffffff', stroke=None,
           extra=' opacity="0.18"')
    s.save('icon_lucky_spin')


# ---------------------------------------------------------------- rate: a star with a heart
def rate():
    s = Ink()
    d = rounded_star_path(118, 124, 108, 48, 5, -90, 0.16)
    drop_shadow(s, lambda: s.path(d, fill=INK, stroke=None))
    s.path(d, fill=s.lin([(0, '#fff08a'), (0.5, '#ffc83a'), (1, '#ff9a1f')], gid='rs'), sw=8)
    s.path(rounded_star_path(118, 128, 68, 30, 5, -90, 0.16), fill='#ffe36a', stroke=None, extra=' opacity="0.8"')
    gloss(s, 86, 84, 20, 8, -35, 0.7)
    heart = 'M186 236c-34-22-58-42-58-68c0-18 14-30 29-30c12 0 22 8 29 18c7-10 17-18 29-18c15 0 29 12 29 30c0 26-24 46-58 68z'
    s.path(heart, fill=INK, stroke=None, extra=' transform="translate(0 6)" opacity="0.3"')
    s.path(heart, fill=s.lin([(0, '#ff9ab0'), (0.5, '#ff3d6a'), (1, '#c41f48')], 0, 0, 1, 1, gid='rh'), sw=8)
    gloss(s, 156, 160, 10, 6, -40, 0.75)
    s.save('icon_rate')


# ---------------------------------------------------------------- plus: a round add button
def plus():
    s = Ink()
    col = '#4ae05a'
    drop_shadow(s, lambda: s.circle(128, 128, 108, fill=INK, stroke=None))
    s.circle(128, 128, 108, fill=shade(col, 0.45), sw=9)
    s.circle(128, 120, 100, fill=s.lin([(0, light(col, 0.4)), (1, col)], gid='pf'), stroke=None)
    s.circle(128, 128, 108, fill='none', sw=9)
    cross = 'M108 60h40v48h48v40h-48v48h-40v-48h-48v-40h48z'
    s.path(cross, fill=INK, stroke=None, extra=' transform="translate(0 6)" opacity="0.35"')
    s.path(cross, fill=s.lin([(0, '#ffffff'), (1, '#dff7e0')], gid='pc'), sw=7)
    s.ellipse(100, 64, 44, 20, fill='#ffffff', stroke=None, extra=' opacity="0.35" transform="rotate(-20 100 64)"')
    s.save('icon_plus')


# ---------------------------------------------------------------- counter pill
def counter_pill():
    """Behind a currency counter: the icon sits over the socket at the left, the number to its
    right, the add button over the right end."""
    s = Ink(512, 128)
    s.rect(6, 18, 500, 100, 50, fill=INK, stroke=None, extra=' opacity="0.3"')
    s.rect(6, 10, 500, 104, 52, fill=s.lin([(0, '#3b2d6e', 0.92), (1, '#1f1640', 0.92)], gid='cp'), sw=8)
    s.rect(16, 18, 480, 88, 44, fill='none', stroke='#7c6ad0', sw=4)
    s.rect(40, 20, 430, 26, 13, fill=s.lin([(0, '#ffffff', 0.22), (1, '#ffffff', 0.02)], gid='ch'), stroke=None)
    s.circle(62, 62, 40, fill=s.rad([(0, '#4a3c88'), (1, '#140e2e')], 0.4, 0.35, 0.8, gid='cs'), stroke=INK, sw=5)
    s.save('ui_counter_pill')


# ---------------------------------------------------------------- menu tab
def menu_tab():
    """The face of a main-menu navigation button: icon on the upper part, label on the band."""
    s = Ink()
    col = '#6a5cff'
    s.rect(14, 24, 228, 224, 40, fill=INK, stroke=None, extra=' opacity="0.3"')
    s.rect(14, 10, 228, 228, 40, fill=shade(col, 0.45), sw=8)  # lip
    s.rect(18, 12, 220, 206, 36, fill=s.lin([(0, light(col, 0.4)), (0.55, col), (1, mix(col, INK, 0.2))], gid='mf'),
           stroke=None)
    s.rect(30, 164, 196, 44, 18, fill=INK, stroke=None, extra=' opacity="0.35"')  # label band
    s.rect(36, 22, 184, 56, 26, fill=s.lin([(0, '#ffffff', 0.55), (1, '#ffffff', 0.06)], gid='mg'), stroke=None)
    s.rect(14, 10, 228, 228, 40, fill='none', sw=8)
    s.save('ui_menu_tab')


# ---------------------------------------------------------------- egg detail card
def egg_box():
    s = Ink(384, 512)
    s.rect(12, 22, 360, 480, 40, fill=INK, stroke=None, extra=' opacity="0.3"')
    s.rect(12, 12, 360, 480, 40, fill=s.lin([(0, '#8a7cc8'), (0.5, '#5a4a9a'), (1, '#3a2c70')], 0, 0, 1, 1, gid='ef'),
           sw=8)
    s.rect(20, 20, 344, 60, 30, fill='#ffffff', stroke=None, extra=' opacity="0.16"')
    # the lighter inner area the egg stands in
    s.rect(36, 40, 312, 428, 28, fill=s.rad([(0, '#8e80d8'), (0.55, '#5e4fa8'), (1, '#3b2d6e')], 0.45, 0.38, 0.75,
                                            gid='ei'), stroke=INK, sw=5)
    s.ellipse(192, 170, 120, 110, fill=s.glow('#ffffff', 'eg', 0.28), stroke=None)
    s.rect(48, 50, 288, 40, 20, fill='#ffffff', stroke=None, extra=' opacity="0.14"')
    s.rect(36, 40, 312, 428, 28, fill='none', stroke='#b8acff', sw=2, extra=' opacity="0.5"')
    for x, y in [(12, 12), (372, 12), (12, 492), (372, 492)]:
        s.circle(x + (14 if x < 100 else -14), y + (14 if y < 100 else -14), 9,
                 fill=s.lin([(0, '#fff1a0'), (1, '#e0a020')], gid='es'), stroke=INK, sw=4)
    s.save('ui_egg_box')


# ---------------------------------------------------------------- egg opening effects
EGG = 'M128 22C184 22 218 104 218 158C218 210 180 240 128 240C76 240 38 210 38 158C38 104 72 22 128 22Z'
CRACK = [(30, 140), (56, 120), (78, 146), (104, 118), (128, 148), (152, 118), (178, 146), (200, 120), (226, 140)]


def egg_shell():
    """Two shell halves flying apart with a few shards, near-white so the game tints them with
    the egg's colour; normal alpha, outlined like any solid sprite."""
    s = Ink()
    shell = s.lin([(0, '#ffffff'), (0.6, '#f2eee6'), (1, '#c9c2d8')], 0, 0, 1, 1, gid='es')
    s.clip(f'<polygon points="{pts([(0, 0), (256, 0)] + CRACK[::-1])}"/>', 'ct')
    s.clip(f'<polygon points="{pts(CRACK + [(256, 256), (0, 256)])}"/>', 'cb')
    s.g('transform="translate(128 136) scale(0.74) translate(-128 -128)"')  # room for the flight
    for clip, tr in (('ct', 'translate(-30 -50) rotate(-24 128 130)'), ('cb', 'translate(16 34) rotate(12 128 150)')):
        s.g(f'transform="{tr}"')
        s.g(f'clip-path="url(#{clip})"')
        s.path(EGG, fill=shell, stroke=None)
        s.path(EGG, fill='none', stroke=INK, sw=14)  # clipped: half of it shows, the outline's width
        s.end()
        s.line(CRACK, stroke=INK, sw=7)
        # the shell's thickness along the break
        s.line([(x, y + (5 if clip == 'ct' else -5)) for x, y in CRACK[1:-1]], stroke='#c9c2d8', sw=4)
        s.end()
    s.end()
    gloss(s, 84, 62, 8, 16, -20, 0.6)
    for x, y, r, rot in [(212, 46, 15, 20), (40, 220, 12, -30), (226, 150, 10, 50), (30, 104, 9, 10)]:
        s.poly([(x - r, y + r * 0.6), (x, y - r), (x + r, y + r * 0.4)], fill=shell, sw=5,
               extra=f' transform="rotate({rot} {x} {y})"')
    s.save('fx_egg_shell')


def hatch_burst():
    """A star burst for the moment the egg opens: long white spikes, a bright core, sparkles.
    White on transparent for additive blending; the game tints it with the grade colour."""
    s = Ink()
    fade = s.rad([(0, '#ffffff', 1), (0.4, '#ffffff', 0.75), (0.8, '#fffbe8', 0.25), (1, '#fffbe8', 0)], gid='hbf')
    s.circle(128, 128, 127, fill=s.glow('#fff6d8', 'hbg', 0.45), stroke=None)
    s.poly(star_pts(128, 128, 124, 22, 8, -90), fill=fade, stroke=None)
    s.poly(star_pts(128, 128, 84, 18, 8, -67.5), fill=fade, stroke=None, extra=' opacity="0.8"')
    s.circle(128, 128, 34, fill=s.rad([(0, '#ffffff'), (0.6, '#ffffff', 0.8), (1, '#ffffff', 0)], gid='hbc'), stroke=None)
    for x, y, r in [(50, 54, 12), (210, 70, 9), (196, 206, 12), (60, 196, 8), (128, 22, 7), (236, 128, 7)]:
        sparkle(s, x, y, r, 0.9)
    s.save('fx_hatch_burst')


for fn in [light_rays, start_glow, hero_shop, pet_shop, lucky_spin, rate, plus, counter_pill, menu_tab, egg_box,
           egg_shell, hatch_burst]:
    fn()
