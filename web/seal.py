"""Gives the page its Content-Security-Policy: its own inline script and
style, by their hashes, and WebAssembly; a worker made from the page's own
script (a blob: address); nothing from anywhere else, and no connection at
all.
Usage: seal.py PAGE (rewritten in place)."""
import base64
import hashlib
import re
import sys

PLACEHOLDER = "@CONTENT_SECURITY_POLICY@"
DATA_BLOCKS = ('<script type="text/plain" class="horvande-module">',
               '<script type="text/plain" class="horvande-worker">')


def hashes(page, tag):
    sources = re.findall(r"<%s>(.*?)</%s>" % (tag, tag), page, flags=re.S)
    if not sources:
        sys.exit("seal.py: no <%s> in the page" % tag)
    return " ".join(
        "'sha256-%s'" % base64.b64encode(hashlib.sha256(s.encode("utf-8")).digest()).decode()
        for s in sources)


def main():
    path = sys.argv[1]
    with open(path, encoding="utf-8") as f:
        page = f.read()
    if page.count(PLACEHOLDER) != 1:
        sys.exit("seal.py: %s has no place for its policy" % path)
    # The only scripts with attributes are the modules', blocks of data
    # (embed.py) that never run as they stand.
    unsealed = page
    for block in DATA_BLOCKS:
        unsealed = unsealed.replace(block, "")
    if re.search(r"<script[^>]", unsealed):
        sys.exit("seal.py: a script with attributes (src=…) would not be covered")
    policy = ("default-src 'none'; script-src %s 'wasm-unsafe-eval'; style-src %s; "
              "img-src data:; worker-src blob:; base-uri 'none'; form-action 'none'"
              % (hashes(page, "script"), hashes(page, "style")))
    with open(path, "w", encoding="utf-8") as f:
        f.write(page.replace(PLACEHOLDER, policy))


main()
