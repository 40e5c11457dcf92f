"""Writes a catalogue (.po) as a C++ table built into the page.

  CatalogueTable.py CATALOGUE OUTPUT PLACE...

Each row is a message said in one of the PLACEs, folders or files (the ones
the page is built from and shows messages of: the page carries no message it
cannot show) and its translation,
sorted by the message so that the page finds one by binary search. A message
left untranslated, or marked fuzzy, is not in the table, so it shows in
English.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import po_file  # noqa: E402


def cpp_string(text):
    """`text` as a C++ literal of its UTF-8 bytes: printable ASCII as itself,
    every other byte as a three-digit octal escape, which no following
    character can extend."""
    out = []
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c in '"\\?':
            out.append("\\" + c)
        elif " " <= c <= "~":
            out.append(c)
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def said_in(entry, places):
    return any(f == place or f.startswith(place + "/") for f in entry.files for place in places)


def main(catalogue, output, *folders):
    rows = sorted((e.msgid.encode("utf-8"), e.msgid, e.msgstr)
                  for e in po_file.messages(catalogue)
                  if e.msgstr and "fuzzy" not in e.flags and said_in(e, folders))
    lines = ["// Made from " + os.path.basename(catalogue) + " by CatalogueTable.py.",
             "inline constexpr CatalogueRow kCatalogue[] = {"]
    lines += [f"    {{{cpp_string(msgid)}, {cpp_string(msgstr)}}}," for _, msgid, msgstr in rows]
    lines.append("};")
    with open(output, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
