"""Mechanisms and objects: exit, cross, sign, door, trap door, switches, portcullis, jar, reflector,
spawner, crate, swap statue, skull block, quicksand, holy water."""

import math

from pixel import Canvas, hexc, hash2, mix, shade, palette
from sets.common import blank, finish, stamp, sparkle, tint, dissolve, WHITE
from sets.terrain import (wall_face, WALL, WALL_JOINT, WALL_EDGE, WALL_SHADE, COPING, COPING_HI, COPING_LO,
                          STONE, STONE_HI, STONE_LO, MORTAR, WOOD, WOOD_HI, WOOD_LO, WOOD_DK,
                          IRON, IRON_HI, IRON_LO, RIVET, flame_layer)

SHEET = 'props'
GOLD, GOLD_HI, GOLD_LO = hexc('#e8b83a'), hexc('#fff0a0'), hexc('#9a6a1a')
LAMP, LAMP_HI = hexc('#ffc860'), hexc('#fff0c0')
DARK = hexc('#0c0e18')


# -- exit ------------------------------------------------------------------------------------------
def exit_arch(frame, lit=False):
    """A stone archway over two cells with a lamp-lit doorway; 64x48, the lower 32 rows are the cells."""
    c = Canvas(64, 48)
    inner = hexc('#2a1e1a')
    # the doorway opening: lamplight spilling from inside, flickering by frame
    for y in range(8, 48):
        for x in range(10, 54):
            if y < 20 and (x - 32) ** 2 / 22 ** 2 + (y - 20) ** 2 / 12 ** 2 > 1:
                continue
            d = abs(x - 32) / 22
            t = (y - 8) / 40
            band = int((d * 0.7 + (1 - t) * 0.5 + 0.08 * math.sin(frame * 1.7 + y * 0.3)) * 5)
            cols = [hexc('#fff2c0'), hexc('#ffd27a'), hexc('#f0a24a'), hexc('#b8642a'), hexc('#6a3420')]
            c.set(x, y, cols[max(0, min(4, band))])
    # stone steps into the light
    c.rect(14, 44, 36, 2, hexc('#c8a070'))
    c.rect(18, 40, 28, 2, hexc('#e0bc84'))
    # door leaves, opened inward
    for x0, x1 in ((10, 18), (46, 54)):
        c.rect(x0, 16, x1 - x0, 32, WOOD_LO)
        c.vline(x0, 16, 47, WOOD_DK)
        c.vline(x1 - 1, 16, 47, WOOD_HI)
        for y in (22, 38):
            c.hline(x0, x1 - 1, y, IRON)
    # stone frame and arch
    for y in range(48):
        for x in range(64):
            in_arch = (x - 32) ** 2 / 26 ** 2 + (y - 20) ** 2 / 16 ** 2 <= 1 and y < 20
            pillar = (x < 10 or x >= 54) and y >= 10
            ring = (x - 32) ** 2 / 27 ** 2 + (y - 21) ** 2 / 17 ** 2 <= 1 and not (
                (x - 32) ** 2 / 22 ** 2 + (y - 20) ** 2 / 12 ** 2 <= 1) and y < 21
            if pillar or ring:
                n = hash2(x // 4, y // 3, 70)
                col = STONE[int(n * 4)]
                if (y % 6 == 0 and pillar) or (ring and hash2(x // 5, 0, 71) > 0.8):
                    col = MORTAR
                if x in (0, 54) or (ring and y < 8):
                    col = STONE_HI if x != 54 else STONE_LO
                c.set(x, y, col)
    c.rect(26, 2, 12, 6, STONE_HI)    # keystone
    c.rect(27, 3, 10, 4, STONE[1])
    stamp(c, """
..gg..
.gGGg.
gGggGg
.gGGg.
..gg..
""", palette({'g': GOLD, 'G': GOLD_HI}), 29, 2)
    c.rect(0, 46, 64, 2, STONE_LO)
    return finish(c)


def exit_light(frame):
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            d = ((x - 32) ** 2 + ((y - 36) * 1.2) ** 2) ** 0.5
            if d < 30:
                band = int(d / 6)
                a = max(0, 150 - band * 32)
                c.set(x, y, hexc('#ffe090', a))
    return c


def exit_particles(frame):
    c = Canvas(64, 64)
    for k in range(12):
        x = int(8 + hash2(k, 0, 90) * 48)
        speed = 1 + hash2(k, 1, 90) * 2
        y = int(60 - ((frame * 4 * speed + hash2(k, 2, 90) * 60) % 60))
        col = LAMP_HI if k % 3 else WHITE
        sparkle(c, x, y, col, 1 if k % 2 else 0)
    return c


def torch_flame(frame):
    c = Canvas(16, 24)
    cols = [hexc('#d8401a'), hexc('#ff8a20'), hexc('#ffd048'), hexc('#fff4c0')]
    sway = [0, 1, 0, -1, 0, 1][frame % 6]
    for y in range(16):
        t = y / 16
        w = (1 - t) * 4 + 0.5
        cx = 8 + sway * t * 2
        for x in range(16):
            d = abs(x - cx)
            if d <= w:
                idx = min(3, int((1 - d / (w + 0.01)) * 3 + (1 - t)))
                c.set(x, 20 - y, cols[idx])
    c.rect(6, 20, 4, 4, IRON)
    c.hline(5, 10, 20, IRON_HI)
    return c


# -- cross --------------------------------------------------------------------------------------
def cross(frame):
    c = blank()
    bob = [0, 0, -1, -1, -1, 0, 0, 0][frame % 8]
    stamp(c, """
......gg......
.....gGGg.....
.....gGgg.....
.....gGgg.....
.gggggGggggg..
gGGGGGGGgggggg
gggggGggggggdd
.ddddgGgddddd.
.....gGgd.....
.....gGgd.....
.....gGgd.....
.....gGgd.....
.....gggd.....
.....gggd.....
......dd......
""", palette({'g': GOLD, 'G': GOLD_HI, 'd': GOLD_LO}), 9, 7 + bob)
    c.disc(15.5, 13.5 + bob, 1.2, hexc('#c02a3a'))   # a ruby at the crossing
    c = finish(c)
    # a warm glow behind it, in steps, breathing with the bob, so it shows from across the level
    halo = blank()
    swell = 1 if frame % 8 in (2, 3, 4) else 0
    for r, a in ((12.5 + swell, 26), (10 + swell, 40), (7.5 + swell, 70)):
        halo.disc(15.5, 14 + bob, r, hexc('#ffe488', a))
    halo.blit(c)
    glints = [(10, 11), (21, 10), (16, 5), (12, 24), (20, 20), (15, 12), (0, 0), (0, 0)]
    gx, gy = glints[frame % 8]
    if gx:
        sparkle(halo, gx, gy + bob, WHITE, 2)
    return halo


# -- sign --------------------------------------------------------------------------------------
def sign():
    c = blank()
    c.rect(14, 12, 4, 20, WOOD_LO)
    c.vline(14, 12, 31, WOOD_HI)
    c.rect(4, 6, 24, 12, WOOD)
    c.hline(4, 27, 6, WOOD_HI)
    c.hline(4, 27, 17, WOOD_DK)
    c.hline(5, 26, 11, WOOD_LO)
    # a chalked question mark: "read me"
    stamp(c, """
.www.
w...w
...w.
..w..
.....
..w..
""", palette({'w': hexc('#f0ead8')}), 14, 8)
    c.rect(5, 7, 1, 1, RIVET)
    c.rect(26, 7, 1, 1, RIVET)
    return finish(c)


# -- door (32x64: its own cell on top and the one below) -----------------------------------------
def door(open_t):
    """open_t 0 closed .. 1 swung fully open to the right (seen edge-on)."""
    c = Canvas(32, 64)
    # stone door frame
    for y in range(64):
        for x in list(range(0, 4)) + list(range(28, 32)):
            c.set(x, y, STONE[int(hash2(x, y // 4, 5) * 4)] if y % 8 else MORTAR)
    c.rect(0, 0, 32, 4, STONE_HI)
    c.hline(0, 31, 4, STONE_LO)
    c.rect(4, 5, 24, 59, hexc('#140e10'))        # dark opening behind
    w = max(3, int(round(24 * math.cos(open_t * math.pi / 2))))
    x0 = 28 - w
    for y in range(5, 64):
        for x in range(x0, 28):
            u = (x - x0) / max(1, w - 1)
            col = WOOD if int(u * 4) % 2 == 0 else mix(WOOD, WOOD_LO, 0.4)
            if w < 24:
                col = shade(col, 0.7 + 0.3 * (w / 24))
            c.set(x, y, col)
        c.set(x0, y, WOOD_DK)
    for y in (12, 54):
        c.hline(x0, 27, y, IRON)
        c.hline(x0, 27, y + 1, IRON_LO)
    if w > 8:
        kx = x0 + 3
        c.rect(kx, 33, 3, 3, GOLD)          # ring handle
        c.set(kx + 1, 34, GOLD_LO)
        c.rect(x0 + 8, 20, max(1, w - 14), 6, WOOD_LO)   # a small grille window
        for gx in range(x0 + 9, x0 + 8 + max(1, w - 14), 2):
            c.vline(gx, 20, 25, IRON)
    return finish(c)


# -- trap door, plate, stake switch -------------------------------------------------------------
def trapdoor(open_t):
    c = blank()
    # the frame in the floor
    c.rect(0, 0, 3, 8, IRON)
    c.rect(29, 0, 3, 8, IRON)
    c.hline(0, 31, 0, IRON_HI)
    if open_t <= 0:
        c.rect(3, 0, 26, 7, WOOD)
        c.hline(3, 28, 0, WOOD_HI)
        c.hline(3, 28, 6, WOOD_DK)
        for x in (9, 16, 23):
            c.vline(x, 1, 5, WOOD_LO)
        c.rect(6, 2, 20, 2, IRON)
        c.set(15, 3, GOLD)
    else:
        # the hatch hangs down from its hinge on the left
        ang = open_t * math.pi / 2
        for i in range(26):
            x = 3 + int(i * math.cos(ang))
            y = int(i * math.sin(ang))
            for t in range(6):
                c.set(x + int(t * math.sin(ang)), y + t - int(t * (1 - math.cos(ang))), WOOD if t < 5 else WOOD_DK)
        c.rect(3, 0, 26, 2, hexc('#0c0a10'))
    return finish(c)


def plate(pressed):
    c = blank()
    c.rect(2, 29, 28, 3, IRON_LO)
    top = 29 if pressed else 26
    c.rect(5, top, 22, 31 - top, IRON)
    c.hline(5, 26, top, IRON_HI)
    c.rect(14, top + 1, 4, 1, hexc('#e04040') if not pressed else hexc('#40e060'))
    return finish(c)


def stake_switch(frame, hit):
    """A round target on a lever; a stake through it knocks the lever over."""
    c = blank()
    c.rect(14, 18, 4, 14, IRON)
    c.rect(10, 29, 12, 3, IRON_LO)
    ang = [0, 20, 45, 60][frame] if hit else [60, 45, 20, 0][frame]
    a = math.radians(ang)
    cx, cy = 16 + 10 * math.sin(a), 18 - 10 * math.cos(a)
    c.line(16, 18, int(cx), int(cy), IRON_HI)
    c.line(17, 18, int(cx) + 1, int(cy), IRON)
    c.disc(cx, cy - 1, 6, hexc('#f0e8d8'))
    c.disc(cx, cy - 1, 4.2, hexc('#c02a3a'))
    c.disc(cx, cy - 1, 2.4, hexc('#f0e8d8'))
    c.disc(cx, cy - 1, 1, hexc('#c02a3a'))
    return finish(c)


# -- portcullis -----------------------------------------------------------------------------------
def portcullis_head():
    c = blank()
    c.rect(0, 0, 32, 12, IRON_LO)
    c.rect(1, 1, 30, 10, IRON)
    c.hline(1, 30, 1, IRON_HI)
    for x in range(3, 32, 6):
        c.rect(x, 4, 2, 2, RIVET)
    c.rect(12, 11, 8, 3, IRON_LO)      # the winch housing
    c.disc(16, 6, 3, hexc('#3a3e48'))
    c.disc(16, 6, 1, RIVET)
    return finish(c)


def portcullis_body():
    c = blank()
    for x in (3, 11, 19, 27):
        c.rect(x, 0, 3, 32, IRON)
        c.vline(x, 0, 31, IRON_HI)
        c.vline(x + 2, 0, 31, IRON_LO)
    for y in (8, 24):
        c.rect(0, y, 32, 3, IRON)
        c.hline(0, 31, y, IRON_HI)
        c.hline(0, 31, y + 2, IRON_LO)
        for x in (4, 12, 20, 28):
            c.set(x, y + 1, RIVET)
    return c


def portcullis_tip():
    c = blank()
    for x in (3, 11, 19, 27):
        for y in range(6):
            half = max(0, 1 - y // 3)
            c.rect(x + 1 - half, 26 + y, 1 + 2 * half, 1, IRON_HI if y < 5 else RIVET)
    return c


# -- holy water jar ------------------------------------------------------------------------------
def jar(tilt_deg=0.0, pour=None):
    """Drawn from its shape at any tilt (to the left, about the foot of its belly), so a tipped jar
    keeps clean edges; pour: None, 'stream' or 'drip' from the low corner of the lip."""
    c = blank()
    clay, clay_hi, clay_lo, glaze = hexc('#b8c4d8'), hexc('#e8f0fc'), hexc('#7a88a4'), hexc('#3a7ad8')
    water, water_hi = hexc('#5aa0ff'), hexc('#c8e4ff')
    px, py = 19.0, 29.5
    a = math.radians(tilt_deg)
    ca, sa = math.cos(a), math.sin(a)

    def to_xy(u, v):
        return px + u * ca + v * sa, py - u * sa + v * ca

    for y in range(32):
        for x in range(32):
            dx, dy = x + 0.5 - px, y + 0.5 - py
            u, v = dx * ca - dy * sa, dx * sa + dy * ca     # across and up the jar
            body = (u / 9.0) ** 2 + ((v + 9.5) / 9.5) ** 2 <= 1
            neck = abs(u) <= 4.0 and -22 <= v <= -16
            lip = abs(u) <= 5.2 and -23.5 <= v <= -21.5
            if not (body or neck or lip):
                continue
            col = clay
            if body and ((u + 3.5) / 4) ** 2 + ((v + 12) / 5.5) ** 2 <= 1:
                col = clay_hi
            elif body and (u / 9.0) ** 2 + ((v + 9.5) / 9.5) ** 2 > 0.72 and u + (v + 9.5) * 0.3 > 2:
                col = clay_lo
            if lip and v < -22.6:
                col = clay_hi
            if neck and u > 2.6:
                col = clay_lo
            if abs(u) <= 3.6 and -23.2 <= v <= -22 and tilt_deg < 10:
                col = water
            c.set(x, y, col)
    # the painted cross, stroked along the jar's own axes
    for (u0, v0, u1, v1) in ((-0.5, -16.5, -0.5, -4.5), (-3.5, -12.5, 2.5, -12.5)):
        x0, y0 = to_xy(u0, v0)
        x1, y1 = to_xy(u1, v1)
        steep = abs(y1 - y0) > abs(x1 - x0)
        for k in (0, 1):     # two pixels wide, across the stroke's main direction
            ox, oy = (k, 0) if steep else (0, k)
            c.line(math.floor(x0) + ox, math.floor(y0) + oy, math.floor(x1) + ox, math.floor(y1) + oy, glaze)
    if pour:
        lx, ly = (math.floor(k) for k in to_xy(-5.2, -22.5))
        if pour == 'stream':
            c.line(lx + 2, ly - 1, lx, ly + 1, water)
            for y in range(ly + 1, 32):
                c.set(lx - 1, y, water_hi if y % 5 else water)
                c.set(lx, y, water)
                if y > ly + 8:
                    c.set(lx - 2, y, water)
        else:
            c.set(lx, ly + 1, water)
            c.set(lx, ly + 2, water)
            c.rect(lx - 1, ly + 3, 2, 2, water)
            c.set(lx - 1, ly + 3, water_hi)
    shelf = blank()
    shelf.rect(8, 30, 21, 2, WOOD_DK)
    shelf.hline(8, 28, 30, WOOD_LO)
    shelf.blit(c)
    return finish(shelf)


# -- reflector --------------------------------------------------------------------------------------
def reflector(frame, frames):
    """REFLECT_UP_RIGHT: a framed mirror plate on the '\\' diagonal, its silvered face toward the
    upper right and a wooden backing behind; a glint sweeps along the glass."""
    c = blank()
    glass, glass_hi, glass_lo, glass_dk = hexc('#9ad0f0'), hexc('#ffffff'), hexc('#5a90c0'), hexc('#3a6a9a')
    back, back_hi = hexc('#3a2a1c'), hexc('#5e4430')
    shine = (frame / frames) * 44 - 6
    for y in range(32):
        for x in range(32):
            k = y - x            # < 0 toward the upper right, the mirror's face
            along = (x + y) / 2
            if not (2.5 <= along <= 28.5):
                continue
            if -5 <= k <= 0:
                col = hexc('#d8f0ff') if k == -5 else glass_lo if k == 0 else glass
                if k in (-2, -1) and int(along) % 9 < 3:
                    col = glass_dk       # the sky's reflection, in streaks
                if abs(along - shine) < 1.5 and k > -5:
                    col = glass_hi
                elif abs(along - shine) < 3 and k > -5:
                    col = mix(col, glass_hi, 0.5)
                c.set(x, y, col)
            elif k == -6:
                c.set(x, y, GOLD_HI)
            elif 1 <= k <= 2:
                c.set(x, y, GOLD if k == 1 else GOLD_LO)
            elif 3 <= k <= 5:
                c.set(x, y, back_hi if k == 3 else back)
    # brass end caps and the pivot bracket on the back
    for cx, cy in ((3, 3), (28, 28)):
        c.disc(cx, cy, 2.6, GOLD)
        c.set(cx - 1, cy - 1, GOLD_HI)
        c.set(cx, cy - 1, GOLD_HI)
    c.rect(12, 19, 4, 4, GOLD_LO)
    c.rect(12, 19, 2, 2, GOLD)
    return finish(c)


def reflect_burst(frame):
    c = blank()
    r = 3 + frame * 3
    for k in range(8):
        a = k * math.pi / 4 + frame * 0.2
        for d in range(max(0, r - 4), r):
            c.set(int(16 + math.cos(a) * d), int(16 + math.sin(a) * d), hexc('#d8f4ff', 255 - frame * 40))
    c.disc(16, 16, max(0, 4 - frame), WHITE)
    return c


# -- spawner (a coffin set into the floor of its cell) ---------------------------------------------
def spawner(open_t):
    c = blank()
    c.rect(2, 22, 28, 10, hexc('#2a1e24'))
    c.rect(3, 23, 26, 8, hexc('#1a0e14'))
    if open_t > 0:
        glow = hexc('#c02036', int(90 + 120 * open_t))
        c.rect(4, 24, 24, 6, glow)
        for k in range(int(open_t * 5)):
            x = 6 + k * 5
            c.rect(x, 21 - k % 3, 1, 2, hexc('#ff6070', 200))
    # the lid slides to the right as it opens
    lx = 2 + int(open_t * 20)
    lid = hexc('#5a3a2a')
    c.rect(lx, 20, 28, 5, lid)
    c.hline(lx, lx + 27, 20, hexc('#8a5a3a'))
    c.rect(lx + 11, 21, 6, 3, GOLD_LO)
    c.rect(lx + 13, 20, 2, 5, GOLD)
    c = c.crop(0, 0, 32, 32)
    return finish(c)


# -- crate and swap statue ---------------------------------------------------------------------
def crate():
    c = blank()
    c.rect(1, 1, 30, 30, WOOD)
    for y in range(2, 30, 7):
        c.hline(2, 29, y, WOOD_LO)
    c.rect(1, 1, 30, 3, WOOD_HI)
    c.rect(1, 28, 30, 3, WOOD_LO)
    c.rect(1, 1, 3, 30, WOOD_HI)
    c.rect(28, 1, 3, 30, WOOD_LO)
    c.line(4, 5, 27, 27, WOOD_HI)
    c.line(4, 4, 27, 26, WOOD_LO)
    for (x, y) in ((2, 2), (28, 2), (2, 28), (28, 28)):
        c.rect(x, y, 2, 2, IRON_HI)
    return finish(c)


# The swap statue is a verdigris bronze of a hooded watchman on a plinth, with the glowing sign of
# two arrows that trade places: a figure the player acts on, nothing like the grey gravestones.
BRONZE, BRONZE_HI, BRONZE_LO, BRONZE_DK = hexc('#4f9a84'), hexc('#8fd0b4'), hexc('#2f6858'), hexc('#1c3c36')
PLINTH, PLINTH_HI, PLINTH_LO = hexc('#8a7a66'), hexc('#b8a88e'), hexc('#544838')
SIGIL, SIGIL_HI = hexc('#5af0e0'), hexc('#e0fffa')


def statue(cracks=0, glow=0):
    c = blank()
    # plinth: a cut block with a moulded top
    c.rect(7, 24, 18, 7, PLINTH)
    c.hline(6, 25, 23, PLINTH_HI)
    c.hline(6, 25, 24, PLINTH)
    c.hline(7, 24, 30, PLINTH_LO)
    c.vline(24, 24, 30, PLINTH_LO)
    # the swap sign on its face: an arrow each way, one above the other
    sig = SIGIL_HI if glow else SIGIL
    c.hline(11, 19, 26, sig)
    c.set(19, 25, sig)
    c.set(20, 26, sig)
    c.set(19, 27, sig)
    c.hline(12, 20, 28, sig)
    c.set(12, 27, sig)
    c.set(11, 28, sig)
    c.set(12, 29, sig)
    # the watchman: a hooded head, a cloak that widens to the plinth, a staff held in front
    for y in range(9, 23):
        half = 3 + (y - 9) * 4 // 13
        for x in range(16 - half, 16 + half + 1):
            col = BRONZE
            if x <= 16 - half + 1:
                col = BRONZE_HI
            elif x >= 16 + half - 1:
                col = BRONZE_LO
            elif (x - 16) % 3 == 0 and y > 13:
                col = BRONZE_LO     # the folds of the cloak
            c.set(x, y, col)
    c.disc(16, 6, 3.6, BRONZE)
    c.disc(15, 5, 2.2, BRONZE_HI)
    c.rect(14, 6, 5, 3, BRONZE_DK)        # the face in the hood's shadow
    c.set(15, 7, SIGIL if glow else BRONZE_HI)
    c.set(17, 7, SIGIL if glow else BRONZE_HI)
    c.vline(11, 3, 22, BRONZE_LO)          # the staff
    c.vline(10, 4, 22, BRONZE_HI)
    c.rect(9, 2, 4, 2, BRONZE_HI)
    c.rect(11, 14, 3, 2, BRONZE_HI)        # the hand on it
    lines = [((15, 11), (13, 15), (16, 19)), ((18, 15), (20, 19), (18, 22)), ((10, 25), (14, 27), (13, 30))]
    for line in lines[:cracks]:
        for (a, b) in zip(line, line[1:]):
            c.line(a[0], a[1], b[0], b[1], BRONZE_DK)
    if glow:
        c = tint(c, hexc('#c8fff4'), 0.18 * glow)
    return finish(c)


# -- skull block --------------------------------------------------------------------------------
SKULL_FRONT = """
.....wwwwwwwwwwwww.....
...wwwwwwwwwwwwwwwww...
..wwwwwwwwwwwwwwwwwww..
.wwwwwwwwwwwwwwwwwwwwW.
.wwwwwwwwwwwwwwwwwwwwW.
.wwkkkkkwwwwwwkkkkkwwW.
.wkkkEEkkwwwwkkEEkkkwW.
.wkkkEEkkwwwwkkEEkkkWW.
.wwkkkkkwwwkwwkkkkkwWW.
..WwwwwwwwkkkwwwwwwWW..
...WwwwwwwkWkwwwwwWW...
...WWwwwwwwwwwwwwWWW...
....WtWtWtWtWtWtWtW....
....kkkkkkkkkkkkkkk....
....WtWtWtWtWtWtWtW....
.....WWwwwwwwwwwwWW....
"""

# in profile, facing left: brow, socket, nasal notch, cheekbone, both jaws and the ear hole
SKULL_SIDE = """
.......wwwwwwwwwww.......
.....wwwwwwwwwwwwwwww....
...wwwwwwwwwwwwwwwwwwww..
..wwwwwwwwwwwwwwwwwwwwwW.
.wwwwwwwwwwwwwwwwwwwwwwwW
.kkwwwwwwwwwwwwwwwwwwwwwW
wkkkkkwwwwwwwwwwwwwwwwwWW
wkkEEkkwwwwwwwwwwwwwwwwWW
wkkEEkkwWWWWWWwwwwkkwwWWW
wwkkkkwwwwwwwWwwwkkkkwWW.
kkwwwwwwwwwwwWwwwwkkwWW..
kkkwwwwwwwwwWWwwwwwwWW...
.kwwwwwwwwWW.wwwWWWW.....
.tWtWtWtWW...www.........
.kkkkkkkk....www.........
.tWtWtWtWwwwwwwW.........
..wwwwwwwwwwwWW..........
...WWWWWWWWWW............
"""


def skull_block(side, glow):
    """side: 'U_D' front view, 'R_L' profile facing left. glow 0 idle .. 3 shooting.
    A skull in a dressed-stone niche set flush into the wall; the niche fills with firelight."""
    eye = [hexc('#6a2a1a'), hexc('#c84a1a'), hexc('#ff8a20'), hexc('#fff0a0')][glow]
    pal = palette({'w': '#e4dcc8', 'W': '#a8a08e', 'k': '#1e1620', 't': '#fffaf0'})
    pal['E'] = eye
    c = wall_face(WALL, WALL_JOINT, WALL_EDGE, WALL_SHADE, 31)
    x0, y0, x1, y1 = 2, 5, 29, 28
    c.rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, COPING_LO)
    c.hline(x0, x1, y0, COPING_HI)
    c.vline(x0, y0, y1, COPING)
    c.hline(x0, x1, y1, WALL_JOINT)
    c.vline(x1, y0, y1, WALL_JOINT)
    c.rect(x0 + 2, y0 + 2, x1 - x0 - 3, y1 - y0 - 3, hexc('#171320'))
    if glow:
        a = [0, 40, 80, 140][glow]
        for y in range(y0 + 2, y1 - 1):
            for x in range(x0 + 2, x1 - 1):
                c.set(x, y, hexc('#ff6a1a', a // (1 + abs(y - 19) // 3)))
    if side == 'R_L':
        stamp(c, SKULL_SIDE, pal, 3, 8)
    else:
        stamp(c, SKULL_FRONT, pal, 4, 8)
    if glow == 3:
        if side == 'U_D':
            c.rect(9, 21, 13, 1, hexc('#ff8a20'))
            c.rect(11, 21, 9, 1, hexc('#fff0a0'))
        else:
            c.rect(0, 21, 4, 3, hexc('#ff8a20'))
            c.rect(0, 22, 11, 1, hexc('#ff8a20'))
            c.rect(0, 22, 6, 1, hexc('#fff0a0'))
    return c


# -- quicksand ------------------------------------------------------------------------------------
def quicksand(frame, frames):
    """Muddy sand sinking into a funnel: flattened rings close in on the sink point frame by frame,
    grains sparkle on the lip and a bubble or two breaks the surface."""
    c = blank()
    dk, lo, mid, hi, lip = (hexc('#4e3a22'), hexc('#6e5330'), hexc('#8c6c40'), hexc('#a98752'),
                            hexc('#c2a06a'))
    ph = frame / frames * 2 * math.pi
    for y in range(32):
        for x in range(32):
            r = math.hypot((x - 15.5) / 1.0, (y - 9.0) * 1.8)
            v = math.sin(r * 0.55 + ph) + 0.9 * (hash2(x, y, 3) - 0.5)
            col = mid if v > -0.35 else lo
            if v > 0.8 or hash2(x, y, 5) > 0.96:
                col = hi
            if y > 20 and hash2(x, y, 4) < (y - 20) / 16:
                col = lo if col != hi else mid     # deeper sand is darker
            if r < 3.2:
                col = dk if r < 1.8 else lo      # the sink hole itself
            if y < 2:
                col = lip if (x + frame) % 6 else hi
            elif y == 2:
                col = mid
            c.set(x, y, col)
    for k in range(2):
        t = (frame / frames + k * 0.5) % 1.0
        bx, by = (6, 19) if k == 0 else (24, 14)
        if t < 0.5:
            c.ring(bx, by, 0, 0.6 + t * 2.4, lo)
            c.set(bx, by - 1, hi)
    return c


# -- holy water -------------------------------------------------------------------------------------
def drop(frame):
    c = blank()
    blue, hi, lo = hexc('#5aa0ff'), hexc('#e0f0ff'), hexc('#2a5ab8')
    stretch = [0, 1, 2, 1][frame % 4]
    c.ellipse(16, 18, 5, 6 + stretch, blue)
    for y in range(6 - stretch, 13):
        w = (y - (6 - stretch)) // 3
        c.hline(16 - w, 16 + w, y, blue)
    c.ellipse(17.5, 20, 3, 4, lo)
    c.ellipse(16, 18, 3.5, 5, blue)
    c.rect(13, 15, 2, 3, hi)
    c.set(14, 13, hi)
    for k in range(2):   # a holy twinkle
        sparkle(c, 10 + k * 12, 8 + ((frame + k * 2) % 4) * 5, hexc('#fff4c0'), 1)
    return finish(c, hexc('#10204a'))


def splash(frame):
    c = blank()
    blue, hi = hexc('#5aa0ff'), hexc('#e0f0ff')
    for k in range(7):
        a = math.pi * (0.1 + 0.8 * k / 6)
        d = 3 + frame * 3.2
        x = 16 - math.cos(a) * d
        y = 30 - math.sin(a) * d * 1.1 + frame * frame * 0.8
        if y < 31:
            c.disc(x, y, max(0.6, 2 - frame * 0.35), blue if k % 2 else hi)
    c.ellipse(16, 31, 4 + frame * 2, 1.2, blue)
    return c


def build(art):
    spr = lambda name, canvas, pivot=None: art.sprite('%s/%s' % (SHEET, name), canvas, pivot)
    # exit: pivot on the centre of its own (left) cell; the arch covers the cell to the right
    EX = (16, 32)
    art.anim('ExitMC', 'idle', [spr('exit_%d' % i, exit_arch(i), EX) for i in range(4)], time=0.15)
    spr('exit_light', exit_light(0), (16, 36))
    parts = [spr('exit_particles_%d' % i, exit_particles(i), (16, 40)) for i in range(8)]
    art.anim('ExitParticlesMC', 'idle', parts, time=0.08)
    art.anim('ExitFlameMC', 'idle', [spr('torch_%d' % i, torch_flame(i)) for i in range(6)], time=0.08)

    art.anim('CrossMC', 'IDLE', [spr('cross_%d' % i, cross(i)) for i in range(8)], time=0.1)
    spr('sign', sign())

    DP = (16, 16)
    steps = [spr('door_%d' % i, door(t), DP) for i, t in enumerate([0, 0.35, 0.7, 1.0])]
    art.anim('DoorMC', 'DOOR_CLOSED_STATIC', [steps[0]], time=1.0, loop='NOLOOP')
    art.anim('DoorMC', 'DOOR_OPEN_RIGHT_STATIC', [steps[3]], time=1.0, loop='NOLOOP')
    art.anim('DoorMC', 'DOOR_OPEN_RIGHT', steps, time=0.06, loop='NOLOOP')
    art.anim('DoorMC', 'DOOR_CLOSED', steps[::-1], time=0.06, loop='NOLOOP')

    td = [spr('trapdoor_%d' % i, trapdoor(t)) for i, t in enumerate([0, 0.4, 0.75, 1.0])]
    art.anim('TrapDoorMC', 'OPEN', td, time=0.06, loop='NOLOOP')
    art.anim('TrapDoorMC', 'CLOSE', td[::-1], time=0.06, loop='NOLOOP')
    up, down = spr('plate_up', plate(False)), spr('plate_down', plate(True))
    art.anim('PlateSwitchMC', 'OPEN', [up, down], time=0.06, loop='NOLOOP')
    art.anim('PlateSwitchMC', 'CLOSE', [down, up], time=0.06, loop='NOLOOP')
    ss = [spr('target_%d' % i, stake_switch(i, True)) for i in range(4)]
    art.anim('StakeSwitchMC', 'OPEN', ss, time=0.06, loop='NOLOOP')
    art.anim('StakeSwitchMC', 'CLOSE', ss[::-1], time=0.06, loop='NOLOOP')

    spr('portcullis_head', portcullis_head())
    spr('portcullis_body', portcullis_body(), (16, 0))

    # In play the jar stands still and only its switch moves; these run when an undo restores the
    # jar, so OPEN pours and settles upright again and CLOSE simply stands.
    jars = [spr('jar_%d' % i, jar(t, p)) for i, (t, p) in
            enumerate([(0, None), (15, None), (36, 'stream'), (36, 'drip')])]
    art.anim('HolyWaterJarMC', 'CLOSE', [jars[0]], time=0.1, loop='NOLOOP')
    art.anim('HolyWaterJarMC', 'OPEN', [jars[0], jars[1], (jars[2], 0.24), jars[3], jars[1], jars[0]],
             time=0.08, loop='NOLOOP')

    n = 16
    art.anim('ReflectorMC', 'idle', [spr('reflector_%d' % i, reflector(i, n)) for i in range(n)], time=0.08)
    art.anim('ReflectorEffectMC', 'explode', [spr('reflect_fx_%d' % i, reflect_burst(i)) for i in range(5)],
             time=0.06, loop='NOLOOP')

    sp = [spr('spawner_%d' % i, spawner(t)) for i, t in enumerate([0, 0.35, 0.7, 1.0])]
    art.anim('SpawnerMC', 'OPEN', sp, time=0.08, loop='NOLOOP')
    art.anim('SpawnerMC', 'CLOSE', sp[::-1], time=0.08, loop='NOLOOP')
    art.anim('SpawnerMC', 'OPENED', [sp[3]], time=1.0, loop='NOLOOP')
    art.anim('SpawnerMC', 'CLOSED', [sp[0]], time=1.0, loop='NOLOOP')

    spr('crate', crate())
    still = spr('statue_0', statue())
    art.anim('SwapStatueMC', 'idle', [still, spr('statue_glow', statue(0, 1)), still, still], time=0.25)
    brk = [spr('statue_break_%d' % i, statue(cr, g)) for i, (cr, g) in
           enumerate([(0, 2), (1, 1), (2, 1), (3, 2), (3, 0), (1, 0)])]
    art.anim('SwapStatueMC', 'break', brk + [still], time=0.08, loop='NOLOOP')

    for side in ('U_D', 'R_L'):
        blocks = [spr('skull_%s_%d' % (side, g), skull_block(side, g)) for g in range(4)]
        art.anim('SkullBlockMC', 'IDLE_' + side, [blocks[0]], time=1.0)
        art.anim('SkullBlockMC', 'READY_2_' + side, [blocks[0], blocks[1]], time=0.15)
        art.anim('SkullBlockMC', 'READY_1_' + side, [blocks[1], blocks[2]], time=0.1)
        art.anim('SkullBlockMC', 'SHOOT_' + side, [blocks[3], blocks[2], blocks[1], blocks[0]], time=0.06,
                 loop='NOLOOP')

    n = 12
    art.anim('QuicksandMC', 'idle', [spr('quicksand_%d' % i, quicksand(i, n)) for i in range(n)], time=0.12)
    art.anim('HolyWaterMC', 'idle', [spr('drop_%d' % i, drop(i)) for i in range(4)], time=0.08)
    art.anim('HolyWaterMC', 'splash', [spr('splash_%d' % i, splash(i)) for i in range(5)] +
             [spr('splash_end', blank())], time=0.06, loop='NOLOOP')
