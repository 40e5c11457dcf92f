#!/usr/bin/env python3
"""Turns the window's stored layout (window/Unit1.ui, which Qt's uic also
reads) into a table for the front ends that build the window themselves, so
that the layout lives in one place (see FormLayout.h). It reads the file as
XML, so a save from Qt Designer, which reflows the lines and may order the
attributes otherwise, gives the same table.

  layout_from_ui.py UNIT1.UI OUT.INC
"""

import collections
import os
import sys
import xml.etree.ElementTree as ET


def fail(text):
    sys.exit("layout_from_ui.py: " + text)


def prop(widget, name):
    """The widget's own property NAME, or None."""
    for element in widget.findall("property"):
        if element.get("name") == name:
            return element
    return None


def string_prop(widget, name):
    element = prop(widget, name)
    value = ""
    if element is not None:
        child = element.find("string")
        if child is None:
            child = element.find("cstring")
        if child is not None:
            value = child.text or ""
    return value


def bool_prop(widget, name, default):
    element = prop(widget, name)
    if element is not None and element.find("bool") is not None:
        value = (element.find("bool").text or "").strip()
        if value in ("true", "false"):
            return value == "true"
    return default


def rect(widget):
    """(x, y, width, height)."""
    element = prop(widget, "geometry")
    box = element.find("rect") if element is not None else None
    if box is None:
        fail("no geometry in " + str(widget.get("name")))
    return tuple(int(box.find(part).text.strip()) for part in ("x", "y", "width", "height"))


def role_colour(widget, role):
    """The colour of one role of the widget's palette (its active group), as
    0xRRGGBB, or None."""
    palette = prop(widget, "palette")
    if palette is not None:
        for colour_role in palette.findall("./palette/active/colorrole"):
            if colour_role.get("role") != role:
                continue
            brush = colour_role.find("brush")
            colour = brush.find("color") if brush is not None else None
            if (brush is None or brush.get("brushstyle") != "SolidPattern" or colour is None
                    or colour.get("alpha") != "255"):
                continue
            red, green, blue = (int(colour.find(part).text) for part in ("red", "green", "blue"))
            return red << 16 | green << 8 | blue
    return None


def split_name(name):
    """"Button12" as ("Button", "12"); None for a name of another shape."""
    letters = name.rstrip("0123456789")
    digits = name[len(letters):]
    if not letters.isalpha() or not letters.isascii() or not digits:
        return None
    return letters, digits


# One control of the window, as every front end that builds its own reads it.
Control = collections.namedtuple("Control", [
    "name", "kind", "number", "caption", "buddy", "accessible_name", "accessible_description",
    "rect", "colour", "text_colour", "tab", "shown", "read_only", "hinted"])
Layout = collections.namedtuple("Layout", [
    "title", "hint", "description", "rect", "faces", "font_height", "controls"])


def read_layout(path):
    """The window's layout in Unit1.ui at `path`, its controls in the order a
    front end creates them."""
    ui = ET.parse(path).getroot()
    window = ui.find("widget")
    if window is None:
        fail("no window")
    faces = prop(window, "fontFaces")
    if faces is None or faces.find("stringlist") is None:
        fail("no fontFaces in the window")
    face_texts = [s.text for s in faces.find("stringlist").findall("string") if s.text]
    height = prop(window, "fontPixelHeight")
    if height is None or height.find("number") is None:
        fail("no fontPixelHeight in the window")
    font_height = int(height.find("number").text.strip())
    tabstops = [t.text.strip() for t in ui.findall("./tabstops/tabstop")]

    rows = []    # (place, side, control): tab stops, each after its label
    labels = []  # the other labels, in the file's order
    for widget in window.findall("widget"):
        parts = split_name(widget.get("name", ""))
        if parts is None:
            continue
        kind, number = parts
        name = kind + number
        tab = tabstops.index(name) if name in tabstops else -1
        buddy = string_prop(widget, "buddy")
        control = Control(
            name, kind, int(number), string_prop(widget, "text"), buddy,
            string_prop(widget, "accessibleName"), string_prop(widget, "accessibleDescription"),
            rect(widget), role_colour(widget, "Base"), role_colour(widget, "Text"), tab,
            bool_prop(widget, "visible", True), bool_prop(widget, "readOnly", False),
            bool_prop(widget, "showHint", True))
        # In the order a front end creates them, which is the order its
        # keyboard walks: tab stops first, in order, each just after the
        # label that names it (a screen reader on Windows names an edit by
        # the label created before it); then the other labels.
        if tab >= 0:
            rows.append((tab, "b", control))
        elif buddy in tabstops:
            rows.append((tabstops.index(buddy), "a", control))
        else:
            labels.append(control)
    rows.sort(key=lambda r: (r[0], r[1]))
    return Layout(string_prop(window, "windowTitle"), string_prop(window, "toolTip"),
                  string_prop(window, "accessibleDescription"), rect(window), face_texts,
                  font_height, [r[2] for r in rows] + labels)


def text_value(string):
    """A text of the table, as C++ writes it."""
    if '"' in string or "\\" in string:
        fail("a text with a quote or a backslash: " + string)
    return 'HORVANDE_TEXT("%s")' % string


def colour_value(colour):
    return "window::kNoColour" if colour is None else hex(colour)


def bool_value(flag):
    return "true" if flag else "false"


def table(layout):
    """The layout as the C++ table FormLayout.h describes."""
    rows = "".join(
        ("    {%s, %s, %s, %s, %s, {%s}, %s, %s, window::ControlKind::k%s, %s, %d, %s, %s, "
         "%s},\n") % (
            text_value(c.name), text_value(c.caption), text_value(c.buddy),
            text_value(c.accessible_name), text_value(c.accessible_description),
            ", ".join(map(str, c.rect)), colour_value(c.colour), colour_value(c.text_colour),
            c.kind, c.number, c.tab, bool_value(c.shown), bool_value(c.read_only),
            bool_value(c.hinted))
        for c in layout.controls)
    return """// Made from window/Unit1.ui by window/layout_from_ui.py at build time;
// included as window/FormLayout.h says.
inline constexpr Char kWindowTitle[] = %s;
inline constexpr Char kHint[] = %s;
inline constexpr Char kWindowDescription[] = %s;
// Where the window opens, and its client area.
inline constexpr window::Rect kWindowRect = {%s};
// The window's font, used by every control: the first of these faces that
// is installed, with characters this many pixels high at 96 dpi.
inline constexpr const Char* kFontFaces[] = {%s};
inline constexpr int kFontPixelHeight = %s;
// In creation order: the tab stops in tab order, each after its label,
// then the other labels.
inline constexpr window::ControlLayout<Char> kControls[] = {
%s};
""" % (text_value(layout.title), text_value(layout.hint), text_value(layout.description),
       ", ".join(map(str, layout.rect)), ", ".join(text_value(f) for f in layout.faces),
       layout.font_height, rows)


def write_if_changed(out, text):
    """`text` into the file `out`, rewritten only when it changes, so that
    nothing rebuilds for nothing."""
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(out + ".new", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(out + ".new", out)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: layout_from_ui.py UNIT1.UI OUT.INC")
    write_if_changed(sys.argv[2], table(read_layout(sys.argv[1])))


if __name__ == "__main__":
    main()
