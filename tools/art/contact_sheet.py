#!/usr/bin/env python3
"""Lays out every animation frame by frame (labelled, scaled 3x) for review.

    python3 tools/art/contact_sheet.py [out.png] [--only PlayerMC,WalkerMC] [--scale 3] [--statics]
    python3 tools/art/contact_sheet.py --scene [out.png]     # a mock level built from the sets

Default output: /tmp/art-sheet.png. --statics adds the sprites no animation uses.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pixel import Canvas, hexc  # noqa: E402
from font import draw_text  # noqa: E402
from registry import read_sprites  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
ART = os.path.join(ROOT, 'content', 'art')
ANIMS = os.path.join(ROOT, 'content', 'animations')
BG_A, BG_B = hexc('#27304a'), hexc('#2d3754')
INK, DIM, PANEL = hexc('#f0e8d0'), hexc('#8a94b0'), hexc('#151a28')


def scaled(c, s):
    out = Canvas(c.w * s, c.h * s)
    for y in range(c.h):
        for x in range(c.w):
            p = c.px[y * c.w + x]
            if p is not None:
                out.rect(x * s, y * s, s, s, p)
    return out


def cell_bg(w, h, s):
    c = Canvas(w, h)
    step = 16 * s
    for y in range(h):
        for x in range(w):
            c.px[y * w + x] = BG_A if ((x // step + y // step) % 2 == 0) else BG_B
    return c


def main():
    args = sys.argv[1:]
    out = '/tmp/art-sheet.png'
    only = None
    scale = 3
    statics = '--statics' in args
    i = 0
    while i < len(args):
        a = args[i]
        if a == '--only':
            only = set(args[i + 1].split(','))
            i += 1
        elif a == '--scale':
            scale = int(args[i + 1])
            i += 1
        elif not a.startswith('--'):
            out = a
        i += 1
    sprites = read_sprites(ART)
    rows = []   # (label, [(canvas, caption)])
    used = set()
    for f in sorted(os.listdir(ANIMS)):
        asset = f[:-5]
        with open(os.path.join(ANIMS, f)) as fh:
            data = json.load(fh)
        for anim in data['animations']:
            for fd in anim['frameDatas']:
                used.add(fd['sprite'])
            if only and asset not in only:
                continue
            label = '%s  %s  %s' % (asset, anim['name'], anim['loop'])
            frames = [(sprites.get(fd['sprite']), '%d %.2f%s' % (k, fd['time'], ' *' if fd.get('eventName') else ''))
                      for k, fd in enumerate(anim['frameDatas'])]
            rows.append((label, frames))
    if statics:
        rest = sorted(s for s in sprites if s not in used)
        for k in range(0, len(rest), 8):
            rows.append(('static sprites', [(sprites[s], s.split('/', 1)[1][:14]) for s in rest[k:k + 8]]))
    pad = 6
    label_h = 12
    width = 0
    height = pad
    layout = []
    for label, frames in rows:
        fw = sum(((c.w if c else 32) * scale + pad) for c, _ in frames) + pad
        fh = max((c.h if c else 32) for c, _ in frames) * scale
        layout.append((label, frames, height, fh))
        width = max(width, fw, len(label) * 4 + 2 * pad)
        height += label_h + fh + 10 + pad
    width = min(width, 4000)
    sheet = Canvas(width, height, PANEL)
    for label, frames, y, fh in layout:
        draw_text(sheet, pad, y + 2, label, INK)
        x = pad
        y0 = y + label_h
        for c, caption in frames:
            w = (c.w if c else 32) * scale
            h = (c.h if c else 32) * scale
            sheet.blit(cell_bg(w, h, scale), x, y0)
            if c is None:
                draw_text(sheet, x + 2, y0 + 2, 'MISSING', hexc('#ff4040'))
            else:
                sheet.blit(scaled(c, scale), x, y0)
            draw_text(sheet, x, y0 + h + 2, caption, DIM)
            x += w + pad
    from pixel import write_png
    write_png(out, sheet)
    print('wrote %s (%dx%d, %d rows)' % (out, sheet.w, sheet.h, len(rows)))




# -- a mock level, to judge the sets together -----------------------------------------------------
SCENE = [
    "................................",
    "..........L.............W.......",
    "###BBBB...........######........",
    "#......B....-----.....+.#..e....",
    "#.@.H..B...........v....#XXXX...",
    "#...H..BBBBBB..#####....D.......",
    "#...H..........#....####.....K..",
    "#.S.H...w.....C#.z.....^^^##....",
    "#####....##########TTTT####QQQ##",
    "#####~~~~###########p.......####",
    "########a#####E.............g.##",
    "################################",
]
LEGEND = {
    '#': ('tiled', 'stone'), 'B': ('tiled', 'brick'), 'H': ('tiled', 'ladder'), '-': 'tiles/ledge',
    'X': 'tiles/nostake', '^': 'tiles/spikes', '~': 'tiles/water_0', 'T': 'props/trapdoor_0',
    'p': 'props/plate_up', 'Q': 'props/quicksand_0', 'K': 'props/skull_R_L_1', 'C': 'props/crate',
    'E': 'props/exit_0', '+': 'props/cross_0', 'S': 'props/sign', 'D': 'props/door_0', 'L': 'scenery/lamp_0',
    'W': 'scenery/window_0', '@': 'hunter/idle0_0', 'v': 'vampire/walk_0', 'w': 'werewolf/move_0',
    'z': 'zombie/idle_0', 'a': 'acid/idle_0', 'g': 'golem/idle_0', 'e': 'missiles/fireball_0',
}


def scene(out, scale=2):
    sprites = read_sprites(ART)
    atlas = {}
    for folder, _, files in os.walk(ART):
        for f in files:
            if f.endswith('.atlas.json'):
                with open(os.path.join(folder, f)) as fh:
                    atlas.update(json.load(fh)['sprites'])
    rows, cols = len(SCENE), len(SCENE[0])
    c = Canvas(cols * 32, rows * 32)
    sky = sprites['bg/victorian_sky']
    for y in range(c.h):
        for x in range(c.w):
            c.px[y * c.w + x] = sky.get(x % sky.w, min(sky.h - 1, y * sky.h // (c.h + 200)))
    moon = sprites['fx/moon']
    c.blit(moon, c.w - 140, 10)
    clouds = sprites['bg/victorian_clouds']
    roof = sprites['bg/victorian_parallax']
    for x0 in range(0, c.w, roof.w):
        c.blit(roof, x0, 70)
        c.blit(clouds, x0 - 40, 0)
    # the rooftops give way to a dark interior wall below them
    for y in range(70 + roof.h, c.h):
        for x in range(c.w):
            c.put(x, y, hexc('#121830'))

    def place(sid, col, row):
        img = sprites[sid]
        info = atlas[sid]
        px = info.get('pivotX', img.w / 2)
        py = info.get('pivotY', img.h / 2)
        c.blit(img, int(col * 32 + 16 - px), int(row * 32 + 16 - py))

    def at(r, cc):
        return SCENE[r][cc] if 0 <= r < rows and 0 <= cc < cols else '.'
    chars = []
    for r in range(rows):
        for cc in range(cols):
            ch = SCENE[r][cc]
            if ch == '.' or ch not in LEGEND:
                continue
            what = LEGEND[ch]
            if isinstance(what, tuple):
                up, down = at(r - 1, cc) == ch, at(r + 1, cc) == ch
                variant = 'middle' if up and down else ('top' if down else 'bottom')
                place('tiles/%s_%s' % (what[1], variant), cc, r)
            elif ch in '@vwzage':
                chars.append((what, cc, r))
            else:
                place(what, cc, r)
    for what, cc, r in chars:
        place(what, cc, r)
    write = __import__('pixel').write_png
    write(out, scaled(c, scale))
    print('wrote', out)


if __name__ == '__main__':
    if '--scene' in sys.argv:
        scene(next((a for a in sys.argv[1:] if not a.startswith('--')), '/tmp/art-scene.png'))
    else:
        main()
