#!/usr/bin/env bash
# Lines of JSON through the program itself (--json), held to a JSON parser:
# random lines of every structure (nesting, arrays, escapes, digits inside
# strings, times among other numbers) and lines that are no JSON. Each line
# that was JSON is JSON afterwards, with only its times' members changed,
# each to its date's string; each other line comes out as it came; and the
# dates read back with --to-value give the same bytes. The command is given
# whole ("wine horvande-convert.exe" under Wine).
#   json_lines.sh COMMAND...
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/in" <<'PY'
import json, random, sys
random.seed(20270104)
def time():
    whole = random.randint(100000000, 2147483647)
    return float(f"{whole}.{random.randint(0, 999999):06d}") if random.random() < 0.5 else whole
def text():
    return random.choice(["hello", 'say "1000000000"', "tab\there", "\u6642\u523b", "x\\y",
                          "1000000000 apples", ""])
def value(depth):
    kind = random.random()
    if depth > 3 or kind < 0.3:
        return random.choice([time(), random.randint(0, 999), text(), True, None, -5.5])
    if kind < 0.6:
        return [value(depth + 1) for _ in range(random.randint(0, 3))]
    return {random.choice(["ts", "t", "id", "msg", "n"]) + str(i): value(depth + 1)
            for i in range(random.randint(0, 4))}
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for i in range(2000):
        if i % 97 == 0:
            out.write('not json ts=1000000000 {"a":1000000000,}\n')
            continue
        line = {"level": "info", "ts": time(), "body": value(0)}
        out.write(json.dumps(line, ensure_ascii=random.random() < 0.5,
                             separators=random.choice([(",", ":"), (", ", ": ")])) + "\n")
PY

timeout 120 "$@" --tz JST-9 --json <"$work/in" >"$work/out" || fail "--json: status $?"
timeout 120 "$@" --tz JST-9 --json --to-value <"$work/out" >"$work/back" ||
  fail "--json --to-value: status $?"
# Windows' console program ends its lines as it was given them: the bytes
# are compared as they are.
python3 - "$work/in" "$work/out" "$work/back" <<'PY'
import json, re, sys
ins, outs, backs = (open(p, encoding="utf-8", newline="").read().split("\n") for p in sys.argv[1:])
assert len(ins) == len(outs) == len(backs), (len(ins), len(outs), len(backs))
DATE = re.compile(r"^[A-Z][a-z]{2} [A-Z][a-z]{2} \d\d \d\d:\d\d:\d\d(\.\d+)? \d{4}$")
def same_but_times(a, b, member=False):
    """b is a, but for numbers of 9 or 10 whole digits among members' values,
    each now a date's string."""
    if isinstance(a, dict):
        assert isinstance(b, dict) and list(a) == list(b)
        return all(same_but_times(a[k], b[k], True) for k in a)
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(
            same_but_times(x, y) for x, y in zip(a, b))
    if member and isinstance(a, (int, float)) and not isinstance(a, bool) and \
            len(str(int(abs(a)))) in (9, 10):
        return isinstance(b, str) and DATE.match(b) is not None
    return a == b or (isinstance(a, float) and isinstance(b, float) and repr(a) == repr(b))
for number, (i, o, b) in enumerate(zip(ins, outs, backs), 1):
    try:
        before = json.loads(i)
    except ValueError:
        assert o == i == b, f"line {number}: no JSON, yet changed: {o!r}"
        continue
    after = json.loads(o)  # raises where the line stopped being JSON
    assert same_but_times(before, after), f"line {number}: {i!r} became {o!r}"
    assert b == i, f"line {number}: back as {b!r}, not {i!r}"
PY
