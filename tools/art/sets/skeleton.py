"""The skeleton: yellowed crypt bones, a rag of a shroud at the hips, a green glint in the sockets.
Faces LEFT. Its skull comes off and lies on the floor until the body fetches it."""

from pixel import hexc
from sets.common import blank, finish, thick, limb

SHEET = 'skeleton'
ASSET = 'SkeletonMC'

BONE, BONE_LIT, BONE_DIM = hexc('#ddd4b8'), hexc('#f6f0dc'), hexc('#a69a7c')
BONE_DEEP, SOCKET, GLINT = hexc('#6e644e'), hexc('#161220'), hexc('#9cf0c4')
RAG, RAG_LO = hexc('#3c4658'), hexc('#262c3a')


def skull(c, x, y, jaw=0, glint=True):
    """Cranium with its brow at (x, y) top-left; the face looks left."""
    c.ellipse(x + 5, y + 4, 4.2, 3.9, BONE)
    c.ellipse(x + 6, y + 3, 2.4, 2.0, BONE_LIT)
    c.hline(x + 7, x + 9, y + 7, BONE_DIM)
    # the face: a deep socket, a nose hole, a row of teeth
    c.rect(x + 1, y + 3, 3, 3, SOCKET)
    c.set(x + 5, y + 4, SOCKET)
    if glint:
        c.set(x + 2, y + 4, GLINT)
    c.set(x + 1, y + 6, SOCKET)
    c.rect(x + 1, y + 7 + jaw, 5, 2, BONE_DIM)
    for tx in range(x + 1, x + 6, 2):
        c.set(tx, y + 7 + jaw, BONE_LIT)
    if jaw:
        c.hline(x + 1, x + 5, y + 7, SOCKET)


def bone(c, x0, y0, x1, y1, lit=True, width=2):
    thick(c, x0, y0, x1, y1, BONE if lit else BONE_DIM, width)
    c.set(x1, y1, BONE_LIT if lit else BONE)


def body(pose):
    """pose: dict with legs (far, near) as (knee_dx, foot_dx, lift), arms as (elbow, hand) offsets from the
    shoulder, 'lean' (pixels the upper body drops and reaches forward), 'head' (True, False or 'hands')."""
    c = blank()
    lean = pose.get('lean', 0)
    sway = pose.get('sway', 0)
    hx, hy = 18, 20                          # hip
    sx, sy = 16 - lean + sway, 11 + lean     # top of the spine, between the shoulders
    far_leg, near_leg = pose['legs']
    far_arm, near_arm = pose['arms']
    for (kx, fx, lift), lit in ((far_leg, False), (near_leg, True)):
        knee = (hx + kx - 1, 25 - lift // 2)
        foot = (hx + fx - 1, 29 - lift)
        bone(c, hx - 1, hy + 1, knee[0], knee[1], lit)
        bone(c, knee[0], knee[1], foot[0], foot[1], lit)
        c.hline(foot[0] - 2, foot[0] + 1, foot[1] + 1, BONE if lit else BONE_DIM)
    (ex, ey), (wx, wy) = far_arm
    bone(c, sx - 1, sy + 1, sx - 1 + ex, sy + 1 + ey, False, 1)
    bone(c, sx - 1 + ex, sy + 1 + ey, sx - 1 + wx, sy + 1 + wy, False, 1)
    # spine down the back, ribs curving forward from it with dark gaps between
    thick(c, sx + 1, sy, hx, hy, BONE_DIM, 2)
    for i in range(4):
        ry = sy + 1 + 2 * i
        back = sx + 1 + (hx - sx - 1) * (ry - sy) // max(1, hy - sy)
        front = back - 7 + i
        c.hline(front, back, ry, BONE)
        c.set(front, ry + 1, BONE_DIM)
        c.set(back - 1, ry, BONE_LIT)
    c.vline(sx - 5, sy + 1, sy + 5, BONE_LIT)   # breastbone
    # pelvis and the shroud rag tied round it
    c.rect(hx - 4, hy - 1, 7, 2, BONE_DIM)
    for i in range(8):
        drop = 2 + (i * 5 + lean) % 3
        c.vline(hx - 5 + i, hy, hy + drop, RAG if i % 3 else RAG_LO)
    (ex, ey), (wx, wy) = near_arm
    # the near arm gets a dark rim so it reads across the ribs
    limb(c, sx, sy + 1, sx + ex, sy + 1 + ey, BONE_LIT, BONE_DEEP, 1)
    limb(c, sx + ex, sy + 1 + ey, sx + wx, sy + 1 + wy, BONE_LIT, BONE_DEEP, 1)
    c.set(sx + wx - 1, sy + 2 + wy, BONE_DIM)   # fingers
    c.set(sx + wx - 1, sy + 1 + wy, BONE)
    head = pose.get('head', True)
    if head is True:
        c.vline(sx + 1, sy - 2, sy, BONE_DIM)
        skull(c, sx - 5, sy - 10, pose.get('jaw', 0))
    elif head == 'hands':
        skull(c, sx + wx - 5, sy + wy - 8, 0)
    else:
        c.vline(sx + 1, sy - 1, sy, BONE_DEEP)  # the neck ends in a stump
    return finish(c)


STAND_LEGS = ((-1, -2, 0), (1, 1, 0))
REST = ((-2, 4), (-3, 9))
GROPE = [(((-4, 3), (-8, 4)), ((-4, 2), (-9, 1))), (((-4, 2), (-8, 2)), ((-4, 3), (-9, 4)))]


def loose_head():
    """The skull lying on the floor of its tile."""
    c = blank()
    skull(c, 11, 21, jaw=1, glint=False)
    return finish(c)


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)

    idle = []
    for i, (sway, jaw, legs) in enumerate([(0, 0, STAND_LEGS), (0, 1, ((-2, -3, 0), (2, 3, 1))),
                                            (1, 0, STAND_LEGS), (0, 1, ((0, 1, 1), (-1, -2, 0)))]):
        idle.append(spr('idle_%d' % i, body({'legs': legs, 'arms': (((-1, 4), (-2, 8)), REST), 'sway': sway,
                                              'jaw': jaw})))
    art.anim(ASSET, 'idle', idle, time=0.14)

    nohead = []
    for i in range(4):
        far, near = GROPE[i % 2]
        legs = STAND_LEGS if i % 2 == 0 else ((-2, -3, 0), (2, 3, 1))
        nohead.append(spr('nohead_%d' % i, body({'legs': legs, 'arms': (far, near), 'head': False,
                                                 'sway': i % 2})))
    art.anim(ASSET, 'idle-nohead', nohead, time=0.16)

    # stoops for the skull in front of its feet, lifts it and sets it back on the neck
    reach = ((-3, 4), (-7, 10))
    steps = [({'lean': 2, 'head': False, 'arms': (((-3, 3), (-6, 7)), reach)}, 0.08),
             ({'lean': 4, 'head': False, 'arms': (((-3, 4), (-6, 10)), ((-3, 5), (-7, 12)))}, 0.1),
             ({'lean': 4, 'head': 'hands', 'arms': (((-3, 4), (-6, 10)), ((-3, 5), (-7, 12)))}, 0.14),
             ({'lean': 2, 'head': 'hands', 'arms': (((-3, 2), (-5, 2)), ((-3, 2), (-6, 4)))}, 0.1),
             ({'lean': 0, 'head': 'hands', 'arms': (((-2, -1), (0, -4)), ((-3, -2), (0, -3)))}, 0.1),
             ({'lean': 0, 'head': True, 'jaw': 1, 'arms': (((-2, -1), (0, -5)), ((-3, -2), (1, -5)))}, 0.12),
             ({'lean': 0, 'head': True, 'arms': (((-1, 4), (-2, 8)), REST)}, 0.12)]
    frames = []
    for i, (pose, t) in enumerate(steps):
        pose = dict(pose)
        pose.setdefault('legs', ((-2, -3, 0), (2, 2, 0)) if pose.get('lean') else STAND_LEGS)
        frames.append((spr('pickup_%d' % i, body(pose)), t))
    art.anim(ASSET, 'pickup-head', frames, loop='NOLOOP')

    spr('head', loose_head())
