"""The marks of the achievements screen: an earned achievement is a brass medal with the hunter's
cross, one still to earn a dark iron disc with a keyhole. Gaslit London, as the in-level views."""

import math

from pixel import Canvas, hexc
from sets.common import finish

BRASS, BRASS_HI, BRASS_LO = hexc('#c8963a'), hexc('#f6d890'), hexc('#74501e')
IRON, IRON_HI, IRON_LO = hexc('#2c3148'), hexc('#454d6c'), hexc('#171a28')
RIBBON, RIBBON_LO = hexc('#9e2230'), hexc('#5c0c14')
S = 20


def disc(face, hi, lo):
    c = Canvas(S, S + 6)
    m = (S - 1) / 2.0
    for y in range(S):
        for x in range(S):
            d = math.hypot(x - m, y - m)
            if d <= 9.2:
                lit = (m - x) + (m - y) > 0
                c.set(x, y + 6, lo if d > 8.0 and not lit else hi if d > 7.6 or (lit and d < 3) else face)
    return c


def medal():
    c = disc(BRASS, BRASS_HI, BRASS_LO)
    # the ribbon it hangs from
    for y in range(7):
        c.hline(6, 8, y, RIBBON)
        c.hline(11, 13, y, RIBBON_LO)
    # the cross
    c.rect(9, 9, 2, 13, BRASS_LO)
    c.rect(6, 12, 8, 2, BRASS_LO)
    return finish(c)


def locked():
    c = disc(IRON, IRON_HI, IRON_LO)
    c.disc(9.5, 14, 2, IRON_LO)
    c.rect(9, 15, 2, 5, IRON_LO)
    return finish(c)


def build(art):
    art.sprite('services/medal', medal())
    art.sprite('services/medal_locked', locked())
