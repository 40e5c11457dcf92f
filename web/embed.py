"""Puts the many-values part's worker (horvande-worker.js, its module
already packed by pack.py) into the page: the script gzipped, then as
base64, in the block of data that shell.html keeps for it. The page unpacks it the
first time the part converts, so that its start unpacks and compiles the
window's module alone. No time in the gzip header: a release still
rebuilds bit for bit.
Usage: embed.py PAGE WORKER (the page rewritten in place)."""
import base64
import gzip
import sys

PLACE = "@HORVANDE_WORKER@"


def main():
    page_path, worker_path = sys.argv[1:3]
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    if page.count(PLACE) != 1:
        sys.exit("embed.py: %s has no place for the worker, or has it twice" % page_path)
    with open(worker_path, "rb") as f:
        worker = f.read()
    if b"data:application/octet-stream;base64,AGFzbQ" in worker:
        sys.exit("embed.py: %s holds its module unpacked" % worker_path)
    packed = base64.b64encode(gzip.compress(worker, 9, mtime=0)).decode("ascii")
    with open(page_path, "w", encoding="utf-8") as f:
        f.write(page.replace(PLACE, packed))


main()
