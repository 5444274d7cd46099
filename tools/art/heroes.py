from lib import *

def hero_1():  # jet fighter: blue and white, red wingtips
    s = S(); B = '#2f7bff'
    s.mpath('M 140 104 L 238 170 L 240 194 L 150 184 Z', s.shade(B), s.shade(B, True))
    s.mpath('M 226 166 L 240 172 L 240 194 L 226 192 Z', '#ff4a5a', sw=4)
    s.mpath('M 146 196 L 194 222 L 194 238 L 146 232 Z', s.shade(dark(B, .2)), s.shade(dark(B, .2), True))
    s.mpath('M 134 150 L 158 176 L 156 214 L 136 206 Z', s.shade('#dfe8ff'), s.shade('#dfe8ff', True), sw=4)
    nozzle(s, 114, 232, 18, 18); nozzle(s, 142, 232, 18, 18)
    s.path(sym([(128, 10), (140, 36), (150, 90), (155, 150), (153, 208), (146, 230)], smooth=False), s.shade('#eef3ff'))
    s.path('M 128 14 L 137 38 L 128 44 L 119 38 Z', '#ff4a5a', sw=3)
    s.path(sym([(128, 120), (146, 150), (146, 212), (134, 222)]), s.shade(B), sw=4)
    glass(s, 128, 86, 12, 26)
    highlight(s, 'M 122 40 L 112 130 L 106 190 L 116 130 Z', .5)
    s.mpath('M 176 146 L 204 166 L 202 172 L 176 156 Z', '#ffffff', stroke=None, op=.35)
    return s

def hero_2():  # dragon rider: emerald dragon, gold belly, rider in red
    s = S(); G = '#2fbf6a'; M = '#7fe0a0'
    wing = 'M 142 96 C 176 70 216 58 246 74 C 236 100 240 124 228 148 C 214 138 206 146 200 160 C 188 150 176 156 170 170 C 160 160 150 162 144 168 Z'
    s.mpath(wing, s.lin([(0, light(M, .3)), (1, dark(G, .3))], .2, 0, .8, 1), s.lin([(0, light(M, .3)), (1, dark(G, .3))], .8, 0, .2, 1))
    s.mpath('M 146 100 C 180 84 214 74 244 76', 'none', sw=6)
    for d in ('M 150 104 L 228 148', 'M 150 110 L 200 160', 'M 148 118 L 170 170'):
        s.mpath(d, 'none', stroke=dark(G, .35), sw=3)
    # tail curling down
    s.path('M 118 186 C 110 214 128 230 140 244 L 132 222 C 124 212 128 198 140 186 Z', s.shade(G), sw=4)
    s.path('M 140 244 L 152 238 L 142 232 Z', '#ffd84a', sw=3)
    nozzle(s, 104, 200, 16, 20, flame='#ff8a2a', body='#8a6a3a'); nozzle(s, 152, 200, 16, 20, flame='#ff8a2a', body='#8a6a3a')
    s.path(sym([(128, 60), (140, 80), (150, 120), (152, 160), (142, 196), (128, 204)], smooth=True), s.shade(G))
    s.path(sym([(128, 100), (136, 130), (136, 170), (128, 186)], smooth=True), '#ffd36a', stroke=None, op=.55)
    # head with horns
    s.mpath('M 136 38 L 152 10 L 146 42 Z', '#ffe9a8', sw=4)
    s.path(sym([(128, 18), (140, 26), (146, 50), (138, 72), (128, 76)], smooth=True), s.shade(G))
    s.mpath('M 138 36 L 144 40 L 140 46 Z', '#ffe34a', sw=2)
    # rider
    s.ellipse(128, 132, 22, 16, '#8a4a2a')
    s.path(sym([(128, 104), (146, 120), (144, 146), (128, 150)], smooth=True), s.shade('#e8443a'))
    s.circle(128, 112, 13, s.shade('#ffcc3a'))
    s.path('M 118 108 Q 128 100 138 108 L 136 114 Q 128 110 120 114 Z', '#2a3a6a', sw=2)
    highlight(s, 'M 120 64 C 114 90 114 130 120 170 C 122 130 122 96 126 66 Z', .35)
    return s

def hero_3():  # mecha: white armour, orange trims, blue visor
    s = S(); Wt = '#e6ebf5'; O = '#ff8a2a'
    # legs and foot thrusters
    s.mpath('M 140 170 L 170 170 L 174 218 L 144 222 Z', s.shade('#b9c2d6'), s.shade('#b9c2d6', True))
    nozzle(s, 98, 226, 22, 16); nozzle(s, 158, 226, 22, 16)
    # rifle held forward
    s.rect(176, 28, 14, 110, s.shade('#59607a'), rx=4)
    s.rect(172, 96, 22, 30, s.shade('#3e4458'), rx=5)
    s.circle(183, 30, 5, '#7fe8ff', sw=3)
    # backpack
    s.rect(102, 128, 52, 66, s.shade('#9aa3ba'), rx=10)
    nozzle(s, 114, 196, 16, 18, flame='#7fd8ff'); nozzle(s, 142, 196, 16, 18, flame='#7fd8ff')
    # torso
    s.path(sym([(128, 70), (158, 78), (164, 118), (150, 150), (128, 156)], smooth=False), s.shade(Wt))
    s.path(sym([(128, 96), (146, 100), (140, 130), (128, 134)]), s.shade(O), sw=4)
    # arms
    s.mpath('M 170 96 L 190 104 L 192 142 L 176 146 Z', s.shade(Wt), s.shade(Wt, True), sw=5)
    # shoulder pads
    s.mpath('M 156 74 C 180 62 206 72 206 96 C 194 106 172 106 158 98 Z', s.shade(Wt), s.shade(Wt, True))
    s.mpath('M 170 72 C 186 70 198 78 200 90', 'none', stroke=O, sw=6)
    # head with V fin
    s.path(sym([(128, 46), (142, 52), (144, 72), (128, 78)], smooth=True), s.shade(Wt))
    s.mpath('M 130 50 L 164 22 L 138 60 Z', '#ffd23a', sw=3)
    s.path('M 116 62 L 140 62 L 138 70 L 118 70 Z', '#38b8ff', sw=3)
    s.circle(128, 52, 4, '#ff3a5a', sw=2)
    highlight(s, 'M 110 82 L 124 78 L 120 120 L 112 112 Z', .5)
    return s

def hero_4():  # phoenix: crimson, orange, gold flame feathers
    s = S(); R = '#ff4a2a'; Y = '#ffc23a'
    for i, d in enumerate(['M 132 170 C 120 200 106 220 96 246 C 118 232 126 214 130 196 Z',
                           'M 124 170 C 136 200 150 222 160 246 C 138 232 130 214 126 196 Z',
                           'M 128 170 C 124 200 126 226 128 250 C 132 226 134 200 128 170 Z']):
        s.path(d, s.lin([(0, R), (.6, '#ff8a2a'), (1, light(Y, .4))]), sw=4)
    fe = 'M 140 110 C 170 80 210 60 246 56 L 232 78 L 250 90 L 226 104 L 240 122 L 212 126 L 220 146 L 190 140 L 190 160 L 160 148 Z'
    s.mpath(fe, s.lin([(0, Y), (.5, '#ff7a2a'), (1, dark(R, .2))], .9, 0, .1, 1), s.lin([(0, Y), (.5, '#ff7a2a'), (1, dark(R, .2))], .1, 0, .9, 1))
    s.mpath('M 150 112 C 180 94 210 80 236 72', 'none', stroke='#fff0a0', sw=3, op=.8)
    s.mpath('M 154 124 C 180 112 200 104 222 102', 'none', stroke='#fff0a0', sw=3, op=.6)
    s.path(sym([(128, 48), (142, 62), (148, 110), (144, 160), (134, 184), (128, 188)], smooth=True), s.shade(R))
    s.path(sym([(128, 90), (136, 120), (132, 160), (128, 166)], smooth=True), Y, stroke=None, op=.6)
    nozzle(s, 112, 178, 14, 14, flame='#ffe36a', body='#8a2a1a'); nozzle(s, 144, 178, 14, 14, flame='#ffe36a', body='#8a2a1a')
    # head, beak and crest
    s.mpath('M 132 30 C 140 16 150 10 160 8 C 152 18 146 28 140 40 Z', Y, sw=3)
    s.path(sym([(128, 26), (140, 36), (142, 56), (128, 66)], smooth=True), s.shade(R))
    s.path('M 122 28 L 128 8 L 134 28 Z', '#ffd23a', sw=3)
    s.mpath('M 134 40 L 140 42 L 136 48 Z', '#ffffff', sw=2)
    highlight(s, 'M 122 64 C 116 90 116 130 122 160 C 124 120 124 90 126 66 Z', .4)
    return s

def hero_5():  # saucer: violet rim, silver hull, green pilot under a dome
    s = S(); V = '#8a5cff'
    nozzle(s, 100, 206, 22, 26, flame='#c08aff'); nozzle(s, 156, 206, 22, 26, flame='#c08aff'); nozzle(s, 128, 214, 20, 22, flame='#c08aff')
    s.path('M 128 22 L 140 60 L 116 60 Z', s.shade('#c7cbe0'), sw=4)
    s.circle(128, 22, 7, '#ff5ad2', sw=3)
    s.ellipse(128, 132, 112, 76, s.shade('#b9bfd8'))
    s.ellipse(128, 132, 112, 76, 'none', stroke=V, sw=14, op=1)
    s.ellipse(128, 132, 119, 83, 'none', sw=4)
    s.ellipse(128, 132, 104, 69, 'none', sw=3)
    for i in range(10):
        a = math.radians(i * 36 + 18)
        s.circle(128 + 112 * math.cos(a), 132 + 76 * math.sin(a), 5, ['#7fffd4', '#ffe36a'][i % 2], sw=2.5)
    s.ellipse(128, 136, 74, 46, s.lin([(0, '#eef0fa'), (1, '#8a90ae')]), sw=4)
    s.ellipse(128, 122, 46, 40, s.lin([(0, '#d6c8ff', .9), (1, '#5a3ac8', .9)], .3, 0, .7, 1))
    s.ellipse(128, 126, 18, 20, s.shade('#5ae07a'), sw=4)
    s.ellipse(121, 120, 5, 7, '#1b1433', stroke=None); s.ellipse(135, 120, 5, 7, '#1b1433', stroke=None)
    s.ellipse(112, 104, 16, 10, '#ffffff', stroke=None, op=.55, rot=-25)
    return s

def hero_6():  # witch on a broom-rocket: purple hat, magenta cape, orange hair
    s = S(); P = '#7a3cff'
    s.rect(120, 16, 16, 200, s.lin([(0, '#c98a4a'), (1, '#6a3a1a')], 0, 0, 1, 0), rx=7)
    s.path('M 102 176 L 154 176 L 160 214 L 96 214 Z', s.shade('#e8ecf5'))
    s.path('M 96 196 L 160 196', 'none', stroke='#ff4a5a', sw=8)
    nozzle(s, 128, 222, 34, 20, flame='#ff9a3a')
    s.mpath('M 158 206 L 172 236 L 150 220 Z', '#ff4a5a', sw=4)
    s.path(sym([(128, 86), (160, 102), (188, 168), (168, 176), (150, 168), (128, 178)], smooth=True), s.lin([(0, '#ff5ab8'), (1, '#8a1a6a')]))
    s.path(sym([(128, 110), (150, 120), (164, 164), (150, 160), (128, 166)], smooth=True), '#ff9a3a', stroke=None, op=.5)
    s.mpath('M 150 102 C 168 110 178 126 182 140 L 170 142 C 164 128 156 118 146 114 Z', s.shade(P), s.shade(P, True), sw=4)
    s.mpath('M 176 138 L 184 134 L 188 146 L 178 148 Z', '#ffd8b0', sw=3)
    s.path(sym([(128, 70), (148, 78), (156, 104), (128, 112)], smooth=True), '#ff8a2a')
    s.ellipse(128, 84, 48, 22, s.shade(P))
    s.path('M 104 84 C 110 60 120 40 150 24 C 140 44 146 62 152 84 Z', s.shade(light(P, .1)))
    s.path('M 108 78 C 128 72 140 74 150 78 L 150 86 C 136 82 120 82 106 86 Z', '#ffd23a', sw=3)
    s.path('M 150 24 L 160 18 L 156 30 Z', '#ffd23a', sw=3)
    highlight(s, 'M 116 72 C 120 56 130 42 142 32 C 132 46 126 60 124 74 Z', .4)
    return s

def hero_7():  # crystal ship: faceted cyan and pink crystals
    s = S(); C = '#3fe0ff'; Pk = '#ff6ad8'
    def crystal(top, mid_y, half_w, bot, c):
        x = top[0]
        s.path(poly([top, (x + half_w, mid_y), bot, (x - half_w, mid_y)]), c, sw=4.5)
        s.path(poly([top, (x, mid_y), bot, (x + half_w, mid_y)]), dark(c, .35), stroke=None, op=.8)
        s.path(poly([top, (x - half_w, mid_y), (x, mid_y)]), light(c, .55), stroke=None, op=.9)
        s.path(poly([top, (x - half_w, mid_y), bot, (x + half_w, mid_y)]), 'none', sw=4.5)
    s.mpath('M 150 120 L 232 168 L 226 186 L 156 170 Z', s.lin([(0, light(Pk, .4)), (1, dark(Pk, .3))], 0, 0, 1, 1), s.lin([(0, light(Pk, .4)), (1, dark(Pk, .3))], 1, 0, 0, 1), sw=4.5)
    crystal((196, 108), 160, 20, (196, 224), Pk)
    crystal((60, 108), 160, 20, (60, 224), Pk)
    for cx in (110, 146):
        s.circle(cx, 226, 14, s.glow('#7ff8ff'), stroke=None)
        s.path(poly([(cx, 212), (cx + 9, 222), (cx, 236), (cx - 9, 222)]), '#c8ffff', sw=3.5)
    crystal((128, 10), 130, 34, (128, 222), C)
    s.circle(128, 124, 10, '#ffffff', sw=3.5)
    s.circle(128, 124, 22, s.glow('#ffffff'), stroke=None)
    return s

def hero_8():  # steampunk biplane: mahogany and brass
    s = S(); Wd = '#b8663a'; Br = '#e0b04a'
    s.path('M 128 176 L 186 196 L 184 214 L 128 206 L 72 214 L 70 196 Z', s.shade(Wd))
    s.rect(16, 112, 224, 30, s.shade(dark(Wd, .15)), rx=14)  # lower wing
    for x in (54, 202): s.path('M %d 100 L %d 124' % (x, x), 'none', stroke=Br, sw=5)
    nozzle(s, 96, 226, 14, 26, flame='#ffb54a', body='#8a6a3a'); nozzle(s, 160, 226, 14, 26, flame='#ffb54a', body='#8a6a3a')
    s.path(sym([(128, 38), (146, 52), (150, 120), (142, 200), (132, 226)], smooth=True), s.shade('#d2503a'))
    s.rect(6, 82, 244, 34, s.shade(Wd), rx=16)  # upper wing
    s.rect(30, 88, 40, 6, '#ffe1a0', stroke=None, op=.5, rx=3); s.rect(186, 88, 40, 6, '#ffe1a0', stroke=None, op=.5, rx=3)
    s.mpath('M 150 150 C 170 150 176 168 168 190', 'none', stroke=Br, sw=6)
    s.circle(128, 34, 17, s.shade(Br))
    s.ellipse(128, 26, 70, 9, '#ffffff', stroke=None, op=.25)
    s.path('M 62 26 L 194 26', 'none', stroke=INK, sw=6, op=.9)
    s.path('M 66 26 L 190 26', 'none', stroke='#d8d2c0', sw=2.5, op=.8)
    s.circle(128, 34, 6, INK, stroke=None)
    s.circle(128, 144, 18, '#6a3a1a', sw=4)
    s.circle(128, 142, 12, s.shade('#7a4a2a'), sw=3)
    s.path('M 116 138 L 140 138', 'none', stroke=INK, sw=5)
    s.circle(121, 138, 4, '#7fe8ff', sw=2); s.circle(135, 138, 4, '#7fe8ff', sw=2)
    s.path('M 134 150 C 150 160 160 168 170 166', 'none', stroke='#ffffff', sw=4)
    return s

def hero_9():  # star knight: gold and white armour, royal blue cape
    s = S(); Gd = '#ffc83a'; Bl = '#3a5cff'
    s.path(sym([(128, 98), (168, 110), (200, 206), (172, 226), (150, 212), (128, 228)], smooth=True), s.lin([(0, Bl), (1, dark(Bl, .45))]))
    s.path(sym([(128, 110), (150, 118), (170, 196), (150, 200), (128, 212)], smooth=True), light(Bl, .3), stroke=None, op=.35)
    nozzle(s, 106, 224, 18, 20, flame='#7fd8ff'); nozzle(s, 150, 224, 18, 20, flame='#7fd8ff')
    s.rect(164, 22, 14, 84, s.lin([(0, '#ffffff'), (1, '#9ad8ff')], 0, 0, 1, 0), rx=6)
    s.circle(171, 20, 12, s.glow('#9ae8ff'), stroke=None)
    s.rect(154, 100, 34, 10, s.shade(Gd), rx=4, sw=4)
    s.path(sym([(128, 78), (156, 86), (160, 130), (146, 160), (128, 164)], smooth=True), s.shade('#eef2ff'))
    s.path(poly(star_pts(128, 124, 5, 20, 8)), s.shade(Gd), sw=3.5)
    s.mpath('M 150 84 C 170 76 192 84 192 108 C 178 116 160 112 152 104 Z', s.shade(Gd), s.shade(Gd, True))
    s.mpath('M 176 112 L 186 118 L 180 132 L 170 124 Z', s.shade('#eef2ff'), sw=4)
    s.circle(128, 66, 20, s.shade('#eef2ff'))
    s.path('M 128 38 C 140 30 148 40 146 52 C 140 46 134 46 128 50 Z', '#ff4a6a', sw=3.5)
    s.path('M 116 66 L 140 66', 'none', stroke=INK, sw=5)
    s.path('M 128 48 L 128 84', 'none', stroke=Gd, sw=5)
    highlight(s, 'M 114 60 C 116 52 122 48 128 48 C 122 54 118 60 118 68 Z', .6)
    return s

if __name__ == '__main__':
    for i in range(1, 10):
        print('hero_%d' % i, globals()['hero_%d' % i]().save('hero_%d' % i))
