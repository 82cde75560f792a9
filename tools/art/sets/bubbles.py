"""Tutorial bubbles (96x64): they teach in pictures and a few words."""

from pixel import Canvas, hexc
from font import draw_text, text_width
from sets.common import blank, finish, tint
from sets import hunter, vampire

SHEET = 'bubbles'
ASSET = 'SignMC'
W, H = 96, 64
PAPER, PAPER_LO, EDGE, INK = hexc('#f4ecd8'), hexc('#d8ccb0'), hexc('#2a2030'), hexc('#3a2a30')
ACCENT, RED = hexc('#3a7ad8'), hexc('#c0392b')


def bubble(title):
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
    c = c.outline(EDGE)
    tw = text_width(title)
    draw_text(c, (W - tw) // 2, 5, title, INK)
    return c


def hand(c, x, y, pressed=False):
    """A pointing finger (tip at x, y)."""
    skin, shade = hexc('#f2c594'), hexc('#c98c5a')
    c.rect(x - 1, y, 3, 7, skin)
    c.rect(x - 1, y + 7 - (1 if pressed else 0), 9, 7, skin)
    c.vline(x + 2, y + 8, y + 12, shade)
    c.vline(x + 5, y + 8, y + 12, shade)
    c.rect(x - 1, y + 14, 9, 2, hexc('#5a3a28'))
    c.set(x, y, hexc('#ffffff'))


def arrow(c, x0, x1, y, col, head=True):
    c.hline(x0, x1, y, col)
    c.hline(x0, x1, y + 1, col)
    if head:
        d = 1 if x1 > x0 else -1
        for k in range(4):
            c.vline(x1 - d * k, y - 3 + k, y + 4 - k, col)


def uparrow(c, x, y0, y1, col):
    for y in range(y1, y0 + 1):
        c.rect(x, y, 2, 1, col)
    for k in range(4):
        c.hline(x - 3 + k, x + 4 - k, y1 + k, col)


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
    steps = [0, 0, 8, 16, 16, 16]
    legs = ['stand_a', 'stand_a', 'pass_a', 'stride_a', 'stand_b', 'stand_b']
    c.blit(hunter_frame(legs[frame]), 8 + steps[frame] + (8 if frame >= 3 else 0), 16)
    fx = [52, 52, 60, 70, 76, 52][frame]
    arrow(c, 50, min(86, fx + 10), 30, ACCENT, frame in (1, 2, 3, 4))
    hand(c, fx, 34, frame == 0)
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
    for y in range(by - 6, by + 1):
        for x in range(bx - 6, bx + 1):
            if x > bx - 2 and y > by - 2:
                pass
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
    # tidy the bubble edge over the sand
    return c


def build(art):
    pivot = (W // 2, H // 2)
    for name, fn, n, t in (('tut1', tut1, 6, 0.25), ('turn-based', turn_based, 6, 0.3), ('tut2', tut2, 6, 0.18),
                           ('tut3', tut3, 6, 0.3), ('quicksand', quicksand_tut, 6, 0.25)):
        ids = [art.sprite('%s/%s_%d' % (SHEET, name.replace('-', '_'), i), fn(i), pivot) for i in range(n)]
        art.anim(ASSET, name, ids, time=t)
