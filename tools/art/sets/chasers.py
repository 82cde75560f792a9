"""The vampire lord and his brides, who fly after the hunter. Both face LEFT and hover.

The lord: silver-streaked hair with a widow's peak, pointed ears, a tall collar and a cape spread like
bat wings over a crimson lining. The bride: a pale ghost of a woman, long black hair, a white gown
that trails off into wisps. The lord's death is an effect of its own: a flash, a ring of smoke and a
swarm of bats that scatters from where he hung.
"""

import math

from pixel import Canvas, hexc, hash2, mix, palette
from sets.common import blank, finish, tint, dissolve, drop_rows, WHITE

SHEET = 'chasers'
LORD = 'ChaserMC'
BRIDE = 'VampireBrideMC'
BURST = 'ChaserDeathMC'

LORD_PAL = palette({
    'k': '#161222', 'K': '#8a90a8', 'g': '#c8ccdc',          # hair, silver streak, temples
    's': '#d6dcee', 'S': '#8e94b4', 'e': '#ff2a3a', 'f': '#ffffff', 'm': '#4a0c1c',
    'w': '#1a1426', 'W': '#3c3258',                          # coat, coat rim
    'y': '#e0b040', 'Y': '#8a6018',                          # medallion
})
CAPE = hexc('#1c1830')
CAPE_RIM = hexc('#4e4478')
LINING = hexc('#8c1426')
LINING_HI = hexc('#c42436')
COLLAR = hexc('#9c1a2c')
CLAW = hexc('#c8cce0')

BRIDE_PAL = palette({
    'k': '#16121e', 'K': '#3a3050',                          # hair, sheen
    's': '#e8ecf6', 'S': '#a8b0cc', 'e': '#ff3040', 'm': '#6a1028',
})
GOWN = [hexc('#e4eaf6'), hexc('#b4bed8'), hexc('#7c88b0')]  # lit .. shadow
GOWN_HEM = hexc('#5c6890')
HAIR, HAIR_HI = BRIDE_PAL['k'], BRIDE_PAL['K']
SKIN, SKIN_SH = BRIDE_PAL['s'], BRIDE_PAL['S']
ASH = hexc('#8a8494')
ASH_DARK = hexc('#5a5666')

LORD_HEAD = """
......kkkkk
.....kKkkkkk
....kkgKkkkkk
...ksskKkkkkk
..sesssskkkk
.sssssssSkk.
..sfsmssSS..
...sssSSS...
....sSS.....
"""


def fill_poly(c, pts, col):
    """Scanline fill of a closed polygon given as (x, y) points."""
    ys = [p[1] for p in pts]
    for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
        xs = []
        for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
            if (y0 <= y + 0.5 < y1) or (y1 <= y + 0.5 < y0):
                xs.append(x0 + (y + 0.5 - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[::2], xs[1::2]):
            for x in range(int(round(a)), int(round(b))):
                c.set(x, y, col)


def wing(c, root, span, lift, scallops, outer, inner, rim, side):
    """A bat-wing cape half hanging from the shoulder `root`: `span` wide, tips raised by `lift`."""
    rx, ry = root
    tip = (rx + side * span, ry - lift)
    bottom = ry + 14 - lift // 2
    pts = [(rx, ry), tip]
    # the scalloped trailing edge runs from the tip back to the body
    for i in range(1, scallops + 1):
        t = i / scallops
        x = tip[0] + (rx - tip[0]) * t
        y = tip[1] + (bottom - tip[1]) * t
        pts.append((x - side * 1.5 / scallops * span / 4, y - 3))
        pts.append((x, y))
    fill_poly(c, pts, outer)
    # the lining shows along the inside, a few pixels in from the edge
    inner_pts = [(rx, ry + 2), (tip[0] - side * 2, tip[1] + 2), (rx + side * span * 0.25, bottom - 2)]
    fill_poly(c, inner_pts, inner)
    c.line(int(rx), int(ry), int(tip[0]), int(tip[1]), rim)


def lord(bob=0, flap=0, eyes=None, claw=0):
    """flap 0..3: how far the cape wings are raised."""
    c = blank()
    lifts = [2, 5, 8, 5]
    spans = [11, 12, 12, 12]
    lift, span = lifts[flap], spans[flap]
    sy = 11 + bob
    # far wing (behind, to the right) then near wing (to the left), both behind the body
    back = blank()
    wing(back, (19, sy), span, lift, 3, CAPE, LINING, CAPE_RIM, 1)
    wing(back, (13, sy + 1), span - 3, lift - 1, 3, CAPE, mix(LINING, CAPE, 0.35), CAPE_RIM, -1)
    c.blit(back.outline(hexc('#0c0a14')))
    # a long coat tapering to a point: he has no need of feet
    coat = [(12, sy), (21, sy), (20, sy + 10), (18, 27 + bob), (16, 29 + bob), (14, 25 + bob), (12, sy + 9)]
    fill_poly(c, coat, LORD_PAL['w'])
    c.line(12, sy + 1, 12, sy + 8, LORD_PAL['W'])
    c.line(13, sy + 10, 15, 28 + bob, LORD_PAL['W'])
    # lining flashes under the coat's hem
    c.set(17, 27 + bob, LINING_HI)
    c.set(19, 24 + bob, LINING)
    # shirt front and the medallion on its chain
    c.rect(14, sy, 3, 4, hexc('#d8dcea'))
    c.set(15, sy + 4, LORD_PAL['Y'])
    c.rect(14, sy + 5, 3, 2, LORD_PAL['y'])
    c.set(15, sy + 6, LORD_PAL['Y'])
    # the tall collar rises behind the head
    for y in range(sy - 6, sy + 1):
        c.set(20, y, COLLAR)
        c.set(21, y - 1, COLLAR)
    c.line(19, sy - 5, 19, sy, LINING_HI)
    head = Canvas(32, 32)
    head.grid(LORD_HEAD, LORD_PAL, 9, sy - 9)
    if eyes:
        head.set(11, sy - 5, eyes)
    c.blit(head)
    # the near arm reaches out, fingers hooked
    hx, hy = 7 - claw, sy + 4 + claw
    c.line(13, sy + 2, hx + 2, hy, LORD_PAL['w'])
    c.line(13, sy + 3, hx + 2, hy + 1, LORD_PAL['W'])
    c.set(hx + 1, hy, CLAW)
    c.set(hx, hy, CLAW)
    c.set(hx - 1, hy + 1, CLAW)
    c.set(hx, hy + 2, CLAW)
    c.set(hx + 1, hy + 2, CLAW)
    return c


def bride(bob=0, sway=0, arms=0, mouth=False):
    """sway -1..1 moves the hair and the wisps of the gown; arms 0 reach forward, 1 rise (a shriek)."""
    c = blank()
    y0 = 6 + bob
    # hair falls down her back, swaying
    hair = [(13, y0 - 1), (19, y0 - 2), (22, y0 + 2), (23 + sway, y0 + 10), (22 + sway * 2, y0 + 16),
            (18 + sway, y0 + 13), (16, y0 + 6)]
    fill_poly(c, hair, HAIR)
    c.line(20, y0 + 1, 21 + sway, y0 + 9, HAIR_HI)
    # the gown: a bodice, then a skirt that widens and frays into wisps
    body = [(13, y0 + 6), (18, y0 + 6), (20, y0 + 12), (22, y0 + 18), (21, 28 + bob), (12, 28 + bob),
            (11, y0 + 16), (12, y0 + 10)]
    fill_poly(c, body, GOWN[1])
    fill_poly(c, [(13, y0 + 6), (16, y0 + 6), (14, y0 + 16), (12, y0 + 16), (12, y0 + 10)], GOWN[0])
    c.line(19, y0 + 9, 21, y0 + 18, GOWN[2])
    # a low neckline and a dark ribbon under the bodice
    c.hline(14, 17, y0 + 6, SKIN)
    c.set(15, y0 + 7, SKIN_SH)
    c.hline(12, 19, y0 + 11, GOWN_HEM)
    for i, wx in enumerate(range(12, 22, 3)):
        length = 2 + int(hash2(i, 1, 5) * 3)
        dx = sway if i % 2 else -sway
        c.line(wx, 28 + bob, wx + dx, 28 + bob + length, GOWN[2 if i % 2 else 1])
        c.set(wx + dx, 28 + bob + length, GOWN_HEM)
    # head: pale, hair framing the face, red eyes
    head = [(12, y0 - 1), (16, y0 - 2), (17, y0 + 4), (15, y0 + 6), (12, y0 + 5), (11, y0 + 2)]
    fill_poly(c, head, SKIN)
    c.line(16, y0 - 1, 16, y0 + 4, SKIN_SH)
    c.hline(12, 17, y0 - 2, HAIR)
    c.hline(13, 18, y0 - 3, HAIR)
    c.set(17, y0 - 1, HAIR)
    c.set(17, y0, HAIR)
    c.set(12, y0 + 1, BRIDE_PAL['e'])
    c.set(14, y0 + 1, BRIDE_PAL['e'])
    if mouth:
        c.rect(12, y0 + 3, 2, 2, BRIDE_PAL['m'])
    else:
        c.set(12, y0 + 4, BRIDE_PAL['m'])
    # sleeves and thin white hands reaching for him
    if arms == 0:
        hand = (6, y0 + 9 + bob // 2)
        c.line(13, y0 + 8, hand[0] + 2, hand[1], GOWN[1])
        c.line(13, y0 + 9, hand[0] + 2, hand[1] + 1, GOWN[2])
    else:
        hand = (7, y0 + 2)
        c.line(12, y0 + 8, hand[0] + 1, hand[1] + 1, GOWN[1])
        c.line(13, y0 + 9, hand[0] + 2, hand[1] + 2, GOWN[2])
    c.set(hand[0], hand[1], SKIN)
    c.set(hand[0] + 1, hand[1], SKIN)
    c.set(hand[0] - 1, hand[1] + 1, SKIN_SH)
    c.set(hand[0], hand[1] + 1, SKIN)
    return c


def bat(c, x, y, up, col, eye):
    """A bat five pixels wide with its wings up or down."""
    c.set(x, y, col)
    c.set(x, y + 1, col)
    c.set(x - 1, y, eye)
    for s in (-1, 1):
        if up:
            c.set(x + s, y - 1, col)
            c.set(x + 2 * s, y - 2, col)
        else:
            c.set(x + s, y, col)
            c.set(x + 2 * s, y + 1, col)


BURST_SIZE = 64
BURST_CENTRE = 32
# the effect is placed (0.218, -0.748) tiles from the lord; its centre is where he hung
BURST_PIVOT = (BURST_CENTRE + 7, BURST_CENTRE + 24)
BAT_ANGLES = [200, 235, 260, 290, 320, 160, 130, 20, 340, 100, 60, 275]


def burst(frame, frames):
    """The lord comes apart: a flash, a ring of smoke and a cloud of bats flying off."""
    c = Canvas(BURST_SIZE, BURST_SIZE)
    t = frame / (frames - 1)
    cx = cy = BURST_CENTRE
    if frame == 0:
        c.disc(cx, cy, 9, WHITE)
        c.disc(cx, cy, 5, hexc('#ffe0e0'))
        return c
    smoke = Canvas(BURST_SIZE, BURST_SIZE)
    r = 6 + 18 * t
    smoke.ring(cx, cy, r * 0.6, r, hexc('#3c3452', int(200 * (1 - t))))
    smoke.ring(cx, cy, r * 0.8, r, hexc('#8c1426', int(160 * (1 - t))))
    c.blit(dissolve(smoke, 0.2 + 0.7 * t, frame))
    if t < 0.5:
        c.disc(cx, cy, 5 * (1 - 2 * t), hexc('#ffd8c0'))
    # embers drift down to the floor
    for i in range(10):
        ex = cx - 10 + int(hash2(i, 3, 7) * 20)
        ey = cy + int(t * (10 + hash2(i, 4, 7) * 14))
        if hash2(i, frame, 8) < 1 - t:
            c.set(ex, ey, hexc('#ff8040') if i % 2 else hexc('#c42436'))
    bats = Canvas(BURST_SIZE, BURST_SIZE)
    for i, a in enumerate(BAT_ANGLES):
        d = (4 + (20 + 8 * hash2(i, 1, 3)) * t) * (0.8 + 0.2 * (i % 3))
        bx = cx + int(d * math.cos(math.radians(a)))
        by = cy - int(d * math.sin(math.radians(a))) - int(6 * t * t)
        if t < 0.9 or i % 3 == 0:
            bat(bats, bx, by, (frame + i) % 2 == 0, hexc('#241c34'), hexc('#ff2a3a'))
    c.blit(bats.outline(hexc('#0c0a14')))
    return c


def build(art):
    spr = lambda name, canvas, pivot=None: art.sprite('%s/%s' % (SHEET, name), canvas, pivot)

    # the lord hovers, his wings beating slowly, his eyes catching the light now and then
    poses = [(0, 0, None, 0), (0, 1, None, 0), (-1, 2, None, 1), (-1, 3, hexc('#ffb0b0'), 1),
             (0, 1, None, 0), (1, 0, None, 0)]
    idle = [spr('lord_idle_%d' % i, finish(lord(b, f, e, cl))) for i, (b, f, e, cl) in enumerate(poses)]
    art.anim(LORD, 'idle', idle, time=0.12)

    # the bride drifts up and down, hair and hem stirring
    sways = [(0, 0), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1)]
    float_frames = [spr('bride_idle_%d' % i, finish(bride(b, s))) for i, (b, s) in enumerate(sways)]
    art.anim(BRIDE, 'idle2', float_frames, time=0.13)

    # death, on the floor: a white flash, a shriek, then she crumbles to ash
    shriek = bride(0, 0, arms=1, mouth=True)
    grey = tint(shriek, ASH, 0.75)
    heap = blank()
    heap.ellipse(16, 29, 6, 2, ASH_DARK)
    heap.ellipse(15, 28, 4, 1.5, ASH)
    death = [spr('bride_death_0', finish(tint(shriek, WHITE, 0.9))),
             spr('bride_death_1', finish(shriek)),
             spr('bride_death_2', finish(tint(shriek, hexc('#e04040'), 0.35))),
             spr('bride_death_3', finish(grey)),
             spr('bride_death_4', drop_rows(dissolve(grey, 0.3, 1), 0.4, 2)),
             spr('bride_death_5', drop_rows(dissolve(grey, 0.6, 3), 0.8, 4)),
             spr('bride_death_6', finish(heap))]
    art.anim(BRIDE, 'death', death, time=0.09, loop='NOLOOP')

    frames = 10
    fx = [spr('lord_burst_%d' % i, burst(i, frames), BURST_PIVOT) for i in range(frames)]
    art.anim(BURST, 'idle', fx + [spr('lord_burst_end', Canvas(BURST_SIZE, BURST_SIZE), BURST_PIVOT)],
             time=0.07, loop='NOLOOP')
