"""Helpers shared by the art sets: figure composition, limbs, tints."""

from pixel import Canvas, from_grid, hexc, mix, palette

OUTLINE = hexc('#120f1a')
WHITE = hexc('#ffffff')
T = 32


def blank(w=T, h=T):
    return Canvas(w, h)


def stamp(canvas, text, pal, dx=0, dy=0):
    canvas.grid(text, pal, dx, dy)
    return canvas


def thick(canvas, x0, y0, x1, y1, c, width=2):
    """A limb: a line `width` pixels wide (widened to the right and down)."""
    for ox in range(width):
        canvas.line(x0 + ox, y0, x1 + ox, y1, c)
    if width > 2:
        for oy in range(1, width - 1):
            canvas.line(x0, y0 + oy, x1, y1 + oy, c)


def tint(canvas, color, t):
    """Mixes every pixel toward color by t (alpha kept)."""
    return canvas.map(lambda p: mix(p, (color[0], color[1], color[2], p[3]), t))


def silhouette(canvas, color):
    return canvas.map(lambda p: (color[0], color[1], color[2], p[3]))


def finish(canvas, outline=OUTLINE):
    return canvas.outline(outline)


def dissolve(canvas, t, seed=0):
    """Removes a growing, deterministic scatter of pixels (t = 0 keeps all, 1 removes all)."""
    from pixel import hash2
    c = canvas.copy()
    for y in range(c.h):
        for x in range(c.w):
            if hash2(x, y, seed) < t:
                c.px[y * c.w + x] = None
    return c


def drop_rows(canvas, t, seed=0):
    """Crumble: opaque pixels fall by an amount that grows with t and varies per column."""
    from pixel import hash2
    c = Canvas(canvas.w, canvas.h)
    for x in range(canvas.w):
        fall = int(t * (6 + 10 * hash2(x, 7, seed)))
        col = [canvas.get(x, y) for y in range(canvas.h)]
        for y in range(canvas.h - 1, -1, -1):
            p = col[y]
            if p is None:
                continue
            ny = min(canvas.h - 1, y + fall)
            while ny > y and c.get(x, ny) is not None:
                ny -= 1
            c.put(x, ny, p)
    return c


def sparkle(canvas, x, y, c, size=1):
    canvas.set(x, y, c)
    for i in range(1, size + 1):
        a = (c[0], c[1], c[2], max(60, c[3] - 70 * i))
        canvas.set(x + i, y, a)
        canvas.set(x - i, y, a)
        canvas.set(x, y + i, a)
        canvas.set(x, y - i, a)


def limb(canvas, x0, y0, x1, y1, c, edge=None, width=2):
    """A limb with a dark rim so it reads over a body of similar colour."""
    if edge is not None:
        for ox in (-1, 0, 1):
            for oy in (-1, 0, 1):
                thick(canvas, x0 + ox, y0 + oy, x1 + ox, y1 + oy, edge, width)
    thick(canvas, x0, y0, x1, y1, c, width)


def settle(canvas, bottom=30, centre=16):
    """Moves the picture so it rests on row `bottom`, centred on column `centre`."""
    box = canvas.bbox()
    if box is None:
        return canvas
    x0, y0, x1, y1 = box
    return canvas.shifted(int(round(centre - (x0 + x1 + 1) / 2)), bottom - y1)
