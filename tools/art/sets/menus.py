"""Menus and cut-scenes: the title lettering, the gaslit London night behind the menus, level plates
with their lock and cross marks, the switches, the intro's coffin and maker's mark, the ride to Egypt
and the end picture."""

import math

from font import draw_text, text_width
from pixel import Canvas, hexc, hash2, mix
from sets.common import OUTLINE, finish

SHEET = 'menus'
W, H = 320, 180

SKY_TOP, SKY_LOW = hexc('#070914'), hexc('#1b2440')
ROOF, ROOF_HI = hexc('#0c0f1c'), hexc('#161b2e')
STONE, STONE_HI, STONE_LO = hexc('#2c3148'), hexc('#3c4462'), hexc('#1c2034')
LAMP, LAMP_HI, LAMP_LO = hexc('#f2b552'), hexc('#ffe7a8'), hexc('#9a5a1c')
MOON, MOON_LO = hexc('#e8ecf4'), hexc('#9aa6c0')
BRASS, BRASS_HI, BRASS_LO = hexc('#c8963a'), hexc('#f4d488'), hexc('#7a5420')
BLOOD, BLOOD_HI, BLOOD_LO = hexc('#a3182a'), hexc('#e04a4a'), hexc('#4e0812')
BONE = hexc('#e9dfc4')
SAND, SAND_HI, SAND_LO = hexc('#d8a85a'), hexc('#f0cc86'), hexc('#9a6a30')
GOLD = hexc('#e8b830')
TURQ, TURQ_HI = hexc('#2aa59a'), hexc('#7fe0d0')
DUSK_TOP, DUSK_LOW = hexc('#1a2450'), hexc('#e07a48')


def ih(x, y, seed=0):
    """The texture noise as a whole number, for picking every n-th cell."""
    return int(hash2(x, y, seed) * 1000003)


def gradient(c, top, low, y0=0, y1=None):
    y1 = c.h if y1 is None else y1
    for y in range(y0, y1):
        t = (y - y0) / max(1, y1 - y0 - 1)
        col = mix(top, low, t)
        for x in range(c.w):
            # a coarse dither between the bands keeps the sky from banding
            c.set(x, y, mix(col, low, 0.08) if ih(x, y, 11) % 7 == 0 else col)


def stars(c, seed, below, count=70):
    for i in range(count):
        x, y = ih(i, 1, seed) % c.w, ih(i, 2, seed) % below
        c.set(x, y, MOON if i % 5 == 0 else MOON_LO)


def moon(c, cx, cy, r):
    """A full moon with a stepped halo, its seas in soft grey, and the limb shading toward the lower
    right so it reads as a sphere, not a plate."""
    for y in range(cy - r - 8, cy + r + 9):
        for x in range(cx - r - 8, cx + r + 9):
            d = math.hypot(x - cx, y - cy)
            if r < d <= r + 8:
                c.set(x, y, hexc('#c8d4f0', (int(56 * (1 - (d - r) / 8)) // 14) * 14))
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            d = math.hypot(x - cx, y - cy)
            if d > r:
                continue
            col = MOON
            # the seas: a few overlapping blots
            for (sx, sy, sr) in ((-4, -3, 4.5), (3, 2, 3.5), (-1, 5, 3), (5, -5, 2.2)):
                if math.hypot(x - cx - sx, y - cy - sy) < sr:
                    col = mix(MOON, MOON_LO, 0.55)
            # the limb darkens on the side away from the light
            if math.hypot(x - cx + 3, y - cy + 3) > r + 1:
                col = mix(col, MOON_LO, 0.5)
            c.set(x, y, col)
    c.set(cx - 6, cy - 7, hexc('#ffffff'))


def roofline(c, base, seed, color, hi):
    """A terrace of London houses: pitched or flat roofs with a lit ridge, chimney stacks with pots,
    and sash windows in rows, some lit by gas, some dark."""
    x = 0
    while x < c.w:
        w = 20 + ih(x, 0, seed) % 20
        top = base - 16 - ih(x, 1, seed) % 18
        c.rect(x, top, w, c.h - top, color)
        c.vline(x, top, c.h - 1, mix(color, hi, 0.5))     # party wall between houses
        pitched = ih(x, 4, seed) % 3 != 0
        rise = w // 3 if pitched else 0
        if pitched:
            for i in range(rise):      # i rows down from the ridge
                inset = rise - 1 - i
                c.hline(x + inset, x + w - 1 - inset, top - rise + i, color)
                c.set(x + inset, top - rise + i, hi)
                c.set(x + w - 1 - inset, top - rise + i, mix(color, hi, 0.4))
            c.hline(x + rise - 1, x + w - rise, top - rise, hi)
        else:
            c.hline(x - 1, x + w, top, hi)                 # a parapet
            c.hline(x - 1, x + w, top + 1, mix(color, hi, 0.3))
        for k in range(1 + ih(x, 2, seed) % 2):
            sx = x + 3 + k * (w - 10) + ih(x, 3 + k, seed) % 3
            sy = top - rise // 2
            c.rect(sx, sy - 8, 5, 8, color)
            c.hline(sx - 1, sx + 5, sy - 8, hi)
            for pot in (sx, sx + 3):
                c.rect(pot, sy - 10, 2, 2, mix(color, hexc('#6a3a2a'), 0.5))
        cols = max(1, (w - 6) // 6)
        left = x + (w - cols * 6 + 2) // 2
        for wy in range(top + 5, c.h - 8, 10):
            for k in range(cols):
                wx = left + k * 6
                n = ih(wx, wy, seed + 1) % 7
                glass = LAMP if n < 2 else LAMP_LO if n == 2 else mix(color, hexc('#000000'), 0.35)
                c.rect(wx, wy, 3, 5, glass)
                c.hline(wx, wx + 2, wy + 2, mix(glass, color, 0.5))   # the sash bar
                c.hline(wx - 1, wx + 3, wy + 5, hi)                  # the sill
        x += w


def clock_tower(c, x, base):
    """The clock tower: a panelled shaft, a lit clock face with its hands and hour marks, the
    belfry's arches, a steep roof with pinnacles and a spire. x is its left edge."""
    # moonlit stone, a shade paler than the night at the top of the sky
    wall, lit, shade_c = hexc('#1c2238'), hexc('#3e4a74'), hexc('#0c0f1c')
    w = 18
    cx = x + w // 2
    c.rect(x, base - 96, w, 96, wall)
    c.vline(x, base - 96, base - 1, lit)                   # moonlight along the left arris
    c.vline(x + w - 1, base - 96, base - 1, shade_c)
    for px in range(x + 3, x + w - 2, 4):                  # Gothic panelling
        c.vline(px, base - 58, base - 4, mix(wall, lit, 0.6))
    for py in range(base - 54, base, 12):
        c.hline(x + 1, x + w - 2, py, mix(wall, lit, 0.5))
        for wx in range(x + 4, x + w - 3, 4):
            c.set(wx + 1, py + 5, LAMP_LO if ih(wx, py, 3) % 3 == 0 else shade_c)
    c.rect(x - 2, base - 62, w + 4, 3, lit)                 # the cornice under the clock stage
    c.hline(x - 2, x + w + 1, base - 60, shade_c)
    # the clock stage, a little wider, with its face
    c.rect(x - 1, base - 82, w + 2, 20, wall)
    c.vline(x - 1, base - 82, base - 62, lit)
    cy = base - 72
    for r, a in ((12, 24), (10, 36)):
        c.ring(cx, cy, 8, r, hexc('#f6e2a0', a))
    c.disc(cx, cy, 7.5, BRASS_LO)
    c.disc(cx, cy, 6.5, hexc('#f6e2a0'))
    c.disc(cx, cy, 4.5, hexc('#fff2c8'))
    for k in range(12):
        ang = k * math.pi / 6
        c.set(int(round(cx + 5.6 * math.cos(ang))), int(round(cy + 5.6 * math.sin(ang))), BRASS_LO)
    c.line(cx, cy, cx, cy - 5, OUTLINE)                    # the minute hand
    c.line(cx, cy, cx - 3, cy - 2, OUTLINE)                # the hour hand
    # the belfry: a band of pointed arches
    c.rect(x, base - 94, w, 12, wall)
    c.hline(x - 1, x + w, base - 83, lit)
    for ax in range(x + 2, x + w - 2, 5):
        c.rect(ax, base - 91, 3, 6, shade_c)
        c.set(ax + 1, base - 92, shade_c)
    c.hline(x - 2, x + w + 1, base - 95, lit)
    # the roof: a steep pyramid with pinnacles at its corners, and the spire
    for i in range(16):
        half = (w // 2) - (i * (w // 2)) // 16
        c.hline(cx - half, cx + half - 1, base - 96 - i, wall)
        c.set(cx - half, base - 96 - i, lit)
    for px in (x - 1, x + w - 1):
        c.rect(px, base - 102, 2, 6, wall)
        c.set(px, base - 103, lit)
    c.vline(cx - 1, base - 124, base - 110, wall)
    c.vline(cx, base - 128, base - 110, wall)
    c.set(cx, base - 129, BRASS_HI)


def gas_lamp(c, x, base):
    for y in range(base - 40, base - 6):
        for dx in range(-14, 15):
            d = math.hypot(dx, (y - (base - 34)) * 0.8)
            if d < 14:
                c.set(x + dx, y, hexc('#f2b552', int(70 * (1 - d / 14))))
    c.vline(x, base - 30, base - 1, OUTLINE)
    c.vline(x + 1, base - 30, base - 1, ROOF_HI)
    c.rect(x - 3, base - 37, 7, 7, LAMP)
    c.rect(x - 2, base - 36, 5, 5, LAMP_HI)
    c.hline(x - 4, x + 4, base - 38, OUTLINE)
    c.hline(x - 2, x + 3, base - 2, OUTLINE)


def fog(c, y0, seed):
    """Long low wisps of fog drifting along the street, thicker toward the ground."""
    for y in range(y0, c.h):
        depth = (y - y0) / max(1, c.h - y0)
        for x in range(c.w):
            v = math.sin(x / 23.0 + y * 0.9 + seed) + math.sin(x / 41.0 - y * 0.35 + 2 * seed)
            if v > 1.1 - depth:
                c.set(x, y, hexc('#8090b8', 18 if v < 1.5 - depth else 30))


def london_night():
    c = Canvas(W, H)
    gradient(c, SKY_TOP, SKY_LOW)
    stars(c, 5, 110)
    moon(c, 286, 30, 13)
    # the far terrace paler than the sky low down (the haze of the city between), the near one dark
    roofline(c, 150, 3, hexc('#222b4a'), hexc('#3e4a74'))
    clock_tower(c, 14, 150)
    roofline(c, 170, 9, ROOF, ROOF_HI)
    c.rect(0, 168, W, 12, hexc('#10131f'))
    for x in range(0, W, 12):
        c.hline(x, x + 10, 168 + (x // 12) % 2 * 5, hexc('#1a1f32'))
    for x in (30, 150, 290):
        gas_lamp(c, x, 172)
    fog(c, 140, 2)
    return c


def title():
    """The game's name in tall pixel capitals (the font's regular size, so the V comes to a point),
    blood red with bone highlights, "2" in brass."""
    words, num = 'CRYPTVIGIL', '2'
    scale, rows = 4, 7
    w = text_width(words + ' ' + num, scale, 'regular') + 8
    h = rows * scale + 10
    c = Canvas(w, h)
    body = Canvas(w, h)
    draw_text(body, 4, 3, words, BLOOD, scale, 'regular')
    draw_text(body, 4 + text_width(words + ' ', scale, 'regular') + scale, 3, num, BRASS, scale, 'regular')
    for y in range(h):
        for x in range(w):
            p = body.get(x, y)
            if not p:
                continue
            gold = p == BRASS
            row, sub = (y - 3) // scale, (y - 3) % scale
            if row == 0 and sub == 0 or (row == 1 and sub == 0 and not body.get(x, y - 1)):
                col = BRASS_HI if gold else BLOOD_HI
            elif row >= rows - 1:
                col = BRASS_LO if gold else BLOOD_LO
            else:
                col = p
            c.set(x, y, col)
            c.set(x + 1, y + 2, c.get(x + 1, y + 2) or OUTLINE)
    # drips under the red letters
    for i, x in enumerate(range(8, text_width(words, scale, 'regular'), 13)):
        if body.get(x, 3 + rows * scale - 1) == BLOOD:
            for d in range(2 + ih(i, 0, 4) % 5):
                c.set(x, 3 + rows * scale + d, BLOOD_LO)
    # a bone glint on a few letter tops
    for x in range(6, w, 23):
        if c.get(x, 3):
            c.set(x, 3, BONE)
    return finish(c)


def plate(w, h, face, hi, lo, rim):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            edge = min(x, y, w - 1 - x, h - 1 - y)
            if edge == 0 and x in (0, w - 1) and y in (0, h - 1):
                continue
            if edge < 2:
                c.set(x, y, rim[0] if edge == 1 and (x < 2 or y < 2) else rim[1] if edge == 1 else rim[2])
            elif edge == 2:
                c.set(x, y, hi if (x == 2 or y == 2) else lo)
            else:
                c.set(x, y, mix(face, hi, 0.3) if ih(x, y, 3) % 11 == 0 else face)
    return finish(c)


def level_button():
    return plate(48, 48, STONE, STONE_HI, STONE_LO, (BRASS_HI, BRASS, BRASS_LO))


def lock():
    c = Canvas(20, 24)
    c.ring(10, 9, 5, 7, MOON_LO)
    c.ring(10, 9, 6, 6, hexc('#c8d0e0'))
    c.rect(0, 9, 20, 3, None)
    for y in range(9, 12):
        for x in range(20):
            c.put(x, y, None)
    c.rect(3, 5, 2, 7, MOON_LO)
    c.rect(15, 5, 2, 7, MOON_LO)
    c.rect(1, 11, 18, 12, BRASS)
    c.hline(1, 18, 11, BRASS_HI)
    c.hline(1, 18, 22, BRASS_LO)
    c.disc(10, 16, 2, OUTLINE)
    c.rect(9, 16, 2, 4, OUTLINE)
    return finish(c)


def cross():
    c = Canvas(16, 22)
    c.rect(6, 1, 4, 20, GOLD)
    c.rect(1, 6, 14, 4, GOLD)
    c.vline(6, 1, 20, BRASS_HI)
    c.hline(1, 14, 6, BRASS_HI)
    c.vline(9, 10, 20, BRASS_LO)
    c.set(7, 7, hexc('#fff6d0'))
    return finish(c)


def arrow(right=True):
    c = Canvas(20, 24)
    for i in range(10):
        c.vline(4 + i, 2 + i, 21 - i, BRASS if i < 8 else BRASS_HI)
    c.vline(4, 2, 21, BRASS_HI)
    c = finish(c)
    return c if right else c.flipx()


def switch(on):
    c = Canvas(40, 20)
    track = hexc('#3a7a46') if on else hexc('#5a2830')
    for y in range(3, 17):
        for x in range(3, 37):
            if math.hypot(max(0, abs(x - 20) - 10), y - 10) <= 7:
                c.set(x, y, track)
    kx = 27 if on else 13
    c.disc(kx, 10, 6, BRASS)
    c.disc(kx - 1, 9, 4, BRASS_HI)
    c.disc(kx, 10, 2, BRASS)
    return finish(c)


def gear():
    c = Canvas(24, 24)
    for i in range(8):
        a = i * math.pi / 4
        cx, cy = 12 + 8 * math.cos(a), 12 + 8 * math.sin(a)
        c.disc(int(round(cx)), int(round(cy)), 2, BRASS)
    c.disc(12, 12, 8, BRASS)
    c.disc(11, 11, 6, BRASS_HI)
    c.disc(12, 12, 6, BRASS)
    c.disc(12, 12, 3, STONE_LO)
    return finish(c)


def close_mark():
    c = Canvas(16, 16)
    for i in range(12):
        for d in (0, 1):
            c.set(2 + i + d, 2 + i, BLOOD_HI)
            c.set(13 - i + d, 2 + i, BLOOD_HI)
    return finish(c)


def white():
    return Canvas(8, 8, fill=hexc('#ffffff'))


def coffin(open_):
    """The intro's coffin standing in the crypt; open, its lid leans aside and bats pour out."""
    c = Canvas(64, 96)
    wood, wood_hi, wood_lo = hexc('#5a3422'), hexc('#7e4c30'), hexc('#2e180e')
    def half_width(y):
        if y < 28:
            return 14 + (y / 28) * 10
        return 24 - ((y - 28) / 67) * 8

    for y in range(2, 94):
        hw = int(half_width(y))
        for x in range(32 - hw, 32 + hw):
            edge = min(x - (32 - hw), 32 + hw - 1 - x)
            if open_ and edge > 2:
                c.set(x, y, lining(x - 32, y, hw - 3))
            else:
                c.set(x, y, wood_hi if edge == 0 else wood if edge > 1 else wood_lo)
    if not open_:
        c.rect(30, 20, 4, 40, BRASS)
        c.rect(22, 30, 20, 4, BRASS)
        c.vline(30, 20, 59, BRASS_HI)
    return finish(c)


def lining(dx, y, half):
    """The coffin's quilted satin: diamond tufts with a button in each, a pillow at the head, lit by
    the candles from the left and falling into shadow at the foot."""
    satin, satin_hi, satin_lo, button = hexc('#6a1424'), hexc('#9a2a3a'), hexc('#3a0a14'), hexc('#c89a4a')
    if y < 14:
        col = hexc('#d8c8b0') if y > 5 and abs(dx) < half - 3 else satin_lo
        if y in (6, 13) and abs(dx) < half - 3:
            col = hexc('#a8987e')
        return col
    u, v = (dx + y) % 10, (y - dx) % 10
    if u == 0 and v == 0:
        return button
    col = satin if u < 5 and v < 5 or u >= 5 and v >= 5 else mix(satin, satin_lo, 0.45)
    if u == 0 or v == 0:
        col = satin_lo
    elif u == 1 or v == 1:
        col = satin_hi
    if dx > half - 4:
        col = mix(col, satin_lo, 0.6)
    return mix(col, satin_lo, max(0.0, (y - 50) / 60))


def candle(c, x, base):
    for y in range(base - 40, base):
        for dx in range(-16, 17):
            d = math.hypot(dx, y - (base - 22))
            if d < 16:
                c.set(x + dx, y, hexc('#f2b552', int(50 * (1 - d / 16))))
    c.rect(x - 2, base - 12, 5, 12, BONE)
    c.vline(x + 2, base - 12, base - 1, mix(BONE, OUTLINE, 0.4))
    c.rect(x - 1, base - 17, 3, 4, LAMP)
    c.set(x, base - 18, LAMP_HI)
    c.set(x, base - 14, LAMP_HI)


def crypt():
    """The crypt of the intro: night stone, an arch over the coffin's place, two candles."""
    c = Canvas(W, H, fill=hexc('#0b0c16'))
    for row, y in enumerate(range(0, 150, 10)):
        off = 0 if row % 2 else 12
        for x in range(-off, W, 24):
            shadeit = ih(x, y, 21) % 4
            face = mix(hexc('#161a2a'), hexc('#1f2438'), shadeit / 3)
            c.rect(x + 1, y + 1, 22, 8, face)
            c.hline(x + 1, x + 22, y + 1, mix(face, STONE_HI, 0.3))
    cx = W // 2
    for y in range(20, 150):
        for x in range(cx - 60, cx + 60):
            dx = abs(x - cx)
            inside = y > 70 and dx < 48 or (y <= 70 and math.hypot(dx, y - 70) < 48)
            if inside:
                c.set(x, y, hexc('#05050b'))
            elif (y > 70 and dx < 56) or (y <= 70 and math.hypot(dx, y - 70) < 56):
                c.set(x, y, STONE if (x + y) % 11 else STONE_HI)
    c.rect(0, 150, W, 30, hexc('#12131f'))
    c.hline(0, W - 1, 150, STONE_LO)
    for x in range(0, W, 20):
        c.vline(x, 151, 179, hexc('#0b0c16'))
    for x in (cx - 80, cx + 80):
        candle(c, x, 150)
    return c


def bat():
    """An intro bat, wings spread: dusky violet with a moonlit rim, so it shows against the dark arch."""
    c = Canvas(24, 14)
    body, wing, rim = hexc('#4a3a5a'), hexc('#3a2c4a'), hexc('#b8aed0')
    for i in range(11):
        top = 5 - int(4 * math.sin(i / 10 * math.pi * 0.9))
        bottom = 7 + (2 if i % 3 == 0 else 0) - i // 5
        for side in (-1, 1):
            x = 12 + side * (i + 1) - (1 if side < 0 else 0)
            for y in range(top, max(top + 1, bottom)):
                c.set(x, y, wing)
            c.set(x, top, rim)
    c.ellipse(11.5, 7, 2.5, 3.5, body)
    c.set(10, 3, body)
    c.set(13, 3, body)
    c.hline(10, 13, 4, rim)
    c.set(10, 6, BLOOD_HI)
    c.set(13, 6, BLOOD_HI)
    return finish(c)


def maker_mark():
    """The maker's mark: a lantern over the maker's name, half again as wide as it is tall."""
    name = 'TROVANE'
    w = text_width(name, 2, 'regular') + 8
    h = (w * 2) // 3
    c = Canvas(w, h)
    cx = w // 2
    for y in range(2, 30):
        for x in range(cx - 14, cx + 15):
            d = math.hypot(x - cx, (y - 14) * 1.2)
            if d < 14:
                c.set(x, y, hexc('#f2b552', (int(70 * (1 - d / 14)) // 14) * 14))
    c.vline(cx, 0, 5, BRASS_LO)
    c.hline(cx - 7, cx + 6, 6, BRASS_LO)
    c.hline(cx - 6, cx + 5, 5, BRASS)
    c.rect(cx - 6, 7, 12, 17, LAMP)
    c.rect(cx - 4, 9, 8, 13, LAMP_HI)
    c.vline(cx - 1, 7, 23, BRASS_LO)
    c.hline(cx - 7, cx + 6, 24, BRASS_LO)
    c.hline(cx - 5, cx + 4, 25, BRASS)
    draw_text(c, 4, h - 18, name, MOON, 2, 'regular')
    return finish(c)


def egypt():
    """The ride to Egypt: dusk over the dunes, pyramids in gold light, the Nile in turquoise."""
    c = Canvas(W, H)
    gradient(c, DUSK_TOP, DUSK_LOW, 0, 120)
    stars(c, 8, 50, 30)
    c.disc(230, 112, 20, hexc('#ffd27a'))
    for px, pw, ph in ((150, 70, 58), (220, 52, 42), (90, 40, 30)):
        for i in range(ph):
            y = 122 - i
            half = pw * (ph - i) // ph
            for x in range(px - half, px + half):
                c.set(x, y, SAND_HI if x < px else SAND_LO)
    for y in range(118, H):
        for x in range(W):
            dune = 122 + int(6 * math.sin(x / 23.0) + 4 * math.sin(x / 9.0 + 1))
            if y >= dune:
                c.set(x, y, SAND if (x + y) % 9 else SAND_HI)
    for y in range(150, 160):
        for x in range(W):
            c.set(x, y, TURQ_HI if ih(x // 4, y, 5) % 6 == 0 else TURQ)
    for x0 in (40, 280):
        c.vline(x0, 124, 146, hexc('#4a3018'))
        for a in range(5):
            ang = math.pi * (0.9 + a * 0.3)
            c.line(x0, 124, x0 + int(12 * math.cos(ang)), 124 + int(6 * math.sin(ang)) + 3, hexc('#2e6a3a'))
    return c


def carriage():
    """The hunter's coach and horse at the gallop."""
    c = Canvas(64, 32)
    body = hexc('#1e1a28')
    c.rect(30, 8, 26, 16, body)
    c.rect(32, 10, 8, 7, LAMP)
    c.rect(44, 10, 8, 7, LAMP_LO)
    c.hline(28, 58, 7, ROOF_HI)
    for wx in (34, 52):
        c.ring(wx, 26, 3, 5, OUTLINE)
        c.set(wx + 1, 26, BRASS)
    c.line(12, 14, 30, 18, BRASS_LO)
    c.ellipse(14, 14, 9, 5, body)
    c.rect(4, 6, 5, 8, body)
    c.rect(2, 6, 4, 3, body)
    c.set(4, 7, BLOOD_HI)
    legs = ((7, 3), (19, -3))
    for (lx, sw) in legs:
        c.line(lx, 18, lx + sw, 28, body)
        c.line(lx + 1, 18, lx + 1 + sw, 28, body)
    return finish(c)


def the_end():
    """Dawn breaks over the crypt: the hunter stands on the hill, stake raised, the sun behind him."""
    from sets import hunter
    c = Canvas(W, H)
    top, mid, low = hexc('#26305e'), hexc('#8a5a7a'), hexc('#f6b070')
    bands = 14
    for y in range(130):
        t = y / 129
        for x in range(W):
            # crisp bands, dithered only along each band's edge
            k = min(bands - 1, int(t * bands + (0.5 if (x + y) % 2 and (t * bands) % 1 > 0.8 else 0)))
            q = k / (bands - 1)
            c.set(x, y, mix(top, mid, q / 0.55) if q < 0.55 else mix(mid, low, (q - 0.55) / 0.45))
    for r, a in ((46, 40), (38, 70), (31, 255)):
        c.disc(160, 124, r, hexc('#ffe4a0', a))
    # long thin clouds lit from below by the sun
    for cx, cy, length in ((70, 58, 60), (240, 46, 70), (150, 84, 90), (40, 100, 40), (280, 96, 50)):
        for x in range(cx - length // 2, cx + length // 2):
            th = 2.5 * (1 - ((x - cx) / (length / 2)) ** 2)
            for y in range(int(cy - th), int(cy + 1)):
                c.set(x, y, hexc('#5a3a5e'))
            c.set(x, cy + 1, hexc('#ffc890'))
    for y in range(100, H):
        for x in range(W):
            hill = 130 - int(22 * math.exp(-((x - 160) / 70.0) ** 2))
            if y >= hill:
                c.set(x, y, hexc('#1a1422') if y > hill + 1 else hexc('#6a3a3a'))
    for x0 in (60, 250):   # gravestones on the slope
        base = 130 - int(22 * math.exp(-((x0 + 2 - 160) / 70.0) ** 2))
        c.rect(x0, base - 11, 5, 12, hexc('#2a2030'))
        c.rect(x0 - 3, base - 8, 11, 3, hexc('#2a2030'))
    # the hunter himself, in silhouette against the sun with its light along his edge
    fig = hunter.figure('stand_a', 'stake_up')
    dark = fig.map(lambda p: mix(p, hexc('#1a1422'), 0.86))
    lit = dark.copy()
    for y in range(fig.h):
        for x in range(fig.w):
            if dark.get(x, y) and (not dark.get(x, y - 1) or not dark.get(x - 1, y) or not dark.get(x + 1, y)):
                lit.put(x, y, hexc('#ffc890'))
    c.blit(lit, 160 - 16, 109 - 1 - fig.bbox()[3])   # his boots on the crest
    draw_text(c, (W - text_width('THE END', 3, 'regular')) // 2, 150, 'THE END', BONE, 3, 'regular')
    return c


def build(art):
    art.sprite('menus/london_night', london_night())
    art.sprite('menus/title', title())
    art.sprite('menus/level_button', level_button())
    art.sprite('menus/lock', lock())
    art.sprite('menus/cross', cross())
    art.sprite('menus/arrow_right', arrow(True))
    art.sprite('menus/arrow_left', arrow(False))
    art.sprite('menus/switch_on', switch(True))
    art.sprite('menus/switch_off', switch(False))
    art.sprite('menus/gear', gear())
    art.sprite('menus/close', close_mark())
    art.sprite('menus/white', white())
    art.sprite('menus/crypt', crypt())
    art.sprite('menus/coffin_closed', coffin(False))
    art.sprite('menus/coffin_open', coffin(True))
    art.sprite('menus/bat', bat())
    art.sprite('menus/maker', maker_mark())
    art.sprite('menus/egypt', egypt())
    art.sprite('menus/carriage', carriage())
    art.sprite('menus/the_end', the_end())
