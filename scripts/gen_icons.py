#!/usr/bin/env python3
"""Draws the program's 16-pixel pictures: the icon strip TavICOS (element
kinds and document states by index) and the own-company picture.

The strip is one row of 16 x 16 cells, index 0 at the left. Its background is
magenta; the program takes the colour of the pixel at (1, 1) as the
transparent colour, so no picture may cover that pixel of cell 0.

Run from the repository root: python3 scripts/gen_icons.py
"""
import struct
import zlib

SIZE = 16
COUNT = 46
KEY = (255, 0, 255)

BLACK = (40, 40, 40)
GREY = (128, 128, 128)
LIGHT = (224, 224, 224)
WHITE = (255, 255, 255)
BLUE = (40, 90, 200)
SKY = (120, 170, 235)
GREEN = (30, 150, 60)
RED = (210, 40, 40)
PINK = (245, 190, 190)
YELLOW = (240, 200, 40)
ORANGE = (230, 130, 30)
BROWN = (150, 100, 40)
TAN = (235, 200, 120)


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[KEY] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def png(self, transparent=False):
        """RGB with the magenta key, or RGBA with the key made transparent."""
        def pixel(p):
            if not transparent:
                return bytes(p)
            return bytes(p) + (b"\x00" if p == KEY else b"\xff")

        raw = b"".join(b"\x00" + b"".join(pixel(p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6 if transparent else 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


class Cell:
    """One 16 x 16 picture of a canvas, drawn in its own coordinates."""

    def __init__(self, canvas, index):
        self.canvas = canvas
        self.left = index * SIZE

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.canvas.put(self.left + x, y, colour)

    def rect(self, x0, y0, x1, y1, fill, border=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, border if (edge and border) else fill)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def disc(self, cx, cy, r, fill, border=None):
        for y in range(SIZE):
            for x in range(SIZE):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= r * r:
                    self.put(x, y, border if (border and d > (r - 1) ** 2) else fill)


# ---- pictures -------------------------------------------------------------------

def house(c):
    for i in range(7):
        c.line(7 - i, 2 + i, 8 + i, 2 + i, RED)
    c.rect(3, 8, 12, 14, TAN, BROWN)
    c.rect(7, 10, 9, 14, BROWN)


def folder(c):
    c.rect(1, 3, 6, 5, YELLOW, BROWN)
    c.rect(1, 5, 14, 13, YELLOW, BROWN)


def cards(c):
    c.rect(2, 2, 11, 11, LIGHT, GREY)
    c.rect(4, 4, 13, 13, WHITE, BLUE)
    for y in (7, 9, 11):
        c.line(6, y, 11, y, BLUE)


def chart(c):
    c.line(1, 14, 14, 14, BLACK)
    c.line(1, 1, 1, 14, BLACK)
    c.rect(3, 9, 5, 13, BLUE)
    c.rect(7, 5, 9, 13, GREEN)
    c.rect(11, 2, 13, 13, ORANGE)


def person(c, colour, x=4):
    c.disc(x + 3.5, 4.5, 2.6, TAN, BROWN)
    c.rect(x, 8, x + 7, 14, colour, BLACK)


def people(c):
    person(c, SKY, 1)
    person(c, BLUE, 7)


def clock(c):
    c.disc(7.5, 7.5, 6.6, WHITE, BLUE)
    c.line(7, 7, 7, 3, BLACK)
    c.line(7, 7, 10, 9, BLACK)


def gear(c):
    c.disc(7.5, 7.5, 6.2, GREY, BLACK)
    for x, y in ((7, 0), (8, 0), (7, 15), (8, 15), (0, 7), (0, 8), (15, 7), (15, 8)):
        c.put(x, y, BLACK)
    c.disc(7.5, 7.5, 2.2, WHITE, BLACK)


def document(c, paper=WHITE, ink=GREY):
    c.rect(3, 1, 12, 14, paper, BLACK)
    for y in (4, 6, 8, 10):
        c.line(5, y, 10, y, ink)


def draft(c):
    document(c, LIGHT, GREY)


def posted(c):
    document(c, WHITE, BLUE)


def checked(c):
    document(c, WHITE, BLUE)
    c.line(6, 10, 8, 12, GREEN)
    c.line(8, 12, 13, 6, GREEN)


def invalid(c):
    document(c, LIGHT, GREY)
    c.line(4, 3, 11, 12, RED)
    c.line(11, 3, 4, 12, RED)


def reversed_original(c):
    document(c, WHITE, RED)
    c.line(5, 12, 10, 12, RED)


def reversed_copy(c):
    document(c, PINK, RED)


def waiting(c):
    document(c, WHITE, GREY)
    c.disc(11, 11, 3.2, YELLOW, ORANGE)


def record(c):
    c.rect(1, 3, 14, 12, WHITE, BLUE)
    c.rect(3, 5, 6, 9, SKY)
    for y in (5, 7, 9):
        c.line(8, y, 12, y, GREY)


def book(c, star=False):
    c.rect(3, 3, 12, 13, SKY, BLUE)
    c.line(3, 3, 12, 3, WHITE)
    c.line(3, 6, 12, 6, BLUE)
    c.line(3, 9, 12, 9, BLUE)
    if star:
        c.disc(12, 12, 3.2, YELLOW, ORANGE)


def address_book(c):
    c.rect(3, 1, 13, 14, TAN, BROWN)
    for y in (3, 6, 9, 12):
        c.put(2, y, BLACK)
        c.put(3, y, BLACK)
    person(c, BLUE, 5)


def inbox(c):
    c.rect(1, 6, 14, 13, LIGHT, BLACK)
    c.line(1, 9, 5, 9, BLACK)
    c.line(10, 9, 14, 9, BLACK)
    c.line(5, 9, 6, 11, BLACK)
    c.line(9, 11, 10, 9, BLACK)
    c.line(7, 1, 7, 6, GREEN)
    c.line(8, 1, 8, 6, GREEN)
    c.line(5, 4, 7, 6, GREEN)
    c.line(10, 4, 8, 6, GREEN)


def factory(c):
    c.rect(1, 7, 14, 14, LIGHT, BLACK)
    c.rect(2, 2, 4, 7, GREY, BLACK)
    for x in (6, 9, 12):
        c.rect(x, 10, x + 1, 12, SKY)


def arrow(c, up):
    colour = GREEN if up else RED
    c.rect(6, 3, 9, 12, colour)
    tip, step = (1, 1) if up else (14, -1)
    for i in range(5):
        c.line(7 - i, tip + step * i, 8 + i, tip + step * i, colour)


def bell(c):
    c.disc(7.5, 7, 5, YELLOW, ORANGE)
    c.rect(2, 10, 13, 11, YELLOW, ORANGE)
    c.disc(7.5, 13, 1.5, BROWN)


def dot(c):
    c.disc(7.5, 7.5, 3.5, SKY, BLUE)


PICTURES = {
    0: house, 1: folder, 3: cards, 4: chart, 5: people, 6: clock, 7: gear,
    8: draft, 9: posted, 10: checked, 12: invalid, 13: reversed_original, 14: reversed_copy, 15: waiting,
    16: record, 17: book, 18: lambda c: book(c, True), 20: lambda c: person(c, BLUE),
    23: address_book, 24: inbox, 31: lambda c: person(c, SKY), 32: lambda c: person(c, GREEN),
    33: factory, 41: lambda c: arrow(c, False), 42: lambda c: arrow(c, True), 45: bell,
}


def company(c):
    c.rect(2, 4, 13, 14, LIGHT, BLACK)
    c.rect(5, 1, 10, 4, RED, BLACK)
    for x in (4, 7, 10):
        for y in (6, 9):
            c.rect(x, y, x + 1, y + 1, SKY)
    c.rect(7, 12, 8, 14, BROWN)


def account_heading(c):
    c.rect(2, 2, 13, 13, WHITE, BLACK)
    c.line(4, 5, 11, 5, GREY)
    c.line(4, 8, 11, 8, GREY)
    c.disc(11, 11, 3, YELLOW, BROWN)


def price_heading(c):
    c.rect(2, 2, 13, 13, WHITE, BLACK)
    arrow(c, True)


def bank(c):
    c.rect(2, 5, 13, 13, LIGHT, BLACK)
    c.line(1, 4, 7, 1, BLACK)
    c.line(8, 1, 14, 4, BLACK)
    for x in (4, 7, 10):
        c.rect(x, 7, x + 1, 11, GREY)


def ref_organ(c):
    company(c)
    c.disc(12, 12, 2.5, GREEN, BLACK)


def sale_place(c):
    c.rect(2, 6, 13, 14, TAN, BROWN)
    c.rect(1, 3, 14, 6, RED, BLACK)
    c.rect(6, 9, 9, 14, BROWN)


def capital_account(c):
    c.rect(1, 4, 14, 12, GREEN, BLACK)
    c.disc(7.5, 8, 2.5, YELLOW, BROWN)


def main():
    strip = Canvas(SIZE * COUNT, SIZE)
    for index in range(COUNT):
        PICTURES.get(index, dot)(Cell(strip, index))
    assert strip.pixels[1][1] == KEY, "the transparent key pixel of cell 0 is covered"
    with open("resources/img/TavICOS.png", "wb") as f:
        f.write(strip.png())
    single = Canvas(SIZE, SIZE)
    company(Cell(single, 0))
    with open("resources/img/MyCompanyELEMENT.png", "wb") as f:
        f.write(single.png(transparent=True))
    for name, draw in (("AccountHeadingELEMENT", account_heading), ("PriceHeadingELEMENT", price_heading),
                       ("BankELEMENT", bank), ("RefOrganELEMENT", ref_organ), ("SalePlaceELEMENT", sale_place),
                       ("BRANCHOFFICEELEMENT", capital_account)):
        single = Canvas(SIZE, SIZE)
        draw(Cell(single, 0))
        with open("resources/img/%s.png" % name, "wb") as f:
            f.write(single.png(transparent=True))


if __name__ == "__main__":
    main()
