"""Puts the modules into the page's blocks of data, which shell.html keeps
for them before and after its script:
- the window's, as emcc wrote it into the script (base64), taken out of
  it: the browser checks the script against its hash in the page's policy
  (seal.py) before it runs, and 113 KB less script to check made the page
  ready about a millisecond sooner in every engine;
- the many-values part's worker (horvande-worker.js, its module already
  packed by pack.py): the script gzipped, then as base64. The page unpacks
  it the first time the part converts, so that its start compiles the
  window's module alone. No time in the gzip header: a release still
  rebuilds bit for bit.
Usage: embed.py PAGE WORKER (the page rewritten in place)."""
import sys

from emcc_module import MODULE, PREFIX, UNPACKED_START, packed

PLACE = "@HORVANDE_WORKER@"
MODULE_PLACE = "@HORVANDE_MODULE@"


def main():
    page_path, worker_path = sys.argv[1:3]
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    if page.count(PLACE) != 1 or page.count(MODULE_PLACE) != 1:
        sys.exit("embed.py: %s has no place for a module, or has it twice" % page_path)
    found = MODULE.findall(page)
    if len(found) != 1 or not found[0][1].startswith(UNPACKED_START):
        sys.exit("embed.py: %s holds no module as emcc writes it, or more than one" % page_path)
    # The script keeps the address's start, so that it reads as the module's
    # own; Unpack.js takes the bytes from the block.
    page = MODULE.sub(lambda m: m.group(1), page).replace(MODULE_PLACE, found[0][1])
    with open(worker_path, "rb") as f:
        worker = f.read()
    if (PREFIX + UNPACKED_START).encode("ascii") in worker:
        sys.exit("embed.py: %s holds its module unpacked" % worker_path)
    worker_packed = packed(worker)
    with open(page_path, "w", encoding="utf-8") as f:
        f.write(page.replace(PLACE, worker_packed))


main()
