"""The route followers: the bat (leathery wings, ember eyes) and the ghost (a pale, drifting shroud),
and the faint marks their routes leave on the tiles. Both face LEFT."""

import math

from pixel import hexc, mix
from sets.common import blank, finish, tint, dissolve, drop_rows, sparkle, WHITE

SHEET = 'pathers'

# bat: soot-purple fur, wing membrane lit by the moon along its top edge
FUR, FUR_HI, FUR_LO = hexc('#5e4458'), hexc('#886684'), hexc('#34233a')
WING, WING_HI, BONE = hexc('#4e3a60'), hexc('#8676ac'), hexc('#261a2e')
EYE, EYE_HI, FANG = hexc('#ff5a2a'), hexc('#ffd080'), hexc('#f0ece0')

# ghost: cold gaslight blues, see-through
GHOST_LIT, GHOST_MID, GHOST_DEEP = hexc('#eef8ff', 225), hexc('#a8cce8', 215), hexc('#5e86b4', 200)
GHOST_EYE, GHOST_AURA = hexc('#141c34'), hexc('#8fd0ff', 46)
GHOST_EDGE = hexc('#1c2a4c')


def tri(c, a, b, d, col):
    """Fills the triangle a, b, d."""
    xs, ys = (a[0], b[0], d[0]), (a[1], b[1], d[1])
    for y in range(int(min(ys)), int(max(ys)) + 1):
        for x in range(int(min(xs)), int(max(xs)) + 1):
            px, py = x + 0.5, y + 0.5
            s = [(q[0] - px) * (r[1] - py) - (q[1] - py) * (r[0] - px) for q, r in ((a, b), (b, d), (d, a))]
            if all(v >= 0 for v in s) or all(v <= 0 for v in s):
                c.set(x, y, col)


def wing(c, shoulder, side, lift):
    """One wing as a fan of three fingers with a scalloped membrane. lift: 1 up, 0 level, -1 down."""
    sx, sy = shoulder
    tips = []
    for k, (reach, drop) in enumerate(((13, -1), (11, 5), (7, 8))):
        ang = lift * (0.95 - 0.25 * k)
        dx = reach * math.cos(ang)
        dy = drop - reach * math.sin(ang)
        tips.append((sx + side * dx, sy + dy))
    elbow = (sx + side * 5, sy - 2 - 3 * lift)
    pts = [elbow] + tips + [(sx + side * 1, sy + 6)]
    for i in range(len(pts) - 1):
        tri(c, (sx, sy), pts[i], pts[i + 1], WING)
    # scallops: nibble the membrane between the finger tips
    for i in range(1, len(pts) - 1):
        mx, my = (pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2
        nx, ny = mx * 0.8 + sx * 0.2, my * 0.8 + sy * 0.2
        for y in range(int(ny) - 2, int(ny) + 3):
            for x in range(int(nx) - 2, int(nx) + 3):
                if (x - nx) ** 2 + (y - ny) ** 2 <= 1.5:
                    c.put(x, y, None)
    for t in tips:
        c.line(int(elbow[0]), int(elbow[1]), int(round(t[0])), int(round(t[1])), BONE)
    c.line(sx, sy, int(elbow[0]), int(elbow[1]), WING_HI)
    c.line(int(elbow[0]), int(elbow[1]), int(round(tips[0][0])), int(round(tips[0][1])), WING_HI)


def bat(lift, bob=0, mouth=False):
    c = blank()
    cy = 15 + bob
    wing(c, (13, cy - 1), -1, lift)     # the leading wing, toward the way it faces
    wing(c, (19, cy - 1), 1, lift)
    c.ellipse(16, cy + 2, 4, 5, FUR)
    c.ellipse(15, cy + 1, 2.5, 3, FUR_HI)
    c.disc(14, cy - 4, 3.6, FUR)
    # ears, the near one taller
    for (x0, h) in ((11, 4), (15, 3)):
        for i in range(h):
            c.hline(x0 + i // 2, x0 + 1, cy - 7 - i, FUR_LO if i == h - 1 else FUR)
    c.set(12, cy - 5, EYE)
    c.set(15, cy - 5, EYE)
    c.set(12, cy - 6, EYE_HI)
    if mouth:
        c.hline(12, 14, cy - 2, FUR_LO)
    c.set(12, cy - 2, FANG)
    c.set(14, cy - 2, FANG)
    # feet tucked under
    c.set(15, cy + 7, BONE)
    c.set(17, cy + 7, BONE)
    return c


def ghost_shape(phase, bob):
    """Alpha-shaded shroud: a round head, a body that trails off to the right in a rippling hem."""
    c = blank()
    hy = 9 + bob
    for y in range(2, 32):
        for x in range(32):
            inside = (x - 13) ** 2 + (y - hy) ** 2 <= 6.2 ** 2
            if not inside and hy <= y <= 29:
                t = (y - hy) / 20.0
                cx = 13.5 + 6 * t * t + math.sin(phase + y * 0.45) * 0.9
                hw = 6.4 + 1.2 * t - max(0.0, t - 0.45) * 9
                hem = hy + 15 + 2.2 * math.sin(phase * 1.5 + x * 0.95) + (x - 12) * 0.25
                inside = abs(x - cx) <= hw and y <= hem
            if inside:
                light = 0.55 * (x - 9) / 12.0 + 0.45 * (y - hy) / 18.0
                col = GHOST_LIT if light < 0.22 else GHOST_MID if light < 0.62 else GHOST_DEEP
                c.set(x, y, col)
    return c


def ghost(phase, bob=0, reach=0, wail=False):
    body = ghost_shape(phase, bob)
    hy = 9 + bob
    # the reaching arm, a sleeve that thins to a hand
    for i in range(7):
        x = 9 - i
        y = hy + 7 + (i * (1 + reach)) // 4 - reach
        body.set(x, y, GHOST_MID)
        body.set(x, y + 1, GHOST_DEEP if i > 3 else GHOST_MID)
    body.ellipse(10, hy - 1, 1.3, 1.8, GHOST_EYE)
    body.ellipse(14, hy - 1, 1.3, 1.8, GHOST_EYE)
    body.ellipse(11.5, hy + 3, 1.2, 1.8 if wail else 1.0, GHOST_EYE)
    out = blank()
    # a cold halo one pixel beyond the shroud
    for y in range(32):
        for x in range(32):
            if body.get(x, y) is None and any(body.get(x + ox, y + oy) is not None
                                              for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                out.set(x, y, GHOST_AURA)
    out.blit(finish(body, GHOST_EDGE))
    return out


def node(core, halo):
    c = blank()
    c.disc(15.5, 15.5, 2.6, halo)
    c.rect(15, 15, 2, 2, core)
    return c


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)

    # bat: a full wing beat, the body rising on the down stroke
    beat = [(1, 1), (0.4, 0), (-0.5, -1), (-1, -1), (-0.3, 0), (0.5, 1)]
    idle = [spr('bat_idle_%d' % i, finish(bat(l, b, mouth=(i == 3)))) for i, (l, b) in enumerate(beat)]
    art.anim('BatMC', 'IDLE', idle, time=0.06)
    hurt = bat(1, 0, mouth=True)
    death = [spr('bat_death_0', finish(tint(hurt, WHITE, 0.9))),
             spr('bat_death_1', finish(hurt)),
             spr('bat_death_2', finish(tint(bat(-1, 2, True), hexc('#d04040'), 0.35).rot90(1))),
             spr('bat_death_3', finish(tint(bat(-0.5, 4, True), hexc('#8a8494'), 0.6).rot90(2))),
             spr('bat_death_4', drop_rows(dissolve(tint(bat(-1, 5), hexc('#8a8494'), 0.8), 0.45, 2), 0.5, 3)),
             spr('bat_death_5', drop_rows(dissolve(tint(bat(-1, 6), hexc('#8a8494'), 0.9), 0.8, 4), 1.0, 5)),
             spr('bat_death_6', blank())]
    art.anim('BatMC', 'DEATH', death, time=0.08, loop='NOLOOP')

    # ghost: bobs on a slow swell while the hem ripples; it opens its mouth at the crest
    frames = []
    for i in range(8):
        ph = i * math.pi / 4
        bob = int(round(math.sin(ph) * 1.5))
        frames.append(spr('ghost_idle_%d' % i, ghost(ph, bob, reach=1 if i in (2, 3, 4) else 0, wail=i in (3, 4))))
    art.anim('GhostMC', 'IDLE', frames, time=0.11)

    # route marks: a lamplit speck where a bat flies, a cold wisp where a ghost drifts
    spr('bat_node', node(hexc('#f0b860', 170), hexc('#f0b860', 40)))
    wisp = node(hexc('#bfe6ff', 150), hexc('#8fd0ff', 36))
    sparkle(wisp, 16, 16, hexc('#dff4ff', 120))
    spr('ghost_node', wisp)
