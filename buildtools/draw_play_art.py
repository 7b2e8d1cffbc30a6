#!/usr/bin/env python3
"""Draws the pieces of the play screen as SVG files.

    python3 buildtools/draw_play_art.py [--assets DIR] [--check]

Writes, under DIR/Resources/Sprites/Play (DIR defaults to the assets/ folder next to this script's
folder):

  TileFace, TileShade          136 x 136: the rounded ivory face of a tile with its darker lower lip
                               and outline; the shade is the same shape in black at 45 % opacity
  GoldChip                     40 x 40, a shard of a breaking gold mask
  Spark                        32 x 32, the particle of a triple's burst
  TrayStrip                    1000 x 180, a rounded dark bar with seven slot wells 136 apart,
                               one under each tray slot
  PlaceSlot                    140 x 140, a faint rounded slot outline of the place row
  PropUndo, PropPlace,         170 x 170 round prop buttons, each with its own icon
  PropRefresh, PropHint
  Badge, CoinMarker            56 x 56: the red count badge, the coin "+" marker of a prop none owned
  BtnBack, BtnSettings         120 x 120 header buttons
  IconCoin, IconGold           80 x 80: the coin and the gold cube of the header counters
  DotSolid, DotRinged          36 x 36 stage dots
  ClockDial, ClockHourHand,    100 x 100 each, hands pointing up from the dial's centre
  ClockMinuteHand

It shares the SVG helpers of draw_art.py and keeps to what SDL2_image rasterises (no text, no
filters, gradients in user space). Output is deterministic; --check writes nothing and exits with 1
when a file on disk differs.
"""

import argparse
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import draw_art as art  # noqa: E402

OUTLINE = art.OUTLINE
TILE = 136
IVORY = "#FFF6E2"
LIP = "#D9C49A"
TRAY_W, TRAY_H = 1000, 180
# The tray's slots stand a tile width apart at scale 1.
SLOT_STEP = 136
PROP = 170


def tile_face():
    # The lip is the lower band of a darker copy showing under the face.
    lip = art.el("rect", x=6, y=10, width=TILE - 12, height=TILE - 14, rx=22, fill=LIP, stroke=OUTLINE,
                 stroke_width=5)
    face = art.el("rect", x=8, y=6, width=TILE - 16, height=TILE - 20, rx=20, fill=IVORY)
    gloss = art.el("rect", x=18, y=12, width=TILE - 36, height=10, rx=5, fill="#FFFFFF", opacity=0.7)
    return art.doc(TILE, TILE, lip + face + gloss)


def tile_shade():
    body = art.el("rect", x=4, y=2, width=TILE - 8, height=TILE - 4, rx=24, fill="#000000", opacity=0.45)
    return art.doc(TILE, TILE, body)


def gold_chip():
    shard = art.polygon([(6, 14), (22, 4), (36, 16), (28, 36), (10, 32)])
    return art.doc(40, 40, art.silhouette([art.fill(shard, "#F6C343")], 3) +
                   art.paint(art.polygon([(12, 15), (22, 9), (26, 16)]), "#FFF1B0"))


def spark():
    defs = art.radial("g", 16, 16, 16, [(0, "#FFFFFF"), (0.4, "#FFE27A"), (1, "#FFB300", 0)])
    return art.doc(32, 32, art.el("circle", cx=16, cy=16, r=16, fill="url(#g)"), defs)


def tray_strip():
    body = art.el("rect", x=4, y=4, width=TRAY_W - 8, height=TRAY_H - 8, rx=44, fill="#3B2F4A", stroke=OUTLINE,
                  stroke_width=6)
    body += art.el("rect", x=16, y=14, width=TRAY_W - 32, height=20, rx=10, fill="#FFFFFF", opacity=0.08)
    for i in range(7):
        cx = TRAY_W / 2 + (i - 3) * SLOT_STEP
        body += art.el("rect", x=cx - 62, y=TRAY_H / 2 - 62, width=124, height=124, rx=20, fill="#2A2136")
        body += art.el("rect", x=cx - 62, y=TRAY_H / 2 + 50, width=124, height=12, rx=6, fill="#FFFFFF",
                       opacity=0.07)
    return art.doc(TRAY_W, TRAY_H, body)


def place_slot():
    body = art.el("rect", x=6, y=6, width=128, height=128, rx=22, fill="#FFFFFF", opacity=0.12)
    body += art.el("rect", x=6, y=6, width=128, height=128, rx=22, fill="none", stroke="#FFFFFF", stroke_width=5,
                   opacity=0.55)
    return art.doc(140, 140, body)


def prop_button(icon):
    ring = art.el("circle", cx=85, cy=88, r=78, fill="#C98A2E", stroke=OUTLINE, stroke_width=6)
    face = art.el("circle", cx=85, cy=82, r=72, fill="#FFE9B8")
    # The 128-unit reward drawing, centred on the face.
    inner = art.group(icon(), transform="translate(26 23) scale(0.92)")
    return art.doc(PROP, PROP, ring + face + inner)


def badge():
    return art.doc(56, 56, art.el("circle", cx=28, cy=28, r=24, fill="#E53935", stroke="#FFFFFF", stroke_width=5))


def coin_marker():
    parts, detail = art.coin_face(24, 30, 20)
    plus = (art.el("circle", cx=42, cy=16, r=12, fill="#43B96B", stroke="#FFFFFF", stroke_width=3) +
            art.stroke(art.path("M42 9 L42 23 M35 16 L49 16"), "#FFFFFF", 4))
    return art.doc(56, 56, art.silhouette(parts, 3) + detail + plus)


def round_button(body):
    back = art.el("circle", cx=60, cy=62, r=54, fill="#5B8DD6", stroke=OUTLINE, stroke_width=6)
    top = art.el("circle", cx=60, cy=57, r=48, fill="#7FB0F0")
    return art.doc(120, 120, back + top + body)


def button_back():
    arrow = art.polygon([(34, 57), (62, 33), (62, 47), (86, 47), (86, 67), (62, 67), (62, 81)])
    return round_button(art.silhouette([art.fill(arrow, "#FFFFFF")], 4))


def button_settings():
    teeth = []
    for i in range(16):
        r = 36 if i % 2 == 0 else 27
        t = math.radians(i * 22.5)
        teeth.append((60 + r * math.cos(t), 57 + r * math.sin(t)))
    gear = art.silhouette([art.fill(art.polygon(teeth), "#FFFFFF")], 4)
    return round_button(gear + art.el("circle", cx=60, cy=57, r=11, fill="#7FB0F0", stroke=OUTLINE, stroke_width=4))


def icon_coin():
    parts, detail = art.coin_face(40, 40, 34)
    return art.doc(80, 80, art.silhouette(parts, 4) + detail)


def icon_gold():
    top = art.polygon([(40, 8), (72, 24), (40, 40), (8, 24)])
    left = art.polygon([(8, 24), (40, 40), (40, 74), (8, 58)])
    right = art.polygon([(72, 24), (40, 40), (40, 74), (72, 58)])
    body = art.silhouette([art.fill(top, "#FFE27A", 4), art.fill(left, "#F2B233", 4), art.fill(right, "#D18A12", 4)], 4)
    return art.doc(80, 80, body + art.shine(34, 22, 8, 4, 25))


def dot_solid():
    return art.doc(36, 36, art.el("circle", cx=18, cy=18, r=14, fill="#FFD84A", stroke=OUTLINE, stroke_width=4))


def dot_ringed():
    return art.doc(36, 36, art.el("circle", cx=18, cy=18, r=13, fill="none", stroke="#FFFFFF", stroke_width=5))


def clock_dial():
    body = art.el("circle", cx=50, cy=50, r=44, fill="#FFFFFF", stroke=OUTLINE, stroke_width=6)
    for i in range(12):
        t = math.radians(i * 30)
        inner = 32 if i % 3 == 0 else 36
        body += art.stroke(art.path(f"M{art.num(50 + inner * math.cos(t))} {art.num(50 + inner * math.sin(t))} "
                                    f"L{art.num(50 + 40 * math.cos(t))} {art.num(50 + 40 * math.sin(t))}"),
                           OUTLINE, 4 if i % 3 == 0 else 2)
    return art.doc(100, 100, body)


def clock_hand(length, width, colour):
    body = art.stroke(art.path(f"M50 50 L50 {art.num(50 - length)}"), colour, width)
    return art.doc(100, 100, body + art.el("circle", cx=50, cy=50, r=width, fill=colour))


def drawings():
    return {
        "TileFace": tile_face(), "TileShade": tile_shade(), "GoldChip": gold_chip(), "Spark": spark(),
        "TrayStrip": tray_strip(), "PlaceSlot": place_slot(),
        "PropUndo": prop_button(art.reward_undo), "PropPlace": prop_button(art.reward_place),
        "PropRefresh": prop_button(art.reward_refresh), "PropHint": prop_button(art.reward_hint),
        "Badge": badge(), "CoinMarker": coin_marker(), "BtnBack": button_back(), "BtnSettings": button_settings(),
        "IconCoin": icon_coin(), "IconGold": icon_gold(), "DotSolid": dot_solid(), "DotRinged": dot_ringed(),
        "ClockDial": clock_dial(), "ClockHourHand": clock_hand(24, 7, OUTLINE),
        "ClockMinuteHand": clock_hand(36, 5, "#E53935"),
    }


def main():
    parser = argparse.ArgumentParser(description="Draws the pieces of the play screen.")
    parser.add_argument("--assets", type=Path, default=Path(__file__).resolve().parent.parent / "assets")
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    options = parser.parse_args()
    folder = options.assets / "Resources" / "Sprites" / "Play"
    stale = []
    for name, text in sorted(drawings().items()):
        target = folder / f"{name}.svg"
        if target.exists() and target.read_text(encoding="utf-8") == text:
            continue
        stale.append(name)
        if not options.check:
            folder.mkdir(parents=True, exist_ok=True)
            target.write_text(text, encoding="utf-8", newline="\n")
    if options.check:
        if stale:
            print("draw_play_art: out of date: " + ", ".join(stale), file=sys.stderr)
            return 1
        print("draw_play_art: every file up to date")
        return 0
    print(f"draw_play_art: {len(stale)} written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
