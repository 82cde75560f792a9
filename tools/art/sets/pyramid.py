"""The pyramid set: a desert night sky with a low warm horizon, a band of dunes and pyramids, its
own cloud band, and the terrain family of the tombs (sandstone walls under a pale lintel, a rope
ladder with palm-wood rungs, a stone slab for a ledge)."""

import math

from pixel import Canvas, hexc, hash2, mix
from sets.common import blank, finish
from sets.family import PIECES, block_face, dark_bottom, lit_top

SHEET = 'tiles'

SKY_TOP, SKY_MID, SKY_LOW = hexc('#0a0a22'), hexc('#2a1e4a'), hexc('#5a3048')
# The nearest dunes are as dark as the bottom of the sky, so the band never shows a lower edge.
DUNE_NEAR = hexc('#1e1424')

SAND, SAND_JOINT, SAND_EDGE, SAND_SHADE = hexc('#6a5034'), hexc('#30231a'), hexc('#7c6040'), hexc('#5a4228')
LINTEL, LINTEL_HI, LINTEL_LO = hexc('#b89a66'), hexc('#e8d4a0'), hexc('#806640')
GLYPH = hexc('#4a3622')
ROPE, ROPE_HI, ROPE_LO = hexc('#9a7a4a'), hexc('#c8a870'), hexc('#5a4226')
PALM, PALM_HI, PALM_LO = hexc('#7a5030'), hexc('#a87048'), hexc('#43281a')
UNDERSIDE = hexc('#140e0c')


def sky():
    """Night over the desert: banded from deep blue to a dusky rose at the horizon, many stars."""
    w, h = 256, 384
    c = Canvas(w, h)
    bands = 20

    def tone(k):
        if k < 0.55:
            return mix(SKY_TOP, SKY_MID, k / 0.55)
        return mix(SKY_MID, SKY_LOW, min(1.0, (k - 0.55) / 0.3)) if k < 0.85 else mix(SKY_LOW, DUNE_NEAR, min(1.0, (k - 0.85) / 0.1))

    for y in range(h):
        t = y / (h - 1)
        k = int(t * bands) / bands
        edge = int((t + 0.5 / bands) * bands) / bands != k
        for x in range(w):
            c.px[y * w + x] = tone(k + 1 / bands if edge and (x + y) % 2 == 0 else k)
    for i in range(320):
        x = int(hash2(i, 0, 21) * w)
        y = int(hash2(i, 1, 21) ** 1.3 * h * 0.66)
        b = hash2(i, 2, 21)
        c.put(x, y, hexc('#fff8e8') if b > 0.85 else hexc('#c8c0e0') if b > 0.45 else hexc('#7a70a8'))
    return c


def horizon():
    """Dunes in two depths with pyramids on the far row; tiles horizontally and fills to its bottom
    edge in the near dunes' darkness."""
    w, h = 512, 96
    c = Canvas(w, h)
    far, far_lit, mid, mid_rim = hexc('#3a2440'), hexc('#6a4050'), hexc('#2a1a30'), hexc('#4a3040')
    for y in range(h):
        a = max(0, min(80, int((y - 20) * 2))) // 16 * 16     # warm haze over the sand
        if a:
            for x in range(w):
                c.put(x, y, (0x8a, 0x50, 0x50, a))
    # pyramids on the far row: lit on the west face, in shadow on the east
    for px, base_w, ph in ((70, 90, 46), (150, 60, 30), (330, 110, 56), (430, 50, 24)):
        for y in range(h - 40 - ph, h):
            half = (y - (h - 40 - ph)) * base_w / (2 * ph)
            for x in range(int(px - half), int(px + half) + 1):
                c.put(x % w, y, far_lit if x < px else far)
    wave = lambda x, k, a, s: a * math.sin(2 * math.pi * k * x / w + s)
    for x in range(w):
        top = int(h - 34 + wave(x, 3, 5, 0.7) + wave(x, 7, 2, 1.9))
        for y in range(top, h):
            c.put(x, y, mid)
        c.put(x, top, mid_rim)
        near = int(h - 16 + wave(x, 2, 5, 2.3) + wave(x, 5, 2, 0.4))
        for y in range(near, h):
            c.put(x, y, DUNE_NEAR)
        c.put(x, near, mid_rim)
    return c


def clouds():
    """Long thin streaks lit rose from below by the lost sun; wraps at the texture width."""
    w, h = 256, 64
    c = Canvas(w, h)
    streaks = [(40, 20, 70, 2.2), (160, 34, 90, 2.6), (230, 14, 40, 1.6), (100, 46, 50, 1.8)]
    body, belly = hexc('#3a2a50', 150), hexc('#8a5068', 190)
    for cx, base, length, thick in streaks:
        for x in range(w):
            dx = (x - cx + w // 2) % w - w // 2
            along = 1 - (dx / length) ** 2
            if along <= 0:
                continue
            extent = thick * along ** 0.5 + 1.2 * math.sin(dx * 0.2) ** 2
            for y in range(int(base - extent), int(base + extent) + 1):
                c.put(x, y, belly if y >= base + extent - 1 else body)
    return c


def wall(piece):
    c = block_face(SAND, SAND_JOINT, SAND_EDGE, SAND_SHADE, 53, course_h=10, block_w=16, spread=0.06)
    # a few incised marks, so the tomb reads as carved without catching the eye
    for k in range(2):
        x, y = 4 + int(hash2(k, 1, 57) * 22), 12 + int(hash2(k, 2, 57) * 12)
        c.vline(x, y, y + 3, GLYPH)
        c.hline(x, x + 2, y + (k * 3), GLYPH)
    if piece == 'top':
        lit_top(c, LINTEL_HI, LINTEL, LINTEL_LO, SAND_JOINT, rows=5)
    elif piece == 'bottom':
        dark_bottom(c, LINTEL, UNDERSIDE)
    return c


def ladder(piece):
    c = blank()
    top = 4 if piece == 'top' else 0
    for x0 in (7, 23):
        for y in range(top, 32):
            c.set(x0, y, ROPE_HI if (y // 2) % 2 else ROPE)
            c.set(x0 + 1, y, ROPE_LO if (y // 2) % 2 else ROPE)
    for y in range(6 if piece == 'top' else 3, 32, 8):
        c.rect(8, y, 16, 3, PALM)
        c.hline(8, 23, y, PALM_HI)
        c.hline(8, 23, y + 2, PALM_LO)
        for x0 in (7, 23):
            c.rect(x0 - 1, y, 3, 3, ROPE_HI)      # the lashing
    if piece == 'top':
        for x0 in (7, 23):
            c.rect(x0 - 2, 1, 5, 3, ROPE_HI)      # knots over the edge
    return finish(c)


def ledge():
    c = blank()
    c.rect(0, 0, 32, 8, LINTEL)
    c.hline(0, 31, 0, LINTEL_HI)
    c.hline(0, 31, 1, LINTEL_HI)
    c.hline(0, 31, 7, LINTEL_LO)
    for x in (0, 15):
        c.vline(x, 1, 7, LINTEL_LO)
    for x in range(32):
        if hash2(x, 4, 61) > 0.8:
            c.set(x, 4, LINTEL_LO)
    for x in range(4, 28):
        c.set(x, 8, SAND_JOINT)                    # its shadow on nothing: a slab, no brackets
    return c


def build(art):
    art.texture('bg/pyramid_sky', sky())
    art.texture('bg/pyramid_parallax', horizon(), pivot=(0, 48))
    art.texture('bg/pyramid_clouds', clouds())
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    for piece in PIECES:
        spr('sandwall_' + piece, wall(piece))
        spr('sandladder_' + piece, ladder(piece))
    spr('sandledge', ledge())


def templates(tiled, entity):
    return {'SandWallMC': tiled('SandWallMC', 'sandwall', 'sandwall'),
            'SandLadderMC': tiled('SandLadderMC', 'sandladder', 'sandladder', 'Ladder'),
            'SandLedgeMC': entity('SandLedgeMC', 'Ledge', {}, 'tiles/sandledge')}
