"""The page's shell with its window in it: the window's elements as markup,
made from the same layout as the two desktop windows' (window/Unit1.ui, read
by window/layout_from_ui.py), and their places, sizes and colours as rules
of the page's style sheet. Made at build time, the window is there as the
page is parsed: made by the page's script, one element at a time from the
module, it took 1.2 to 2 ms of the page's start.
Usage: form_markup.py UNIT1.UI SHELL.HTML OUT.HTML"""
import html
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
import layout_from_ui  # noqa: E402

FORM = "@HORVANDE_FORM@"
STYLE = "@HORVANDE_FORM_STYLE@"


def attributes(pairs):
    """ name="value" for each pair; a value of None stands alone."""
    return "".join(" %s" % name if value is None else ' %s="%s"' % (name, html.escape(value))
                   for name, value in pairs)


def css_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def colour(rgb):
    return "#%06x" % rgb


def description(owner, text):
    """A description a screen reader reads out, kept out of sight."""
    if not text:
        return "", []
    name = owner + "-description"
    return ('<span id="%s" hidden>%s</span>' % (name, html.escape(text, quote=False)),
            [("aria-describedby", name)])


def control_markup(control, named):
    """The element of one control, with its description, and its rules.
    `named` maps each field to the caption of the label made before it."""
    kind = control.kind.lower()
    name = control.name
    described, describing = description(name, control.accessible_description)
    own = [("id", name)]
    if not control.hinted:
        own.append(("title", ""))
    label = control.accessible_name
    if label and named.get(name) != label:
        own.append(("aria-label", label))
    own += describing
    hidden = [] if control.shown else [("hidden", None)]
    caption = html.escape(control.caption, quote=False)
    box = name
    if kind == "edit":
        typed = [("type", "text"), ("autocomplete", "off"), ("spellcheck", "false"),
                 ("autocapitalize", "off")]
        if control.read_only:
            typed.append(("readonly", None))
        else:
            # Digits and the minus sign on a phone: the full keyboard has
            # both, where some numeric pads have no minus.
            typed += [("inputmode", "text"), ("enterkeyhint", "enter")]
        element = "<input%s>" % attributes(typed + own + [("class", kind)] + hidden)
    elif kind == "label":
        tag = "label" if control.buddy else "span"
        tied = [("for", control.buddy)] if control.buddy else []
        element = "<%s%s>%s</%s>" % (tag, attributes(tied + own + [("class", kind)] + hidden),
                                      caption, tag)
    elif kind == "button":
        element = "<button%s>%s</button>" % (
            attributes([("type", "button")] + own + [("class", kind)] + hidden), caption)
    elif kind == "checkbox":
        # The box and its caption, placed together, as one control.
        box = name + "-box"
        element = '<span%s><input%s><label for="%s">%s</label></span>' % (
            attributes([("id", box), ("class", kind)] + hidden),
            attributes([("type", "checkbox")] + own), html.escape(name), caption)
    else:
        sys.exit("form_markup.py: no element for a control of kind " + control.kind)
    x, y, width, height = control.rect
    rules = ["#TForm1 #%s { left: %dpx; top: %dpx; width: %dpx; height: %dpx; }"
             % (box, x, y, width, height)]
    paint = []
    if control.colour is not None:
        paint.append("background-color: %s;" % colour(control.colour))
    if control.text_colour is not None:
        paint.append("color: %s;" % colour(control.text_colour))
    if paint:
        rules.append("#TForm1 #%s { %s }" % (name, " ".join(paint)))
    return element + described, rules


def window_markup(layout):
    """The window's element with its controls in it, and the style rules
    that place them."""
    described, describing = description("TForm1", layout.description)
    markup = ['<div%s>' % attributes([("id", "TForm1"), ("role", "group"),
                                      ("aria-label", layout.title),
                                      # The window's hint shows over every
                                      # control that does not refuse it.
                                      ("title", layout.hint)] + describing), described]
    # Beyond the layout's faces, the browser's own fixed-pitch one: the page
    # fits its digits to the ruler (horvande_page_fit_ruler).
    faces = ", ".join([css_string(face) for face in layout.faces] + ["monospace"])
    rules = ["#TForm1 { font-family: %s; font-size: %dpx; width: %dpx; height: %dpx; }"
             % (faces, layout.font_height, layout.rect[2], layout.rect[3])]
    named = {}
    for control in layout.controls:
        element, placed = control_markup(control, named)
        markup.append(element)
        rules += placed
        if control.kind == "Label" and control.buddy:
            named.setdefault(control.buddy, control.caption)
    markup.append("</div>")
    return "".join(markup), "\n".join(rules)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: form_markup.py UNIT1.UI SHELL.HTML OUT.HTML")
    markup, rules = window_markup(layout_from_ui.read_layout(sys.argv[1]))
    with open(sys.argv[2], encoding="utf-8") as f:
        shell = f.read()
    for placeholder in (FORM, STYLE):
        if shell.count(placeholder) != 1:
            sys.exit("form_markup.py: %s has no one place for %s" % (sys.argv[2], placeholder))
    layout_from_ui.write_if_changed(sys.argv[3],
                                    shell.replace(FORM, markup).replace(STYLE, rules))


if __name__ == "__main__":
    main()
