"""The lab's terrain family: soot-dark slate walls under a copper rail, an iron ladder with copper
rungs, an iron grating for a ledge. The slate stays darker than the glazed tiles behind it."""

from pixel import hexc, hash2
from sets.common import blank, finish
from sets.family import PIECES, block_face, dark_bottom, lit_top

SHEET = 'tiles'

SLATE, SLATE_JOINT, SLATE_EDGE, SLATE_SHADE = hexc('#2f3440'), hexc('#161a22'), hexc('#3d4452'), hexc('#262a34')
COPPER, COPPER_HI, COPPER_LO = hexc('#b8703a'), hexc('#f0b27a'), hexc('#6a3a1a')
IRON, IRON_HI, IRON_LO = hexc('#505866'), hexc('#8a94a4'), hexc('#262a32')
VERDIGRIS = hexc('#4f8f7a')
UNDERSIDE = hexc('#0a0c12')


def wall(piece):
    c = block_face(SLATE, SLATE_JOINT, SLATE_EDGE, SLATE_SHADE, 41, course_h=16, block_w=16, spread=0.04)
    # rivet heads at the block corners: the lab is bolted together
    for y in range(2, 32, 16):
        for x in (2, 13, 18, 29):
            c.set(x, y + 1, IRON_HI)
            c.set(x, y + 2, IRON_LO)
    if piece == 'top':
        lit_top(c, COPPER_HI, COPPER, COPPER_LO, SLATE_JOINT)
        for x in range(32):
            if hash2(x // 3, 0, 17) > 0.7:
                c.set(x, 2, VERDIGRIS)
    elif piece == 'bottom':
        dark_bottom(c, COPPER, UNDERSIDE)
    return c


def ladder(piece):
    c = blank()
    top = 4 if piece == 'top' else 0
    for x0 in (6, 23):
        c.rect(x0, top, 3, 32 - top, IRON)
        c.vline(x0, top, 31, IRON_HI)
        c.vline(x0 + 2, top, 31, IRON_LO)
    for y in range(6 if piece == 'top' else 3, 32, 8):
        c.rect(9, y, 14, 2, COPPER)
        c.hline(9, 22, y, COPPER_HI)
        c.hline(9, 22, y + 2, COPPER_LO)
    if piece == 'top':
        for x0 in (6, 23):
            c.rect(x0 - 1, 1, 5, 3, IRON_HI)
    if piece == 'bottom':
        for x0 in (6, 23):
            c.rect(x0 - 1, 29, 5, 3, IRON_LO)
    return finish(c)


def ledge():
    c = blank()
    c.rect(0, 0, 32, 6, IRON)
    c.hline(0, 31, 0, IRON_HI)
    c.hline(0, 31, 5, IRON_LO)
    for x in range(2, 32, 4):
        c.rect(x, 2, 2, 2, IRON_LO)          # the grating's holes
    for x0 in (4, 24):
        c.rect(x0, 6, 4, 2, COPPER)
        c.line(x0 + 1, 8, x0 + 2 + (2 if x0 < 16 else -2), 12, COPPER_LO)
    return c


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    for piece in PIECES:
        spr('labwall_' + piece, wall(piece))
        spr('labladder_' + piece, ladder(piece))
    spr('labledge', ledge())


def templates(tiled, entity):
    return {'LabWallMC': tiled('LabWallMC', 'labwall', 'labwall'),
            'LabLadderMC': tiled('LabLadderMC', 'labladder', 'labladder', 'Ladder'),
            'LabLedgeMC': entity('LabLedgeMC', 'Ledge', {}, 'tiles/labledge')}
