"""Frankenstein's monster: two tiles tall, flat-topped head, copper neck bolts, a patched lab coat
over green-grey skin, copper electrode cuffs with green glass. Faces LEFT. Sparks when it charges.
Also its electric discharge, the ring of arcs around its body."""

from pixel import Canvas, hexc, hash2, mix, shade
from sets.common import finish, limb, thick, tint, WHITE

SHEET = 'frankenstein'
ASSET = 'FrankensteinMC'
EFFECT = 'FrankElectricMC'

W, H = 48, 64
PIVOT = (24, 48)            # centre of the bottom cell: the monster's own tile

SKIN, SKIN_HI, SKIN_LO = hexc('#8fae7a'), hexc('#b4cf9c'), hexc('#5d7a54')
HAIR, HAIR_HI = hexc('#16141c'), hexc('#3a3646')
SCAR = hexc('#3c2a30')
EYE, EYE_HOT = hexc('#e8e070'), hexc('#f8fff0')
COAT, COAT_HI, COAT_LO = hexc('#3e4a3a'), hexc('#5c6c54'), hexc('#283024')
PATCH = hexc('#6a5a40')
TROUSER, TROUSER_LO = hexc('#2c2a3c'), hexc('#1c1a28')
BOOT, BOOT_HI = hexc('#1a1820'), hexc('#44404e')
COPPER, COPPER_HI, COPPER_LO = hexc('#c87a3a'), hexc('#f0b070'), hexc('#7a4420')
GLASS, GLASS_HI = hexc('#4ee08a'), hexc('#c8ffd8')
SPARK, SPARK_HI, SPARK_LO = hexc('#8ae8ff'), hexc('#ffffff'), hexc('#3a8ad8')
SMOKE = hexc('#6a6a7a', 150)


def blank():
    return Canvas(W, H)


def arc(c, x0, y0, x1, y1, seed, jag=2.5, col=SPARK, hi=SPARK_HI):
    """A jagged bolt from one point to another with a white-hot core."""
    steps = max(3, int(max(abs(x1 - x0), abs(y1 - y0)) / 3))
    pts = []
    for i in range(steps + 1):
        t = i / steps
        edge = 0 if i in (0, steps) else 1
        ox = (hash2(i, seed, 31) - 0.5) * 2 * jag * edge
        oy = (hash2(seed, i, 37) - 0.5) * 2 * jag * edge
        pts.append((int(round(x0 + (x1 - x0) * t + ox)), int(round(y0 + (y1 - y0) * t + oy))))
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        c.line(ax, ay + 1, bx, by + 1, SPARK_LO)
        c.line(ax, ay, bx, by, col)
    for (ax, ay), (bx, by) in zip(pts[1:-1], pts[2:-1]):
        c.line(ax, ay, bx, by, hi)


def figure(step=0, bob=0, arms=0.0, eyes=EYE, glow=0.0, crouch=0):
    """arms: 0 hanging forward, 1 raised above the head. step: leg swing (-2..2). crouch sinks the
    upper body (knees bending) for the death."""
    c = Canvas(W, H)
    top = 5 + bob + crouch
    # legs: far leg darker, behind
    hip_y = 44 + bob + crouch
    for hx, fx, col, lift in ((27, 28 - step, TROUSER_LO, max(0, step)), (20, 19 + step, TROUSER, max(0, -step))):
        foot_y = 59 - lift
        if crouch:
            knee_x = hx - 4
            thick(c, hx, hip_y, knee_x, hip_y + 8, col, 4)
            thick(c, knee_x, hip_y + 8, fx, foot_y, col, 4)
        else:
            thick(c, hx - 1, hip_y, fx - 1, foot_y, col, 5)
        # heavy boots with thick soles
        c.rect(fx - 5, foot_y, 9, 4, BOOT)
        c.hline(fx - 5, fx + 1, foot_y, BOOT_HI)
        c.hline(fx - 6, fx + 3, foot_y + 4, BOOT)
    # coat: a long slab of a body, wider at the shoulders, patched
    for y in range(top + 15, hip_y + 5):
        t = (y - top - 15) / max(1, hip_y + 5 - top - 15)
        x0, x1 = int(15 + 2 * t), int(33 - 1 * t)
        for x in range(x0, x1):
            col = COAT_HI if x < x0 + 2 else COAT_LO if x > x1 - 4 else COAT
            if hash2(x, y, 5) > 0.93:
                col = shade(col, 0.85)
            c.set(x, y, col)
    c.rect(27, top + 28, 4, 5, PATCH)
    for y in range(top + 28, top + 33, 2):
        c.set(26, y, SCAR)
    # lapels and a rope belt
    c.line(20, top + 16, 24, top + 26, COAT_LO)
    c.line(27, top + 16, 24, top + 26, COAT_LO)
    c.hline(16, 32, hip_y - 2, PATCH)
    # green glass electrode on the chest, glowing with the charge
    g = mix(GLASS, GLASS_HI, glow)
    c.rect(22, top + 21, 4, 4, COPPER_LO)
    c.rect(23, top + 22, 2, 2, g)
    # neck with the copper bolts
    c.rect(20, top + 12, 8, 4, SKIN_LO)
    for bx in (16, 29):
        c.rect(bx, top + 13, 3, 2, COPPER)
        c.set(bx + (0 if bx < 20 else 2), top + 13, COPPER_HI)
        c.hline(bx, bx + 2, top + 15, COPPER_LO)
    # head: a flat-topped block, face on the left
    for y in range(top, top + 13):
        for x in range(17, 31):
            col = SKIN_HI if x < 19 else SKIN_LO if x > 28 else SKIN
            c.set(x, y, col)
    c.rect(17, top, 14, 3, HAIR)
    c.hline(18, 29, top, HAIR_HI)
    for x in range(17, 31, 2):
        c.set(x, top + 3, HAIR)                  # ragged fringe
    c.rect(29, top + 3, 2, 5, HAIR)              # hair at the back of the head
    c.hline(17, 24, top + 5, SKIN_LO)            # heavy brow
    c.set(18, top + 6, eyes)
    c.set(22, top + 6, eyes)
    c.set(19, top + 6, SKIN_LO)
    c.set(23, top + 6, SKIN_LO)
    c.line(19, top + 3, 26, top + 4, SCAR)       # stitched scar over the forehead
    for x in (20, 22, 24):
        c.set(x, top + 2, SCAR)
    c.set(16, top + 8, SKIN_LO)                  # a heavy nose
    c.hline(18, 22, top + 10, SCAR)              # grim mouth
    c.set(27, top + 7, SKIN_LO)                  # ear
    c.set(27, top + 8, SKIN_LO)
    # arms: long, hanging forward toward the viewer's left, or raised overhead
    # raised, they spread out to either side of the head like a conductor's
    for sx, col, edge, reach, up_x in ((28, COAT_LO, COAT_LO, 0, 37), (17, COAT, COAT_LO, 1, 6)):
        sy = top + 17
        hx = int(round(mix1(sx - 8 - 2 * reach, up_x, arms)))
        hy = int(round(mix1(top + 33 + 2 * reach, top - 1 + reach, arms)))
        ex = int(round(mix1((sx + hx) / 2 - 2, (sx + hx) / 2 + (4 if reach else -4), arms)))
        ey = int(round(mix1((sy + hy) / 2, sy - 2, arms)))
        limb(c, sx, sy, ex, ey, col, edge, 4)
        limb(c, ex, ey, hx, hy, col, edge, 4)
        # copper cuff with a glass stud, then a big green hand
        c.rect(hx - 1, hy - 1, 5, 3, COPPER)
        c.set(hx + 1, hy, g)
        c.rect(hx - 1, hy + (2 if arms < 0.5 else -4), 5, 4, SKIN if reach else SKIN_LO)
    return c


def mix1(a, b, t):
    return a + (b - a) * t


def sparks(c, frame, strength, top=5):
    """Crackle between the bolts and the hands."""
    if strength <= 0:
        return c
    c = c.copy()
    for i in range(int(1 + 3 * strength)):
        s = frame * 7 + i * 13
        x0 = 16 if i % 2 == 0 else 31
        y0 = top + 14
        x1 = x0 + int((hash2(s, 1, 3) - 0.5) * 14)
        y1 = y0 - int(4 + hash2(s, 2, 3) * 10 * strength)
        arc(c, x0, y0, x1, y1, s, 1.5)
    return c


def done(c):
    return finish(c)


def electric(frame):
    """The discharge: arcs from the body's middle out to the eight tiles of the ring (96x128, its
    centre on the line between the monster's two tiles)."""
    c = Canvas(96, 128)
    cx, cy = 48, 64
    targets = [(16, 0), (48, 0), (80, 0), (12, 40), (84, 40), (10, 84), (86, 84), (48, 124)]
    for i, (tx, ty) in enumerate(targets):
        if hash2(i, frame, 71) < 0.25:
            continue                          # not every arc every frame: it flickers
        jitter = int((hash2(frame, i, 5) - 0.5) * 12)
        arc(c, cx, cy, tx + jitter, ty + (jitter // 2), frame * 17 + i, 4.5)
    # a hot halo where the arcs leave the body
    for r, a in ((10, 60), (6, 110)):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and c.get(x, y) is None:
                    c.set(x, y, (SPARK[0], SPARK[1], SPARK[2], a))
    return c


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas, PIVOT)

    idle = [spr('idle_%d' % i, done(figure(0, b, 0.0, EYE, g)))
            for i, (b, g) in enumerate([(0, 0.0), (0, 0.2), (1, 0.3), (1, 0.1)])]
    art.anim(ASSET, 'idle', idle, time=0.2)

    walk = [spr('walk_%d' % i, done(figure(s, b, 0.05 * abs(s))))
            for i, (s, b) in enumerate([(2, 0), (0, 1), (-2, 0), (0, 1)])]
    art.anim(ASSET, 'walk', walk, time=0.07)

    prep = [spr('prep_%d' % i, done(sparks(figure(0, 0, a, EYE, a), i, a * 0.6)))
            for i, a in enumerate([0.15, 0.4, 0.65, 0.85, 1.0])]
    art.anim(ASSET, 'shock-prep', prep, time=0.05, loop='NOLOOP')

    charge = [spr('charge_%d' % i, done(sparks(figure(0, b, 1.0, EYE_HOT, 0.6 + 0.1 * i), i + 5, 0.8)))
              for i, b in enumerate([0, 1, 0, 1])]
    art.anim(ASSET, 'charge', charge, time=0.06)

    def hot(c, t):
        return tint(c, SPARK_HI, t)
    shock = [spr('shock_%d' % i, done(hot(sparks(figure(0, 0, 0.9 + 0.1 * (i % 2), EYE_HOT, 1.0), i + 9, 1.0),
                                          0.55 if i % 2 == 0 else 0.2)))
             for i in range(4)]
    art.anim(ASSET, 'shock', shock, time=0.05)

    def smoky(c, i):
        c = c.copy()
        for k in range(3 + i):
            x = 18 + int(hash2(k, i, 2) * 12)
            y = 2 + int(hash2(i, k, 4) * 6) - i
            c.set(x, y, SMOKE)
            c.set(x + 1, y - 1, SMOKE)
        return c
    back = [spr('back_%d' % i, done(smoky(figure(0, 0, a, EYE, a * 0.5), i)))
            for i, a in enumerate([0.8, 0.5, 0.25, 0.0])]
    art.anim(ASSET, 'transition-idle', back, time=0.06, loop='NOLOOP')

    # death: convulsing in the sparks, then the knees give and it slumps into the water
    death = []
    for i, (cr, t, s) in enumerate([(0, 0.6, 1.0), (0, 0.2, 0.8), (1, 0.6, 0.6), (2, 0.2, 0.4),
                                    (4, 0.1, 0.2), (6, 0.0, 0.0), (8, 0.0, 0.0)]):
        fig = figure(0, 0, 0.7 if i < 4 else 0.0, EYE_HOT if i < 4 else SKIN_LO, s, cr)
        fig = sparks(fig, i + 20, s, 5 + cr)
        if t:
            fig = tint(fig, SPARK_HI, t)
        death.append(spr('death_%d' % i, done(fig)))
    art.anim(ASSET, 'death', death, time=0.08, loop='NOLOOP')

    zap = [art.sprite('%s/zap_%d' % (SHEET, i), electric(i)) for i in range(6)]
    art.anim(EFFECT, 'idle', zap, time=0.04)
