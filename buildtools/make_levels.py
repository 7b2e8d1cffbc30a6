#!/usr/bin/env python3
"""Writes the stage files of the journey and the daily challenge into assets/Resources/Level/.

    python3 buildtools/make_levels.py [output folder]

Deterministic: the same script writes the same files. Each stage is a symmetric board: layer 0 on
the even keys, every layer above half a cell off the one below so that it half covers it, stacks at
the sides fanned by a tenth of a cell, and designer groups as rows or rings on the larger boards.
The content checker proves every stage winnable; run it after any change here.
"""

import json
import math
import os
import sys

# Patterns of layer 0: the order in which keys are taken, nearest first, and what the board looks like.
PATTERNS = {
    "square": lambda x, y: max(abs(x), abs(y)) + 0.01 * (abs(x) + abs(y)),
    "diamond": lambda x, y: abs(x) + abs(y) + 0.01 * abs(y),
    "round": lambda x, y: math.hypot(x, y),
    "wide": lambda x, y: math.hypot(x * 0.7, y * 1.3),
    "tall": lambda x, y: math.hypot(x * 1.3, y * 0.8),
    "cross": lambda x, y: min(abs(x), abs(y)) * 3 + max(abs(x), abs(y)) * 0.5,
    "ring": lambda x, y: abs(math.hypot(x, y) - 5.5) + 0.01 * abs(y),
    "hourglass": lambda x, y: abs(x) * 1.2 - abs(y) * 0.6 + 0.05 * abs(y) + 6,
}
PATTERN_ORDER = ["square", "diamond", "round", "wide", "cross", "tall", "ring", "hourglass"]


def layer_shares(total, layers):
    """Tiles per layer, bottom first: each layer a little smaller than the one below."""
    weights = [layers - i + 1.5 for i in range(layers)]
    shares = [int(total * w / sum(weights)) for w in weights]
    shares[0] += total - sum(shares)
    return shares


def pick_symmetric(candidates, count, taken_metric):
    """Takes keys nearest first, a key and its mirror together, until count tiles are taken."""
    chosen = []
    seen = set()
    for key in sorted(candidates, key=lambda k: (taken_metric(*k), abs(k[1]), -k[1], abs(k[0]))):
        if key in seen:
            continue
        mirror = (-key[0], key[1])
        size = 1 if key[0] == 0 else 2
        if len(chosen) + size > count:
            continue
        chosen.append(key)
        seen.add(key)
        if size == 2:
            chosen.append(mirror)
            seen.add(mirror)
        if len(chosen) == count:
            break
    return chosen


def build_layers(total, layers, pattern, half_width):
    """Layers bottom first; when a layer cannot hold its share, tiles move to another layer."""
    moves = [(0, 0, 0)] + [(amount, source, target) for amount in range(1, total // 3)
                           for source in reversed(range(layers)) for target in range(layers) if source != target]
    for amount, source, target in moves:
        shares = layer_shares(total, layers)
        shares[source] -= amount
        shares[target] += amount
        if shares[source] < 1:
            continue
        keys_by_layer = try_layers(shares, pattern, half_width)
        if sum(len(k) for k in keys_by_layer) == total and all(keys_by_layer):
            return keys_by_layer
    raise ValueError("no board of %d tiles in %d layers" % (total, layers))


def try_layers(shares, pattern, half_width):
    metric = PATTERNS[pattern]
    layers = len(shares)
    keys_by_layer = []
    carry = 0
    for layer in range(layers):
        want = shares[layer] + carry
        parity = layer % 2
        if layer == 0:
            candidates = [(x, y) for x in range(-half_width, half_width + 1, 2) for y in range(-8, 9, 2)]
        else:
            below = set(keys_by_layer[-1])
            candidates = []
            for x in range(-half_width + parity, half_width + 1, 2):
                for y in range(-8 + parity, 9, 2):
                    support = sum((x + dx, y + dy) in below for dx in (-1, 1) for dy in (-1, 1))
                    # Half covering: an upper tile rests on at least two tiles below.
                    if support >= 2:
                        candidates.append((x, y))
        chosen = pick_symmetric(candidates, want, metric)
        carry = want - len(chosen)
        keys_by_layer.append(chosen)
    if carry:
        # What the top could not hold goes back to the bottom layer, which always has room.
        extra = [(x, y) for x in range(-half_width, half_width + 1, 2) for y in range(-8, 9, 2)]
        extra = [k for k in extra if k not in set(keys_by_layer[0])]
        keys_by_layer[0] += pick_symmetric(extra, carry, metric)
    return keys_by_layer


def spawn_entries(triples, entries):
    base, extra = divmod(triples, entries)
    return [base + 1] * extra + [base] * (entries - extra)


def make_stage(number, tiles, layers, entries, pattern, stacks=0, stack_height=3, fans=(0, 0), groups=()):
    """One stage: `stacks` pairs of stacks at the sides, `groups` designer groups as ('row'|'ring', layer)."""
    stacked = stacks * 2 * stack_height
    plain = tiles - stacked
    half_width = 6 if stacks else 8
    keys_by_layer = build_layers(plain, layers, pattern, half_width)
    cells = []
    for layer, keys in enumerate(keys_by_layer):
        for x, y in sorted(keys, key=lambda k: (-k[1], k[0])):
            cells.append({"id": 0, "blockId": layer, "key": {"x": x, "y": y}, "isMulti": False, "direction": 0})
    next_group = 1
    for shape, layer in groups:
        mine = [c for c in cells if c["blockId"] == layer and c["id"] == 0]
        if shape == "row":
            # Three tiles across the middle row of the layer.
            row_y = min({c["key"]["y"] for c in mine}, key=abs)
            row = sorted((c for c in mine if c["key"]["y"] == row_y), key=lambda c: abs(c["key"]["x"]))
            members = [c for c in row if c["key"]["x"] == 0][:1] or []
            pairs = [c for c in row if c["key"]["x"] > 0]
            if members and pairs:
                members += [pairs[0]] + [c for c in row if c["key"]["x"] == -pairs[0]["key"]["x"]]
            else:
                members = []
        else:
            # Six tiles in a ring round the centre: three mirrored pairs.
            pairs = sorted((c for c in mine if c["key"]["x"] > 0),
                           key=lambda c: (abs(math.hypot(c["key"]["x"], c["key"]["y"]) - 3.5), -c["key"]["y"]))[:3]
            members = []
            for c in pairs:
                members += [c] + [m for m in mine if m["key"] == {"x": -c["key"]["x"], "y": c["key"]["y"]}]
            if len(members) != 6:
                members = []
        if members:
            for c in members:
                c["id"] = next_group
            next_group += 1
    multi = []
    for s in range(stacks):
        y = -6 + 12 * s if stacks > 1 else -6
        for side, fan in ((-8, fans[0]), (8, fans[1])):
            multi.append({"key": {"x": side, "y": y}, "direction": fan, "ids": [0] * stack_height,
                          "multiCellInfos": []})
    level = {
        "level": number,
        "cellSize": {"x": 100, "y": 100},
        "cellCount": 28,
        "blockCount": layers,
        "resultCapacity": 7,
        "blockInfos": [{"id": i, "direction": (0, 2, 3, 1)[i % 4]} for i in range(layers)],
        "cellInfos": cells,
        "rowCount": 0,
        "columnCount": 0,
        "spawnGroups": spawn_entries(tiles // 3, entries),
        "multiCellInfos": multi,
        "realGoldCount": 0,
        "fakeGoldCount": 0,
    }
    assert len(cells) + stacked == tiles, (number, len(cells), stacked, tiles)
    return level


def ramp(first, last, steps, index):
    return first + (last - first) * index // max(1, steps - 1)


def journey():
    """(file number, stage) for every stage of levels 1..36."""
    plan = {
        1: [(9, 2, 3)], 2: [(12, 2, 3)], 3: [(18, 2, 3)],
        4: [(24, 3, 4)], 5: [(27, 3, 5)], 6: [(30, 3, 6)],
        7: [(30, 3, 5), (33, 3, 5)], 8: [(33, 3, 6), (36, 3, 6)], 9: [(36, 3, 6), (36, 4, 6)],
        10: [(39, 4, 7), (39, 3, 7)], 11: [(42, 4, 7), (42, 4, 7)], 12: [(39, 3, 8), (42, 4, 8), (45, 4, 8)],
    }
    for level in range(13, 25):
        i = level - 13
        tiles = ramp(45, 72, 12, i) // 3 * 3
        layers = 3 + min(2, i // 4)
        entries = ramp(7, 12, 12, i)
        stages = 3 if level in (18, 24) else 2
        plan[level] = [(tiles + 3 * s, layers if s == 0 else min(5, layers + (s % 2)), entries) for s in range(stages)]
    for level in range(25, 37):
        i = level - 25
        tiles = ramp(60, 84, 12, i) // 3 * 3
        # Five layers only in the middle of the range; the last levels spread wider instead.
        layers = 5 if 4 <= i < 8 else 4
        entries = ramp(10, 16, 12, i)
        stages = 3 if level in (30, 36) else 2
        plan[level] = [(tiles + 3 * s, layers, entries) for s in range(stages)]
    out = []
    for level in range(1, 37):
        for s, (tiles, layers, entries) in enumerate(plan[level]):
            number = 100 * level + s + 1
            pattern = PATTERN_ORDER[(level + s) % len(PATTERN_ORDER)] if level > 3 else "square"
            stacks, height, fans, groups = 0, 3, (0, 0), []
            if level >= 8 and s == len(plan[level]) - 1:
                stacks = 1
            if level >= 13:
                stacks = 1 if tiles < 66 else 2
                height = min(layers, 3 + (level >= 25))
                fans = ((1, 3), (0, 2), (3, 1), (2, 0))[(level + s) % 4]
            if level >= 9:
                groups.append(("row", layers - 1))
            if level >= 13 and tiles >= 54:
                groups.append(("ring", 0))
            out.append((number, make_stage(number, tiles, layers, entries, pattern, stacks, height, fans, groups)))
    return out


def daily():
    out = []
    for i in range(10):
        number = 90001 + i
        tiles = (30, 33, 36, 39, 42, 45, 36, 39, 42, 45)[i]
        layers = 2 + (i % 2)
        entries = 4 + i * 4 // 9
        pattern = PATTERN_ORDER[i % len(PATTERN_ORDER)]
        groups = [("row", layers - 1)] if i >= 5 else []
        out.append((number, make_stage(number, tiles, layers, entries, pattern, groups=groups)))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Resources", "Level")
    os.makedirs(folder, exist_ok=True)
    for number, stage in journey() + daily():
        with open(os.path.join(folder, "%05d.txt" % number), "w", encoding="utf-8", newline="") as f:
            f.write(json.dumps(stage, separators=(",", ":")))


if __name__ == "__main__":
    main()
