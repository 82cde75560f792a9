"""The golem: a man of dressed stone blocks, a glowing rune and glowing eyes. Faces LEFT. It blinks while
watched."""

from pixel import hexc, hash2, shade
from sets.common import blank, finish

SHEET = 'golem'
ASSET = 'GolemMC'

# sandstone, warm against the grey-blue walls: lit .. shadow
STONE = [hexc('#d8b888'), hexc('#b08a5e'), hexc('#86643e'), hexc('#5a4028')]
MOSS = hexc('#5e8a4a')
GLOW, GLOW_HI, GLOW_LO = hexc('#6af0ff'), hexc('#e8ffff'), hexc('#2a8aa8')
CRACK = hexc('#2c2a38')


def block(c, x0, y0, w, h, tone=1.0, seed=0):
    """A dressed stone: lit top and left edge, shadowed right and bottom, a little grain, its own
    dark joint all round so the limbs read against the body."""
    layer = blank()
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            k = 1
            if y == y0 or x == x0:
                k = 0
            elif y == y0 + h - 1 or x == x0 + w - 1:
                k = 2 if y < y0 + h - 1 else 3
            if k == 1 and hash2(x, y, seed) > 0.88:
                k = 2
            layer.set(x, y, shade(STONE[k], tone))
    c.blit(layer.outline(CRACK))


def figure(step=0, bob=0, eyes='open', arm=0, rune=1.0):
    """A man of dressed stone, facing left: square head sunk between broad shoulders, a chest slab
    with the rune, arms of stacked blocks ending in heavy fists, two pillar legs."""
    c = blank()
    # far arm and far leg behind, a shade darker
    block(c, 22, 12 + bob, 5, 7, 0.72, 2)
    block(c, 23, 19 + bob, 4, 6, 0.72, 3)
    block(c, 18 + (1 if step < 0 else 0), 23 + bob - max(0, -step), 5, 8 - bob + max(0, -step), 0.75, 4)
    # near leg
    block(c, 11 + (1 if step > 0 else 0), 23 + bob - max(0, step), 6, 8 - bob + max(0, step), 1.0, 5)
    # pelvis and chest
    block(c, 10, 20 + bob, 13, 4, 0.9, 6)
    block(c, 8, 9 + bob, 17, 12, 1.0, 7)
    for x in range(9, 24):
        if hash2(x, 0, 9) > 0.55:
            c.set(x, 9 + bob, MOSS)
    # head, pushed forward, with a heavy brow
    block(c, 6, 3 + bob, 8, 7, 1.0, 8)
    c.hline(6, 13, 5 + bob, STONE[3])
    # near arm: shoulder, forearm, a fist near the floor
    block(c, 4, 10 + bob, 5, 6, 1.0, 9)
    block(c, 3, 16 + bob + arm, 5, 5, 0.95, 10)
    block(c, 2, 21 + bob + arm, 6, 5, 1.0, 11)
    # the rune glows through a crack in the chest: a zigzag
    rg = GLOW if rune >= 1 else GLOW_LO
    for (x, y) in ((17, 11), (16, 12), (17, 13), (18, 14), (17, 15), (16, 16), (17, 17)):
        c.set(x, y + bob, rg)
        c.set(x + 1, y + bob, CRACK if rune < 1 else GLOW_LO)
    ey = 6 + bob
    if eyes == 'closed':
        c.hline(7, 8, ey, CRACK)
        c.hline(11, 12, ey, CRACK)
    elif eyes == 'half':
        c.hline(7, 8, ey, GLOW_LO)
        c.hline(11, 12, ey, GLOW_LO)
    else:
        col = GLOW_HI if eyes == 'bright' else GLOW
        for x in (7, 11):
            c.rect(x, ey, 2, 2, col)
            c.set(x + 1, ey + 1, GLOW_LO)
    return c


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    fin = lambda c: finish(c)
    idle = [spr('idle_%d' % i, fin(figure(0, b, e, 0, r)))
            for i, (b, e, r) in enumerate([(0, 'open', 1), (0, 'bright', 1), (1, 'bright', 0), (1, 'open', 0)])]
    art.anim(ASSET, 'idle', idle, time=0.22)
    walk = [spr('walk_%d' % i, fin(figure(s, b, 'bright', a)))
            for i, (s, b, a) in enumerate([(2, 0, -1), (0, 1, 0), (-2, 0, 1), (0, 1, 0)])]
    art.anim(ASSET, 'walk', walk, time=0.06)
    blink = [spr('blink_%d' % i, fin(figure(0, 0, e, 0, 0)))
             for i, e in enumerate(['open', 'half', 'closed', 'closed', 'half', 'open'])]
    art.anim(ASSET, 'blink', [(blink[0], 0.5)] + [(b, 0.06) for b in blink[1:]], loop='LOOPTOSTART')
