#!/usr/bin/env python3
"""Writes the placeholder pictures of the game: resources/LoadSprite/<name>.png for the interface
and the level (kitchens, stations at each level, raw and cooked items, dishes, the level panel,
the chef), and resources/NPC/<model>/<picture>.png for each customer's body and faces.

Every picture the tables, the layouts, the customer models' skeletons and the level's code name
gets a simple picture drawn from shapes, so the screens read before real art exists; a name with
no drawing here and no file already is refused. A real picture dropped in under the same name
replaces its placeholder (run with --keep to leave existing files alone). Shapes are drawn with
cairo (Debian's python3-cairo, which scripts/install-deps installs); the output depends only on the
descriptions below and the tables they read (--tables, the generated resources).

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
    ("scaled", dx, dy, sx, sy, [shapes])          shapes drawn moved by (dx, dy) and scaled
Coordinates are pixels from the top left; colours are (r, g, b) or (r, g, b, a) in 0..255.
Add a sprite by adding an entry to SPRITES (or a function filling it, as ITEM_COLOURS does).

    scripts/gen_placeholder_sprites.py [--out resources] [--tables resources] [--keep]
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
    elif kind == "scaled":
        dx, dy, sx, sy, shapes = shape[1:6]
        ctx.save()
        ctx.translate(dx, dy)
        ctx.scale(sx, sy)
        for inner in shapes:
            _draw(ctx, inner)
            ctx.new_path()
        ctx.restore()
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
    """Icons of CFG/UDataItem and UDataTask that no entry above draws: a grey disc, so nothing is missing."""
    out = {}
    for table, col in (("UDataItem", "icon"), ("UDataTask", "taskIcon")):
        path = os.path.join(resources, "CFG", table + ".json")
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            rows = json.load(f)
        out.update({r[col]: disc_icon(128, GREY) for r in rows if r.get(col) and r[col] not in SPRITES})
    return out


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
    return arc(cx, cy - s * 0.25, s * 0.28, 180, 400, s * 0.14, colour) + [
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


def _idle_coin(d):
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
    grey, blue, orange = (118, 118, 118), (50, 130, 210), (235, 130, 40)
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
        "Img_auto_coin": _idle_coin(96),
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
        # the not-ready look of a purchase button (the ready one, "Btn_ready_01", is the upgrade screen's)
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


# ---------------------------------------------------------------------------------------------
# The economy's windows: the shop's cards, tabs and tags, the gift packs' banners and pictures,
# the server offer's owned stamp, the daily tasks' icons, rows, marks and box


def _coin(cx, cy, r):
    return [("disc", cx, cy, r, darker(GOLD, 0.75)), ("disc", cx, cy - 2, r - 4, GOLD), ("ring", cx, cy - 2, r * 0.55, 3, WHITE)]


def _gem(cx, cy, r):
    blue = (60, 170, 240)
    return [("poly", [(cx - r, cy - r * 0.3), (cx - r * 0.5, cy - r * 0.8), (cx + r * 0.5, cy - r * 0.8), (cx + r, cy - r * 0.3),
                      (cx, cy + r)], darker(blue, 0.8)),
            ("poly", [(cx - r * 0.8, cy - r * 0.3), (cx - r * 0.4, cy - r * 0.65), (cx + r * 0.4, cy - r * 0.65),
                      (cx + r * 0.8, cy - r * 0.3), (cx, cy + r * 0.75)], blue),
            ("poly", [(cx - r * 0.4, cy - r * 0.65), (cx, cy - r * 0.3), (cx - r * 0.8, cy - r * 0.3)], (160, 220, 255))]


def _ribbon(colour):
    """A corner tag: a rounded flag with a notch at its tail."""
    return (200, 70, [("poly", [(0, 0), (200, 0), (184, 35), (200, 70), (0, 70)], darker(colour, 0.8)),
                      ("poly", [(4, 4), (192, 4), (178, 35), (192, 66), (4, 66)], colour)])


def _pack(colour, contents):
    """A gift pack's banner: a gift box in the pack's colour with what it holds in front."""
    return (360, 240, [("round", 0, 0, 360, 240, 36, darker(colour, 0.8)), ("vgrad", 6, 6, 354, 234, 32, colour, darker(colour, 0.85)),
                       ("round", 118, 70, 242, 200, 10, darker(colour, 0.6)), ("round", 124, 76, 236, 194, 8, (255, 236, 200)),
                       ("round", 170, 76, 190, 194, 0, (230, 70, 80)), ("round", 110, 58, 250, 92, 8, (230, 70, 80)),
                       ("ellipse", 158, 50, 22, 12, (240, 90, 100)), ("ellipse", 202, 50, 22, 12, (240, 90, 100)),
                       ("shine", 12, 12, 348, 120, 28, 0.18), *contents])


def task_icon(colour, mark):
    return disc_icon(128, colour, mark)


def economy_window_sprites():
    red, green, orange, blue = (220, 60, 50), (80, 170, 70), (250, 150, 40), (60, 150, 230)
    out = {
        # the shop
        "Img_shop_card": (290, 400, [("round", 0, 0, 290, 400, 30, (200, 130, 70)), ("vgrad", 6, 6, 284, 394, 26, (255, 252, 240), (255, 236, 205)),
                                     ("round", 30, 34, 260, 214, 80, (255, 225, 170))]),
        "Img_shop_tag_hot": _ribbon(red),
        "Img_shop_tag_value": _ribbon((30, 120, 60)),
        "Btn_tab": (300, 110, [("round", 0, 0, 300, 110, 30, darker(BROWN, 0.9)), ("round", 5, 5, 295, 105, 26, (205, 160, 110))]),
        "Img_tab_select": (300, 110, [("round", 0, 0, 300, 110, 30, darker(orange, 0.7)), ("vgrad", 5, 5, 295, 105, 26, (255, 215, 110), orange),
                                      ("shine", 10, 10, 290, 90, 22, 0.25)]),
        "Img_counter_bg": (300, 90, [("round", 0, 0, 300, 90, 45, (90, 55, 30)), ("round", 4, 4, 296, 86, 41, (120, 78, 45))]),
        "Img_gift_contents": (350, 180, [("round", 0, 0, 350, 180, 24, (90, 55, 30)), ("round", 4, 4, 346, 176, 20, (120, 78, 45))]),
        # the gift packs' banners in their window
        "Img_pack_20001": _pack((230, 110, 60), [("star", 80, 150, 34, GOLD), ("star", 282, 150, 34, GOLD)]),
        "Img_pack_20002": _pack((220, 70, 50), [("disc", 70, 160, 34, (250, 120, 60)), ("disc", 290, 160, 34, (250, 120, 60))]),
        "Img_pack_20003": _pack((250, 160, 60), [("star", 80, 150, 30, WHITE)]),
        "Img_pack_20004": _pack((60, 160, 230), _gem(70, 150, 40)),
        "Img_pack_20005": _pack((40, 110, 200), _gem(70, 150, 40) + _gem(290, 150, 40)),
        "Img_pack_20006": _pack((120, 90, 220), _gem(70, 150, 40)),
        "Img_pack_20007": _pack((240, 180, 50), _coin(70, 160, 36)),
        "Img_pack_20008": _pack((220, 150, 40), _coin(70, 160, 36) + _coin(290, 160, 36)),
        "Img_pack_20009": _pack((230, 100, 150), [("disc", 70, 160, 36, WHITE), ("star", 70, 160, 24, (230, 100, 150))]),
        "Img_pack_20010": _pack((150, 90, 220), [("star", 80, 150, 34, GOLD), ("star", 282, 150, 34, GOLD)]),
        # the video packs' pictures of what they pay: diamonds, coins, a booster with coins
        "gift_des_dia_zh": (300, 160, _gem(90, 84, 56) + _gem(190, 70, 44) + _gem(250, 104, 34)),
        "gift_des_dia_en": (300, 160, _gem(90, 84, 56) + _gem(190, 70, 44) + _gem(250, 104, 34)),
        "gift_des_coin_zh": (300, 160, _coin(80, 96, 46) + _coin(160, 70, 46) + _coin(230, 100, 40)),
        "gift_des_coin_en": (300, 160, _coin(80, 96, 46) + _coin(160, 70, 46) + _coin(230, 100, 40)),
        "gift_des_item_zh": (300, 160, [("disc", 100, 80, 58, (240, 120, 150)), ("star", 100, 80, 36, WHITE)] + _coin(220, 96, 42)),
        "gift_des_item_en": (300, 160, [("disc", 100, 80, 58, (240, 120, 150)), ("star", 100, 80, 36, WHITE)] + _coin(220, 96, 42)),
        # the server offer: a card's owned stamp
        "Img_owned": (200, 200, [("disc", 100, 100, 94, (40, 140, 70, 230)), ("ring", 100, 100, 80, 6, WHITE),
                                 ("line", 62, 104, 90, 132, 16, WHITE), ("line", 90, 132, 142, 72, 16, WHITE)]),
        # the daily tasks
        "Img_task_row": (880, 220, [("round", 0, 0, 880, 220, 30, (200, 130, 70)), ("vgrad", 5, 5, 875, 215, 26, (255, 252, 240), (255, 238, 210))]),
        "Img_task_done": (160, 160, [("disc", 80, 80, 74, (40, 140, 70)), ("ring", 80, 80, 62, 5, WHITE),
                                     ("line", 48, 82, 70, 106, 14, WHITE), ("line", 70, 106, 114, 56, 14, WHITE)]),
        "Img_task_point": disc_icon(56, GOLD, [("star", 28, 29, 16, WHITE)]),
        "Img_task_point_off": disc_icon(56, (170, 150, 130), [("star", 28, 29, 16, (220, 210, 200))]),
    }
    marks = {
        1: ((240, 170, 40), [("ring", 64, 64, 26, 8, WHITE), ("disc", 64, 64, 7, WHITE)]),
        2: ((240, 110, 130), [("poly", [(64, 100), (28, 62), (40, 38), (64, 50), (88, 38), (100, 62)], WHITE)]),
        3: ((110, 130, 220), [("round", 38, 28, 90, 100, 6, WHITE), ("line", 48, 50, 80, 50, 5, (110, 130, 220)),
                              ("line", 48, 66, 80, 66, 5, (110, 130, 220)), ("line", 48, 82, 70, 82, 5, (110, 130, 220))]),
        4: ((245, 190, 40), [("ring", 52, 64, 18, 7, WHITE), ("ring", 76, 64, 18, 7, WHITE)]),
        5: ((250, 150, 40), [("poly", [(70, 22), (40, 70), (60, 70), (54, 106), (88, 54), (66, 54)], WHITE)]),
        6: ((120, 120, 130), [("disc", 58, 66, 24, WHITE), ("line", 80, 66, 104, 66, 8, WHITE)]),
        7: ((90, 180, 230), [("line", 64, 30, 64, 98, 7, WHITE), ("line", 35, 47, 93, 81, 7, WHITE), ("line", 35, 81, 93, 47, 7, WHITE)]),
        8: (green, [("line", 44, 30, 44, 102, 7, WHITE), ("poly", [(48, 30), (94, 44), (48, 62)], WHITE)]),
        9: (blue, [("poly", [(64, 26), (98, 66), (30, 66)], WHITE), ("round", 50, 66, 78, 102, 3, WHITE)]),
    }
    out.update({f"task_{kind}": task_icon(colour, mark) for kind, (colour, mark) in marks.items()})
    return out


SPRITES.update({k: v for k, v in economy_window_sprites().items() if k not in SPRITES})


# ---------------------------------------------------------------------------------------------
# The level: kitchens, counters and bins; every station at each of its levels with its raw and
# cooked items; plates, bowls and cups; the dishes' icons; the level panel's own pictures; the
# customers and the chef. Names follow the tables (CFG/UDataStuff: "stuff_<key>_<n>" the station
# at level n, "stuff_icon_<key>_<n>" what it hands out, "ripe_<key>_<n>" its cooked item as it
# sits in a dish, "stuff_bg_<key>_<n>" an empty place; UDataFood and UDataStuff: "food_<dish>"),
# the code ("lv<k>_garbage_open" and "_close" of kitchen k) and the customer models.
#
# A dish is its dish station's item with each later station's cooked item drawn over it, all in
# one frame (ITEM: 180 x 160 pixels, a cup 90 x 160), so each cooked item is drawn where it sits in
# its dishes: a bun left of a plate's middle, a tea egg right of it, noodles in a bowl's mouth.

ITEM, CUP = (180, 160), (90, 160)
LEVEL_RIMS = [(160, 110, 70), (150, 160, 175), (235, 185, 40), (230, 100, 70), (160, 100, 230)]
OUTLINE = (90, 60, 40)


def _mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def level_pips(w, h, level):
    """Small gold dots along a station picture's foot, one per level."""
    out = []
    for i in range(level):
        x = w / 2 + (i - (level - 1) / 2) * 18
        out += [("disc", x, h - 10, 7, BROWN), ("disc", x, h - 10, 5, GOLD)]
    return out


def card(w, h, level, colour, contents):
    """A station picture: a rounded counter block in the station's colour with a rim that
    brightens with the level, its contents drawn on it, the level's pips at its foot."""
    rim = LEVEL_RIMS[min(level, len(LEVEL_RIMS)) - 1]
    return (w, h, [("round", 6, h * 0.42, w - 6, h - 4, 18, darker(colour, 0.6)),
                   ("round", 10, h * 0.42 + 4, w - 10, h - 8, 14, colour),
                   ("round", 10, h * 0.42 + 4, w - 10, h * 0.42 + 16, 6, rim),
                   *contents, *level_pips(w, h, level)])


def _steam(x, y, s=1.0, colour=(255, 255, 255, 210)):
    """A rising wisp: two soft bends upwards from (x, y)."""
    return [("arc", x + 6 * s, y - 8 * s, 9 * s, 110, 250, 5 * s, colour), ("arc", x - 6 * s, y - 24 * s, 9 * s, -70, 70, 5 * s, colour)]


# Items in the item frame (180 x 160), then in the cup frame (90 x 160).

def plate():
    return [("ellipse", 90, 113, 84, 36, (90, 130, 190)), ("ellipse", 90, 108, 80, 32, (250, 250, 252)),
            ("ellipse", 90, 108, 56, 20, (225, 232, 242))]


def bowl(band=(70, 130, 200)):
    return [("ellipse", 90, 140, 36, 10, darker(band)), ("poly", [(14, 74), (166, 74), (140, 132), (40, 132)], (250, 250, 250)),
            ("round", 22, 96, 158, 106, 4, band), ("ellipse", 90, 74, 78, 22, (230, 235, 240)),
            ("ellipse", 90, 76, 70, 17, (200, 205, 215))]


def bowl_contents(colour):
    return ("ellipse", 90, 78, 66, 15, colour)


def bun(cooked):
    if not cooked:
        return [("ellipse", 76, 100, 36, 26, (200, 175, 135)), ("ellipse", 76, 96, 32, 22, (235, 215, 175))]
    return [("ellipse", 76, 100, 46, 36, (205, 195, 175)), ("ellipse", 76, 95, 43, 33, (255, 252, 242)),
            *arc(76, 70, 14, 20, 160, 4, (200, 180, 150)), ("disc", 76, 66, 5, (210, 190, 160)),
            ("shine", 44, 64, 108, 120, 30, 0.35), *_steam(68, 52, 0.8)]


def tea_egg(x=126, y=100, r=1.0):
    return [("ellipse", x, y, 24 * r, 30 * r, (95, 55, 25)), ("ellipse", x, y, 21 * r, 27 * r, (165, 105, 55)),
            ("path", [(x - 14 * r, y - 8 * r), (x - 2 * r, y - 2 * r), (x + 8 * r, y - 12 * r)], 2.5 * r, (95, 55, 25)),
            ("path", [(x - 12 * r, y + 10 * r), (x, y + 4 * r), (x + 12 * r, y + 12 * r)], 2.5 * r, (95, 55, 25)),
            ("disc", x - 7 * r, y - 14 * r, 4 * r, (220, 170, 120))]


def dough_stick(cooked):
    body, edge = ((235, 165, 50), (170, 95, 25)) if cooked else ((240, 222, 185), (190, 165, 120))
    out = []
    for dy in (-9, 9):
        out += [("line", 36, 118 + dy, 146, 74 + dy, 22, edge), ("line", 38, 117 + dy, 144, 75 + dy, 16, body)]
    if cooked:
        out += [("line", 60, 100, 66, 116, 3, edge), ("line", 90, 88, 96, 104, 3, edge), ("line", 118, 76, 124, 92, 3, edge)]
    return out


def scallion_bits(y0=78, y1=112):
    greens = [(70, 170, 60), (120, 200, 80)]
    return [("disc", 44 + 18 * i, y1 - (y1 - y0) * i / 6 + (6 if i % 2 else -6), 6, greens[i % 2]) for i in range(7)]


def noodles(cooked):
    if not cooked:
        return [("round", 40, 70 + 10 * i, 140, 76 + 10 * i, 3, (245, 225, 150)) for i in range(5)] + \
               [("round", 80, 62, 100, 124, 4, (210, 80, 60))]
    return [bowl_contents((225, 150, 80)), *[("arc", 66 + 16 * i, 78, 14, 190, 350, 5, (250, 215, 110)) for i in range(4)],
            ("disc", 116, 72, 6, (90, 170, 70)), ("disc", 64, 80, 5, (90, 170, 70))]


def wontons(cooked):
    skin = (250, 245, 235) if cooked else (230, 220, 200)
    pts = [(64, 78), (92, 70), (118, 80)] if cooked else [(60, 96), (92, 84), (122, 98)]
    out = [bowl_contents((235, 220, 180))] if cooked else []
    for x, y in pts:
        out += [("ellipse", x, y, 18, 12, darker(skin, 0.85)), ("ellipse", x, y - 2, 16, 10, skin),
                ("poly", [(x - 6, y - 8), (x, y - 20), (x + 6, y - 8)], skin)]
    return out


def chilli_oil():
    return [("ellipse", 90, 80, 60, 12, (220, 60, 30, 200)), ("disc", 60, 76, 5, (180, 30, 20)),
            ("disc", 104, 82, 5, (180, 30, 20)), ("disc", 124, 74, 4, (180, 30, 20))]


def peanuts(y=76):
    return [("ellipse", 58 + 14 * i, y + (4 if i % 2 else -3), 7, 5, (200, 150, 90)) for i in range(6)]


def cake(kind="plain"):
    """A round sponge on a cake plate."""
    return [("ellipse", 90, 128, 80, 20, (200, 200, 215)), ("ellipse", 90, 124, 76, 17, (250, 250, 255)),
            ("round", 34, 76, 146, 122, 10, (230, 180, 100)), ("ellipse", 90, 122, 56, 10, (215, 160, 85)),
            ("ellipse", 90, 76, 56, 14, (245, 205, 130)), ("line", 36, 100, 144, 100, 4, (255, 240, 220))]


def cake_topping(kind):
    if kind == "chocolate":
        return [("ellipse", 90, 76, 58, 15, (110, 60, 30)),
                *[("round", 40 + 22 * i, 76, 52 + 22 * i, 92 + 8 * (i % 2), 6, (110, 60, 30)) for i in range(5)]]
    if kind == "cream":
        return [("ellipse", 90, 74, 58, 16, (255, 255, 255)),
                *[("disc", 50 + 20 * i, 66, 9, (255, 250, 245)) for i in range(5)], ("shine", 40, 56, 140, 90, 20, 0.3)]
    if kind == "fruit":
        return [("disc", 62, 66, 12, (220, 40, 60)), ("disc", 92, 62, 12, (230, 50, 70)), ("disc", 120, 68, 12, (220, 40, 60)),
                ("disc", 77, 72, 9, (120, 190, 60)), ("disc", 106, 72, 9, (250, 180, 40)),
                *[("poly", [(x - 5, y - 12), (x, y - 20), (x + 5, y - 12)], (60, 150, 50)) for x, y in ((62, 66), (92, 62), (120, 68))]]
    # candles
    out = []
    for x, c in ((64, (240, 90, 150)), (90, (80, 170, 240)), (116, (250, 200, 60))):
        out += [("round", x - 5, 34, x + 5, 72, 3, c), ("ellipse", x, 26, 6, 9, (255, 170, 40)), ("ellipse", x, 28, 3, 5, (255, 240, 150))]
    return out


def cup(fill, band=(70, 130, 200), steam=False, w=CUP[0]):
    """A paper cup in the cup frame; fill 0..1 of soy milk seen at its mouth."""
    out = [("poly", [(10, 40), (w - 10, 40), (w - 18, 150), (18, 150)], (250, 250, 250)),
           ("poly", [(13, 90), (w - 13, 90), (w - 15, 112), (15, 112)], band),
           ("ellipse", w / 2, 40, w / 2 - 10, 8, (225, 230, 235))]
    if fill:
        out.append(("ellipse", w / 2, 42, w / 2 - 14, 5, (245, 235, 205)))
    if steam:
        out += _steam(w / 2 - 8, 30, 0.7) + _steam(w / 2 + 10, 26, 0.7)
    return out


def sugar_cubes(positions):
    out = []
    for x, y in positions:
        out += [("round", x - 11, y - 11, x + 11, y + 11, 3, (215, 215, 225)), ("round", x - 9, y - 9, x + 9, y + 9, 2, WHITE)]
    return out


def gaiwan(tea):
    """A lidded teacup in the item frame: empty with its lid beside it, or full of green tea."""
    out = [("ellipse", 90, 130, 56, 14, (200, 210, 225)), ("ellipse", 90, 127, 52, 11, (245, 248, 252)),
           ("poly", [(48, 74), (132, 74), (116, 124), (64, 124)], (250, 250, 252)),
           ("round", 56, 94, 124, 102, 3, (60, 110, 190)), ("ellipse", 90, 74, 42, 11, (225, 232, 242))]
    if tea:
        out += [("ellipse", 90, 76, 36, 8, (150, 180, 60)), ("ellipse", 120, 58, 34, 10, (60, 110, 190)),
                ("ellipse", 120, 55, 30, 8, (250, 250, 252)), ("disc", 120, 44, 6, (60, 110, 190)), *_steam(76, 64, 0.7)]
    else:
        out += [("ellipse", 150, 120, 26, 8, (60, 110, 190)), ("ellipse", 150, 117, 22, 6, (250, 250, 252))]
    return out


def party_cup(coffee):
    out = [("ellipse", 90, 132, 52, 12, (210, 180, 200)), ("round", 50, 70, 130, 128, 16, (250, 160, 190)),
           ("arc", 136, 96, 16, -80, 80, 8, (250, 160, 190)), ("ellipse", 90, 70, 40, 10, (250, 230, 240))]
    if coffee:
        out += [("ellipse", 90, 72, 34, 7, (150, 95, 50)), ("disc", 84, 71, 4, (245, 225, 200)), ("disc", 96, 71, 4, (245, 225, 200)),
                ("poly", [(80, 72), (100, 72), (90, 79)], (245, 225, 200)), *_steam(80, 60, 0.7), *_steam(100, 58, 0.7)]
    return out


def ice_jelly():
    return [("ellipse", 90, 126, 60, 14, (170, 200, 220)), ("poly", [(28, 72), (152, 72), (130, 126), (50, 126)], (215, 235, 245, 230)),
            *[("round", 48 + 26 * i, 78 + 10 * (i % 2), 70 + 26 * i, 100 + 10 * (i % 2), 5, (240, 250, 255)) for i in range(4)],
            ("ellipse", 90, 74, 60, 10, (150, 80, 40)), ("disc", 70, 74, 6, (220, 40, 50)), ("disc", 110, 76, 6, (220, 40, 50))]


def fruit_basket():
    return [("poly", [(26, 82), (154, 82), (136, 138), (44, 138)], (190, 130, 70)),
            *[("line", 34 + 20 * i, 86, 48 + 18 * i, 136, 4, (150, 95, 45)) for i in range(6)],
            ("disc", 60, 70, 20, (230, 60, 60)), ("disc", 98, 62, 22, (250, 180, 40)), ("disc", 128, 72, 18, (120, 190, 60)),
            ("arc", 90, 82, 60, 200, 340, 8, (150, 95, 45))]


def steam_puffs(big):
    r = 1.4 if big else 0.8
    out = [("disc", 90, 110 - 20 * r, 18 * r, (240, 245, 250, 220)), ("disc", 70, 116 - 10 * r, 14 * r, (240, 245, 250, 200)),
           ("disc", 112, 118 - 12 * r, 15 * r, (240, 245, 250, 200))]
    if big:
        out += [("disc", 86, 40, 12, (240, 245, 250, 180)), ("disc", 110, 52, 9, (240, 245, 250, 160))]
    return out


def coffee_beans(ground):
    if ground:
        return [("poly", [(60, 60), (120, 60), (100, 120), (80, 120)], (120, 75, 40)),
                *[("disc", 70 + 10 * i, 130 + (i % 2) * 4, 6, (100, 60, 30)) for i in range(5)]]
    out = []
    for x, y in ((70, 96), (100, 86), (116, 110), (84, 118)):
        out += [("ellipse", x, y, 14, 10, (110, 65, 30)), ("line", x - 8, y, x + 8, y, 3, (60, 35, 15))]
    return out


def batter_jug():
    return [("poly", [(56, 60), (124, 60), (132, 132), (48, 132)], (235, 235, 240)), ("ellipse", 90, 62, 34, 8, (250, 230, 150)),
            ("arc", 136, 94, 18, -80, 80, 7, (235, 235, 240)), ("poly", [(52, 58), (40, 50), (58, 64)], (235, 235, 240))]


def cake_tin(baked):
    sponge = (235, 180, 90) if baked else (250, 230, 150)
    out = [("ellipse", 90, 116, 70, 26, (120, 120, 130)), ("round", 22, 88, 158, 118, 6, (150, 150, 160)),
           ("ellipse", 90, 88, 66, 22, (170, 170, 180)), ("ellipse", 90, 90 if baked else 96, 60, 18, sponge)]
    if baked:
        out += [("ellipse", 90, 84, 50, 12, (245, 200, 115)), *_steam(80, 64, 0.8)]
    return out


# What each station hands out (its "stuff_icon"), its cooked item in a dish ("ripe") and, for a
# station of places, an empty place ("stuff_bg"), by key: (frame, icon, ripe, empty).
def station_items(key):
    empty_place = [("ellipse", 90, 108, 70, 30, (0, 0, 0, 40))]
    table = {
        "plate": (ITEM, plate(), plate(), empty_place),
        "steamer": (ITEM, bun(False), bun(True), empty_place),
        "soymilk": (CUP, cup(1), cup(1, steam=True), cup(0)),
        "teaegg": (ITEM, tea_egg(90, 90, 1.3), tea_egg(), empty_place),
        "sugar": (CUP, sugar_cubes([(45, 110), (33, 86), (57, 86)]), sugar_cubes([(34, 30), (58, 24)]), empty_place),
        "fryer": (ITEM, dough_stick(False), dough_stick(True), empty_place),
        "scallion": (ITEM, [("line", 50, 110, 130, 70, 10, (80, 170, 60)), ("line", 58, 120, 140, 84, 10, (120, 200, 80))],
                     scallion_bits(), empty_place),
        "platerack": (ITEM, plate(), plate(), empty_place),
        "bundough": (ITEM, bun(False), bun(False), empty_place),
        "soymachine": (ITEM, cup(1), cup(1), empty_place),
        "doughstrip": (ITEM, dough_stick(False), dough_stick(False), empty_place),
        "bowl": (ITEM, bowl(), bowl(), empty_place),
        "noodlepot": (ITEM, noodles(False), noodles(True), empty_place),
        "chilli": (ITEM, [("ellipse", 90, 96, 44, 18, (210, 40, 30)), ("poly", [(130, 92), (156, 70), (140, 96)], (70, 150, 50))],
                   chilli_oil(), empty_place),
        "kettle": (ITEM, steam_puffs(False), steam_puffs(True), empty_place),
        "teacup": (ITEM, gaiwan(True), gaiwan(True), gaiwan(False)),
        "wontonpot": (ITEM, wontons(False), wontons(True), empty_place),
        "peanut": (ITEM, peanuts(96) + peanuts(108), peanuts(), empty_place),
        "icejelly": (ITEM, ice_jelly(), ice_jelly(), empty_place),
        "noodles": (ITEM, noodles(False), noodles(False), empty_place),
        "wontons": (ITEM, wontons(False), wontons(False), empty_place),
        "bowlrack": (ITEM, bowl(), bowl(), empty_place),
        "batter": (ITEM, batter_jug(), batter_jug(), empty_place),
        "oven": (ITEM, cake_tin(False), cake_tin(True), empty_place),
        "cakeplate": (ITEM, cake(), cake(), empty_place),
        "chocolate": (ITEM, [("round", 70, 56, 110, 132, 10, (110, 60, 30)), ("round", 80, 40, 100, 60, 4, (220, 60, 60))],
                      cake_topping("chocolate"), empty_place),
        "cream": (ITEM, [("poly", [(60, 50), (120, 50), (92, 132)], (250, 250, 255)), ("round", 58, 42, 122, 56, 6, (120, 190, 240))],
                  cake_topping("cream"), empty_place),
        "fruit": (ITEM, [("disc", 70, 96, 22, (220, 40, 60)), ("disc", 110, 100, 20, (250, 180, 40)), ("disc", 92, 76, 16, (120, 190, 60))],
                  cake_topping("fruit"), empty_place),
        "candle": (ITEM, [("scaled", 0, 40, 1, 1, cake_topping("candle"))], cake_topping("candle"), empty_place),
        "coffeebean": (ITEM, coffee_beans(False), coffee_beans(True), empty_place),
        "coffeemachine": (ITEM, party_cup(True), party_cup(True), party_cup(False)),
        "fruitbasket": (ITEM, fruit_basket(), fruit_basket(), empty_place),
    }
    return table[key]


# The station pictures ("stuff_<key>_<n>", 200 x 190): what the station is, at a glance.
STATION = (200, 190)


def _crate(colour, contents):
    """A dispenser: an open crate of the station's colour with what it holds on top."""
    return [("round", 30, 70, 170, 150, 12, darker(colour, 0.75)), ("round", 36, 76, 164, 144, 8, colour),
            ("line", 40, 110, 160, 110, 4, darker(colour, 0.75)), *contents]


def _jar(colour, contents):
    return [("round", 52, 58, 148, 152, 22, (200, 225, 235, 230)), ("round", 58, 74, 142, 146, 16, colour),
            ("round", 48, 44, 152, 62, 8, darker(colour, 0.7)), *contents]


def _pot(colour, water, contents=()):
    return [("ellipse", 100, 140, 82, 26, darker(colour, 0.6)), ("round", 20, 70, 180, 140, 20, colour),
            ("ellipse", 100, 72, 80, 22, darker(colour, 0.8)), ("ellipse", 100, 74, 72, 17, water), *contents,
            ("round", 6, 84, 26, 96, 5, darker(colour, 0.6)), ("round", 174, 84, 194, 96, 5, darker(colour, 0.6))]


def station_picture(key, level):
    w, h = STATION
    sc = lambda shapes, dx=10, dy=0, f=1.0: ("scaled", dx, dy, f, f, shapes)
    pictures = {
        "plate": ((150, 190, 220), [("round", 20, 40, 180, 150, 16, (225, 235, 245))]),
        "steamer": ((150, 110, 60), [("disc", 100, 100, 84, (170, 120, 60)), ("disc", 100, 100, 74, (220, 180, 110)),
                                     *[("line", 30 + 20 * i, 46, 30 + 20 * i, 154, 3, (190, 150, 85)) for i in range(8)],
                                     ("ring", 100, 100, 80, 8, (140, 95, 45))]),
        "soymilk": ((120, 170, 220), [("round", 14, 110, 186, 150, 10, (200, 210, 220))]),
        "teaegg": ((120, 80, 50), _pot((110, 110, 120), (110, 65, 35),
                                       [sc(tea_egg(70, 74, 0.8), 0, 0), sc(tea_egg(110, 78, 0.8), 0, 0), sc(tea_egg(140, 72, 0.7), 0, 0)])),
        "sugar": ((120, 170, 220), _jar((250, 250, 255), [sc(sugar_cubes([(45, 40), (33, 64), (57, 64)]), 55, 50, 1.0)])),
        "fryer": ((90, 90, 100), [("round", 14, 44, 186, 156, 18, (70, 70, 80)), ("round", 24, 54, 176, 146, 12, (235, 170, 50)),
                                  *[("disc", 50 + 26 * i, 80 + 18 * (i % 3), 6, (255, 215, 110)) for i in range(5)],
                                  ("line", 14, 44, 186, 44, 6, (150, 150, 160))]),
        "scallion": ((90, 160, 80), [("ellipse", 100, 120, 80, 30, (240, 240, 235)), ("ellipse", 100, 116, 70, 24, (255, 255, 250)),
                                     sc(scallion_bits(96, 118), 10, 8)]),
        "platerack": ((170, 120, 70), _crate((190, 140, 90), [sc(plate(), 10, -40, 1.0), sc(plate(), 10, -56, 1.0)])),
        "bundough": ((200, 160, 110), _crate((200, 160, 110), [sc(bun(False), 20, -30), sc(bun(False), 60, -36)])),
        "soymachine": ((120, 170, 220), [("round", 30, 10, 170, 150, 20, (90, 140, 200)), ("round", 44, 24, 156, 90, 12, (220, 235, 250)),
                                         ("ellipse", 100, 56, 40, 18, (245, 235, 205)), ("round", 90, 90, 110, 120, 4, (70, 70, 80)),
                                         ("disc", 150, 110, 8, (230, 60, 50)), ("disc", 150, 110, 4, WHITE)]),
        "doughstrip": ((200, 160, 110), _crate((200, 160, 110), [sc(dough_stick(False), 10, -30)])),
        "bowl": ((120, 170, 200), [("round", 20, 40, 180, 150, 16, (215, 230, 240))]),
        "noodlepot": ((120, 120, 130), _pot((150, 150, 160), (200, 225, 235), [*_steam(80, 60, 1.2), *_steam(120, 56, 1.2)])),
        "chilli": ((200, 60, 40), _jar((210, 40, 30), [("disc", 84, 104, 8, (250, 120, 80)), ("disc", 116, 120, 6, (250, 120, 80))])),
        "kettle": ((140, 90, 60), [("round", 30, 130, 170, 176, 10, (80, 70, 70)), ("ellipse", 100, 132, 60, 10, (230, 90, 40)),
                                   ("disc", 100, 96, 52, (190, 110, 60)), ("ellipse", 100, 60, 36, 10, (150, 80, 40)),
                                   ("arc", 100, 64, 40, 200, 340, 8, (120, 70, 40)), ("poly", [(146, 96), (184, 62), (188, 70), (152, 110)], (190, 110, 60)),
                                   ("shine", 60, 50, 140, 140, 40, 0.3)]),
        "teacup": ((90, 140, 200), [("round", 20, 40, 180, 150, 16, (220, 232, 245))]),
        "wontonpot": ((100, 100, 110), _pot((120, 120, 130), (235, 230, 205), [*_steam(90, 58, 1.2)])),
        "peanut": ((190, 140, 90), [("ellipse", 100, 120, 80, 30, (150, 100, 60)), ("ellipse", 100, 116, 70, 24, (200, 150, 95)),
                                    sc(peanuts(0), 10, 114)]),
        "icejelly": ((110, 180, 210), _pot((120, 180, 220), (225, 240, 250),
                                           [("round", 60 + 26 * i, 64 + 8 * (i % 2), 80 + 26 * i, 82 + 8 * (i % 2), 4, WHITE) for i in range(4)])),
        "noodles": ((230, 190, 100), _crate((200, 150, 90), [sc(noodles(False), 10, -30)])),
        "wontons": ((220, 200, 170), _crate((200, 150, 90), [sc(wontons(False), 10, -36)])),
        "bowlrack": ((150, 110, 70), _crate((170, 120, 70), [sc(bowl(), 10, -40), sc(bowl(), 10, -60)])),
        "batter": ((240, 200, 120), [("ellipse", 100, 130, 80, 26, (200, 200, 210)), ("poly", [(20, 80), (180, 80), (150, 150), (50, 150)], (225, 225, 235)),
                                     ("ellipse", 100, 80, 80, 22, (250, 230, 150)), ("line", 120, 76, 168, 20, 6, (150, 150, 160))]),
        "oven": ((230, 130, 90), [("round", 10, 20, 190, 170, 16, (90, 80, 80)), ("round", 24, 34, 176, 156, 10, (255, 170, 80)),
                                  ("round", 30, 40, 170, 150, 8, (60, 40, 30))]),
        "cakeplate": ((240, 150, 190), [("ellipse", 100, 130, 84, 24, (230, 200, 220)), ("ellipse", 100, 124, 78, 20, (255, 245, 250)),
                                        ("round", 90, 130, 110, 168, 3, (230, 200, 220))]),
        "chocolate": ((110, 60, 30), _jar((110, 60, 30), [("round", 70, 100, 130, 120, 6, (250, 230, 200))])),
        "cream": ((120, 190, 240), _jar((255, 240, 215), [*[("disc", 80 + 20 * i, 98, 10, (255, 250, 240)) for i in range(3)]])),
        "fruit": ((220, 80, 80), _crate((200, 150, 90), [sc(station_items("fruit")[1], 10, -40)])),
        "candle": ((240, 120, 170), _crate((240, 150, 190), [sc(cake_topping("candle"), 10, 20)])),
        "coffeebean": ((120, 80, 50), [("round", 50, 90, 150, 176, 10, (140, 90, 50)), ("poly", [(40, 20), (160, 20), (130, 90), (70, 90)], (200, 225, 235, 230)),
                                       sc(coffee_beans(False), 10, -50), ("line", 150, 110, 186, 96, 8, (80, 70, 70)), ("disc", 188, 94, 9, (230, 60, 50))]),
        "coffeemachine": ((240, 150, 190), [("round", 20, 40, 180, 150, 16, (250, 225, 235))]),
        "fruitbasket": ((190, 130, 70), [sc(fruit_basket(), 10, 4)]),
    }
    colour, contents = pictures[key]
    return card(w, h, level, colour, contents)


def station_bg_picture(key, level):
    """An empty place of the station ("stuff_bg"), 192 x 180: for a tray of cups an empty cup,
    elsewhere an empty tile in the station's colour."""
    frame, _icon, _ripe, empty = station_items(key)
    rim = LEVEL_RIMS[min(level, len(LEVEL_RIMS)) - 1]
    return (192, 180, [("round", 4, 4, 188, 176, 24, darker(rim, 0.8)), ("round", 10, 10, 182, 170, 20, (250, 244, 230)),
                       ("scaled", 6 + (180 - frame[0]) / 2, 10, 1, 1, empty)])


def food_icon(layers, frame=ITEM):
    """A dish's icon (its foodIcon): the dish's layers on a cream disc."""
    fw, fh = frame
    f = min(140 / fw, 130 / fh)
    return (160, 160, [("disc", 80, 80, 78, darker(CREAM, 0.8)), ("disc", 80, 80, 72, CREAM),
                       ("scaled", 80 - fw * f / 2, 86 - fh * f / 2, f, f, [s for layer in layers for s in layer])])


def level_station_sprites(stations, dishes):
    """stations: (id, key, model type, levels, next) per station; dishes: (key, recipe) per dish
    and station id order. Returns the sprites of every station, item and dish picture."""
    out = {}
    key_of = {sid: key for sid, key, *_ in stations}
    for sid, key, model, levels, _next in stations:
        frame, icon, ripe, _empty = station_items(key)
        for n in range(1, levels + 1):
            out[f"stuff_{key}_{n}"] = station_picture(key, n)
            out[f"stuff_icon_{key}_{n}"] = (*frame, icon)
            out[f"ripe_{key}_{n}"] = (*frame, ripe)
            out[f"stuff_bg_{key}_{n}"] = station_bg_picture(key, n)
    for dkey, recipe in dishes:
        first = key_of[recipe[0]]
        frame, icon, _ripe, _empty = station_items(first)
        layers = [icon] + [station_items(key_of[s])[2] for s in recipe[1:]]
        if len(recipe) == 1 and model_of(stations, recipe[0]) not in (1, 4, 7):
            layers = [station_items(first)[2]]  # a cup or cooked item served as it is: ready
        out[f"food_{dkey}"] = food_icon(layers, frame)
    # a station that ends no dish shows itself
    for sid, key, *_ in stations:
        if f"food_{key}" not in out:
            w, h, shapes = station_picture(key, 1)
            out[f"food_{key}"] = food_icon([shapes], (w, h))
    return out


def model_of(stations, sid):
    return next(m for s, _k, m, *_ in stations if s == sid)


# Kitchens by their level rows' pictures: background, counter, and the bin of kitchen k (the number
# after the first '_' of the kitchen layout's name).
KITCHENS = {
    # background name, counter name, bin number: wall, trim, back wall tiles, floor, counter, front
    "Kitchen1_1": ("bg_kitchen_1", "desk_1", 1, (250, 226, 180), (200, 60, 50), (235, 240, 245), (205, 180, 150),
                   (200, 140, 80), (170, 100, 55)),
    "Kitchen2_2": ("bg_kitchen_2", "desk_2", 2, (170, 80, 60), (240, 190, 90), (200, 225, 205), (150, 120, 95),
                   (120, 70, 50), (180, 50, 40)),
    "Birthday_3": ("bg_kitchen_birthday", "desk_birthday", 3, (255, 215, 230), (240, 90, 150), (250, 240, 250), (230, 200, 215),
                   (250, 250, 255), (240, 130, 180)),
}


def kitchen_background(wall, trim, tiles, floor, birthday=False):
    """540 x 960, stretched over the screen: the shop's wall behind the customers (down to the
    counter), the kitchen's tiled wall behind the stations, the floor below them."""
    w, h = 540, 960
    out = [("round", 0, 0, w, 500, 0, wall), ("round", 0, 0, w, 110, 0, darker(wall, 0.85)),
           ("round", 0, 495, w, 800, 0, tiles), ("round", 0, 800, w, h, 0, floor)]
    for x in range(0, w, 45):  # wall tiles
        out.append(("line", x, 495, x, 800, 2, darker(tiles, 0.9)))
    for y in range(525, 800, 45):
        out.append(("line", 0, y, w, y, 2, darker(tiles, 0.9)))
    for y in range(830, h, 60):  # floor boards
        out.append(("line", 0, y, w, y, 3, darker(floor, 0.88)))
    out += [("round", 0, 796, w, 808, 0, darker(trim, 0.75))]
    if birthday:
        for x, c in zip(range(0, w, 45), [PINK, GOLD, (120, 190, 240)] * 4):
            out.append(("poly", [(x, 118), (x + 45, 118), (x + 22, 150)], c))
        out += [("disc", 60, 230, 26, (250, 130, 160)), ("line", 60, 256, 64, 330, 2, (200, 120, 150)),
                ("disc", 480, 200, 24, (130, 200, 240)), ("line", 480, 224, 476, 300, 2, (100, 150, 190))]
    else:
        for x in (90, 270, 450):  # lanterns
            out += [("line", x, 110, x, 150, 3, darker(trim, 0.6)), ("ellipse", x, 176, 26, 30, trim),
                    ("round", x - 14, 144, x + 14, 152, 3, GOLD), ("round", x - 14, 200, x + 14, 208, 3, GOLD)]
        out += [("round", 170, 230, 370, 330, 10, darker(wall, 0.8)), ("round", 178, 238, 362, 322, 6, (160, 210, 240)),
                ("line", 270, 238, 270, 322, 5, darker(wall, 0.8))]
    return (w, h, out)


def counter(top, front):
    """540 x 150: the counter the customers stand behind (1080 x 300 on screen)."""
    return (540, 150, [("round", 0, 24, 540, 150, 0, front), ("round", 0, 10, 540, 38, 8, top), ("round", 0, 34, 540, 42, 0, darker(top, 0.7)),
                       *[("round", x, 56, x + 110, 136, 10, darker(front, 0.88)) for x in range(25, 540, 130)],
                       ("shine", 0, 10, 540, 40, 8, 0.35)])


def trash_bin(colour, open_):
    out = [("poly", [(34, 46), (116, 46), (106, 142), (44, 142)], darker(colour, 0.7)),
           ("poly", [(40, 50), (110, 50), (101, 136), (49, 136)], colour),
           *[("line", x, 62, x - (x - 75) * 0.1, 126, 5, darker(colour, 0.8)) for x in (58, 75, 92)]]
    if open_:
        out += [("ellipse", 75, 46, 40, 9, (60, 50, 45)), ("poly", [(30, 40), (110, 6), (116, 16), (36, 50)], darker(colour, 0.6)),
                ("round", 64, 8, 84, 16, 4, darker(colour, 0.5))]
    else:
        out += [("round", 26, 34, 124, 50, 6, darker(colour, 0.6)), ("round", 62, 24, 88, 36, 5, darker(colour, 0.5))]
    return (150, 150, out)


def kitchen_sprites():
    out = {}
    bins = {1: (120, 150, 170), 2: (110, 140, 100), 3: (240, 130, 180)}
    for layout, (bg, desk, k, wall, trim, tiles, floor, top, front) in KITCHENS.items():
        out[bg] = kitchen_background(wall, trim, tiles, floor, birthday=layout.startswith("Birthday"))
        out[desk] = counter(top, front)
        out[f"lv{k}_garbage_close"] = trash_bin(bins[k], False)
        out[f"lv{k}_garbage_open"] = trash_bin(bins[k], True)
    return out


def level_panel_sprites():
    """The level panel's and the kitchens' own pictures, named in their generated layouts."""
    red, green, orange = (225, 70, 55), (90, 195, 80), (250, 150, 40)
    bubble = lambda fill: (180, 270, [("round", 2, 2, 178, 250, 36, darker(fill, 0.55)), ("round", 8, 8, 172, 244, 30, fill),
                                      ("poly", [(76, 246), (104, 246), (90, 268)], darker(fill, 0.55)),
                                      ("poly", [(80, 240), (100, 240), (90, 258)], fill)])
    return {
        "level_top_bar": (540, 95, [("round", 0, 0, 540, 95, 0, darker(BROWN, 0.9)), ("round", 0, 0, 540, 88, 0, CREAM),
                                    ("round", 0, 84, 540, 88, 0, (235, 210, 170))]),
        "level_bubble": bubble((255, 250, 238)),
        "level_bubble_warn": bubble((255, 120, 100)),
        "level_patience_bg": (170, 30, [("round", 0, 0, 170, 30, 15, darker(BROWN, 0.8)), ("round", 3, 3, 167, 27, 12, (90, 60, 45))]),
        "level_patience_calm": (160, 20, [("round", 0, 0, 160, 20, 10, green), ("shine", 2, 2, 158, 18, 8, 0.35)]),
        "level_patience_angry": (160, 20, [("round", 0, 0, 160, 20, 10, red), ("shine", 2, 2, 158, 18, 8, 0.35)]),
        "level_combo_fill": (300, 14, [("round", 0, 0, 300, 14, 7, GOLD)]),
        "level_tick": disc_icon(60, green, [("line", 16, 31, 26, 41, 7, WHITE), ("line", 26, 41, 45, 20, 7, WHITE)]),
        "level_coin": (56, 56, [("disc", 28, 28, 27, darker(GOLD, 0.7)), ("disc", 28, 27, 23, GOLD), ("ring", 28, 27, 14, 4, (255, 230, 120)),
                                ("shine", 10, 6, 46, 40, 16, 0.3)]),
        "level_spark": (40, 40, [("star", 20, 20, 19, (255, 250, 200)), ("disc", 20, 20, 5, WHITE)]),
        "level_like": disc_icon(76, (240, 100, 130), [("poly", [(38, 58), (16, 36), (22, 22), (38, 30), (54, 22), (60, 36)], WHITE)]),
        "level_text_plate": (130, 50, [("round", 0, 0, 130, 50, 25, (70, 45, 30, 220))]),
        "level_countdown_plate": (280, 130, [("round", 0, 0, 280, 130, 50, (60, 40, 30, 200))]),
        "Btn_pause": round_button(120, orange, [("round", 40, 34, 54, 84, 4, WHITE), ("round", 66, 34, 80, 84, 4, WHITE)]),
        # kitchens: the counter stations stand on, the gauges, the non-stick sheen and burnt smoke
        "station_counter": (200, 190, [("round", 4, 120, 196, 186, 16, (0, 0, 0, 45))]),
        "timer_frame": (100, 18, [("round", 0, 0, 100, 18, 9, (60, 45, 35))]),
        "timer_make": (100, 14, [("round", 0, 0, 100, 14, 7, (120, 200, 90))]),
        "timer_burn": (100, 14, [("round", 0, 0, 100, 14, 7, orange)]),
        "timer_warn": (100, 14, [("round", 0, 0, 100, 14, 7, red)]),
        "station_nonstick": (96, 90, [("ring", 48, 45, 40, 6, (120, 200, 250, 200)), ("ring", 48, 45, 32, 3, (200, 240, 255, 160))]),
        "burnt_smoke": (96, 90, [("disc", 38, 40, 16, (70, 70, 70, 170)), ("disc", 56, 30, 18, (90, 90, 90, 160)),
                                 ("disc", 66, 16, 10, (110, 110, 110, 140)), ("disc", 30, 22, 8, (110, 110, 110, 120))]),
    }


def chef_sprites():
    """The chef as whole-figure layers (180 x 200 each) that line up by themselves: the body, the
    head, and the arm poses of each animator state."""
    skin, coat, trouser = (255, 220, 185), (250, 250, 250), (70, 80, 110)
    body = [("round", 56, 150, 124, 196, 10, trouser), ("round", 44, 82, 136, 168, 26, darker(coat, 0.85)),
            ("round", 48, 86, 132, 164, 22, coat), ("disc", 90, 108, 4, (200, 60, 50)), ("disc", 90, 128, 4, (200, 60, 50)),
            ("round", 70, 80, 110, 92, 6, (200, 60, 50))]
    head = [("disc", 90, 54, 30, skin), ("disc", 78, 52, 4, BROWN), ("disc", 102, 52, 4, BROWN), *arc(90, 60, 10, 30, 150, 3, BROWN),
            ("disc", 72, 22, 16, WHITE), ("disc", 90, 14, 18, WHITE), ("disc", 108, 22, 16, WHITE), ("round", 66, 22, 114, 36, 4, WHITE),
            ("round", 66, 32, 114, 38, 2, (220, 220, 225))]
    arm = lambda pts: [("path", pts, 18, darker(coat, 0.85)), ("path", pts, 14, coat), ("disc", *pts[-1], 9, skin)]
    return {
        "chef_body": (180, 200, body), "chef_head": (180, 200, head),
        "chef_armsDown": (180, 200, arm([(50, 96), (38, 130), (42, 156)]) + arm([(130, 96), (142, 130), (138, 156)])),
        "chef_armsCook": (180, 200, arm([(50, 96), (40, 124), (70, 136)]) + arm([(130, 96), (146, 120), (160, 128)])),
        "chef_pan": (180, 200, [("line", 118, 130, 172, 124, 8, (60, 60, 65)), ("ellipse", 100, 134, 30, 10, (60, 60, 65)),
                                ("ellipse", 100, 131, 24, 6, (245, 190, 70))]),
        "chef_armsWave": (180, 200, arm([(50, 96), (38, 130), (42, 156)]) + arm([(130, 96), (156, 70), (158, 40)])),
    }


# Customers: a body and five faces per model, each 200 x 400 (the seat's size) so the pictures
# line up by themselves; the face is the whole head, so hair and hats differ per model.
MOODS = ("normal", "unhappy", "angry", "smile", "happy")
CUSTOMER_LOOKS = {
    # skin, hair, top, bottom, what sets it apart
    "npc_student": ((255, 222, 190), (50, 35, 25), (70, 120, 210), (40, 60, 110), "backpack"),
    "npc_worker": ((240, 200, 165), (30, 30, 35), (240, 245, 250), (60, 60, 75), "tie"),
    "npc_granny": ((250, 215, 190), (200, 200, 205), (150, 90, 160), (110, 70, 120), "bun"),
    "npc_courier": ((225, 180, 140), (20, 20, 25), (250, 200, 40), (60, 70, 90), "helmet"),
    "npc_tourist": ((255, 225, 200), (200, 140, 60), (60, 180, 170), (230, 200, 150), "sunhat"),
    "npc_chef": ((245, 205, 170), (90, 50, 30), (150, 40, 60), (50, 40, 45), "beret"),
    "npc_panda": ((250, 250, 250), (30, 30, 30), (30, 30, 30), (30, 30, 30), "panda"),
}


def customer_body(look):
    skin, hair, top, bottom, extra = look
    out = [("round", 66, 300, 154, 400, 14, bottom), ("round", 40, 176, 180, 320, 40, darker(top, 0.8)),
           ("round", 46, 182, 174, 316, 36, top), ("round", 96, 160, 124, 190, 8, skin if extra != "panda" else WHITE),
           ("round", 20, 196, 48, 300, 14, darker(top, 0.8)), ("round", 172, 196, 200, 300, 14, darker(top, 0.8)),
           ("disc", 34, 304, 14, skin if extra != "panda" else (30, 30, 30)), ("disc", 186, 304, 14, skin if extra != "panda" else (30, 30, 30))]
    if extra == "backpack":
        out += [("line", 66, 186, 70, 300, 10, (200, 60, 50)), ("line", 154, 186, 150, 300, 10, (200, 60, 50))]
    elif extra == "tie":
        out += [("poly", [(104, 190), (116, 190), (122, 270), (110, 284), (98, 270)], (200, 50, 60))]
    elif extra == "bun":
        out += [("round", 60, 220, 160, 230, 4, darker(top, 0.7)), ("disc", 110, 250, 5, WHITE), ("disc", 110, 276, 5, WHITE)]
    elif extra == "helmet":
        out += [("round", 46, 240, 174, 256, 4, (60, 60, 70)), ("round", 120, 270, 176, 320, 8, (230, 90, 40))]
    elif extra == "sunhat":
        out += [("disc", 80, 230, 10, (250, 120, 150)), ("disc", 140, 260, 10, (250, 240, 120)), ("disc", 96, 290, 10, (250, 120, 150)),
                ("round", 88, 196, 132, 230, 8, (60, 60, 70)), ("disc", 110, 213, 10, (150, 200, 240))]
    elif extra == "beret":
        out += [("poly", [(80, 182), (140, 182), (126, 230), (94, 230)], (250, 250, 250))]
    elif extra == "panda":
        out[1:3] = [("round", 36, 176, 184, 330, 50, (30, 30, 30)), ("round", 54, 196, 166, 320, 40, (250, 250, 250))]
    return (220, 400, out)


def customer_face(look, mood):
    skin, hair, _top, _bottom, extra = look
    face = _mix(skin, (240, 90, 70), 0.35) if mood == "angry" and extra != "panda" else skin
    cx, cy, r = 110, 100, 58
    out = []
    if extra == "bun":
        out.append(("disc", cx, cy - 62, 22, hair))
    if extra == "panda":
        out += [("disc", cx - 46, cy - 44, 20, hair), ("disc", cx + 46, cy - 44, 20, hair)]
    out += [("disc", cx, cy, r + 3, darker(face, 0.8)), ("disc", cx, cy, r, face)]
    # hair and hats
    if extra in ("backpack", "tie", "beret", "sunhat"):
        out.append(("pie", cx, cy - 6, r + 2, 180, 360, hair))
    if extra == "bun":
        out.append(("pie", cx, cy - 10, r + 2, 190, 350, hair))
    if extra == "tie":
        out += [("ring", cx - 22, cy + 4, 14, 4, (40, 40, 50)), ("ring", cx + 22, cy + 4, 14, 4, (40, 40, 50)),
                ("line", cx - 8, cy + 4, cx + 8, cy + 4, 4, (40, 40, 50))]
    if extra == "bun":
        out += [("ring", cx - 22, cy + 4, 13, 3, (160, 130, 90)), ("ring", cx + 22, cy + 4, 13, 3, (160, 130, 90))]
    if extra == "helmet":
        out += [("pie", cx, cy - 4, r + 8, 180, 360, (250, 200, 40)), ("round", cx - r - 8, cy - 10, cx + r + 8, cy + 2, 5, (230, 170, 30))]
    if extra == "sunhat":
        out += [("ellipse", cx, cy - 34, 92, 16, (240, 220, 150)), ("pie", cx, cy - 36, 44, 180, 360, (240, 220, 150)),
                ("round", cx - 44, cy - 44, cx + 44, cy - 36, 3, (230, 90, 80))]
    if extra == "beret":
        out += [("ellipse", cx + 8, cy - 50, 60, 18, (60, 40, 90)), ("disc", cx + 8, cy - 70, 6, (60, 40, 90))]
    if extra == "backpack":
        out += [("pie", cx, cy - 20, r - 4, 180, 360, (70, 120, 210)), ("round", cx, cy - 28, cx + 70, cy - 18, 5, (50, 90, 170))]
    if extra == "panda":
        out += [("ellipse", cx - 24, cy + 2, 16, 20, hair), ("ellipse", cx + 24, cy + 2, 16, 20, hair), ("ellipse", cx, cy + 26, 9, 6, hair)]
    # eyes, brows and mouth by mood
    eye = WHITE if extra == "panda" else (50, 35, 30)
    ex, ey = 22, cy + 4
    mouth_y = cy + 34
    ink = (60, 35, 30)
    if mood == "happy":
        out += arc(cx - ex, ey + 4, 9, 200, 340, 5, eye) + arc(cx + ex, ey + 4, 9, 200, 340, 5, eye)
    else:
        out += [("disc", cx - ex, ey, 6, eye), ("disc", cx + ex, ey, 6, eye)]
    if mood == "unhappy":
        out += [("line", cx - ex - 12, ey - 22, cx - ex + 8, ey - 14, 4, ink), ("line", cx + ex + 12, ey - 22, cx + ex - 8, ey - 14, 4, ink),
                *arc(cx, mouth_y + 14, 14, 220, 320, 4, ink), ("ellipse", cx + r - 8, cy - 20, 6, 10, (120, 190, 240))]
    elif mood == "angry":
        out += [("line", cx - ex - 14, ey - 24, cx - ex + 8, ey - 12, 6, ink), ("line", cx + ex + 14, ey - 24, cx + ex - 8, ey - 12, 6, ink),
                ("round", cx - 16, mouth_y, cx + 16, mouth_y + 10, 4, ink),
                ("line", cx + 30, cy - 40, cx + 46, cy - 24, 5, (220, 30, 30)), ("line", cx + 46, cy - 40, cx + 30, cy - 24, 5, (220, 30, 30))]
    elif mood == "normal":
        out += arc(cx, mouth_y - 8, 12, 40, 140, 4, ink)
    else:  # smile, happy: an open smile; happy adds blush and a heart
        out += [("pie", cx, mouth_y - 4, 17, 0, 180, ink), ("pie", cx, mouth_y + 4, 9, 0, 180, (240, 110, 110))]
        if mood == "happy":
            out += [("disc", cx - 38, cy + 24, 9, (250, 140, 140, 170)), ("disc", cx + 38, cy + 24, 9, (250, 140, 140, 170)),
                    ("poly", [(cx + 70, cy - 30), (cx + 58, cy - 42), (cx + 62, cy - 50), (cx + 70, cy - 44), (cx + 78, cy - 50),
                              (cx + 82, cy - 42)], (240, 70, 110))]
    return (220, 400, out)


def customer_sprites(models):
    """Resource path (under the resources folder) -> sprite, for each model's body and faces."""
    out = {}
    for model in models:
        look = CUSTOMER_LOOKS[model]
        # drawn on a 220-wide sheet, seen through the seat's 200
        seat = lambda sprite: (200, 400, [("scaled", -10, 0, 1, 1, sprite[2])])
        out[f"NPC/{model}/body"] = seat(customer_body(look))
        for mood in MOODS:
            out[f"NPC/{model}/head_positive_forward_{mood}"] = seat(customer_face(look, mood))
    return out


# ---------------------------------------------------------------------------------------------
# What the content names, read from the generated resources: every picture must be drawn here,
# exist already (a real picture dropped in), or the generator refuses.

def _read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def _table(resources, name):
    path = os.path.join(resources, "CFG", name + ".json")
    return _read_json(path) if os.path.exists(path) else []


def _entries(cell):
    return [n for n in str(cell).split(";") if n]


# Table columns that name pictures of LoadSprite/ ("per level" lists split at ';').
PICTURE_COLUMNS = {
    "UDataLevel": ("levelBg", "desk"),
    "UDataStuff": ("foodIcon", "lvSprite", "StuffIcon", "ripeFoodIcon", "bgIcon"),
    "UDataFood": ("foodIcon",),
    "UDataItem": ("icon",),
    "UDataSkill": ("namePic",),
    "UDataStage": ("Icon",),
    "UDataChapter": ("Icon",),
    "UDataTask": ("taskIcon",),
}


def named_pictures(resources):
    """Resource paths (without ".png") of every picture the tables, the layouts, the customer
    models' skeletons and the level's code name."""
    names = set()
    for table, cols in PICTURE_COLUMNS.items():
        for row in _table(resources, table):
            for col in cols:
                names.update("LoadSprite/" + n for n in _entries(row.get(col, "")))
    for row in _table(resources, "UDataLevel"):  # the bins: "lv" + the number after the layout's first '_'
        k = row.get("levelPrefab", "").partition("_")[2]
        if k:
            names.update(f"LoadSprite/lv{k}_garbage_{state}" for state in ("open", "close"))
    prefabs = os.path.join(resources, "UIPrefabs")
    for folder, _dirs, files in os.walk(prefabs):
        for f in files:
            if f.endswith(".json"):
                names.update(_layout_sprites(_read_json(os.path.join(folder, f))))
    npc = os.path.join(resources, "NPC")
    for model in sorted(os.listdir(npc)) if os.path.isdir(npc) else []:
        skeleton = os.path.join(npc, model, "skeleton.json")
        if os.path.exists(skeleton):
            for skin in _read_json(skeleton).get("skins", {}).values():
                for slot in skin.values():
                    names.update(slot.values())
    return names


def _layout_sprites(node):
    out = set()
    if isinstance(node, dict):
        for c in node.get("components", []):
            if c.get("type") == "Image" and isinstance(c.get("sprite"), str):
                out.add(c["sprite"])
        for child in node.get("children", []):
            out |= _layout_sprites(child)
    return out


def level_sprites(resources):
    """The level's pictures for the stations and dishes the tables hold, and the customers'."""
    stations = []
    for row in _table(resources, "UDataStuff"):
        first = _entries(row["lvSprite"])[0]
        stations.append((row["id"], first[len("stuff_"):first.rindex("_")], row["modelType"], row["levelMax"], row["nextStuff"]))
    dishes = [(row["foodIcon"][len("food_"):], [int(x) for x in row["stuff"].split(",")]) for row in _table(resources, "UDataFood")]
    out = {"LoadSprite/" + k: v for k, v in level_station_sprites(stations, dishes).items()}
    out.update({"LoadSprite/" + k: v for k, v in {**kitchen_sprites(), **level_panel_sprites(), **chef_sprites()}.items()})
    npc = os.path.join(resources, "NPC")
    models = sorted(m for m in os.listdir(npc) if m.endswith(".json")) if os.path.isdir(npc) else []
    out.update(customer_sprites([m[:-len(".json")] for m in models]))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "resources"), help="resources folder to write the pictures in")
    ap.add_argument("--keep", action="store_true", help="leave pictures that exist already")
    ap.add_argument("--tables", default=os.path.join(ROOT, "resources"),
                    help="resources folder whose tables, layouts and models name the pictures")
    args = ap.parse_args()
    sprites = {"LoadSprite/" + k: v for k, v in SPRITES.items()}
    sprites.update({"LoadSprite/" + k: v for k, v in item_icons_in_tables(args.tables).items()})
    for path, sprite in level_sprites(args.tables).items():
        sprites.setdefault(path, sprite)
    for name, sprite in shops_in_tables(args.tables).items():
        sprites.setdefault("LoadSprite/" + name, sprite)
    missing = sorted(n for n in named_pictures(args.tables)
                     if n not in sprites and not os.path.exists(os.path.join(args.out, n + ".png")))
    if missing:
        sys.exit("gen_placeholder_sprites.py: no picture is drawn for " + ", ".join(missing))
    for name, (w, h, shapes) in sorted(sprites.items()):
        path = os.path.join(args.out, *name.split("/")) + ".png"
        if args.keep and os.path.exists(path):
            continue
        write_png(path, render(w, h, shapes))


if __name__ == "__main__":
    main()
