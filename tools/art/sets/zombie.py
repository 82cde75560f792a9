"""The zombie: green skin, ragged clothes, arms out. Faces LEFT. Lies down and rises again."""

from pixel import palette, hexc
from sets.common import blank, finish, stamp, thick, tint, settle, WHITE

SHEET = 'zombie'
ASSET = 'ZombieMC'

PAL = palette({
    'g': '#7fa85a', 'G': '#a9cc7a', 'd': '#4f7236', 'e': '#f4f0a0', 'E': '#1a2010', 'm': '#3a1a1a',
    'h': '#3a3a28',                                                   # stringy hair
    's': '#8a7860', 'S': '#a8967a', 'x': '#5e4e3e',                   # ragged shirt
    'p': '#44506a', 'P': '#5a6888', 'n': '#2a2a30',                   # trousers, shoes
})

HEAD = """
....hhhhh
...hhgghhh
..gggggghh
.gEeggggdh
.gggggggd
ggggggggd
.gmmggdd
..gggdd
"""

BODY = """
.....SSsssss
....SSsssssss
....Sssxssssss
....Sssssxssss
....Ssssssssss
....Sssssssxss
.....sssssss.s
.....sxs.sss.s
.....pppppppp
.....pPpppppp
"""

OX, OY = 5, 3


def figure(legs=((7, 7, 0), (10, 11, 0)), arms=((1, 12), (0, 14)), bob=0, lean=0):
    c = blank()
    for (hx, fx, lift), col in zip(legs, (PAL['n'], PAL['p'])):
        thick(c, OX + hx, OY + 20, OX + fx, OY + 26 - lift, col)
        c.rect(OX + fx - 2, OY + 26 - lift, 4, 2, PAL['n'])
    u = blank()
    stamp(u, BODY, PAL, OX, OY + 10)
    stamp(u, HEAD, PAL, OX + 1 - lean, OY + 2)
    # both arms stretched forward (left); the far one a shade darker
    for (hx, hy), col in zip(arms, (PAL['d'], PAL['g'])):
        thick(c if col == PAL['d'] else u, OX + 6, OY + 12, OX + hx, OY + hy, PAL['x'] if col == PAL['d'] else PAL['s'])
        (c if col == PAL['d'] else u).rect(OX + hx - 2, OY + hy, 3, 2, col)
    c.blit(u, 0, bob)
    return c


STAND = ((7, 7, 0), (10, 11, 0))
SHAMBLE = [((5, 3, 0), (11, 13, 0)), ((7, 7, 1), (10, 10, 0)), ((11, 13, 0), (5, 3, 0)), ((10, 10, 0), (7, 7, 1))]


# face down, head to the left, one hand flat on the floor in front of the face
LYING = """
....hhhh....SSSsss............
...hhgghh.SSSssssxsss.........
..hggggggSSsssxssssssPppp.....
..gEeggggSsssssssxsssPppppp...
.gggggggdSxsssssssssspppppppnn
..gmmggdgssssssssssssppppppnnn
.GggddGgg.sssss.ssss.ppp..pnnn
GGgg..............................
"""
# pushing up on his arms, head raised: about to rise
PROPPED = """
..hhhhh......................
.hhgghhh.....................
.gggggghh...SSSsss...........
gEegggggh.SSSssssxsss........
ggggggggdSSsssxssssssPppp....
.gmmggddSsssssssxsssPppppp...
..ggggdSsxssssssssssspppppppn
...gg..Ssssssssssssspppppppnnn
...gg...sssss.sssss.ppp..pnnn
..Ggg........................
"""

CROUCH = """
.....hhhhh
....hhgghhh
...gggggghh
..gEeggggdh
..gggggggd
.ggggggggdSS
..gmmggdsSsss
...gggdSssssss
...gg.SSsssxsss
..gg..Sssssssss
.gg...Sssssssss
gg....pppppppPp
......pppp.pppp
.....nnnpp.pppp
.....nnnn..nnnnn
"""


def lying(stir=0):
    """stir 0 still, 1 the hand claws at the air, 2 pushed up on his arms."""
    c = blank()
    if stir >= 2:
        stamp(c, PROPPED, PAL, 1, 21)
        return c
    stamp(c, LYING, PAL, 1, 23)
    if stir == 1:
        c.put(1, 30, None)
        c.put(2, 30, None)
        c.rect(1, 26, 2, 3, PAL['g'])
        c.set(0, 25, PAL['G'])
        c.set(2, 25, PAL['G'])
    return c


def crouch():
    c = blank()
    stamp(c, CROUCH, PAL, 8, 16)
    return c


def rising(t):
    """t: 0 lying .. 1 standing."""
    if t <= 0:
        return lying(2)
    if t >= 1:
        return figure()
    if t < 0.5:
        return crouch().shifted(-2, 2)
    return crouch()


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    idle = [spr('idle_%d' % i, finish(figure(STAND, ((1, 12 + a), (0, 14 + a)), bob=b, lean=l)))
            for i, (a, b, l) in enumerate([(0, 0, 0), (1, 0, 1), (1, 1, 1), (0, 1, 0)])]
    art.anim(ASSET, 'IDLE', idle, time=0.2)
    move = [spr('move_%d' % i, finish(figure(p, ((1, 12 + i % 2), (0, 14 - i % 2)), bob=i % 2, lean=i % 2)))
            for i, p in enumerate(SHAMBLE)]
    art.anim(ASSET, 'MOVE', move, time=0.07)
    fall = [spr('fall_%d' % i, finish(figure(((7, 6, 3), (10, 12, 2)), ((2, 5 + i), (1, 7 - i)), bob=-1)))
            for i in range(2)]
    art.anim(ASSET, 'FALL', fall, time=0.08)
    stand = figure()
    death = [spr('death_0', finish(tint(stand, WHITE, 0.9))),
             spr('death_1', finish(stand.shifted(1, 0))),
             spr('death_2', finish(crouch())),
             spr('death_3', finish(crouch().shifted(-2, 3))),
             spr('death_4', finish(lying(0).shifted(0, -1))),
             spr('death_5', finish(lying(0)))]
    art.anim(ASSET, 'DEATH', death, time=0.09, loop='NOLOOP')
    dive = [spr('dive_%d' % i, finish(tint(stand, WHITE, 0.25 if i % 2 else 0).rot90(i))) for i in range(4)]
    art.anim(ASSET, 'DEATH_DIVE', dive, time=0.06)
    # lying down, stirring more each turn; 0 is the rise itself
    still = spr('rest_0', finish(lying(0)))
    art.anim(ASSET, 'REANIMATE_3', [still], time=0.5)
    r2 = [still, spr('rest_1', finish(lying(1))), still, still]
    art.anim(ASSET, 'REANIMATE_2', r2, time=0.2)
    r1 = [spr('rest_2', finish(lying(2))), spr('rest_3', finish(lying(1))),
          spr('rest_4', finish(lying(2).shifted(1, 0)))]
    art.anim(ASSET, 'REANIMATE_1', r1, time=0.14)
    r0 = [spr('rise_%d' % i, finish(rising(t))) for i, t in enumerate([0.0, 0.3, 0.7, 1.0])]
    art.anim(ASSET, 'REANIMATE_0', r0 + [idle[0]], time=0.1, loop='NOLOOP')
