#!/usr/bin/env python3
"""Regenerates every sprite sheet, atlas, animation asset and object template of the game.

    python3 tools/art/build.py           # rebuild content/art, content/animations, content/templates
    python3 tools/art/build.py --check   # only verify that every referenced sprite and animation exists
"""

import importlib
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from registry import Art, write_json  # noqa: E402
import contrast  # noqa: E402
import font  # noqa: E402
import templates  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
CONTENT = os.path.join(ROOT, 'content')
ART_DIR = os.path.join(CONTENT, 'art')
ANIM_DIR = os.path.join(CONTENT, 'animations')
TEMPLATE_DIR = os.path.join(CONTENT, 'templates')

# One set a line, so that adding a set touches one line.
SET_NAMES = [
    'hunter',
    'vampire',
    'werewolf',
    'zombie',
    'acid',
    'golem',
    'terrain',
    'props',
    'missiles',
    'bubbles',
    'backdrop',
    'scenery',
    'guillotine',
    'pathers',
    'skeleton',
    'frankenstein',
    'mummy',
    'lab',
    'pyramid',
    'egypt',
    'chasers',
    'ui',
    'menus',
    'hudviews',
    'services',
    'weather',
]
SETS = [importlib.import_module('sets.' + name) for name in SET_NAMES]


def build():
    art = Art()
    for s in SETS:
        s.build(art)
    contrast.light_figures(art, templates.all_templates())
    for d in (ART_DIR, ANIM_DIR, TEMPLATE_DIR):
        if os.path.isdir(d):
            shutil.rmtree(d)
        os.makedirs(d)
    art.write(ART_DIR, ANIM_DIR)
    for path, node in templates.all_templates().items():
        out = os.path.join(TEMPLATE_DIR, path + '.json')
        os.makedirs(os.path.dirname(out), exist_ok=True)
        write_json(out, node)


def load_atlas_ids():
    ids = {}
    for folder, _, files in os.walk(ART_DIR):
        for f in sorted(files):
            if f.endswith('.atlas.json'):
                with open(os.path.join(folder, f)) as fh:
                    data = json.load(fh)
                for sid in data['sprites']:
                    if sid in ids:
                        print('duplicate sprite id %s in %s and %s' % (sid, ids[sid], f))
                    ids[sid] = f
    return ids


def load_assets():
    assets = {}
    for f in sorted(os.listdir(ANIM_DIR)):
        if f.endswith('.json'):
            with open(os.path.join(ANIM_DIR, f)) as fh:
                assets['Animations/' + f[:-5]] = json.load(fh)
    return assets


def walk_nodes(node, path=''):
    yield path, node
    for child in node.get('children', []):
        yield from walk_nodes(child, (path + '/' if path else '') + child['name'])


def check():
    problems = []
    sprites = load_atlas_ids()
    assets = load_assets()
    for asset, data in assets.items():
        for anim in data['animations']:
            if not anim['frameDatas']:
                problems.append('%s: animation %s has no frames' % (asset, anim['name']))
            for fd in anim['frameDatas']:
                if fd['sprite'] not in sprites:
                    problems.append('%s/%s: missing sprite %s' % (asset, anim['name'], fd['sprite']))
    for (asset, name), n in templates.MIN_FRAMES.items():
        anims = {a['name']: a for a in assets.get('Animations/' + asset, {'animations': []})['animations']}
        if name in anims and len(anims[name]['frameDatas']) < n:
            problems.append('%s/%s: needs at least %d frames' % (asset, name, n))
    required = templates.REQUIRED_ANIMATIONS
    for path in sorted(templates.all_templates()):
        file = os.path.join(TEMPLATE_DIR, path + '.json')
        if not os.path.exists(file):
            problems.append('missing template file ' + file)
            continue
        with open(file) as fh:
            root = json.load(fh)
        names_by_node = {}
        for npath, node in walk_nodes(root):
            for comp in node.get('components', []):
                for key, value in comp.items():
                    if key == 'sprite' or key.endswith('Sprite') or key.endswith('Sprites'):
                        for sid in (value if isinstance(value, list) else [value]):
                            if sid and sid not in sprites:
                                problems.append('%s %s: missing sprite %s' % (path, npath or '<root>', sid))
                    if key == 'assets':
                        for a in value:
                            if a not in assets:
                                problems.append('%s %s: missing animation asset %s' % (path, npath, a))
                            else:
                                names_by_node.setdefault(npath, set()).update(
                                    x['name'] for x in assets[a]['animations'])
        for npath, names in required.get(path, {}).items():
            have = names_by_node.get(npath, set())
            for n in names:
                if n not in have:
                    problems.append('%s %s: missing animation "%s"' % (path, npath, n))
    problems += contrast.check(ART_DIR, ANIM_DIR, templates.all_templates())
    problems += font.problems(font.message_font_source(ROOT))
    for p in problems:
        print('PROBLEM:', p)
    print('%d sprites, %d animation assets, %d templates checked, %d problems' %
          (len(sprites), len(assets), len(templates.all_templates()), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    if '--check' not in sys.argv:
        build()
    sys.exit(check())
