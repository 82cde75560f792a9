"""Backdrop textures of the game scene: sky, roofline, clouds, lab wall, rain, moon, glow.

Each is an image of its own, so it can wrap and scroll as a whole texture."""

import math

from pixel import Canvas, hexc, hash2, mix

SKY_TOP, SKY_MID, SKY_LOW = hexc('#0a0c1e'), hexc('#1a2248'), hexc('#3a4a78')
FOG = hexc('#6a7aa0')


def sky():
    w, h = 64, 512
    c = Canvas(w, h)
    bands = 24   # banded gradient: crisp steps instead of a smooth blur
    for y in range(h):
        t = y / (h - 1)
        k = int(t * bands) / bands
        col = mix(SKY_TOP, SKY_MID, k / 0.6) if k < 0.6 else mix(SKY_MID, SKY_LOW, (k - 0.6) / 0.4)
        # dither the band edge
        for x in range(w):
            kk = k
            if (x + y) % 2 == 0 and int((t + 0.5 / bands) * bands) / bands != k:
                kk = k + 1 / bands
            cc = mix(SKY_TOP, SKY_MID, kk / 0.6) if kk < 0.6 else mix(SKY_MID, SKY_LOW, (kk - 0.6) / 0.4)
            c.px[y * w + x] = cc
    for i in range(70):
        x = int(hash2(i, 0, 1) * w)
        y = int(hash2(i, 1, 1) ** 1.6 * h * 0.7)
        b = hash2(i, 2, 1)
        c.put(x, y, hexc('#ffffff') if b > 0.8 else hexc('#a8b4dc'))
        if b > 0.93:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c.put((x + dx) % w, y + dy, hexc('#6a78b0'))
    return c


def roofline():
    """London rooftops: chimney pots, gables, a clock tower and a dome; tiles horizontally."""
    w, h = 256, 96
    c = Canvas(w, h)
    far, near, win = hexc('#1c2440'), hexc('#121830'), hexc('#ffc860')
    heights = []
    x = 0
    i = 0
    while x < w:
        bw = 14 + int(hash2(i, 0, 5) * 22)
        bh = 30 + int(hash2(i, 1, 5) * 26)
        heights.append((x, bw, bh, i))
        x += bw
        i += 1
    for x0, bw, bh, i in heights:
        for x in range(x0, min(w, x0 + bw)):
            top = h - bh
            if hash2(i, 2, 5) > 0.5:   # gable
                top += abs(x - (x0 + bw / 2)) * 0.6
            for y in range(int(top), h):
                c.put(x, y, near)
        # chimneys
        for k in range(1 + int(hash2(i, 3, 5) * 2)):
            cx = x0 + 3 + int(hash2(i, 4 + k, 5) * (bw - 6))
            for y in range(h - bh - 6, h - bh + 2):
                for xx in range(cx, cx + 3):
                    if xx < w:
                        c.put(xx, y, near)
        # lit windows
        for k in range(int(hash2(i, 6, 5) * 4)):
            wx = x0 + 2 + int(hash2(i, 7 + k, 5) * (bw - 4))
            wy = h - bh + 10 + int(hash2(i, 11 + k, 5) * (bh - 14))
            if wx + 1 < w:
                c.put(wx, wy, win)
                c.put(wx + 1, wy, win)
                c.put(wx, wy + 1, mix(win, near, 0.4))
                c.put(wx + 1, wy + 1, mix(win, near, 0.4))
    # clock tower and dome, drawn in the far tone behind
    tower = Canvas(w, h)
    for y in range(8, h):
        for x in range(60, 72):
            tower.put(x, y, far)
    for y in range(0, 10):
        for x in range(66 - (y * 6) // 10, 66 + (y * 6) // 10 + 1):
            tower.put(x, y, far)
    for y in range(20, 30):
        for x in range(61, 71):
            if (x - 66) ** 2 + (y - 25) ** 2 <= 16:
                tower.put(x, y, hexc('#e8d8a0'))
    tower.put(66, 23, far)
    tower.put(66, 24, far)
    tower.put(67, 25, far)
    for y in range(30, h):
        for x in range(170, 206):
            if (x - 188) ** 2 / 18 ** 2 + (y - 44) ** 2 / 14 ** 2 <= 1 or y >= 44:
                tower.put(x, y, far)
    for y in range(22, 31):
        tower.put(188, y, far)
    under = tower
    under.blit(c)
    return under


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


def build(art):
    art.texture('bg/victorian_sky', sky())
    art.texture('bg/victorian_parallax', roofline())
    art.texture('bg/victorian_clouds', clouds())
    art.texture('bg/lab_wall', lab_wall())
    art.texture('fx/rain', rain())
    art.texture('fx/moon', moon())
    art.texture('fx/glow', glow())
