"""The acid walker: a dripping green slime creature. Faces LEFT. Also its acid blot and edge pieces."""

import math

from pixel import palette, hexc
from sets.common import blank, finish, tint, WHITE

SHEET = 'acid'
ASSET = 'AcidWalkerMC'
BLOT_ASSET = 'AcidTileMC'

P = palette({'g': '#6fcf3a', 'G': '#b6f46c', 'd': '#3a8a24', 'D': '#235a18', 'e': '#1a1a10', 'w': '#f4ffd0',
             'c': '#d8ff80'})
OUT = hexc('#0f2a0c')


def blob(sx=1.0, sy=1.0, lean=0, t=0, eye_open=True):
    """A slime mound squashed by sx/sy, leaning forward (left) by lean, dripping by phase t."""
    c = blank()
    cx, base = 16 + lean * 0.5, 30
    rx, ry = 10 * sx, 12 * sy
    for y in range(32):
        for x in range(32):
            dy = (base - y) / ry
            if dy < 0 or dy > 1:
                continue
            # a tapered dome that leans at the top
            w = rx * (1 - dy ** 2.2) ** 0.5 + 1.5 * math.sin(dy * 6 + t)
            off = lean * dy
            if abs(x - cx + off) <= w:
                edge = (x - cx + off) / max(w, 1)
                col = P['g']
                if edge > 0.45 or dy < 0.12:
                    col = P['d']
                if edge < -0.35 and dy > 0.45:
                    col = P['G']
                c.set(x, y, col)
    top = int(base - ry)
    # glossy highlight and a couple of bubbles inside
    c.rect(int(cx - 5 - lean * 0.7), top + 4, 3, 2, P['G'])
    c.set(int(cx - 6 - lean * 0.7), top + 6, P['G'])
    c.disc(cx + 3 - lean * 0.3, top + 12 + (t * 2) % 6, 1, P['c'])
    c.set(int(cx + 5), int(top + 16 - (t * 3) % 8), P['c'])
    # eyes toward the left
    ex, ey = int(cx - 5 - lean * 0.6), top + 7
    if eye_open:
        c.rect(ex, ey, 3, 3, P['w'])
        c.rect(ex + 4, ey, 3, 3, P['w'])
        c.set(ex, ey + 1, P['e'])
        c.set(ex + 4, ey + 1, P['e'])
        c.set(ex + 1, ey + 1, P['e'])
        c.set(ex + 5, ey + 1, P['e'])
    else:
        c.hline(ex, ex + 2, ey + 1, P['D'])
        c.hline(ex + 4, ex + 6, ey + 1, P['D'])
    c.rect(ex + 1, ey + 5, 4, 1, P['D'])
    # drips falling from the body
    for k, dx in enumerate((-6, 4, 8)):
        phase = (t + k * 1.7) % 4
        x = int(cx + dx * sx)
        y = int(base - ry * 0.4 + phase * 2)
        if y < 31:
            c.set(x, y, P['g'])
            c.set(x, y + 1, P['G'])
    return c


def puddle(t):
    c = blank()
    w = 4 + int(10 * t)
    h = max(1, 8 - int(7 * t))
    c.ellipse(16, 31 - h / 2, w, h / 2 + 0.5, P['d'])
    c.ellipse(15, 31 - h / 2, max(1, w - 2), max(0.6, h / 2 - 0.5), P['g'])
    if t < 0.8:
        c.rect(12, 30 - h, 2, 2, P['w'])
    return c


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    fin = lambda c: finish(c, OUT)
    idle = [spr('idle_%d' % i, fin(blob(1 + 0.05 * s, 1 - 0.05 * s, 0, i * 1.0, i != 3)))
            for i, s in enumerate([0, 1, 2, 1])]
    art.anim(ASSET, 'idle', idle, time=0.15)
    walk = [spr('walk_%d' % i, fin(blob(sx, sy, lean, i * 1.3)))
            for i, (sx, sy, lean) in enumerate([(1.15, 0.85, 2), (0.9, 1.08, 5), (1.0, 1.0, 3), (1.1, 0.9, 1)])]
    art.anim(ASSET, 'walk', walk, time=0.06)
    fall = [spr('fall_%d' % i, fin(blob(0.85, 1.15, 0, i * 2.0).shifted(0, -2))) for i in range(2)]
    art.anim(ASSET, 'FALL', fall, time=0.08)
    death = [spr('death_0', fin(tint(blob(), WHITE, 0.9))),
             spr('death_1', fin(blob(1.2, 0.8, 0, 1))),
             spr('death_2', fin(blob(1.4, 0.55, 0, 2, False))),
             spr('death_3', fin(puddle(0.3))),
             spr('death_4', fin(puddle(0.6))),
             spr('death_5', puddle(1.0).alpha(0.7)),
             spr('death_6', blank())]
    art.anim(ASSET, 'death', death, time=0.09, loop='NOLOOP')
    dive = [spr('dive_%d' % i, fin(tint(blob(1.0, 1.0, 0, i), WHITE, 0.25 if i % 2 else 0).rot90(i)))
            for i in range(4)]
    art.anim(ASSET, 'deathDive', dive, time=0.06)

    # the acid blot left where a tile melted, and its edge pieces against neighbouring walls
    blot = []
    for i in range(6):
        c = blank()
        for y in range(32):
            for x in range(32):
                d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
                from pixel import hash2
                n = hash2(x // 2, y // 2, 40 + i // 3)
                if d < 10 + 4 * n - i * 0.6:
                    c.set(x, y, hexc('#3a8a24', 200) if n > 0.3 else hexc('#6fcf3a', 220))
        for k in range(4):
            x = 6 + k * 6
            y = (i * 4 + k * 7) % 24 + 4
            c.rect(x, y, 1, 2, P['G'])
        blot.append(spr('blot_%d' % i, c))
    art.anim(BLOT_ASSET, 'drip', blot, time=0.12, loop='LOOPTOFRAME', frame_to_loop=3)
    for side in ('top', 'bottom', 'left', 'right'):
        c = blank()
        for i in range(32):
            from pixel import hash2
            depth = 2 + int(3 * hash2(i, 3, 77))
            for d in range(depth):
                col = P['G'] if d == 0 else (P['g'] if d < depth - 1 else P['d'])
                if side == 'top':
                    c.set(i, d, col)
                elif side == 'bottom':
                    c.set(i, 31 - d, col)
                elif side == 'left':
                    c.set(d, i, col)
                else:
                    c.set(31 - d, i, col)
        if side == 'top':
            for x in (5, 13, 22, 28):
                c.rect(x, 4, 1, 3 + x % 3, P['g'])
        spr('edge_' + side, c)
