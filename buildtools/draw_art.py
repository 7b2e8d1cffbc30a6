#!/usr/bin/env python3
"""Draws the game's play art and the pictures of the game package as SVG files.

    python3 buildtools/draw_art.py [--assets DIR] [--check]

Writes, under DIR (default: the assets/ folder next to this script's folder):

  Resources/Atlas/Square/方块图标<k>.svg      tile icons, 136 x 136, kinds 1 .. max(27, last kind of
                                              TileGroupConfig); 方块-问号2.svg, a covered stacked tile
  Resources/Atlas/SquareGold/方块图标<k>.svg  the same icons cast in gold, 136 x 136
  Resources/Atlas/SquareGold/Mask<n>.svg      the gold cover of a tile, n = 1..4: 4 whole, each lower
                                              number more broken; an opaque gold face for the gold
                                              icon to be drawn on, 136 x 136
  Resources/Atlas/LevelBoxReward/<kind>.svg   box rewards by the member names of LevelBoxReward, 128 x 128
  Resources/Atlas/ThemeIcon/<unlockName>.svg  one per ThemeConfigInfo row, 180 x 180
  Resources/Sprites/Theme/背景<id>.svg         one board background per theme row, 1080 x 1920
  Bundles/gameui/<item>.svg                   pictures of the game package named by the tables: flags
                                              (150 x 100), shop products (180 x 180), cards (240 x 320),
                                              group frames (960 x 440 tile groups, 960 x 360 journey)
  Bundles/gameui/bundle.json                  package items that are the same picture as a file above
                                              (tile icons, theme icons, prop and reward pictures),
                                              listed by path instead of stored twice

The names come from the tables in Resources/Jsons, so a row whose picture has no drawing here stops
the script with the list of what is missing. Output is deterministic (no clock; scattered details come
from seeded generators): the same script gives the same bytes, and the files are committed. --check
writes nothing and exits with 1 when a file on disk differs from what the script draws. A file the
script no longer draws is not deleted.

The SVG stays inside what SDL2_image rasterises: paths, basic shapes, fills and strokes, linear and
radial gradients in user space (the bounding-box form renders wrongly there), transforms. No text,
<use>, clip paths, masks or filters; anything clipped is cut by hand (see Clipped).

Tile icons sit on a transparent ground (the tile template draws the face, a light cream, and the
shade). Each kind is one bold silhouette about 70 % of the tile with a dark outline, no detail finer
than 6 units, and differs from every other kind in shape and in colour; tests/art checks that the
32 x 32 renderings of every pair differ.
"""

import argparse
import json
import math
import random
import re
import sys
from pathlib import Path

OUTLINE = "#2E2238"
TILE = 136
REWARD = 128
THEME_ICON = 180
SHOP = 180
CARD_W, CARD_H = 240, 320
FLAG_W, FLAG_H = 150, 100
SCREEN_W, SCREEN_H = 1080, 1920

BOX_REWARDS = ["UnLimitSecond", "CoinCount", "FlowerCount", "UndoCount", "RefreshCount", "PlaceCount",
               "RemindCount"]
# Package pictures that are the same as a box reward icon.
REWARD_PICTURES = {"体力标": "UnLimitSecond", "金币标": "CoinCount", "家装币标": "FlowerCount",
                   "后退标": "UndoCount", "撤回标": "PlaceCount", "刷新标": "RefreshCount",
                   "提示标": "RemindCount"}


# ---------------------------------------------------------------------------------------------------
# SVG text

def num(v):
    r = round(float(v), 1)
    return str(int(r)) if r == int(r) else repr(r)


def attrs(a):
    out = []
    for key, value in a.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        out.append(f'{name}="{num(value) if isinstance(value, (int, float)) else value}"')
    return " ".join(out)


def el(tag, **a):
    return f"<{tag} {attrs(a)}/>"


def group(body, **a):
    return f"<g {attrs(a)}>{body}</g>" if a else body


def doc(width, height, body, defs=""):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n')
    return head + (f"<defs>{defs}</defs>\n" if defs else "") + body + "\n</svg>\n"


def stops(items):
    out = []
    for item in items:
        offset, colour = item[0], item[1]
        opacity = f' stop-opacity="{num(item[2])}"' if len(item) > 2 else ""
        out.append(f'<stop offset="{num(offset)}" stop-color="{colour}"{opacity}/>')
    return "".join(out)


def linear(gid, x1, y1, x2, y2, items):
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{num(x1)}" y1="{num(y1)}" '
            f'x2="{num(x2)}" y2="{num(y2)}">{stops(items)}</linearGradient>')


def radial(gid, cx, cy, r, items):
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{num(cx)}" cy="{num(cy)}" '
            f'r="{num(r)}">{stops(items)}</radialGradient>')


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if closed else "")


# ---------------------------------------------------------------------------------------------------
# Geometry: shapes are (tag, attributes) pairs, drawn later with a fill or a stroke.

def circle(cx, cy, r):
    return ("circle", {"cx": cx, "cy": cy, "r": r})


def ellipse(cx, cy, rx, ry, rot=0):
    a = {"cx": cx, "cy": cy, "rx": rx, "ry": ry}
    if rot:
        a["transform"] = f"rotate({num(rot)} {num(cx)} {num(cy)})"
    return ("ellipse", a)


def rect(x, y, w, h, r=0, rot=0):
    a = {"x": x, "y": y, "width": w, "height": h}
    if r:
        a["rx"] = r
    if rot:
        a["transform"] = f"rotate({num(rot)} {num(x + w / 2)} {num(y + h / 2)})"
    return ("rect", a)


def path(d, **extra):
    return ("path", {"d": d, **extra})


def polygon(points):
    return ("polygon", {"points": pts(points)})


def shape_el(shape, **a):
    tag, geometry = shape
    return f"<{tag} {attrs({**geometry, **a})}/>"


def arc_points(cx, cy, rx, ry, a0, a1, steps=24, rot=0):
    """Points on an ellipse from angle a0 to a1 (degrees, y down), rotated by rot about the centre."""
    out = []
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    for i in range(steps + 1):
        t = math.radians(a0 + (a1 - a0) * i / steps)
        x, y = rx * math.cos(t), ry * math.sin(t)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def star_points(cx, cy, outer, inner, count=5, rot=-90):
    out = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        t = math.radians(rot + i * 180 / count)
        out.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return out


def ring(cx, cy, outer, inner, wobble=0, lobes=0):
    """A ring as one even-odd path; the outer edge may wave."""
    def edge(radius, wave, reverse):
        points = []
        for i in range(72):
            t = 2 * math.pi * i / 72
            r = radius + (wave * math.sin(lobes * t) if lobes else 0)
            points.append((cx + r * math.cos(t), cy + r * math.sin(t)))
        return points[::-1] if reverse else points
    d = poly_d(edge(outer, wobble, False)) + " " + poly_d(edge(inner, 0, True))
    return path(d, fill_rule="evenodd")


def crescent(cx, cy, r, ox, oy, cut):
    """The part of circle (cx, cy, r) outside circle (cx + ox, cy + oy, cut), sampled."""
    ix, iy = cx + ox, cy + oy
    outside = []
    for i in range(180):
        t = 2 * math.pi * i / 180
        x, y = cx + r * math.cos(t), cy + r * math.sin(t)
        outside.append(math.hypot(x - ix, y - iy) >= cut)
    # Start just after an inside-to-outside change so the outer arc is one run.
    start = next(i for i in range(180) if outside[i] and not outside[i - 1])
    outer = []
    for k in range(180):
        i = (start + k) % 180
        if not outside[i]:
            break
        t = 2 * math.pi * i / 180
        outer.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    # Back along the cutting circle, through the part that lies inside the first.
    ex, ey = outer[-1]
    sx, sy = outer[0]
    a_end = math.atan2(ey - iy, ex - ix)
    a_start = math.atan2(sy - iy, sx - ix)
    span = (a_start - a_end) % (2 * math.pi)
    inner = []
    for k in range(1, 48):
        t = a_end - (2 * math.pi - span) * k / 48
        inner.append((ix + cut * math.cos(t), iy + cut * math.sin(t)))
    # Whichever way round lies inside the first circle is the cut edge.
    if any(math.hypot(x - cx, y - cy) > r + 0.5 for x, y in inner):
        inner = [(ix + cut * math.cos(a_end + span * k / 48), iy + cut * math.sin(a_end + span * k / 48))
                 for k in range(1, 48)]
    return polygon(outer + inner)


def band_x(cx, cy, rx, ry, x0, x1):
    """The part of an ellipse between two verticals."""
    top, bottom = [], []
    for i in range(13):
        x = x0 + (x1 - x0) * i / 12
        u = max(0.0, 1 - ((x - cx) / rx) ** 2)
        h = ry * math.sqrt(u)
        top.append((x, cy - h))
        bottom.append((x, cy + h))
    return polygon(top + bottom[::-1])


def band_y(cx, cy, rx, ry, y0, y1):
    """The part of an ellipse between two horizontals."""
    left, right = [], []
    for i in range(13):
        y = y0 + (y1 - y0) * i / 12
        u = max(0.0, 1 - ((y - cy) / ry) ** 2)
        w = rx * math.sqrt(u)
        left.append((cx - w, y))
        right.append((cx + w, y))
    return polygon(left + right[::-1])


def spiral(cx, cy, r0, r1, turns, a0=0):
    points = []
    steps = int(turns * 36)
    for i in range(steps + 1):
        f = i / steps
        t = math.radians(a0) + 2 * math.pi * turns * f
        r = r0 + (r1 - r0) * f
        points.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return path(poly_d(points, closed=False))


def mirror(points, axis):
    return [(2 * axis - x, y) for x, y in points]


# ---------------------------------------------------------------------------------------------------
# Silhouettes: every part's outline goes down first, then every fill, so parts of one figure merge
# into one shape with one dark edge; `edge` adds a dark line round a part where parts must show.

def fill(shape, colour, edge=0):
    return ("fill", shape, colour, edge)


def line(shape, colour, width):
    return ("line", shape, colour, width)


def silhouette(parts, outline=8, ink=OUTLINE):
    back, front = [], []
    for kind, shape, colour, size in parts:
        if kind == "fill":
            back.append(shape_el(shape, fill=ink, stroke=ink, stroke_width=outline * 2,
                                 stroke_linejoin="round"))
            extra = {"stroke": ink, "stroke_width": size, "stroke_linejoin": "round"} if size else {}
            front.append(shape_el(shape, fill=colour, **extra))
        else:
            back.append(shape_el(shape, fill="none", stroke=ink, stroke_width=size + outline * 2,
                                 stroke_linecap="round", stroke_linejoin="round"))
            front.append(shape_el(shape, fill="none", stroke=colour, stroke_width=size, stroke_linecap="round",
                                  stroke_linejoin="round"))
    return "".join(back) + "".join(front)


def paint(shape, colour, **a):
    return shape_el(shape, fill=colour, **a)


def stroke(shape, colour, width, **a):
    return shape_el(shape, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
                    stroke_linejoin="round", **a)


def shine(cx, cy, rx, ry, rot=0, opacity=0.55):
    return paint(ellipse(cx, cy, rx, ry, rot), "#FFFFFF", opacity=opacity)


# ---------------------------------------------------------------------------------------------------
# Tile icons, drawn on the whole 136 x 136 tile and fitted to about 70 % of it (DRAWN_TILES below).

def tile_ladybug():
    body = silhouette([fill(circle(68, 36, 19), OUTLINE), fill(circle(68, 76, 40), "#E53935")])
    spots = "".join(paint(circle(x, y, r), OUTLINE) for x, y, r in
                    [(49, 64, 9), (87, 64, 9), (47, 92, 8), (89, 92, 8), (68, 104, 7)])
    return (body + stroke(path("M68 40 L68 114"), OUTLINE, 7) + spots +
            paint(circle(60, 31, 5), "#FFFFFF") + paint(circle(76, 31, 5), "#FFFFFF") +
            shine(50, 54, 9, 5, -30))


def tile_snail():
    body = path("M18 108 C18 97 30 95 44 95 L90 95 C94 80 96 66 104 61 C114 56 122 66 118 80 "
                "C114 96 112 106 102 110 L26 112 C20 112 18 110 18 108 Z")
    parts = [fill(body, "#F5D9A8"), fill(circle(60, 68, 34), "#F4A340")]
    stalks = stroke(path("M104 62 L98 40"), OUTLINE, 7) + stroke(path("M112 62 L118 40"), OUTLINE, 7)
    return (stalks + silhouette(parts) + paint(circle(98, 40, 6), OUTLINE) + paint(circle(118, 40, 6), OUTLINE) +
            stroke(spiral(60, 68, 4, 27, 2.3, 200), "#8A4B14", 7) + paint(circle(110, 74, 4), OUTLINE) +
            shine(46, 48, 8, 5, -35))


def tile_butterfly():
    parts = [line(path("M64 44 Q58 30 50 22"), OUTLINE, 7), line(path("M72 44 Q78 30 86 22"), OUTLINE, 7),
             fill(ellipse(44, 52, 25, 20, -30), "#A070E0"), fill(ellipse(92, 52, 25, 20, 30), "#A070E0"),
             fill(ellipse(48, 88, 17, 20, 25), "#A070E0"), fill(ellipse(88, 88, 17, 20, -25), "#A070E0"),
             fill(ellipse(68, 72, 9, 34), OUTLINE)]
    spots = "".join(paint(circle(x, y, r), "#FFE08A") for x, y, r in
                    [(40, 50, 9), (96, 50, 9), (48, 92, 7), (88, 92, 7)])
    return silhouette(parts) + spots + paint(circle(50, 22, 6), OUTLINE) + paint(circle(86, 22, 6), OUTLINE)


def tile_frog():
    parts = [fill(circle(44, 46, 17), "#55B948"), fill(circle(92, 46, 17), "#55B948"),
             fill(ellipse(68, 80, 47, 32), "#55B948")]
    eyes = "".join(paint(circle(x, 46, 11), "#FFFFFF") + paint(circle(x, 47, 6), OUTLINE) for x in (44, 92))
    return (silhouette(parts) + paint(ellipse(68, 96, 26, 12), "#BEE89A") + eyes +
            stroke(path("M44 82 Q68 100 92 82"), OUTLINE, 7) +
            paint(circle(34, 84, 6), "#F49AA0") + paint(circle(102, 84, 6), "#F49AA0"))


def tile_bee():
    parts = [fill(ellipse(56, 40, 15, 21, -25), "#DDF3FF"), fill(ellipse(84, 40, 15, 21, 25), "#DDF3FF"),
             fill(polygon([(100, 70), (122, 80), (100, 90)]), OUTLINE),
             fill(ellipse(66, 80, 42, 30), "#FFCA28")]
    stripes = paint(band_x(66, 80, 42, 30, 62, 74), OUTLINE) + paint(band_x(66, 80, 42, 30, 86, 96), OUTLINE)
    return (silhouette(parts) + stripes + paint(circle(40, 74, 6), OUTLINE) +
            stroke(path("M34 90 Q42 96 50 90"), OUTLINE, 7) + shine(44, 62, 9, 5, -25))


def tile_bluebird():
    tail = polygon([(96, 66), (122, 50), (118, 90)])
    crest = path("M52 40 Q58 22 70 34 Q74 24 82 36 Z")
    parts = [fill(tail, "#3D8BEF"), fill(crest, "#3D8BEF"), fill(polygon([(32, 68), (14, 78), (32, 86)]), "#FFB23E"),
             fill(circle(64, 74, 38), "#3D8BEF")]
    return (silhouette(parts) + paint(ellipse(56, 92, 24, 15), "#BFE0FF") +
            paint(ellipse(80, 78, 19, 12, -20), "#2A6CC8", stroke=OUTLINE, stroke_width=7) +
            paint(circle(50, 64, 7), OUTLINE) + paint(circle(52, 62, 4), "#FFFFFF"))


def tile_cherries():
    parts = [line(path("M44 70 Q54 40 82 24"), "#4E7A24", 7), line(path("M92 74 Q90 46 82 24"), "#4E7A24", 7),
             fill(path("M82 24 C92 10 110 14 118 24 C106 34 92 32 82 24 Z"), "#6CBF3C"),
             fill(circle(44, 90, 25), "#C2185B"), fill(circle(92, 94, 25), "#C2185B")]
    return silhouette(parts) + shine(36, 82, 8, 5, -40) + shine(84, 86, 8, 5, -40)


def tile_pear():
    body = path("M68 32 C80 32 82 46 86 58 C106 70 112 92 104 104 C96 118 40 118 32 104 "
                "C24 92 30 70 50 58 C54 46 56 32 68 32 Z")
    parts = [line(path("M68 34 L72 18"), "#7A4A22", 7), fill(ellipse(88, 24, 14, 7, -25), "#4CAF50"),
             fill(body, "#B5CF3A")]
    return silhouette(parts) + shine(48, 86, 7, 14, 15) + paint(circle(60, 104, 4), "#8DA22A")


def tile_grapes():
    berries = [(38, 54), (68, 54), (98, 54), (53, 80), (83, 80), (68, 106)]
    parts = [line(path("M68 40 L66 20"), "#7A4A22", 7), fill(ellipse(86, 28, 16, 9, -20), "#5DAE3B")]
    parts += [fill(circle(x, y, 16), "#6A1B9A", 7) for x, y in berries]
    highlights = "".join(paint(circle(x - 5, y - 5, 5), "#C592E6") for x, y in berries)
    return silhouette(parts) + highlights


def tile_orange():
    # Half a slice: the flat top and light flesh keep it apart from the round fruit.
    rind = polygon(arc_points(68, 50, 54, 54, 0, 180, 36))
    flesh = polygon(arc_points(68, 50, 44, 44, 0, 180, 30))
    spokes = "".join(stroke(path(f"M68 50 L{num(68 + 42 * math.cos(math.radians(a)))} "
                                 f"{num(50 + 42 * math.sin(math.radians(a)))}"), "#FFF4D6", 7)
                     for a in (30, 60, 90, 120, 150))
    return (silhouette([fill(rind, "#FB8C00")]) + paint(flesh, "#FFC45C") + spokes +
            stroke(path("M14 50 L122 50"), OUTLINE, 7) + paint(circle(68, 54, 6), "#FFF4D6"))


def tile_peach():
    body = path("M68 46 C60 28 22 30 22 70 C22 100 46 116 68 116 C90 116 114 100 114 70 C114 30 76 28 68 46 Z")
    parts = [fill(ellipse(84, 30, 16, 8, -30), "#6CBF3C"), fill(body, "#F9A8B8")]
    return (silhouette(parts) + stroke(path("M68 50 Q56 80 66 110"), "#D8708A", 7) +
            paint(ellipse(92, 84, 14, 18), "#FFC6A8", opacity=0.8) + shine(40, 66, 7, 11, 20))


def tile_lemon():
    parts = [fill(ellipse(24, 86, 12, 8, -25), "#FFF06A"), fill(ellipse(112, 58, 12, 8, -25), "#FFF06A"),
             fill(ellipse(68, 72, 44, 32, -25), "#FFF06A"),
             fill(path("M88 42 C92 26 108 22 116 28 C110 40 98 44 88 42 Z"), "#6CBF3C")]
    return silhouette(parts) + paint(ellipse(78, 84, 26, 12, -25), "#F2D43A") + shine(54, 62, 12, 6, -25)


def tile_croissant():
    parts = [fill(ellipse(28, 94, 10, 15, -50), "#E0A040", 7), fill(ellipse(108, 94, 10, 15, 50), "#E0A040", 7),
             fill(ellipse(43, 78, 16, 23, -35), "#E0A040", 7), fill(ellipse(93, 78, 16, 23, 35), "#E0A040", 7),
             fill(ellipse(68, 68, 21, 28), "#E0A040", 7)]
    return silhouette(parts) + shine(62, 54, 8, 5, -20) + shine(36, 68, 6, 4, -35)


def tile_cupcake():
    cup = polygon([(34, 80), (102, 80), (92, 116), (44, 116)])
    parts = [fill(cup, "#FFD54F"), fill(ellipse(68, 76, 40, 15), "#EC5A96"), fill(ellipse(68, 60, 30, 14), "#EC5A96"),
             fill(ellipse(68, 45, 18, 11), "#EC5A96"), fill(circle(68, 28, 10), "#D32F2F")]
    ridges = "".join(stroke(path(f"M{x0} 88 L{x1} 112"), "#E0A21A", 7) for x0, x1 in [(52, 56), (68, 68), (84, 80)])
    return silhouette(parts) + ridges + shine(52, 60, 8, 4, -10) + paint(circle(64, 24, 4), "#FFFFFF")


def tile_donut():
    sprinkles = ""
    for i, colour in enumerate(["#FFE066", "#8FD3FF", "#FFFFFF", "#FF8FB8", "#FFE066", "#8FD3FF", "#FFFFFF",
                                "#FF8FB8"]):
        t = math.radians(i * 45 + 20)
        r = 29
        x, y = 68 + r * math.cos(t), 70 + r * math.sin(t)
        dx, dy = 5 * math.cos(t + 1.2), 5 * math.sin(t + 1.2)
        sprinkles += stroke(path(f"M{num(x - dx)} {num(y - dy)} L{num(x + dx)} {num(y + dy)}"), colour, 7)
    return (silhouette([fill(ring(68, 70, 46, 15), "#E6A85C")]) +
            paint(ring(68, 70, 41, 18, wobble=4, lobes=9), "#6B3E26") + sprinkles)


def tile_bread():
    loaf = path("M22 100 C22 60 40 42 68 42 C96 42 114 60 114 100 Q114 112 102 112 L34 112 Q22 112 22 100 Z")
    slashes = "".join(stroke(path(f"M{x} 62 L{x + 14} 84"), "#B0703A", 7) for x in (40, 60, 80))
    return (silhouette([fill(loaf, "#E9B872")]) + paint(rect(26, 94, 84, 14, 7), "#C98B4F") + slashes +
            shine(46, 54, 10, 5, -20))


def tile_cake():
    slice_ = polygon([(20, 86), (114, 48), (116, 112), (20, 112)])
    parts = [fill(slice_, "#FFE4A8"), fill(circle(100, 36, 13), "#E53950"),
             fill(polygon([(94, 24), (100, 16), (108, 24)]), "#4CAF50")]
    jam = paint(polygon([(20, 98), (115, 72), (115, 84), (20, 106)]), "#E94F64")
    icing = paint(polygon([(20, 86), (114, 48), (114, 60), (20, 94)]), "#FFFFFF")
    return silhouette(parts) + icing + jam + stroke(path("M20 86 L20 112"), OUTLINE, 7) + shine(96, 32, 5, 3, -30)


def tile_macaron():
    parts = [fill(rect(22, 34, 92, 32, 16), "#7ED6C0"), fill(rect(26, 62, 84, 14, 7), "#FFF6E0"),
             fill(rect(22, 72, 92, 32, 16), "#7ED6C0")]
    return (silhouette(parts) + stroke(path("M30 64 L106 64"), OUTLINE, 7) +
            stroke(path("M30 74 L106 74"), OUTLINE, 7) +
            shine(48, 44, 14, 5) + paint(rect(34, 90, 68, 8, 4), "#5CB8A2"))


def tile_shell():
    top = arc_points(68, 64, 46, 40, 180, 360, 30)
    scallop = []
    for i, (x, y) in enumerate(top):
        r = 1 if i % 6 < 3 else 0
        scallop.append((x, y - 4 * r))
    fan = polygon([(68, 112)] + scallop)
    ribs = "".join(stroke(path(f"M68 106 L{num(68 + 40 * math.cos(math.radians(a)))} "
                               f"{num(64 + 34 * math.sin(math.radians(a)))}"), "#E0664A", 7)
                   for a in (205, 240, 270, 300, 335))
    parts = [fill(fan, "#FF9E80"), fill(polygon([(54, 102), (82, 102), (90, 118), (46, 118)]), "#FF9E80")]
    return silhouette(parts) + ribs + paint(rect(52, 105, 32, 8, 4), "#E0664A")


def tile_fish():
    parts = [fill(polygon([(88, 68), (122, 40), (116, 68), (122, 96)]), "#1EA8C8"),
             fill(polygon([(50, 46), (72, 30), (80, 48)]), "#0E7FA0"),
             fill(ellipse(58, 68, 40, 27), "#1EA8C8")]
    return (silhouette(parts) + paint(band_y(58, 68, 40, 27, 74, 95), "#8FE0F0") +
            stroke(path("M72 50 Q80 68 72 86"), "#0E7FA0", 7) + paint(circle(38, 62, 9), "#FFFFFF") +
            paint(circle(36, 62, 5), OUTLINE))


def tile_crab():
    claw_l = polygon([(30, 50)] + arc_points(30, 50, 17, 17, -40, 250, 24))
    claw_r = polygon([(106, 50)] + arc_points(106, 50, 17, 17, -70, 220, 24))
    parts = [line(path("M44 78 L32 58"), "#FF5722", 9), line(path("M92 78 L104 58"), "#FF5722", 9),
             line(path("M40 92 L22 104"), "#FF5722", 7), line(path("M96 92 L114 104"), "#FF5722", 7),
             line(path("M46 100 L34 114"), "#FF5722", 7), line(path("M90 100 L102 114"), "#FF5722", 7),
             line(path("M58 64 L56 46"), OUTLINE, 7), line(path("M78 64 L80 46"), OUTLINE, 7),
             fill(claw_l, "#FF5722"), fill(claw_r, "#FF5722"), fill(ellipse(68, 84, 36, 24), "#FF5722")]
    eyes = "".join(paint(circle(x, 44, 8), "#FFFFFF") + paint(circle(x, 44, 4), OUTLINE) for x in (56, 80))
    return silhouette(parts) + eyes + stroke(path("M58 92 Q68 98 78 92"), OUTLINE, 7) + shine(52, 76, 9, 5, -20)


def tile_anchor():
    parts = [line(circle(68, 28, 10), "#456B8C", 9), fill(rect(61, 36, 14, 72, 4), "#456B8C"),
             fill(rect(38, 46, 60, 12, 6), "#456B8C"),
             line(path("M28 84 Q32 114 68 116 Q104 114 108 84"), "#456B8C", 12),
             fill(polygon([(16, 92), (28, 70), (40, 90)]), "#456B8C"),
             fill(polygon([(96, 90), (108, 70), (120, 92)]), "#456B8C")]
    return silhouette(parts) + paint(rect(64, 62, 8, 36, 4), "#7FA3C2")


def tile_sailboat():
    parts = [line(path("M66 20 L66 90"), OUTLINE, 7), fill(polygon([(70, 22), (70, 84), (114, 84)]), "#FFFFFF"),
             fill(polygon([(62, 32), (62, 84), (26, 84)]), "#FFC27A"),
             fill(polygon([(66, 18), (82, 24), (66, 30)]), "#E53935"),
             fill(path("M20 90 L116 90 L100 114 L36 114 Z"), "#B5523B")]
    return silhouette(parts) + paint(rect(40, 97, 56, 8, 4), "#8A3A28") + stroke(path("M78 44 L78 76"), "#E0E0EA", 7)


def tile_lighthouse():
    tower = polygon([(52, 46), (84, 46), (94, 110), (42, 110)])
    parts = [fill(polygon([(48, 26), (88, 26), (68, 10)]), "#E84C3D"), fill(rect(54, 26, 28, 18), "#FFE066"),
             fill(rect(44, 40, 48, 9, 3), "#E84C3D"), fill(tower, "#E84C3D"), fill(rect(32, 106, 72, 12, 4), "#8E8E9E")]

    def stripe(y0, y1):
        def xl(y):
            return 52 - 10 * (y - 46) / 64
        return polygon([(xl(y0), y0), (136 - xl(y0), y0), (136 - xl(y1), y1), (xl(y1), y1)])

    return (silhouette(parts) + paint(stripe(58, 72), "#FFFFFF") + paint(stripe(86, 100), "#FFFFFF") +
            paint(rect(62, 30, 12, 10), "#FFF7C2"))


def tile_moon():
    moon = crescent(71, 68, 44, 24, -12, 36)
    return (silhouette([fill(moon, "#CCD9FF")]) + paint(circle(51, 92, 7), "#A7B8EE") +
            paint(circle(41, 66, 5), "#A7B8EE") + paint(circle(65, 106, 5), "#A7B8EE"))


def tile_star():
    star = polygon(star_points(68, 72, 50, 22))
    return (silhouette([fill(star, "#FFB300")], outline=8) +
            paint(polygon(star_points(68, 74, 30, 13)), "#FFD866") + paint(ellipse(60, 74, 4, 6), OUTLINE) +
            paint(ellipse(76, 74, 4, 6), OUTLINE) + stroke(path("M62 86 Q68 90 74 86"), OUTLINE, 7))


def tile_planet():
    back = path(poly_d(arc_points(68, 70, 52, 14, 180, 360, 24, -20), closed=False))
    front = path(poly_d(arc_points(68, 70, 52, 14, 0, 180, 24, -20), closed=False))
    parts = [line(back, "#FFB74D", 10), fill(circle(68, 70, 32), "#3949AB"), line(front, "#FFB74D", 10)]
    bands = paint(band_y(68, 70, 32, 32, 48, 56), "#6F7FD6") + paint(band_y(68, 70, 32, 32, 84, 92), "#6F7FD6")
    return (silhouette(parts[:2]) + bands + shine(56, 54, 8, 5, -30) +
            silhouette([parts[2]]))


def tile_owl():
    body = path("M30 52 L34 22 L54 38 Q68 34 82 38 L102 22 L106 52 C112 76 108 114 68 116 "
                "C28 114 24 76 30 52 Z")
    marks = "".join(stroke(path(f"M{x - 5} {y} L{x} {y + 5} L{x + 5} {y}"), "#B89A7E", 7)
                    for x, y in [(60, 92), (76, 92), (68, 102)])
    eyes = "".join(paint(circle(x, 58, 15), "#FFFFFF", stroke=OUTLINE, stroke_width=7) +
                   paint(circle(x, 60, 7), OUTLINE)
                   for x in (52, 84))
    return (silhouette([fill(body, "#8D6E63")]) + paint(ellipse(68, 96, 26, 18), "#F3E0C8") + marks + eyes +
            paint(polygon([(62, 70), (74, 70), (68, 82)]), "#FFB23E"))


def tile_rocket():
    body = path("M68 16 C88 30 92 58 88 88 L48 88 C44 58 48 30 68 16 Z")
    parts = [fill(path("M56 88 L68 118 L80 88 Z"), "#FFCA28"), fill(polygon([(50, 64), (30, 96), (50, 90)]), "#FF7043"),
             fill(polygon([(86, 64), (106, 96), (86, 90)]), "#FF7043"), fill(body, "#ECEFF1")]
    inner = (paint(circle(68, 52, 11), "#4FC3F7", stroke=OUTLINE, stroke_width=7) +
             paint(path("M62 88 L68 104 L74 88 Z"), "#FF7043") + paint(rect(50, 76, 36, 8, 3), "#B0BEC5"))
    return group(silhouette(parts) + inner, transform="translate(7 0) rotate(35 68 68)")


def tile_bat():
    wing = [(68, 58), (56, 42), (38, 38), (16, 48), (24, 60), (20, 74), (34, 70), (42, 82), (52, 74), (60, 86)]
    wings = polygon(wing[:-1] + [(68, 90)] + mirror(wing[::-1], 68)[1:])
    parts = [fill(wings, "#4A3A62"), fill(polygon([(56, 52), (58, 34), (66, 48)]), "#4A3A62"),
             fill(polygon([(80, 52), (78, 34), (70, 48)]), "#4A3A62"), fill(ellipse(68, 70, 15, 21), "#4A3A62")]
    return (silhouette(parts) + paint(ellipse(68, 78, 9, 11), "#7C6A96") + paint(circle(62, 60, 5), "#FFE066") +
            paint(circle(74, 60, 5), "#FFE066") + paint(polygon([(60, 68), (66, 68), (63, 76)]), "#FFFFFF") +
            paint(polygon([(70, 68), (76, 68), (73, 76)]), "#FFFFFF"))


# The drawings use the whole tile; each is shrunk about the centre by its own fit so that every figure
# covers about 70 % of the tile. Strokes are 7 and outlines 8 wide, so at the smallest fit (0.86)
# nothing is finer than 6 units.
DRAWN_TILES = [
    (tile_ladybug, 0.9), (tile_snail, 0.9), (tile_butterfly, 0.9), (tile_frog, 0.94), (tile_bee, 0.9),
    (tile_bluebird, 0.86), (tile_cherries, 0.86), (tile_pear, 0.9), (tile_grapes, 0.86), (tile_orange, 0.86),
    (tile_peach, 0.9), (tile_lemon, 0.86), (tile_croissant, 0.86), (tile_cupcake, 0.9), (tile_donut, 0.94),
    (tile_bread, 0.94), (tile_cake, 0.9), (tile_macaron, 0.94), (tile_shell, 0.9), (tile_fish, 0.86),
    (tile_crab, 0.86), (tile_anchor, 0.86), (tile_sailboat, 0.9), (tile_lighthouse, 0.86), (tile_moon, 0.94),
    (tile_star, 0.9), (tile_planet, 0.86), (tile_owl, 0.94), (tile_rocket, 0.94), (tile_bat, 0.86),
]


def fitted(draw, fit=0.9):
    return lambda: group(draw(), transform=f"translate(68 68) scale({fit}) translate(-68 -68)")


TILES = [fitted(draw, fit) for draw, fit in DRAWN_TILES]


@fitted
def tile_covered():
    mark = path("M46 50 C46 24 92 24 92 50 C92 68 68 66 68 86")
    return silhouette([line(mark, "#B39DDB", 18), fill(circle(68, 108, 11), "#B39DDB")])


# ---------------------------------------------------------------------------------------------------
# Gold: every colour of a drawing is cast onto a gold ramp by its lightness.

GOLD_RAMP = [(0.0, (74, 46, 5)), (0.3, (150, 98, 14)), (0.55, (222, 164, 36)), (0.8, (252, 214, 92)),
             (1.0, (255, 246, 206))]


def to_gold(match):
    h = match.group(0)
    r, g, b = int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16)
    t = (0.299 * r + 0.587 * g + 0.114 * b) / 255
    for (t0, c0), (t1, c1) in zip(GOLD_RAMP, GOLD_RAMP[1:]):
        if t <= t1:
            f = (t - t0) / (t1 - t0)
            mixed = [round(a + (b_ - a) * f) for a, b_ in zip(c0, c1)]
            return "#" + "".join(f"{v:02X}" for v in mixed)
    return h


def gilded(text):
    return re.sub(r"#[0-9A-Fa-f]{6}", to_gold, text)


# ---------------------------------------------------------------------------------------------------
# Gold cover of a tile: an opaque gold face the gold icon sits on; each break takes more of it away.

BRONZE = "#6B4508"


def rounded_outline(x0, y0, x1, y1, r, corners=(None, None, None, None)):
    """Clockwise points round a rounded rectangle from its top-left corner; a corner given as a
    list of points is drawn as those points instead of its arc (a chipped corner)."""
    arcs = [(x0 + r, y0 + r, 180, 270), (x1 - r, y0 + r, 270, 360), (x1 - r, y1 - r, 0, 90), (x0 + r, y1 - r, 90, 180)]
    out = []
    for (cx, cy, a0, a1), chip in zip(arcs, corners):
        out += chip if chip else arc_points(cx, cy, r, r, a0, a1, 8)
    return out


CRACKS = [
    "M62 4 L58 30 L70 44 L64 68",
    "M132 80 L104 74 L92 88 L70 82",
    "M4 56 L30 62 L38 84 L60 90",
    "M80 132 L76 108 L90 96",
    "M30 132 L40 110 L58 104",
]
HOLES = [[(50, 40), (66, 36), (72, 52), (58, 60)], [(82, 92), (98, 86), (104, 102), (88, 108)]]


def mask(count):
    """count 4: whole; 3: one crack; 2: more cracks and a chipped corner; 1: shattered."""
    chips = [None, None, None, None]
    if count <= 2:
        chips[1] = [(96, 4), (104, 18), (118, 22), (132, 34)]
    if count <= 1:
        chips[3] = [(40, 132), (30, 116), (16, 110), (4, 98)]
    d = poly_d(rounded_outline(4, 4, 132, 132, 22, chips))
    holes = HOLES if count <= 1 else []
    for hole in holes:
        d += " " + poly_d(hole[::-1])
    defs = linear("gold", 0, 0, 136, 136, [(0, "#FFF1B0"), (0.45, "#F6C443"), (1, "#C98A12")])
    body = el("path", d=d, fill="url(#gold)", fill_rule="evenodd", stroke=BRONZE, stroke_width=6,
              stroke_linejoin="round")
    if count >= 3:
        body += el("rect", x=15, y=15, width=106, height=106, rx=14, fill="none", stroke="#FFF3C4",
                   stroke_width=6, opacity=0.7)
    body += paint(polygon([(18, 60), (60, 18), (78, 18), (18, 78)]), "#FFFFFF", opacity=0.35)
    cracks = {4: 0, 3: 1, 2: 3, 1: 5}[count]
    body += "".join(stroke(path(c), BRONZE, 6) for c in CRACKS[:cracks])
    for hole in holes:
        body += el("polygon", points=pts(hole), fill="none", stroke=BRONZE, stroke_width=6, stroke_linejoin="round")
    return doc(TILE, TILE, body, defs)


# ---------------------------------------------------------------------------------------------------
# Reward and prop icons, 128 x 128.

def coin_face(cx, cy, r):
    parts = [fill(circle(cx, cy, r), "#FFC53D")]
    detail = (stroke(circle(cx, cy, r * 0.74), "#E09A1A", 6) +
              paint(polygon(star_points(cx, cy, r * 0.5, r * 0.22)), "#FFE27A", stroke="#E09A1A",
                    stroke_width=5, stroke_linejoin="round") +
              shine(cx - r * 0.45, cy - r * 0.5, r * 0.22, r * 0.12, -40))
    return parts, detail


def reward_unlimited():
    heart = path("M64 110 C30 88 12 68 16 46 C20 24 48 18 64 40 C80 18 108 24 112 46 C116 68 98 88 64 110 Z")
    loop = path("M64 62 C54 46 34 48 34 62 C34 76 54 78 64 62 C74 46 94 48 94 62 C94 76 74 78 64 62 Z")
    return silhouette([fill(heart, "#F0506E")], 6) + stroke(loop, "#FFFFFF", 9) + shine(36, 40, 9, 5, -40)


def reward_coin():
    parts, detail = coin_face(64, 64, 50)
    return silhouette(parts, 6) + detail


def reward_flower():
    petals = [fill(circle(64 + 30 * math.cos(math.radians(a)), 64 + 30 * math.sin(math.radians(a)), 22), "#FF8FB8")
              for a in range(-90, 270, 72)]
    inner = "".join(paint(circle(64 + 30 * math.cos(math.radians(a)), 64 + 30 * math.sin(math.radians(a)), 10),
                          "#FFC2D9") for a in range(-90, 270, 72))
    return silhouette(petals + [fill(circle(64, 64, 19), "#FFD54F", 6)], 6) + inner


def arrow_head(x, y, angle, size):
    t = math.radians(angle)
    tip = (x + size * math.cos(t), y + size * math.sin(t))
    left = (x + size * 0.8 * math.cos(t + 2.2), y + size * 0.8 * math.sin(t + 2.2))
    right = (x + size * 0.8 * math.cos(t - 2.2), y + size * 0.8 * math.sin(t - 2.2))
    return polygon([tip, left, right])


def reward_undo():
    bend = path("M92 104 C118 88 114 44 80 40 L44 40")
    return silhouette([line(bend, "#4A90E2", 18), fill(arrow_head(40, 40, 180, 30), "#4A90E2")], 6)


def reward_refresh():
    top = path(poly_d(arc_points(64, 64, 38, 38, 200, 320, 16), closed=False))
    bottom = path(poly_d(arc_points(64, 64, 38, 38, 20, 140, 16), closed=False))
    a = arc_points(64, 64, 38, 38, 320, 320, 1)[0]
    b = arc_points(64, 64, 38, 38, 140, 140, 1)[0]
    return silhouette([line(top, "#43B96B", 16), line(bottom, "#43B96B", 16),
                       fill(arrow_head(a[0], a[1], 50, 24), "#43B96B"),
                       fill(arrow_head(b[0], b[1], 230, 24), "#43B96B")], 6)


def reward_place():
    tiles = [fill(rect(x, 80, 32, 34, 7), "#FFF4DC") for x in (14, 48, 82)]
    dots = "".join(paint(circle(x + 16, 97, 8), c) for x, c in [(14, "#E53935"), (48, "#E53935"), (82, "#E53935")])
    up = [line(path("M64 66 L64 34"), "#FF9838", 16), fill(arrow_head(64, 30, -90, 28), "#FF9838")]
    return silhouette(tiles, 6) + dots + silhouette(up, 6)


def reward_hint():
    bulb = path("M64 12 C90 12 104 32 100 54 C98 68 84 76 82 90 L46 90 C44 76 30 68 28 54 C24 32 38 12 64 12 Z")
    parts = [fill(rect(44, 86, 40, 26, 8), "#9EA7B8"), fill(bulb, "#FFD84A")]
    return (silhouette(parts, 6) + stroke(path("M46 98 L82 98"), "#6E7789", 6) +
            stroke(path("M54 72 L58 58 L64 68 L70 58 L74 72"), "#E0A21A", 6) + shine(46, 34, 9, 6, -40))


REWARD_DRAWINGS = {"UnLimitSecond": reward_unlimited, "CoinCount": reward_coin, "FlowerCount": reward_flower,
                   "UndoCount": reward_undo, "RefreshCount": reward_refresh, "PlaceCount": reward_place,
                   "RemindCount": reward_hint}


# ---------------------------------------------------------------------------------------------------
# Scenes: one palette per board theme, drawn small as the theme's icon and full screen as its
# background.

class Clipped:
    """A rounded rectangle regions are cut to by hand (no clip paths): `below(top)` is the part of
    it under the curve y = top(x)."""

    def __init__(self, x0, y0, x1, y1, r):
        self.x0, self.y0, self.x1, self.y1, self.r = x0, y0, x1, y1, r

    def _inset(self, x):
        r = self.r
        d = max(self.x0 + r - x, x - (self.x1 - r), 0)
        return r - math.sqrt(max(0.0, r * r - d * d)) if r else 0

    def below(self, top, steps=60):
        upper, lower = [], []
        for i in range(steps + 1):
            x = self.x0 + (self.x1 - self.x0) * i / steps
            inset = self._inset(x)
            lo = self.y1 - inset
            up = min(max(self.y0 + inset, top(x)), lo)
            upper.append((x, up))
            lower.append((x, lo))
        return polygon(upper + lower[::-1])


def wave(base, amp, period, phase=0.0, amp2=0.0, period2=1.0):
    return lambda x: base + amp * math.sin(2 * math.pi * x / period +
                                           phase) + amp2 * math.sin(2 * math.pi * x / period2)


THEMES = {
    1: dict(sky=("#9FD8F7", "#FFF2C8"), far="#A9D977", near="#6DBA4B", ground="#5FAE43", sun="#FFD54F",
            dots=("#FFFFFF", "#FF9FC0", "#FFE066")),
    2: dict(sky=("#FFCFDC", "#FFF4E0"), far="#8CC96B", near="#5E9E4A", ground="#4E8C3C", sun="#FFE08A",
            dots=("#FF6F91", "#FFD54F", "#FFFFFF")),
    3: dict(sky=("#7FCBF5", "#DDF3FF"), far="#3FA2E3", near="#2F86CC", ground="#F5D58A", sun="#FFE066",
            dots=("#FFFFFF", "#FFFFFF", "#BFE9FF")),
    4: dict(sky=("#FFBE85", "#FFEBCB"), far="#E8935A", near="#C8663A", ground="#9A5A32", sun="#FFF0B0",
            dots=("#E8742A", "#C8452E", "#F2B33D")),
    5: dict(sky=("#1C2550", "#463F86"), far="#343A72", near="#262B58", ground="#1D2148", sun="#FFF1B8",
            dots=("#FFE680", "#FFFFFF", "#C9D4FF")),
}


def scene(theme, area, unit):
    """The theme's scene over `area` (a Clipped); `unit` scales the details."""
    t = THEMES[theme]
    gid = f"sky{theme}"
    defs = linear(gid, 0, area.y0, 0, area.y1, [(0, t["sky"][0]), (1, t["sky"][1])])
    body = paint(area.below(lambda x: -1e9), f"url(#{gid})")
    span_h = area.y1 - area.y0
    # Sun or moon, then clouds or stars.
    sx, sy = area.x0 + (area.x1 - area.x0) * 0.74, area.y0 + span_h * 0.2
    if theme == 5:
        body += paint(crescent(sx, sy, 16 * unit, 8 * unit, -5 * unit, 14 * unit), t["sun"])
        for i, (fx, fy) in enumerate([(0.18, 0.12), (0.36, 0.26), (0.55, 0.1), (0.9, 0.36), (0.12, 0.4),
                                       (0.66, 0.44), (0.3, 0.06), (0.84, 0.08)]):
            body += paint(polygon(star_points(area.x0 + fx * (area.x1 - area.x0), area.y0 + fy * span_h,
                                              (6 if i % 2 else 4.5) * unit, 2.2 * unit, 4, -90)), t["dots"][i % 3])
    else:
        body += paint(circle(sx, sy, 22 * unit), "#FFFFFF", opacity=0.35) + paint(circle(sx, sy, 15 * unit), t["sun"])
        for fx, fy, s in [(0.24, 0.16, 1.0), (0.52, 0.3, 0.8)]:
            cx, cy = area.x0 + fx * (area.x1 - area.x0), area.y0 + fy * span_h
            puffs = [(-9, 2, 10, 7), (0, -3, 11, 9), (10, 2, 10, 7)]
            body += group("".join(paint(ellipse(cx + dx * unit * s, cy + dy * unit * s, rx * unit * s, ry * unit * s),
                                        "#FFFFFF") for dx, dy, rx, ry in puffs),
                          opacity=0.85)
    width = area.x1 - area.x0
    far = wave(area.y0 + span_h * 0.62, span_h * 0.04, width * 0.9, 0.5)
    near = wave(area.y0 + span_h * 0.74, span_h * 0.05, width * 1.3, 2.0, span_h * 0.015, width * 0.35)
    body += paint(area.below(far), t["far"])
    if theme == 4:
        for i, fx in enumerate([0.16, 0.33, 0.5, 0.67, 0.84]):
            x = area.x0 + fx * width
            base = near(x) + 4 * unit
            body += paint(rect(x - 3 * unit, base - 16 * unit, 6 * unit, 18 * unit), "#6B3E26")
            if i % 2:
                crown = polygon([(x, base - 50 * unit), (x + 15 * unit, base - 14 * unit),
                                 (x - 15 * unit, base - 14 * unit)])
            else:
                crown = circle(x, base - 28 * unit, 15 * unit)
            body += paint(crown, t["dots"][i % 3])
    if theme == 2:
        for i, fx in enumerate([0.16, 0.33, 0.5, 0.67, 0.84]):
            x = area.x0 + fx * width
            body += paint(circle(x, near(x) - 4 * unit, 13 * unit), "#4E8C3C")
    body += paint(area.below(near), t["near"])
    if theme == 3:
        body += paint(area.below(wave(area.y0 + span_h * 0.86, span_h * 0.02, width * 0.6, 1.0)), t["ground"])
        for fx in (0.2, 0.5, 0.8):
            x, y = area.x0 + fx * width, area.y0 + span_h * 0.7
            body += stroke(path(f"M{num(x - 8 * unit)} {num(y)} Q{num(x)} {num(y - 5 * unit)} "
                                f"{num(x + 8 * unit)} {num(y)}"),
                           "#BFE9FF", 3 * unit)
        body += paint(polygon([(area.x0 + 0.36 * width, area.y0 + span_h * 0.6),
                               (area.x0 + 0.36 * width, area.y0 + span_h * 0.42),
                               (area.x0 + 0.5 * width, area.y0 + span_h * 0.6)]), "#FFFFFF")
        body += paint(polygon([(area.x0 + 0.28 * width, area.y0 + span_h * 0.62),
                               (area.x0 + 0.54 * width, area.y0 + span_h * 0.62),
                               (area.x0 + 0.5 * width, area.y0 + span_h * 0.67),
                               (area.x0 + 0.32 * width, area.y0 + span_h * 0.67)]),
                      "#C8663A")
    elif theme != 5:
        # Flowers or leaves scattered over the near ground (a seeded generator: the same every run).
        count = 6 if unit < 3 else 26
        scatter = random.Random(theme)
        for i in range(count):
            fx = 0.06 + 0.88 * (i + 0.5) / count if count <= 6 else 0.04 + 0.92 * scatter.random()
            x = area.x0 + fx * width
            low = near(x) + 6 * unit
            y = low + (area.y1 - 6 * unit - low) * (scatter.random() if count > 6 else (0.3 + 0.25 * (i % 3)))
            body += blossom(x, y, 4 * unit if unit < 3 else 2.8 * unit, t["dots"][i % 3], unit >= 3)
    if theme == 5 and unit >= 3:
        scatter = random.Random(theme)
        for i in range(24):
            x = area.x0 + width * (0.04 + 0.92 * scatter.random())
            y = area.y0 + span_h * 0.55 * scatter.random()
            body += paint(circle(x, y, 0.6 * unit), "#FFFFFF", opacity=0.7)
    return body, defs


def blossom(x, y, r, colour, petals):
    if not petals:
        return paint(circle(x, y, r), colour)
    out = "".join(paint(circle(x + r * 0.7 * math.cos(math.radians(a)), y + r * 0.7 * math.sin(math.radians(a)),
                               r * 0.5),
                        colour) for a in range(-90, 270, 72))
    return out + paint(circle(x, y, r * 0.4), "#FFD54F" if colour != "#FFD54F" else "#FF9838")


def theme_icon(theme):
    area = Clipped(10, 10, 170, 170, 28)
    body, defs = scene(theme, area, 1.4)
    frame = el("rect", x=10, y=10, width=160, height=160, rx=28, fill="none", stroke=OUTLINE, stroke_width=8)
    rim = el("rect", x=17, y=17, width=146, height=146, rx=22, fill="none", stroke="#FFFFFF", stroke_width=6,
             opacity=0.5)
    return doc(THEME_ICON, THEME_ICON, body + rim + frame, defs)


def background(theme):
    area = Clipped(0, 0, SCREEN_W, SCREEN_H, 0)
    body, defs = scene(theme, area, 9)
    # A soft light behind the board so tiles read on every theme.
    defs += radial(f"glow{theme}", 540, 960, 760, [(0, "#FFFFFF", 0.35 if theme != 5 else 0.12), (1, "#FFFFFF", 0)])
    body += el("rect", x=0, y=0, width=SCREEN_W, height=SCREEN_H, fill=f"url(#glow{theme})")
    return doc(SCREEN_W, SCREEN_H, body, defs)


# ---------------------------------------------------------------------------------------------------
# Shop products, 180 x 180.

def gift(body_colour, ribbon, extras):
    parts = [fill(ellipse(72, 50, 20, 13, 25), ribbon), fill(ellipse(108, 50, 20, 13, -25), ribbon),
             fill(rect(34, 80, 112, 74, 8), body_colour), fill(rect(26, 62, 128, 26, 8), body_colour, 6)]
    return (extras + silhouette(parts) + paint(rect(80, 64, 20, 89), ribbon) + paint(circle(90, 56, 10), ribbon) +
            stroke(rect(26, 62, 128, 26, 8), OUTLINE, 6) + shine(50, 72, 12, 4))


def coin_at(cx, cy, r):
    parts, detail = coin_face(cx, cy, r)
    return silhouette(parts, 6) + detail


def sparkle(cx, cy, r, colour="#FFF6B0"):
    return silhouette([fill(polygon(star_points(cx, cy, r, r * 0.32, 4)), colour)], 4)


def shop_pack(level):
    colours = {1: ("#5CC06A", "#FFE066"), 2: ("#4A90E2", "#FF8FB8"), 3: ("#9B59D0", "#FFD54F"),
               4: ("#E84C3D", "#FFD54F")}
    extras = ""
    if level >= 2:
        extras += coin_at(30, 120, 22)
    if level >= 3:
        extras += coin_at(150, 118, 22)
    picture = gift(*colours[level], extras)
    if level >= 4:
        picture += sparkle(30, 40, 16) + sparkle(156, 36, 14) + sparkle(150, 160, 10)
    return doc(SHOP, SHOP, picture)


def shop_no_ads():
    parts = [fill(rect(76, 118, 28, 26), "#5C6B8A"), fill(rect(52, 140, 76, 14, 7), "#5C6B8A"),
             fill(rect(28, 42, 124, 84, 12), "#5C6B8A")]
    screen = paint(rect(40, 54, 100, 60, 6), "#9FD3F5") + paint(polygon([(80, 66), (80, 102), (108, 84)]), "#FFFFFF")
    ban = silhouette([line(circle(90, 90, 62), "#E53935", 14), line(path("M46 134 L134 46"), "#E53935", 14)], 5)
    return doc(SHOP, SHOP, silhouette(parts) + screen + ban)


def coin_stack(cx, base, r, count):
    out = ""
    for i in range(count):
        y = base - i * r * 0.36
        parts = [fill(rect(cx - r, y - r * 0.2, 2 * r, r * 0.4), "#E09A1A"),
                 fill(ellipse(cx, y + r * 0.2, r, r * 0.42), "#E09A1A"),
                 fill(ellipse(cx, y - r * 0.2, r, r * 0.42), "#FFC53D")]
        out += silhouette(parts, 5) + stroke(ellipse(cx, y - r * 0.2, r * 0.6, r * 0.22), "#E09A1A", 5)
    return out


def shop_coins(level):
    if level == 1:
        picture = coin_stack(64, 140, 30, 3) + coin_stack(116, 146, 30, 2) + coin_at(100, 62, 28)
    elif level == 2:
        sack = path("M58 60 C30 84 26 150 54 158 L126 158 C154 150 150 84 122 60 Z")
        parts = [fill(sack, "#D9A25E"), fill(polygon([(60, 24), (120, 24), (104, 58), (76, 58)]), "#D9A25E"),
                 fill(rect(62, 52, 56, 14, 7), "#9C6A34", 6)]
        picture = silhouette(parts) + coin_at(90, 112, 28) + shine(56, 96, 7, 16, 15)
    elif level == 3:
        parts = [fill(rect(24, 86, 132, 70, 8), "#A8643A"), fill(path("M24 88 C24 40 156 40 156 88 Z"), "#C27A45", 6)]
        picture = (coin_stack(54, 74, 22, 2) + coin_stack(120, 70, 22, 3) + silhouette(parts) +
                   paint(rect(24, 100, 132, 12), "#FFC53D") +
                   paint(rect(78, 94, 24, 30, 5), "#FFC53D", stroke=OUTLINE, stroke_width=6) +
                   paint(circle(90, 108, 4), OUTLINE))
    else:
        picture = (coin_stack(44, 154, 26, 4) + coin_stack(136, 154, 26, 4) + coin_stack(90, 162, 30, 6) +
                   coin_at(90, 50, 30) + sparkle(34, 40, 14) + sparkle(150, 48, 12))
    return doc(SHOP, SHOP, picture)


def shop_piggy():
    body = ellipse(92, 100, 62, 48)
    parts = [fill(rect(50, 132, 20, 30, 8), "#F7A1B5"), fill(rect(112, 132, 20, 30, 8), "#F7A1B5"),
             fill(polygon([(52, 64), (56, 34), (80, 56)]), "#F7A1B5"), fill(body, "#F7A1B5"),
             fill(ellipse(34, 104, 16, 20), "#F48FA8", 6)]
    detail = (paint(circle(28, 100, 4), OUTLINE) + paint(circle(38, 108, 4), OUTLINE) +
              paint(circle(62, 84, 6), OUTLINE) +
              paint(rect(80, 56, 34, 8, 4), OUTLINE) + stroke(path("M154 96 Q170 90 164 80"), OUTLINE, 6) +
              shine(110, 76, 16, 7, 10))
    return doc(SHOP, SHOP, coin_at(98, 30, 20) + silhouette(parts) + detail)


SHOP_DRAWINGS = {"礼包1": lambda: shop_pack(1), "礼包2": lambda: shop_pack(2), "礼包3": lambda: shop_pack(3),
                 "礼包4": lambda: shop_pack(4), "去广告": shop_no_ads, "金币袋1": lambda: shop_coins(1),
                 "金币袋2": lambda: shop_coins(2), "金币袋3": lambda: shop_coins(3), "金币袋4": lambda: shop_coins(4),
                 "存钱罐": shop_piggy}


# ---------------------------------------------------------------------------------------------------
# Collectable cards, 240 x 320: a frame in the colour of the rank around one object, drawn in a
# 160 x 160 box.

def s6(parts):
    return silhouette(parts, 6)


def card_teacup():
    cup = path("M30 62 L122 62 C122 96 106 118 76 118 C46 118 30 96 30 62 Z")
    return (s6([fill(ellipse(78, 124, 60, 12), "#FFFFFF"), line(circle(124, 80, 14), "#FFFFFF", 9),
                fill(cup, "#FFFFFF")]) +
            paint(rect(34, 74, 84, 12), "#F48FB1") + stroke(path("M58 48 Q50 38 58 26"), "#C9D4E8", 6) +
            stroke(path("M86 48 Q78 38 86 26"), "#C9D4E8", 6))


def card_candle():
    flame = path("M80 20 C92 36 92 48 80 52 C68 48 68 36 80 20 Z")
    return (s6([fill(flame, "#FFB23E"), fill(rect(46, 62, 68, 82, 10), "#C5A3E0")]) +
            paint(path("M80 32 C86 40 86 46 80 48 C74 46 74 40 80 32 Z"), "#FFF1A0") +
            stroke(path("M80 52 L80 62"), OUTLINE, 5) +
            paint(rect(46, 72, 68, 10), "#A883D0") + shine(60, 100, 5, 16))


def card_cushion():
    pillow = path("M28 32 Q80 48 132 32 Q116 80 132 128 Q80 112 28 128 Q44 80 28 32 Z")
    return (s6([fill(pillow, "#4DB6AC")] + [fill(circle(x, y, 8), "#FFD54F") for x, y in
                                            [(28, 32), (132, 32), (132, 128), (28, 128)]]) +
            paint(circle(80, 80, 8), "#2F8F86") + stroke(path("M48 56 L112 104"), "#7FD3C9", 6))


def card_flower_pot():
    return (s6([line(path("M80 90 L80 50"), "#4CAF50", 7), fill(ellipse(60, 74, 16, 8, 30), "#4CAF50"),
                fill(ellipse(100, 70, 16, 8, -30), "#4CAF50"), fill(circle(80, 40, 20), "#FF6F91"),
                fill(polygon([(44, 98), (116, 98), (106, 146), (54, 146)]), "#D9744A"),
                fill(rect(38, 90, 84, 16, 5), "#E88A5E")]) +
            paint(circle(80, 40, 9), "#FFD54F"))


def card_frame():
    return (s6([fill(rect(24, 24, 112, 112, 6), "#B07840")]) + paint(rect(40, 40, 80, 80), "#9FD3F5") +
            paint(path("M40 120 L40 96 Q64 76 84 96 Q100 86 120 100 L120 120 Z"), "#6DBA4B") +
            paint(circle(98, 60, 10), "#FFD54F") + stroke(rect(40, 40, 80, 80), OUTLINE, 5))


def card_clock():
    marks = "".join(paint(circle(80 + 36 * math.cos(math.radians(a)), 80 + 36 * math.sin(math.radians(a)), 4), OUTLINE)
                    for a in range(0, 360, 90))
    return (s6([fill(circle(80, 80, 58), "#C58A4E")]) +
            paint(circle(80, 80, 46), "#FFF6E5", stroke=OUTLINE, stroke_width=5) +
            marks + stroke(path("M80 80 L80 50"), OUTLINE, 7) + stroke(path("M80 80 L102 92"), OUTLINE, 6) +
            paint(circle(80, 80, 6), "#E53935"))


def card_lamp():
    return (s6([fill(ellipse(80, 140, 40, 10), "#8D6E63"), line(path("M80 136 L80 70"), "#8D6E63", 8),
                fill(polygon([(54, 24), (106, 24), (124, 76), (36, 76)]), "#F6C453")]) +
            paint(polygon([(60, 34), (70, 34), (60, 66), (48, 66)]), "#FFE9A0") + paint(circle(80, 84, 8), "#FFF1A0"))


def card_books():
    books = [(22, 112, 116, "#E53935"), (30, 84, 104, "#4A90E2"), (18, 56, 110, "#5CC06A")]
    parts = [fill(rect(x, y, w, 26, 5), c, 6) for x, y, w, c in books]
    pages = "".join(paint(rect(x + w - 16, y + 6, 10, 14, 2), "#FFF6E5") for x, y, w, c in books)
    return s6(parts + [fill(polygon([(96, 30), (126, 30), (126, 58), (111, 48), (96, 58)]), "#FFD54F")]) + pages


def card_vase():
    vase = path("M62 60 L98 60 C98 74 124 90 124 116 C124 140 100 148 80 148 C60 148 36 140 36 116 "
                "C36 90 62 74 62 60 Z")
    return (s6([fill(circle(60, 34, 14), "#FF8FB8"), fill(circle(96, 28, 14), "#FFD54F"),
                fill(circle(80, 46, 14), "#9C64E0"),
                line(path("M70 60 L62 40"), "#4CAF50", 6), fill(vase, "#BFE6F5")]) +
            paint(ellipse(80, 122, 34, 16), "#8FD0EA") + shine(54, 104, 6, 14, 15))


def card_basket():
    weave = "".join(stroke(path(f"M{30 + i * 2} {y} L{130 - i * 2} {y}"), "#A8703A", 6) for i,
                    y in enumerate((94, 112, 130)))
    return (s6([line(path("M40 84 C40 20 120 20 120 84"), "#C8924F", 9),
                fill(polygon([(24, 80), (136, 80), (122, 146), (38, 146)]), "#E0AE6A")]) + weave +
            paint(rect(24, 76, 112, 12, 6), "#C8924F", stroke=OUTLINE, stroke_width=5))


def card_kettle():
    body = path("M34 128 C26 80 50 56 80 56 C110 56 134 80 126 128 Z")
    return (s6([line(path("M48 64 C48 26 112 26 112 64"), "#8D5A3A", 9),
                fill(polygon([(120, 98), (150, 70), (146, 84), (126, 118)]), "#D9803E"),
                fill(body, "#D9803E"), fill(ellipse(80, 56, 24, 8), "#C06A2E"), fill(circle(80, 44, 8), "#C06A2E"),
                fill(rect(30, 124, 100, 14, 7), "#8D5A3A")]) + shine(56, 88, 8, 16, 20))


def card_rug():
    bands = "".join(paint(rect(24, y, 112, 12), c) for y, c in [(46, "#4A90E2"), (74, "#FFD54F"), (102, "#4A90E2")])
    fringe = "".join(stroke(path(f"M{x} 28 L{x} 18"), "#E0C08A", 5) + stroke(path(f"M{x} 132 L{x} 142"), "#E0C08A", 5)
                     for x in range(34, 130, 14))
    rug = rect(24, 28, 112, 104, 6)
    return fringe + s6([fill(rug, "#E05A4A")]) + bands + stroke(rug, OUTLINE, 5)


def card_mirror():
    return (s6([fill(circle(80, 80, 58), "#E6B53C")]) +
            paint(circle(80, 80, 44), "#BFE6F5", stroke=OUTLINE, stroke_width=5) +
            stroke(path("M56 74 L74 56"), "#FFFFFF", 7) + stroke(path("M60 94 L94 60"), "#FFFFFF", 6) +
            paint(circle(80, 22, 8), "#E53935"))


def card_jam():
    jar = rect(36, 56, 88, 88, 14)
    return (s6([fill(jar, "#C2185B"), fill(path("M30 50 Q80 30 130 50 L124 64 Q80 54 36 64 Z"), "#FFFFFF")]) +
            "".join(paint(circle(x, y, 5), "#E53935") for x, y in [(48, 50), (70, 44), (92, 44), (114, 50)]) +
            stroke(path("M36 62 Q80 52 124 62"), OUTLINE, 5) +
            paint(rect(52, 86, 56, 32, 8), "#FFF6E5", stroke=OUTLINE, stroke_width=5) +
            paint(circle(80, 102, 8), "#E53935") + shine(48, 124, 5, 10))


def card_scarf():
    scarf = path("M44 24 C110 30 120 64 80 80 C40 96 50 130 116 136")
    stripes = stroke(scarf, "#FFFFFF", 6, stroke_dasharray="10 18")
    fringe = "".join(stroke(path(f"M{x} {y} L{x + dx} {y + 14}"), "#E53935", 5) for x, y, dx in
                     [(110, 140, 2), (120, 136, 6), (130, 132, 8)])
    return s6([line(scarf, "#E53935", 24)]) + stripes + fringe


def card_watering_can():
    return (s6([line(path("M50 60 C50 28 104 28 104 60"), "#4E9A52", 8),
                fill(polygon([(112, 96), (146, 54), (154, 62), (120, 114)]), "#66BB6A"),
                fill(ellipse(148, 56, 10, 14, 40), "#4E9A52"), fill(rect(30, 60, 90, 80, 12), "#66BB6A")]) +
            paint(rect(30, 84, 90, 12), "#A5D6A7") + shine(48, 112, 5, 12))


def card_music_box():
    def note(x, y):
        stem = path(f"M{x + 8} {y - 2} L{x + 8} {y - 28}")
        return paint(ellipse(x, y, 9, 7, -20), OUTLINE) + stroke(stem, OUTLINE, 5)

    return (s6([fill(polygon([(30, 78), (130, 78), (118, 40), (42, 40)]), "#A8643A"),
                fill(rect(26, 80, 108, 60, 8), "#8E5A3C")]) +
            paint(rect(26, 100, 108, 10), "#FFD54F") + paint(circle(80, 124, 7), "#FFD54F") +
            note(50, 32) + note(104, 26))


def card_rocking_chair():
    return s6([line(path("M50 24 L50 106"), "#A8643A", 10), line(path("M50 70 L112 70 L112 106"), "#A8643A", 10),
               line(path("M22 112 Q80 140 138 112"), "#8D5A3A", 10), line(path("M50 106 L50 122"), "#A8643A", 8),
               line(path("M112 106 L112 122"), "#A8643A", 8), fill(rect(48, 58, 68, 14, 6), "#E05A4A")])


def card_birdcage():
    bars = "".join(stroke(path(f"M{x} {y} L{x} 128"), "#E6B53C", 6) for x, y in [(56, 50), (80, 38), (104, 50)])
    return (stroke(path("M36 128 L36 76 C36 20 124 20 124 76 L124 128"), OUTLINE, 18) +
            stroke(path("M36 128 L36 76 C36 20 124 20 124 76 L124 128"), "#E6B53C", 7) + bars +
            s6([fill(circle(80, 96, 16), "#FFD54F"), fill(rect(24, 124, 112, 18, 6), "#C8924F"),
                fill(circle(80, 20, 8), "#E6B53C")]) +
            paint(circle(86, 92, 4), OUTLINE) + paint(polygon([(94, 96), (104, 100), (94, 104)]), "#FF9838"))


def card_globe():
    return (s6([line(path("M34 116 Q80 150 130 90"), "#8D6E63", 8), fill(rect(56, 136, 48, 10, 5), "#8D6E63"),
                fill(circle(80, 74, 50), "#4FA3E0")]) +
            paint(path("M50 50 Q70 40 76 60 Q70 80 52 78 Q40 64 50 50 Z"), "#6DBA4B") +
            paint(path("M88 84 Q110 76 116 94 Q104 116 90 108 Z"), "#6DBA4B") + shine(60, 44, 10, 5, -30))


def card_telescope():
    return (s6([line(path("M80 96 L52 148"), "#6B3E26", 7), line(path("M80 96 L108 148"), "#6B3E26", 7),
                line(path("M80 96 L80 148"), "#6B3E26", 7),
                fill(rect(20, 52, 120, 30, 10, -24), "#D4A040"), fill(rect(112, 30, 34, 40, 8, -24), "#B8862A")]) +
            paint(rect(40, 56, 14, 24, 0, -24), "#B8862A"))


def card_quilt():
    colours = ["#E05A4A", "#FFD54F", "#4A90E2", "#5CC06A", "#FF8FB8", "#9C64E0", "#FFB23E", "#4DB6AC", "#F7E3C0"]
    patches = "".join(paint(rect(26 + 36 * (i % 3), 26 + 36 * (i // 3), 36, 36), c) for i, c in enumerate(colours))
    seams = stroke(path("M62 26 L62 134 M98 26 L98 134 M26 62 L134 62 M26 98 L134 98"), OUTLINE, 5)
    edge = stroke(rect(24, 24, 112, 112, 6), OUTLINE, 6)
    return s6([fill(rect(22, 22, 116, 116, 8), "#F7E3C0")]) + patches + seams + edge


def card_teapot():
    return (s6([fill(polygon([(118, 96), (150, 62), (146, 78), (124, 116)]), "#FFFFFF"),
                line(path("M38 78 C4 78 10 122 40 116"), "#FFFFFF", 9),
                fill(ellipse(80, 98, 48, 40), "#FFFFFF"), fill(ellipse(80, 60, 26, 9),
                                                               "#FFFFFF"), fill(circle(80, 48, 8), "#3F6FD8")]) +
            stroke(ellipse(80, 98, 30, 22), "#3F6FD8", 6) + paint(circle(80, 98, 8), "#3F6FD8"))


def card_gramophone():
    horn = path("M76 86 L100 70 C104 40 124 20 150 18 C150 50 138 76 112 96 Z")
    return (s6([fill(rect(22, 96, 100, 44, 6), "#8D5A3A"), fill(ellipse(72, 96, 46, 10), "#2B2B3A"),
                line(path("M76 92 L92 80"), "#B8862A", 7), fill(horn, "#E6B53C")]) +
            paint(circle(72, 96, 5), "#E53935") + paint(rect(34, 110, 76, 8, 4), "#6B3E26"))


def card_bonsai():
    return (s6([line(path("M80 118 C80 96 64 90 70 70 C74 58 90 56 96 46"), "#6B3E26", 12),
                fill(ellipse(56, 60, 26, 16), "#5CA04A"), fill(ellipse(104, 42, 28, 16),
                                                               "#5CA04A"), fill(ellipse(96, 74, 20, 12), "#5CA04A"),
                fill(polygon([(34, 116), (126, 116), (116, 144), (44, 144)]), "#6F8FAF")]) +
            paint(rect(30, 112, 100, 10, 5), "#587796"))


def card_cuckoo_clock():
    return (s6([line(path("M66 120 L66 148"), OUTLINE, 4), line(path("M94 120 L94 140"), OUTLINE, 4),
                fill(polygon([(30, 60), (80, 22), (130, 60), (130, 124), (30, 124)]), "#A8643A"),
                fill(polygon([(20, 64), (80, 16), (140, 64), (130, 70), (80, 32), (30, 70)]), "#6B3E26"),
                fill(rect(58, 144, 16, 12, 3), "#E6B53C"), fill(rect(86, 136, 16, 12, 3), "#E6B53C")]) +
            paint(circle(80, 88, 22), "#FFF6E5", stroke=OUTLINE,
                  stroke_width=5) + stroke(path("M80 88 L80 74 M80 88 L90 94"), OUTLINE, 5) +
            paint(circle(80, 48, 8), "#FFD54F", stroke=OUTLINE, stroke_width=4))


def card_lantern():
    ribs = "".join(stroke(ellipse(80, 84, rx, 44), "#B71C1C", 5) for rx in (16, 34))
    return (s6([line(path("M80 16 L80 36"), OUTLINE, 4), fill(rect(60, 34, 40, 12, 4), "#E6B53C"),
                fill(ellipse(80, 84, 50, 44), "#E53935"), fill(rect(60, 122, 40, 12, 4), "#E6B53C"),
                line(path("M80 134 L80 152"), "#E6B53C", 7)]) + ribs + shine(58, 70, 6, 14))


def card_snow_globe():
    snow = "".join(paint(circle(x, y, 4), "#FFFFFF") for x, y in [(52, 50), (96, 40), (110, 72), (60, 84), (84, 60)])
    return (s6([fill(polygon([(36, 122), (124, 122), (136, 148), (24, 148)]), "#B5523B"),
                fill(circle(80, 76, 50), "#CDEBFA")]) +
            paint(path("M40 100 Q80 86 120 100 Q112 118 80 122 Q48 118 40 100 Z"), "#FFFFFF") +
            paint(polygon([(80, 54), (100, 100), (60, 100)]), "#4E9A52") + snow + shine(58, 50, 8, 14, 35, 0.6))


def card_stained_glass():
    window = path("M32 148 L32 70 C32 20 128 20 128 70 L128 148 Z")
    panes = [("M32 148 L32 70 L80 98 L80 148 Z", "#4A90E2"), ("M128 148 L128 70 L80 98 L80 148 Z", "#5CC06A"),
             ("M32 70 C32 20 128 20 128 70 L80 98 Z", "#FFD54F"), ("M80 98 L58 36 L102 36 Z", "#E05A4A")]
    body = "".join(paint(path(d), c) for d, c in panes)
    return (s6([fill(window, "#9C64E0")]) + body +
            paint(circle(80, 60, 12), "#FF8FB8", stroke=OUTLINE, stroke_width=5) +
            stroke(path("M32 70 L80 98 L128 70 M80 98 L80 148 M58 36 L80 98 L102 36"), OUTLINE, 5) +
            stroke(window, OUTLINE, 7))


def card_piano():
    body = path("M20 60 L96 60 C100 40 140 36 142 62 C144 80 120 84 118 100 L20 100 Z")
    keys = "".join(paint(rect(x, 100, 8, 10), OUTLINE) for x in range(30, 116, 16))
    return (s6([line(path("M30 100 L30 146"), "#2B2B3A", 8), line(path("M108 100 L108 146"), "#2B2B3A", 8),
                line(path("M40 60 L88 24"), "#2B2B3A", 5), fill(body, "#2B2B3A"),
                fill(rect(20, 98, 100, 20, 3), "#FFFFFF")]) +
            keys + shine(60, 72, 20, 4, 0, 0.35))


def card_chandelier():
    drops = "".join(s6([fill(path(f"M{x} {y} C{x + 8} {y + 10} {x + 8} {y + 18} {x} {y + 20} "
                                  f"C{x - 8} {y + 18} {x - 8} {y + 10} {x} {y} Z"),
                             "#BFE6F5")]) for x, y in [(40, 104), (80, 116), (120, 104)])
    flames = "".join(s6([fill(rect(x - 5, 50, 10, 22, 3), "#FFFFFF"),
                         fill(ellipse(x, 42, 6, 9), "#FFB23E")]) for x in (34, 80, 126))
    return (flames + s6([line(path("M80 14 L80 70"), "#E6B53C", 6), line(path("M34 72 Q80 120 126 72"), "#E6B53C", 8),
                         fill(ellipse(80, 84, 18, 12), "#E6B53C")]) + drops)


def card_wardrobe():
    return (s6([fill(rect(30, 30, 100, 112, 6), "#8D5A3A"), fill(polygon([(24, 34), (80, 14), (136, 34)]), "#6B3E26"),
                fill(rect(36, 138, 14, 12, 3), "#6B3E26"), fill(rect(110, 138, 14, 12, 3), "#6B3E26")]) +
            stroke(rect(40, 44, 36, 88, 4), "#6B3E26", 6) + stroke(rect(84, 44, 36, 88, 4), "#6B3E26", 6) +
            paint(circle(70, 88, 5), "#FFD54F") + paint(circle(90, 88, 5), "#FFD54F"))


def card_bed():
    return s6([line(path("M28 140 L28 24"), "#8D5A3A", 8), line(path("M132 140 L132 24"), "#8D5A3A", 8),
               fill(path("M20 24 L140 24 L140 40 Q80 58 20 40 Z"), "#FF8FB8"),
               fill(rect(28, 88, 104, 36, 6), "#FFFFFF"),
               fill(rect(36, 76, 36, 20, 8), "#FFFFFF", 5), fill(rect(60, 92, 72, 40, 6), "#9C64E0", 5)])


def card_fireplace():
    flames = path("M58 140 C50 120 64 110 66 96 C76 108 74 116 80 100 C90 114 104 120 102 140 Z")
    return (s6([fill(rect(20, 32, 120, 16, 4), "#E8E4EE"), fill(rect(28, 46, 104, 100), "#D7D2DF")]) +
            paint(path("M46 146 L46 96 C46 68 114 68 114 96 L114 146 Z"), "#3A2E3F") + paint(flames, "#FF9838") +
            paint(path("M70 140 C66 128 74 122 78 114 C84 124 92 130 90 140 Z"), "#FFE066") +
            stroke(path("M40 62 L52 74 M110 58 L120 70"), "#B8B0C4", 5))


def card_harp():
    strings = "".join(stroke(path(f"M{x} {40 + (x - 52) * 0.55} L{x} 136"), "#FFF1B0", 4) for x in range(58, 124, 14))
    return (strings + s6([line(path("M44 144 L44 30 C80 18 110 70 140 64 L128 144 Z"), "#E6B53C", 10),
                          fill(ellipse(86, 146, 50, 8), "#B8862A")]))


def card_carousel_horse():
    horse = path("M40 96 C40 76 60 70 80 72 L96 44 C104 30 126 32 130 46 L120 58 L108 58 L104 82 "
                 "C112 92 110 108 96 110 L52 110 C44 110 40 104 40 96 Z")
    return (s6([line(path("M80 14 L80 152"), "#E6B53C", 8), line(path("M56 108 L46 136"), "#FFFFFF", 8),
                line(path("M96 108 L108 134"), "#FFFFFF", 8), fill(horse, "#FFFFFF")]) +
            paint(path("M96 44 C104 30 116 32 120 40 L104 70 Z"), "#FF8FB8") +
            paint(rect(62, 72, 28, 14, 4), "#E05A4A") +
            paint(circle(118, 46, 4), OUTLINE))


def card_carriage():
    spokes = lambda cx: stroke(path(f"M{cx - 14} 128 L{cx + 14} 128 M{cx} 114 L{cx} 142"), "#B8862A", 5)
    return (s6([fill(path("M30 110 C24 56 136 56 130 110 Z"), "#E6B53C"),
                fill(polygon(star_points(80, 38, 16, 7)), "#FFD54F"),
                fill(circle(48, 128, 18), "#8D5A3A"), fill(circle(112, 128, 18), "#8D5A3A")]) +
            paint(rect(62, 72, 36, 26, 8), "#BFE6F5", stroke=OUTLINE, stroke_width=5) + spokes(48) + spokes(112))


def card_enchanted_mirror():
    return (s6([fill(ellipse(80, 80, 48, 62), "#9C64E0"), fill(rect(62, 136, 36, 14, 6), "#E6B53C")]) +
            paint(ellipse(80, 80, 34, 48), "#D9C7F5", stroke=OUTLINE, stroke_width=5) +
            stroke(path("M64 64 L84 44"), "#FFFFFF", 6) + sparkle(130, 34, 14, "#FFE680") +
            sparkle(28, 124, 10, "#FFE680"))


def card_swan():
    swan = path("M36 104 C40 82 66 88 86 92 C70 70 60 50 74 36 C86 24 106 32 104 48 L118 54 L102 58 "
                "C90 58 84 66 100 84 C120 98 128 108 120 118 C100 134 54 134 36 104 Z")
    return (s6([fill(swan, "#CDEBFA")]) + stroke(path("M56 108 Q80 118 104 104"), "#8FD0EA", 6) +
            paint(circle(92, 44, 4), OUTLINE) + sparkle(40, 48, 12, "#FFFFFF"))


def card_crown():
    crown = polygon([(24, 120), (30, 56), (56, 84), (80, 44), (104, 84), (130, 56), (136, 120)])
    return (s6([fill(polygon(star_points(80, 30, 18, 8)), "#FFE680"), fill(crown, "#F2B33D"),
                fill(rect(22, 114, 116, 22, 6), "#E09A1A")]) +
            "".join(paint(circle(x, 125, 6), c) for x, c in [(48, "#E53935"), (80, "#4A90E2"), (112, "#5CC06A")]) +
            shine(50, 96, 6, 12, 20))


CARD_OBJECTS = [card_teacup, card_candle, card_cushion, card_flower_pot, card_frame, card_clock, card_lamp,
                card_books, card_vase, card_basket, card_kettle, card_rug, card_mirror, card_jam, card_scarf,
                card_watering_can, card_music_box, card_rocking_chair, card_birdcage, card_globe, card_telescope,
                card_quilt, card_teapot, card_gramophone, card_bonsai, card_cuckoo_clock, card_lantern, card_snow_globe,
                card_stained_glass, card_piano, card_chandelier, card_wardrobe, card_bed, card_fireplace, card_harp,
                card_carousel_horse, card_carriage, card_enchanted_mirror, card_swan, card_crown]

RANKS = {1: ("#7FA6C9", "#EAF2FA"), 2: ("#5DBB63", "#EAF7E6"), 3: ("#A66DD4", "#F3EAFB"), 4: ("#F2B33D", "#FFF6DC")}


def card(card_id, rank):
    frame, panel = RANKS[rank]
    defs = linear("panel", 0, 20, 0, 250, [(0, "#FFFFFF"), (1, panel)])
    body = el("rect", x=6, y=6, width=228, height=308, rx=22, fill=frame, stroke=OUTLINE, stroke_width=6)
    body += el("rect", x=20, y=20, width=200, height=228, rx=14, fill="url(#panel)", stroke=OUTLINE, stroke_width=5)
    if rank == 4:
        defs += radial("glow", 120, 124, 110, [(0, "#FFE680", 0.7), (1, "#FFE680", 0)])
        body += el("rect", x=23, y=23, width=194, height=222, rx=12, fill="url(#glow)")
    body += group(CARD_OBJECTS[card_id - 1](), transform="translate(32 46) scale(1.1)")
    body += el("rect", x=28, y=260, width=184, height=42, rx=12, fill="#FFFFFF", opacity=0.45)
    for i in range(rank):
        x = 120 + (i - (rank - 1) / 2) * 34
        body += silhouette([fill(polygon(star_points(x, 281, 14, 6)), "#FFD54F")], 4)
    return doc(CARD_W, CARD_H, body, defs)


# ---------------------------------------------------------------------------------------------------
# Flags, 150 x 100: square-cut fields under a rounded outline wide enough to hide the corners.

def flag_frame(body):
    # The field is drawn on 150 x 100 and shrunk to the outline's inner edge, whose corners it covers.
    field = group(body, transform="translate(6 6) scale(0.92 0.88)")
    edge = el("rect", x=3, y=3, width=144, height=94, rx=6, fill="none", stroke=OUTLINE, stroke_width=6)
    return doc(FLAG_W, FLAG_H, field + edge)


def flag_uk():
    w, h = 150, 100
    body = paint(rect(0, 0, w, h), "#012169")

    def diagonal(width, colour):
        d = width / 2
        a = poly_d([(0, 0), (d * 1.8, 0), (w, h - d * 1.2), (w, h), (w - d * 1.8, h), (0, d * 1.2)])
        b = poly_d([(w, 0), (w, d * 1.2), (d * 1.8, h), (0, h), (0, h - d * 1.2), (w - d * 1.8, 0)])
        return paint(path(a + " " + b), colour)

    body += diagonal(20, "#FFFFFF") + diagonal(8, "#C8102E")
    body += paint(rect(60, 0, 30, h), "#FFFFFF") + paint(rect(0, 35, w, 30), "#FFFFFF")
    body += paint(rect(66, 0, 18, h), "#C8102E") + paint(rect(0, 41, w, 18), "#C8102E")
    return flag_frame(body)


def flag_france():
    return flag_frame(paint(rect(0, 0, 50, 100), "#0055A4") + paint(rect(50, 0, 50, 100), "#FFFFFF") +
                      paint(rect(100, 0, 50, 100), "#EF4135"))


def flag_germany():
    return flag_frame(paint(rect(0, 0, 150, 34), "#000000") + paint(rect(0, 33, 150, 34), "#DD0000") +
                      paint(rect(0, 66, 150, 34), "#FFCE00"))


FLAG_DRAWINGS = {"English": flag_uk, "French": flag_france, "German": flag_germany}


# ---------------------------------------------------------------------------------------------------
# Frames of the collection page's tile groups (960 x 440) and of the journey's groups (960 x 360),
# each in its group's colour with two of its tiles as badges.

GROUP_COLOURS = {1: ("#6DBA4B", "#EEF8E4"), 2: ("#F08A3C", "#FFF1E2"), 3: ("#D9739A", "#FDEEF3"),
                 4: ("#3F95D8", "#E7F3FC"), 5: ("#5C5FB8", "#ECECFA")}
JOURNEY_COLOURS = {1: ("#6DBA4B", "#F1F9EA"), 2: ("#F08A3C", "#FFF3E6"), 3: ("#C8663A", "#FCEEE6"),
                   4: ("#5C5FB8", "#EEEEFB")}


def badge(tile_index, x, y, scale):
    return group(TILES[tile_index](), transform=f"translate({num(x)} {num(y)}) scale({num(scale)})")


def frame_picture(w, h, colours, badges, ribbon):
    rim, inner = colours
    body = el("rect", x=8, y=8, width=w - 16, height=h - 16, rx=44, fill=rim, stroke=OUTLINE, stroke_width=8)
    body += el("rect", x=30, y=90, width=w - 60, height=h - 120, rx=30, fill=inner, stroke=OUTLINE, stroke_width=6)
    body += el("rect", x=18, y=18, width=w - 36, height=h - 36, rx=36, fill="none", stroke="#FFFFFF", stroke_width=6,
               opacity=0.4)
    if ribbon:
        body += el("path",
                   d=f"M{w / 2 - 230} 24 L{w / 2 + 230} 24 L{w / 2 + 200} 50 L{w / 2 + 230} 76 L{w / 2 - 230} 76 "
                             f"L{w / 2 - 200} 50 Z", fill="#FFFFFF", opacity=0.35)
    else:
        body += el("rect", x=w / 2 - 220, y=24, width=440, height=52, rx=26, fill="#FFFFFF", opacity=0.35)
    for index, x in zip(badges, (36, w - 36 - 82)):
        body += badge(index, x, 4, 0.6)
    return body


def tile_group_frame(group_id, kinds):
    picked = [kinds[0] - 1, kinds[-1] - 1]
    return doc(960, 440, frame_picture(960, 440, GROUP_COLOURS[group_id], picked, False))


def journey_frame(group_id, kinds):
    picked = [kinds[0] - 1, kinds[-1] - 1]
    body = frame_picture(960, 360, JOURNEY_COLOURS[group_id], picked, True)
    for i in range(5):
        body += silhouette([fill(polygon(star_points(240 + i * 120, 326, 12, 5)), "#FFE680")], 4)
    return doc(960, 360, body)


# ---------------------------------------------------------------------------------------------------
# The tables say what has to exist.

def table(assets, name):
    text = (assets / "Resources" / "Jsons" / f"{name}.json").read_text(encoding="utf-8-sig")
    return json.loads(text)["data"]


def draw_all(assets):
    """Every file as (path under assets/, text), and the pictures the tables name without a drawing."""
    files, missing, aliases = {}, [], {}
    square = Path("Resources/Atlas/Square")
    gold = Path("Resources/Atlas/SquareGold")
    rewards = Path("Resources/Atlas/LevelBoxReward")
    theme_icons = Path("Resources/Atlas/ThemeIcon")
    package = Path("Bundles/gameui")

    tile_rows = table(assets, "TileGroupConfig")
    last_kind = max([27] + [row["id"] for row in tile_rows])
    for k in range(1, last_kind + 1):
        if k > len(TILES):
            missing.append(f"tile icon 方块图标{k}")
            continue
        body = TILES[k - 1]()
        files[square / f"方块图标{k}.svg"] = doc(TILE, TILE, body)
        files[gold / f"方块图标{k}.svg"] = gilded(doc(TILE, TILE, body))
        aliases[f"方块图标{k}"] = square / f"方块图标{k}.svg"
    files[square / "方块-问号2.svg"] = doc(TILE, TILE, tile_covered())
    for count in range(1, 5):
        files[gold / f"Mask{count}.svg"] = mask(count)

    for name in BOX_REWARDS:
        files[rewards / f"{name}.svg"] = doc(REWARD, REWARD, REWARD_DRAWINGS[name]())

    for row in table(assets, "ThemeConfigInfo"):
        theme = row["id"]
        if theme not in THEMES:
            missing.append(f"theme {theme}")
            continue
        files[theme_icons / f"{row['unlockName']}.svg"] = theme_icon(theme)
        files[Path(f"Resources/Sprites/Theme/背景{theme}.svg")] = background(theme)
        aliases[f"主题Icon{theme}"] = theme_icons / f"{row['unlockName']}.svg"

    def picture(name, draw):
        if name in REWARD_PICTURES:
            aliases[name] = rewards / f"{REWARD_PICTURES[name]}.svg"
        elif draw is None:
            missing.append(f"package picture {name}")
        else:
            files[package / f"{name}.svg"] = draw()

    for row in table(assets, "PropInfo"):
        picture(row["icon"], None)
    for row in table(assets, "MainUIChestRewardsInfo"):
        picture(row["desc"], None)
        picture(row["icon"], None)
    for row in table(assets, "InPurchaseConfig"):
        picture(row["icon"], SHOP_DRAWINGS.get(row["icon"]))
    for row in table(assets, "DailyLotteryInfo"):
        known = row["id"] <= len(CARD_OBJECTS) and row.get("rank") in RANKS
        picture(row["icon"], (lambda r=row: card(r["id"], r["rank"])) if known else None)
    flags = next((row for row in table(assets, "LanguageInfo") if row.get("Key") == "国旗"), None)
    if flags is None:
        missing.append("the localisation row 国旗")
    else:
        for column, draw in FLAG_DRAWINGS.items():
            picture(flags[column], draw)

    groups = {}
    for row in tile_rows:
        groups.setdefault((row["group"], row["borderName"]), []).append(row["id"])
    for (group_id, border), kinds in groups.items():
        known = group_id in GROUP_COLOURS and max(kinds) <= len(TILES)
        picture(border, (lambda g=group_id, ks=kinds: tile_group_frame(g, ks)) if known else None)
    journey = {}
    for row in table(assets, "JourneyConfig"):
        journey.setdefault((row["group"], row["borderName"]), []).extend(row.get("tile", []))
    for (group_id, border), kinds in journey.items():
        known = group_id in JOURNEY_COLOURS and kinds and max(kinds) <= len(TILES)
        picture(border, (lambda g=group_id, ks=kinds: journey_frame(g, ks)) if known else None)

    entries = {name: target.as_posix() for name, target in aliases.items()}
    files[package / "bundle.json"] = json.dumps({"entries": entries}, ensure_ascii=False, indent=2) + "\n"
    return files, missing


def main():
    parser = argparse.ArgumentParser(description="Draws the game's play art and package pictures.")
    parser.add_argument("--assets", type=Path, default=Path(__file__).resolve().parent.parent / "assets")
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    options = parser.parse_args()
    files, missing = draw_all(options.assets)
    if missing:
        print("draw_art: no drawing for " + ", ".join(missing), file=sys.stderr)
        return 1
    stale = []
    for relative, text in sorted(files.items()):
        target = options.assets / relative
        current = target.read_text(encoding="utf-8") if target.exists() else None
        if current == text:
            continue
        stale.append(relative.as_posix())
        if not options.check:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text, encoding="utf-8", newline="\n")
    if options.check:
        if stale:
            print("draw_art: out of date: " + ", ".join(stale), file=sys.stderr)
            return 1
        print(f"draw_art: {len(files)} files up to date")
        return 0
    print(f"draw_art: {len(files)} files, {len(stale)} written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
