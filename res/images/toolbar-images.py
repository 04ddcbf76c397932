#!/usr/bin/env python3
# Draws the toolbar image strips of the board and schematic viewers (one image per button, in
# the order of the toolbar's buttons) and writes them as PNG files beside this script:
#     python3 res/images/toolbar-images.py
# The pictures are small line drawings made of a few shapes each; run it again after a change
# and commit the PNG files it writes.
import math
import os
import struct
import zlib

INK = (40, 40, 48, 255)
PAPER = (255, 255, 255, 255)
BLUE = (40, 96, 200, 255)
LIGHT_BLUE = (170, 200, 240, 255)
GREEN = (20, 140, 60, 255)
COPPER = (200, 120, 40, 255)
YELLOW = (250, 210, 60, 255)
RED = (200, 40, 40, 255)
GREY = (150, 150, 160, 255)
LIGHT_GREY = (215, 215, 220, 255)
CLEAR = (0, 0, 0, 0)


class Image:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[CLEAR] * width for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        error = dx + dy
        while True:
            self.dot(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * error
            if e2 >= dy:
                error += dy
                x0 += sx
            if e2 <= dx:
                error += dx
                y0 += sy

    def box(self, x0, y0, x1, y1, colour, fill=None):
        if fill is not None:
            for y in range(y0 + 1, y1):
                for x in range(x0 + 1, x1):
                    self.dot(x, y, fill)
        for x in range(x0, x1 + 1):
            self.dot(x, y0, colour)
            self.dot(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, colour)
            self.dot(x1, y, colour)

    def dashed(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1, 2):
            self.dot(x, y0, colour)
            self.dot(x, y1, colour)
        for y in range(y0, y1 + 1, 2):
            self.dot(x0, y, colour)
            self.dot(x1, y, colour)

    def ring(self, cx, cy, r, colour, fill=None):
        for y in range(cy - r - 1, cy + r + 2):
            for x in range(cx - r - 1, cx + r + 2):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if fill is not None and d < r - 0.5:
                    self.dot(x, y, fill)
                if abs(d - r) < 0.6:
                    self.dot(x, y, colour)

    def disc(self, cx, cy, r, colour):
        self.ring(cx, cy, r, colour, colour)


def magnifier(image, inside=None):
    """A lens at the top left with its handle to the bottom right; inside draws in the lens."""
    image.ring(6, 6, 4, INK, LIGHT_BLUE)
    if inside is not None:
        inside(image)
    for i in range(4):
        image.line(9 + i, 10 + i, 10 + i, 10 + i, INK)
        image.line(9 + i, 11 + i, 10 + i, 11 + i, INK)


def page(image):
    image.box(3, 1, 11, 14, INK, PAPER)
    image.line(9, 1, 12, 4, INK)
    image.box(9, 1, 12, 4, INK, LIGHT_GREY)


def folder(image):
    image.box(1, 4, 14, 13, INK, YELLOW)
    image.box(1, 2, 6, 4, INK, YELLOW)


def printer(image):
    image.box(4, 1, 11, 6, INK, PAPER)
    image.box(1, 6, 14, 11, INK, GREY)
    image.box(4, 10, 11, 14, INK, PAPER)
    image.dot(12, 8, GREEN)


def redraw(image):
    # Three quarters of a circle, its open end at the top right with an arrow head.
    for step in range(0, 271, 5):
        a = math.radians(step - 45)
        image.dot(round(7 + 5 * math.cos(a)), round(7 - 5 * math.sin(a)), BLUE)
        image.dot(round(7 + 4.4 * math.cos(a)), round(7 - 4.4 * math.sin(a)), BLUE)
    image.line(10, 1, 11, 4, BLUE)
    image.line(11, 4, 14, 4, BLUE)
    image.line(10, 2, 13, 4, BLUE)


def extents(image):
    magnifier(image, lambda i: i.box(4, 4, 8, 8, INK))


def previous(image):
    def arrow(i):
        i.line(4, 6, 8, 6, INK)
        i.line(4, 6, 6, 4, INK)
        i.line(4, 6, 6, 8, INK)
    magnifier(image, arrow)


def workspace(image):
    image.dashed(0, 0, 15, 14, GREY)
    magnifier(image)


def layers(image):
    for n, colour in enumerate((COPPER, GREEN, BLUE)):
        y = 3 + n * 3
        image.line(2, y + 2, 7, y, colour)
        image.line(7, y, 13, y + 2, colour)
        image.line(2, y + 2, 8, y + 4, colour)
        image.line(8, y + 4, 13, y + 2, colour)


def information(image):
    image.disc(7, 7, 6, BLUE)
    image.box(7, 6, 7, 11, PAPER)
    image.dot(7, 3, PAPER)
    image.dot(7, 4, PAPER)


def pan(image):
    image.line(7, 1, 7, 13, INK)
    image.line(1, 7, 13, 7, INK)
    image.line(5, 3, 7, 1, INK)
    image.line(9, 3, 7, 1, INK)
    image.line(5, 11, 7, 13, INK)
    image.line(9, 11, 7, 13, INK)
    image.line(3, 5, 1, 7, INK)
    image.line(3, 9, 1, 7, INK)
    image.line(11, 5, 13, 7, INK)
    image.line(11, 9, 13, 7, INK)


def zoom_in(image):
    def plus(i):
        i.line(4, 6, 8, 6, INK)
        i.line(6, 4, 6, 8, INK)
    magnifier(image, plus)


def zoom_out(image):
    magnifier(image, lambda i: i.line(4, 6, 8, 6, INK))


def zoom_window(image):
    image.dashed(0, 0, 14, 12, BLUE)
    magnifier(image)


def board(image):
    image.box(1, 2, 14, 12, GREEN, (60, 160, 90, 255))
    image.disc(4, 5, 1, COPPER)
    image.disc(11, 9, 1, COPPER)
    image.line(4, 5, 11, 9, COPPER)


def zoom_board(image):
    image.box(0, 0, 15, 14, GREEN)
    magnifier(image)


def zoom_highlighted(image):
    magnifier(image, lambda i: i.box(4, 4, 8, 8, YELLOW, YELLOW))


def zoom_selection(image):
    def selected(i):
        i.dashed(3, 3, 9, 9, RED)
    magnifier(image, selected)


def select(image):
    # The arrow pointer: white with a dark outline.
    rows = ["X", "XX", "XWX", "XWWX", "XWWWX", "XWWWWX", "XWWWWWX", "XWWWWWWX", "XWWWWXXXX",
            "XWXWWX", "XX XWWX", "X  XWWX", "    XWWX", "    XXX"]
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c != " ":
                image.dot(x + 4, y + 1, INK if c == "X" else PAPER)


def measure(image):
    image.line(1, 11, 11, 1, INK)
    image.line(4, 14, 14, 4, INK)
    image.line(1, 11, 4, 14, INK)
    image.line(11, 1, 14, 4, INK)
    for n in range(4):
        image.line(4 + n * 2, 8 - n * 2, 6 + n * 2, 10 - n * 2, INK)


def place(image):
    image.box(3, 4, 12, 10, INK, GREY)
    for x in (4, 7, 10):
        image.line(x, 11, x, 13, INK)
        image.line(x, 1, x, 3, INK)


def move(image):
    place(image)
    image.line(12, 12, 15, 12, RED)
    image.line(14, 11, 15, 12, RED)
    image.line(14, 13, 15, 12, RED)


def add(image):
    place(image)
    image.line(12, 12, 15, 12, GREEN)
    image.line(13, 10, 13, 14, GREEN)


def table(image):
    image.box(1, 2, 14, 13, INK, PAPER)
    image.line(1, 5, 14, 5, INK)
    image.line(1, 9, 14, 9, INK)
    image.line(6, 2, 6, 13, INK)


def route(image):
    image.disc(3, 15, 2, COPPER)
    image.disc(16, 4, 2, COPPER)
    image.line(3, 15, 3, 10, COPPER)
    image.line(3, 10, 9, 4, COPPER)
    image.line(9, 4, 16, 4, COPPER)
    image.line(4, 15, 4, 10, COPPER)
    image.line(4, 10, 10, 4, COPPER)


def snap_pads(image):
    image.box(4, 4, 15, 15, COPPER, COPPER)
    image.disc(10, 10, 2, PAPER)
    image.line(10, 0, 10, 19, INK)
    image.line(0, 10, 19, 10, INK)


def fix_routes(image):
    route(image)
    image.box(12, 11, 18, 17, INK, YELLOW)
    image.ring(15, 10, 2, INK)


def router_display(image):
    image.box(1, 2, 18, 15, INK, (30, 30, 40, 255))
    image.line(3, 12, 8, 7, GREEN)
    image.line(8, 7, 16, 7, GREEN)
    image.box(7, 16, 12, 17, INK, GREY)


def blank(image):
    pass


def nets(image):
    image.disc(2, 3, 1, COPPER)
    image.disc(13, 3, 1, COPPER)
    image.disc(7, 12, 1, COPPER)
    image.line(2, 3, 13, 3, INK)
    image.line(2, 3, 7, 12, INK)
    image.line(13, 3, 7, 12, INK)


def components(image):
    image.box(3, 3, 12, 11, INK, GREY)
    for x in (5, 8, 11):
        image.line(x - 1, 12, x - 1, 14, INK)
        image.line(x - 1, 0, x - 1, 2, INK)
    image.dot(5, 5, PAPER)


def dim_unselected(image):
    image.box(1, 3, 6, 11, GREY, LIGHT_GREY)
    image.box(9, 3, 14, 11, INK, BLUE)


def cross_select(image):
    image.box(0, 2, 6, 8, INK, PAPER)
    image.box(9, 6, 15, 12, INK, PAPER)
    image.line(3, 5, 12, 9, RED)
    image.line(10, 9, 12, 9, RED)
    image.line(12, 7, 12, 9, RED)


def sheet_with(image, arrow_colour, points):
    """A schematic sheet with a small drawing, an arrow drawn over it through the points."""
    image.box(2, 1, 12, 13, INK, PAPER)
    image.line(4, 4, 8, 4, GREY)
    image.line(4, 6, 6, 6, GREY)
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        image.line(x0, y0, x1, y1, arrow_colour)


def sheets(image):
    image.box(5, 0, 14, 10, INK, LIGHT_GREY)
    image.box(3, 2, 12, 12, INK, LIGHT_GREY)
    image.box(1, 4, 10, 14, INK, PAPER)
    image.line(3, 7, 7, 7, GREY)
    image.line(3, 9, 6, 9, GREY)


def hierarchy(image):
    image.box(5, 1, 10, 4, INK, BLUE)
    image.line(7, 5, 7, 7, INK)
    image.line(2, 7, 13, 7, INK)
    image.line(2, 7, 2, 9, INK)
    image.line(13, 7, 13, 9, INK)
    image.box(0, 10, 4, 13, INK, LIGHT_BLUE)
    image.box(11, 10, 15, 13, INK, LIGHT_BLUE)
    image.dot(7, 11, GREEN)
    image.line(6, 12, 7, 13, GREEN)
    image.line(7, 13, 9, 10, GREEN)


def previous_sheet(image):
    sheet_with(image, BLUE, [(14, 9), (7, 9), (9, 7), (7, 9), (9, 11)])


def next_sheet(image):
    sheet_with(image, BLUE, [(7, 9), (14, 9), (12, 7), (14, 9), (12, 11)])


def push_down(image):
    image.box(1, 8, 14, 14, INK, LIGHT_BLUE)
    image.line(7, 0, 7, 11, GREEN)
    image.line(8, 0, 8, 11, GREEN)
    image.line(4, 8, 7, 11, GREEN)
    image.line(11, 8, 8, 11, GREEN)


def pop_up(image):
    image.box(1, 8, 14, 14, INK, LIGHT_BLUE)
    image.line(7, 1, 7, 11, GREEN)
    image.line(8, 1, 8, 11, GREEN)
    image.line(4, 4, 7, 1, GREEN)
    image.line(11, 4, 8, 1, GREEN)


def highlight(image):
    image.box(1, 4, 14, 10, YELLOW, YELLOW)
    image.line(2, 7, 13, 7, INK)
    image.disc(2, 7, 1, INK)
    image.disc(13, 7, 1, INK)


def unhighlight(image):
    highlight(image)
    image.line(3, 12, 12, 2, RED)
    image.line(4, 12, 13, 2, RED)


def unhighlight_all(image):
    image.box(1, 1, 14, 5, YELLOW, YELLOW)
    image.box(1, 9, 14, 13, YELLOW, YELLOW)
    image.line(2, 3, 13, 3, INK)
    image.line(2, 11, 13, 11, INK)
    image.line(2, 14, 13, 0, RED)
    image.line(3, 14, 14, 0, RED)


STRIPS = {
    "main-toolbar.png": (16, 15, [page, folder, printer, redraw, extents, previous, workspace,
                                  layers, information]),
    "view-toolbar.png": (16, 15, [pan, zoom_in, zoom_out, zoom_window, zoom_board,
                                  zoom_highlighted, zoom_selection]),
    "tools-toolbar.png": (16, 15, [select, measure]),
    "route-toolbar.png": (16, 15, [place, move, add]),
    "doctools-toolbar.png": (16, 15, [table]),
    # The four list buttons give their places to the lists; their images are never shown.
    "route-bar.png": (20, 20, [route, blank, blank, blank, blank, snap_pads, fix_routes,
                               router_display]),
    "design-manager-toolbar.png": (16, 15, [nets, components, zoom_selection, dim_unselected,
                                            cross_select]),
    # The schematic viewer's standard bar; the editing buttons the viewer takes off keep their
    # places in the strip, with images never shown.
    "selvane-standard-toolbar.png": (16, 15, [page, folder, printer, blank, blank, blank, blank,
                                              blank, blank, select, measure, blank, extents,
                                              zoom_in, zoom_out, zoom_window, previous, sheets,
                                              hierarchy, blank, blank]),
    "selvane-design-manager-toolbar.png": (16, 15, [components, nets, zoom_selection,
                                                    dim_unselected, cross_select]),
    "selvane-navigation-toolbar.png": (16, 15, [previous_sheet, next_sheet, push_down, pop_up,
                                                highlight, unhighlight, unhighlight_all]),
}


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    folder_of_script = os.path.dirname(os.path.abspath(__file__))
    for name, (width, height, pictures) in STRIPS.items():
        rows = [[] for _ in range(height)]
        for picture in pictures:
            image = Image(width, height)
            picture(image)
            for y in range(height):
                rows[y].extend(image.pixels[y])
        write_png(os.path.join(folder_of_script, name), width * len(pictures), height, rows)


if __name__ == "__main__":
    main()
