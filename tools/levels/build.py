#!/usr/bin/env python3
"""Turns the ASCII level sources in tools/levels/src/ into the game's level files.

    python3 tools/levels/build.py            # every source
    python3 tools/levels/build.py NAME ...   # only these sources (file names without .txt)
    python3 tools/levels/build.py --check    # fail if a written file would change
    python3 tools/levels/build.py --out DIR FILE.txt ...   # scratch sources, written to DIR

Each source NAME.txt becomes content/levels/NAME.json and, when it carries solution lines,
content/levels/NAME.solution. The legend is in tools/levels/README.md.
"""

import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SRC_DIR = ROOT / "tools" / "levels" / "src"
OUT_DIR = ROOT / "content" / "levels"

LAYER_NAMES = ["background", "tile", "entity", "playerMissile", "enemyMissile", "levelControl"]
EMPTY = "-"
# Map sections may leave a cell blank with either character.
BLANKS = ".  "

DEFAULT_LEGEND = {
    "background": {
        "w": "BgWindowMC",
        "l": "BgLampMC",
        "g": "BgGraveMC",
        "c": "BgCobwebMC",
        "b": "BgBannerMC",
        "p": "BgPipeMC",
        "o": "BgBottlesMC",
        "f": "BgFlaskMC",
        "k": "BgCoilMC",
        "u": "BgUrnMC",
        "r": "BgTorchMC",
        "h": "BgGlyphMC",
    },
    "tile": {
        "#": "WallMC",
        "B": "BrickWallMC",
        "X": "NoStakeWallMC",
        "H": "LadderMC",
        "=": "LedgeMC",
        "W": "WoodMC",
        "^": "SpikesMC",
        "~": "WaterMC",
        "F": "FireMC",
        "E": "ExitMC",
        "+": "CrossMC",
        "S": "SignMC",
        "D": "DoorClosedMC",
        "[": "DoorOpenLeftMC",
        "]": "DoorOpenRightMC",
        "t": "TrapDoorMC",
        "p": "PlateSwitchMC",
        "k": "StakeSwitchMC",
        "|": "PortcullisMC",
        "j": "HolyWaterJarMC",
        "o": "SpawnerMC",
        "0": "ReflectorMC",
        "1": "ReflectorMC+",
        "2": "ReflectorMC++",
        "3": "ReflectorMC+++",
        # the lab's and the pyramid's own walls, ladders and ledges
        "L": "LabWallMC",
        "Y": "LabLadderMC",
        "_": "LabLedgeMC",
        "A": "SandWallMC",
        "I": "SandLadderMC",
        "-": "SandLedgeMC",
        "T": "TombWallMC",
        "N": "TombLadderMC",
        ":": "TombLedgeMC",
    },
    "entity": {
        "P": "PlayerMC",
        "Q": "PlayerMC%",
        "c": "CrateMC",
        "s": "SwapStatueMC",
        "v": "WalkerMC",
        "V": "WalkerMC%",
        "w": "WerewolfMC",
        "W": "WerewolfMC%",
        "z": "ZombieMC",
        "Z": "ZombieMC%",
        "a": "AcidWalkerMC",
        "A": "AcidWalkerMC%",
        "g": "GolemMC",
        "G": "GolemMC%",
        "u": "SkullBlockMC",
        "r": "SkullBlockMC+",
        "d": "SkullBlockMC++",
        "l": "SkullBlockMC+++",
        "q": "QuicksandMC",
        "m": "MummyMC",
        "M": "MummyMC%",
        "k": "KingMummyMC",
        "K": "KingMummyMC%",
        "b": "BatMC",
        "B": "BatMC%",
        "h": "GhostMC",
        "H": "GhostMC%",
        "x": "SkeletonMC",
        "X": "SkeletonMC%",
        "f": "FrankensteinMC",
        "F": "FrankensteinMC%",
        "n": "ChaserMC",
        "e": "VampireBrideMC",
        "t": "GuillotineMC",
        "j": "HolyWaterMC",
    },
    "playerMissile": {
        "s": "StakeMC",
        "S": "StakeMC%",
    },
    "enemyMissile": {
        "f": "FireballMC",
        "F": "FireballMC%",
    },
    "levelControl": {},
}

HEADER_INTS = ("playerWalkPhase", "enemyWalkPhase", "turnFrames")

# `terrain: SET` draws the plain wall, ladder and ledge characters in that set's own materials.
TERRAIN_FAMILIES = {
    "london": {},
    "lab": {"#": "LabWallMC", "H": "LabLadderMC", "=": "LabLedgeMC"},
    "pyramid": {"#": "SandWallMC", "H": "SandLadderMC", "=": "SandLedgeMC"},
    "tomb": {"#": "TombWallMC", "H": "TombLadderMC", "=": "TombLedgeMC"},
}
POINT = re.compile(r"\(\s*(-?\d+)\s*,\s*(-?\d+)\s*\)")


class SourceError(Exception):
    pass


class Source:
    """One parsed level source."""

    def __init__(self, path):
        self.path = path
        self.name = ""
        self.header = {key: 0 for key in HEADER_INTS}
        self.legend = {layer: dict(chars) for layer, chars in DEFAULT_LEGEND.items()}
        self.maps = {}
        self.conns = []
        self.paths = []
        self.solution = []
        self.width = 0
        self.height = 0

    def fail(self, line_no, message):
        raise SourceError(f"{self.path.name}:{line_no}: {message}")


def parse(path):
    src = Source(path)
    section = None
    for line_no, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.rstrip()
        if section is not None:
            if line.strip() == "end":
                section = None
                continue
            src.maps[section][1].append((line_no, line))
            continue
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        key, sep, value = stripped.partition(":")
        key = key.strip()
        value = value.strip()
        if not sep:
            src.fail(line_no, f"expected 'key: value', got {stripped!r}")
        if key == "name":
            src.name = value
        elif key in HEADER_INTS:
            src.header[key] = int(value)
        elif key == "terrain":
            if value not in TERRAIN_FAMILIES:
                src.fail(line_no, f"terrain is one of {', '.join(TERRAIN_FAMILIES)}")
            src.legend["tile"].update(TERRAIN_FAMILIES[value])
        elif key == "legend":
            parts = value.split()
            if len(parts) != 3 or parts[0] not in src.legend or len(parts[1]) != 1:
                src.fail(line_no, "legend needs: LAYER CHAR TEMPLATE-ID")
            src.legend[parts[0]][parts[1]] = parts[2]
        elif key in LAYER_NAMES:
            if value:
                src.fail(line_no, f"the {key} map starts on the next line")
            if key in src.maps:
                src.fail(line_no, f"second {key} map")
            section = key
            src.maps[key] = (line_no, [])
        elif key == "conn":
            src.conns.append((line_no, value))
        elif key == "path":
            src.paths.append((line_no, value))
        elif key == "solution":
            src.solution.append(value)
        else:
            src.fail(line_no, f"unknown key {key!r}")
    if section is not None:
        src.fail(src.maps[section][0], f"the {section} map has no 'end' line")
    if "tile" not in src.maps:
        raise SourceError(f"{path.name}: no tile map")
    if not src.name:
        raise SourceError(f"{path.name}: no name")
    return src


def grids(src):
    """Each layer as rows of tile ids; checks every map has the tile map's size."""
    tile_rows = src.maps["tile"][1]
    src.height = len(tile_rows)
    src.width = max((len(row) for _, row in tile_rows), default=0)
    if src.height == 0 or src.width == 0:
        src.fail(src.maps["tile"][0], "empty tile map")
    result = {}
    for layer in LAYER_NAMES:
        if layer not in src.maps:
            continue
        start, rows = src.maps[layer]
        if len(rows) != src.height:
            src.fail(start, f"the {layer} map has {len(rows)} rows, the tile map {src.height}")
        grid = []
        for line_no, row in rows:
            if len(row) > src.width:
                src.fail(line_no, f"row is {len(row)} wide, the level {src.width}")
            cells = []
            for col, char in enumerate(row.ljust(src.width, ".")):
                if char in BLANKS:
                    cells.append(EMPTY)
                elif char in src.legend[layer]:
                    cells.append(src.legend[layer][char])
                else:
                    src.fail(line_no, f"column {col}: {char!r} means nothing in the {layer} layer")
            grid.append(cells)
        result[layer] = grid
    return result


def rle(cells):
    """Run-length cell list: id, or id:count for a run."""
    tokens = []
    i = 0
    while i < len(cells):
        j = i
        while j < len(cells) and cells[j] == cells[i]:
            j += 1
        run = j - i
        tokens.append(cells[i] if run == 1 else f"{cells[i]}:{run}")
        i = j
    return ",".join(tokens)


def find_cells(src, layer_grids, token, line_no):
    """Grid cells (x, y up) named by a '(x,y)' point or a map character unique over all layers."""
    match = POINT.fullmatch(token)
    if match:
        return [(int(match.group(1)), int(match.group(2)))]
    if len(token) != 1:
        src.fail(line_no, f"{token!r} is neither a map character nor a point (x,y)")
    found = []
    for layer in LAYER_NAMES:
        if layer not in src.maps:
            continue
        for r, (_, row) in enumerate(src.maps[layer][1]):
            for c, char in enumerate(row):
                if char == token:
                    found.append((c, src.height - r))
    if not found:
        src.fail(line_no, f"no cell holds {token!r}")
    return found


def one_cell(src, layer_grids, token, line_no):
    cells = find_cells(src, layer_grids, token, line_no)
    if len(cells) != 1:
        src.fail(line_no, f"{token!r} stands in {len(cells)} cells; name a unique character or a point")
    return cells[0]


def file_point(src, cell):
    x, y = cell
    return {"x": x, "y": src.height - y}


WORKED = ("TrapDoorMC", "PortcullisMC", "HolyWaterJarMC")
SWITCHES = ("PlateSwitchMC", "StakeSwitchMC")


def connections(src, layer_grids):
    """conn: WORKED SWITCH — each side a map character or a grid point (x,y)."""
    result = []
    used = set()
    for line_no, value in src.conns:
        parts = value.split()
        if len(parts) != 2:
            src.fail(line_no, "conn needs: WORKED SWITCH")
        sx, sy = one_cell(src, layer_grids, parts[0], line_no)
        mx, my = one_cell(src, layer_grids, parts[1], line_no)
        worked = layer_grids["tile"][src.height - sy][sx]
        switch = layer_grids["tile"][src.height - my][mx]
        if worked not in WORKED:
            src.fail(line_no, f"({sx},{sy}) holds {worked}, which no switch works")
        if switch not in SWITCHES:
            src.fail(line_no, f"({mx},{my}) holds {switch}, not a switch")
        # The game takes a linked switch out of the map, so a second link to it finds nothing.
        if (mx, my) in used:
            src.fail(line_no, f"the switch at ({mx},{my}) is linked twice")
        used.add((mx, my))
        result.append({"sx": sx, "sy": src.height - sy, "mx": mx, "my": src.height - my})
    return result


def paths(src, layer_grids):
    """path: FOLLOWER POINT POINT ... — the follower a map character or a point, the rest points."""
    result = []
    for line_no, value in src.paths:
        head, _, rest = value.partition(" ")
        follower = one_cell(src, layer_grids, head.strip(), line_no)
        points = [(int(x), int(y)) for x, y in POINT.findall(rest)]
        if not points:
            src.fail(line_no, "a path needs at least one point (x,y)")
        entry = file_point(src, follower)
        entry["pts"] = [file_point(src, p) for p in points]
        result.append(entry)
    return result


PATH_TAKERS = ("BatMC", "GhostMC", "KingMummyMC", "SkullBlockMC")
# A bat or ghost with no route stands still; a king mummy without nodes dies at the first hit.
PATH_NEEDED = ("BatMC", "GhostMC", "KingMummyMC")


def bare(cell):
    return cell.replace("%", "").replace("+", "")


def lint_links(src, layer_grids):
    """Every route belongs to a follower that takes it and stays in the level; every switch works
    something and everything worked has its switch."""
    problems = []
    tile = layer_grids["tile"]
    entity = layer_grids.get("entity")

    def at(grid, cell):
        x, y = cell
        return bare(grid[src.height - y][x]) if grid else EMPTY

    def inside(cell):
        return 0 <= cell[0] < src.width and 1 <= cell[1] <= src.height

    routed = set()
    for line_no, value in src.paths:
        head, _, rest = value.partition(" ")
        follower = one_cell(src, layer_grids, head.strip(), line_no)
        who = at(entity, follower) if inside(follower) else EMPTY
        if who not in PATH_TAKERS:
            problems.append(f"line {line_no}: the path's follower at {follower} is {who}, which takes no path")
        if follower in routed:
            problems.append(f"line {line_no}: a second path for {follower}; the game keeps the last")
        routed.add(follower)
        for x, y in POINT.findall(rest):
            if not inside((int(x), int(y))):
                problems.append(f"line {line_no}: point ({x},{y}) is outside the level")
    linked_worked, linked_switches = set(), set()
    for line_no, value in src.conns:
        parts = value.split()
        linked_worked.add(one_cell(src, layer_grids, parts[0], line_no))
        linked_switches.add(one_cell(src, layer_grids, parts[1], line_no))
    for r in range(src.height):
        for c in range(src.width):
            cell = (c, src.height - r)
            if bare(tile[r][c]) in WORKED and cell not in linked_worked:
                problems.append(f"{tile[r][c]} at {cell} has no switch")
            if bare(tile[r][c]) in SWITCHES and cell not in linked_switches:
                problems.append(f"{tile[r][c]} at {cell} works nothing")
            if entity and bare(entity[r][c]) in PATH_NEEDED and cell not in routed:
                problems.append(f"{entity[r][c]} at {cell} has no path")
    return problems


def open_floor(src, layer_grids):
    """Bottom-row cells a creature could fall through out of the map; the game kills or removes it."""
    bottom = layer_grids["tile"][-1]
    holes = [c for c, cell in enumerate(bottom) if not (cell.endswith("WallMC") or cell.endswith("LedgeMC"))]
    if not holes:
        return []
    return [f"the floor is open at the bottom: no wall or ledge in the bottom row at column(s) "
            + ", ".join(str(c) for c in holes)]


def lint(src, layer_grids):
    """Rules every shipped level keeps; returns a list of problems."""
    problems = open_floor(src, layer_grids)
    everything = [cell for grid in layer_grids.values() for row in grid for cell in row]

    def count(template):
        return sum(1 for cell in everything if cell.replace("%", "").replace("+", "") == template)

    for template, wanted in (("PlayerMC", 1), ("CrossMC", 1)):
        if count(template) != wanted:
            problems.append(f"{count(template)} {template}, wanted {wanted}")
    if count("ExitMC") < 1:
        problems.append("no ExitMC")
    signs = {(9, 6), (14, 13), (19, 13), (32, 6), (4, 7)}
    for r, row in enumerate(layer_grids["tile"]):
        for c, cell in enumerate(row):
            if "SignMC" in cell and (c, src.height - r) not in signs:
                problems.append(f"sign at ({c},{src.height - r}) teaches nothing")
    return problems + lint_links(src, layer_grids)


def build(src):
    layer_grids = grids(src)
    layers = {}
    for layer in LAYER_NAMES:
        if layer in layer_grids:
            cells = [cell for row in layer_grids[layer] for cell in row]
            if any(cell != EMPTY for cell in cells):
                layers[layer] = rle(cells)
    start = (0, 0)
    for r, row in enumerate(layer_grids.get("entity", [])):
        for c, cell in enumerate(row):
            if cell.replace("%", "") == "PlayerMC":
                start = (c, src.height - r)
    level = {
        "level": {
            "name": src.name,
            "width": src.width,
            "height": src.height,
            "startX": start[0],
            "startY": start[1],
            "turnFrames": src.header["turnFrames"],
            "playerWalkPhase": src.header["playerWalkPhase"],
            "enemyWalkPhase": src.header["enemyWalkPhase"],
        },
        "layers": layers,
    }
    conn = connections(src, layer_grids)
    if conn:
        level["conn"] = conn
    route = paths(src, layer_grids)
    if route:
        level["paths"] = route
    return level, lint(src, layer_grids)


def write_if_changed(path, text, check, changed):
    old = path.read_text() if path.exists() else None
    if old == text:
        return
    changed.append(path)
    if not check:
        path.write_text(text)


def main(argv):
    check = "--check" in argv
    out_dir = OUT_DIR
    if "--out" in argv:
        at = argv.index("--out")
        out_dir = Path(argv[at + 1])
        argv = argv[:at] + argv[at + 2:]
    names = [a for a in argv if not a.startswith("--")]
    if out_dir != OUT_DIR:
        sources = [Path(n) for n in names]
    else:
        sources = [SRC_DIR / f"{n}.txt" for n in names] if names else sorted(SRC_DIR.glob("*.txt"))
    failed = False
    changed = []
    for path in sources:
        try:
            src = parse(path)
            level, problems = build(src)
        except (SourceError, OSError, ValueError) as error:
            print(f"error: {error}", file=sys.stderr)
            failed = True
            continue
        for problem in problems:
            print(f"{path.name}: {problem}", file=sys.stderr)
        if problems:
            failed = True
            continue
        stem = path.stem
        write_if_changed(out_dir / f"{stem}.json", json.dumps(level, indent=1) + "\n", check, changed)
        if src.solution:
            script = "\n".join(src.solution) + "\n"
            write_if_changed(out_dir / f"{stem}.solution", script, check, changed)
        print(f"{stem}: {src.width} x {src.height}")
    if check and changed:
        for path in changed:
            print(f"out of date: {path}", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
