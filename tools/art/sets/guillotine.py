"""The guillotine: a tall frame of oiled oak with iron fittings, a pulley on the crossbeam and a
slanted steel blade that travels the shaft between the posts. London, lit by a gas lamp."""

import math

from pixel import hexc, hash2, shade
from sets.common import blank, finish
from sets.terrain import WOOD, WOOD_HI, WOOD_LO, WOOD_DK, IRON, IRON_HI, IRON_LO, RIVET

SHEET = 'guillotine'
ASSET = 'GuillotineMC'

STEEL, STEEL_HI, STEEL_LO = hexc('#8fa2b8'), hexc('#dce8f4'), hexc('#56687e')
EDGE = hexc('#f4fbff')
ROPE, ROPE_LO = hexc('#b89a64'), hexc('#7a6440')
LAMP = hexc('#ffc860')
POSTS = ((2, 5), (26, 29))   # left and right upright, first and last column


def post_column(c, y0, y1, seed=0):
    """Both uprights from row y0 to y1: lit left faces, a dark groove on the shaft side, grain."""
    for i, (x0, x1) in enumerate(POSTS):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                col = WOOD_HI if x == x0 else WOOD_LO if x == x1 else WOOD
                if hash2(x, y, seed + i) > 0.86:
                    col = shade(col, 0.85)
                c.set(x, y, col)
            groove = x1 if i == 0 else x0
            c.set(groove, y, WOOD_DK)


def crossbeam(c):
    c.rect(0, 0, 32, 6, WOOD)
    c.hline(0, 31, 0, WOOD_HI)
    c.hline(0, 31, 5, WOOD_LO)
    for x in range(32):
        if hash2(x, 3, 11) > 0.8:
            c.set(x, 2 + int(hash2(x, 4, 11) * 3), WOOD_LO)
    # iron caps where the beam sits on the posts
    for x0, x1 in POSTS:
        c.rect(x0 - 1, 5, x1 - x0 + 3, 3, IRON)
        c.hline(x0 - 1, x1 + 1, 5, IRON_HI)
        c.set(x0, 6, RIVET)
        c.set(x1, 6, RIVET)


def pulley(c, frame):
    """A wheel under the beam; four-fold spokes turn a quarter of their period per frame."""
    cx, cy = 16, 9
    c.rect(15, 5, 3, 2, IRON)     # the bracket it hangs from
    c.disc(cx, cy, 4, IRON_LO)
    c.ring(cx, cy, 3, 4, IRON)
    angle = frame * math.pi / 8
    for k in range(4):
        a = angle + k * math.pi / 2
        for r in (1, 2, 3):
            c.set(cx + int(round(r * math.cos(a))), cy + int(round(r * math.sin(a))), IRON_HI)
    c.set(cx, cy, RIVET)
    c.set(cx - 2, cy - 3, LAMP)   # lamplight on the rim


def rope(c, frame):
    """From the wheel over to a cleat on the right post, the slack swaying."""
    sway = (0, 1, 2, 1)[frame % 4]
    c.line(20, 10, 24, 14, ROPE)
    c.rect(24, 14, 2, 2, IRON)
    c.set(24, 14, IRON_HI)
    for y in range(16, 26):
        t = (y - 16) / 9
        x = 24 - int(round(sway * math.sin(t * math.pi)))
        c.set(x, y, ROPE if y % 3 else ROPE_LO)
    c.set(24 - 0, 26, ROPE_LO)


def top(frame):
    c = blank()
    post_column(c, 6, 31)
    crossbeam(c)
    pulley(c, frame)
    rope(c, frame)
    return finish(c)


def middle():
    c = blank()
    post_column(c, 0, 31, seed=3)
    # iron bands every cell keep the uprights from looking like plain planks
    for x0, x1 in POSTS:
        c.rect(x0, 14, x1 - x0 + 1, 2, IRON)
        c.hline(x0, x1, 14, IRON_HI)
    return c.outline(hexc('#120f1a'))


def bottom():
    c = blank()
    post_column(c, 0, 25, seed=5)
    # the plinth the blade comes down on, with a dark slot for the edge
    c.rect(0, 24, 32, 8, WOOD)
    c.hline(0, 31, 24, WOOD_HI)
    c.hline(0, 31, 31, WOOD_DK)
    c.rect(6, 24, 20, 2, WOOD_DK)
    for x in (1, 29):
        c.rect(x, 26, 2, 4, IRON)
        c.set(x, 27, RIVET)
    return finish(c)


def blade():
    """The weight and the slanted blade, cutting edge low on the left."""
    c = blank()
    # the weight's ends ride in the grooves of the posts
    c.rect(5, 7, 22, 6, IRON)
    c.hline(5, 26, 7, IRON_HI)
    c.hline(5, 26, 12, IRON_LO)
    for x in (7, 15, 16, 24):
        c.set(x, 9, RIVET)
    for x in range(6, 26):
        low = 22 - int((x - 6) * 8 / 19)   # 22 on the left, 14 on the right
        for y in range(13, low + 1):
            col = STEEL_HI if x < 9 else STEEL if y < low - 1 else STEEL_LO
            c.set(x, y, col)
        c.set(x, low, EDGE)
    c.line(10, 14, 20, 14, STEEL_HI)
    return finish(c)


def build(art):
    spr = lambda name, canvas, pivot=None: art.sprite('%s/%s' % (SHEET, name), canvas, pivot)
    idle = [spr('top_%d' % i, top(i)) for i in range(4)]
    art.anim(ASSET, 'idle', idle, time=0.16)
    spr('middle', middle(), (16, 0))   # hangs down from the top piece, tiled to the floor
    spr('bottom', bottom())
    spr('blade', blade())
