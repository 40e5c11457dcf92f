#!/usr/bin/env python3
"""The layout table does not hang on how Unit1.ui is written: the file as
Qt Designer saves it, every element on a line of its own, indented, and the
attributes in another order, gives the very table the committed file gives.

  layout_reflowed.py LAYOUT_FROM_UI.PY UNIT1.UI
"""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def table(reader, ui, work, name):
    out = os.path.join(work, name)
    subprocess.run([sys.executable, reader, ui, out], check=True)
    with open(out, encoding="utf-8") as f:
        return f.read()


def reflowed(ui, out):
    tree = ET.parse(ui)
    for element in tree.iter():
        element.attrib = dict(reversed(list(element.attrib.items())))
    ET.indent(tree, space="  ")
    tree.write(out, encoding="UTF-8", xml_declaration=True)


def main():
    reader, ui = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        designer = os.path.join(work, "Unit1.ui")
        reflowed(ui, designer)
        with open(designer, encoding="utf-8") as f:
            written = f.read()
        # The reflowed file is laid out otherwise: the check means something.
        if '<rect>\n' not in written or 'stdset="0" name=' not in written:
            sys.exit("FAIL: the file was not reflowed")
        committed = table(reader, ui, work, "committed.inc")
        saved = table(reader, designer, work, "designer.inc")
        if committed != saved:
            sys.exit("FAIL: a reflowed Unit1.ui gives another table")
        if committed.count("ControlKind::k") != 20:
            sys.exit("FAIL: the table does not hold the window's 20 controls")
    print("the same table from Unit1.ui as written and as Designer saves it")


if __name__ == "__main__":
    main()
