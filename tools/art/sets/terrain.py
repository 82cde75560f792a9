"""London terrain: stone and brick walls, ladder, ledge, iron wall, wood, spikes, water, fire."""

import math

from pixel import hexc, hash2, mix, shade
from sets.common import blank, finish

SHEET = 'tiles'

STONE = [hexc('#5a6478'), hexc('#6a7488'), hexc('#4e586c'), hexc('#737d92')]
STONE_HI, STONE_LO, MORTAR = hexc('#8d98ae'), hexc('#3a4356'), hexc('#262d3c')
MOSS, MOSS_HI = hexc('#4a6a3a'), hexc('#6e8e4a')
WOOD, WOOD_HI, WOOD_LO, WOOD_DK = hexc('#8a5a32'), hexc('#b07a44'), hexc('#5e3a20'), hexc('#3a2414')
IRON, IRON_HI, IRON_LO, RIVET = hexc('#4a4e5a'), hexc('#7a808e'), hexc('#2a2d36'), hexc('#a8aebb')


# Wall faces stay dark and low in contrast so characters read in front of them; the lit coping on
# top is what marks a floor.
WALL = hexc('#394055')
WALL_JOINT, WALL_EDGE, WALL_SHADE = hexc('#252a39'), hexc('#454d64'), hexc('#30364a')
COPING, COPING_HI, COPING_LO = hexc('#6f7a93'), hexc('#a9b4c8'), hexc('#4f5870')
BRICK_FACE = hexc('#5e3129')
BRICK_JOINT, BRICK_EDGE, BRICK_SHADE = hexc('#2e1e1e'), hexc('#6d3c31'), hexc('#4f2923')
UNDERSIDE = hexc('#0e111c')


def wall_face(base, joint, edge, shade_c, seed, course_h=8, block_w=16, spread=0.05):
    """Quiet ashlar: nearly uniform blocks, thin joints, a one-pixel bevel and sparse grain."""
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
            else:
                n = hash2(x, y, seed + 9)
                if n > 0.95:
                    col = mix(col, shade_c, 0.8)
                elif n < 0.03:
                    col = mix(col, edge, 0.8)
            c.set(x, y, col)
    return c


def stone(variant, seed=11):
    c = wall_face(WALL, WALL_JOINT, WALL_EDGE, WALL_SHADE, seed)
    return cap(c, variant, MOSS, MOSS_HI, 5)


def brick(variant, seed=23):
    c = wall_face(BRICK_FACE, BRICK_JOINT, BRICK_EDGE, BRICK_SHADE, seed, course_h=4, block_w=8, spread=0.06)
    return cap(c, variant, hexc('#5a5e6c'), hexc('#8a90a0'), 6)


# -- wall variety: the game picks one middle face per cell by a fixed hash of the cell ------------------

def crack(c, seed, joint):
    """A crack wandering down across a block or two, lit on its lower lip."""
    x, y = 6 + int(hash2(seed, 1, 40) * 20), 2 + int(hash2(seed, 2, 40) * 6)
    for i in range(14 + int(hash2(seed, 3, 40) * 8)):
        c.set(x, y, joint)
        c.set(x + 1, y + 1, mix(c.get(x + 1, y + 1), WALL_EDGE, 0.5))
        y += 1
        x += (-1, 0, 0, 1)[int(hash2(i, seed, 41) * 4)]
        if hash2(i, seed, 42) > 0.8:
            c.set(x - 1, y, joint)
    return c


def moss(c, seed, green=MOSS, green_hi=MOSS_HI):
    """Moss creeping out of the joints along the top of the face and dripping down a little."""
    for x in range(32):
        n = hash2(x // 2, seed, 43)
        if n < 0.35:
            continue
        length = int(2 + 7 * (n - 0.35))
        for y in range(length):
            c.set(x, y, green if (y + x) % 3 else green_hi)
    return c


def stones(c, seed, base, joint, edge):
    """A few stones of another size set into the face: a patched, rebuilt wall."""
    for k in range(2):
        w, h = 7 + int(hash2(k, seed, 44) * 6), 5 + int(hash2(k, seed, 45) * 3)
        x0, y0 = 2 + int(hash2(k, seed, 46) * (28 - w)), 3 + k * 14 + int(hash2(k, seed, 47) * 4)
        face = shade(base, 0.82 + 0.3 * hash2(k, seed, 48))
        c.rect(x0, y0, w, h, face)
        c.hline(x0, x0 + w - 1, y0, mix(face, edge, 0.8))
        c.vline(x0, y0, y0 + h - 1, mix(face, edge, 0.5))
        c.hline(x0, x0 + w - 1, y0 + h, joint)
        c.vline(x0 + w, y0, y0 + h, joint)
    return c


def damp(c, seed, stain):
    """A dark stain of water seeping from a joint, widening and fading as it runs down."""
    x0 = 8 + int(hash2(seed, 5, 49) * 16)
    for y in range(2, 32):
        half = 1 + int(3 * math.sin(min(1.0, (y - 2) / 22) * math.pi / 2))
        fade = 0.5 * (1 - (y - 2) / 34)
        for x in range(x0 - half, x0 + half + 1):
            edge = abs(x - x0) == half
            c.set(x, y, mix(c.get(x, y), stain, fade * (0.5 if edge else 1.0)))
    return c


def interior(face):
    """The mass behind the faces: the same courses, sunk deep into shadow, so a room reads as cut out
    of solid stone."""
    return face.map(lambda p: shade(p, 0.6))


def variants(make, base, joint, edge, stain, green, green_hi):
    """The middle faces of a wall family, plain ones first."""
    faces = [make('middle', 11 + 13 * k) for k in range(3)]
    faces.append(crack(make('middle', 61), 3, joint))
    faces.append(moss(make('middle', 62), 4, green, green_hi))
    faces.append(stones(make('middle', 63), 5, base, joint, edge))
    faces.append(damp(make('middle', 64), 6, stain))
    faces.append(crack(moss(make('middle', 65), 7, green, green_hi), 8, joint))
    return faces


def cap(c, variant, moss, moss_hi, seed):
    """Top: a lit coping stone with a little moss or frost on it. Bottom: the shadowed underside, and a
    faint lit edge on top so a wall one block high still shows where its floor is."""
    if variant == 'top':
        for x in range(32):
            c.set(x, 0, COPING_HI)
            c.set(x, 1, COPING)
            c.set(x, 2, COPING)
            c.set(x, 3, COPING_LO)
            c.set(x, 4, WALL_JOINT)
            if x % 16 == 15:
                c.vline(x, 1, 3, COPING_LO)
        for x in range(32):
            n = hash2(x // 2, 0, seed)
            if n > 0.62:
                c.set(x, 0, moss_hi)
                c.set(x, 1, moss)
                if n > 0.85:
                    c.set(x, 2, moss)
    elif variant == 'bottom':
        for x in range(32):
            c.set(x, 0, mix(c.get(x, 0), COPING, 0.75))
            c.set(x, 1, mix(c.get(x, 1), COPING, 0.2))
            for y in range(27, 32):
                c.set(x, y, mix(c.get(x, y), UNDERSIDE, 0.2 + 0.13 * (y - 27)))
    return c


# weathered grey wood, so the hunter's brown coat stands out while he climbs
LADDER, LADDER_HI, LADDER_DK = hexc('#6a5640'), hexc('#8e785a'), hexc('#34281e')


def ladder(variant):
    c = blank()
    rail, rail_hi, rail_lo = LADDER, LADDER_HI, LADDER_DK
    top = 4 if variant == 'top' else 0
    for x0 in (6, 24):
        c.rect(x0, top, 3, 32 - top, rail)
        c.vline(x0, top, 31, rail_hi)
        c.vline(x0 + 2, top, 31, rail_lo)
    for y in range(4 if variant == 'top' else 2, 32, 8):
        c.rect(9, y, 15, 2, LADDER_HI)
        c.hline(9, 23, y + 2, LADDER_DK)
        c.set(8, y, hexc('#c0c4cc'))
        c.set(24, y, hexc('#c0c4cc'))
    if variant == 'top':
        for x0 in (6, 24):
            c.rect(x0 - 1, 2, 5, 2, LADDER_HI)
            c.hline(x0 - 1, x0 + 3, 1, hexc('#b8a07a'))
    if variant == 'bottom':
        for x0 in (6, 24):
            c.rect(x0 - 1, 30, 5, 2, LADDER_DK)
    return finish(c)


def ledge():
    c = blank()
    c.rect(0, 0, 32, 7, WOOD)
    c.hline(0, 31, 0, WOOD_HI)
    c.hline(0, 31, 1, WOOD_HI)
    c.hline(0, 31, 6, WOOD_DK)
    for x in (0, 11, 22):
        c.vline(x, 1, 5, WOOD_LO)
    for x in range(32):
        if hash2(x, 3, 4) > 0.7:
            c.set(x, 3 + int(hash2(x, 1, 5) * 2), WOOD_LO)
    # iron brackets under the plank
    for x0 in (3, 25):
        c.rect(x0, 7, 4, 2, IRON)
        c.line(x0 + 1, 9, x0 + 2 + (2 if x0 < 16 else -2), 13, IRON_LO)
        c.set(x0 + 1, 7, RIVET)
    return c


def no_stake():
    c = blank()
    c.rect(0, 0, 32, 32, IRON)
    for (x0, y0) in ((0, 0), (16, 0), (0, 16), (16, 16)):
        c.rect(x0 + 1, y0 + 1, 14, 14, IRON)
        c.hline(x0 + 1, x0 + 14, y0 + 1, IRON_HI)
        c.vline(x0 + 1, y0 + 1, y0 + 14, IRON_HI)
        c.hline(x0 + 1, x0 + 14, y0 + 14, IRON_LO)
        c.vline(x0 + 14, y0 + 1, y0 + 14, IRON_LO)
        c.hline(x0, x0 + 15, y0, hexc('#1a1c24'))
        c.vline(x0, y0, y0 + 15, hexc('#1a1c24'))
        # studs: big rivets that a stake cannot bite into
        for (rx, ry) in ((4, 4), (11, 4), (4, 11), (11, 11)):
            c.rect(x0 + rx - 1, y0 + ry - 1, 2, 2, RIVET)
            c.set(x0 + rx - 1, y0 + ry - 1, hexc('#e8ecf4'))
            c.set(x0 + rx, y0 + ry, IRON_LO)
    for i in range(6):
        x = int(hash2(i, 1, 31) * 30)
        y = int(hash2(i, 2, 31) * 30)
        c.rect(x, y, 2, 1, hexc('#7a4a30'))    # rust spots
    return c


def wood_block(burn=0.0, phase=0):
    c = blank()
    for y in range(32):
        plank = y // 8
        for x in range(32):
            col = WOOD if plank % 2 == 0 else mix(WOOD, WOOD_LO, 0.35)
            if y % 8 == 0:
                col = WOOD_HI
            elif y % 8 == 7:
                col = WOOD_DK
            elif hash2(x // 4, y, 3 + plank) > 0.85:
                col = WOOD_LO
            c.set(x, y, col)
    for x0 in (0, 31):
        c.vline(x0, 0, 31, WOOD_DK)
    for (x, y) in ((3, 3), (28, 3), (3, 28), (28, 28)):
        c.rect(x, y, 2, 2, IRON_HI)
    c.line(2, 2, 29, 29, WOOD_LO)
    c.line(2, 3, 28, 29, WOOD_HI)
    if burn > 0:
        c = c.map(lambda p: mix(p, hexc('#2a1410'), burn * 0.6))
        for k in range(10):
            x = int(hash2(k, 1, 60) * 32)
            y = int(hash2(k, 2, 60) * 32)
            glow = hexc('#ff8a20') if (k + phase) % 3 else hexc('#ffd040')
            c.rect(x, y, 2, 1, glow)
        c.blit(flame_layer(phase, 18, 1.0), 0, -2)
    return c


def flame_layer(phase, height, spread):
    """Tongues of flame rising from the bottom of a 32x32 cell."""
    c = blank()
    cols = [hexc('#7a1a08'), hexc('#d8401a'), hexc('#ff8a20'), hexc('#ffd048'), hexc('#fff4c0')]
    for x in range(32):
        h = height * (0.55 + 0.45 * math.sin(x * 0.55 + phase * 1.9) * math.sin(x * 0.23 - phase * 1.1 + 1.3))
        h += 4 * hash2(x, phase, 12)
        h *= spread
        for y in range(int(h)):
            t = y / max(h, 1)
            idx = 4 - int(t * 5)
            if abs(x - 16) > 13 and idx > 2:
                idx = 2
            c.set(x, 31 - y, cols[max(0, min(4, idx))])
    for k in range(3):
        x = int(hash2(k, phase, 14) * 28) + 2
        y = int(31 - height - 4 - hash2(k, phase, 15) * 6)
        c.set(x, y, cols[3])
    return c


def spikes():
    c = blank()
    c.rect(0, 27, 32, 5, IRON_LO)
    c.hline(0, 31, 27, IRON)
    for i in range(5):
        x0 = 1 + i * 6
        for y in range(0, 16):
            half = y // 5
            for x in range(x0 + 2 - half, x0 + 3 + half):
                if x < x0 + 2:
                    col = IRON_HI
                elif x == x0 + 2:
                    col = RIVET
                else:
                    col = IRON
                c.set(x, 12 + y, col)
        c.set(x0 + 2, 12, hexc('#ffffff'))
        c.set(x0 + 2, 13, hexc('#8a1a1a'))    # a little blood on the tips
    return finish(c)


def water(frame, frames):
    """Dark canal water: a rolling surface with a foam crest, a lit band just under it and short
    horizontal glints that drift with the current. Semi-transparent so a sinking body shows."""
    c = blank()
    deep, mid, band, hi, foam = (hexc('#18345e', 220), hexc('#24507e', 215), hexc('#3a6c9c', 220),
                                 hexc('#6c9cc8', 230), hexc('#d0e4f4'))
    ph = frame / frames * 2 * math.pi
    for x in range(32):
        surf = 4 + 1.5 * math.sin(x / 32 * 2 * math.pi * 2 + ph) + 0.7 * math.sin(x / 32 * 2 * math.pi * 3 - ph * 2)
        for y in range(32):
            if y < surf:
                continue
            col = band if y < surf + 5 else mid if y < 16 else deep
            if y < surf + 1.2:
                col = foam
            elif y < surf + 2.5:
                col = hi
            c.set(x, y, col)
    # glints: short dashes on a few rows, sliding one way and wrapping at the cell edge
    for k in range(5):
        row = 11 + k * 4
        length = 2 + int(hash2(k, 1, 7) * 3)
        x0 = int(hash2(k, 2, 7) * 32 + frame * (32 / frames) * (1 if k % 2 else 2)) % 32
        for i in range(length):
            c.set((x0 + i) % 32, row, hi if k < 3 else band)
    return c


def fire(frame):
    c = blank()
    c.rect(2, 27, 28, 5, hexc('#3a2a24'))        # a heap of coals
    for x in range(3, 29, 3):
        c.rect(x, 28 + (x % 2), 2, 1, hexc('#ff8a20'))
    c.blit(flame_layer(frame * 1.3, 22, 1.0), 0, -3)
    return c


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    for v in ('top', 'middle', 'bottom'):
        spr('stone_' + v, stone(v))
        spr('brick_' + v, brick(v))
        spr('ladder_' + v, ladder(v))
    families = (('stone', stone, WALL, WALL_JOINT, WALL_EDGE, MOSS, MOSS_HI),
                ('brick', brick, BRICK_FACE, BRICK_JOINT, BRICK_EDGE, hexc('#4a5a34'), hexc('#6a7a44')))
    for name, make, base, joint, edge, green, green_hi in families:
        for k, face in enumerate(variants(make, base, joint, edge, UNDERSIDE, green, green_hi)[1:]):
            spr('%s_middle_%d' % (name, k + 1), face)
        spr(name + '_interior', interior(make('middle')))
    spr('ledge', ledge())
    spr('nostake', no_stake())
    wood = spr('wood_idle', wood_block())
    art.anim('WoodMC', 'idle', [wood], time=1.0)
    burn = [spr('wood_fire_%d' % i, wood_block(min(1.0, 0.4 + i * 0.15), i)) for i in range(6)]
    art.anim('WoodMC', 'fire', burn, time=0.09, loop='LOOPTOFRAME', frame_to_loop=2)
    spr('spikes', spikes())
    n = 12
    art.anim('WaterMC', 'idle', [spr('water_%d' % i, water(i, n)) for i in range(n)], time=0.1)
    art.anim('FireMC', 'idle', [spr('fire_%d' % i, fire(i)) for i in range(6)], time=0.08)
