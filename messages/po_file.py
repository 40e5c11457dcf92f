"""Reads a gettext catalogue (.po): its messages, their translations and flags.

Enough of the format for the tool's own catalogues: comments, flags, msgid,
msgstr and continued strings. Plural forms and contexts are refused rather than
read wrongly.
"""

import ast


class Entry:
    def __init__(self):
        self.msgid = None
        self.msgstr = None
        self.flags = set()
        self.files = set()  # the source files it is said in (#: references)

    @property
    def is_header(self):
        return self.msgid == ""


def _string(text, path, number):
    """The value of one quoted C string, as gettext escapes it."""
    text = text.strip()
    if not (len(text) >= 2 and text[0] == '"' and text[-1] == '"'):
        raise ValueError(f"{path}:{number}: not a quoted string: {text}")
    # gettext's escapes are C's; Python's literal reads the same ones.
    return ast.literal_eval(text)


def read(path):
    """The entries of the catalogue at `path`, the header first if it has one."""
    entries = []
    entry = Entry()
    field = None

    def finish():
        nonlocal entry, field
        if entry.msgid is not None:
            if entry.msgstr is None:
                raise ValueError(f"{path}: no msgstr for {entry.msgid!r}")
            entries.append(entry)
        entry = Entry()
        field = None

    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line.strip():
                finish()
            elif line.startswith("#~"):
                continue  # an obsolete message
            elif line.startswith("#,"):
                if entry.msgid is not None:
                    finish()
                entry.flags.update(f.strip() for f in line[2:].split(","))
            elif line.startswith("#"):
                if entry.msgid is not None:
                    finish()
                if line.startswith("#:"):
                    entry.files.update(r.rsplit(":", 1)[0] if r[-1:].isdigit() else r
                                       for r in line[2:].split())
            elif line.startswith("msgid "):
                if entry.msgid is not None:
                    finish()
                entry.msgid = _string(line[6:], path, number)
                field = "msgid"
            elif line.startswith("msgstr "):
                entry.msgstr = _string(line[7:], path, number)
                field = "msgstr"
            elif line.startswith('"') and field:
                setattr(entry, field, getattr(entry, field) + _string(line, path, number))
            else:
                raise ValueError(f"{path}:{number}: not read: {line}")
    finish()
    return entries


def messages(path):
    """The catalogue's messages without its header, in its order."""
    return [e for e in read(path) if not e.is_header]
