"""Backdrop textures of the game scene: sky, roofline, clouds, lab wall, rain, moon, glow.

Each is an image of its own, so it can wrap and scroll as a whole texture."""

import math

from pixel import Canvas, hexc, hash2, mix

SKY_TOP, SKY_MID = hexc('#080a1a'), hexc('#18204a')
# The lower sky is as dark as the nearest rooftops, so the roofline strip never shows an edge
# where it ends above the bottom of the screen.
CITY = hexc('#0e1230')


def sky():
    """Night gradient, lightest a little below the middle, settling into the city's darkness."""
    w, h = 256, 384
    c = Canvas(w, h)
    bands = 20   # banded gradient: crisp steps instead of a smooth blur

    def tone(k):
        if k < 0.58:
            return mix(SKY_TOP, SKY_MID, k / 0.58)
        return mix(SKY_MID, CITY, min(1.0, (k - 0.58) / 0.2))

    for y in range(h):
        t = y / (h - 1)
        k = int(t * bands) / bands
        edge = int((t + 0.5 / bands) * bands) / bands != k
        for x in range(w):
            # dither the band edge
            c.px[y * w + x] = tone(k + 1 / bands if edge and (x + y) % 2 == 0 else k)
    for i in range(240):
        x = int(hash2(i, 0, 1) * w)
        y = int(hash2(i, 1, 1) ** 1.5 * h * 0.72)
        b = hash2(i, 2, 1)
        c.put(x, y, hexc('#ffffff') if b > 0.85 else hexc('#a8b4dc') if b > 0.4 else hexc('#6a78b0'))
        if b > 0.96:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c.put((x + dx) % w, y + dy, hexc('#5a689c'))
    return c


def roofline():
    """London rooftops in two depths over a haze of gaslight: chimney pots, gables, a clock tower,
    a dome and a spire; tiles horizontally (wide, so the landmarks seldom repeat on screen) and
    fills to its bottom edge in the city's darkness."""
    w, h = 512, 96
    c = Canvas(w, h)
    haze, far, far_rim, near, near_rim = (hexc('#2c3868'), hexc('#1a2248'), hexc('#27315c'), CITY,
                                          hexc('#222b54'))
    win, win_dim = hexc('#ffc860'), hexc('#a87a40')
    for y in range(h):
        a = max(0, min(90, int((y - 14) * 2.4))) // 18 * 18   # stepped glow rising off the streets
        if a:
            for x in range(w):
                c.put(x, y, (haze[0], haze[1], haze[2], a))

    def skyline(layer, seed, lo, hi, col, rim, windows):
        x, i = 0, 0
        while x < w:
            bw = 12 + int(hash2(i, 0, seed) * 22)
            bh = lo + int(hash2(i, 1, seed) * (hi - lo))
            if x + bw > w - 8:
                bw = w - x   # the last house closes the seam
            gable = hash2(i, 2, seed) > 0.5
            for xx in range(x, x + bw):
                top = h - bh + (abs(xx - (x + bw / 2)) * 0.6 if gable else 0)
                for y in range(int(top), h):
                    layer.put(xx, y, col)
                layer.put(xx, int(top), rim)
            for k in range(1 + int(hash2(i, 3, seed) * 2)):
                cx = x + 3 + int(hash2(i, 4 + k, seed) * max(1, bw - 6))
                for y in range(h - bh - 6, h - bh + 2):
                    for xx in range(cx, min(w, cx + 3)):
                        layer.put(xx, y, col)
                for xx in range(cx, min(w, cx + 3)):
                    layer.put(xx, h - bh - 6, rim)
            for k in range(int(hash2(i, 6, seed) * windows)):
                wx = x + 2 + int(hash2(i, 7 + k, seed) * max(1, bw - 4))
                wy = h - bh + 8 + int(hash2(i, 11 + k, seed) * max(1, bh - 12))
                lit = win if hash2(i, 20 + k, seed) > 0.35 else win_dim
                if wx + 1 < w:
                    layer.put(wx, wy, lit)
                    layer.put(wx + 1, wy, lit)
                    layer.put(wx, wy + 1, mix(lit, col, 0.5))
                    layer.put(wx + 1, wy + 1, mix(lit, col, 0.5))
            x += bw
            i += 1

    back = Canvas(w, h)
    skyline(back, 8, 44, 62, far, far_rim, 2)
    # landmarks stand in the far row: a clock tower, a dome, a church spire
    for y in range(8, h):
        for x in range(60, 72):
            back.put(x, y, far)
    for y in range(0, 10):
        for x in range(66 - (y * 6) // 10, 66 + (y * 6) // 10 + 1):
            back.put(x, y, far)
    for y in range(20, 30):
        for x in range(61, 71):
            if (x - 66) ** 2 + (y - 25) ** 2 <= 16:
                back.put(x, y, hexc('#e8d8a0'))
    back.put(66, 23, far)
    back.put(66, 24, far)
    back.put(67, 25, far)
    for y in range(30, h):
        for x in range(230, 266):
            if (x - 248) ** 2 / 18 ** 2 + (y - 44) ** 2 / 14 ** 2 <= 1 or y >= 44:
                back.put(x, y, far)
    for y in range(22, 31):
        back.put(248, y, far)
    for y in range(4, h):
        half = 0 if y < 10 else min(5, (y - 10) // 3) if y < 28 else 6
        for x in range(392 - half, 393 + half):
            back.put(x, y, far)
    for y in range(34, 40):
        back.put(392, y, hexc('#c8a060'))
    front = Canvas(w, h)
    skyline(front, 5, 26, 46, near, near_rim, 4)
    c.blit(back)
    c.blit(front)
    return c


def clouds():
    """A thin band of moonlit stratocumulus: flat-bottomed streaks with a few rounded puffs on top,
    dark bellies and stepped transparency so the sky shows through; wraps at the texture width."""
    w, h = 256, 64
    c = Canvas(w, h)
    # (centre x, base y, half length, base thickness, [(puff offset, puff height, puff width)])
    streaks = [(36, 33, 74, 3.0, [(-40, 5, 14), (-12, 8, 16), (18, 6, 13), (46, 3, 12)]),
               (150, 24, 52, 2.2, [(-20, 4, 12), (6, 6, 12), (30, 3, 10)]),
               (206, 41, 78, 3.2, [(-46, 3, 12), (-18, 6, 15), (12, 9, 17), (44, 5, 14)]),
               (104, 47, 40, 1.8, [(-8, 3, 10), (14, 2, 8)]),
               (86, 18, 30, 1.6, [(0, 3, 10)]),
               (246, 17, 26, 1.4, [(-4, 3, 9)])]
    body = [hexc('#222944', 110), hexc('#333b60', 150), hexc('#465180', 175)]
    rim, rim_hi = hexc('#7683ae', 195), hexc('#a4aed2', 210)

    dens = [[0.0] * w for _ in range(h)]
    for cx, base, length, thick, puffs in streaks:
        for x in range(w):
            dx = (x - cx + w // 2) % w - w // 2
            along = 1 - (dx / length) ** 2
            if along <= 0:
                continue
            taper = along ** 0.6
            top = thick * taper + 1.5 * sum(ph * math.exp(-((dx - po) / pw) ** 2) for po, ph, pw in puffs) * taper
            bottom = thick * 0.8 * taper
            for y in range(h):
                dy = y - base
                extent = top if dy < 0 else bottom
                d = 1 - abs(dy) / (extent + 0.6)
                if d > 0:
                    dens[y][x] = max(dens[y][x], 0.35 + 0.65 * d * taper)
    for y in range(h):
        for x in range(w):
            d = dens[y][x]
            if d <= 0.36:
                continue
            col = body[0] if d < 0.5 else body[1] if d < 0.7 else body[2]
            # moonlight catches the upper edge of each puff
            if y > 0 and dens[y - 1][x] <= 0.36:
                col = rim_hi if d > 0.62 else rim
            elif y > 1 and dens[y - 2][x] <= 0.36 and d > 0.5:
                col = rim
            c.put(x, y, col)
    return c


def lab_wall():
    c = Canvas(64, 64)
    tile, tile_hi, tile_lo, grout = hexc('#2e4a3e'), hexc('#3e6050'), hexc('#22382e'), hexc('#16241e')
    for y in range(64):
        for x in range(64):
            tx, ty = x % 16, y % 16
            col = tile if hash2(x // 16, y // 16, 3) > 0.3 else mix(tile, tile_lo, 0.5)
            if tx == 0 or ty == 0:
                col = grout
            elif tx == 1 or ty == 1:
                col = tile_hi
            elif tx == 15 or ty == 15:
                col = tile_lo
            c.put(x, y, col)
    # a copper pipe across the top
    for x in range(64):
        c.put(x, 6, hexc('#e0a070'))
        c.put(x, 7, hexc('#b8703a'))
        c.put(x, 8, hexc('#b8703a'))
        c.put(x, 9, hexc('#6a3a1a'))
    for x in (12, 44):
        for y in range(5, 11):
            c.put(x, y, hexc('#8a5a2a'))
            c.put(x + 1, y, hexc('#8a5a2a'))
    return c


def rain():
    c = Canvas(64, 64)
    for i in range(24):
        x = int(hash2(i, 0, 9) * 64)
        y = int(hash2(i, 1, 9) * 64)
        n = 4 + int(hash2(i, 2, 9) * 4)
        for k in range(n):
            c.put((x - k // 3) % 64, (y + k) % 64, hexc('#a8c0e8', 90 + 12 * k))
    return c


def moon():
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            d = math.hypot(x - 31.5, y - 31.5)
            if d <= 20:
                col = hexc('#f4f0dc')
                if math.hypot(x - 36, y - 28) < 4 or math.hypot(x - 24, y - 36) < 3 or math.hypot(x - 30, y - 22) < 2:
                    col = hexc('#d8d0b4')
                if d > 18:
                    col = hexc('#e0dac0')
                c.put(x, y, col)
            elif d <= 30:
                a = int(70 * (1 - (d - 20) / 10))
                a = (a // 14) * 14   # stepped halo
                if a > 0:
                    c.put(x, y, hexc('#c8d4f0', a))
    return c


def glow():
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            d = math.hypot(x - 31.5, y - 31.5) / 32
            if d < 1:
                a = int(200 * (1 - d) ** 1.5)
                a = (a // 25) * 25
                if a > 0:
                    c.put(x, y, hexc('#ffd890', a))
    return c


def lamp_light():
    """Gaslight thrown on the walls and whoever passes: a smooth warm pool, faint enough that the
    stone stays stone and the sky behind does not show rings."""
    c = Canvas(160, 160)
    for y in range(160):
        for x in range(160):
            d = math.hypot(x - 79.5, (y - 79.5) * 1.1) / 80
            if d < 1:
                a = int(52 * (1 - d) ** 1.7)
                if a > 0:
                    c.put(x, y, hexc('#ffc870', a))
    return c


def build(art):
    art.texture('bg/victorian_sky', sky())
    # pivoted on its left edge: the game widens the strip to the level's width from its anchor
    art.texture('bg/victorian_parallax', roofline(), pivot=(0, 48))
    art.texture('bg/victorian_clouds', clouds())
    art.texture('bg/lab_wall', lab_wall())
    art.texture('fx/rain', rain())
    art.texture('fx/moon', moon())
    art.texture('fx/glow', glow())
    art.texture('fx/lamp_light', lamp_light())
