"""How emcc writes a WebAssembly module into a script that runs from disk
(-sSINGLE_FILE): a data address of base64. pack.py and embed.py find it,
and pack it, the same way."""
import base64
import gzip
import re

PREFIX = "data:application/octet-stream;base64,"
# The address, in two groups: its start, and the module's base64.
MODULE = re.compile("(" + re.escape(PREFIX) + ")([A-Za-z0-9+/=]+)")
# How every module emcc writes begins, "\0asm", as base64.
UNPACKED_START = "AGFzbQ"


def packed(data):
    """`data` gzipped, then as base64. No time in the gzip header: the same
    bytes always pack the same, so that a release rebuilds bit for bit."""
    return base64.b64encode(gzip.compress(data, 9, mtime=0)).decode("ascii")
