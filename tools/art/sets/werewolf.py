"""The werewolf: hunched, shaggy, yellow eyes, long claws. Faces LEFT."""

from pixel import palette, hexc
from sets.common import blank, finish, stamp, thick, tint, dissolve, drop_rows, WHITE

SHEET = 'werewolf'
ASSET = 'WerewolfMC'

PAL = palette({
    'f': '#6f5a4a', 'F': '#9a806a', 'd': '#463629', 'b': '#c4ab8c',   # fur, light, dark, belly
    'e': '#ffd23a', 'n': '#1a1210', 't': '#f4f0e4', 'm': '#5a1a1a',   # eye, nose, teeth, mouth
    'x': '#e8e2d2', 'p': '#3a3046', 'P': '#55486a', 'w': '#ffffff',   # claws, torn trousers
})

# hunched: the head juts forward (left), the back arches high on the right
HEAD = """
........F...F
.......fF..fF
.......ffFffF
......fffffffd
.....ffeffffdd
...fffffffffdd
nffffffffffdd
.w..wfffffdd
..fffffffdd
..ffffffd
"""

BODY = """
.........F.F.F.F
........FfFfFfFfF
.......ffffffffffF
......Fffffffffffdd
.....bbffffffffffffdd
....bbbbffffffffffffd.dd
....bbbbbfffffffffffdddd
.....bbbbbfffffffffdd.dd
......bbbbffffffffddd
.......bbbbffffffddd
........pppppppppPdd
........pppPpppppPd
........pp.ppp.pp
"""

OX, OY = 3, 3


def limbs(c, legs, arm):
    far_leg, near_leg = legs
    for (hx, fx, lift), col in ((far_leg, PAL['d']), (near_leg, PAL['f'])):
        knee = ((hx + fx) // 2 + 2, OY + 23 - lift)
        thick(c, OX + hx, OY + 19, knee[0] + OX - OX, knee[1], col, 3)
        thick(c, knee[0], knee[1], OX + fx, OY + 26 - lift, col)
        c.rect(OX + fx - 2, OY + 26 - lift, 4, 2, col)
        c.set(OX + fx - 3, OY + 27 - lift, PAL['x'])
    sx, sy = OX + 9, OY + 11
    hx, hy = arm
    thick(c, sx, sy, OX + hx, OY + hy, PAL['F'], 3)
    for i in range(3):
        c.set(OX + hx - 1 - i % 2, OY + hy + 2 + i, PAL['x'])
        c.set(OX + hx + i, OY + hy + 3, PAL['x'])


def figure(legs=((11, 10, 0), (15, 14, 0)), arm=(4, 16), bob=0, jaw=False):
    c = blank()
    u = blank()
    stamp(u, BODY, PAL, OX + 2, OY + 7)
    stamp(u, HEAD, PAL, OX - 3, OY + 2)
    if jaw:
        u.rect(OX - 1, OY + 10, 6, 1, PAL['m'])
        for x, y in ((-1, 9), (2, 9), (0, 11), (3, 11)):
            u.set(OX + x, OY + y, PAL['w'])
    c.blit(u, 0, bob)
    limbs(c, legs, (arm[0], arm[1] + bob))
    return c


STAND = ((11, 10, 0), (15, 15, 0))
RUN = [(((8, 4, 1), (15, 19, 0)), (3, 17)),
       (((11, 9, 3), (14, 14, 0)), (5, 14)),
       (((15, 19, 0), (8, 4, 1)), (2, 15)),
       (((14, 14, 0), (11, 9, 3)), (4, 13))]


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    idle = [spr('idle_%d' % i, finish(figure(STAND, (4, 16 + (i % 2)), bob=b, jaw=(i == 2))))
            for i, b in enumerate([0, 1, 1, 0])]
    art.anim(ASSET, 'IDLE', idle, time=0.16)
    move = [spr('move_%d' % i, finish(figure(lg, a, bob=(-1 if i % 2 else 0), jaw=True)))
            for i, (lg, a) in enumerate(RUN)]
    art.anim(ASSET, 'MOVE', move, time=0.05)
    fall = [spr('fall_%d' % i, finish(figure(((11, 8, 4), (15, 17, 3)), (3, 6 + i), bob=-1, jaw=True)))
            for i in range(2)]
    art.anim(ASSET, 'FALL', fall, time=0.08)
    body = figure(STAND, (3, 8), jaw=True)
    grey = tint(body, hexc('#7a7080'), 0.6)
    death = [spr('death_0', finish(tint(body, WHITE, 0.9))),
             spr('death_1', finish(body)),
             spr('death_2', finish(tint(body, hexc('#d03030'), 0.35).shifted(1, 1))),
             spr('death_3', finish(grey.shifted(2, 2))),
             spr('death_4', drop_rows(dissolve(grey, 0.35, 7), 0.5, 8)),
             spr('death_5', drop_rows(dissolve(grey, 0.7, 9), 0.9, 10)),
             spr('death_6', blank())]
    art.anim(ASSET, 'DEATH', death, time=0.09, loop='NOLOOP')
    dive = [spr('dive_%d' % i, finish(tint(body, WHITE, 0.25 if i % 2 else 0).rot90(i))) for i in range(4)]
    art.anim(ASSET, 'DEATH_DIVE', dive, time=0.06)
