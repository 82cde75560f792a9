"""The vampire: pale, slicked hair, red eyes, high-collared cape. Faces LEFT."""

from pixel import palette, hexc
from sets.common import blank, finish, stamp, thick, tint, dissolve, drop_rows, limb, WHITE

SHEET = 'vampire'
ASSET = 'WalkerMC'

PAL = palette({
    'k': '#1c1628', 'K': '#4a3e6a',                   # hair, sheen
    's': '#dfe3f0', 'S': '#9ea4c0', 'e': '#ff2a3a', 'f': '#ffffff', 'm': '#5a1020',
    'c': '#2c2446', 'C': '#6a5a98', 'r': '#8c1426', 'R': '#c42436',   # cape outside (moonlit rim) / lining
    'w': '#e8e8f2', 'b': '#c42436', 'j': '#4a3f6e', 'J': '#6e5f9e',   # shirt, bow, jacket
    'p': '#3a3358', 'n': '#141020', 'h': '#cfd3e6', 'g': '#8a80b8',   # trousers, shoes, hands, rim
})

HEAD = """
.......KKKKk
......Kkkkkkk
......kKkkkkkk
.....ksskkkkkk
....sesssskkk
...ssssssSkk
....sfsmsSS
.....sssSS
"""

# cape and body without the near arm or legs; the collar rises behind the head (right side)
BODY = """
.................RRc
................RrRcc
..........wwwb.rRrcc
........jjwbbjjrrrccC
.......jJJjwjjjjrrcccC
.......jJjjwjjjjrrcccC
.......jJjjwjjjjrrccccC
.......jJjjjjjjjrrccccC
.......jJjjjjjjjrrcccccC
.......jJjjjjjjjrrcccccC
........jjjjjjjjrrccccccC
........jjjjjjjjrrccccccC
........jjjjjjjjrrcccccccC
.........jjjjjjjrrcccccccC
.........ppppppprrccccccccC
.........ppppppp.rrCCCCCCC
"""

OX, OY = 3, 3


def legs(c, pose):
    """pose: list of (hip_x, foot_x, lift) for far then near leg."""
    colors = (PAL['n'], PAL['p'])
    for (hx, fx, lift), col in zip(pose, colors):
        thick(c, OX + hx, OY + 19, OX + fx, OY + 26 - lift, col)
        c.rect(OX + fx - 2, OY + 26 - lift, 4, 2, PAL['n'])
        c.hline(OX + fx - 2, OX + fx + 1, OY + 26 - lift, PAL['J'])


def arm(c, pose):
    sx, sy = OX + 10, OY + 12
    if pose == 'claw':
        hx, hy = OX + 5, OY + 14
    elif pose == 'reach':
        hx, hy = OX + 3, OY + 12
    elif pose == 'up':
        hx, hy = OX + 6, OY + 5
    else:
        hx, hy = OX + 9, OY + 19
    limb(c, sx, sy, hx + 1, hy, PAL['J'], PAL['c'])
    c.rect(hx - 1, hy, 2, 2, PAL['h'])
    c.set(hx - 2, hy + 1, PAL['h'])
    c.set(hx - 2, hy + 2, PAL['S'])
    c.set(hx, hy + 2, PAL['S'])


def figure(leg_pose=((9, 9, 0), (13, 13, 0)), arm_pose='claw', bob=0, cape=0, eyes=None):
    c = blank()
    legs(c, leg_pose)
    u = blank()
    stamp(u, BODY, PAL, OX, OY + 5)
    for k in range(cape):   # the hem flutters out behind
        for y in range(OY + 15 + k * 2, OY + 21):
            row = [x for x in range(32) if u.get(x, y) is not None]
            if row:
                u.set(row[-1] + 1, y, PAL['C'])
                u.set(row[-1], y, PAL['c'])
    stamp(u, HEAD, PAL, OX + 2, OY - 2)
    arm(u, arm_pose)
    if eyes:
        u.set(OX + 6, OY + 2, eyes)
    c.blit(u, 0, bob)
    return c


STAND = ((9, 10, 0), (13, 13, 0))
WALK = [((7, 5, 0), (14, 17, 0)), ((9, 9, 2), (13, 13, 0)), ((14, 17, 0), (7, 5, 0)), ((13, 13, 0), (9, 9, 2))]


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    idle = [spr('idle_%d' % i, finish(figure(STAND, 'claw', bob=b, cape=cp)))
            for i, (b, cp) in enumerate([(0, 0), (0, 1), (1, 1), (1, 0)])]
    art.anim(ASSET, 'IDLE', idle, time=0.18)
    walk = [spr('walk_%d' % i, finish(figure(p, 'reach', bob=(-1 if i % 2 else 0), cape=1 + i % 2)))
            for i, p in enumerate(WALK)]
    art.anim(ASSET, 'WALK', walk, time=0.06)
    fall = [spr('fall_%d' % i, finish(figure(((9, 8, 3), (13, 14, 2)), 'up', bob=-1, cape=2 + i)))
            for i in range(2)]
    art.anim(ASSET, 'FALL', fall, time=0.08)
    # death: staked, flashes, turns to ash and crumbles away
    body = figure(STAND, 'up')
    ash = tint(body, hexc('#8a8494'), 0.8)
    death = [spr('death_0', finish(tint(body, WHITE, 0.9))),
             spr('death_1', finish(body)),
             spr('death_2', finish(tint(body, hexc('#e04040'), 0.4))),
             spr('death_3', finish(ash)),
             spr('death_4', drop_rows(dissolve(ash, 0.3, 1), 0.4, 2)),
             spr('death_5', drop_rows(dissolve(ash, 0.6, 3), 0.8, 4)),
             spr('death_6', drop_rows(dissolve(ash, 0.85, 5), 1.0, 6)),
             spr('death_7', blank())]
    art.anim(ASSET, 'DEATH', death, time=0.09, loop='NOLOOP')
    dive = [spr('dive_%d' % i, finish(tint(figure(STAND, 'up', cape=2), WHITE, 0.25 if i % 2 else 0).rot90(i)))
            for i in range(4)]
    art.anim(ASSET, 'DEATH_DIVE', dive, time=0.06)
