"""Interface pieces: the transition overlay and its emblem, panels, buttons and the dimmed backdrop.
Gaslit London: night blue stone framed in lamplit brass."""

from pixel import Canvas, hexc, hash2, mix
from sets.common import finish

SHEET = 'ui'
NIGHT, NIGHT_HI = hexc('#0a0a14'), hexc('#12121f')
STONE, STONE_HI, STONE_LO = hexc('#2c3148'), hexc('#3c4462'), hexc('#1c2034')
BRASS, BRASS_HI, BRASS_LO = hexc('#c8963a'), hexc('#f4d488'), hexc('#7a5420')
MOON, MOON_LO = hexc('#e8ecf4'), hexc('#9aa6c0')


def overlay():
    """The full-screen cover: near-black night with a faint dither, so a stretched copy is not flat."""
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            c.set(x, y, NIGHT_HI if hash2(x, y, 7) % 9 == 0 else NIGHT)
    return c


def backdrop():
    """Dims the level behind a menu."""
    return Canvas(8, 8, fill=hexc('#05060c', 180))


def framed(w, h, face, face_hi, face_lo, rim=2):
    """A brass-rimmed stone plate; the rim and the bevel stay in the border so it slices cleanly."""
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            edge = min(x, y, w - 1 - x, h - 1 - y)
            if edge == 0 and (x in (0, w - 1)) and (y in (0, h - 1)):
                continue  # rounded corners
            if edge < rim:
                c.set(x, y, BRASS_HI if (x < rim or y < rim) and edge == rim - 1 else BRASS if edge == rim - 1 else BRASS_LO)
            elif edge == rim:
                c.set(x, y, face_hi if (x == rim or y == rim) else face_lo)
            else:
                grain = hash2(x, y, 3) % 11 == 0
                c.set(x, y, mix(face, face_hi, 0.35) if grain else face)
    # brass rivets in the corners
    for x, y in ((rim + 2, rim + 2), (w - rim - 3, rim + 2), (rim + 2, h - rim - 3), (w - rim - 3, h - rim - 3)):
        c.set(x, y, BRASS_HI)
    return finish(c)


def emblem():
    """A crescent moon behind a small cross: the hunter's mark, shown while the screen is covered."""
    c = Canvas(32, 32)
    c.disc(16, 15, 11, MOON)
    for y in range(32):
        for x in range(32):
            if (x - 20) ** 2 + (y - 12) ** 2 <= 100:
                c.put(x, y, None)
            elif c.get(x, y) and (x + y) % 7 == 0:
                c.set(x, y, MOON_LO)
    c.rect(19, 10, 3, 16, BRASS)
    c.rect(15, 14, 11, 3, BRASS)
    c.vline(19, 10, 25, BRASS_HI)
    c.hline(15, 25, 14, BRASS_HI)
    return finish(c)


def build(art):
    art.sprite('ui/overlay', overlay())
    art.sprite('ui/backdrop', backdrop())
    art.sprite('ui/panel', framed(24, 24, STONE, STONE_HI, STONE_LO), border=(8, 8, 8, 8))
    art.sprite('ui/button', framed(24, 16, STONE_HI, mix(STONE_HI, BRASS_HI, 0.25), STONE), border=(6, 6, 6, 6))
    art.sprite('ui/emblem', emblem())
