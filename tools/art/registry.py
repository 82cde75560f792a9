"""Collects sprites, standalone textures and animations from the art sets, then writes them out."""

import json
import os

from pixel import Canvas, read_png, write_png

SHEET_WIDTH = 512
GAP = 2


class Art:
    def __init__(self):
        self.sheets = {}        # sheet -> list of (name, canvas, pivot, border)
        self.textures = {}      # sprite id -> canvas, each written as its own image
        self.assets = {}        # animation asset -> list of animation records

    # -- sprites ---------------------------------------------------------------
    def sprite(self, sid, canvas, pivot=None, border=None):
        sheet, name = sid.split('/', 1)
        entries = self.sheets.setdefault(sheet, [])
        if any(e[0] == name for e in entries):
            raise ValueError('sprite defined twice: ' + sid)
        entries.append((name, canvas, pivot, border))
        return sid

    def frames(self, sheet, prefix, canvases, pivot=None):
        """Registers frames prefix_0, prefix_1, ... and returns their ids."""
        return [self.sprite('%s/%s_%d' % (sheet, prefix, i), c, pivot) for i, c in enumerate(canvases)]

    def texture(self, sid, canvas, pivot=None):
        """A sprite that is a whole image of its own, for textures that wrap or scroll."""
        if sid in self.textures:
            raise ValueError('texture defined twice: ' + sid)
        self.textures[sid] = (canvas, pivot)
        return sid

    # -- animations --------------------------------------------------------------
    def anim(self, asset, name, frames, time=0.1, loop='LOOPTOSTART', frame_to_loop=0, events=None):
        """frames: sprite ids or (id, seconds); events: {frame index: event name}."""
        datas = []
        for i, f in enumerate(frames):
            sid, t = (f if isinstance(f, tuple) else (f, time))
            datas.append({'sprite': sid, 'time': round(t, 4), 'eventName': (events or {}).get(i, '')})
        recs = self.assets.setdefault(asset, [])
        if any(r['name'] == name for r in recs):
            raise ValueError('animation defined twice: %s/%s' % (asset, name))
        recs.append({'name': name, 'loop': loop, 'frameToLoop': frame_to_loop, 'speedRatio': 1.0,
                     'frameDatas': datas})

    # -- output ----------------------------------------------------------------------
    def write(self, art_dir, anim_dir):
        written = set()
        for sheet in sorted(self.sheets):
            image, atlas = pack(sheet, self.sheets[sheet])
            write_png(os.path.join(art_dir, sheet + '.png'), image)
            write_json(os.path.join(art_dir, sheet + '.atlas.json'), {'image': sheet + '.png', 'sprites': atlas})
            written.update([sheet + '.png', sheet + '.atlas.json'])
        for sid in sorted(self.textures):
            c, pivot = self.textures[sid]
            folder, name = sid.split('/', 1)
            os.makedirs(os.path.join(art_dir, folder), exist_ok=True)
            write_png(os.path.join(art_dir, folder, name + '.png'), c)
            rec = {'x': 0, 'y': 0, 'w': c.w, 'h': c.h}
            if pivot is not None:
                rec['pivotX'], rec['pivotY'] = pivot
            write_json(os.path.join(art_dir, folder, name + '.atlas.json'), {'image': name + '.png', 'sprites': {sid: rec}})
            written.update([folder + '/' + name + '.png', folder + '/' + name + '.atlas.json'])
        for asset in sorted(self.assets):
            write_json(os.path.join(anim_dir, asset + '.json'), {'animations': self.assets[asset]})
        return written


def pack(sheet, entries):
    """Shelf packing; identical pictures share one rectangle."""
    unique = {}
    order = []
    for name, canvas, pivot, border in entries:
        k = canvas.key()
        if k not in unique:
            unique[k] = canvas
            order.append(k)
    ranked = sorted(range(len(order)), key=lambda i: (-unique[order[i]].h, -unique[order[i]].w, i))
    width = max(SHEET_WIDTH, max(unique[k].w for k in order) + 2 * GAP)
    x, y, shelf = GAP, GAP, 0
    place = {}
    for i in ranked:
        c = unique[order[i]]
        if x + c.w + GAP > width:
            x, y, shelf = GAP, y + shelf + GAP, 0
        place[order[i]] = (x, y)
        x += c.w + GAP
        shelf = max(shelf, c.h)
    height = y + shelf + GAP
    image = Canvas(width, height)
    for k in order:
        image.blit(unique[k], *place[k])
    atlas = {}
    for name, canvas, pivot, border in entries:
        px, py = place[canvas.key()]
        rec = {'x': px, 'y': py, 'w': canvas.w, 'h': canvas.h}
        if pivot is not None:
            rec['pivotX'], rec['pivotY'] = pivot
        if border is not None:
            rec['border'] = list(border)
        atlas[sheet + '/' + name] = rec
    return image, atlas


def write_json(path, data):
    with open(path, 'w') as f:
        json.dump(data, f, indent=1, sort_keys=False)
        f.write('\n')


def read_sprites(art_dir, wanted=None):
    """The written sprites, {sprite id: canvas}: all of them, or those whose ids are in `wanted`."""
    out = {}
    for folder, _, files in os.walk(art_dir):
        for f in sorted(files):
            if not f.endswith('.atlas.json'):
                continue
            with open(os.path.join(folder, f)) as fh:
                data = json.load(fh)
            rects = {sid: r for sid, r in data['sprites'].items() if wanted is None or sid in wanted}
            if not rects:
                continue
            img = read_png(os.path.join(folder, data['image']))
            for sid, r in rects.items():
                out[sid] = img.crop(r['x'], r['y'], r['w'], r['h'])
    return out
