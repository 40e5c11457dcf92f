"""Packs the many-values part's worker's module: the WebAssembly that emcc
writes into the worker's script as base64 is written there gzipped, then as
base64, which the worker's start (Unpack.js) unpacks with the browser's own
DecompressionStream: two fifths of its size. (The window's module is left as
it is, for the page to start it at once.) The same module always packs to
the same bytes (no time in the gzip header), so a release still rebuilds bit
for bit.
Usage: pack.py FILE (the worker's script, rewritten in place)."""
import base64
import sys

from emcc_module import MODULE, packed


def main():
    path = sys.argv[1]
    with open(path, encoding="utf-8") as f:
        page = f.read()
    found = MODULE.findall(page)
    if len(found) != 1:
        sys.exit("pack.py: %s holds %d modules, not one" % (path, len(found)))
    module = base64.b64decode(found[0][1])
    if module[:4] != b"\0asm":
        sys.exit("pack.py: %s is packed already, or holds no WebAssembly" % path)
    page = MODULE.sub(lambda m: m.group(1) + packed(module), page)
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)


main()
