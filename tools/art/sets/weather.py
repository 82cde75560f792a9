"""The menus' weather that is not a scrolling texture: the lightning bolt that strikes over the
London night, drawn as a jagged moonlit fork that flickers and fades."""

from pixel import Canvas, hexc, mix

ASSET = 'LightningMC'
CORE, GLOW, HALO = hexc('#ffffff'), hexc('#cfe0ff'), hexc('#6f86c8', 150)
W, H = 64, 288


def bolt(seed, strength):
    """One fork: a zig-zag main channel from the top edge down, and a short branch."""
    c = Canvas(W, H)
    x, y = 32, 0
    points = [(x, y)]
    steps = [(6, 26), (-9, 22), (5, 30), (-7, 24), (10, 28), (-8, 26), (4, 32), (-6, 24), (7, 28), (-5, 26)]
    for i, (dx, dy) in enumerate(steps):
        dx = dx if (i + seed) % 3 else -dx
        x, y = max(6, min(W - 7, x + dx)), min(H - 1, y + dy)
        points.append((x, y))
    def channel(pts, width):
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            for w in range(-width - 1, width + 2):
                col = CORE if abs(w) < width else GLOW if abs(w) == width else HALO
                if strength < 1 and col == CORE:
                    col = mix(CORE, GLOW, 1 - strength)
                c.line(x0 + w, y0, x1 + w, y1, col)
    channel(points, 2)
    # the branch splits off a third of the way down
    bx, by = points[3]
    branch = [(bx, by), (bx + 9 * (1 if seed % 2 else -1), by + 16), (bx + 6 * (1 if seed % 2 else -1), by + 34)]
    branch = [(max(2, min(W - 3, px)), py) for px, py in branch]
    channel(branch, 1)
    return c.alpha(strength) if strength < 1 else c


def build(art):
    frames = [art.sprite('weather/bolt_%d' % i, bolt(i, s)) for i, s in enumerate((1.0, 0.6, 1.0, 0.35))]
    art.sprite('weather/none', Canvas(2, 2))
    art.anim(ASSET, 'IDLE', ['weather/none'], time=1.0)
    art.anim(ASSET, 'STRIKE', [(frames[0], 0.06), (frames[1], 0.04), (frames[2], 0.08), (frames[3], 0.1),
                               ('weather/none', 0.1)], loop='NOLOOP')
