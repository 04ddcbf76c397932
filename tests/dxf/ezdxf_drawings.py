#!/usr/bin/python3
# Writes a fixed set of DXF drawings with ezdxf (every entity kind the import converts, versions
# R12, R2000 and R2018, UTF-8 texts, nested blocks with attributes) into the folder given, and
# beside each drawing NAME.dxf the listing NAME.txt of its entities as ezdxf reads them back:
# one line per entity, "KIND|layer|numbers|text", the modelspace first, then each block after
# a line "BLOCK|name" (layout blocks left out). Texts are listed in the drawing's code page (1252), "?" standing for
# characters it lacks, as the import keeps them.
import os
import re
import sys

import ezdxf

HALF = 0.5


def number_text(values):
    return " ".join(repr(float(v)) for v in values)


def add_common(layout, modern):
    layout.add_line((1, 2), (3, 4.5), dxfattribs={"layer": "Top"})
    layout.add_arc((2, 3), 1.25, 10, 100, dxfattribs={"layer": "Top Silk"})
    layout.add_circle((5, 5), 0.75, dxfattribs={"layer": "Bottom"})
    layout.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)], dxfattribs={"layer": "Top"})
    layout.add_solid([(2, 0), (3, 0), (2, 1)], dxfattribs={"layer": "Top"})
    layout.add_polyline2d([(0, 0, 0.01, 0.02, 0), (1, 0, 0, 0, 0.5), (1, 1, 0, 0, 0)],
                          format="xyseb", dxfattribs={"layer": "Top"})
    layout.add_polyline2d([(4, 4), (5, 4), (5, 5), (4, 5)], close=True,
                          dxfattribs={"layer": "Bottom"})
    text = layout.add_text("Plain", dxfattribs={"layer": "Top Silk", "height": 0.1,
                                                "style": "SIMPLEX"})
    text.set_pos((1, 1))
    right = layout.add_text("Right", dxfattribs={"layer": "Top Silk", "height": 0.1,
                                                 "rotation": 90})
    right.set_pos((2, 1), align="TOP_RIGHT")
    if modern:
        layout.add_lwpolyline([(0, 0, 0), (1, 0, 1), (2, 0, 0)], format="xyb",
                              dxfattribs={"layer": "Top", "const_width": 0.01})
        layout.add_lwpolyline([(6, 6), (7, 6), (7, 7)], close=True, dxfattribs={"layer": "Top"})
        layout.add_ellipse((8, 8), major_axis=(2, 0), ratio=0.5, dxfattribs={"layer": "Top Silk"})
        layout.add_ellipse((9, 9), major_axis=(0, 1.5), ratio=0.25, dxfattribs={"layer": "Top Silk"})
        layout.add_mtext("first\\Psecond", dxfattribs={"layer": "Top Silk", "char_height": 0.2,
                                                       "insert": (3, 3), "attachment_point": 5})


def write_drawing(folder, name, version, utf8_texts):
    doc = ezdxf.new(version)
    for layer in ("Top", "Top Silk", "Bottom"):
        doc.layers.new(layer)
    doc.styles.new("SIMPLEX", dxfattribs={"font": "romans.shx"})
    doc.styles.new("SANS", dxfattribs={"font": "arial.ttf"})
    modern = version != "R12"
    msp = doc.modelspace()
    add_common(msp, modern)
    if utf8_texts:
        msp.add_text("Gr\u00f6\u00dfe \u20ac \u0416", dxfattribs={"layer": "Top Silk", "height": 0.1,
                                                          "style": "SANS"}).set_pos((4, 1))
    # A block of plain geometry nesting another, and a pad with an attribute definition.
    mark = doc.blocks.new("MARK")
    mark.add_line((0, 0), (0.125, 0), dxfattribs={"layer": "Top Silk"})
    shape = doc.blocks.new("SHAPE")
    shape.add_line((0, 0), (0.5, 0), dxfattribs={"layer": "Top"})
    shape.add_arc((0.25, 0.25), 0.125, 0, 180, dxfattribs={"layer": "Top"})
    shape.add_blockref("MARK", (0.5, 0.5))
    pad = doc.blocks.new("PAD60")
    pad.add_circle((0, 0), 0.03, dxfattribs={"layer": "Top"})
    pad.add_circle((0, 0), 0.015, dxfattribs={"layer": "Top"})
    pad.add_attdef("PIN", (0, 0), dxfattribs={"layer": "Top Silk", "height": 0.05})
    msp.add_blockref("SHAPE", (10, 2), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
    chip = msp.add_blockref("PAD60", (12, 3))
    chip.add_attrib("REFDES", "U1", (12, 3.25), dxfattribs={"layer": "Top Silk", "height": 0.1})
    path = os.path.join(folder, name + ".dxf")
    doc.saveas(path)
    return path


def text_of(entity):
    value = entity.dxf.text if entity.dxftype() != "MTEXT" else entity.text
    # Older drawings escape what their code page lacks; ezdxf keeps the escapes.
    value = re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), value)
    return value.encode("cp1252", errors="replace").decode("cp1252")


def describe(entity):
    kind = entity.dxftype()
    dxf = entity.dxf
    layer = dxf.layer
    if kind == "LINE":
        numbers = [dxf.start.x, dxf.start.y, dxf.end.x, dxf.end.y]
    elif kind == "ARC":
        numbers = [dxf.center.x, dxf.center.y, dxf.radius, dxf.start_angle, dxf.end_angle]
    elif kind == "CIRCLE":
        numbers = [dxf.center.x, dxf.center.y, dxf.radius]
    elif kind == "LWPOLYLINE":
        numbers = [1 if entity.closed else 0]
        for x, y in entity.vertices():
            numbers += [x, y]
    elif kind == "POLYLINE":
        numbers = [1 if entity.is_closed else 0]
        for v in entity.vertices:
            numbers += [v.dxf.location.x, v.dxf.location.y]
    elif kind == "SOLID":
        numbers = []
        for i in range(4):
            corner = dxf.get("vtx%d" % i)
            numbers += [corner.x, corner.y]
    elif kind == "ELLIPSE":
        numbers = [dxf.center.x, dxf.center.y, dxf.major_axis.x, dxf.major_axis.y, dxf.ratio]
    elif kind in ("TEXT", "ATTRIB", "ATTDEF"):
        numbers = [dxf.insert.x, dxf.insert.y, dxf.height]
    elif kind == "MTEXT":
        numbers = [dxf.insert.x, dxf.insert.y, dxf.char_height]
    elif kind == "INSERT":
        numbers = [dxf.insert.x, dxf.insert.y, dxf.xscale, dxf.rotation]
        return "%s|%s|%s|%s" % (kind, layer, number_text(numbers), dxf.name)
    else:
        return None
    text = text_of(entity) if kind in ("TEXT", "ATTRIB", "ATTDEF", "MTEXT") else ""
    return "%s|%s|%s|%s" % (kind, layer, number_text(numbers), text)


def listing(path):
    doc = ezdxf.readfile(path)
    lines = []

    def take(entities):
        for entity in entities:
            line = describe(entity)
            if line is not None:
                lines.append(line)
            if entity.dxftype() == "INSERT":
                for attrib in entity.attribs:
                    lines.append(describe(attrib))

    take(doc.modelspace())
    for block in doc.blocks:
        if block.name.startswith("*") or block.name.startswith("$"):
            continue
        lines.append("BLOCK|" + block.name)
        take(block)
    return lines


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, version, utf8_texts in (("r12", "R12", False), ("r2000", "R2000", True),
                                      ("r2018", "R2018", True)):
        path = write_drawing(folder, name, version, utf8_texts)
        with open(os.path.join(folder, name + ".txt"), "w", encoding="cp1252") as out:
            for line in listing(path):
                out.write(line + "\n")


if __name__ == "__main__":
    main()
