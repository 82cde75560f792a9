"""The Egypt set, deep in the tomb: a painted plaster wall behind the level (dark ochre courses under a
faded frieze of glyphs), the tomb's terrain family (limestone blocks under a lapis and gold band, a
cedar ladder, a carved lintel for a ledge) and its props: canopic urns, wall torches, hieroglyph panels.
The wall stays dark so every figure's rim reads against it."""

import math

from pixel import Canvas, hexc, hash2, mix
from sets.common import blank, finish
from sets.family import PIECES, block_face, dark_bottom, lit_top

SHEET = 'tiles'
SCENERY = 'scenery'
ANCHOR = (16, 16)

PLASTER, PLASTER_LO, PLASTER_SEAM = hexc('#2a1f18'), hexc('#221913'), hexc('#17110d')
FRIEZE, FRIEZE_INK = hexc('#2c2430'), hexc('#3e3040')
LIME, LIME_JOINT, LIME_EDGE, LIME_SHADE = hexc('#4a4034'), hexc('#1e1912'), hexc('#5a4e3e'), hexc('#3c3428')
LAPIS, LAPIS_HI, GOLD, GOLD_HI, GOLD_LO = hexc('#24408a'), hexc('#4a6ac0'), hexc('#c89a30'), hexc('#f0d070'), hexc('#7a5a18')
CEDAR, CEDAR_HI, CEDAR_LO = hexc('#6a4028'), hexc('#96603a'), hexc('#3a2214')
UNDERSIDE = hexc('#0c0908')
CLAY, CLAY_HI, CLAY_LO = hexc('#8a5a3a'), hexc('#b8805a'), hexc('#4e301e')
FLAME, FLAME_HI, FLAME_CORE = hexc('#e05a1a'), hexc('#ffa030'), hexc('#fff0b0')
INK, OCHRE, TEAL = hexc('#1a1410'), hexc('#a07030'), hexc('#3a8070')


def wall_texture():
    """Plaster in wide courses; every other course carries a row of faint glyphs."""
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            course, cy = y // 16, y % 16
            offset = 16 * (course % 2)
            bx, cx = (x + offset) // 32, (x + offset) % 32
            col = PLASTER if hash2(bx % 2, course, 71) > 0.4 else PLASTER_LO
            if hash2(x, y, 73) > 0.93:
                col = mix(col, PLASTER_SEAM, 0.5)
            if cy == 15 or cx == 31:
                col = PLASTER_SEAM
            c.put(x, y, col)
    # the frieze: a darker violet band with incised signs, quiet as a shadow
    for y in range(18, 29):
        for x in range(64):
            c.put(x, y, FRIEZE if y not in (18, 28) else PLASTER_SEAM)
    for k in range(4):
        x0 = 4 + k * 16
        kind = k % 4
        if kind == 0:                      # an eye
            for x in range(x0, x0 + 8):
                c.put(x, 22 + (1 if x in (x0, x0 + 7) else 0), FRIEZE_INK)
                c.put(x, 25 - (1 if x in (x0, x0 + 7) else 0), FRIEZE_INK)
            c.put(x0 + 4, 23, FRIEZE_INK)
            c.put(x0 + 4, 24, FRIEZE_INK)
        elif kind == 1:                    # an ankh
            for y in range(21, 27):
                c.put(x0 + 3, y, FRIEZE_INK)
            for x in range(x0, x0 + 7):
                c.put(x, 23, FRIEZE_INK)
            c.put(x0 + 2, 20, FRIEZE_INK)
            c.put(x0 + 4, 20, FRIEZE_INK)
        elif kind == 2:                    # water
            for x in range(x0, x0 + 9):
                c.put(x, 23 + (x % 2), FRIEZE_INK)
                c.put(x, 25 + (x % 2), FRIEZE_INK)
        else:                              # a bird
            for x in range(x0, x0 + 6):
                c.put(x, 23, FRIEZE_INK)
            c.put(x0 + 5, 22, FRIEZE_INK)
            c.put(x0 + 1, 24, FRIEZE_INK)
            c.put(x0 + 2, 25, FRIEZE_INK)
            c.put(x0 + 3, 26, FRIEZE_INK)
    return c


def wall(piece):
    c = block_face(LIME, LIME_JOINT, LIME_EDGE, LIME_SHADE, 77, course_h=16, block_w=32, spread=0.05)
    for k in range(3):                     # hairline cracks in old limestone
        x, y = 3 + int(hash2(k, 3, 79) * 26), 8 + int(hash2(k, 4, 79) * 18)
        c.set(x, y, LIME_SHADE)
        c.set(x + 1, y + 1, LIME_SHADE)
    if piece == 'top':
        lit_top(c, GOLD_HI, GOLD, GOLD_LO, LIME_JOINT, rows=4)
        for x in range(32):                # the painted band under the gilded edge
            band = LAPIS if (x // 4) % 2 == 0 else LAPIS_HI
            c.set(x, 5, band)
            c.set(x, 6, band)
            c.set(x, 7, LIME_JOINT)
    elif piece == 'bottom':
        dark_bottom(c, GOLD, UNDERSIDE)
    return c


def ladder(piece):
    c = blank()
    top = 4 if piece == 'top' else 0
    for x0 in (6, 23):
        c.rect(x0, top, 3, 32 - top, CEDAR)
        c.vline(x0, top, 31, CEDAR_HI)
        c.vline(x0 + 2, top, 31, CEDAR_LO)
    for y in range(6 if piece == 'top' else 3, 32, 8):
        c.rect(9, y, 14, 3, CEDAR)
        c.hline(9, 22, y, CEDAR_HI)
        c.hline(9, 22, y + 2, CEDAR_LO)
        for x0 in (6, 23):
            c.set(x0 + 1, y + 1, GOLD)     # gilded pegs
    if piece == 'top':
        for x0 in (6, 23):
            c.rect(x0 - 1, 1, 5, 3, GOLD)
            c.hline(x0 - 1, x0 + 3, 1, GOLD_HI)
    return finish(c)


def ledge():
    c = blank()
    c.rect(0, 0, 32, 8, LIME_EDGE)
    c.hline(0, 31, 0, GOLD_HI)
    c.hline(0, 31, 1, GOLD)
    for x in range(32):
        c.set(x, 3, LAPIS if (x // 4) % 2 == 0 else LAPIS_HI)
        c.set(x, 4, LAPIS if (x // 4) % 2 == 0 else LAPIS_HI)
    c.hline(0, 31, 7, LIME_JOINT)
    for x in range(2, 32, 8):              # lotus buds carved under the lintel
        c.rect(x + 1, 8, 3, 2, LIME_SHADE)
        c.set(x + 2, 10, LIME_SHADE)
    return c


def urn():
    """A canopic jar with a jackal's head for a lid."""
    c = Canvas(32, 32)
    for y in range(12, 31):
        r = 7 + 3 * math.sin(math.pi * (y - 10) / 22)
        for x in range(32):
            d = x - 16
            if abs(d) <= r:
                col = CLAY_HI if d < -r * 0.4 else CLAY_LO if d > r * 0.5 else CLAY
                c.set(x, y, col)
    c.rect(10, 30, 12, 2, CLAY_LO)
    for x in range(9, 24):                 # a painted band of glyphs
        c.set(x, 19, TEAL)
        c.set(x, 22, TEAL)
        if x % 3 == 0:
            c.set(x, 20, INK)
            c.set(x, 21, INK)
    c.rect(11, 9, 10, 3, OCHRE)            # the lid
    c.rect(12, 4, 8, 5, INK)               # the jackal's head
    c.set(13, 1, INK)
    c.set(13, 2, INK)
    c.set(13, 3, INK)
    c.set(18, 2, INK)
    c.set(18, 3, INK)
    c.rect(20, 6, 3, 2, INK)
    c.set(14, 5, GOLD)
    return finish(c)


def torch(frame):
    """A bronze bracket with a burning bundle; the halo flickers."""
    c = Canvas(32, 64)
    c.rect(14, 24, 4, 22, CEDAR)
    c.vline(14, 24, 45, CEDAR_HI)
    c.rect(10, 40, 12, 3, GOLD_LO)         # the bracket into the wall
    c.rect(12, 43, 8, 3, GOLD_LO)
    c.rect(12, 20, 8, 5, GOLD)
    c.hline(12, 19, 20, GOLD_HI)
    lick = [0, 1, 2, 1][frame % 4]
    for y in range(4 + lick, 20):
        k = (y - 4 - lick) / max(1, 16 - lick)
        half = 1 + 4 * k + (1 if (y + frame) % 3 == 0 else 0)
        for x in range(int(16 - half), int(16 + half) + 1):
            d = abs(x - 16) / max(1.0, half)
            col = FLAME_CORE if d < 0.35 and k > 0.4 else FLAME_HI if d < 0.7 else FLAME
            c.set(x + (1 if frame % 2 and y < 10 else 0), y, col)
    c = finish(c)
    halo = Canvas(32, 64)
    for y in range(0, 34):
        for x in range(32):
            d = math.hypot(x - 16, y - 13)
            if d < 16:
                halo.set(x, y, hexc('#ff9040', (int(56 * (1 - d / 16)) // 12) * 12 + lick * 4))
    halo.blit(c)
    return halo


def glyph_panel():
    """A carved panel two tiles square: a framed column of signs and a seated figure."""
    c = Canvas(64, 64)
    stone, stone_lo = hexc('#3a3028'), hexc('#2e261f')
    for y in range(2, 62):
        for x in range(2, 62):
            c.set(x, y, stone if hash2(x // 4, y // 4, 83) > 0.3 else stone_lo)
    for x in range(2, 62):
        for y in (2, 3, 60, 61):
            c.set(x, y, GOLD_LO)
    for y in range(2, 62):
        for x in (2, 3, 60, 61):
            c.set(x, y, GOLD_LO)
    # three columns of signs in ochre and teal
    for col, x0 in enumerate((8, 20, 32)):
        for row in range(5):
            y0 = 8 + row * 10
            kind = int(hash2(col, row, 85) * 4)
            ink = OCHRE if (col + row) % 2 else TEAL
            if kind == 0:
                c.rect(x0, y0 + 2, 7, 3, ink)
            elif kind == 1:
                c.disc(x0 + 3, y0 + 3, 2.5, ink)
            elif kind == 2:
                for x in range(x0, x0 + 8):
                    c.set(x, y0 + 2 + (x % 2), ink)
                    c.set(x, y0 + 5 + (x % 2), ink)
            else:
                c.vline(x0 + 3, y0, y0 + 6, ink)
                c.hline(x0, x0 + 6, y0 + 2, ink)
    # a seated figure in profile on the right
    c.disc(51, 14, 3, INK)
    c.rect(48, 18, 6, 14, TEAL)
    c.rect(46, 30, 10, 4, OCHRE)
    c.rect(46, 34, 3, 16, OCHRE)
    c.rect(44, 50, 12, 3, INK)
    c.line(54, 22, 58, 18, INK)
    return finish(c)


def build(art):
    art.texture('bg/egypt_wall', wall_texture())
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    for piece in PIECES:
        spr('tombwall_' + piece, wall(piece))
        spr('tombladder_' + piece, ladder(piece))
    spr('tombledge', ledge())
    scenery = lambda name, canvas: art.sprite('%s/%s' % (SCENERY, name), canvas, ANCHOR)
    scenery('urn', urn())
    scenery('glyphs', glyph_panel())
    art.anim('BgTorchMC', 'idle', [scenery('torch_%d' % i, torch(i)) for i in range(4)], time=0.11)


def templates(tiled, entity):
    return {'TombWallMC': tiled('TombWallMC', 'tombwall', 'tombwall'),
            'TombLadderMC': tiled('TombLadderMC', 'tombladder', 'tombladder', 'Ladder'),
            'TombLedgeMC': entity('TombLedgeMC', 'Ledge', {}, 'tiles/tombledge')}


def background_templates(bg):
    return {'background/BgUrnMC': bg('BgUrnMC', 'scenery/urn'),
            'background/BgTorchMC': bg('BgTorchMC', 'scenery/torch_0', 'BgTorchMC'),
            'background/BgGlyphMC': bg('BgGlyphMC', 'scenery/glyphs')}
