"""The hunter: long coat, wide hat, stake in hand. Faces RIGHT; the stake points right."""

from pixel import Canvas, palette, hexc
from sets.common import blank, finish, stamp, thick, tint, silhouette, dissolve, sparkle, limb, settle, WHITE

SHEET = 'hunter'
ASSET = 'PlayerMC'

PAL = palette({
    'h': '#2a2438', 'H': '#6a5c94', 'B': '#a33442',             # hat, moonlit rim, band
    's': '#f2c594', 'S': '#c98c5a', 'e': '#1b1422',             # skin, shade, eye
    'y': '#4a3020',                                              # hair
    'r': '#c0392b', 'R': '#7c2420',                              # scarf
    'c': '#7e5234', 'C': '#a9733f', 'D': '#4f311e', 'A': '#946038',  # coat, light, dark, sleeve
    'g': '#3c2c24', 'm': '#e8c870',                              # glove, buckle
    'p': '#46445e', 'q': '#2e2c40', 'b': '#2b201c', 'n': '#1a1311',  # trousers near/far, boots
    'w': '#d9b26e', 'W': '#f6e6b8', 't': '#9c7344',             # stake
})
SLEEVE = PAL['A']
SLEEVE_DARK = PAL['D']
GLOVE = PAL['g']
WOOD, WOOD_DARK, WOOD_TIP = PAL['w'], PAL['t'], PAL['W']

OX, OY = 3, 3   # where the 25x28 figure box sits in the 32x32 frame (feet on row 30)

# the rim light along the crown and brim keeps the dark hat from sinking into the night sky
HAT = """
..........HHHH
.........HhhhhH
.........hHhhhh
.........hhhhhh
.........BBBBBB
......HHHhhhhhhHHHH
.......hhhhhhhhhhhhh
"""

FACE = """
.........ySSsss
.........ySssses
.........yySsssss
..........SSsss
"""

FACE_BLINK = """
.........ySSsss
.........ySssSss
.........yySsssss
..........SSsss
"""

TORSO = """
.........rrrrrrR
........DcrRrrRCc
.......DccrrRcCCcc
.......DcccrccCccc
.......DccccccCccc
.......DccccccCcmc
.......DggggggggggD
.......DccccccCcccc
.......DcccccccCccc
......DDcccccccCcccc
......DccccccccCccccc
......DcccccccccCcccc
"""

HEM = """
......DDDDDDDDDDDDDDD
"""
HEM_WIDE = """
.....DDDDDDDDDDDDDDDDD
"""

LEGS = {
    'stand_a': """
.........qq...pp
.........qq...pp
........nnnn..bbbb
........nnnnn.bbbbb
""",
    'stand_b': """
.........pp...qq
.........pp...qq
........bbbb..nnnn
........bbbbb.nnnnn
""",
    'stride_a': """
........qq......pp
.......qq........pp
......nnnn.......bbbb
......nnnn.......bbbbb
""",
    'stride_b': """
........pp......qq
.......pp........qq
......bbbb.......nnnn
......bbbb.......nnnnn
""",
    'pass_a': """
..........qq.pp
..........qq..pp
.........nnnn.bbbb
.........nnnnn
""",
    'pass_b': """
..........pp.qq
..........pp..qq
.........bbbb.nnnn
.........bbbbb
""",
    'tuck': """
........qqq...ppp
.........nnnn..bbbb
""",
    'dangle': """
.........qq...pp
.........qq...pp
.........qq...pp
.........nnn..bbb
""",
    'kneel': """
..........pppppp
.........nnnnnbbbb
""",
}

# back view (climbing, walking into the exit)
HAT_BACK = """
..........HHHH
.........HhhhhH
.........hhhhhh
.........hhhhhh
.........BBBBBB
......HHHhhhhhhHHH
.......hhhhhhhhhh
"""
HEAD_BACK = """
..........yyyy
..........SyyS
"""
TORSO_BACK = """
.........rrrrrr
........cCccccccD
.......cCcccccccccD
.......cCcccccccccD
.......cCccccDccccD
.......cCccccDccccD
.......cCccccDccccD
.......cCccccDccccD
.......cCccccDccccD
......cCCccccDcccccD
......cCcccccDcccccD
......cCcccccDcccccD
......cCcccccDcccccD
"""
LEGS_BACK = {
    'even': """
........pp....pp
........pp....pp
........bb....bb
........bb....bb
""",
    'left_up': """
........pp....pp
........bb....pp
........bb....bb
..............bb
""",
    'right_up': """
........pp....pp
........pp....bb
........bb....bb
........bb
""",
}


def figure(legs='stand_a', arm='stake', bob=0, blink=False, hat_dy=0, hem=HEM, legs_dy=0):
    """One front-facing (side view, facing right) frame of the hunter."""
    c = blank()
    stamp(c, hem, PAL, OX, OY + 23 + max(0, bob) + legs_dy)
    stamp(c, LEGS[legs], PAL, OX, OY + 24 + legs_dy)
    u = Canvas(32, 32)
    stamp(u, TORSO, PAL, OX, OY + 11)
    stamp(u, FACE_BLINK if blink else FACE, PAL, OX, OY + 7)
    stamp(u, HAT, PAL, OX, OY + hat_dy)
    draw_arm(u, arm)
    c.blit(u, 0, bob)
    return c


def draw_stake(c, x, y):
    """A sharpened stake held at its butt (x, y = the fist), pointing right."""
    c.hline(x + 1, x + 7, y - 1, WOOD)
    c.hline(x + 1, x + 8, y, WOOD)
    c.hline(x + 9, x + 10, y, WOOD_TIP)
    c.hline(x + 1, x + 6, y + 1, WOOD_DARK)
    c.set(x + 7, y + 1, WOOD)
    c.set(x + 8, y - 1, WOOD_TIP)


def draw_arm(c, arm):
    sx, sy = OX + 14, OY + 13   # near shoulder
    rim = SLEEVE_DARK
    if arm == 'stake':
        hx, hy = OX + 17, OY + 16
        limb(c, sx, sy, hx - 1, hy - 1, SLEEVE, rim)
        draw_stake(c, hx, hy)
        c.rect(hx - 1, hy - 1, 2, 3, GLOVE)
        c.set(hx + 1, hy, GLOVE)
    elif arm == 'side':
        limb(c, sx, sy, sx + 1, sy + 5, SLEEVE, rim)
        c.rect(sx + 1, sy + 6, 2, 2, GLOVE)
    elif arm == 'hat':
        limb(c, sx, sy, sx + 3, sy - 6, SLEEVE, rim)
        c.rect(sx + 3, sy - 8, 3, 2, GLOVE)
    elif arm == 'draw':
        limb(c, sx, sy, sx - 1, sy + 2, SLEEVE, rim)
        c.rect(sx - 3, sy + 2, 2, 2, GLOVE)
        c.rect(sx - 6, sy + 3, 3, 1, WOOD_DARK)
    elif arm == 'stake_up':
        hx, hy = OX + 17, OY + 14
        limb(c, sx, sy, hx - 1, hy, SLEEVE, rim)
        c.vline(hx, hy - 8, hy - 1, WOOD)
        c.vline(hx, hy - 10, hy - 9, WOOD_TIP)
        c.vline(hx + 1, hy - 7, hy - 1, WOOD_DARK)
        c.vline(hx - 1, hy - 7, hy - 2, WOOD)
        c.rect(hx - 1, hy, 3, 2, GLOVE)
    elif arm == 'flail':
        limb(c, sx, sy, sx + 3, sy - 5, SLEEVE, rim)
        c.rect(sx + 3, sy - 7, 2, 2, GLOVE)
        c.vline(sx + 5, sy - 10, sy - 5, WOOD)
        c.set(sx + 5, sy - 11, WOOD_TIP)


def back_figure(legs='even', lhand=(OX + 6, OY + 3), rhand=(OX + 18, OY + 8), shade=0.0):
    """Seen from behind: climbing a ladder or walking out through the exit."""
    c = blank()
    stamp(c, LEGS_BACK[legs], PAL, OX, OY + 24)
    stamp(c, TORSO_BACK, PAL, OX, OY + 9 + 2)
    stamp(c, HEAD_BACK, PAL, OX, OY + 7 + 2)
    stamp(c, HAT_BACK, PAL, OX, OY + 2)
    for (sx, sy), (hx, hy) in (((OX + 8, OY + 12), lhand), ((OX + 16, OY + 12), rhand)):
        if hy is None:
            continue
        limb(c, sx, sy, hx, hy + 2, SLEEVE, SLEEVE_DARK)
        c.rect(hx, hy, 2, 2, GLOVE)
    if shade:
        c = tint(c, hexc('#0c0a14'), shade)
    return c


def climber(legs, high, reach=0):
    """On a ladder, seen from behind: elbows out, one hand on the rung above the hat and the other on
    the rung below it (`high` names the upper hand); `reach` stretches the pull."""
    c = blank()
    stamp(c, LEGS_BACK[legs], PAL, OX, OY + 24)
    stamp(c, TORSO_BACK, PAL, OX, OY + 11)
    stamp(c, HEAD_BACK, PAL, OX, OY + 9)
    ls, rs = (OX + 7, OY + 12), (OX + 17, OY + 12)
    if high == 'left':
        arms = ((ls, (OX + 3, OY + 6), (OX + 6, OY - 1 - reach)), (rs, (OX + 22, OY + 11), (OX + 19, OY + 7 + reach)))
    else:
        arms = ((ls, (OX + 2, OY + 11), (OX + 5, OY + 7 + reach)), (rs, (OX + 21, OY + 6), (OX + 18, OY - 1 - reach)))
    for (sx, sy), (ex, ey), (hx, hy) in arms:
        limb(c, sx, sy, ex, ey, SLEEVE, SLEEVE_DARK)
        limb(c, ex, ey, hx, hy + 1, SLEEVE, SLEEVE_DARK)
    stamp(c, HAT_BACK, PAL, OX, OY + 2)
    for _, _, (hx, hy) in arms:
        c.rect(hx, hy, 2, 2, GLOVE)
    return c


# Fallen on his back, head to the left, boots up.
LYING = """
....s.........gg.......
..SsssS..AAAAAgg....nn.
.ysesssrrCCCCAgCC...nnbb
.yssssSrRccccgcccc.qnbbb
.yySSSSrRccccmccccc.qqbbb
.yyyyyyRDccccgccccccpppbb
....DDDDDDDDDDDDDDDDDpppbb
"""
# Toppling backwards from his knees.
TOPPLING = """
....hhhh...............
...hhHhhh..............
..hhHhhhhh.............
.hhhhBBBBhh............
....hhyssss............
.....yssess............
.....yySsss............
......yrrrRc...........
.....DcrRrccA..........
.....DcCcccAAg.........
......DcCccAAgg........
.......DcCccccgC.......
........DcgmgccCc...nn.
.........DcccccCc...nnb
..........DccccCcqqqnbbb
...........DccccCqqqbbbb
............DccccCpppbbb
..............DDDDpppbbb
"""
HAT_FLYING = """
...hh
..hHhh
.hHhhhB
hhhhhBB.
.hhhBB
..hh
"""
HAT_DOWN = """
..hhhh
.hHhhhh
.BBBBBB
hhhhhhhh
"""


def lying(hat):
    """hat: 'air' (knocked off, still falling) or 'ground' (come to rest beside him)."""
    c = blank()
    stamp(c, LYING, PAL, 7, 24)
    if hat == 'ground':
        stamp(c, HAT_DOWN, PAL, 0, 27)
    else:
        stamp(c, HAT_FLYING, PAL, 1, 14)
    return c


def mist(n, strength):
    """The intro swirl the hunter steps out of."""
    c = blank()
    fog = hexc('#b8c6dc', 150)
    for i in range(10):
        ang = i * 0.63 + n * 0.9
        import math
        r = 4 + strength * 8
        x = 16 + int(math.cos(ang) * r)
        y = 22 + int(math.sin(ang) * r * 0.5)
        c.disc(x, y, 1.5 + strength * 1.5, fog)
    return c


def build(art):
    F = lambda *a, **k: finish(figure(*a, **k))
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)

    # idle: breathing and a blink, in the two foot stances
    for phase, legs in ((0, 'stand_a'), (1, 'stand_b')):
        ids = [spr('idle%d_%d' % (phase, i), F(legs, 'stake', bob=b, blink=bl))
               for i, (b, bl) in enumerate([(0, False), (0, False), (1, False), (1, False), (0, False), (0, True)])]
        art.anim(ASSET, 'IDLE%d' % phase, ids, time=0.16)

    # walk: one step per turn; phase 0 swings the near foot forward, phase 1 the far foot
    w0 = [spr('walk0_0', F('pass_a', 'stake', bob=-1)), spr('walk0_1', F('stride_a', 'stake', hem=HEM_WIDE))]
    w1 = [spr('walk1_0', F('pass_b', 'stake', bob=-1)), spr('walk1_1', F('stride_b', 'stake', hem=HEM_WIDE))]
    art.anim(ASSET, 'WALK0', w0, time=0.07)
    art.anim(ASSET, 'WALK1', w1, time=0.07)

    jump = [spr('jump_0', F('tuck', 'stake', bob=-1, hem=HEM_WIDE, legs_dy=-2)),
            spr('jump_1', F('tuck', 'flail', bob=-1, hem=HEM_WIDE, legs_dy=-2))]
    art.anim(ASSET, 'JUMP', jump, time=0.1, loop='LOOPTOFRAME', frame_to_loop=1)

    fall = [spr('fall_0', F('dangle', 'flail', bob=0, hat_dy=-2, hem=HEM_WIDE, legs_dy=-1)),
            spr('fall_1', F('dangle', 'flail', bob=0, hat_dy=-3, hem=HEM_WIDE, legs_dy=0))]
    art.anim(ASSET, 'FALL', fall, time=0.08)

    # climbing, seen from behind; hands alternate on the rungs
    B = lambda *a, **k: finish(back_figure(*a, **k))
    L = lambda *a, **k: finish(climber(*a, **k))
    # the hand that reaches up pairs with the opposite foot; the second frame is the pull
    c0 = [spr('climb0_0', L('right_up', 'left')), spr('climb0_1', L('right_up', 'left', 1))]
    c1 = [spr('climb1_0', L('left_up', 'right')), spr('climb1_1', L('left_up', 'right', 1))]
    art.anim(ASSET, 'CLIMB0', c0, time=0.07)
    art.anim(ASSET, 'CLIMB1', c1, time=0.07)
    ci0 = [spr('climbidle0_0', L('right_up', 'left')), spr('climbidle0_1', L('right_up', 'left', -1))]
    ci1 = [spr('climbidle1_0', L('left_up', 'right')), spr('climbidle1_1', L('left_up', 'right', -1))]
    art.anim(ASSET, 'CLIMB_IDLE0', ci0, time=0.4)
    art.anim(ASSET, 'CLIMB_IDLE1', ci1, time=0.4)

    # death: struck, staggers, drops to his knees, falls back
    stand = figure('stand_a', 'stake')
    death = [spr('death_0', finish(tint(stand, WHITE, 0.85))),
             spr('death_1', finish(figure('stand_a', 'flail', hat_dy=-3).shifted(-1, 0))),
             spr('death_2', finish(figure('kneel', 'side', bob=5, hat_dy=-2, legs_dy=2))),
             spr('death_3', finish(stamp(blank(), TOPPLING, PAL, 3, 13))),
             spr('death_4', finish(lying('air'))),
             spr('death_5', finish(lying('ground')))]
    art.anim(ASSET, 'DEATH', death, time=0.1, loop='NOLOOP')

    # intro: steps out of the fog and draws a stake (frame 3 is the reload key frame)
    def fogged(body, n, s, dark):
        c = blank()
        c.blit(mist(n, s))
        if body is not None:
            c.blit(finish(tint(body, hexc('#1a1830'), dark)))
        c.blit(mist(n + 5, s * 0.5).alpha(0.7))
        return c
    intro = [spr('intro_0', fogged(None, 0, 0.4, 0)),
             spr('intro_1', fogged(silhouette(figure('stand_a', 'side'), hexc('#1a1830')), 1, 0.8, 0)),
             spr('intro_2', fogged(figure('stand_a', 'side'), 2, 0.6, 0.4)),
             spr('intro_3', finish(figure('stand_a', 'draw'))),
             spr('intro_4', finish(figure('stand_a', 'stake_up'))),
             spr('intro_5', finish(figure('stand_a', 'stake')))]
    art.anim(ASSET, 'INTRO', intro, time=0.12, loop='NOLOOP', events={3: 'reload'})

    # finish: tips his hat, turns and walks into the light (frame 10 is the exit key frame)
    glow = hexc('#ffe6a0')
    fin = [spr('finish_0', F('stand_a', 'stake')),
           spr('finish_1', F('stand_a', 'side')),
           spr('finish_2', F('stand_a', 'hat')),
           spr('finish_3', F('stand_a', 'hat', hat_dy=-2)),
           spr('finish_4', F('stand_a', 'hat', hat_dy=-2, blink=True)),
           spr('finish_5', F('stand_a', 'hat')),
           spr('finish_6', B('even', (OX + 7, OY + 18), (OX + 16, OY + 18))),
           spr('finish_7', B('left_up', (OX + 7, OY + 18), (OX + 16, OY + 18))),
           spr('finish_8', finish(tint(back_figure('right_up', (OX + 7, OY + 18), (OX + 16, OY + 18)), glow, 0.35))),
           spr('finish_9', finish(tint(back_figure('even', (OX + 7, OY + 18), (OX + 16, OY + 18)), glow, 0.7)))]
    last = silhouette(back_figure('even', (OX + 7, OY + 18), (OX + 16, OY + 18)), glow)
    f10 = dissolve(last, 0.35, 3)
    for x, y in ((9, 8), (22, 12), (14, 20), (20, 26)):
        sparkle(f10, x, y, WHITE, 2)
    fin.append(spr('finish_10', f10))
    f11 = dissolve(last, 0.8, 5)
    for x, y in ((12, 4), (19, 16), (8, 22)):
        sparkle(f11, x, y, glow, 1)
    fin.append(spr('finish_11', f11))
    fin.append(spr('finish_12', blank()))
    art.anim(ASSET, 'FINISH', fin, time=0.1, loop='NOLOOP', events={10: 'exit'})
