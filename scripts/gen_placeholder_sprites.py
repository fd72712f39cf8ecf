#!/usr/bin/env python3
"""Writes the placeholder sprites of the interface (resources/LoadSprite/<name>.png).

Every sprite the layouts and tables name gets a simple picture drawn from shapes, so the screens
read before real art exists; a real picture dropped in under the same name replaces it (run with
--keep to leave existing files alone). Only the standard library is used: PNG is written with
zlib, shapes are drawn from signed distances with a soft one-pixel edge.

A sprite is a size and a list of shapes, drawn in order over a transparent picture:
    ("round", x0, y0, x1, y1, radius, colour)    rounded rectangle (radius 0: sharp corners)
    ("disc", cx, cy, r, colour)                   filled circle
    ("ring", cx, cy, r, width, colour)            circle outline
    ("poly", [(x, y), ...], colour)               filled polygon
    ("star", cx, cy, r, colour)                   five-pointed star (r: outer radius)
    ("line", x0, y0, x1, y1, width, colour)       thick segment with round ends
    ("shine", x0, y0, x1, y1, radius, alpha)      a lighter top half inside a rounded rectangle
Coordinates are pixels from the top left; colours are (r, g, b) or (r, g, b, a) in 0..255.
Add a sprite by adding an entry to SPRITES (or a function filling it, as ITEM_COLOURS does).

    scripts/gen_placeholder_sprites.py [--out resources] [--keep]
"""
import argparse
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# ---------------------------------------------------------------------------------------------
# Drawing


def _rgba(c):
    return (c[0], c[1], c[2], c[3] if len(c) > 3 else 255)


def _sd_round(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def _sd_segment(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = 0 if dx == dy == 0 else max(0, min(1, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - x0 - t * dx, py - y0 - t * dy)


def _sd_poly(px, py, pts):
    d = min(_sd_segment(px, py, *pts[i], *pts[(i + 1) % len(pts)]) for i in range(len(pts)))
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        (xi, yi), (xj, yj) = pts[i], pts[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return -d if inside else d


def _star_points(cx, cy, r):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def _bounds(shape, w, h):
    kind = shape[0]
    if kind in ("round", "shine"):
        x0, y0, x1, y1 = shape[1:5]
    elif kind == "disc":
        cx, cy, r = shape[1:4]
        x0, y0, x1, y1 = cx - r, cy - r, cx + r, cy + r
    elif kind == "ring":
        cx, cy, r, wd = shape[1:5]
        x0, y0, x1, y1 = cx - r - wd, cy - r - wd, cx + r + wd, cy + r + wd
    elif kind in ("poly", "star"):
        pts = shape[1] if kind == "poly" else _star_points(*shape[1:4])
        x0, y0 = min(p[0] for p in pts), min(p[1] for p in pts)
        x1, y1 = max(p[0] for p in pts), max(p[1] for p in pts)
    else:  # line
        lx0, ly0, lx1, ly1, wd = shape[1:6]
        x0, y0, x1, y1 = min(lx0, lx1) - wd, min(ly0, ly1) - wd, max(lx0, lx1) + wd, max(ly0, ly1) + wd
    return max(0, int(x0) - 2), max(0, int(y0) - 2), min(w, int(x1) + 3), min(h, int(y1) + 3)


def _distance(shape, px, py):
    kind = shape[0]
    if kind in ("round", "shine"):
        return _sd_round(px, py, *shape[1:6])
    if kind == "disc":
        cx, cy, r = shape[1:4]
        return math.hypot(px - cx, py - cy) - r
    if kind == "ring":
        cx, cy, r, wd = shape[1:5]
        return abs(math.hypot(px - cx, py - cy) - r) - wd / 2
    if kind == "poly":
        return _sd_poly(px, py, shape[1])
    if kind == "star":
        return _sd_poly(px, py, _star_points(*shape[1:4]))
    lx0, ly0, lx1, ly1, wd = shape[1:6]
    return _sd_segment(px, py, lx0, ly0, lx1, ly1) - wd / 2


def render(w, h, shapes):
    px = [[(0, 0, 0, 0)] * w for _ in range(h)]
    for shape in shapes:
        if shape[0] == "shine":
            x0, y0, x1, y1, radius, alpha = shape[1:7]
            colour = (255, 255, 255, int(255 * alpha))
            half = (y0 + y1) / 2
        else:
            colour = _rgba(shape[-1])
        bx0, by0, bx1, by1 = _bounds(shape, w, h)
        for y in range(by0, by1):
            row = px[y]
            for x in range(bx0, bx1):
                d = _distance(shape, x + 0.5, y + 0.5)
                cover = max(0.0, min(1.0, 0.5 - d))
                if shape[0] == "shine" and y + 0.5 > half:
                    cover = 0.0
                if cover <= 0:
                    continue
                a = colour[3] / 255 * cover
                r0, g0, b0, a0 = row[x]
                out_a = a + a0 / 255 * (1 - a)
                if out_a <= 0:
                    continue
                mix = [(colour[i] * a + row[x][i] * a0 / 255 * (1 - a)) / out_a for i in range(3)]
                row[x] = (int(mix[0] + 0.5), int(mix[1] + 0.5), int(mix[2] + 0.5), int(out_a * 255 + 0.5))
    return px


def write_png(path, pixels):
    h, w = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---------------------------------------------------------------------------------------------
# Shape helpers


def darker(c, f=0.7):
    return tuple(int(v * f) for v in c[:3])


def button(w, h, colour, symbol=()):
    """A rounded button with a darker rim and a light top."""
    r = min(w, h) * 0.3
    return (w, h, [("round", 0, 0, w, h, r, darker(colour)), ("round", 4, 4, w - 4, h - 8, r - 4, colour),
                   ("shine", 8, 8, w - 8, h - 12, r - 8, 0.25), *symbol])


def round_button(d, colour, symbol=()):
    c = d / 2
    return (d, d, [("disc", c, c, c - 1, darker(colour)), ("disc", c, c - 2, c - 6, colour),
                   ("shine", c - c * 0.6, 8, c + c * 0.6, c, c * 0.5, 0.22), *symbol])


def disc_icon(d, colour, symbol=()):
    c = d / 2
    return (d, d, [("disc", c, c, c - 2, darker(colour, 0.6)), ("disc", c, c, c - 8, colour), *symbol])


WHITE = (255, 255, 255)
CREAM = (255, 246, 222)
BROWN = (120, 72, 40)
GOLD = (255, 200, 40)
GREY = (150, 150, 150)


def arc(cx, cy, r, a0, a1, width, colour, steps=12):
    """An arc from angle a0 to a1 (degrees, 0 to the right, clockwise on screen) as short lines."""
    pts = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
            cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    return [("line", *pts[i], *pts[i + 1], width, colour) for i in range(steps)]


def speaker(on):
    """The title's sound toggle: a speaker with waves (on) or a cross (off)."""
    body = [("round", 24, 48, 48, 80, 4, WHITE), ("poly", [(44, 50), (74, 26), (74, 102), (44, 78)], WHITE)]
    if on:
        return round_button(128, (70, 170, 90), body + arc(78, 64, 16, -50, 50, 7, WHITE) + arc(78, 64, 30, -50, 50, 7, WHITE))
    cross = [("line", 86, 50, 108, 78, 8, WHITE), ("line", 108, 50, 86, 78, 8, WHITE)]
    return round_button(128, (170, 170, 170), body + cross)


def star_node(stars):
    """A round map node with its stars (0-3) along the bottom."""
    w, h = 150, 170
    shapes = [("disc", 75, 70, 66, darker((255, 170, 60))), ("disc", 75, 66, 58, (255, 170, 60)),
              ("shine", 30, 14, 120, 66, 40, 0.25)]
    for i, (sx, sy) in enumerate([(35, 140), (75, 150), (115, 140)]):
        shapes.append(("star", sx, sy, 20, BROWN))
        shapes.append(("star", sx, sy, 15, GOLD if i < stars else (90, 70, 60)))
    return (w, h, shapes)


# ---------------------------------------------------------------------------------------------
# The sprites

SPRITES = {
    # popups, bars and fields
    "Img_popup": (400, 300, [("round", 0, 0, 400, 300, 40, BROWN), ("round", 8, 8, 392, 292, 34, CREAM)]),
    "Img_bar_bg": (400, 40, [("round", 0, 0, 400, 40, 20, darker(BROWN, 0.6)), ("round", 3, 3, 397, 37, 17, (80, 55, 40))]),
    "Img_bar_fill": (400, 40, [("round", 0, 0, 400, 40, 20, (255, 190, 60)), ("shine", 4, 4, 396, 36, 16, 0.3)]),
    "Img_field": (320, 60, [("round", 0, 0, 320, 60, 14, GREY), ("round", 3, 3, 317, 57, 11, WHITE)]),
    # backgrounds (drawn small, stretched on screen)
    "Img_loading_bg": (135, 240, [("round", 0, 0, 135, 240, 0, (250, 170, 80)), ("round", 0, 150, 135, 240, 0, (230, 120, 60)),
                                  ("disc", 100, 40, 22, (255, 230, 150))]),
    "Img_login_bg": (135, 240, [("round", 0, 0, 135, 240, 0, (120, 200, 240)), ("round", 0, 150, 135, 240, 0, (240, 190, 120)),
                                ("round", 0, 145, 135, 152, 0, (200, 80, 60)), ("disc", 30, 40, 14, (255, 250, 220))]),
    "Img_login_logo": (450, 210, [("round", 0, 0, 450, 210, 60, darker((220, 70, 50))), ("round", 8, 8, 442, 196, 52, (220, 70, 50)),
                                  ("shine", 16, 16, 434, 190, 44, 0.2)]),
    # buttons
    "Btn_start_big": button(280, 110, (80, 190, 70)),
    "Btn_green": button(240, 100, (80, 190, 70)),
    "Btn_yellow": button(240, 100, (250, 180, 40)),
    "Btn_video": button(240, 100, (150, 90, 220), [("poly", [(30, 34), (30, 66), (56, 50)], WHITE)]),
    "Btn_close": round_button(100, (220, 60, 50), [("line", 32, 32, 68, 66, 12, WHITE), ("line", 68, 32, 32, 66, 12, WHITE)]),
    "Btn_exit": round_button(128, (220, 60, 50), [("ring", 64, 66, 28, 9, WHITE), ("round", 52, 24, 76, 46, 0, (220, 60, 50)),
                                                  ("line", 64, 26, 64, 62, 9, WHITE)]),
    "Btn_help": round_button(128, (60, 150, 230), [("ring", 64, 52, 18, 9, WHITE), ("round", 40, 52, 62, 72, 0, (60, 150, 230)),
                                                   ("line", 64, 70, 64, 82, 9, WHITE), ("disc", 64, 98, 6, WHITE)]),
    "Btn_about": round_button(128, (60, 150, 230), [("disc", 64, 38, 8, WHITE), ("line", 64, 58, 64, 96, 12, WHITE)]),
    "Btn_code": round_button(128, (230, 90, 120), [("round", 36, 56, 92, 98, 6, WHITE), ("round", 30, 44, 98, 60, 4, WHITE),
                                                   ("round", 58, 44, 70, 98, 0, (230, 90, 120))]),
    "Btn_activity": round_button(128, (250, 150, 40), [("star", 64, 66, 34, WHITE)]),
    "Btn_kefu": round_button(128, (60, 180, 170), [("round", 30, 36, 98, 82, 18, WHITE), ("poly", [(44, 78), (60, 80), (40, 98)], WHITE)]),
    "Btn_moregame": round_button(128, (120, 110, 220), [("round", 34, 34, 60, 60, 6, WHITE), ("round", 68, 34, 94, 60, 6, WHITE),
                                                        ("round", 34, 68, 60, 94, 6, WHITE), ("round", 68, 68, 94, 94, 6, WHITE)]),
    "Btn_record": round_button(128, (110, 130, 150), [("disc", 50, 70, 18, WHITE), ("disc", 74, 62, 22, WHITE), ("round", 34, 70, 96, 88, 9, WHITE)]),
    # the title's speaker
    "yinyue": speaker(True),
    "yinyue2": speaker(False),
    # icons the code names
    "Img_energy": disc_icon(128, (90, 200, 90), [("poly", [(70, 18), (38, 70), (60, 70), (52, 110), (90, 54), (66, 54)], WHITE)]),
    "endlessicon": disc_icon(128, (230, 110, 60), [("ring", 46, 64, 16, 9, WHITE), ("ring", 82, 64, 16, 9, WHITE)]),
    # the chapter map's nodes and stars
    "Img_map_01": star_node(0),
    "Img_map_node_1": star_node(1),
    "Img_map_node_2": star_node(2),
    "Img_map_node_3": star_node(3),
    "Img_map_star": (64, 64, [("star", 32, 34, 30, BROWN), ("star", 32, 34, 24, GOLD)]),
    "Img_result_star": (160, 160, [("star", 80, 84, 76, BROWN), ("star", 80, 84, 64, GOLD), ("shine", 40, 20, 120, 84, 30, 0.2)]),
    "Img_result_starbg": (160, 160, [("star", 80, 84, 76, BROWN), ("star", 80, 84, 64, (90, 70, 60))]),
}

# Item discs in their own colours (CFG/UDataItem icons), with a small white mark.
ITEM_COLOURS = {
    "item_diamond": ((60, 170, 240), [("poly", [(40, 50), (64, 30), (88, 50), (64, 100)], WHITE)]),
    "item_coin": ((245, 190, 40), [("ring", 64, 64, 26, 8, WHITE)]),
    "item_energy": ((90, 200, 90), [("poly", [(70, 22), (40, 70), (60, 70), (54, 106), (88, 56), (66, 56)], WHITE)]),
    "item_ticket": ((230, 90, 120), [("round", 32, 44, 96, 84, 8, WHITE)]),
    "item_energy_time": ((90, 200, 160), [("ring", 64, 64, 28, 7, WHITE), ("line", 64, 64, 64, 44, 6, WHITE), ("line", 64, 64, 78, 70, 6, WHITE)]),
    "item_energy_forever": ((60, 160, 90), [("ring", 46, 64, 16, 8, WHITE), ("ring", 82, 64, 16, 8, WHITE)]),
    "item_noads": ((200, 60, 60), [("ring", 64, 64, 30, 8, WHITE), ("line", 44, 44, 84, 84, 8, WHITE)]),
    "coin_shanghai": ((240, 170, 60), [("ring", 64, 64, 26, 8, WHITE), ("disc", 64, 64, 8, WHITE)]),
    "coin_chengdu": ((230, 110, 70), [("ring", 64, 64, 26, 8, WHITE), ("disc", 64, 64, 8, WHITE)]),
    "coin_xian": ((200, 150, 90), [("ring", 64, 64, 26, 8, WHITE), ("disc", 64, 64, 8, WHITE)]),
    "item_cookie": ((190, 130, 70), [("disc", 52, 54, 6, BROWN), ("disc", 76, 62, 6, BROWN), ("disc", 60, 80, 6, BROWN)]),
    "item_idle_coin": ((250, 210, 90), [("round", 40, 44, 88, 84, 8, WHITE)]),
    "item_more_customers": ((100, 150, 230), [("disc", 64, 48, 14, WHITE), ("round", 40, 66, 88, 94, 14, WHITE)]),
    "item_more_time": ((90, 180, 220), [("ring", 64, 64, 28, 7, WHITE), ("line", 64, 64, 64, 44, 6, WHITE)]),
    "item_more_chance": ((240, 120, 150), [("poly", [(64, 96), (34, 62), (44, 40), (64, 52), (84, 40), (94, 62)], WHITE)]),
    "item_quick": ((250, 160, 40), [("poly", [(70, 22), (40, 70), (60, 70), (54, 106), (88, 56), (66, 56)], WHITE)]),
    "item_freeze": ((120, 200, 250), [("line", 64, 30, 64, 98, 7, WHITE), ("line", 35, 47, 93, 81, 7, WHITE), ("line", 35, 81, 93, 47, 7, WHITE)]),
    "item_nonstick": ((120, 120, 130), [("disc", 58, 66, 24, WHITE), ("line", 80, 66, 104, 66, 8, WHITE)]),
    "item_double": ((245, 190, 40), [("ring", 52, 64, 18, 7, WHITE), ("ring", 76, 64, 18, 7, WHITE)]),
}
for _name, (_colour, _mark) in ITEM_COLOURS.items():
    SPRITES[_name] = disc_icon(128, _colour, _mark)

# the tutorial: the pointing finger, the highlight ring and the explanation box
GUIDE_SPRITES = {
    "Guide_finger": (128, 128, [("round", 52, 40, 80, 118, 14, (255, 225, 190)), ("round", 56, 8, 76, 70, 10, (255, 225, 190)),
                                ("ring", 66, 14, 9, 3, (200, 150, 120)), ("round", 48, 96, 84, 124, 10, (90, 150, 230))]),
    "Guide_effect": (128, 128, [("ring", 64, 64, 56, 8, (255, 230, 90, 230)), ("ring", 64, 64, 42, 4, (255, 250, 200, 160))]),
    "Guide_txtbg": (400, 130, [("round", 0, 0, 400, 130, 30, BROWN), ("round", 6, 6, 394, 124, 25, CREAM)]),
}
SPRITES.update(GUIDE_SPRITES)


# ---------------------------------------------------------------------------------------------
# The chapter map, the pre-level window, the result, pause and fail screens and the rescue offer


def _key(cx, cy, r, colour):
    return [("ring", cx - r * 0.35, cy, r * 0.45, r * 0.18, colour), ("line", cx + r * 0.05, cy, cx + r, cy, r * 0.18, colour),
            ("line", cx + r * 0.75, cy, cx + r * 0.75, cy + r * 0.35, r * 0.16, colour)]


def _panel(w, h, colour):
    return (w, h, [("round", 0, 0, w, h, 0, colour)])


def map_node(colour):
    """A round map node; its stars are the node's own children, drawn below it."""
    return (150, 150, [("disc", 75, 75, 70, darker(colour)), ("disc", 75, 71, 62, colour),
                       ("shine", 30, 16, 120, 70, 40, 0.25)])


def level_screen_sprites():
    orange, blue, green, red = (255, 170, 60), (60, 150, 230), (80, 190, 70), (220, 60, 50)
    # the node of a level by its stars: none yet, then warmer with each star
    out = {"Img_map_01": map_node(orange), "Btn_map_01": map_node((250, 150, 50)),
           "Btn_map_02": map_node((245, 125, 45)), "Btn_map_03": map_node((240, 95, 40))}
    out.update({
        "ui_specialLevel": (150, 170, [("disc", 75, 70, 66, darker((190, 90, 220))), ("disc", 75, 66, 58, (190, 90, 220)),
                                       ("star", 75, 66, 30, GOLD)]),
        "Img_ready_01": (128, 128, [("star", 64, 66, 60, BROWN), ("star", 64, 66, 50, GOLD)]),
        "Img_ready_02": (128, 128, [("star", 64, 66, 60, BROWN), ("star", 64, 66, 50, (90, 70, 60))]),
        "Img_map_key": (64, 64, _key(26, 32, 30, GOLD)),
        "Img_map_keybar": (300, 40, [("round", 0, 0, 300, 40, 20, GOLD)]),
        "Img_map_open_eff": (200, 200, [("ring", 100, 100, 90, 10, (255, 240, 120))]),
        "menu_bg": _panel(135, 240, (150, 210, 120)),
        "menu_top": _panel(270, 65, darker((250, 170, 80), 0.9)),
        "menu_bottom": _panel(270, 65, darker((250, 170, 80), 0.9)),
        "map_bg_1": _panel(64, 64, (170, 220, 140)),
        "map_bg_2": _panel(64, 64, (220, 190, 140)),
        "menu_SpecialCoin": disc_icon(128, GOLD, [("ring", 64, 64, 26, 8, WHITE)]),
        "Btn_back": round_button(128, red, [("poly", [(40, 64), (76, 36), (76, 92)], WHITE)]),
        "Btn_endless": button(240, 100, (230, 110, 60)),
        "Btn_next_chapter": round_button(128, blue, [("poly", [(52, 36), (88, 64), (52, 92)], WHITE)]),
        "Img_level_gift": round_button(128, (230, 90, 120), [("round", 36, 50, 92, 96, 6, WHITE)]),
        "Btn_start": button(280, 110, green),
        "Btn_upgrade": round_button(128, blue, [("poly", [(64, 30), (96, 70), (32, 70)], WHITE), ("round", 52, 70, 76, 100, 2, WHITE)]),
        "Btn_buy": button(240, 100, green),
        "Btn_retry": button(240, 100, (250, 180, 40)),
        "Img_red_dot": disc_icon(40, red),
        "Img_gift_card": (300, 400, [("round", 0, 0, 300, 400, 30, BROWN), ("round", 6, 6, 294, 394, 26, CREAM)]),
        "Img_combo_badge": (240, 80, [("round", 0, 0, 240, 80, 40, (250, 120, 40))]),
        "Img_fail_banner": (400, 150, [("round", 0, 0, 400, 150, 30, darker(red)), ("round", 4, 4, 396, 146, 26, red)]),
        "Img_fail_ring": (128, 128, [("ring", 64, 64, 56, 12, WHITE)]),
        "Img_skill_slot": (160, 160, [("round", 0, 0, 160, 160, 30, BROWN), ("round", 5, 5, 155, 155, 26, CREAM)]),
        "Img_skill_lock": (96, 96, [("round", 24, 44, 72, 88, 8, GREY), ("ring", 48, 44, 16, 7, GREY)]),
        "Img_skill_num": (70, 50, [("round", 0, 0, 70, 50, 25, darker(BROWN, 0.8))]),
        "Img_skill_select": disc_icon(80, green, [("line", 22, 42, 36, 56, 7, WHITE), ("line", 36, 56, 60, 26, 7, WHITE)]),
        "Img_skill_tag": (110, 50, [("round", 0, 0, 110, 50, 14, red)]),
        "leveltarget_praise": disc_icon(128, (240, 110, 130), [("poly", [(64, 100), (28, 62), (40, 38), (64, 50), (88, 38), (100, 62)], WHITE)]),
        "leveltarget_order": disc_icon(128, (110, 130, 220), [("round", 38, 30, 90, 98, 6, WHITE)]),
        "leveltype_npc": disc_icon(128, (90, 170, 200), [("disc", 64, 48, 16, WHITE), ("round", 38, 70, 90, 100, 14, WHITE)]),
        "leveltype_time": disc_icon(128, (90, 180, 220), [("ring", 64, 64, 28, 7, WHITE), ("line", 64, 64, 64, 44, 6, WHITE)]),
        "npc_paste": disc_icon(128, (70, 60, 60), [("disc", 64, 64, 26, (30, 30, 30))]),
        "npc_throw": disc_icon(128, (120, 120, 130), [("round", 40, 44, 88, 100, 6, WHITE)]),
        "npc_angry": disc_icon(128, red, [("line", 40, 50, 56, 58, 6, WHITE), ("line", 88, 50, 72, 58, 6, WHITE)]),
        "npc_leave": disc_icon(128, (150, 110, 200), [("poly", [(40, 64), (76, 36), (76, 92)], WHITE)]),
        "skill_quick": disc_icon(128, (250, 160, 40), [("poly", [(70, 22), (40, 70), (60, 70), (54, 106), (88, 54), (66, 54)], WHITE)]),
        "skill_freeze": disc_icon(128, (120, 200, 250), [("line", 64, 30, 64, 98, 7, WHITE), ("line", 34, 47, 94, 81, 7, WHITE)]),
        "skill_nonstick": disc_icon(128, (120, 120, 130), [("disc", 58, 66, 24, WHITE)]),
        "skill_double": disc_icon(128, (245, 190, 40), [("ring", 52, 64, 18, 7, WHITE), ("ring", 76, 64, 18, 7, WHITE)]),
        "rescue_time": disc_icon(128, (90, 180, 220), [("ring", 64, 64, 28, 7, WHITE)]),
        "rescue_customers": disc_icon(128, (100, 150, 230), [("disc", 64, 48, 14, WHITE)]),
        "rescue_chance": disc_icon(128, (240, 120, 150), [("star", 64, 66, 30, WHITE)]),
        "rescue_energy": disc_icon(128, (90, 200, 90), [("poly", [(70, 22), (40, 70), (60, 70), (54, 106), (88, 54), (66, 54)], WHITE)]),
        "rescue_ticket": disc_icon(128, (230, 90, 120), [("round", 32, 44, 96, 84, 8, WHITE)]),
    })
    for pack, colour in ((20002, (230, 90, 60)), (20003, (250, 170, 60)), (20006, (60, 170, 240)), (20010, (150, 90, 220))):
        out[f"gift_{pack}"] = (240, 240, [("round", 0, 0, 240, 240, 40, darker(colour)), ("round", 8, 8, 232, 232, 34, colour),
                                          ("round", 100, 8, 140, 232, 0, WHITE)])
    return out


SPRITES.update(level_screen_sprites())


def item_icons_in_tables(resources):
    """Icons of CFG/UDataItem that no entry above draws: a grey disc, so nothing is missing."""
    path = os.path.join(resources, "CFG", "UDataItem.json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    return {r["icon"]: disc_icon(128, GREY) for r in rows if r.get("icon") and r["icon"] not in SPRITES}


# ---------------------------------------------------------------------------------------------
# The chapter list and the map's top bar, star boxes and gift buttons


def _city(sky, ground, building):
    """A chapter picture: sky, ground, and a few houses in the city's colour."""
    return (200, 200, [("round", 0, 0, 200, 200, 24, sky), ("round", 0, 130, 200, 200, 0, ground),
                       ("round", 24, 70, 74, 140, 4, building), ("round", 84, 40, 130, 140, 4, darker(building, 0.8)),
                       ("round", 140, 86, 182, 140, 4, building), ("disc", 160, 36, 16, (255, 240, 160))])


def _box(lid, body):
    return (128, 128, [("round", 14, 50, 114, 114, 12, darker(body)), ("round", 20, 56, 108, 108, 8, body),
                       ("round", 10, 30 if lid else 38, 118, 58, 10, lid or darker(body, 0.85)),
                       ("round", 56, 48, 72, 80, 4, GOLD)])


def map_route_sprites():
    red, green = (220, 60, 50), (80, 190, 70)
    return {
        "chapter_1": _city((120, 190, 240), (110, 180, 90), (230, 120, 70)),
        "chapter_2": _city((250, 200, 130), (170, 150, 90), (200, 70, 60)),
        "chapter_3": _city((200, 170, 230), (190, 160, 110), (150, 110, 80)),
        "Img_chapter_bg": (135, 240, [("round", 0, 0, 135, 240, 0, (250, 226, 180)), ("round", 0, 200, 135, 240, 0, (230, 190, 130))]),
        "Img_chapter_card": (300, 130, [("round", 0, 0, 300, 130, 24, BROWN), ("round", 5, 5, 295, 125, 20, CREAM)]),
        "Img_chapter_lock": (128, 128, [("ring", 64, 50, 26, 12, (235, 235, 235)), ("round", 26, 56, 102, 118, 12, GOLD),
                                        ("disc", 64, 80, 9, BROWN), ("round", 60, 82, 68, 102, 3, BROWN)]),
        "Img_condition_ok": disc_icon(56, green, [("line", 15, 29, 25, 39, 6, WHITE), ("line", 25, 39, 42, 18, 6, WHITE)]),
        "Img_condition_fail": disc_icon(56, red, [("line", 18, 18, 38, 38, 6, WHITE), ("line", 38, 18, 18, 38, 6, WHITE)]),
        "Btn_arrow_left": (100, 160, [("poly", [(84, 10), (12, 80), (84, 150)], darker(BROWN, 0.9)),
                                      ("poly", [(76, 28), (28, 80), (76, 132)], GOLD)]),
        "Btn_arrow_right": (100, 160, [("poly", [(16, 10), (88, 80), (16, 150)], darker(BROWN, 0.9)),
                                       ("poly", [(24, 28), (72, 80), (24, 132)], GOLD)]),
        "Img_map_open": _box((250, 200, 90), (230, 140, 60)),
        "Img_map_close": _box(None, (170, 100, 60)),
        "Img_map_glow": (160, 160, [("disc", 80, 80, 76, (255, 240, 140, 90)), ("disc", 80, 80, 54, (255, 240, 140, 150))]),
        "Img_infinite": disc_icon(96, (90, 200, 90), [("ring", 32, 48, 14, 7, WHITE), ("ring", 64, 48, 14, 7, WHITE)]),
        "Img_gift_box": _box((240, 90, 120), (220, 60, 90)),
        "Img_server_gift": _box((120, 200, 250), (60, 140, 230)),
    }


SPRITES.update({k: v for k, v in map_route_sprites().items() if k not in SPRITES})

# The player's marker on the birthday activity's progress rows: a pink pin.
SPRITES["ac_userPos"] = (48, 60, [("disc", 24, 22, 22, (200, 50, 130)), ("disc", 24, 22, 18, (240, 90, 170)),
                                  ("poly", [(10, 30), (38, 30), (24, 58)], (240, 90, 170)), ("disc", 24, 22, 7, WHITE)])


# ---------------------------------------------------------------------------------------------
# The birthday activity: its map, stage boxes, cookie bar, egg and windows

PINK = (240, 90, 150)


def activity_map_sprites():
    orange = (250, 150, 50)
    return {
        # a level ahead (coloured; the map greys the ones not open yet) and a level passed
        "ac_lvUnLock": (150, 150, [("disc", 75, 75, 72, darker(PINK)), ("disc", 75, 72, 64, PINK),
                                   ("ring", 75, 72, 48, 6, (255, 200, 225)), ("shine", 30, 14, 120, 70, 40, 0.25)]),
        "ac_lvlock": (150, 150, [("disc", 75, 75, 72, darker(GOLD)), ("disc", 75, 72, 64, GOLD),
                                 ("star", 75, 70, 38, WHITE)]),
        "ac_num_bg": (110, 56, [("round", 0, 0, 110, 56, 28, darker(BROWN, 0.9)), ("round", 4, 4, 106, 52, 24, BROWN)]),
        "ac_path_dot": (28, 28, [("disc", 14, 14, 13, (255, 250, 235)), ("disc", 14, 14, 8, (250, 200, 120))]),
        # a ring round the next node and a pointer above it (the ring's centre is 220 px from the top)
        "ac_marker": (220, 330, [("ring", 110, 220, 100, 10, GOLD),
                                 ("poly", [(62, 12), (158, 12), (110, 96)], darker(orange)),
                                 ("poly", [(74, 20), (146, 20), (110, 84)], orange)]),
        "GIFTBOXClose": _box(None, (200, 70, 130)),
        "GIFTBOXOpen": _box((250, 200, 90), (240, 120, 170)),
        "ac_box_glow": (240, 240, [("disc", 120, 120, 116, (255, 240, 140, 80)), ("disc", 120, 120, 84, (255, 240, 140, 150))]),
        "ac_preview_bg": (380, 150, [("round", 0, 0, 380, 150, 30, BROWN), ("round", 5, 5, 375, 145, 26, CREAM)]),
        "ac_cookie": (64, 64, [("disc", 32, 32, 30, (170, 100, 40)), ("disc", 32, 32, 25, (220, 160, 80)),
                               ("disc", 22, 24, 4, (90, 50, 20)), ("disc", 40, 22, 4, (90, 50, 20)), ("disc", 34, 42, 4, (90, 50, 20))]),
        "ac_bar_bg": (720, 64, [("round", 0, 0, 720, 64, 32, darker(BROWN, 0.8)), ("round", 6, 6, 714, 58, 26, (90, 60, 45))]),
        "ac_bar_fill": (700, 44, [("round", 0, 0, 700, 44, 22, orange), ("shine", 4, 4, 696, 40, 18, 0.3)]),
        "ac_egg": (170, 200, [("disc", 85, 118, 78, darker(PINK)), ("disc", 85, 114, 72, (255, 235, 245)),
                              ("disc", 85, 70, 56, (255, 235, 245)), ("disc", 60, 110, 12, PINK), ("disc", 108, 84, 10, GOLD),
                              ("disc", 98, 146, 11, (120, 190, 240))]),
        "ac_rule": round_button(100, (90, 160, 230), [("ring", 50, 40, 16, 7, WHITE), ("disc", 50, 74, 6, WHITE)]),
        "ac_count_bg": (230, 80, [("round", 0, 0, 230, 80, 40, (0, 0, 0, 110))]),
        "ac_top_bar": (270, 45, [("round", 0, 0, 270, 45, 0, darker(PINK, 0.85))]),
        # the party backdrop: a warm room with bunting and balloons
        "ac_party_bg": (270, 480, [("round", 0, 0, 270, 480, 0, (255, 226, 200)), ("round", 0, 380, 270, 480, 0, (240, 190, 160)),
                                   *[("poly", [(x, 40), (x + 30, 40), (x + 15, 70)], c)
                                     for x, c in zip(range(0, 270, 30), [PINK, GOLD, (120, 190, 240)] * 3)],
                                   ("disc", 40, 150, 22, (250, 130, 160)), ("disc", 230, 200, 20, (130, 200, 240)),
                                   ("disc", 210, 120, 16, (250, 210, 90))]),
    }


SPRITES.update(activity_map_sprites())


def map_button_sprites():
    """The chapter map's side and top-bar buttons: a round button with a white mark each."""
    blue, green, orange, purple = (60, 150, 230), (80, 190, 70), (250, 150, 40), (150, 90, 220)
    return {
        "Btn_add": round_button(64, green, [("round", 14, 28, 50, 36, 3, WHITE), ("round", 28, 14, 36, 50, 3, WHITE)]),
        "Btn_chapter_list": round_button(128, blue, [("poly", [(30, 40), (52, 32), (76, 40), (98, 32), (98, 90), (76, 98),
                                                                (52, 90), (30, 98)], WHITE),
                                                      ("line", 52, 36, 52, 90, 4, blue), ("line", 76, 42, 76, 96, 4, blue)]),
        "Btn_auto": round_button(128, orange, [("poly", [(64, 26), (100, 58), (28, 58)], WHITE), ("round", 38, 58, 90, 98, 4, WHITE),
                                               ("round", 56, 72, 72, 98, 2, orange)]),
        "Btn_shop": round_button(128, (230, 90, 120), [("round", 34, 48, 94, 100, 8, WHITE), ("ring", 64, 48, 16, 6, WHITE)]),
        "Btn_task": round_button(128, green, [("round", 36, 28, 92, 104, 8, WHITE), ("line", 48, 52, 80, 52, 5, green),
                                              ("line", 48, 68, 80, 68, 5, green), ("line", 48, 84, 70, 84, 5, green)]),
        "Btn_book": round_button(128, (200, 120, 60), [("round", 28, 34, 62, 96, 4, WHITE), ("round", 66, 34, 100, 96, 4, WHITE)]),
        "Btn_map_video": round_button(128, purple, [("round", 28, 40, 100, 92, 10, WHITE), ("poly", [(56, 52), (56, 80), (80, 66)], purple)]),
        "Btn_test": round_button(128, (110, 110, 120), [("round", 34, 34, 94, 50, 3, WHITE), ("round", 56, 34, 72, 98, 3, WHITE)]),
        "Img_forever_gift": _box((250, 200, 90), (240, 120, 40)),
    }


SPRITES.update({k: v for k, v in map_button_sprites().items() if k not in SPRITES})


# ---------------------------------------------------------------------------------------------
# The rating prompt, the complaint form and the profile window's head pictures


def _head(index):
    """Head picture `index` (1-20): a face on a coloured disc; skin, hair and hat vary with it."""
    skies = [(120, 190, 240), (250, 170, 120), (150, 210, 140), (200, 160, 230), (250, 210, 110)]
    skins = [(255, 220, 185), (240, 195, 150), (210, 160, 120), (255, 230, 210)]
    hairs = [(70, 45, 30), (20, 20, 25), (150, 90, 40), (230, 190, 90), (120, 120, 130)]
    sky, skin, hair = skies[(index - 1) % 5], skins[(index - 1) // 5 % 4], hairs[(index * 3) % 5]
    shapes = [("disc", 64, 64, 62, darker(sky)), ("disc", 64, 64, 57, sky), ("disc", 64, 72, 36, skin)]
    style = (index - 1) // 5
    if style == 0:  # short hair
        shapes.append(("round", 30, 30, 98, 58, 22, hair))
    elif style == 1:  # chef's hat
        shapes += [("disc", 46, 32, 16, WHITE), ("disc", 64, 24, 18, WHITE), ("disc", 82, 32, 16, WHITE),
                   ("round", 38, 34, 90, 50, 4, WHITE)]
    elif style == 2:  # long hair
        shapes += [("round", 26, 32, 102, 60, 22, hair), ("round", 24, 50, 38, 100, 7, hair), ("round", 90, 50, 104, 100, 7, hair)]
    else:  # cap
        shapes += [("round", 30, 30, 98, 54, 18, (220, 60, 50)), ("round", 60, 46, 110, 56, 5, (190, 40, 40))]
    shapes += [("disc", 51, 72, 4, BROWN), ("disc", 77, 72, 4, BROWN)]
    shapes += arc(64, 80, 12, 30, 150, 4, BROWN, 6)
    if index % 2 == 0:
        shapes += [("disc", 44, 86, 5, (250, 150, 150, 160)), ("disc", 84, 86, 5, (250, 150, 150, 160))]
    return (128, 128, shapes)


def rating_profile_sprites():
    green = (80, 190, 70)
    out = {f"head{i}": _head(i) for i in range(1, 21)}
    out.update({
        "Img_head_cell": (150, 150, [("round", 0, 0, 150, 150, 24, darker(BROWN, 0.9)), ("round", 5, 5, 145, 145, 20, (255, 236, 200))]),
        "Img_head_frame": (150, 150, [("line", 8, 8, 142, 8, 12, GOLD), ("line", 142, 8, 142, 142, 12, GOLD),
                                      ("line", 142, 142, 8, 142, 12, GOLD), ("line", 8, 142, 8, 8, 12, GOLD)]),
        "Img_star_bright": (128, 128, [("star", 64, 66, 60, BROWN), ("star", 64, 66, 50, GOLD), ("shine", 32, 16, 96, 66, 24, 0.2)]),
        "Img_star_dark": (128, 128, [("star", 64, 66, 60, BROWN), ("star", 64, 66, 50, (90, 70, 60))]),
        "Img_reason_row": (400, 90, [("round", 0, 0, 400, 90, 20, darker(CREAM, 0.85)), ("round", 3, 3, 397, 87, 17, CREAM)]),
        "Img_reason_select": (400, 90, [("round", 0, 0, 400, 90, 20, (255, 190, 60)), ("round", 5, 5, 395, 85, 15, (255, 228, 150))]),
        "Img_tick_box": (64, 64, [("round", 0, 0, 64, 64, 10, BROWN), ("round", 5, 5, 59, 59, 6, WHITE)]),
        "Img_tick": (64, 64, [("line", 14, 34, 27, 48, 8, green), ("line", 27, 48, 52, 16, 8, green)]),
    })
    return out


SPRITES.update({k: v for k, v in rating_profile_sprites().items() if k not in SPRITES})


# ---------------------------------------------------------------------------------------------
# The station upgrade screen, its detail window, the rescue offer, the item purchase and the
# recipe book. Buttons that carry white lettering are dark enough for it (4.5:1).


def flat_button(w, h, colour, symbol=()):
    """A rounded button without a shine, so white lettering reads on all of it."""
    r = min(w, h) * 0.3
    return (w, h, [("round", 0, 0, w, h, r, darker(colour, 0.6)), ("round", 4, 4, w - 4, h - 8, r - 4, colour), *symbol])


def _padlock(cx, cy, s, colour, hole):
    return [("ring", cx, cy - s * 0.25, s * 0.3, s * 0.12, colour), ("round", cx - s * 0.45, cy - s * 0.2, cx + s * 0.45, cy + s * 0.5,
                                                                      s * 0.1, colour),
            ("disc", cx, cy + s * 0.1, s * 0.1, hole), ("round", cx - s * 0.04, cy + s * 0.12, cx + s * 0.04, cy + s * 0.35, 2, hole)]


def _question(cx, cy, s, colour):
    return arc(cx, cy - s * 0.25, s * 0.28, 180, 400, s * 0.14, colour, 14) + [
        ("line", cx + s * 0.1, cy + s * 0.02, cx, cy + s * 0.18, s * 0.14, colour), ("disc", cx, cy + s * 0.42, s * 0.09, colour)]


def _sparkle(cx, cy, r, colour):
    return [("poly", [(cx, cy - r), (cx + r * 0.22, cy - r * 0.22), (cx + r, cy), (cx + r * 0.22, cy + r * 0.22), (cx, cy + r),
                      (cx - r * 0.22, cy + r * 0.22), (cx - r, cy), (cx - r * 0.22, cy - r * 0.22)], colour)]


def upgrade_book_sprites():
    green, orange, grey, purple = (40, 125, 55), (160, 90, 25), (115, 115, 115), (120, 70, 190)
    paper, ink = (255, 250, 236), (150, 110, 80)
    return {
        # a station card's plate, and the pictures of a locked station and of its buttons
        "Img_stuff_card": (320, 400, [("round", 0, 0, 320, 400, 36, BROWN), ("round", 7, 7, 313, 393, 30, CREAM),
                                      ("round", 22, 22, 298, 250, 24, (250, 232, 196))]),
        "lock_bag": (160, 160, [("disc", 80, 96, 58, darker((190, 150, 100))), ("disc", 80, 94, 52, (190, 150, 100)),
                                ("poly", [(52, 48), (80, 30), (108, 48), (96, 58), (64, 58)], (170, 130, 85)),
                                ("line", 56, 56, 104, 56, 8, BROWN), *_padlock(80, 104, 44, (90, 90, 95), (190, 150, 100))]),
        "StuffLockBtn": flat_button(240, 90, grey, _padlock(120, 42, 40, (230, 230, 230), grey)),
        "Btn_ready_01": flat_button(240, 90, green),
        "Btn_ready_04": flat_button(240, 90, orange),
        "Img_ad_video": disc_icon(64, purple, [("poly", [(24, 18), (24, 46), (48, 32)], WHITE)]),
        "Img_video_tag": (120, 56, [("round", 0, 0, 120, 56, 18, darker(purple, 0.7)), ("round", 3, 3, 117, 53, 15, purple),
                                    ("round", 30, 14, 74, 42, 6, WHITE), ("poly", [(76, 22), (92, 14), (92, 42), (76, 34)], WHITE)]),
        "Img_levelup_effect": (256, 256, [("disc", 128, 128, 120, (255, 240, 150, 70)), ("ring", 128, 128, 96, 10, (255, 220, 90, 220)),
                                          *_sparkle(128, 128, 118, (255, 236, 120, 200)), *_sparkle(60, 60, 26, WHITE),
                                          *_sparkle(196, 70, 20, WHITE), *_sparkle(190, 196, 24, WHITE)]),
        # the detail window: value rows, their arrow and pictures, and a locked station's note
        "Img_value_row": (400, 80, [("round", 0, 0, 400, 80, 24, (232, 210, 172)), ("round", 3, 3, 397, 77, 21, (250, 236, 208))]),
        "Img_levelup_arrow": (64, 48, [("poly", [(4, 16), (36, 16), (36, 4), (60, 24), (36, 44), (36, 32), (4, 32)], (60, 150, 70))]),
        "Img_stuff_slots": disc_icon(96, (230, 140, 70), [("round", 22, 30, 74, 42, 5, WHITE), ("round", 22, 48, 74, 60, 5, WHITE),
                                                         ("round", 22, 66, 74, 78, 5, WHITE)]),
        "Img_make_time": disc_icon(96, (90, 160, 210), [("ring", 48, 50, 24, 6, WHITE), ("line", 48, 50, 48, 34, 5, WHITE),
                                                       ("line", 48, 50, 60, 56, 5, WHITE)]),
        "Img_currency_plate": (300, 90, [("round", 0, 0, 300, 90, 45, (70, 40, 20, 230))]),
        # the rescue offer: the kind of loss and the pack beside the item
        "Img_try_again": disc_icon(128, (240, 120, 150), arc(64, 66, 30, -60, 230, 9, WHITE) + [("poly", [(86, 30), (104, 48), (80, 56)], WHITE)]),
        "Img_offer_card": (360, 520, [("round", 0, 0, 360, 520, 36, darker((230, 90, 60))), ("round", 7, 7, 353, 513, 30, (255, 236, 214))]),
        "Btn_pay": flat_button(260, 100, green),
        "Btn_watch": flat_button(260, 100, purple, [("round", 26, 34, 58, 62, 6, WHITE), ("poly", [(60, 42), (74, 34), (74, 62), (60, 54)], WHITE)]),
        "Btn_cancel": flat_button(260, 100, (120, 100, 90)),
        # the recipe book: its cover, a page, a locked dish and the reveal of a new one
        "Img_book_cover": (500, 660, [("round", 0, 0, 500, 660, 40, (120, 60, 40)), ("round", 10, 10, 490, 650, 32, (160, 85, 50)),
                                      ("line", 250, 14, 250, 646, 10, (100, 50, 30))]),
        "Img_book_page": (230, 300, [("round", 0, 0, 230, 300, 14, (225, 205, 170)), ("round", 3, 3, 227, 297, 12, paper)]),
        "book_unlock": (200, 200, [("disc", 100, 100, 92, (205, 195, 180)), ("disc", 100, 100, 82, (232, 226, 214)),
                                   *_question(100, 96, 110, ink)]),
        "Img_book_reveal": (256, 256, [("disc", 128, 128, 120, (255, 236, 140, 80)), *_sparkle(128, 128, 124, (255, 230, 110, 210)),
                                       *_sparkle(54, 70, 22, WHITE), *_sparkle(204, 60, 18, WHITE), *_sparkle(200, 200, 26, WHITE)]),
    }


SPRITES.update({k: v for k, v in upgrade_book_sprites().items() if k not in SPRITES})


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "resources"), help="resources folder to write LoadSprite/ in")
    ap.add_argument("--keep", action="store_true", help="leave pictures that exist already")
    ap.add_argument("--tables", default=os.path.join(ROOT, "resources"), help="resources folder whose tables name icons")
    args = ap.parse_args()
    folder = os.path.join(args.out, "LoadSprite")
    os.makedirs(folder, exist_ok=True)
    sprites = dict(SPRITES)
    sprites.update(item_icons_in_tables(args.tables))
    for name, (w, h, shapes) in sorted(sprites.items()):
        path = os.path.join(folder, name + ".png")
        if args.keep and os.path.exists(path):
            continue
        write_png(path, render(w, h, shapes))


if __name__ == "__main__":
    main()
