"""The golem: boulders for a body, a glowing rune and glowing eyes. Faces LEFT. It blinks while watched."""

from pixel import hexc, hash2, shade
from sets.common import blank, finish

SHEET = 'golem'
ASSET = 'GolemMC'

STONE = [hexc('#b0aab0'), hexc('#8c8690'), hexc('#6c6670'), hexc('#4c4852')]   # lit .. shadow
MOSS = hexc('#5e8a4a')
GLOW, GLOW_HI, GLOW_LO = hexc('#6af0ff'), hexc('#e8ffff'), hexc('#2a8aa8')
CRACK = hexc('#2c2a38')


def rock(c, cx, cy, rx, ry, tone=1.0, seed=0):
    """A boulder lit from the upper left, with a little grain."""
    for y in range(int(cy - ry - 1), int(cy + ry + 2)):
        for x in range(int(cx - rx - 1), int(cx + rx + 2)):
            u, v = (x - cx) / rx, (y - cy) / ry
            d = u * u + v * v
            if d > 1:
                continue
            light = -0.6 * u - 0.8 * v + 0.3 * (1 - d)
            k = 0 if light > 0.55 else 1 if light > 0.0 else 2 if light > -0.55 else 3
            if hash2(x, y, seed) > 0.9:
                k = min(3, k + 1)
            c.set(x, y, shade(STONE[k], tone))


def part(c, cx, cy, rx, ry, tone, seed):
    """Each boulder gets its own dark rim so the limbs read against the body."""
    layer = blank()
    rock(layer, cx, cy, rx, ry, tone, seed)
    c.blit(layer.outline(CRACK))


def figure(step=0, bob=0, eyes='open', arm=0, rune=1.0):
    c = blank()
    # far arm and far leg behind, a shade darker
    part(c, 23, 22 + bob, 3.5, 4.5, 0.7, 2)
    part(c, 21 + (2 if step < 0 else 0), 28 - max(0, -step), 4, 2.6, 0.75, 3)
    part(c, 12 + (2 if step > 0 else 0), 28 - max(0, step), 4.5, 2.6, 1.0, 4)
    part(c, 17, 16 + bob, 9, 8, 0.95, 5)
    for x in range(12, 24):
        if hash2(x, 0, 9) > 0.45:
            c.set(x, 8 + bob + int(hash2(x, 1, 9) * 2), MOSS)
    # head sunk between the shoulders, pushed forward; a dark brow over the eyes
    part(c, 11, 8 + bob, 4.5, 3.8, 1.0, 6)
    c.hline(7, 14, 6 + bob, STONE[3])
    # near arm: shoulder, forearm, a heavy fist near the floor
    part(c, 8, 20 + bob + arm, 3, 4, 0.95, 8)
    part(c, 11, 14 + bob, 4, 4, 1.0, 7)
    part(c, 7, 25 + bob + arm, 4, 3.2, 1.0, 9)
    for (x0, y0, x1, y1) in ((20, 18, 22, 21), (14, 19, 15, 21)):
        c.line(x0, y0 + bob, x1, y1 + bob, CRACK)
    # the rune glows through a crack in the chest: a zigzag
    rg = GLOW if rune >= 1 else GLOW_LO
    for (x, y) in ((19, 12), (18, 13), (19, 14), (20, 15), (19, 16), (18, 17)):
        c.set(x, y + bob, rg)
        c.set(x + 1, y + bob, CRACK if rune < 1 else GLOW_LO)
    ey = 8 + bob
    if eyes == 'closed':
        c.hline(8, 9, ey, CRACK)
        c.hline(12, 13, ey, CRACK)
    elif eyes == 'half':
        c.hline(8, 9, ey, GLOW_LO)
        c.hline(12, 13, ey, GLOW_LO)
    else:
        col = GLOW_HI if eyes == 'bright' else GLOW
        for x in (8, 12):
            c.rect(x, ey - 1, 2, 2, col)
            c.set(x + 1, ey, GLOW_LO)
    return c


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    fin = lambda c: finish(c)
    idle = [spr('idle_%d' % i, fin(figure(0, b, e, 0, r)))
            for i, (b, e, r) in enumerate([(0, 'open', 1), (0, 'bright', 1), (1, 'bright', 0), (1, 'open', 0)])]
    art.anim(ASSET, 'idle', idle, time=0.22)
    walk = [spr('walk_%d' % i, fin(figure(s, b, 'bright', a)))
            for i, (s, b, a) in enumerate([(2, 0, -1), (0, 1, 0), (-2, 0, 1), (0, 1, 0)])]
    art.anim(ASSET, 'walk', walk, time=0.06)
    blink = [spr('blink_%d' % i, fin(figure(0, 0, e, 0, 0)))
             for i, e in enumerate(['open', 'half', 'closed', 'closed', 'half', 'open'])]
    art.anim(ASSET, 'blink', [(blink[0], 0.5)] + [(b, 0.06) for b in blink[1:]], loop='LOOPTOSTART')
