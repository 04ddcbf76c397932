#!/usr/bin/python3
"""Converts a KiCad board file into the text design format, through KiCad's own Python module
(pcbnew, from Debian's kicad package):

    kicad_to_text.py BOARD.kicad_pcb OUT.txt

It keeps what the text format holds: the copper layers, the board outline, silk, mask, paste
and assembly drawings; footprints as patterns with their pads (a style for each pad shape, on
the side the pad lies on), reference and value texts; tracks, arcs and vias; zones as copper
pours given by their outline and net, without a fill; keepout zones as polygon keepouts; free
texts; the nets and their nodes. Names over a limit of the format and designators with a
character it forbids are shortened or mended, and designators that several footprints share
made unique, so that the board opens.

Prints to standard output, one item a line:
    census components N pads N tracks N vias N nets N pins N
(pins: the pads that are nodes of a net)
    renamed KIND "KICAD NAME" -> "NAME" (WHY)
    left out WHAT: N
"""

import math
import re
import sys

import pcbnew

# Limits of the text format's names.
PATTERN_NAME_LIMIT = 30
NET_NAME_LIMIT = 30
DESIGNATOR_LIMIT = 30
PIN_NAME_LIMIT = 20
VALUE_LIMIT = 30
LAYER_NAME_LIMIT = 20
STYLE_NAME_LIMIT = 20

# Room around the board's objects: this viewer's stroke font runs wider than KiCad's.
MARGIN_MM = 25.0

# The text format's layers: number, name, type, for each KiCad layer kept.
FIXED_LAYERS = [
    (pcbnew.Edge_Cuts, 3, "Board"),
    (pcbnew.F_Mask, 4, "Top Mask"),
    (pcbnew.B_Mask, 5, "Bot Mask"),
    (pcbnew.F_SilkS, 6, "Top Silk"),
    (pcbnew.B_SilkS, 7, "Bot Silk"),
    (pcbnew.F_Paste, 8, "Top Paste"),
    (pcbnew.B_Paste, 9, "Bot Paste"),
    (pcbnew.F_Fab, 10, "Top Assy"),
    (pcbnew.B_Fab, 11, "Bot Assy"),
]

# The same side of the board for a footprint drawn on the bottom: its pattern is defined as
# seen from the top and placed flipped.
FLIP_SIDE = {
    pcbnew.F_Cu: pcbnew.B_Cu, pcbnew.B_Cu: pcbnew.F_Cu,
    pcbnew.F_Mask: pcbnew.B_Mask, pcbnew.B_Mask: pcbnew.F_Mask,
    pcbnew.F_SilkS: pcbnew.B_SilkS, pcbnew.B_SilkS: pcbnew.F_SilkS,
    pcbnew.F_Paste: pcbnew.B_Paste, pcbnew.B_Paste: pcbnew.F_Paste,
    pcbnew.F_Fab: pcbnew.B_Fab, pcbnew.B_Fab: pcbnew.F_Fab,
    pcbnew.F_CrtYd: pcbnew.B_CrtYd, pcbnew.B_CrtYd: pcbnew.F_CrtYd,
    pcbnew.F_Adhes: pcbnew.B_Adhes, pcbnew.B_Adhes: pcbnew.F_Adhes,
}

PAD_SHAPE_WORDS = {
    pcbnew.PAD_SHAPE_CIRCLE: "ELLIPSE",
    pcbnew.PAD_SHAPE_OVAL: "OVAL",
    pcbnew.PAD_SHAPE_RECT: "RECT",
    pcbnew.PAD_SHAPE_ROUNDRECT: "RNDRECT",
    # A chamfered rectangle keeps its rectangle.
    pcbnew.PAD_SHAPE_CHAMFERED_RECT: "RECT",
}


def mm(nm):
    return nm / 1e6


def fmt(value):
    text = "%.5f" % value
    text = text.rstrip("0")
    if text.endswith("."):
        text += "0"
    if text in ("-0.0",):
        text = "0.0"
    return text


def measure(value_mm):
    return fmt(value_mm) + "mm"


def angle(value):
    value = value % 360.0
    if abs(value - 360.0) < 1e-6:
        value = 0.0
    return fmt(value)


def quote(text):
    """A quoted string of the format, its bytes in the Windows ANSI code page."""
    out = []
    for c in text:
        if c in '"\\':
            out.append("\\" + c)
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        else:
            out.append(c)
    return '"' + "".join(out) + '"'


def rotate(x, y, degrees):
    r = math.radians(degrees)
    c, s = math.cos(r), math.sin(r)
    return x * c - y * s, x * s + y * c


class Report:
    def __init__(self):
        self.left_out = {}
        self.renamed = []

    def leave_out(self, what, count=1):
        self.left_out[what] = self.left_out.get(what, 0) + count

    def rename(self, kind, before, after, reasons):
        self.renamed.append((kind, before, after, reasons))


class Names:
    """Names of one kind made fit for the format: characters it refuses replaced, cut to the
    limit, made unique again with a number where the cut makes two alike."""

    def __init__(self, kind, limit, forbidden, report, ascii_only=True, upper_unique=True):
        self.kind = kind
        self.limit = limit
        self.forbidden = forbidden
        self.report = report
        self.ascii_only = ascii_only
        self.upper_unique = upper_unique
        self.by_source = {}
        self.taken = set()

    def key(self, name):
        return name.upper() if self.upper_unique else name

    def get(self, source, again=False):
        """The name for the source; with again, a new name each time the source comes (the
        designators of footprints that share one)."""
        if source in self.by_source and not again:
            return self.by_source[source]
        reasons = []
        name = "".join("_" if (c in self.forbidden or (self.ascii_only and ord(c) > 126)
                               or ord(c) < 32) else c for c in source)
        if name != source:
            reasons.append("characters the format refuses")
        if not name:
            name = "_"
            reasons.append("empty")
        if len(name) > self.limit:
            reasons.append("longer than %d characters" % self.limit)
            name = name[:self.limit]
        if self.key(name) in self.taken:
            reasons.append("taken already")
            n = 2
            while True:
                suffix = "~%d" % n
                candidate = name[:self.limit - len(suffix)] + suffix
                if self.key(candidate) not in self.taken:
                    name = candidate
                    break
                n += 1
        self.taken.add(self.key(name))
        self.by_source.setdefault(source, name)
        if reasons:
            self.report.rename(self.kind, source, name, reasons)
        return name


def ansi(text, report, what):
    """Text as the Windows ANSI code page holds it; characters outside it become '?'."""
    try:
        text.encode("cp1252")
        return text
    except UnicodeEncodeError:
        report.leave_out("characters outside the ANSI code page in %s (written as ?)" % what)
        return text.encode("cp1252", "replace").decode("cp1252")


class Converter:
    def __init__(self, board):
        self.board = board
        self.report = Report()
        box = board.ComputeBoundingBox(False)
        self.min_x = mm(box.GetLeft()) - MARGIN_MM
        self.max_y = mm(box.GetBottom()) + MARGIN_MM
        self.width = mm(box.GetWidth()) + 2 * MARGIN_MM
        self.height = mm(box.GetHeight()) + 2 * MARGIN_MM
        self.layers = {}       # KiCad layer id -> text format layer number
        self.layer_defs = []   # (number, name, type)
        self.text_styles = {}  # (height, width) -> name
        self.pad_styles = {}   # key -> (name, text)
        self.via_styles = {}
        self.patterns = {}     # key -> pattern name
        self.variants = {}     # library name -> patterns made of it
        self.pattern_defs = []
        self.components = {}   # pattern name -> (component name, pins, pad-pin map)
        self.instances = []
        self.multilayer = []
        self.contents = {}     # layer number -> [object texts]
        self.nodes = {}        # net name -> [(designator, pin)]
        self.census = {"components": 0, "pads": 0, "tracks": 0, "vias": 0, "nets": 0, "pins": 0}
        self.net_names = Names("net", NET_NAME_LIMIT, " \t", self.report)
        self.designators = Names("designator", DESIGNATOR_LIMIT, ":,- \t()", self.report)
        self.pattern_names = Names("pattern", PATTERN_NAME_LIMIT, " \t\"()", self.report)
        self.component_names = Names("component", PATTERN_NAME_LIMIT, " \t\"()", self.report)
        self.pin_names = {}
        self.pin_twins = set()

    # -- coordinates -----------------------------------------------------------------------

    def x(self, nm):
        return mm(nm) - self.min_x

    def y(self, nm):
        return self.max_y - mm(nm)

    def pt(self, point):
        return "(PT %s %s)" % (measure(self.x(point.x)), measure(self.y(point.y)))

    @staticmethod
    def local_pt(x, y):
        return "(PT %s %s)" % (measure(x), measure(y))

    # -- layers ----------------------------------------------------------------------------

    def make_layers(self):
        copper = list(self.board.GetEnabledLayers().CuStack())
        inner = 0
        names = Names("layer", LAYER_NAME_LIMIT, "\"()", self.report)
        for layer in copper:
            if layer == pcbnew.F_Cu:
                number = 1
            elif layer == pcbnew.B_Cu:
                number = 2
            else:
                inner += 1
                number = 11 + inner
            self.layers[layer] = number
            own = self.board.GetLayerName(layer)
            self.layer_defs.append((number, names.get(own), "SIGNAL"))
        for layer, number, name in FIXED_LAYERS:
            self.layers[layer] = number
            self.layer_defs.append((number, names.get(name), "NONSIGNAL"))

    # -- styles ----------------------------------------------------------------------------

    def text_style(self, text):
        height = round(mm(text.GetTextHeight()), 3)
        width = round(mm(text.GetTextThickness()), 3)
        key = (height, width)
        if key not in self.text_styles:
            name = "H%gW%g" % (height, width)
            if len(name) > STYLE_NAME_LIMIT:
                name = "TS%d" % (len(self.text_styles) + 1)
            self.text_styles[key] = name
        return self.text_styles[key]

    def pad_style(self, pad, flipped):
        """The name of the style of a pad as its pattern holds it (seen from the top)."""
        layers = pad.GetLayerSet()
        attribute = pad.GetAttribute()
        on = set()
        for layer in (pcbnew.F_Cu, pcbnew.B_Cu, pcbnew.F_Mask, pcbnew.B_Mask, pcbnew.F_Paste,
                      pcbnew.B_Paste):
            if layers.Contains(layer):
                on.add(FLIP_SIDE[layer] if flipped else layer)
        inner = any(layers.Contains(layer) for layer in layers.CuStack()
                    if layer not in (pcbnew.F_Cu, pcbnew.B_Cu))
        drill = pad.GetDrillSize()
        hole = mm(min(drill.x, drill.y)) if attribute in (pcbnew.PAD_ATTRIB_PTH,
                                                          pcbnew.PAD_ATTRIB_NPTH) else 0.0
        if drill.x != drill.y and hole > 0:
            self.report.leave_out("slotted holes (drilled round, of the slot's width)")
        plated = attribute != pcbnew.PAD_ATTRIB_NPTH
        size = pad.GetSize()
        w, h = mm(size.x), mm(size.y)
        shape = pad.GetShape()
        word = PAD_SHAPE_WORDS.get(shape)
        outline = None
        if word is None:
            word = "POLYGON"
            outline = self.pad_outline(pad, flipped)
            if outline is None:
                word = "RECT"
                self.report.leave_out("pad outlines that could not be taken (drawn as rectangles)")
        elif word == "OVAL" and abs(w - h) < 1e-9:
            word = "ELLIPSE"
        if shape == pcbnew.PAD_SHAPE_CHAMFERED_RECT:
            self.report.leave_out("pad chamfers (drawn as rectangles)")
        if shape == pcbnew.PAD_SHAPE_ROUNDRECT:
            self.report.leave_out("pad corner radii (the format's rounded rectangle is used)")
        offset = pad.GetOffset()
        hole_offset = None
        if hole > 0 and (offset.x or offset.y):
            ox, oy = mm(offset.x), -mm(offset.y)
            if flipped:
                oy = -oy
            hole_offset = (-ox, -oy)

        def shape_text(selector, present):
            if not present:
                return "(PADSHAPE %s (PADSHAPETYPE ELLIPSE) (SHAPEWIDTH 0.0mm) (SHAPEHEIGHT 0.0mm) )" \
                    % selector
            if outline is not None:
                points = " ".join(self.local_pt(px, py) for px, py in outline)
                return "(PADSHAPE %s (PADSHAPETYPE POLYGON) (SHAPEOUTLINE %s) )" % (selector, points)
            return "(PADSHAPE %s (PADSHAPETYPE %s) (SHAPEWIDTH %s) (SHAPEHEIGHT %s) )" % (
                selector, word, measure(w), measure(h))

        shapes = [
            shape_text("(LAYERNUMREF 1)", pcbnew.F_Cu in on),
            shape_text("(LAYERNUMREF 2)", pcbnew.B_Cu in on),
            shape_text("(LAYERTYPE SIGNAL)", inner),
            "(PADSHAPE (LAYERTYPE PLANE) (PADSHAPETYPE DIRECT) (SHAPEWIDTH 0.0mm) "
            "(SHAPEHEIGHT 0.0mm) )" if inner else
            "(PADSHAPE (LAYERTYPE PLANE) (PADSHAPETYPE NOCONNECT) (SHAPEWIDTH 0.0mm) "
            "(SHAPEHEIGHT 0.0mm) )",
            shape_text("(LAYERNUMREF 4)", pcbnew.F_Mask in on),
            shape_text("(LAYERNUMREF 5)", pcbnew.B_Mask in on),
            shape_text("(LAYERNUMREF 8)", pcbnew.F_Paste in on),
            shape_text("(LAYERNUMREF 9)", pcbnew.B_Paste in on),
            "(PADSHAPE (LAYERTYPE NONSIGNAL) (PADSHAPETYPE ELLIPSE) (SHAPEWIDTH 0.0mm) "
            "(SHAPEHEIGHT 0.0mm) )",
        ]
        head = "(HOLEDIAM %s) (ISHOLEPLATED %s)" % (measure(hole), "TRUE" if plated else "FALSE")
        if hole_offset is not None:
            head += " (HOLEOFFSET %s %s)" % (measure(hole_offset[0]), measure(hole_offset[1]))
        head += " (USEGLOBALSWELL TRUE) (LOCALSWELL 0.0mm) (STARTRANGE 1) (ENDRANGE 2)"
        key = (head, tuple(shapes))
        if key not in self.pad_styles:
            sides = ("T" if pcbnew.F_Cu in on else "") + ("B" if pcbnew.B_Cu in on else "")
            base = "%s%gx%g" % (word[0] if word != "RNDRECT" else "Q", round(w, 3), round(h, 3))
            if hole > 0:
                base += "d%g" % round(hole, 3)
                if not plated:
                    base += "n"
            base += sides
            name = base
            used = {n for n, _ in self.pad_styles.values()}
            n = 2
            while name in used or len(name) > STYLE_NAME_LIMIT:
                name = "%s~%d" % (base[:STYLE_NAME_LIMIT - 3], n) \
                    if len(base) <= STYLE_NAME_LIMIT - 3 else "PS%d" % (len(self.pad_styles) + n)
                n += 1
            body = "  (PADSTYLEDEF %s\n    %s\n%s\n  )\n" % (
                quote(name), head, "\n".join("    " + s for s in shapes))
            self.pad_styles[key] = (name, body)
        return self.pad_styles[key][0]

    def pad_outline(self, pad, flipped):
        """The pad's copper outline in its own frame (unrotated), y upwards, or None."""
        poly = pad.GetEffectivePolygon()
        if poly.OutlineCount() < 1:
            return None
        if poly.OutlineCount() > 1:
            self.report.leave_out("pad outlines of several pieces (the first piece kept)")
        chain = poly.Outline(0)
        centre = pad.GetPosition()
        orientation = pad.GetOrientation() / 10.0
        points = []
        for i in range(chain.PointCount()):
            p = chain.CPoint(i)
            dx, dy = mm(p.x - centre.x), -mm(p.y - centre.y)
            lx, ly = rotate(dx, dy, -orientation)
            if flipped:
                ly = -ly
            points.append((lx, ly))
        return points if len(points) >= 3 else None

    def via_style(self, via):
        diameter = mm(via.GetWidth())
        drill = mm(via.GetDrillValue())
        key = (diameter, drill)
        if key not in self.via_styles:
            name = "V%gd%g" % (round(diameter, 3), round(drill, 3))
            if len(name) > STYLE_NAME_LIMIT:
                name = "VS%d" % (len(self.via_styles) + 1)
            shape = "(VIASHAPETYPE ELLIPSE) (SHAPEWIDTH %s) (SHAPEHEIGHT %s)" % (
                measure(diameter), measure(diameter))
            body = ("  (VIASTYLEDEF %s\n    (HOLEDIAM %s) (ISHOLEPLATED TRUE) (USEGLOBALSWELL TRUE)"
                    " (LOCALSWELL 0.0mm) (STARTRANGE 1) (ENDRANGE 2)\n"
                    "    (VIASHAPE (LAYERNUMREF 1) %s )\n    (VIASHAPE (LAYERNUMREF 2) %s )\n"
                    "    (VIASHAPE (LAYERTYPE SIGNAL) %s )\n"
                    "    (VIASHAPE (LAYERTYPE PLANE) (VIASHAPETYPE DIRECT) (SHAPEWIDTH 0.0mm)"
                    " (SHAPEHEIGHT 0.0mm) )\n"
                    "    (VIASHAPE (LAYERTYPE NONSIGNAL) (VIASHAPETYPE ELLIPSE) (SHAPEWIDTH 0.0mm)"
                    " (SHAPEHEIGHT 0.0mm) )\n  )\n") % (quote(name), measure(drill), shape, shape,
                                                       shape)
            self.via_styles[key] = (name, body)
        if via.GetViaType() != pcbnew.VIATYPE_THROUGH:
            self.report.leave_out("blind and buried via spans (made through vias)")
        return self.via_styles[key][0]

    # -- drawings --------------------------------------------------------------------------

    def shape_objects(self, shape, to_xy, poly_xy=None, net=None):
        """The format's objects of a KiCad graphic shape, with to_xy mapping KiCad points and
        poly_xy the points of its polygons (a footprint's are its own)."""
        poly_xy = poly_xy or to_xy
        kind = shape.GetShape()
        width = measure(mm(shape.GetWidth()))
        netref = " (NETNAMEREF %s)" % quote(net) if net else ""

        def p(point):
            x, y = to_xy(point)
            return self.local_pt(x, y)

        def seg(a, b, mapping=to_xy):
            if self.local_pt(*mapping(a)) == self.local_pt(*mapping(b)):
                return None
            return "(LINE %s %s (WIDTH %s)%s )" % (self.local_pt(*mapping(a)),
                                                  self.local_pt(*mapping(b)), width, netref)

        out = []
        filled = shape.IsFilled() if hasattr(shape, "IsFilled") else False
        if kind == pcbnew.SHAPE_T_SEGMENT:
            out.append(seg(shape.GetStart(), shape.GetEnd()))
        elif kind == pcbnew.SHAPE_T_RECT:
            corners = list(shape.GetRectCorners())
            if filled:
                out.append(self.poly_text([to_xy(c) for c in corners], "PCBPOLY", net))
            for i in range(4):
                out.append(seg(corners[i], corners[(i + 1) % 4]))
        elif kind == pcbnew.SHAPE_T_CIRCLE:
            centre = shape.GetCenter()
            radius = shape.GetRadius()
            start = pcbnew.wxPoint(centre.x + radius, centre.y)
            if filled:
                self.report.leave_out("fills of circles (their outline kept)")
            out.append("(TRIPLEPOINTARC %s %s %s (WIDTH %s)%s )" % (p(centre), p(start), p(start),
                                                                   width, netref))
        elif kind == pcbnew.SHAPE_T_ARC:
            out.append(self.arc_text(shape.GetCenter(), shape.GetStart(), shape.GetArcMid(),
                                     shape.GetEnd(), to_xy, width, netref))
        elif kind == pcbnew.SHAPE_T_POLY:
            poly = shape.GetPolyShape()
            for o in range(poly.OutlineCount()):
                chain = poly.Outline(o)
                if filled:
                    points = [poly_xy(chain.CPoint(i)) for i in range(chain.PointCount())]
                    out.append(self.poly_text(points, "PCBPOLY", net))
                else:
                    corners = [chain.CPoint(i) for i in range(chain.PointCount())]
                    for i in range(len(corners)):
                        out.append(seg(corners[i], corners[(i + 1) % len(corners)], poly_xy))
                if poly.HoleCount(o):
                    self.report.leave_out("holes of filled polygons")
        elif kind == pcbnew.SHAPE_T_BEZIER:
            shape.RebuildBezierToSegmentsPointsList(shape.GetWidth())
            points = list(shape.GetBezierPoints())
            for a, b in zip(points, points[1:]):
                out.append(seg(a, b))
        else:
            self.report.leave_out("graphic shapes of kind %d" % kind)
        return [o for o in out if o]

    def arc_text(self, centre, start, mid, end, to_xy, width, netref):
        """An arc from start through mid to end as the format's arc: centre, then the counter-
        clockwise start and end (y upwards)."""
        cx, cy = to_xy(centre)
        sx, sy = to_xy(start)
        mx, my = to_xy(mid)
        ex, ey = to_xy(end)
        a0 = math.atan2(sy - cy, sx - cx)
        am = math.atan2(my - cy, mx - cx)
        ccw = (am - a0) % (2 * math.pi) < (math.atan2(ey - cy, ex - cx) - a0) % (2 * math.pi)
        if not ccw:
            sx, sy, ex, ey = ex, ey, sx, sy
        return "(TRIPLEPOINTARC %s %s %s (WIDTH %s)%s )" % (
            self.local_pt(cx, cy), self.local_pt(sx, sy), self.local_pt(ex, ey), width, netref)

    def poly_text(self, points, word, net=None):
        unique = []
        for q in points:
            if not unique or (abs(q[0] - unique[-1][0]) > 1e-5 or abs(q[1] - unique[-1][1]) > 1e-5):
                unique.append(q)
        if len(unique) > 1 and abs(unique[0][0] - unique[-1][0]) < 1e-5 and \
                abs(unique[0][1] - unique[-1][1]) < 1e-5:
            unique.pop()
        if len(unique) < 3:
            self.report.leave_out("polygons of fewer than three points")
            return None
        body = " ".join(self.local_pt(px, py) for px, py in unique)
        netref = " (NETNAMEREF %s)" % quote(net) if net else ""
        return "(%s %s%s )" % (word, body, netref)

    def text_object(self, text, to_xy, rotation, mirrored, what, raw=False):
        value = text.GetText() if raw else text.GetShownText()
        if "\n" in value:
            self.report.leave_out("line breaks of texts of several lines (joined into one)")
            value = " ".join(value.splitlines())
        value = ansi(value, self.report, what)
        x, y = to_xy(text.GetTextPos())
        justify = self.justify(text)
        parts = ["(TEXT %s %s (TEXTSTYLEREF %s)" % (self.local_pt(x, y), quote(value),
                                                    quote(self.text_style(text)))]
        if rotation % 360:
            parts.append("(ROTATION %s)" % angle(rotation))
        if mirrored:
            parts.append("(ISFLIPPED TRUE)")
        parts.append("(JUSTIFY %s)" % justify)
        return " ".join(parts) + " )"

    @staticmethod
    def justify(text):
        h = text.GetHorizJustify()
        v = text.GetVertJustify()
        horizontal = {pcbnew.GR_TEXT_HJUSTIFY_LEFT: "LEFT", pcbnew.GR_TEXT_HJUSTIFY_RIGHT: "RIGHT"}
        vertical = {pcbnew.GR_TEXT_VJUSTIFY_TOP: "UPPER", pcbnew.GR_TEXT_VJUSTIFY_BOTTOM: "LOWER"}
        hw = horizontal.get(h, "CENTER")
        vw = vertical.get(v, "")
        if not vw:
            return hw
        return vw + hw

    # -- footprints ------------------------------------------------------------------------

    def footprint_frame(self, fp):
        """The mapping of KiCad points into the pattern's own frame (top view, unrotated), and
        the placement's rotation."""
        origin = fp.GetPosition()
        theta = fp.GetOrientation() / 10.0
        flipped = fp.IsFlipped()

        def to_local(point):
            dx, dy = mm(point.x - origin.x), -mm(point.y - origin.y)
            lx, ly = rotate(dx, dy, -theta)
            if flipped:
                ly = -ly
            return (round(lx, 4) + 0.0, round(ly, 4) + 0.0)

        # Placed flipped, the pattern is turned and then mirrored across the vertical axis.
        rotation = (180.0 - theta) % 360.0 if flipped else theta % 360.0
        return to_local, rotation, flipped

    def convert_footprints(self):
        for fp in self.board.GetFootprints():
            self.convert_footprint(fp)

    def convert_footprint(self, fp):
        to_local, rotation, flipped = self.footprint_frame(fp)
        theta = fp.GetOrientation() / 10.0
        pads = list(fp.Pads())
        reference = fp.Reference()
        value = fp.Value()
        designator = self.designators.get(fp.GetReference() or "REF", again=True)

        def side(layer):
            return FLIP_SIDE.get(layer, layer) if flipped else layer

        def own_point(point):
            # A footprint's polygons hold their points in its own frame, y downwards, mirrored
            # already when it lies on the bottom.
            return (mm(point.x) + 0.0, (mm(point.y) if flipped else -mm(point.y)) + 0.0)

        # The pattern's own objects: pads in their order, graphics per layer, the texts.
        pad_lines = []
        pin_of_pad = self.pins_of_pads(pads)
        for number, pad in enumerate(pads, 1):
            style = self.pad_style(pad, flipped)
            # The format places a pad by its shape's centre, its hole offset from there.
            lx, ly = to_local(pad.ShapePos())
            local_rotation = pad.GetOrientation() / 10.0 - theta
            if flipped:
                local_rotation = -local_rotation
            text = "(PAD (PADNUM %d) (PADSTYLEREF %s) %s" % (number, quote(style),
                                                             self.local_pt(lx, ly))
            if local_rotation % 360:
                text += " (ROTATION %s)" % angle(local_rotation)
            pad_lines.append(text + " )")
        graphics = {}
        for item in fp.GraphicalItems():
            layer = side(item.GetLayer())
            number = self.layers.get(layer)
            if number is None:
                self.report.leave_out("footprint drawings on %s" %
                                      self.board.GetStandardLayerName(item.GetLayer()))
                continue
            if item.GetClass() == "MTEXT":
                if not item.IsVisible():
                    self.report.leave_out("hidden footprint texts")
                    continue
                if "${" in item.GetText():
                    # The pattern holds one designator and one value attribute.
                    self.report.leave_out("footprint texts of variables such as ${REFERENCE}")
                    continue
                rot = item.GetTextAngle() / 10.0 - theta
                if flipped:
                    rot = -rot
                graphics.setdefault(number, []).append(
                    self.text_object(item, to_local, rot, False, "footprint texts", raw=True))
            else:
                for obj in self.shape_objects(item, to_local, own_point):
                    graphics.setdefault(number, []).append(obj)
        # The reference designator and value attributes, where the footprint shows them.
        attrs = {}
        for kind, text in (("RefDes", reference), ("Value", value)):
            layer = side(text.GetLayer())
            number = self.layers.get(layer, 6 if kind == "RefDes" else 10)
            attrs[kind] = (number, text)
        key_items = (tuple(pad_lines), tuple(sorted((k, tuple(sorted(v))) for k, v in graphics.items())),
                     tuple((k, attrs[k][0]) for k in sorted(attrs)), tuple(pin_of_pad))
        library_name = fp.GetFPID().GetLibItemName().wx_str() or "FOOTPRINT"
        key = (library_name, key_items)
        if key not in self.patterns:
            # Footprints of one library name that differ (their pads or drawings were edited on
            # the board) become patterns of their own.
            variant = self.variants.get(library_name, 0) + 1
            self.variants[library_name] = variant
            name = self.pattern_names.get(
                library_name if variant == 1 else "%s_%d" % (library_name, variant))
            self.patterns[key] = name
            self.define_pattern(name, library_name, pad_lines, graphics, attrs, designator)
            self.define_component(name, pin_of_pad)
        name = self.patterns[key]
        component = self.components[name][0]
        comp_value = ansi(value.GetText(), self.report, "values")
        if len(comp_value) > VALUE_LIMIT:
            self.report.rename("value", comp_value, comp_value[:VALUE_LIMIT],
                               ["longer than %d characters" % VALUE_LIMIT])
            comp_value = comp_value[:VALUE_LIMIT]
        self.instances.append("  (COMPINST %s (COMPREF %s) (ORIGINALNAME %s) (COMPVALUE %s) "
                              "(PATTERNNAME %s) )\n" % (quote(designator), quote(component),
                                                        quote(component), quote(comp_value),
                                                        quote(name)))
        # The placement, with the designator and value where this footprint shows them.
        origin = fp.GetPosition()
        placed = "(PATTERN (PATTERNREF %s) (REFDESREF %s) %s" % (quote(name), quote(designator),
                                                                 self.pt(origin))
        if rotation % 360:
            placed += " (ROTATION %s)" % angle(rotation)
        if flipped:
            placed += " (ISFLIPPED TRUE)"
        placed += "\n      (PATTERNGRAPHICSREF (PATTERNGRAPHICSNAMEREF \"Default\")"
        for kind, (number, text) in sorted(attrs.items()):
            shown = designator if kind == "RefDes" else comp_value
            at = text.GetTextPos()
            dx, dy = mm(at.x - origin.x), -mm(at.y - origin.y)
            placed += "\n        (ATTR %s %s %s" % (quote(kind), quote(shown),
                                                    self.local_pt(dx, dy))
            rot = text.GetTextAngle() / 10.0
            if rot % 360:
                placed += " (ROTATION %s)" % angle(rot)
            if text.IsMirrored():
                placed += " (ISFLIPPED TRUE)"
            placed += " (ISVISIBLE %s) (JUSTIFY %s) (TEXTSTYLEREF %s) )" % (
                "TRUE" if text.IsVisible() else "FALSE", self.justify(text),
                quote(self.text_style(text)))
        placed += " )\n    )"
        self.multilayer.append(placed)
        self.census["components"] += 1
        self.census["pads"] += len(pads)
        # Nodes of the nets.
        for pad, pin in zip(pads, pin_of_pad):
            netname = pad.GetNetname()
            if netname and pin:
                self.nodes.setdefault(netname, []).append((designator, pin))

    def pins_of_pads(self, pads):
        """The pin of each pad in the format's names ("" for a pad without a number). A pin has
        one pad, so the second and later pads of one number (a connector's two contacts of one
        signal) get pins of their own, the number with "~2", "~3"..., each a node of its pad's
        net."""
        firsts = [self.pin_name(pad.GetNumber()) if pad.GetNumber() else "" for pad in pads]
        taken = set(firsts)
        seen = set()
        pins = []
        for pin in firsts:
            if pin and pin in seen:
                n = 2
                while True:
                    suffix = "~%d" % n
                    candidate = pin[:PIN_NAME_LIMIT - len(suffix)] + suffix
                    if candidate not in taken:
                        break
                    n += 1
                if (pin, candidate) not in self.pin_twins:
                    self.pin_twins.add((pin, candidate))
                    self.report.rename("pin", pin, candidate, ["a second pad of the number"])
                taken.add(candidate)
                pin = candidate
            seen.add(pin)
            pins.append(pin)
        return pins

    def pin_name(self, number):
        if number not in self.pin_names:
            mended = "".join("_" if c in ",- \t[]()\"" or ord(c) > 126 else c for c in number)
            mended = mended[:PIN_NAME_LIMIT]
            if mended != number:
                self.report.rename("pin", number, mended, ["characters the format refuses"
                                                           if len(number) <= PIN_NAME_LIMIT else
                                                           "longer than %d characters"
                                                           % PIN_NAME_LIMIT])
            self.pin_names[number] = mended
        return self.pin_names[number]

    def define_pattern(self, name, original, pad_lines, graphics, attrs, designator):
        lines = ["  (PATTERNDEF %s\n    (ORIGINALNAME %s)\n    (MULTILAYER\n" % (
            quote(name), quote(original[:255]))]
        lines.extend("      %s\n" % p for p in pad_lines)
        lines.append("    )\n")
        by_layer = dict(graphics)
        attr_style = {}
        for kind, (number, text) in attrs.items():
            by_layer.setdefault(number, [])
            attr_style[(number, kind)] = self.text_style(text)
        for number in sorted(by_layer):
            lines.append("    (LAYERCONTENTS (LAYERNUMREF %d)\n" % number)
            lines.extend("      %s\n" % o for o in by_layer[number])
            for kind in ("RefDes", "Type", "Value"):
                if kind == "Type" and (number, "RefDes") in attr_style:
                    # The component type beside the designator, where the viewer keeps it.
                    lines.append("      (ATTR \"Type\" %s (TEXTSTYLEREF \"(Default)\") )\n" %
                                 quote(self.component_names.get(name)))
                elif (number, kind) in attr_style:
                    shown = designator if kind == "RefDes" else ""
                    lines.append("      (ATTR %s %s (TEXTSTYLEREF %s) )\n" % (
                        quote(kind), quote(shown), quote(attr_style[(number, kind)])))
            lines.append("    )\n")
        lines.append("  )\n")
        self.pattern_defs.append("".join(lines))

    def define_component(self, pattern, pin_of_pad):
        component = self.component_names.get(pattern)
        pins = []
        for pin in pin_of_pad:
            if pin and pin not in pins:
                pins.append(pin)
        self.components[pattern] = (component, pins, pin_of_pad)

    # -- board objects ---------------------------------------------------------------------

    def board_xy(self, point):
        return (self.x(point.x), self.y(point.y))

    def convert_tracks(self):
        for track in self.board.GetTracks():
            kind = track.GetClass()
            net = self.net(track.GetNetname())
            if kind == "PCB_VIA":
                style = self.via_style(track)
                text = "(VIA (VIASTYLEREF %s) %s" % (quote(style), self.pt(track.GetPosition()))
                if net:
                    text += " (NETNAMEREF %s)" % quote(net)
                self.multilayer.append(text + " )")
                self.census["vias"] += 1
                continue
            number = self.layers.get(track.GetLayer())
            if number is None:
                self.report.leave_out("tracks on layers without copper")
                continue
            netref = " (NETNAMEREF %s)" % quote(net) if net else ""
            width = measure(mm(track.GetWidth()))
            if kind == "PCB_ARC":
                obj = self.arc_text(track.GetCenter(), track.GetStart(), track.GetMid(),
                                    track.GetEnd(), self.board_xy, width, netref)
            else:
                if self.pt(track.GetStart()) == self.pt(track.GetEnd()):
                    self.report.leave_out("tracks of no length")
                    continue
                obj = "(LINE %s %s (WIDTH %s)%s )" % (self.pt(track.GetStart()),
                                                     self.pt(track.GetEnd()), width, netref)
            self.contents.setdefault(number, []).append(obj)

    def convert_drawings(self):
        for item in self.board.GetDrawings():
            number = self.layers.get(item.GetLayer())
            cls = item.GetClass()
            if number is None:
                self.report.leave_out("drawings on %s" %
                                      self.board.GetStandardLayerName(item.GetLayer()))
                continue
            if cls == "PTEXT":
                obj = self.text_object(item, self.board_xy, item.GetTextAngle() / 10.0,
                                       item.IsMirrored(), "texts")
                self.contents.setdefault(number, []).append(obj)
            elif cls == "PCB_SHAPE":
                for obj in self.shape_objects(item, self.board_xy):
                    self.contents.setdefault(number, []).append(obj)
            else:
                self.report.leave_out("%s drawings" % cls)

    def convert_zones(self):
        for zone in self.board.Zones():
            outline = zone.Outline()
            if outline.OutlineCount() < 1:
                continue
            layers = [layer for layer in zone.GetLayerSet().CuStack() if layer in self.layers]
            if zone.GetIsRuleArea():
                for o in range(outline.OutlineCount()):
                    chain = outline.Outline(o)
                    poly = self.poly_text([self.board_xy(chain.CPoint(i))
                                           for i in range(chain.PointCount())], "PCBPOLY")
                    if poly:
                        if len(layers) > 1 or not layers:
                            self.multilayer.append("(POLYKEEPOUT %s )" % poly)
                        else:
                            self.contents.setdefault(self.layers[layers[0]], []).append(
                                "(POLYKEEPOUT %s )" % poly)
                continue
            net = self.net(zone.GetNetname())
            clearance = measure(mm(zone.GetLocalClearance()))
            width = measure(max(mm(zone.GetMinThickness()), 0.0254))
            spoke = measure(max(mm(zone.GetThermalReliefSpokeWidth()), 0.0254))
            for layer in layers:
                for o in range(outline.OutlineCount()):
                    chain = outline.Outline(o)
                    poly = self.poly_text([self.board_xy(chain.CPoint(i))
                                           for i in range(chain.PointCount())], "PCBPOLY")
                    if poly is None:
                        continue
                    if outline.HoleCount(o):
                        self.report.leave_out("holes in zone outlines")
                    text = ("(COPPERPOUR95 (POURTYPE SOLIDPOUR)%s (WIDTH %s) (POURSPACING %s) "
                            "(POURBACKOFF %s) (POURSMOOTHNESS 1) (THERMALTYPE THERM45) "
                            "(THERMALWIDTH %s) (THERMALSPOKES 4) (ISLANDREMOVAL NONE)\n      %s )") % (
                        " (NETNAMEREF %s)" % quote(net) if net else "", width, width, clearance,
                        spoke, poly)
                    self.contents.setdefault(self.layers[layer], []).append(text)
            if zone.IsFilled():
                self.report.leave_out("zone fills (pours are written as their outlines)")

    def net(self, kicad_name):
        if not kicad_name:
            return None
        return self.net_names.get(ansi(kicad_name, self.report, "net names"))

    # -- the file --------------------------------------------------------------------------

    def convert(self):
        self.make_layers()
        self.text_styles[(2.54, 0.254)] = "(Default)"
        self.convert_footprints()
        self.convert_tracks()
        self.convert_drawings()
        self.convert_zones()
        # Tracks are the lines and arcs of the copper layers, drawn ones among them.
        copper = {number for number, _, kind in self.layer_defs if kind == "SIGNAL"}
        self.census["tracks"] = sum(1 for number in copper for o in self.contents.get(number, [])
                                    if o.startswith(("(LINE ", "(TRIPLEPOINTARC ")))

    def write(self, path, title):
        out = []
        out.append("OMBRIX_ASCII %s\n" % quote(title))
        out.append("(ASCIIHEADER\n  (ASCIIVERSION 3 0) (FILEUNITS MM)\n)\n")
        out.append("(LIBRARY %s\n" % quote(title))
        for (height, width), name in self.text_styles.items():
            out.append("  (TEXTSTYLEDEF %s\n    (FONT (FONTTYPE STROKE) (FONTFAMILY SANSERIF) "
                       "(FONTFACE \"QUALITY\") (FONTHEIGHT %s) (STROKEWIDTH %s) )\n"
                       "    (TEXTSTYLEALLOWTTYPE FALSE) (TEXTSTYLEDISPLAYTTYPE FALSE)\n  )\n" % (
                           quote(name), measure(height), measure(max(width, 0.01))))
        out.extend(body for _, body in self.pad_styles.values())
        out.extend(body for _, body in self.via_styles.values())
        out.extend(self.pattern_defs)
        for pattern, (component, pins, pin_of_pad) in self.components.items():
            out.append("  (COMPDEF %s\n    (ORIGINALNAME %s)\n    (COMPHEADER (NUMPINS %d) "
                       "(NUMPARTS 1) (REFDESPREFIX \"\") )\n" % (quote(component),
                                                                quote(component), len(pins)))
            for pin in pins:
                out.append("    (COMPPIN %s (PARTNUM 0) (SYMPINNUM 0) (GATEEQ 0) (PINEQ 0) )\n"
                           % quote(pin))
            out.append("    (ATTACHEDPATTERN (PATTERNNUM 1) (PATTERNNAME %s) (NUMPADS %d)\n"
                       "      (PADPINMAP" % (quote(pattern), len(pin_of_pad)))
            for number, pin in enumerate(pin_of_pad, 1):
                if pin:
                    out.append(" (PADNUM %d) (COMPPINREF %s)" % (number, quote(pin)))
            out.append(" )\n    )\n  )\n")
        out.append(")\n")
        out.append("(NETLIST %s\n" % quote(title))
        out.extend(self.instances)
        for kicad_name in sorted(self.board.GetNetsByName().keys(), key=str):
            kicad_name = str(kicad_name)
            if not kicad_name:
                continue
            name = self.net(kicad_name)
            out.append("  (NET %s\n" % quote(name))
            for designator, pin in self.nodes.get(kicad_name, []):
                out.append("    (NODE %s %s)\n" % (quote(designator), quote(pin)))
                self.census["pins"] += 1
            out.append("  )\n")
            self.census["nets"] += 1
        out.append(")\n")
        out.append("(PCBDESIGN %s\n  (PCBDESIGNHEADER\n    (WORKSPACESIZE %s %s)\n"
                   "    (GRIDDFNS (GRID \"0.635mm\") )\n    (DESIGNINFO )\n  )\n" % (
                       quote(title), measure(self.width), measure(self.height)))
        clearance = measure(mm(self.board.GetDesignSettings().GetNetClasses().GetDefault().GetClearance()))
        for number, name, kind in self.layer_defs:
            c = clearance if kind == "SIGNAL" else "0.254mm"
            out.append("  (LAYERDEF %s\n    (LAYERNUM %d) (LAYERTYPE %s) (PADTOPADCLEARANCE %s) "
                       "(PADTOLINECLEARANCE %s) (LINETOLINECLEARANCE %s) (VIATOPADCLEARANCE %s) "
                       "(VIATOLINECLEARANCE %s) (VIATOVIACLEARANCE %s)\n  )\n" % (
                           quote(name), number, kind, c, c, c, c, c, c))
        out.append("  (MULTILAYER\n")
        out.extend("    %s\n" % o for o in self.multilayer)
        out.append("  )\n")
        for number in sorted(self.contents):
            out.append("  (LAYERCONTENTS (LAYERNUMREF %d)\n" % number)
            out.extend("    %s\n" % o for o in self.contents[number])
            out.append("  )\n")
        out.append(")\n")
        with open(path, "w", encoding="cp1252", errors="replace", newline="\n") as f:
            f.write("".join(out))


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[0])
        print("usage: kicad_to_text.py BOARD.kicad_pcb OUT.txt")
        return 2
    try:
        board = pcbnew.LoadBoard(sys.argv[1])
    except (OSError, IOError) as e:
        print("kicad_to_text: %s" % e, file=sys.stderr)
        return 1
    converter = Converter(board)
    converter.convert()
    title = re.sub(r"[\\/]", "_", sys.argv[2].rsplit("/", 1)[-1])
    converter.write(sys.argv[2], title)
    c = converter.census
    print("census components %d pads %d tracks %d vias %d nets %d pins %d" % (
        c["components"], c["pads"], c["tracks"], c["vias"], c["nets"], c["pins"]))
    for kind, before, after, reasons in converter.report.renamed:
        print("renamed %s %s -> %s (%s)" % (kind, quote(before), quote(after), ", ".join(reasons)))
    for what, count in sorted(converter.report.left_out.items()):
        print("left out %s: %d" % (what, count))
    return 0


if __name__ == "__main__":
    sys.exit(main())
