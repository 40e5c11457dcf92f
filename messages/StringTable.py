"""Writes a catalogue (.po) as Windows string-table resources (.rc).

  StringTable.py CATALOGUE LANGUAGE OUTPUT

String n of the English (United States) block is message n as the code writes
it; string n of the block for LANGUAGE (a Windows primary language number,
0x11 for Japanese) is its translation. A message left untranslated, or marked
fuzzy, is not in the second block, so it shows in English.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import po_file  # noqa: E402

# Windows' sublanguage "default" (SUBLANG_DEFAULT) for each primary language.
SUBLANG_DEFAULT = 0x01


def rc_string(text):
    """`text` as an rc wide string: ASCII that rc reads as itself, the rest as
    \\x and exactly four hex digits, which windres reads as one UTF-16 unit."""
    out = []
    for unit in _utf16_units(text):
        c = chr(unit) if unit < 0x80 else None
        if c == '"':
            out.append('""')
        elif c == "\\":
            out.append("\\\\")
        elif c is not None and " " <= c <= "~":
            out.append(c)
        else:
            out.append(f"\\x{unit:04x}")
    return 'L"' + "".join(out) + '"'


def _utf16_units(text):
    data = text.encode("utf-16-le")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def block(language, strings):
    lines = [f"LANGUAGE 0x{language:02x}, 0x{SUBLANG_DEFAULT:02x}", "STRINGTABLE", "BEGIN"]
    lines += [f"  {number}, {rc_string(text)}" for number, text in strings]
    lines.append("END")
    return "\n".join(lines) + "\n"


def main(catalogue, language, output):
    entries = po_file.messages(catalogue)
    english = [(n, e.msgid) for n, e in enumerate(entries, 1)]
    translated = [(n, e.msgstr) for n, e in enumerate(entries, 1)
                  if e.msgstr and "fuzzy" not in e.flags]
    LANG_ENGLISH = 0x09
    text = ("// Made from " + os.path.basename(catalogue) + " by StringTable.py.\n\n" +
            block(LANG_ENGLISH, english) + "\n" + block(int(language, 0), translated))
    with open(output, "w", encoding="ascii", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
