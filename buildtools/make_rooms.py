#!/usr/bin/env python3
"""Writes the 24 decoration room packages from the decoration tables.

    python3 buildtools/make_rooms.py [--input FILE] [--groups FILE] [--positions FILE] [--out DIR]
                                     [--compare DIR]

Reads DecorationGroupConfig (rooms and their positions), DecorationPosConfig (pieces and colours of each
position) and the room input (default buildtools/rooms.json: package and component ids, which never
change once shipped, and the fixed child order of the rooms that have binding classes). Writes, per room
g, into DIR/placegroup<g>/ (default DIR: assets/Bundles):

  PlaceGroup<g>Package_desc.json  the package "PlaceGroup<g>Package" with the component "PlaceGroup<g>"
                                  (1480 x 2340): controller "operate"; children: a graph (the wall, not
                                  touchable), per position p the button p (one piece) or p_1 .. p_n (n
                                  pieces), instances of the game package's "PlaceBtn" showing the
                                  undecorated look, extra images of the room, the markers "L" + p,
                                  instances of "ReplaceLabel"; transitions "t0", "t1" (and the room's own)
  <p>-<k>.svg, <p>-<k>-<i>.svg    the looks, image items of the same names: k = 1 undecorated, k = 2 ..
                                  colours + 1 the variant drawn in colour k - 1 of the position
  <image>.svg                     the room's extra images (room 1's "DAGUANG")

Every file the script does not write is removed from those folders, so the folders hold exactly its
output. Output is deterministic: item ids of the looks come from a hash of the package id and the look's
name. --compare DIR2 then compares DIR's room folders with DIR2's and exits with 1 on any difference
(the test suite writes into a temporary folder and compares with the committed one).

It stops (exit code 1, naming the file, the item and the reason) when the tables cannot give rooms the
game can use: not 24 rooms with sorts 1..24, a position without a row, a colour that is no HTML colour,
a room with fixed children unlike its rows (pieces, positions), a sort-1 room without the guided
position, a room without ids.

SVG stays within what the renderer rasterises: paths, basic shapes, fills, strokes, gradients in user
space; no text, <use>, clip paths, masks or filters.
"""

import argparse
import filecmp
import hashlib
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOM_COUNT = 24
ALPHABET = "0123456789abcdefghijklmnopqrstuvwxyz"

# Positions sit on a grid of three columns inside the part of the frame that a tall phone shows.
COLUMNS = 3
GRID_LEFT, GRID_TOP, CELL_WIDTH, CELL_HEIGHT = 200, 520, 360, 420
PIECE_SIZE = 300
PIECE_GAP = 20

WALLS = ["#EFE6DA", "#E3EDE6", "#E8E4F0", "#F3E9D2", "#E0EAF2", "#F2E2E0"]
UNDECORATED_FILL = "#E4E4E4"
UNDECORATED_LINE = "#9A9A9A"


class Refusal(Exception):
    def __init__(self, file, item, reason):
        super().__init__(f"{file}: {item}: {reason}")


def load_json(path):
    try:
        with open(path, encoding="utf-8-sig") as f:
            return json.load(f)
    except (OSError, ValueError) as error:
        raise Refusal(os.path.basename(path), "(file)", f"cannot be read as JSON ({error})")


def table_rows(path):
    doc = load_json(path)
    if not isinstance(doc, dict) or not isinstance(doc.get("data"), list):
        raise Refusal(os.path.basename(path), "(file)", 'expected {"data": [rows]}')
    return doc["data"]


def parse_color(text):
    """(#RRGGBB, opacity) of an HTML colour "#RRGGBB" or "#AARRGGBB", as the game reads it; else None."""
    if not isinstance(text, str) or not re.fullmatch(r"#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})", text):
        return None
    if len(text) == 7:
        return text.upper(), 1.0
    return "#" + text[3:].upper(), int(text[1:3], 16) / 255


def shade(rgb, factor):
    channels = [int(rgb[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{max(0, min(255, round(c * factor))):02X}" for c in channels)


def piece_names(position, pieces):
    return [str(position)] if pieces == 1 else [f"{position}_{i}" for i in range(1, pieces + 1)]


def look_names(position, pieces, looks):
    if pieces == 1:
        return [[f"{position}-{k}"] for k in range(1, looks + 1)]
    return [[f"{position}-{k}-{i}" for i in range(1, pieces + 1)] for k in range(1, looks + 1)]


# ---- reading and checking ----

def read_tables(groups_path, positions_path, rooms_input):
    groups_file, positions_file = os.path.basename(groups_path), os.path.basename(positions_path)
    groups = table_rows(groups_path)
    rows = {}
    for row in table_rows(positions_path):
        if isinstance(row, dict) and isinstance(row.get("id"), int):
            rows[row["id"]] = row

    if len(groups) != ROOM_COUNT:
        raise Refusal(groups_file, "(rooms)", f"{len(groups)} rooms, expected {ROOM_COUNT}")
    sorts = sorted(g.get("sort") for g in groups if isinstance(g.get("sort"), int))
    if sorts != list(range(1, ROOM_COUNT + 1)):
        raise Refusal(groups_file, "(sorts)", f"sorts {sorts} are not 1..{ROOM_COUNT}, each once")

    rooms = []
    for group in groups:
        room_id = group.get("id")
        item = f"room {room_id}"
        positions = group.get("pos")
        if not isinstance(room_id, int) or not isinstance(positions, list) or not positions:
            raise Refusal(groups_file, item, "a room needs an id and a list of positions")
        if len(set(positions)) != len(positions):
            raise Refusal(groups_file, item, "a position is listed twice")
        entries = []
        for position in positions:
            row = rows.get(position)
            if row is None:
                raise Refusal(groups_file, item, f"position {position} has no row in {positions_file}")
            pieces = row.get("child")
            if not isinstance(pieces, int) or pieces < 1:
                raise Refusal(positions_file, f"position {position}", f"child {pieces!r} is no piece count")
            colours = row.get("color")
            if not isinstance(colours, list) or not colours:
                raise Refusal(positions_file, f"position {position}", "no colours")
            parsed = []
            for colour in colours:
                value = parse_color(colour)
                if value is None:
                    raise Refusal(positions_file, f"position {position}",
                                  f"colour {colour!r} is no HTML colour (#RRGGBB or #AARRGGBB)")
                parsed.append(value)
            entries.append({"id": position, "pieces": pieces, "colours": parsed})
        rooms.append({"id": room_id, "sort": group["sort"], "positions": entries})

    guide = rooms_input["guidePosition"]
    first = next(r for r in rooms if r["sort"] == 1)
    if guide not in [p["id"] for p in first["positions"]]:
        raise Refusal(groups_file, f"room {first['id']}",
                      f"the room of sort 1 lacks position {guide}, which the decoration guide points at")
    return sorted(rooms, key=lambda r: r["id"])


def read_input(path):
    name = os.path.basename(path)
    doc = load_json(path)
    for key in ("gamePackage", "placeBtn", "replaceLabel", "guidePosition", "frame", "rooms"):
        if key not in doc:
            raise Refusal(name, key, "missing")
    package_ids = set()
    for room_id, room in doc["rooms"].items():
        if not re.fullmatch(r"[0-9a-z]{8}", room.get("packageId", "")):
            raise Refusal(name, f"room {room_id}", "packageId is not 8 characters of 0-9 a-z")
        if not re.fullmatch(r"[0-9a-z]{6}", room.get("itemId", "")):
            raise Refusal(name, f"room {room_id}", "itemId is not 6 characters of 0-9 a-z")
        if room["packageId"] in package_ids:
            raise Refusal(name, f"room {room_id}", f"package id {room['packageId']} is used twice")
        package_ids.add(room["packageId"])
    return doc


def fixed_children(room, fixed, input_name, tables_name):
    """The child order of a room with a binding class, checked against the room's rows."""
    item = f"room {room['id']}"
    children = fixed["children"]
    graph, images = fixed.get("graph"), fixed.get("images", [])
    if not children or children[0] != graph:
        raise Refusal(input_name, item, f"the graph {graph!r} is not the first child")
    expected = {str(p["id"]): p["pieces"] for p in room["positions"]}
    pieces, markers, seen_marker = {}, [], False
    for child in children[1:]:
        if child in images:
            continue
        marker = re.fullmatch(r"L(\d+)", child)
        piece = re.fullmatch(r"(\d+)(?:_(\d+))?", child)
        if marker:
            seen_marker = True
            markers.append(marker.group(1))
        elif piece:
            if seen_marker:
                raise Refusal(input_name, item, f"button {child} comes after a marker")
            pieces.setdefault(piece.group(1), []).append(child)
        else:
            raise Refusal(input_name, item, f"child {child!r} is no position button, marker, graph or image")
    if len(set(children)) != len(children):
        raise Refusal(input_name, item, "a child is named twice")
    for position, count in expected.items():
        want = piece_names(int(position), count)
        got = sorted(pieces.get(position, []))
        if got != sorted(want):
            raise Refusal(input_name, item, f"position {position}: buttons {got}, but its row in {tables_name} "
                                            f"gives {count} piece(s): {want}")
    for position in pieces:
        if position not in expected:
            raise Refusal(input_name, item, f"buttons of position {position}, which {tables_name} does not give "
                                            "the room")
    if sorted(markers) != sorted(expected):
        raise Refusal(input_name, item, f"markers {sorted(markers)} differ from the positions {sorted(expected)} of "
                                            f"{tables_name}")
    return children


# ---- the package ----

def item_id(package_id, name, taken):
    salt = 0
    while True:
        digest = int(hashlib.sha1(f"{package_id}/{name}/{salt}".encode()).hexdigest(), 16)
        text = ""
        for _ in range(6):
            digest, rest = divmod(digest, len(ALPHABET))
            text += ALPHABET[rest]
        if text not in taken:
            taken.add(text)
            return text
        salt += 1


def layout(room):
    """Per position: its cell's centre and the boxes (x, y, w, h) of its pieces."""
    placed = {}
    for index, position in enumerate(room["positions"]):
        column, row = index % COLUMNS, index // COLUMNS
        cx = GRID_LEFT + CELL_WIDTH * column + CELL_WIDTH / 2
        cy = GRID_TOP + CELL_HEIGHT * row + CELL_HEIGHT / 2
        n = position["pieces"]
        width = (PIECE_SIZE - PIECE_GAP * (n - 1)) / n
        left = cx - PIECE_SIZE / 2
        boxes = [(left + i * (width + PIECE_GAP), cy - PIECE_SIZE / 2, width, PIECE_SIZE) for i in range(n)]
        placed[position["id"]] = {"centre": (cx, cy), "boxes": boxes}
    return placed


def number(value):
    return int(value) if float(value).is_integer() else round(value, 2)


def build_package(room, room_input, fixed, settings, input_name, tables_name):
    g = room["id"]
    package_id = room_input["packageId"]
    taken = {room_input["itemId"]}
    placed = layout(room)
    by_id = {p["id"]: p for p in room["positions"]}
    images = fixed.get("images", []) if fixed else []
    graph = fixed["graph"] if fixed else "n0"
    if fixed:
        order = fixed_children(room, fixed, input_name, tables_name)
    else:
        order = [graph]
        for p in room["positions"]:
            order += piece_names(p["id"], p["pieces"])
        order += ["L" + str(p["id"]) for p in room["positions"]]

    width, height = settings["frame"]
    files, look_items, image_items = {}, [], []
    for p in room["positions"]:
        boxes = placed[p["id"]]["boxes"]
        for k, names in enumerate(look_names(p["id"], p["pieces"], len(p["colours"]) + 1), start=1):
            colour = None if k == 1 else p["colours"][k - 2]
            for piece, name in enumerate(names):
                w, h = boxes[piece][2], boxes[piece][3]
                look_items.append({"id": item_id(package_id, name, taken), "name": name, "type": "image",
                                   "width": number(w), "height": number(h), "file": name + ".svg"})
                files[name + ".svg"] = look_svg(p["id"], piece, p["pieces"], w, h, colour)
    for name in images:
        image_items.append({"id": item_id(package_id, name, taken), "name": name, "type": "image",
                            "width": width, "height": 900, "file": name + ".svg"})
        files[name + ".svg"] = light_svg(width, 900)

    children = []
    for name in order:
        marker = re.fullmatch(r"L(\d+)", name)
        piece = re.fullmatch(r"(\d+)(?:_(\d+))?", name)
        if name == graph:
            children.append({"name": name, "kind": "graph", "x": 0, "y": 0, "width": width, "height": height,
                             "touchable": False, "shape": "rect", "fillColor": WALLS[(g - 1) % len(WALLS)]})
        elif name in images:
            children.append({"name": name, "kind": "image", "src": name, "x": 0, "y": 0, "touchable": False,
                             "alpha": 0.8})
        elif marker:
            cx, cy = placed[int(marker.group(1))]["centre"]
            children.append({"name": name, "kind": "component", "src": settings["replaceLabel"],
                             "x": number(cx), "y": number(cy), "pivotX": 0.5, "pivotY": 0.5, "pivotAsAnchor": True})
        elif piece:
            position = int(piece.group(1))
            index = int(piece.group(2)) - 1 if piece.group(2) else 0
            x, y, w, h = placed[position]["boxes"][index]
            look = look_names(position, by_id[position]["pieces"], 1)[0][index]
            children.append({"name": name, "kind": "component", "src": settings["placeBtn"],
                             "x": number(x), "y": number(y), "width": number(w), "height": number(h), "icon": look})
    transitions = [{"name": "t0", "items": [{"time": 0, "target": "", "property": "alpha", "duration": 0.3,
                                             "from": 0, "to": 1}]},
                   {"name": "t1", "items": [{"time": 0, "target": "", "property": "alpha", "duration": 0.3,
                                             "from": 1, "to": 0}]}]
    for extra in (fixed.get("transitions", ["t0", "t1"]) if fixed else ["t0", "t1"])[2:]:
        transitions.append({"name": extra, "times": -1, "items": [
            {"time": 0, "target": graph, "property": "alpha", "duration": 0.6, "from": 1, "to": 0.85,
             "ease": "InOutSine"},
            {"time": 0.6, "target": graph, "property": "alpha", "duration": 0.6, "from": 0.85, "to": 1,
             "ease": "InOutSine"}]})
    component = {"id": room_input["itemId"], "name": f"PlaceGroup{g}", "type": "component",
                 "width": width, "height": height}
    if fixed and fixed.get("bind"):
        component["bind"] = True
    component["controllers"] = [{"name": "operate", "pages": ["normal", "operate"]}]
    component["children"] = children
    component["transitions"] = transitions
    package = {"name": f"PlaceGroup{g}Package", "id": package_id, "dependencies": [settings["gamePackage"]],
               "items": [component] + image_items + look_items}
    files[f"PlaceGroup{g}Package_desc.json"] = package_json(package)
    return files


def package_json(package):
    # One item a line keeps the diff of a table change readable.
    head = {k: v for k, v in package.items() if k != "items"}
    lines = json.dumps(head, ensure_ascii=False)[:-1] + ', "items": ['
    body = ",\n".join(json.dumps(item, ensure_ascii=False) for item in package["items"])
    return lines + "\n" + body + "\n]}\n"


# ---- art ----

def look_svg(position, piece, pieces, w, h, colour):
    """A piece of furniture: an undecorated outline (colour None) or the piece in the variant's colour."""
    if colour is None:
        fill, line, opacity, dash = UNDECORATED_FILL, UNDECORATED_LINE, 1.0, ' stroke-dasharray="18 12"'
        accent = UNDECORATED_LINE
    else:
        (fill, opacity), dash = colour, ""
        line, accent = shade(fill, 0.55), shade(fill, 1.25)
    shape = (position + piece) % 4 if pieces == 1 else 4 + piece % 2
    w, h = number(w), number(h)
    m = 12  # stroke margin
    parts = []
    style = f'fill="{fill}" fill-opacity="{opacity:g}" stroke="{line}" stroke-width="8"{dash}'
    if shape == 0:  # sofa
        parts.append(f'<rect x="{m}" y="{h * 0.35:g}" width="{w - 2 * m:g}" height="{h * 0.5:g}" rx="30" {style}/>')
        parts.append(f'<rect x="{m + 20}" y="{h * 0.15:g}" width="{w - 2 * m - 40:g}" height="{h * 0.3:g}" rx="24" '
                     f'{style}/>')
        parts.append(f'<rect x="{m + 10}" y="{h * 0.85:g}" width="20" height="{h * 0.12:g}" fill="{line}"/>')
        parts.append(f'<rect x="{w - m - 30:g}" y="{h * 0.85:g}" width="20" height="{h * 0.12:g}" fill="{line}"/>')
    elif shape == 1:  # lamp
        parts.append(f'<path d="M{w * 0.25:g} {h * 0.4:g} L{w * 0.75:g} {h * 0.4:g} L{w * 0.62:g} {m} '
                     f'L{w * 0.38:g} {m} Z" {style}/>')
        parts.append(f'<rect x="{w * 0.46:g}" y="{h * 0.4:g}" width="{w * 0.08:g}" height="{h * 0.45:g}" '
                     f'fill="{line}"/>')
        parts.append(f'<ellipse cx="{w / 2:g}" cy="{h * 0.88:g}" rx="{w * 0.28:g}" ry="{h * 0.07:g}" {style}/>')
    elif shape == 2:  # table
        parts.append(f'<rect x="{m}" y="{h * 0.3:g}" width="{w - 2 * m:g}" height="{h * 0.14:g}" rx="10" {style}/>')
        parts.append(f'<rect x="{w * 0.15:g}" y="{h * 0.44:g}" width="{w * 0.1:g}" height="{h * 0.5:g}" {style}/>')
        parts.append(f'<rect x="{w * 0.75:g}" y="{h * 0.44:g}" width="{w * 0.1:g}" height="{h * 0.5:g}" {style}/>')
    elif shape == 3:  # plant in a pot
        parts.append(f'<ellipse cx="{w / 2:g}" cy="{h * 0.35:g}" rx="{w * 0.35:g}" ry="{h * 0.28:g}" {style}/>')
        parts.append(f'<path d="M{w * 0.3:g} {h * 0.62:g} L{w * 0.7:g} {h * 0.62:g} L{w * 0.62:g} {h - m:g} '
                     f'L{w * 0.38:g} {h - m:g} Z" fill="{accent}" stroke="{line}" stroke-width="8"/>')
    else:  # one door of a two-piece cabinet
        parts.append(f'<rect x="{m}" y="{m}" width="{w - 2 * m:g}" height="{h - 2 * m:g}" rx="14" {style}/>')
        knob = w - m - 26 if shape == 4 else m + 26
        parts.append(f'<circle cx="{knob:g}" cy="{h / 2:g}" r="9" fill="{line}"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" viewBox="0 0 {w:g} {h:g}">'
            + "".join(parts) + "</svg>\n")


def light_svg(w, h):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs><radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="{w / 2:g}" cy="0" r="{h:g}">'
            '<stop offset="0" stop-color="#FFF6D8" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#FFF6D8" stop-opacity="0"/></radialGradient></defs>'
            f'<rect width="{w}" height="{h}" fill="url(#glow)"/></svg>\n')


# ---- writing ----

def write_rooms(out, packages):
    for g, files in packages.items():
        folder = os.path.join(out, f"placegroup{g}")
        os.makedirs(folder, exist_ok=True)
        for name in sorted(os.listdir(folder)):
            if name not in files and os.path.isfile(os.path.join(folder, name)):
                os.remove(os.path.join(folder, name))
        for name, text in files.items():
            path = os.path.join(folder, name)
            data = text.encode("utf-8")
            if os.path.exists(path):
                with open(path, "rb") as f:
                    if f.read() == data:
                        continue
            with open(path, "wb") as f:
                f.write(data)


def compare(out, committed, rooms):
    differences = []
    for g in rooms:
        mine, theirs = os.path.join(out, f"placegroup{g}"), os.path.join(committed, f"placegroup{g}")
        names = set(os.listdir(mine)) | (set(os.listdir(theirs)) if os.path.isdir(theirs) else set())
        for name in sorted(names):
            a, b = os.path.join(mine, name), os.path.join(theirs, name)
            if not os.path.exists(b):
                differences.append(f"placegroup{g}/{name}: not committed")
            elif not os.path.exists(a):
                differences.append(f"placegroup{g}/{name}: committed but no longer written")
            elif not filecmp.cmp(a, b, shallow=False):
                differences.append(f"placegroup{g}/{name}: differs")
    return differences


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the decoration room packages.")
    jsons = os.path.join(ROOT, "assets", "Resources", "Jsons")
    parser.add_argument("--input", default=os.path.join(ROOT, "buildtools", "rooms.json"))
    parser.add_argument("--groups", default=os.path.join(jsons, "DecorationGroupConfig.json"))
    parser.add_argument("--positions", default=os.path.join(jsons, "DecorationPosConfig.json"))
    parser.add_argument("--out", default=os.path.join(ROOT, "assets", "Bundles"))
    parser.add_argument("--compare", help="a folder of committed rooms to compare the output with")
    args = parser.parse_args(argv)
    input_name = os.path.basename(args.input)
    try:
        settings = read_input(args.input)
        rooms = read_tables(args.groups, args.positions, settings)
        packages = {}
        for room in rooms:
            room_input = settings["rooms"].get(str(room["id"]))
            if room_input is None:
                raise Refusal(input_name, f"room {room['id']}", "no package and item ids")
            fixed = room_input if "children" in room_input else None
            packages[room["id"]] = build_package(room, room_input, fixed, settings, input_name,
                                                 os.path.basename(args.positions))
    except Refusal as refusal:
        print(f"make_rooms: {refusal}", file=sys.stderr)
        return 1
    write_rooms(args.out, packages)
    if args.compare:
        differences = compare(args.out, args.compare, packages)
        for line in differences:
            print(f"make_rooms: {line}", file=sys.stderr)
        if differences:
            print("make_rooms: the committed rooms are not the output of the tables; run buildtools/make_rooms.py",
                  file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
