"""Stake (points RIGHT), fireball (points LEFT) and the throw whoosh."""

import math

from pixel import hexc, hash2
from sets.common import blank, finish, sparkle, WHITE
from sets.terrain import flame_layer

SHEET = 'missiles'
WOOD, WOOD_HI, WOOD_LO, TIP = hexc('#c89a58'), hexc('#ecd096'), hexc('#7a5630'), hexc('#f8ecc8')
STREAK = hexc('#d8e4f4', 150)


def stake(x0=4, length=22, angle=0.0, burning=False):
    """A sharpened stake lying along the cell's middle row, tip to the right."""
    c = blank()
    y = 15
    for i in range(length):
        x = x0 + i
        dy = int(round(math.tan(angle) * (i - length / 2)))
        taper = i > length - 6
        c.set(x, y + dy, WOOD_HI if not taper else TIP)
        if not (i > length - 3):
            c.set(x, y + 1 + dy, WOOD if not taper else WOOD_HI)
        if i < length - 6:
            c.set(x, y + 2 + dy, WOOD_LO)
    # binding near the butt end
    c.rect(x0 + 2, y - 0 + int(round(math.tan(angle) * (2 - length / 2))), 2, 3, hexc('#5a3a28'))
    c = finish(c)
    return c


def stake_flying(frame):
    c = blank()
    for k in range(3):
        yy = 12 + k * 3 + (frame + k) % 2
        c.hline(0, 6 - k * 2 + frame % 2, yy, STREAK)
    c.blit(stake(6))
    return c


def stake_fire(frame):
    c = blank()
    f = flame_layer(frame * 1.7, 9, 1.0).crop(0, 20, 32, 12)
    for y in range(f.h):
        for x in range(f.w):
            p = f.get(x, y)
            if p is not None and 4 <= x <= 26:
                c.set(x - 2, y + 5, p)
    c.blit(stake(6))
    for k in range(3):
        c.set(2 + (frame * 3 + k * 5) % 6, 11 + k * 2, hexc('#ffd048'))
    return c


def stake_pin(angle_deg):
    # the tip is buried in the wall on the right edge of the cell
    return stake(12, 22, math.radians(angle_deg))


def splinters(frame):
    c = blank()
    for k in range(7):
        a = -math.pi * (0.15 + 0.7 * hash2(k, 1, 5))
        d = 2 + frame * (2 + 2 * hash2(k, 2, 5))
        x = 20 + math.cos(a) * d - frame * 2
        y = 16 + math.sin(a) * d + frame * frame * 0.6
        col = [WOOD, WOOD_HI, WOOD_LO][k % 3]
        if frame < 5:
            c.set(int(x), int(y), col)
            c.set(int(x) + 1, int(y) + (k % 2), col)
    if frame < 2:
        sparkle(c, 24, 16, WHITE, 2 - frame)
    return c


def fireball(frame, burning=True):
    """Points LEFT: the head on the left, the tail of flame streaming right."""
    c = blank()
    cols = [hexc('#8a1a08'), hexc('#e0401a'), hexc('#ff8a20'), hexc('#ffd048'), hexc('#fffae0')]
    for x in range(32):
        for y in range(32):
            dx, dy = x - 10, y - 16
            # tadpole: round head, tail widening and wavering to the right
            if dx < 0:
                r = math.hypot(dx, dy)
                v = 1 - r / 7.5
            else:
                w = 7 - dx * 0.32 + math.sin(dx * 0.7 - frame * 1.8) * 1.2
                v = 1 - abs(dy + math.sin(dx * 0.5 + frame) * 1.5) / max(w, 0.1) - dx / 22
            v += 0.25 * (hash2(x, y, frame) - 0.5)
            if v > 0:
                c.set(x, y, cols[min(4, int(v * 5.5))])
    c.disc(8, 15, 2, cols[4])
    return finish(c, hexc('#2a0a04'))


def burst(frame):
    c = blank()
    cols = [hexc('#fffae0'), hexc('#ffd048'), hexc('#ff8a20'), hexc('#e0401a'), hexc('#5a4a4a', 160)]
    r = 3 + frame * 2.5
    c.disc(16, 16, max(0, 6 - frame * 1.5), cols[min(4, frame)])
    for k in range(10):
        a = k * math.pi / 5 + 0.3
        d = r * (0.8 + 0.4 * hash2(k, 0, 8))
        if frame < 5:
            c.disc(16 + math.cos(a) * d, 16 + math.sin(a) * d, max(0.5, 2.2 - frame * 0.4), cols[min(4, frame)])
    return c


def whoosh(frame):
    """The throw: a swish arc in front of the hand, speed lines and a puff of dust."""
    c = blank()
    arc = hexc('#f4f0e8', max(0, 230 - frame * 40))
    dust = hexc('#c8c0b0', max(0, 170 - frame * 30))
    r = 8 + frame * 2
    for i in range(14):
        a = -1.2 + i * 0.17
        if i < 4 + frame * 2:
            c.set(int(8 + math.cos(a) * r), int(16 + math.sin(a) * r), arc)
            c.set(int(8 + math.cos(a) * (r - 1)), int(16 + math.sin(a) * (r - 1)), arc)
    if frame < 4:
        for k, y in enumerate((12, 16, 20)):
            c.hline(14 + frame * 4 - k, 19 + frame * 4, y, arc)
    for k in range(4):
        c.disc(4 + k * 3 + frame, 29 - (k % 2) - frame // 2, max(0.6, 1.8 - frame * 0.25), dust)
    return c


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    a = 'StakeMC'
    art.anim(a, 'IDLE', [spr('stake_fly_%d' % i, stake_flying(i)) for i in range(2)], time=0.06)
    art.anim(a, 'fire', [spr('stake_fire_%d' % i, stake_fire(i)) for i in range(4)], time=0.07)
    pin = [spr('stake_pin_%d' % i, stake_pin(d)) for i, d in enumerate([0, -14, 10, -6, 3, 0])]
    art.anim(a, 'PIN', pin, time=0.05, loop='NOLOOP')
    art.anim(a, 'PINNED', [pin[0]], time=1.0, loop='NOLOOP')
    art.anim(a, 'DEATH', [spr('stake_break_%d' % i, splinters(i)) for i in range(6)], time=0.06, loop='NOLOOP')

    f = 'FireballMC'
    fb = [spr('fireball_%d' % i, fireball(i)) for i in range(4)]
    art.anim(f, 'IDLE', fb, time=0.07)
    art.anim(f, 'fire', fb[2:] + fb[:2], time=0.07)
    art.anim(f, 'DEATH', [spr('fireball_burst_%d' % i, burst(i)) for i in range(5)] + [spr('fireball_end', blank())],
             time=0.06, loop='NOLOOP')

    frames = [spr('whoosh_%d' % i, whoosh(i)) for i in range(6)]
    times = [0.08, 0.08, 0.08, 0.08, 0.08, 0.07]
    art.anim('StakeThrowMC', 'idle', list(zip(frames, times)), loop='NOLOOP')
