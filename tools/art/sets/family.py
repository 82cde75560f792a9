"""Drawing shared by the terrain families of the later sets (the lab, the pyramid): a quiet block
wall with a lit top, and the three column pieces a tiled wall or ladder is built from."""

from pixel import hash2, mix, shade
from sets.common import blank

PIECES = ('top', 'middle', 'bottom')


def block_face(base, joint, edge, shade_c, seed, course_h=8, block_w=16, spread=0.05, speckle=0.95):
    """Blocks in running bond: thin joints, a one-pixel lit bevel, a shadowed lower course."""
    c = blank()
    for y in range(32):
        course, cy = y // course_h, y % course_h
        offset = (block_w // 2) * (course % 2)
        for x in range(32):
            bx, cx = (x + offset) // block_w, (x + offset) % block_w
            col = shade(base, 1 - spread + 2 * spread * hash2(bx % (32 // block_w), course, seed))
            if cy == course_h - 1 or cx == block_w - 1:
                col = joint
            elif cy == 0 or cx == 0:
                col = mix(col, edge, 0.7)
            elif cy == course_h - 2:
                col = mix(col, shade_c, 0.6)
            elif hash2(x, y, seed + 9) > speckle:
                col = mix(col, shade_c, 0.8)
            c.set(x, y, col)
    return c


def lit_top(c, hi, mid, lo, joint, rows=4):
    """The top piece's coping: what tells the eye that a floor is here."""
    for x in range(32):
        c.set(x, 0, hi)
        for y in range(1, rows - 1):
            c.set(x, y, mid)
        c.set(x, rows - 1, lo)
        c.set(x, rows, joint)
    return c


def dark_bottom(c, lit, underside):
    """A wall one block high gets this piece, so it keeps a faint lit edge on top."""
    for x in range(32):
        c.set(x, 0, mix(c.get(x, 0), lit, 0.75))
        c.set(x, 1, mix(c.get(x, 1), lit, 0.2))
        for y in range(27, 32):
            c.set(x, y, mix(c.get(x, y), underside, 0.2 + 0.13 * (y - 27)))
    return c
