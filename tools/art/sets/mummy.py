"""The mummy and the King Mummy: sand-coloured linen, gold, lapis and turquoise. Both face LEFT.

The mummy is one tile. The King is two tiles tall and pivots on the centre of its lower cell. Only
fire kills either, so both deaths are burnings; the King's long burning runs under a flame overlay
that the game fades in at frame 11 and out at frame 71.
"""

import math

from pixel import Canvas, hexc, hash2, mix, shade
from sets.common import finish, thick, tint, dissolve, WHITE

SHEET = 'mummy'
ASSET = 'MummyMC'
KING = 'KingMummyMC'
FIRE = 'KingMummyFireMC'

LINEN = [hexc('#f2e6c4'), hexc('#d8c69a'), hexc('#b29e72'), hexc('#7e6a48')]   # lit .. seam
SEAM = hexc('#4c3a26')
EYE, EYE_HI, EYE_LO = hexc('#3fe0c8'), hexc('#d0fff6'), hexc('#1f8a7c')
GOLD = [hexc('#ffe488'), hexc('#e8b23a'), hexc('#a8701c')]
LAPIS, LAPIS_HI = hexc('#243a8e'), hexc('#4a6ad0')
TURQ = hexc('#36c0aa')
CHAR, SOOT = hexc('#2a1c14'), hexc('#54402e')
ASH, ASH_HI = hexc('#6e665c'), hexc('#9a9084')
EMBER, EMBER_HI = hexc('#ff7a1a'), hexc('#ffd24a')
SAND, SAND_HI, SAND_LO = hexc('#e8c878'), hexc('#fff0b8'), hexc('#b8904a')
SMOKE = hexc('#5a5660', 150)
FLAMES = [hexc('#8a1a08', 230), hexc('#d8401a', 235), hexc('#ff8a20', 240), hexc('#ffd048', 245),
          hexc('#fff4c0', 250)]

KING_W, KING_H = 32, 64
KING_PIVOT = (16, 48)          # the centre of the lower cell
KING_FLOOR = 61                # lowest row of the feet


# -- linen --------------------------------------------------------------------------------------

def wrapped(mask, tone=1.0, seed=0):
    """Turns a silhouette into linen strips: light from the left, a dark seam between strips."""
    c = Canvas(mask.w, mask.h)
    for y in range(mask.h):
        for x in range(mask.w):
            if mask.get(x, y) is None:
                continue
            if mask.get(x - 1, y) is None:
                k = 0
            elif mask.get(x + 1, y) is None:
                k = 2
            else:
                k = 1
            # strips wind round at a slant; every fourth row of a strip is the seam
            if (y + (x + seed) // 4) % 4 == 0:
                k = 3 if k < 2 else 2
            elif hash2(x, y, 40 + seed) > 0.93:
                k = max(0, k - 1)
            c.set(x, y, shade(LINEN[k], tone))
    return c


def part(c, mask, tone=1.0, seed=0):
    """A limb or body part with a seam-dark rim, so parts read over each other."""
    c.blit(wrapped(mask, tone, seed).outline(SEAM))


def limb_mask(w, h, x0, y0, x1, y1, width):
    m = Canvas(w, h)
    thick(m, x0, y0, x1, y1, WHITE, width)
    return m


def ellipse_mask(w, h, cx, cy, rx, ry):
    m = Canvas(w, h)
    m.ellipse(cx, cy, rx, ry, WHITE)
    return m


def trailing_strip(c, x0, y0, phase, length=7, col=None):
    """A loose bandage end that flutters behind."""
    for i in range(length):
        y = y0 + i // 2 + int(round(math.sin(i * 0.9 + phase) * 1.3))
        c.set(x0 + i, y, col or LINEN[1])
        if i % 3 == 0:
            c.set(x0 + i, y + 1, LINEN[2])


def scorch(c, amount, seed=0):
    """Burnt patches on the linen (gold stays gold)."""
    if amount <= 0:
        return c
    out = c.copy()
    for y in range(c.h):
        for x in range(c.w):
            p = c.get(x, y)
            if p is None or p in GOLD or p in (LAPIS, LAPIS_HI, TURQ, EYE, EYE_HI, EYE_LO):
                continue
            n = 0.6 * hash2(x // 3, y // 3, seed) + 0.4 * hash2(x, y, seed + 1)
            if n < amount:
                out.put(x, y, mix(p, CHAR, 0.55 if n > amount * 0.5 else 0.8))
    return out


def torn(c, amount, seed=0):
    """Gaps where strips have burnt through."""
    out = c.copy()
    for y in range(c.h):
        for x in range(c.w):
            p = c.get(x, y)
            if p is not None and p in LINEN[:3] and hash2(x // 2, y, seed + 7) < amount:
                out.put(x, y, SEAM)
    return out


def settle_on(c, floor):
    box = c.bbox()
    return c if box is None else c.shifted(0, floor - box[3])


# -- fire, sand, ash --------------------------------------------------------------------------------

def flames(w, h, phase, height, x_from, x_to, floor, wobble=0.3):
    """Tongues of flame rising from `floor` between two columns."""
    c = Canvas(w, h)
    for x in range(x_from, x_to + 1):
        u = (x - x_from) / max(1, x_to - x_from)
        edge = math.sin(math.pi * u)
        hh = height * (0.45 + 0.55 * edge) * (1 - wobble + wobble * math.sin(x * 0.7 + phase * 2.1))
        hh += 3 * hash2(x, int(phase * 10), 21)
        for y in range(int(hh)):
            t = y / max(hh, 1)
            idx = 4 - int(t * 5)
            if edge < 0.35 and idx > 2:
                idx = 2
            c.set(x, floor - y, FLAMES[max(0, min(4, idx))])
    for k in range(4):
        x = x_from + int(hash2(k, int(phase * 10), 22) * (x_to - x_from))
        y = int(floor - height - 2 - hash2(k, int(phase * 10), 23) * 6)
        c.set(x, y, FLAMES[3])
    return c


def sand_swirl(c, t, phase, top, floor, cx=16, count=26):
    """Grains spiralling up round the body; t 0 tight at the feet .. 1 spread and gone."""
    for k in range(count):
        h = (k / count + phase * 0.13) % 1.0
        y = int(floor - h * (floor - top))
        a = k * 2.4 + phase * 1.7
        r = 3 + 7 * h + 4 * t
        x = int(round(cx + math.cos(a) * r))
        if hash2(k, 3, 31) < t * 0.8:
            continue
        col = SAND_HI if math.sin(a) > 0.5 else SAND if math.sin(a) > -0.4 else SAND_LO
        c.set(x, y, col)
        if k % 3 == 0:
            c.set(x + 1, y, SAND_LO)


def collapse(c, t, floor, seed=0):
    """The burnt body sinks into a heap on the floor: rows squash down, bits fall away."""
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            p = c.get(x, y)
            if p is None:
                continue
            if hash2(x, y, seed) < t * 0.45:
                continue
            sink = 1.0 - t * (0.75 + 0.2 * hash2(x, 0, seed + 3))
            ny = int(round(floor - (floor - y) * sink))
            out.set(x + (1 if hash2(x, y, seed + 5) < t * 0.2 else 0), min(floor, ny), mix(p, ASH, t * 0.7))
    return out


def ash_heap(w, h, floor, width, height, embers, seed=0):
    c = Canvas(w, h)
    cx = w // 2 + 1
    for x in range(cx - width, cx + width + 1):
        u = (x - cx) / width
        top = int(round(height * (1 - u * u) + hash2(x, 0, seed) * 1.5))
        for y in range(top):
            c.set(x, floor - y, ASH_HI if y == top - 1 and hash2(x, y, seed + 1) > 0.4 else ASH)
    for k in range(embers):
        x = cx - width + 2 + int(hash2(k, 1, seed + 2) * (2 * width - 3))
        y = floor - int(hash2(k, 2, seed + 2) * max(1, height - 1))
        if c.get(x, y) is not None:
            c.put(x, y, EMBER_HI if k % 2 else EMBER)
    return c


# -- the mummy --------------------------------------------------------------------------------------

def mummy(step=0, bob=0, arm=0, flutter=0.0, eye=EYE, raise_arms=0):
    """Shuffling, both arms stretched toward the hunter (left)."""
    w = h = 32
    c = Canvas(w, h)
    part(c, limb_mask(w, h, 17, 22 + bob, 17 + step, 28, 3), 0.78, 1)
    c.rect(16 + step, 29, 4, 2, shade(LINEN[2], 0.8))
    part(c, limb_mask(w, h, 15, 14 + bob, 5, 13 + bob + arm - raise_arms, 3), 0.75, 2)
    trailing_strip(c, 21, 15 + bob, flutter)
    body = ellipse_mask(w, h, 17, 18 + bob, 5, 6)
    body.rect(13, 17 + bob, 9, 7, WHITE)
    part(c, body, 1.0, 3)
    part(c, limb_mask(w, h, 14, 22 + bob, 14 - step, 28, 3), 1.0, 4)
    c.rect(12 - step, 29, 4, 2, LINEN[2])
    part(c, ellipse_mask(w, h, 13, 9 + bob, 4, 4.5), 1.0, 5)
    # the eye slit and its glow
    c.hline(9, 15, 9 + bob, SEAM)
    c.set(10, 9 + bob, eye)
    c.set(13, 9 + bob, eye)
    part(c, limb_mask(w, h, 14, 15 + bob, 4, 15 + bob + arm - raise_arms, 3), 1.0, 6)
    hy = 15 + bob + arm - raise_arms
    c.rect(2, hy, 3, 3, LINEN[2])
    c.set(1, hy + 1, LINEN[3])
    return settle_on(c, 30)


SHAMBLE = [(2, 0, 0), (1, 1, 1), (-1, 1, 1), (-2, 0, 0), (-1, 1, -1), (1, 1, 0)]


def mummy_burning(i):
    """Death: struck, catches fire, chars, sinks into ash."""
    stand = mummy(0, 0, 0, 0.0, EYE_HI, raise_arms=min(6, 2 * i))
    if i == 0:
        return finish(tint(stand, WHITE, 0.85))
    if i < 8:
        body = tint(stand, CHAR, min(0.85, 0.12 * i))
        if i >= 3:
            body = collapse(body, (i - 3) / 8.0, 30, 5)
        c = finish(body)
        c.blit(flames(32, 32, i * 0.9, 6 + 2.5 * min(i, 5), 6, 25, 30))
        return c
    if i < 11:
        c = finish(collapse(tint(stand, CHAR, 0.85), 0.6 + (i - 8) * 0.15, 30, 5))
        c.blit(flames(32, 32, i * 0.9, 14 - 3 * (i - 8), 8, 23, 30))
        return c
    heap = ash_heap(32, 32, 30, 8, 4, 5 - (i - 11) * 2, 3)
    return finish(heap)


# -- the King Mummy -------------------------------------------------------------------------------

def king(bob=0, arm=0, eye=EYE, crook=0, lean=0, raise_arm=0):
    """Nemes headdress in gold and lapis, a jewelled collar, a gold kilt, the crook in the far hand."""
    w, h = KING_W, KING_H
    c = Canvas(w, h)
    f = KING_FLOOR
    top = bob + lean
    # far leg, far arm and the crook behind the body
    part(c, limb_mask(w, h, 19, 45 + bob, 20, f - 2, 4), 0.78, 1)
    c.rect(18, f - 1, 5, 2, shade(LINEN[2], 0.8))
    sx, sy = 20, 29 + top
    hx, hy = 24, 36 + top + crook
    part(c, limb_mask(w, h, sx, sy, hx, hy, 3), 0.75, 2)
    c.vline(25, 18 + top + crook, 47 + top + crook, GOLD[1])
    c.vline(26, 18 + top + crook, 47 + top + crook, GOLD[2])
    for yy in range(20 + top + crook, 47 + top + crook, 4):
        c.hline(25, 26, yy, LAPIS)
    for (x, y) in ((25, 17), (24, 16), (23, 16), (22, 17), (22, 18)):       # the hook
        c.set(x, y + top + crook, GOLD[0])
    c.rect(hx - 1, hy - 1, 3, 3, LINEN[2])
    # body, kilt and near leg
    body = ellipse_mask(w, h, 17, 36 + top, 7, 10)
    body.rect(11, 34 + top, 13, 10, WHITE)
    part(c, body, 1.0, 3)
    part(c, limb_mask(w, h, 14, 45 + bob, 13, f - 2, 4), 1.0, 4)
    c.rect(10, f - 1, 6, 2, LINEN[2])
    for x in range(10, 25):
        for y in range(42 + top, 49 + top):
            if abs(x - 17) <= 7 - (y - 42 - top) // 3:
                c.put(x, y, GOLD[1] if (x - 10) % 3 else GOLD[2])
    c.hline(10, 24, 42 + top, GOLD[0])
    for x in (12, 16, 20):
        c.set(x, 43 + top, TURQ)
    # head, then the collar over the shoulders
    part(c, ellipse_mask(w, h, 14, 19 + top, 5, 5.5), 1.0, 5)
    for ring, col in ((0, GOLD[1]), (1, TURQ), (2, GOLD[0]), (3, LAPIS)):
        for x in range(9, 24):
            dy = int(round(((x - 16) / 7.5) ** 2 * 3))
            c.put(x, 28 + top + ring - dy, col)
    # nemes: cap, lappet in front of the shoulder, flap down the back
    for y in range(10 + top, 17 + top):
        for x in range(8 + max(0, 13 - y + top), 21):
            c.put(x, y, GOLD[1] if (y - top) % 2 else LAPIS)
    for y in range(17 + top, 31 + top):
        for x in (8, 9, 10):
            c.put(x, y, GOLD[1] if (y - top) % 2 else LAPIS_HI if x == 8 else LAPIS)
        for x in range(19, 23 + min(2, (y - 17 - top) // 4)):
            c.put(x, y, GOLD[2] if (y - top) % 2 else LAPIS)
    c.hline(9, 20, 16 + top, GOLD[0])
    c.set(8, 12 + top, GOLD[0])
    c.set(7, 12 + top, TURQ)                                             # the cobra at the brow
    c.set(7, 11 + top, GOLD[0])
    # bandaged face under the cap; the eyes glow out of a slit
    c.hline(10, 17, 20 + top, SEAM)
    c.set(11, 20 + top, eye)
    c.set(14, 20 + top, eye)
    # near arm reaching for the hunter
    ny = 31 + top + arm - raise_arm
    part(c, limb_mask(w, h, 15, 29 + top, 4, ny, 4), 1.0, 6)
    c.rect(1, ny, 4, 4, LINEN[2])
    c.set(0, ny + 1, LINEN[3])
    c.set(0, ny + 3, LINEN[3])
    return c


def king_damaged(level, i=0, **pose):
    """level 0 whole, 1 scorched, 2 burnt through and stooped."""
    if level >= 2:
        pose.setdefault('lean', 2)
    c = king(**pose)
    if level >= 1:
        c = torn(scorch(c, 0.24 if level == 1 else 0.38, 11), 0.05 if level == 1 else 0.12, 12)
        trailing_strip(c, 22, 33 + pose.get('bob', 0), i * 0.8, 6, shade(LINEN[2], 0.8))
    return c


def with_smoke(c, i, top=12):
    out = c.copy()
    for k in range(5):
        y = top - ((i * 2 + k * 5) % 12)
        x = 12 + k * 3 + int(round(math.sin(i * 0.7 + k) * 1.5))
        out.set(x, y, SMOKE)
        out.set(x + 1, y - 1, SMOKE)
    return out


IDLE_POSES = [(0, 0, 0), (0, 1, 1), (1, 1, 1), (1, 0, 2), (1, -1, 1), (0, -1, 0)]   # bob, arm, crook


def king_idle(level, i):
    bob, arm, crook = IDLE_POSES[i]
    eye = EYE_HI if i in (1, 2) else EYE if level < 2 or i % 2 else EYE_LO
    c = finish(king_damaged(level, i, bob=bob, arm=arm, crook=crook, eye=eye))
    return with_smoke(c, i) if level >= 2 else c


def king_vanish(level, i, n):
    """Sand takes the King from the feet up."""
    t = i / (n - 1)
    c = king_damaged(level, 0, eye=EYE_HI)
    if i == 0:
        return finish(tint(c, hexc('#9ff8ea'), 0.35))
    body = dissolve(c.mask_where(lambda x, y: y < KING_FLOOR + 2 - t * 70), t * 0.6, 17)
    out = finish(tint(body, SAND, t * 0.6))
    sand_swirl(out, t, i, 6, KING_FLOOR)
    return out


def king_arrive(i, n):
    """Grains gather in a whirl and the King stands out of them, head first."""
    t = i / (n - 1)
    c = king_damaged(1, 0, eye=EYE_HI)
    out = Canvas(KING_W, KING_H)
    if t > 0.25:
        shown = (t - 0.25) / 0.75
        body = dissolve(c.mask_where(lambda x, y: y < 8 + shown * 60), (1 - shown) * 0.5, 19)
        out = finish(tint(body, SAND, (1 - shown) * 0.7))
    if i < n - 1:
        sand_swirl(out, 1 - t, i, 6, KING_FLOOR, count=30)
    return out


DEATH_FRAMES = 80
# burning: the near arm flails, the body rocks, the crook shakes (arm, raise, crook, lean, shake)
WRITHE = [(0, 16, 0, 1, 0), (2, 6, 2, 2, 1), (-1, 21, 1, 1, 0), (1, 10, 3, 0, -1)]
FIRE_FROM = 11


def king_death(i):
    """Struck, staggers, burns writhing under the overlay, chars and falls to a heap of ash."""
    if i == 0:
        return finish(tint(king(eye=EYE_HI), WHITE, 0.85))
    if i < FIRE_FROM:
        k = i / FIRE_FROM
        c = king_damaged(1, i, eye=EYE_HI, lean=int(round(k * 2)), raise_arm=int(round(k * 8)),
                         arm=-int(round(k * 2)))
        c = finish(c.shifted(1 if i % 4 < 2 else 0, 0))
        if i > 5:
            c.blit(flames(KING_W, KING_H, i * 0.8, 3 + (i - 5) * 2, 10, 24, KING_FLOOR + 1))
        return c
    if i < 71:
        t = (i - FIRE_FROM) / 60.0
        arm, raise_arm, crook, lean, shake = WRITHE[(i // 3) % len(WRITHE)]
        eye = EYE_HI if i % 6 < 3 else EMBER_HI
        c = king_damaged(2, i, arm=arm, raise_arm=raise_arm, crook=crook, lean=lean, eye=eye).shifted(shake, 0)
        c = tint(c, CHAR, min(0.9, 0.15 + t * 0.9))
        if t > 0.6:
            c = collapse(c, (t - 0.6) / 0.4, KING_FLOOR + 1, 9)
        out = finish(c)
        for k in range(6):
            x = int(hash2(k, i, 41) * 24) + 4
            y = int(KING_FLOOR - hash2(k, i, 42) * 50 * (1 - t * 0.6))
            if out.get(x, y) is not None:
                out.put(x, y, EMBER if k % 2 else EMBER_HI)
        return out
    # the heap, the headdress lying on it, embers dying out
    left = DEATH_FRAMES - 1 - i
    c = ash_heap(KING_W, KING_H, KING_FLOOR + 1, 12, 8, max(0, left), 5)
    for x in range(10, 19):
        y = KING_FLOOR - 4 - (1 if 12 <= x <= 16 else 0)
        c.put(x, y, GOLD[1] if x % 2 else LAPIS)
        c.put(x, y + 1, GOLD[2])
    return finish(with_smoke(c, i, 50) if left > 3 else c)


def fire_overlay(i):
    """The flames the game lays over the burning King (faded in and out by the game)."""
    c = flames(KING_W, KING_H, i * 0.9, 44, 3, 28, KING_FLOOR + 1, wobble=0.45)
    for k in range(5):
        y = 10 + (i * 5 + k * 9) % 16
        x = 8 + int(hash2(k, i, 51) * 16)
        c.set(x, y, FLAMES[3])
    return c


def build(art):
    spr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas)
    kspr = lambda name, canvas: art.sprite('%s/%s' % (SHEET, name), canvas, KING_PIVOT)

    idle = [spr('idle_%d' % i, finish(mummy(s, b, a, i * 1.05))) for i, (s, b, a) in enumerate(SHAMBLE)]
    art.anim(ASSET, 'idle', idle, time=0.12)
    death = [spr('death_%d' % i, mummy_burning(i)) for i in range(14)]
    art.anim(ASSET, 'death', death, time=0.07, loop='NOLOOP')

    for name, level in (('idle', 0), ('idle2', 1), ('idle3', 2)):
        frames = [kspr('king_%s_%d' % (name, i), king_idle(level, i)) for i in range(len(IDLE_POSES))]
        art.anim(KING, name, frames, time=0.14 if level < 2 else 0.17)
    for name, level in (('teleport-1', 0), ('teleport-2', 1)):
        frames = [kspr('king_%s_%d' % (name.replace('-', ''), i), king_vanish(level, i, 9)) for i in range(9)]
        art.anim(KING, name, frames, time=0.06, loop='NOLOOP')
    arrive = [kspr('king_arrive_%d' % i, king_arrive(i, 9)) for i in range(9)]
    art.anim(KING, 'teleport-in', arrive, time=0.06, loop='NOLOOP')
    death = [kspr('king_death_%d' % i, king_death(i)) for i in range(DEATH_FRAMES)]
    art.anim(KING, 'death', death, time=0.05, loop='NOLOOP')
    fire = [kspr('king_fire_%d' % i, fire_overlay(i)) for i in range(6)]
    art.anim(FIRE, 'idle', fire, time=0.07)
