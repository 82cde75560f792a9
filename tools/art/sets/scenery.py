"""Decorative scenery. Multi-tile sprites hang right and down from their anchor cell (pivot at the
centre of the top-left cell). London: window, gas lamp, grave, cobweb, banner. Lab: pipes, bottles,
spark coil, bubbling flask."""

import math

from pixel import Canvas, hexc, hash2, mix
from sets.common import blank, finish, sparkle, WHITE
from sets.terrain import STONE, STONE_HI

SHEET = 'scenery'
ANCHOR = (16, 16)
LAMP, LAMP_HI = hexc('#ffc860'), hexc('#fff0c0')
IRON, IRON_HI, IRON_LO = hexc('#2a2e3a'), hexc('#4a5060'), hexc('#181a22')
COPPER, COPPER_HI, COPPER_LO = hexc('#c07a40'), hexc('#f0b07a'), hexc('#6a3a1a')
GLASS, GLASS_HI, GLASS_LO = hexc('#5ad08a', 200), hexc('#c8ffd8', 230), hexc('#2a7a4a', 210)
BRASS = hexc('#d8b040')


def window(frame):
    c = Canvas(64, 64)
    frame_col, frame_hi = hexc('#3a2a24'), hexc('#5a4438')
    c.rect(4, 2, 56, 60, frame_col)
    c.rect(2, 56, 60, 6, STONE[1])
    c.hline(2, 61, 56, STONE_HI)
    for py in (6, 30):
        for px in (8, 34):
            for y in range(py, py + 22):
                for x in range(px, px + 22):
                    t = (y - py) / 22
                    col = mix(hexc('#ffd27a'), hexc('#e08a3a'), t)
                    if hash2(x // 3, y // 3, 4 + frame) > 0.96:
                        col = LAMP_HI
                    c.set(x, y, col)
    # a figure's shadow behind the curtain in one pane, curtains at the sides
    c.rect(40, 38, 8, 14, hexc('#8a4a2a'))
    c.disc(44, 35, 3, hexc('#8a4a2a'))
    for x in (8, 9, 10, 53, 54, 55):
        c.vline(x, 6, 51, hexc('#8a2030'))
    c.rect(4, 28, 56, 2, frame_hi)
    c.rect(30, 2, 4, 54, frame_hi)
    return finish(c)


def lamp(frame):
    c = Canvas(32, 64)
    c.rect(15, 18, 3, 46, IRON)
    c.vline(15, 18, 63, IRON_HI)
    c.rect(12, 58, 9, 6, IRON)
    c.rect(13, 30, 7, 2, IRON_HI)
    # lantern head
    c.rect(10, 4, 13, 2, IRON)
    c.rect(12, 2, 9, 2, IRON)
    flick = [0, 1, 0, 2][frame % 4]
    for y in range(6, 16):
        for x in range(11, 22):
            col = mix(LAMP_HI, LAMP, abs(x - 16) / 6)
            c.set(x, y, col)
    c.rect(15, 9 - flick % 2, 3, 4, WHITE)
    c.vline(11, 6, 15, IRON)
    c.vline(21, 6, 15, IRON)
    c.rect(10, 16, 13, 2, IRON)
    c.vline(16, 6, 15, IRON_LO)
    c = finish(c)
    halo = Canvas(32, 64)
    for y in range(0, 26):
        for x in range(32):
            d = math.hypot(x - 16, y - 11)
            if d < 15:
                halo.set(x, y, hexc('#ffd890', (int(60 * (1 - d / 15)) // 12) * 12 + flick * 4))
    halo.blit(c)
    return halo


def grave():
    c = blank()
    stone, hi, lo = hexc('#6a7080'), hexc('#9098a8'), hexc('#40465a')
    for y in range(6, 30):
        for x in range(7, 25):
            if y < 12 and (x - 16) ** 2 + (y - 12) ** 2 > 81:
                continue
            c.set(x, y, stone)
    c.vline(7, 12, 29, hi)
    c.vline(24, 12, 29, lo)
    c.rect(15, 10, 2, 12, lo)
    c.rect(12, 13, 8, 2, lo)
    for x in range(4, 28):
        c.set(x, 30, hexc('#3a4a2a'))
        c.set(x, 31, hexc('#2a3420'))
        if hash2(x, 0, 8) > 0.5:
            c.set(x, 29, hexc('#4a6a3a'))
    return finish(c)


def cobweb():
    c = blank()
    silk = hexc('#c8d0e0', 170)
    for k in range(5):
        a = k * (math.pi / 2) / 4
        c.line(0, 0, int(math.cos(a) * 31), int(math.sin(a) * 31), silk)
    for r in (6, 12, 19, 26):
        pts = [(int(math.cos(k * math.pi / 8) * r), int(math.sin(k * math.pi / 8) * r)) for k in range(5)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            c.line(x0, y0, (x0 + x1) // 2 + 1, (y0 + y1) // 2 + 1, silk)
            c.line((x0 + x1) // 2 + 1, (y0 + y1) // 2 + 1, x1, y1, silk)
    c.rect(17, 17, 2, 2, hexc('#1a1420'))
    c.vline(18, 12, 16, silk)
    return c


def banner():
    c = Canvas(32, 64)
    red, red_lo = hexc('#8a1a2a'), hexc('#5a1020')
    c.rect(2, 2, 28, 2, BRASS)
    for y in range(4, 56):
        for x in range(5, 27):
            col = red if (x // 3) % 2 else mix(red, red_lo, 0.4)
            c.set(x, y, col)
    for y in range(52, 62):
        depth = y - 52
        for x in range(5, 27):
            if abs(x - 16) < depth + 1 - 0:
                c.put(x, y, None)
            elif y >= 56:
                c.set(x, y, red_lo)
    # a gold cross and crossed stakes
    c.rect(15, 14, 2, 20, BRASS)
    c.rect(10, 19, 12, 2, BRASS)
    c.rect(9, 40, 14, 1, hexc('#e0c070'))
    return finish(c)


def pipes():
    c = Canvas(64, 32)
    for y0 in (6, 20):
        for x in range(64):
            c.set(x, y0, COPPER_HI)
            c.set(x, y0 + 1, COPPER)
            c.set(x, y0 + 2, COPPER)
            c.set(x, y0 + 3, COPPER_LO)
    for x in (10, 40):
        c.rect(x, 4, 4, 8, hexc('#8a5a2a'))
        c.rect(x + 14, 18, 4, 8, hexc('#8a5a2a'))
    c.rect(28, 6, 4, 18, COPPER)
    c.vline(28, 6, 23, COPPER_HI)
    c.disc(30, 14, 4, BRASS)
    c.disc(30, 14, 2, hexc('#1a1a1a'))
    c.line(30, 14, 32, 12, hexc('#e04040'))
    return finish(c)


def bottles(frame):
    c = blank()
    c.rect(1, 28, 30, 3, hexc('#5a3a28'))
    c.hline(1, 30, 28, hexc('#8a5a3a'))
    specs = [(6, 14, GLASS, GLASS_LO), (16, 8, hexc('#c05ad0', 200), hexc('#6a2a7a', 210)),
             (25, 16, hexc('#e0c040', 200), hexc('#8a6a1a', 210))]
    for i, (x, top, col, lo) in enumerate(specs):
        c.rect(x - 1, top - 4, 3, 4, GLASS_HI if i != 1 else hexc('#e8c8f0', 230))
        c.rect(x - 1, top - 5, 3, 1, hexc('#8a5a3a'))
        c.ellipse(x, top + (28 - top) // 2, 4, (28 - top) // 2, col)
        level = top + (28 - top) // 3
        for y in range(top, level):
            for xx in range(x - 4, x + 5):
                if c.get(xx, y) == col:
                    c.put(xx, y, hexc('#d8f0e8', 120))
        c.vline(x - 2, level, 25, GLASS_HI)
        by = 26 - (frame * 3 + i * 4) % max(1, 28 - level)
        c.set(x + 1, by, GLASS_HI)
    return finish(c)


def coil(frame):
    c = Canvas(32, 64)
    for y in range(20, 58):
        col = COPPER if (y // 2) % 2 else COPPER_LO
        c.hline(11, 20, y, col)
        c.set(11, y, COPPER_HI)
    c.rect(8, 56, 16, 8, IRON)
    c.hline(8, 23, 56, IRON_HI)
    c.disc(15.5, 13, 7, hexc('#9aa0b0'))
    c.disc(14, 11, 3, hexc('#d8dce8'))
    c = finish(c)
    # sparks jumping off the sphere
    spark = hexc('#b8f0ff')
    for k in range(2):
        a = hash2(frame, k, 3) * math.pi * 2
        x, y = 16 + math.cos(a) * 8, 13 + math.sin(a) * 8
        for step in range(5):
            nx = x + math.cos(a) * 2.5 + (hash2(frame, step + k * 5, 4) - 0.5) * 4
            ny = y + math.sin(a) * 2.5 + (hash2(frame, step + k * 5, 5) - 0.5) * 4
            c.line(int(x), int(y), int(nx), int(ny), spark if step % 2 else WHITE)
            x, y = nx, ny
    if frame % 2 == 0:
        sparkle(c, 16, 4, WHITE, 2)
    return c


def flask(frame):
    c = blank()
    c.rect(14, 4, 4, 9, GLASS_HI)
    c.rect(13, 3, 6, 2, hexc('#8a5a3a'))
    for y in range(12, 28):
        w = (y - 12) // 2 + 2
        c.hline(16 - w, 15 + w, y, GLASS)
    c.hline(7, 24, 28, GLASS_LO)
    for k in range(3):
        by = 26 - (frame * 2 + k * 5) % 14
        bx = 12 + k * 4
        c.set(bx, by, GLASS_HI)
        c.set(bx + 1, by - 1, GLASS_HI)
    c = finish(c)
    steam = hexc('#c8ffd8', 110)
    for k in range(2):
        c.disc(16 + math.sin(frame + k) * 2, 2 - k * 2 + (frame % 3), 1.2, steam)
    c.rect(8, 29, 16, 3, IRON)
    c.rect(13, 29, 6, 1, hexc('#ff7a30'))
    return c


def build(art):
    spr = lambda name, canvas, pivot=ANCHOR: art.sprite('%s/%s' % (SHEET, name), canvas, pivot)
    art.anim('BgWindowMC', 'idle', [spr('window_%d' % i, window(i)) for i in range(3)], time=0.4)
    art.anim('BgLampMC', 'idle', [spr('lamp_%d' % i, lamp(i)) for i in range(4)], time=0.12)
    spr('grave', grave())
    spr('cobweb', cobweb())
    spr('banner', banner())
    spr('pipes', pipes())
    art.anim('BgBottlesMC', 'idle', [spr('bottles_%d' % i, bottles(i)) for i in range(6)], time=0.15)
    art.anim('BgCoilMC', 'idle', [spr('coil_%d' % i, coil(i)) for i in range(6)], time=0.07)
    art.anim('BgFlaskMC', 'idle', [spr('flask_%d' % i, flask(i)) for i in range(6)], time=0.12)
