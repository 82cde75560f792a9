"""Characters and the objects the player acts on must read against every backdrop set.

Each figure gets a dark one-pixel outline and, just inside it, a rim lit from above and from the sides
(the moon, the lamps and the torches all hang above). The check then measures every silhouette edge
pixel against the tones of every backdrop set: an edge pixel separates from a tone when the outline
pixel or the rim pixel behind it differs from the tone by at least MIN_DELTA_L in CIE lightness, and
at least MIN_SHARE of a figure's edge must separate from each tone (the edges that face down may stay
dark: they rest on a floor or hang in shadow).

A backdrop set is every texture registered as `bg/<set>_<name>`; its tones are the lightness
quantiles TONE_QUANTILES of the texture's opaque pixels. Sets added later are covered by registering
their textures under that name."""

import json
import os
import re

from pixel import hexc, mix, read_png
from registry import read_sprites
from sets.common import OUTLINE

MIN_DELTA_L = 25.0
MIN_SHARE = 0.5
TONE_QUANTILES = (0.02, 0.5, 0.98)

# Lightness the rim reaches on an edge that faces up, and on one that faces sideways.
RIM_TOP_L, RIM_SIDE_L = 64.0, 58.0
RIM = hexc('#e4ebff')
# An edge pixel this dark already is an outline.
DARK_L = 14.0
OPAQUE = 190   # fainter pixels are glow: the backdrop shows through them

# Tiles the player acts on; every entity template is checked except terrain that lies flat.
INTERACTIVE_TILES = ('ExitMC', 'CrossMC', 'DoorMC', 'TrapDoorMC', 'PlateSwitchMC', 'StakeSwitchMC',
                     'HolyWaterJarMC', 'ReflectorMC', 'SpawnerMC')
NOT_FIGURES = ('QuicksandMC',)
# Animations in which a figure breaks up, melts or flashes: no silhouette to keep.
FLEETING = re.compile(r'death|dive|break|finish|intro|teleport|reanimate|splash|explode|shoot|pickup|shock',
                      re.IGNORECASE)


def lightness(p):
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    y = 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2])
    return 116 * y ** (1 / 3) - 16 if y > 0.008856 else 903.3 * y


# -- which sprites are figures --------------------------------------------------------------------------

def figure_templates(all_templates):
    out = {}
    for path, root in all_templates.items():
        layer, name = path.split('/', 1)
        if (layer == 'entity' and name not in NOT_FIGURES) or (layer == 'tile' and name in INTERACTIVE_TILES):
            out[path] = root
    return out


def _walk(node):
    yield node
    for child in node.get('children', []):
        yield from _walk(child)


def figure_sprites(all_templates, animations):
    """{sprite id: template path} for the standing sprites and living animation frames of every figure;
    animations: {asset path: [animation records]}."""
    out = {}
    for path, root in sorted(figure_templates(all_templates).items()):
        for node in _walk(root):
            for comp in node.get('components', []):
                if comp.get('type') == 'SpriteRenderer' and comp.get('sprite'):
                    out.setdefault(comp['sprite'], path)
                for asset in comp.get('assets', []):
                    for anim in animations.get(asset, []):
                        if not FLEETING.search(anim['name']):
                            for fd in anim['frameDatas']:
                                out.setdefault(fd['sprite'], path)
    return out


# -- the rim ------------------------------------------------------------------------------------------------

TOP_DIRS = ((0, -1), (-1, -1), (1, -1))
SIDE_DIRS = ((-1, 0), (1, 0))


def _opaque(c, x, y):
    p = c.get(x, y)
    return p is not None and p[3] >= OPAQUE


def outline_and_rim(c):
    """The figure with a dark outline wherever its edge is not dark yet, and the rim inside it."""
    out = c.copy()
    for y in range(c.h):
        for x in range(c.w):
            if _opaque(c, x, y):
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if _opaque(c, x + dx, y + dy) and lightness(c.get(x + dx, y + dy)) > DARK_L:
                    out.put(x, y, OUTLINE)
                    break
    # a figure that fills its cell to the border has no room outside: its outline goes on its own edge
    for y in range(c.h):
        for x in range(c.w):
            if x in (0, c.w - 1) or y in (0, c.h - 1):
                if _opaque(c, x, y) and lightness(c.get(x, y)) > DARK_L:
                    out.put(x, y, OUTLINE)
    lit = out.copy()
    for y in range(out.h):
        for x in range(out.w):
            if not _opaque(out, x, y):
                continue
            target = 0.0
            for dirs, level in ((TOP_DIRS, RIM_TOP_L), (SIDE_DIRS, RIM_SIDE_L)):
                for dx, dy in dirs:
                    # an outline pixel next to this one, with nothing beyond it
                    if (_opaque(out, x + dx, y + dy) and lightness(out.get(x + dx, y + dy)) <= DARK_L
                            and not _opaque(out, x + 2 * dx, y + 2 * dy)):
                        target = max(target, level)
            p = out.get(x, y)
            if target and lightness(p) < target:
                t = 0.0
                q = p
                while lightness(q) < target and t < 1.0:
                    t = min(1.0, t + 0.1)
                    q = mix(p, (RIM[0], RIM[1], RIM[2], p[3]), t)
                lit.put(x, y, q)
    return lit


def light_figures(art, all_templates):
    """Outlines and rims every figure sprite the art sets registered, before the sheets are packed."""
    ids = figure_sprites(all_templates, {'Animations/' + a: recs for a, recs in art.assets.items()})
    for sheet, entries in art.sheets.items():
        for i, (name, canvas, pivot, border) in enumerate(entries):
            if sheet + '/' + name in ids:
                entries[i] = (name, outline_and_rim(canvas), pivot, border)


# -- the check ----------------------------------------------------------------------------------------------

def edge_share(c, tone):
    """Share of the silhouette's edge pixels that separate from a backdrop tone of lightness `tone`."""
    edges = separated = 0
    for y in range(c.h):
        for x in range(c.w):
            if not _opaque(c, x, y):
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if _opaque(c, x + dx, y + dy):
                    continue
                edges += 1
                ok = abs(lightness(c.get(x, y)) - tone) >= MIN_DELTA_L
                if not ok and _opaque(c, x - dx, y - dy):
                    ok = abs(lightness(c.get(x - dx, y - dy)) - tone) >= MIN_DELTA_L
                separated += ok
                break
    return separated / edges if edges else 1.0


def backdrop_tones(art_dir):
    """{set: [(texture, tone)]} from every bg/<set>_<name> texture."""
    sets = {}
    folder = os.path.join(art_dir, 'bg')
    for f in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if not f.endswith('.png'):
            continue
        img = read_png(os.path.join(folder, f))
        ls = sorted(lightness(p) for p in img.px if p is not None and p[3] >= OPAQUE)
        if not ls:
            continue
        tones = sets.setdefault(f[:-4].split('_', 1)[0], [])
        for q in TONE_QUANTILES:
            tones.append((f[:-4], ls[int(q * (len(ls) - 1))]))
    return sets


def self_problems():
    """The check must still catch what it is for: a dark figure with only a dark outline fails on a
    night sky, and passes once rimmed."""
    from pixel import Canvas
    from sets.common import finish
    fig = Canvas(16, 20)
    fig.ellipse(8, 10, 5, 8, hexc('#2a1a3a'))
    bare = finish(fig)
    night = lightness(hexc('#0e1230'))
    out = []
    if edge_share(bare, night) >= MIN_SHARE:
        out.append('contrast check passes a dark figure without a rim on the night sky')
    if edge_share(outline_and_rim(fig), night) < MIN_SHARE:
        out.append('contrast check fails a rimmed figure on the night sky')
    return out


def check(art_dir, anim_dir, all_templates, report=print):
    """Problems (one line each) for every figure sprite that does not separate from a backdrop tone."""
    animations = {}
    for f in sorted(os.listdir(anim_dir)):
        if f.endswith('.json'):
            with open(os.path.join(anim_dir, f)) as fh:
                animations['Animations/' + f[:-5]] = json.load(fh)['animations']
    ids = figure_sprites(all_templates, animations)
    sprites = read_sprites(art_dir, ids)
    sets = backdrop_tones(art_dir)
    problems = self_problems()
    worst = (1.0, '')
    for sid in sorted(ids):
        if sid not in sprites:
            continue   # the sprite check reports it
        shares = {}
        for set_name, tones in sets.items():
            for texture, tone in tones:
                key = round(tone, 1)
                if key not in shares:
                    shares[key] = (edge_share(sprites[sid], tone), texture)
                share, _ = shares[key]
                if share < worst[0]:
                    worst = (share, '%s on %s (L* %.1f)' % (sid, texture, tone))
                if share < MIN_SHARE:
                    problems.append('%s (%s): %.0f%% of its edge separates from %s (L* %.1f), needs %.0f%%' % (
                        sid, ids[sid], share * 100, texture, tone, MIN_SHARE * 100))
    report('contrast: %d figure sprites against %d backdrop sets (%s); weakest %.0f%%: %s' % (
        len(sprites), len(sets), ', '.join(sorted(sets)), worst[0] * 100, worst[1]))
    return problems
