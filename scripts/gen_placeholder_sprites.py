#!/usr/bin/env python3
"""Writes the placeholder sprites of the interface (resources/LoadSprite/<name>.png).

Every sprite the layouts and tables name gets a simple picture drawn from shapes, so the screens
read before real art exists; a real picture dropped in under the same name replaces it (run with
--keep to leave existing files alone). Shapes are drawn with cairo (Debian's python3-cairo, which
scripts/install-deps installs); the output depends only on the descriptions below.

A sprite is a size and a list of shapes, drawn in order over a transparent picture:
    ("round", x0, y0, x1, y1, radius, colour)    rounded rectangle (radius 0: sharp corners)
    ("disc", cx, cy, r, colour)                   filled circle
    ("ring", cx, cy, r, width, colour)            circle outline
    ("poly", [(x, y), ...], colour)               filled polygon
    ("star", cx, cy, r, colour)                   five-pointed star (r: outer radius)
    ("line", x0, y0, x1, y1, width, colour)       thick segment with round ends
    ("shine", x0, y0, x1, y1, radius, alpha)      a lighter top half inside a rounded rectangle
    ("ellipse", cx, cy, rx, ry, colour)           filled ellipse
    ("arc", cx, cy, r, a0, a1, width, colour)     circle outline from angle a0 to a1 (degrees,
                                                  0 to the right, clockwise on screen), round ends
    ("pie", cx, cy, r, a0, a1, colour)            filled sector, angles as for "arc"
    ("path", [(x, y), ...], width, colour)        open line through the points, round joins
    ("vgrad", x0, y0, x1, y1, radius, top, bottom) rounded rectangle shaded from top to bottom
Coordinates are pixels from the top left; colours are (r, g, b) or (r, g, b, a) in 0..255.
Add a sprite by adding an entry to SPRITES (or a function filling it, as ITEM_COLOURS does).

    scripts/gen_placeholder_sprites.py [--out resources] [--keep]
"""
import argparse
import json
import math
import os
import sys

try:
    import cairo
except ImportError:
    # Debian's python3-cairo is built for the system's interpreter; a python3 found first on PATH
    # (pyenv, a virtual environment) does not see it, so the script runs again under that one.
    SYSTEM_PYTHON = "/usr/bin/python3"
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, os.path.abspath(__file__), *sys.argv[1:]])
    sys.exit("gen_placeholder_sprites.py: needs cairo for Python (Debian: python3-cairo, see scripts/install-deps)")

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# ---------------------------------------------------------------------------------------------
# Drawing


def _source(ctx, c):
    a = c[3] if len(c) > 3 else 255
    ctx.set_source_rgba(c[0] / 255, c[1] / 255, c[2] / 255, a / 255)


def _round_path(ctx, x0, y0, x1, y1, r):
    r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
    if r <= 0:
        ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
        return
    ctx.new_sub_path()
    ctx.arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
    ctx.arc(x1 - r, y1 - r, r, 0, math.pi / 2)
    ctx.arc(x0 + r, y1 - r, r, math.pi / 2, math.pi)
    ctx.arc(x0 + r, y0 + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def _star_points(cx, cy, r):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def _poly_path(ctx, pts, close=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def _stroke(ctx, width, colour):
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    _source(ctx, colour)
    ctx.stroke()


def _draw(ctx, shape):
    kind = shape[0]
    if kind == "round":
        x0, y0, x1, y1, r, colour = shape[1:7]
        _round_path(ctx, x0, y0, x1, y1, r)
        _source(ctx, colour)
        ctx.fill()
    elif kind == "shine":
        x0, y0, x1, y1, r, alpha = shape[1:7]
        ctx.save()
        ctx.rectangle(x0, y0, x1 - x0, (y1 - y0) / 2)
        ctx.clip()
        _round_path(ctx, x0, y0, x1, y1, r)
        ctx.set_source_rgba(1, 1, 1, alpha)
        ctx.fill()
        ctx.restore()
    elif kind == "disc":
        cx, cy, r, colour = shape[1:5]
        ctx.arc(cx, cy, max(r, 0), 0, 2 * math.pi)
        _source(ctx, colour)
        ctx.fill()
    elif kind == "ring":
        cx, cy, r, width, colour = shape[1:6]
        ctx.new_sub_path()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        _stroke(ctx, width, colour)
    elif kind in ("poly", "star"):
        pts = shape[1] if kind == "poly" else _star_points(*shape[1:4])
        _poly_path(ctx, pts)
        _source(ctx, shape[-1])
        ctx.fill()
    elif kind == "line":
        x0, y0, x1, y1, width, colour = shape[1:7]
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        _stroke(ctx, width, colour)
    elif kind == "ellipse":
        cx, cy, rx, ry, colour = shape[1:6]
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(max(rx, 0.01), max(ry, 0.01))
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        _source(ctx, colour)
        ctx.fill()
    elif kind == "arc":
        cx, cy, r, a0, a1, width, colour = shape[1:8]
        ctx.new_sub_path()
        ctx.arc(cx, cy, r, math.radians(a0), math.radians(a1))
        _stroke(ctx, width, colour)
    elif kind == "pie":
        cx, cy, r, a0, a1, colour = shape[1:7]
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, math.radians(a0), math.radians(a1))
        ctx.close_path()
        _source(ctx, colour)
        ctx.fill()
    elif kind == "path":
        pts, width, colour = shape[1:4]
        _poly_path(ctx, pts, close=False)
        _stroke(ctx, width, colour)
    elif kind == "vgrad":
        x0, y0, x1, y1, r, top, bottom = shape[1:8]
        grad = cairo.LinearGradient(0, y0, 0, y1)
        for stop, c in ((0, top), (1, bottom)):
            grad.add_color_stop_rgba(stop, c[0] / 255, c[1] / 255, c[2] / 255, (c[3] if len(c) > 3 else 255) / 255)
        _round_path(ctx, x0, y0, x1, y1, r)
        ctx.set_source(grad)
        ctx.fill()
    else:
        raise ValueError(f"unknown shape {kind!r}")


def render(w, h, shapes):
    """The sprite drawn on a transparent surface of w x h pixels."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    for shape in shapes:
        _draw(ctx, shape)
        ctx.new_path()
    surface.flush()
    return surface


def write_png(path, surface):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surface.write_to_png(path)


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


def arc(cx, cy, r, a0, a1, width, colour):
    """An arc from angle a0 to a1 (degrees, 0 to the right, clockwise on screen), as a shape list."""
    return [("arc", cx, cy, r, a0, a1, width, colour)]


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
    shapes += arc(64, 80, 12, 30, 150, 4, BROWN)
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
# The idle street: its shops ("Img_" + each building's name), road and track looks, plates,
# buttons and window pictures

def _food_symbol(kind, cx, cy, s):
    """A shop's sign: what it sells, about 2s wide, centred on (cx, cy)."""
    def p(x, y):
        return (cx + x * s, cy + y * s)
    if kind == "bun":
        return [("ellipse", cx, cy + 0.1 * s, 0.95 * s, 0.7 * s, (240, 225, 200)), ("ellipse", cx, cy, 0.85 * s, 0.6 * s, (255, 250, 240)),
                ("path", [p(-0.35, -0.1), p(0, -0.5), p(0.35, -0.1)], 0.12 * s, (215, 190, 160))]
    if kind == "noodle":
        return [("pie", cx, cy - 0.1 * s, 0.95 * s, 0, 180, (220, 70, 50)), ("round", *p(-0.95, -0.2), *p(0.95, -0.05), 0.05 * s, (250, 220, 130)),
                ("path", [p(-0.5, -0.2), p(-0.3, -0.55), p(-0.1, -0.2), p(0.1, -0.55), p(0.3, -0.2)], 0.1 * s, (250, 220, 130)),
                ("line", *p(0.2, -0.3), *p(0.9, -1.0), 0.1 * s, BROWN), ("line", *p(0.4, -0.25), *p(1.0, -0.85), 0.1 * s, BROWN)]
    if kind == "tea":
        return [("disc", cx, cy + 0.1 * s, 0.7 * s, (90, 160, 110)), ("poly", [p(0.55, 0), p(1.05, -0.45), p(1.0, -0.3), p(0.6, 0.3)], (90, 160, 110)),
                ("arc", cx - 0.75 * s, cy + 0.1 * s, 0.35 * s, 90, 270, 0.14 * s, (60, 120, 80)),
                ("round", *p(-0.3, -0.8), *p(0.3, -0.55), 0.1 * s, (60, 120, 80)), ("ellipse", cx, cy - 0.1 * s, 0.35 * s, 0.2 * s, (150, 210, 160))]
    if kind == "hotpot":
        return [("poly", [p(-0.2, -0.6), p(0, -1.05), p(0.2, -0.6)], (250, 150, 40)), ("poly", [p(-0.6, -0.5), p(-0.45, -0.85), p(-0.3, -0.5)], (250, 150, 40)),
                ("pie", cx, cy - 0.3 * s, 0.95 * s, 0, 180, (70, 70, 80)), ("round", *p(-1.0, -0.4), *p(1.0, -0.2), 0.1 * s, (200, 50, 40)),
                ("disc", cx - 0.35 * s, cy - 0.32 * s, 0.12 * s, (250, 90, 60)), ("disc", cx + 0.3 * s, cy - 0.33 * s, 0.12 * s, (250, 90, 60))]
    if kind == "cake":
        return [("round", *p(-0.8, -0.3), *p(0.8, 0.7), 0.12 * s, (250, 210, 170)), ("round", *p(-0.8, -0.5), *p(0.8, -0.1), 0.18 * s, (250, 150, 190)),
                ("round", *p(-0.8, 0.15), *p(0.8, 0.3), 0, (250, 150, 190)), ("disc", cx, cy - 0.75 * s, 0.22 * s, (220, 40, 60))]
    # dumpling
    return [("pie", cx, cy + 0.3 * s, 0.95 * s, 180, 360, (245, 240, 225)), ("round", *p(-0.95, 0.2), *p(0.95, 0.45), 0.1 * s, (230, 220, 200)),
            ("path", [p(-0.6, -0.2), p(-0.3, -0.45), p(0, -0.2), p(0.3, -0.45), p(0.6, -0.2)], 0.1 * s, (215, 200, 175))]


def _shop(wall, awning, food):
    """A shop front: sign with its food, striped awning, window showing the food and a door."""
    w, h = 240, 300
    trim = darker(wall, 0.55)
    shapes = [("round", 14, 60, 226, 298, 8, trim), ("round", 20, 66, 220, 292, 6, wall),
              ("poly", [(2, 78), (24, 44), (216, 44), (238, 78)], trim)]
    stripe = 200 / 6
    for i in range(6):
        x0 = 20 + i * stripe
        colour = awning if i % 2 == 0 else WHITE
        shapes += [("round", x0, 78, x0 + stripe, 112, 0, colour), ("pie", x0 + stripe / 2, 112, stripe / 2, 0, 180, colour)]
    shapes += [("round", 56, 0, 184, 56, 14, trim), ("round", 61, 5, 179, 51, 11, CREAM)]
    shapes += _food_symbol(food, 120, 31, 19)
    shapes += [("round", 32, 150, 124, 244, 6, trim), ("round", 38, 156, 118, 238, 4, (175, 220, 245)),
               ("shine", 40, 158, 116, 236, 4, 0.35)]
    shapes += _food_symbol(food, 78, 204, 22)
    shapes += [("round", 140, 150, 208, 292, 8, trim), ("round", 146, 156, 202, 292, 6, (160, 100, 60)),
               ("round", 154, 166, 194, 226, 4, (185, 130, 85)), ("disc", 192, 236, 5, GOLD),
               ("round", 14, 288, 226, 298, 3, darker(trim, 0.8))]
    return (w, h, shapes)


# the shops by building name (UDataAuto.name); a building not listed gets a plain shop
SHOP_LOOKS = {
    "auto_bunshop": ((245, 205, 150), (220, 70, 60), "bun"),
    "auto_noodleshop": ((240, 180, 120), (230, 130, 40), "noodle"),
    "auto_teahouse": ((200, 225, 180), (70, 150, 90), "tea"),
    "auto_hotpot": ((235, 150, 120), (200, 40, 40), "hotpot"),
    "auto_dessert": ((250, 210, 225), (240, 110, 170), "cake"),
    "auto_dumpling": ((225, 210, 245), (110, 100, 210), "dumpling"),
}


def _road(level):
    """The street's road at decor level 1-5: dirt, then asphalt with more markings, kerbs and
    flower beds as it is raised."""
    w, h = 540, 70
    if level == 1:
        shapes = [("round", 0, 0, w, h, 0, (170, 140, 100)), ("round", 0, 6, w, h - 6, 0, (190, 160, 115))]
        shapes += [("ellipse", 30 + 60 * i, 20 + (i % 3) * 14, 10, 4, (160, 130, 90)) for i in range(9)]
        return (w, h, shapes)
    kerb = (205, 205, 200) if level >= 3 else (120, 120, 125)
    shapes = [("round", 0, 0, w, h, 0, kerb), ("round", 0, 7, w, h - 7, 0, (85, 88, 95))]
    if level >= 4:
        shapes += [("round", 0, 32, w, 34, 0, (245, 200, 60)), ("round", 0, 37, w, 39, 0, (245, 200, 60))]
        shapes += [("round", 250 + 12 * i, 10, 256 + 12 * i, h - 10, 0, WHITE) for i in range(4)]
    else:
        shapes += [("round", 10 + 60 * i, 33, 46 + 60 * i, 37, 2, WHITE) for i in range(9)]
    if level >= 5:
        for i in range(6):
            x = 45 + 90 * i
            shapes += [("disc", x, 4, 5, (80, 170, 80)), ("disc", x - 6, 3, 3, (240, 90, 130)), ("disc", x + 6, 3, 3, (250, 220, 80))]
    return (w, h, shapes)


def _track(upgraded):
    """The train's track: wooden sleepers on gravel, or concrete ones with a platform edge."""
    w, h = 540, 60
    bed, sleeper = ((175, 165, 150), (130, 90, 55)) if not upgraded else ((150, 155, 165), (200, 200, 195))
    shapes = [("round", 0, 8, w, h - 4, 0, bed)]
    if upgraded:
        shapes.append(("round", 0, 0, w, 8, 0, (245, 200, 60)))
    shapes += [("round", 6 + 27 * i, 14, 20 + 27 * i, h - 8, 2, sleeper) for i in range(20)]
    rail = (120, 125, 135) if not upgraded else (210, 215, 225)
    shapes += [("round", 0, 20, w, 25, 0, rail), ("round", 0, 39, w, 44, 0, rail)]
    return (w, h, shapes)


def _plate(w, h):
    """A dark, see-through plate that light lettering reads on."""
    return (w, h, [("round", 0, 0, w, h, h * 0.45, (40, 26, 18, 225)), ("round", 3, 3, w - 3, h - 3, h * 0.42, (70, 46, 32, 225))])


def _coin(d):
    c = d / 2
    return (d, d, [("disc", c, c, c - 1, (200, 140, 20)), ("disc", c, c - 2, c - 6, (255, 205, 50)),
                   ("ring", c, c - 2, c * 0.55, c * 0.1, (220, 160, 30)), ("round", c - c * 0.12, c * 0.55, c + c * 0.12, c * 1.35, 3, (220, 160, 30))])


def _train_symbol(ox, oy, s, body):
    def r(x0, y0, x1, y1, colour, rad=0.06):
        return ("round", ox + x0 * s, oy + y0 * s, ox + x1 * s, oy + y1 * s, rad * s, colour)
    return [r(0.0, 0.35, 1.0, 0.8, body), r(0.55, 0.1, 1.0, 0.4, body), r(0.62, 0.16, 0.93, 0.34, (180, 225, 250)),
            r(0.08, 0.2, 0.22, 0.35, darker(body, 0.6)), r(-0.05, 0.72, 1.05, 0.8, darker(body, 0.6)),
            ("disc", ox + 0.22 * s, oy + 0.85 * s, 0.11 * s, (60, 60, 70)), ("disc", ox + 0.5 * s, oy + 0.85 * s, 0.11 * s, (60, 60, 70)),
            ("disc", ox + 0.8 * s, oy + 0.85 * s, 0.11 * s, (60, 60, 70))]


def _chest():
    gold, wood = (250, 200, 60), (170, 95, 45)
    return (150, 130, [("round", 10, 50, 140, 126, 10, darker(wood)), ("round", 16, 56, 134, 120, 8, wood),
                       ("round", 6, 20, 144, 62, 18, darker(wood)), ("round", 12, 26, 138, 58, 14, (195, 115, 55)),
                       ("round", 66, 18, 84, 126, 0, gold), ("round", 6, 56, 144, 64, 0, gold),
                       ("round", 58, 56, 92, 88, 6, darker(gold)), ("disc", 75, 70, 7, (120, 70, 20)),
                       ("star", 30, 14, 10, (255, 250, 200)), ("star", 124, 10, 8, (255, 250, 200))])


def _label_button(w, h, colour, symbol=()):
    """A button that white lettering reads on (4.5:1 and more): a darker rim, a flat face and only
    a thin light edge along its top, above the lettering."""
    r = min(w, h) * 0.3
    return (w, h, [("round", 0, 0, w, h, r, darker(colour)), ("round", 4, 4, w - 4, h - 8, r - 4, colour),
                   ("round", r, 7, w - r, 11, 2, (255, 255, 255, 70)), *symbol])


def idle_sprites():
    green, grey, blue, orange = (46, 140, 60), (118, 118, 118), (50, 130, 210), (235, 130, 40)
    out = {"Img_" + name: _shop(*look) for name, look in SHOP_LOOKS.items()}
    out.update({f"Img_road_0{lv}": _road(lv) for lv in range(1, 6)})
    out["pathWay1"], out["pathWay2"] = _track(False), _track(True)
    clock = [("disc", 64, 64, 30, WHITE), ("line", 64, 64, 64, 44, 6, blue), ("line", 64, 64, 78, 70, 6, blue)]
    coins2 = [("disc", 52, 70, 22, (200, 140, 20)), ("disc", 52, 68, 18, GOLD), ("disc", 78, 58, 22, (200, 140, 20)),
              ("disc", 78, 56, 18, GOLD), ("poly", [(94, 30), (106, 46), (99, 46), (99, 58), (89, 58), (89, 46), (82, 46)], WHITE)]
    out.update({
        # lettering plates and counters
        "Img_auto_plate_wide": _plate(700, 130),
        "Img_auto_plate": _plate(250, 60),
        "Img_auto_plate_small": _plate(170, 48),
        "Img_auto_coin": _coin(96),
        "Img_auto_top": (540, 100, [("round", 0, 0, 540, 100, 0, (60, 40, 28, 230)), ("round", 0, 94, 540, 100, 0, (250, 200, 90))]),
        "Img_auto_bottom": (540, 130, [("round", 0, 6, 540, 130, 0, (60, 40, 28, 235)), ("round", 0, 0, 540, 6, 0, (250, 200, 90))]),
        # the street behind the shops: sky, far houses, pavement, grass
        "Img_auto_bg": (270, 480, [("vgrad", 0, 0, 270, 300, 0, (120, 190, 240), (205, 235, 250)),
                                   ("ellipse", 60, 60, 34, 12, (255, 255, 255, 200)), ("ellipse", 200, 95, 40, 13, (255, 255, 255, 190)),
                                   ("round", 0, 150, 40, 240, 3, (170, 190, 215)), ("round", 36, 170, 80, 240, 3, (185, 200, 222)),
                                   ("round", 78, 140, 110, 240, 3, (165, 185, 212)), ("round", 160, 160, 210, 240, 3, (180, 198, 220)),
                                   ("round", 205, 135, 240, 240, 3, (168, 188, 214)), ("round", 236, 175, 270, 240, 3, (185, 200, 222)),
                                   ("round", 0, 230, 270, 300, 0, (230, 215, 185)),
                                   *[("round", 0, 238 + 10 * i, 270, 239 + 10 * i, 0, (215, 198, 165)) for i in range(6)],
                                   ("vgrad", 0, 300, 270, 480, 0, (130, 195, 95), (95, 160, 75))]),
        # a building's parts: collect circle, affordable upgrade, the coins of a collect
        "Img_auto_circle_bg": (96, 96, [("disc", 48, 48, 46, (40, 26, 18, 210)), ("ring", 48, 48, 36, 10, (110, 90, 75))]),
        "Img_auto_circle_fill": (96, 96, [("ring", 48, 48, 36, 12, (255, 205, 50))]),
        "Img_auto_clock": (48, 48, [("disc", 24, 24, 18, WHITE), ("line", 24, 24, 24, 12, 4, BROWN), ("line", 24, 24, 32, 28, 4, BROWN)]),
        "Img_auto_levelup": disc_icon(72, (40, 160, 60), [("poly", [(36, 14), (58, 40), (44, 40), (44, 58), (28, 58), (28, 40), (14, 40)], WHITE)]),
        "Img_auto_coins": (120, 80, [("disc", 36, 44, 23, (200, 140, 20)), ("disc", 36, 42, 19, (255, 205, 50)),
                                     ("disc", 84, 40, 23, (200, 140, 20)), ("disc", 84, 38, 19, (255, 205, 50)),
                                     ("disc", 60, 58, 20, (200, 140, 20)), ("disc", 60, 56, 16, (255, 205, 50))]),
        "Img_auto_lockcover": (230, 280, [("round", 0, 0, 230, 280, 10, (30, 30, 40, 150))]),
        # the screen's buttons
        "Btn_auto_hour": round_button(128, blue, clock),
        "Btn_auto_double": round_button(128, orange, coins2),
        "Btn_auto_train": round_button(128, (110, 90, 200), _train_symbol(24, 26, 80, (240, 80, 70))),
        "Img_auto_chest": _chest(),
        # the ready and not-ready look of a purchase button
        "Btn_ready_01": _label_button(240, 100, green),
        "Btn_ready_05": _label_button(240, 100, grey),
        "Btn_auto_video": _label_button(240, 100, (115, 65, 185), [("poly", [(26, 34), (26, 66), (52, 50)], WHITE)]),
        # the upgrade window: milestones, track icons
        "Img_auto_milestone_on": disc_icon(80, (240, 170, 30), [("star", 40, 42, 22, WHITE)]),
        "Img_auto_milestone_off": disc_icon(80, (150, 140, 130), [("star", 40, 42, 22, (205, 200, 195))]),
        "Img_auto_track_income": disc_icon(96, (240, 170, 30), [("disc", 48, 52, 20, (200, 140, 20)), ("disc", 48, 50, 16, (255, 230, 120)),
                                                             ("poly", [(48, 14), (62, 32), (34, 32)], WHITE)]),
        "Img_auto_track_speed": disc_icon(96, blue, [("disc", 48, 50, 24, WHITE), ("line", 48, 50, 48, 34, 5, blue), ("line", 48, 50, 60, 56, 5, blue)]),
        # window pictures
        "Img_auto_hourglass": disc_icon(200, blue, [("poly", [(64, 44), (136, 44), (100, 100)], WHITE), ("poly", [(64, 156), (136, 156), (100, 100)], WHITE),
                                                    ("poly", [(84, 150), (116, 150), (100, 124)], GOLD), ("round", 56, 36, 144, 48, 5, (230, 230, 240)),
                                                    ("round", 56, 152, 144, 164, 5, (230, 230, 240))]),
        "Img_auto_double_big": disc_icon(200, orange, [("disc", 78, 116, 40, (200, 140, 20)), ("disc", 78, 112, 34, GOLD),
                                                       ("disc", 122, 94, 40, (200, 140, 20)), ("disc", 122, 90, 34, GOLD),
                                                       ("poly", [(150, 30), (172, 58), (160, 58), (160, 82), (140, 82), (140, 58), (128, 58)], WHITE)]),
        "Img_auto_offline": disc_icon(200, (70, 80, 150), [("disc", 86, 80, 36, (250, 235, 160)), ("disc", 104, 68, 32, (70, 80, 150)),
                                                           ("star", 140, 60, 10, WHITE), ("star", 150, 104, 7, WHITE),
                                                           ("disc", 80, 140, 20, (200, 140, 20)), ("disc", 80, 138, 16, GOLD),
                                                           ("disc", 120, 144, 20, (200, 140, 20)), ("disc", 120, 142, 16, GOLD)]),
        "Img_auto_decor_road": (200, 140, [("round", 0, 0, 200, 140, 20, (130, 195, 95)), ("round", 0, 40, 200, 100, 0, (85, 88, 95)),
                                           *[("round", 12 + 48 * i, 68, 40 + 48 * i, 72, 2, WHITE) for i in range(4)],
                                           ("round", 0, 34, 200, 40, 0, (205, 205, 200)), ("round", 0, 100, 200, 106, 0, (205, 205, 200))]),
        "Img_auto_decor_train": (200, 140, [("round", 0, 0, 200, 140, 20, (200, 225, 245)), ("round", 0, 108, 200, 116, 0, (120, 125, 135)),
                                            *_train_symbol(30, 14, 120, (240, 80, 70))]),
    })
    return out


SPRITES.update({k: v for k, v in idle_sprites().items() if k not in SPRITES})


def shops_in_tables(resources):
    """Shop fronts of CFG/UDataAuto buildings that SHOP_LOOKS does not list: a plain shop."""
    path = os.path.join(resources, "CFG", "UDataAuto.json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    return {"Img_" + r["name"]: _shop((230, 215, 190), (150, 150, 150), "bun") for r in rows
            if r.get("name") and "Img_" + r["name"] not in SPRITES}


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
    sprites.update(shops_in_tables(args.tables))
    for name, (w, h, shapes) in sorted(sprites.items()):
        path = os.path.join(folder, name + ".png")
        if args.keep and os.path.exists(path):
            continue
        write_png(path, render(w, h, shapes))


if __name__ == "__main__":
    main()
