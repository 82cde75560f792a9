"""The in-level interface: the HUD's round brass buttons and cross indicator, the pause and revive
menus' panels and buttons, and the revive menu's heart. Gaslit London: night stone in brass."""

import math

from pixel import Canvas, hexc, hash2, mix
from sets.common import finish

SHEET = 'hudviews'
STONE, STONE_HI, STONE_LO = hexc('#262b40'), hexc('#3a4260'), hexc('#161a2a')
BRASS, BRASS_HI, BRASS_LO = hexc('#c8963a'), hexc('#f6d890'), hexc('#74501e')
LAMP, LAMP_HI = hexc('#ffcf6a'), hexc('#fff2c0')
MOON, MOON_LO = hexc('#dfe6f2'), hexc('#8f9cb8')
BLOOD, BLOOD_HI, BLOOD_LO = hexc('#b3202a'), hexc('#f0606a'), hexc('#5c0c14')
GOLD, GOLD_HI, GOLD_LO = hexc('#e0a830'), hexc('#fff0a0'), hexc('#8a5a10')

SIZE = 24


def plate(face=STONE, face_hi=STONE_HI):
    """A round brass-rimmed plate lit from the upper left, as a gas lamp would light it."""
    c = Canvas(SIZE, SIZE)
    m = (SIZE - 1) / 2.0
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - m, y - m)
            lit = (m - x) + (m - y) > 0
            if d <= 11.2:
                if d > 9.4:
                    c.set(x, y, BRASS_HI if lit and d > 10.4 else BRASS if lit or d <= 10.4 else BRASS_LO)
                else:
                    grain = hash2(x, y, 11) % 13 == 0
                    c.set(x, y, mix(face, face_hi, 0.5) if grain else face_hi if d > 8.4 and lit else face)
    return c


def icon_settings(c):
    """A gear."""
    cx = cy = (SIZE - 1) / 2.0
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - cx, y - cy)
            a = math.atan2(y - cy, x - cx)
            tooth = math.cos(a * 8) > 0.3
            if 2.2 < d <= 5.2 or (5.2 < d <= 7.2 and tooth):
                c.set(x, y, LAMP_HI if x + y < 2 * cx else LAMP)


def icon_undo(c):
    """An arrow turning back on itself, counter-clockwise."""
    cx, cy = 12.5, 12.5
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - cx, y - cy)
            a = math.degrees(math.atan2(y - cy, x - cx))
            if 4.0 <= d <= 6.4 and not (-175 < a < -95):
                c.set(x, y, LAMP_HI if y < cy else LAMP)
    # the arrow head at the upper end of the ring, pointing back to the left
    for i in range(4):
        c.vline(8 + i, 7 - i, 7 + i, LAMP_HI)


def icon_achievements(c):
    """A medal on a ribbon."""
    c.rect(9, 5, 2, 6, BLOOD_HI)
    c.rect(13, 5, 2, 6, BLOOD)
    c.rect(11, 5, 2, 4, BLOOD_LO)
    c.disc(11.5, 13.5, 4.6, GOLD)
    c.disc(11.0, 13.0, 3.0, GOLD_HI)
    c.disc(11.5, 13.5, 2.0, GOLD)
    c.set(11, 13, GOLD_LO)


def icon_share(c):
    """Three lamps joined: word passed on."""
    nodes = [(7, 12), (16, 7), (16, 17)]
    for (x0, y0), (x1, y1) in ((nodes[0], nodes[1]), (nodes[0], nodes[2])):
        c.line(x0, y0, x1, y1, MOON_LO)
    for x, y in nodes:
        c.disc(x, y, 2.4, MOON)
        c.set(x - 1, y - 1, LAMP_HI)


def icon_trovane(c):
    """The maker's mark: a T struck over a star."""
    for i in range(5):
        a = math.radians(-90 + i * 72)
        c.line(12, 12, int(round(12 + 7 * math.cos(a))), int(round(12 + 7 * math.sin(a))), BRASS_LO)
    c.rect(7, 6, 10, 3, LAMP_HI)
    c.rect(10, 9, 4, 9, LAMP)
    c.hline(10, 13, 17, BRASS)


def cross(w=14, h=18, body=GOLD, hi=GOLD_HI, lo=GOLD_LO):
    """The holy cross the hunter gathers, gilt."""
    c = Canvas(w + 2, h + 2)
    bx = (w + 2) // 2 - 2
    c.rect(bx, 1, 4, h, body)
    c.rect(1, 5, w, 4, body)
    c.vline(bx, 1, h, hi)
    c.hline(1, w, 5, hi)
    c.vline(bx + 3, 9, h, lo)
    c.hline(bx + 4, w, 8, lo)
    c.set(bx + 1, 6, hexc('#ffffff'))
    return finish(c)


def cross_slot():
    """The empty indicator: a plate with the cross's shape sunk into it."""
    c = plate(STONE_LO, STONE)
    ghost = cross(body=STONE_HI, hi=STONE_HI, lo=STONE_LO)
    for y in range(ghost.h):
        for x in range(ghost.w):
            p = ghost.get(x, y)
            if p is not None and p != hexc('#ffffff'):
                c.set(x + (SIZE - ghost.w) // 2, y + (SIZE - ghost.h) // 2, STONE_HI if p[3] == 255 else p)
    return finish(c)


def sparkle():
    """The flash where the flying cross lands: a four-point star of lamplight."""
    c = Canvas(SIZE, SIZE)
    m = SIZE // 2
    for i in range(1, 11):
        col = LAMP_HI if i < 5 else LAMP if i < 8 else BRASS
        for dx, dy in ((i, 0), (-i, 0), (0, i), (0, -i)):
            c.set(m + dx, m + dy, col)
    for i in range(1, 5):
        for dx, dy in ((i, i), (-i, i), (i, -i), (-i, -i)):
            c.set(m + dx, m + dy, LAMP if i < 3 else BRASS)
    c.disc(m, m, 2, LAMP_HI)
    return c


def framed(w, h, face, face_hi, face_lo, rim=3):
    """A brass-rimmed plate whose rim and bevel stay inside the slicing border."""
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            edge = min(x, y, w - 1 - x, h - 1 - y)
            if edge == 0 and x in (0, w - 1) and y in (0, h - 1):
                continue
            if edge < rim:
                # the lamp is up and to the left: those rims catch it, the others fall in shadow
                lit = x == edge or y == edge
                c.set(x, y, (BRASS_HI if lit else BRASS) if edge == 1 else (BRASS if lit else BRASS_LO))
            elif edge == rim:
                c.set(x, y, face_hi if x == rim or y == rim else face_lo)
            else:
                c.set(x, y, mix(face, face_hi, 0.3) if hash2(x, y, 5) % 9 == 0 else face)
    for x, y in ((rim + 2, rim + 2), (w - rim - 3, rim + 2), (rim + 2, h - rim - 3), (w - rim - 3, h - rim - 3)):
        c.set(x, y, BRASS_HI)
    return finish(c)


def ironwork():
    """The top edge of a menu panel: a wrought-iron crest with a lamp at its heart."""
    c = Canvas(48, 12)
    c.hline(0, 47, 11, BRASS_LO)
    for x in range(48):
        y = int(round(10 - 6 * math.sin(math.pi * x / 47)))
        c.set(x, y, STONE_HI)
        c.set(x, y + 1, STONE_LO)
    for x in range(4, 44, 6):
        c.vline(x, int(round(10 - 6 * math.sin(math.pi * x / 47))), 10, STONE_HI)
    c.disc(23.5, 4.5, 3.2, LAMP)
    c.disc(23.0, 4.0, 1.6, LAMP_HI)
    return finish(c)


def heart():
    """The hunter's heart, still beating."""
    c = Canvas(22, 20)
    c.disc(6, 6, 5, BLOOD)
    c.disc(15, 6, 5, BLOOD)
    for y in range(6, 19):
        half = int(round((19 - y) * 10.5 / 13.0))
        c.hline(10 - half, 11 + half, y, BLOOD)
    for y in range(20):
        for x in range(22):
            if c.get(x, y) is not None and x + 2 * y > 38:
                c.set(x, y, BLOOD_LO)
    c.disc(5, 5, 2, BLOOD_HI)
    c.set(4, 4, hexc('#ffd0d0'))
    return finish(c)


def build(art):
    for name, draw in (('settings', icon_settings), ('undo', icon_undo), ('achievements', icon_achievements),
                       ('share', icon_share), ('trovane', icon_trovane)):
        c = plate()
        draw(c)
        art.sprite('hudviews/button_' + name, finish(c))
    art.sprite('hudviews/cross_slot', cross_slot())
    art.sprite('hudviews/cross_on', cross())
    art.sprite('hudviews/cross_flying', cross())
    art.sprite('hudviews/sparkle', sparkle())
    art.sprite('hudviews/panel', framed(32, 32, STONE, STONE_HI, STONE_LO), border=(10, 10, 10, 10))
    art.sprite('hudviews/menu_button', framed(32, 16, STONE_HI, mix(STONE_HI, BRASS_HI, 0.2), STONE, rim=2),
               border=(6, 6, 6, 6))
    art.sprite('hudviews/ironwork', ironwork())
    art.sprite('hudviews/dim', Canvas(8, 8, fill=hexc('#04050b', 170)))
    art.sprite('hudviews/dim_blood', Canvas(8, 8, fill=hexc('#12030a', 190)))
    art.sprite('hudviews/heart', heart())
