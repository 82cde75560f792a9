"""Tutorial bubbles (96x64): they teach in pictures and a few words."""

from pixel import Canvas, hexc
from font import draw_text
from pixel import palette
from sets.common import blank, finish, tint, stamp
from sets import hunter, vampire

SHEET = 'bubbles'
ASSET = 'SignMC'
W, H = 96, 64
PAPER, PAPER_LO, EDGE, INK = hexc('#f4ecd8'), hexc('#d8ccb0'), hexc('#2a2030'), hexc('#3a2a30')
ACCENT, RED = hexc('#3a7ad8'), hexc('#c0392b')


def bubble(title):
    """The card; its title is not drawn into it: the game writes it above the bubble, in the words of
    the keys, pad or touch the player uses and large enough to read."""
    c = Canvas(W, H)
    # rounded card with a tail pointing down at the sign
    for y in range(1, 56):
        for x in range(1, W - 1):
            corner = min(x - 1, W - 2 - x, y - 1, 55 - y)
            if corner < 3 and ((min(x - 1, W - 2 - x) < 3) and (min(y - 1, 55 - y) < 3)):
                dx = 3 - min(x - 1, W - 2 - x)
                dy = 3 - min(y - 1, 55 - y)
                if dx * dx + dy * dy > 10:
                    continue
            c.set(x, y, PAPER if y < 52 else PAPER_LO)
    for k in range(7):
        c.hline(44 + k // 2, 52 - k // 2, 56 + k, PAPER_LO if k < 6 else PAPER_LO)
    return c.outline(EDGE)


HAND = """
.ss
.sSs
.sss
.sss..
.sssss
.ssssss.
sssssssS
sSssSssS
ssssssss
ssssssS
.ssssss
..sssss
..ccccc
..ccccc
"""
HAND_PAL = palette({'s': '#f2c594', 'S': '#c98c5a', 'c': '#5a6a9a'})


def hand(c, x, y, pressed=False):
    """A pointing finger, its tip at (x, y)."""
    layer = Canvas(W, H)
    stamp(layer, HAND, HAND_PAL, x - 1, y + (1 if pressed else 0))
    c.blit(layer.outline(EDGE))
    if pressed:
        for dx, dy in ((-3, -1), (3, -1), (0, -3)):
            c.set(x + dx, y + dy, ACCENT)


def arrow(c, x0, x1, y, col, head=True):
    c.hline(x0, x1, y, col)
    c.hline(x0, x1, y + 1, col)
    if head:
        d = 1 if x1 > x0 else -1
        for k in range(4):
            c.vline(x1 - d * k, y - 3 + k, y + 4 - k, col)


def uparrow(c, x, y0, y1, col):
    """A chunky arrow pointing up, its tip at (x, y1)."""
    layer = Canvas(W, H)
    layer.rect(x - 1, y1 + 5, 4, y0 - y1 - 4, col)
    for k in range(6):
        layer.hline(x - k, x + 1 + k, y1 + k, col)
    c.blit(layer.outline(EDGE))


def small(canvas):
    """Half-size copy of a 32x32 frame (keeps every other pixel): pictures in the bubble."""
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            p = canvas.get(x * 2, y * 2)
            q = canvas.get(x * 2 + 1, y * 2 + 1)
            c.px[y * 16 + x] = p if p is not None else q
    return c


def hunter_frame(legs='stand_a', arm='stake'):
    return finish(hunter.figure(legs, arm))


def tut1(frame):
    c = bubble('SWIPE TO MOVE')
    # the finger swipes right on the right half; the hunter takes one step on the left half
    hx = [4, 4, 4, 12, 20, 20][frame]
    legs = ['stand_a', 'stand_a', 'stand_a', 'pass_a', 'stride_a', 'stand_b'][frame]
    c.blit(hunter_frame(legs), hx, 16)
    fx = [58, 58, 66, 74, 80, 58][frame]
    if frame in (2, 3, 4):
        arrow(c, 56, fx + 6, 24, ACCENT)
    hand(c, fx, 30, frame in (1, 2, 3))
    return c


def turn_based(frame):
    c = bubble('THEY MOVE WHEN YOU DO')
    # frames: both wait, hunter steps, vampire steps, both wait
    hx = [8, 8, 16, 20, 20, 20][frame]
    vx = [58, 58, 58, 58, 50, 46][frame]
    hlegs = ['stand_a', 'stand_a', 'stride_a', 'stand_b', 'stand_b', 'stand_b'][frame]
    c.blit(hunter_frame(hlegs), hx, 16)
    vpose = vampire.WALK[0] if frame == 4 else vampire.STAND
    c.blit(finish(vampire.figure(vpose, 'claw')), vx, 16)
    if frame in (2, 3):
        arrow(c, 18, 34, 50, ACCENT)
    if frame in (4, 5):
        arrow(c, 74, 58, 50, RED)
    if frame in (0, 1):
        draw_text(c, 40, 30, 'ZZ', hexc('#8a80a0'))
    return c


def tut2(frame):
    c = bubble('TAP TO THROW')
    arm = 'stake' if frame < 2 else 'side'
    c.blit(hunter_frame('stand_a', arm), 4, 16)
    from sets import missiles
    if frame >= 2:
        sx = 18 + (frame - 2) * 14
        st = missiles.stake_flying(frame)
        c.blit(st, sx, 16)
    hand(c, 78, 30 + (2 if frame in (1, 2) else 0), frame in (1, 2))
    if frame in (1, 2):
        c.ring(79, 31, 4, 5, ACCENT)
    return c


def tut3(frame):
    c = bubble('UNDO TAKES BACK A MOVE')
    # hunter stepped into danger, then the undo button puts him back
    hx = [34, 34, 34, 26, 18, 18][frame]
    legs = ['stand_a', 'stand_a', 'stand_a', 'pass_b', 'stand_a', 'stand_a'][frame]
    body = hunter_frame(legs)
    if frame in (3, 4):
        body = tint(body, hexc('#a0c0ff'), 0.35)
    c.blit(body, hx, 16)
    # the undo button: a round counter-clockwise arrow
    bx, by = 76, 32
    pressed = frame in (1, 2)
    c.disc(bx, by, 9, hexc('#2a2438'))
    c.disc(bx, by + (1 if pressed else 0), 8, ACCENT if not pressed else hexc('#6aa0f0'))
    c.ring(bx, by + (1 if pressed else 0), 3, 5, hexc('#ffffff'))
    c.rect(bx - 8, by - 2 + (1 if pressed else 0), 5, 4, ACCENT if not pressed else hexc('#6aa0f0'))
    for k in range(3):
        c.hline(bx - 7 + k, bx - 3 - k, by + 1 - k + (1 if pressed else 0), hexc('#ffffff'))
    if pressed:
        hand(c, bx + 2, by + 4, True)
    if frame >= 3:
        arrow(c, 40, 22, 52, ACCENT)
    return c


def quicksand_tut(frame):
    from sets import props
    c = bubble('PRESS UP TO CLIMB OUT')
    sink = [8, 8, 4, 0, 0, 0][frame]
    body = hunter_frame('stand_a')
    c.blit(body.crop(0, 0, 32, 32 - sink + 2), 12, 14 + sink)
    sand = props.quicksand(frame, 6).crop(0, 0, 32, 8)
    c.blit(sand, 12, 46)
    # the up arrow and a finger swiping up
    uparrow(c, 62, 46, 18 + (2 if frame in (1, 2) else 0), ACCENT)
    hand(c, 74, 22 + [12, 8, 4, 2, 12, 12][frame])
    return c


def build(art):
    pivot = (W // 2, H // 2)
    for name, fn, n, t in (('tut1', tut1, 6, 0.25), ('turn-based', turn_based, 6, 0.3), ('tut2', tut2, 6, 0.18),
                           ('tut3', tut3, 6, 0.3), ('quicksand', quicksand_tut, 6, 0.25)):
        ids = [art.sprite('%s/%s_%d' % (SHEET, name.replace('-', '_'), i), fn(i), pivot) for i in range(n)]
        art.anim(ASSET, name, ids, time=t)
