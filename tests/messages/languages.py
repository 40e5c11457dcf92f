#!/usr/bin/env python3
"""The programs' messages in Japanese and in English, run as a person runs them.

  languages.py --platform linux --convert PATH [--window PATH]
  languages.py --platform windows --convert PATH.exe      (under Wine)

Three checks, in both languages:
  - a few runs a person meets first (--help, an unknown option, a refused line,
    a full disk, a Japanese argument quoted back) give exactly their text;
  - every message of po/ja.po comes out of some run, in English as the code
    writes it and in Japanese as the catalogue translates it, unless
    unreachable.txt lists it for the platform with the reason (the page's
    own texts, said in web/ alone, are seen by its tests: page_batch_test.py);
  - on Linux, the language comes from LANGUAGE, LC_ALL, LC_MESSAGES and LANG
    as gettext reads them.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(TOP, "messages"))
import po_file  # noqa: E402

PROGRAM = "horvande-convert"
FAILURES = []


def fail(text):
    FAILURES.append(text)
    print("FAIL: " + text)


class Runner:
    def __init__(self, platform, convert, window):
        self.platform = platform
        self.convert = convert
        self.window = window
        self.work = tempfile.mkdtemp()

    def environment(self, language):
        env = {k: v for k, v in os.environ.items()
               if not (k.startswith("LC_") or k in ("LANG", "LANGUAGE"))}
        env.update(language)
        env["TZ"] = "JST-9"
        return env

    def run(self, language, args, stdin=b"", stdout="pipe", program=None, env=None):
        """Exit status, standard output and standard error, as text."""
        command = [program or self.convert] + args
        if self.platform == "windows":
            command = ["wine"] + command
        out = subprocess.PIPE
        if stdout == "full":
            out = open("/dev/full", "wb")
        elif stdout != "pipe":
            out = open(stdout, "ab")
        done = subprocess.run(command, input=stdin, stdout=out, stderr=subprocess.PIPE,
                              env={**self.environment(language), **(env or {})}, timeout=60)
        if out is not subprocess.PIPE:
            out.close()
        out, err = ((data or b"").decode("utf-8", "replace") for data in (done.stdout, done.stderr))
        if self.platform == "windows":
            # The C runtime ends a text stream's lines in CR LF.
            out, err = out.replace("\r\n", "\n"), err.replace("\r\n", "\n")
        return done.returncode, out, err


def languages(platform):
    """The English and the Japanese environment of a run."""
    english = {"LANG": "C.UTF-8"} if platform == "linux" else {"LANG": "en_US.UTF-8"}
    return {"en": english, "ja": {"LANG": "ja_JP.UTF-8"}}


# The dates --to-value refuses, one for each reason, in the order they are
# checked.
BAD_DATES = ["nonsense", "Sun Feb 30 10:46:40 2001", "1900-01-01 00:00:00",
             "2100-01-01 00:00:00", "Mon Sep 09 10:46:40 2001"]


def coverage_runs(runner):
    """The runs that, between them, say every reachable message."""
    existing = os.path.join(runner.work, "values.txt")
    with open(existing, "w") as f:
        f.write("1\n")
    folder = os.path.join(runner.work, "folder")
    os.makedirs(folder, exist_ok=True)
    lines = ("\n".join(BAD_DATES) + "\n").encode()
    fields = "".join("x," + date + "\n" for date in BAD_DATES).encode()
    runs = [
        (["--help"], b"", "pipe"),
        (["--version"], b"", "pipe"),
        (["-u"], b"", "pipe"),
        (["--version=2"], b"", "pipe"),
        (["--tz"], b"", "pipe"),
        (["-f"], b"", "pipe"),
        (["--strict", "abc", "99999999999"], b"", "pipe"),
        (["--strict"], b"abc\n99999999999\n", "pipe"),
        (["--to-value"] + BAD_DATES, b"", "pipe"),
        (["--to-value"], lines, "pipe"),
        (["-f", os.path.join(runner.work, "missing.txt")], b"", "pipe"),
        (["-f", folder], b"", "pipe"),
        (["-f", existing], b"", existing),
        (["--help"], b"", "full"),
        (["--tz", "IST-5:30", "0"], b"", "pipe"),
        (["--tz", "NST3:30NDT", "0"], b"", "pipe"),
        (["--tz", "EST5EDT4", "0"], b"", "pipe"),
        (["--tz", "EST5EDT,M3.2.0,M11.1.0", "0"], b"", "pipe"),
        (["--tz", "EST5EDT4,M3.2.0,M11.1.0", "0"], b"", "pipe"),
        (["--tz", "JST-9 foo", "0"], b"", "pipe"),
        (["--tz", "JST-25", "0"], b"", "pipe"),
        (["--tz", "Asia/Tokio", "0"], b"", "pipe"),
        (["--tz", "JST-9:00:15", "0"], b"", "pipe"),
        (["--tz", "JST-9:30:15", "0"], b"", "pipe"),
        (["--tz", "EST5:00:15EDT", "0"], b"", "pipe"),
        (["--tz", "EST5:30:15EDT", "0"], b"", "pipe"),
        (["--tz", "EST5EDT25", "0"], b"", "pipe"),
        (["--tz", "JST-9:60", "0"], b"", "pipe"),
        (["--tz", "JST-9:00:60", "0"], b"", "pipe"),
        (["--tz", "EST5EDT,M3.2.0/168,M11.1.0", "0"], b"", "pipe"),
        (["--tz", "EST5EDT,J0,J300", "0"], b"", "pipe"),
        (["--tz", "EST5EDT,366,300", "0"], b"", "pipe"),
        (["--tz", "EST5EDT,M13.2.0,M11.1.0", "0"], b"", "pipe"),
        (["--tz", "EST5EDT,M3.6.0,M11.1.0", "0"], b"", "pipe"),
        (["--tz", "EST5EDT,M3.2.7,M11.1.0", "0"], b"", "pipe"),
        (["--tz", folder, "0"], b"", "pipe"),
        (["--tz", "/dev/null", "0"], b"", "pipe"),
        (["--tz", existing, "0"], b"", "pipe"),
        (["0"], b"", "pipe", {"TZ": "Asia/Tokio"}),
        (["-"], "1\n2\n".encode("utf-16-le"), "pipe"),
        # Values inside text: the usage errors, and each refusal of a field.
        (["-k", "0"], b"", "pipe"),
        (["-k", "1-x"], b"", "pipe"),
        (["-t", "--digits", "0-3"], b"", "pipe"),
        (["-k1", "-d", "ab"], b"", "pipe"),
        (["-t", "-k1"], b"", "pipe"),
        (["-d,"], b"", "pipe"),
        (["--digits", "9"], b"", "pipe"),
        (["-a"], b"", "pipe"),
        (["-d,", "-k1", "-k2"], b"", "pipe"),
        (["-t", "--unit=sec"], b"", "pipe"),
        (["--unit", "ms", "0"], b"", "pipe"),
        (["-t", "--iso", "--to-value"], b"", "pipe"),
        (["--strict", "-k2", "-d,"], b"a,12x\nb,99999999999\n", "pipe"),
        # --json: a line that is none, as an argument and in a stream; its options
        (["--json", "--strict", "x"], b"", "pipe"),
        (["--json", "--strict"], b"{}\nx\n", "pipe"),
        (["--json", "--strict"], b"{\"a\":\"" + b"x" * (1 << 20) + b"\"}\n", "/dev/null"),
        (["--json", "-t", "x"], b"", "pipe"),
        (["--key=ts", "x"], b"", "pipe"),
        (["--json", "--key=a,,b", "x"], b"", "pipe"),
        # --format: what it cannot write, and each part a form to read back lacks
        (["--format=%n", "1"], b"", "pipe"),
        (["--format=%Q", "1"], b"", "pipe"),
        (["--format=" + "%A" * 200, "1"], b"", "pipe"),
        (["--format=%F", "--iso", "1"], b"", "pipe"),
        (["--to-value", "--format=%H:%M:%S", "x"], b"", "pipe"),
        (["--to-value", "--format=%y-%m-%d %T", "x"], b"", "pipe"),
        (["--to-value", "--format=%Y-%d %T", "x"], b"", "pipe"),
        (["--to-value", "--format=%Y-%m %T", "x"], b"", "pipe"),
        (["--to-value", "--format=%F %M:%S", "x"], b"", "pipe"),
        (["--to-value", "--format=%F %I:%M:%S", "x"], b"", "pipe"),
        (["--to-value", "--format=%F %H:%S", "x"], b"", "pipe"),
        (["--to-value", "--format=%F %H:%M", "x"], b"", "pipe"),
        # --unit=auto: 11 digits tell no unit, as an argument, a line and a field
        (["--strict", "-k1", "--unit=auto", "12345678901"], b"", "pipe"),
        (["--strict", "-k2", "-d,", "--unit=auto"], b"a,12345678901\n", "pipe"),
        (["--strict", "-k1", "--unit=auto"], b"12345678901\n", "pipe"),
        # Left inside text: no local time (UTC has none before 1970), a day
        # no month has, a date that blanks parted.
        (["--tz", "UTC0", "--strict", "-t", "h=-1147962314"], b"", "pipe"),
        (["--tz", "UTC0", "--strict", "-t"], b"h=-1147962314\n", "pipe"),
        (["--tz", "UTC0", "--strict", "-k2"], b"h -1147962314\n", "pipe"),
        (["--strict", "-t", "--to-value", "2001-02-30 10:46:40 +0900"], b"", "pipe"),
        (["--strict", "-t", "--to-value"], b"Date: 2001-02-30T10:46:40+09:00\n", "pipe"),
        # A zone whose offsets ISO 8601 cannot hold, named by --tz and by TZ.
        (["--tz", "XYZ24", "-t", "--iso"], b"", "pipe"),
        (["-t", "--iso"], b"", "pipe", {"TZ": "XYZ99"}),
        (["--strict", "-k2", "--to-value", "alice Sun Sep 09 10:46:40 2001"], b"", "pipe"),
        (["--strict", "-k2", "--to-value"], b"alice Sun Sep 09 10:46:40 2001\n", "pipe"),
        (["--strict", "-k2", "-d,", "--to-value"], fields, "pipe"),
    ]
    return runs


def pattern(message):
    """A regular expression for `message` with any value in place of each %s."""
    parts = re.split(r"(%(?:\d+\$)?s|%%)", message)
    out = []
    for part in parts:
        if part == "%%":
            out.append("%")
        elif re.fullmatch(r"%(?:\d+\$)?s", part):
            # Within one line: a value is quoted, its line ends escaped, and
            # a message that is never said fails at once instead of trying
            # every split of the whole output.
            out.append("[^\n]*?")
        else:
            # An option's help is indented as --help writes it, after each
            # of its line ends.
            out.append("\n *".join(re.escape(line) for line in part.split("\n")))
    return re.compile("".join(out), re.DOTALL)


def read_unreachable(path, platform):
    listed = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            where, first, why = (p.strip() for p in line.split(" | ", 2))
            if where in (platform, "both"):
                listed[first] = why
    return listed


def check_coverage(runner, catalogue, unreachable):
    entries = po_file.messages(catalogue)
    listed = read_unreachable(unreachable, runner.platform)
    known = {e.msgid.split("\n")[0] for e in entries}
    for first in listed:
        if first not in known:
            fail(f"unreachable.txt lists a message the catalogue lacks: {first!r}")
    said = {}
    for name, language in languages(runner.platform).items():
        texts = []
        for args, stdin, stdout, *env in coverage_runs(runner):
            status, out, err = runner.run(language, args, stdin, stdout,
                                          env=env[0] if env else None)
            texts.append(out + err)
        if runner.window:
            # The window where there is no display says so in one line.
            env_cut = {"DISPLAY": "", "WAYLAND_DISPLAY": "", "QT_QPA_PLATFORM": ""}
            status, out, err = runner.run({**language, **env_cut}, [], program=runner.window)
            texts.append(out + err)
        said[name] = "\n".join(texts)
    reached = 0
    for entry in entries:
        first = entry.msgid.split("\n")[0]
        # The page's own texts: its tests see them, in both languages.
        if entry.files and all(f.startswith("web/") for f in entry.files):
            continue
        found = {"en": pattern(entry.msgid).search(said["en"]) is not None,
                 "ja": pattern(entry.msgstr).search(said["ja"]) is not None}
        if first in listed:
            # (One language's pattern may match a longer sibling's words:
            # "line %s:" matches "line 1, field 2:". Both cannot.)
            if all(found.values()):
                fail(f"listed as unreachable, yet said: {first!r}")
            continue
        for name, ok in found.items():
            if not ok:
                fail(f"never said in {name}: {first!r}")
        reached += 1
    print(f"{reached} messages said in both languages, {len(listed)} listed as unreachable "
          f"on {runner.platform}")


# What a person meets first, exactly: (arguments, standard input, where
# standard output goes, exit status, {language: (standard output, standard
# error)}). None: not compared.
TRY_EN = "Try 'horvande-convert --help' for more information.\n"
TRY_JA = "詳しくは 'horvande-convert --help' を実行してください。\n"
EXACT = [
    (["-u", "1"], b"", "pipe", 2, {
        "en": ("", "horvande-convert: unknown option '-u'\n" + TRY_EN),
        "ja": ("", "horvande-convert: 不明なオプション '-u' です\n" + TRY_JA)}),
    (["--strict"], b"12\nabc\n", "pipe", 1, {
        "en": ("12\tThu Jan 01 09:00:12 1970\n\n",
               "horvande-convert: standard input, line 2: 'abc': not a whole number\n"),
        "ja": ("12\tThu Jan 01 09:00:12 1970\n\n",
               "horvande-convert: 標準入力、2 行目: 'abc': 整数ではありません\n")}),
    (["--strict", "-t"], b"t=1000000000 id=9999999999\n", "pipe", 1, {
        "en": ("t=Sun Sep 09 10:46:40 2001 id=9999999999\n",
               "horvande-convert: standard input, line 1: '9999999999': outside the 32-bit range\n"),
        "ja": ("t=Sun Sep 09 10:46:40 2001 id=9999999999\n",
               "horvande-convert: 標準入力、1 行目: '9999999999': 32 ビットの範囲外です\n")}),
    (["--strict", "-d,", "-k2"], b"1000000000,12x\n", "pipe", 1, {
        "en": ("1000000000,12x\n",
               "horvande-convert: standard input, line 1, field 2: '12x': not a whole number\n"),
        "ja": ("1000000000,12x\n",
               "horvande-convert: 標準入力、1 行目、2 番目のフィールド: '12x': 整数ではありません\n")}),
    (["--help"], b"", "full", 1, {
        "en": (None, "horvande-convert: write error: No space left on device\n"),
        "ja": (None, "horvande-convert: 書き込みエラー: デバイスに空き領域がありません\n")}),
    (["--to-value", "２００１年"], b"", "pipe", 1, {
        "en": ("", "horvande-convert: '２００１年': not a date and time "
                   "(YYYY-MM-DD hh:mm:ss, or Sun Sep 09 10:46:40 2001)\n"),
        "ja": ("", "horvande-convert: '２００１年': 日時ではありません "
                   "(YYYY-MM-DD hh:mm:ss または Sun Sep 09 10:46:40 2001 の形)\n")}),
]


def columns(line):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)


def check_exact(runner):
    for args, stdin, stdout, status, wanted in EXACT:
        for name, language in languages(runner.platform).items():
            got = runner.run(language, args, stdin, stdout)
            out, err = wanted[name]
            if got[0] != status or (out is not None and got[1] != out) or got[2] != err:
                fail(f"{args} in {name}: exit {got[0]}, out {got[1]!r}, err {got[2]!r}")
    # The help starts with its usage line, the program's name put in.
    first = {"en": "Usage: horvande-convert [OPTION]... [VALUE]...\n",
             "ja": "使用法: horvande-convert [OPTION]... [VALUE]...\n"}
    for name, language in languages(runner.platform).items():
        status, out, err = runner.run(language, ["--help"])
        if status != 0 or not out.startswith(first[name]) or err:
            fail(f"--help in {name}: exit {status}, starts {out[:60]!r}, err {err!r}")
        # Every line fits a terminal of 80 columns, a Japanese character
        # taking two.
        for line in out.splitlines():
            if columns(line) >= 80:
                fail(f"--help in {name}: {columns(line)} columns: {line!r}")
    # A Japanese argument comes back as the same characters in a file too.
    target = os.path.join(runner.work, "errors.txt")
    for name, language in languages(runner.platform).items():
        env = runner.environment(language)
        command = [runner.convert, "--strict", "１２３"]
        if runner.platform == "windows":
            command = ["wine"] + command
        with open(target, "wb") as errors:
            subprocess.run(command, stdout=subprocess.DEVNULL, stderr=errors, env=env, timeout=60)
        with open(target, "rb") as errors:
            data = errors.read()
        if "'１２３'".encode() not in data:
            fail(f"the argument in {name}, written to a file: {data!r}")


# On Linux, the environment that chooses the language, as gettext reads it:
# LANGUAGE before LC_ALL before LC_MESSAGES before LANG, and "C" English.
CHOICES = [
    ({"LANG": "ja_JP.UTF-8"}, "ja", "LANG alone"),
    ({"LANG": "C"}, "en", "LANG=C is English"),
    ({}, "en", "nothing set"),
    ({"LANG": "C", "LC_ALL": "ja_JP.UTF-8"}, "ja", "LC_ALL over LANG"),
    ({"LANG": "ja_JP.UTF-8", "LC_ALL": "C"}, "en", "LC_ALL=C over LANG"),
    ({"LANG": "en_US.UTF-8", "LC_MESSAGES": "ja_JP.UTF-8"}, "ja", "LC_MESSAGES over LANG"),
    ({"LANG": "ja_JP.UTF-8", "LC_MESSAGES": "en_US.UTF-8"}, "en", "LC_MESSAGES in English"),
    ({"LANG": "en_US.UTF-8", "LANGUAGE": "ja"}, "ja", "LANGUAGE first"),
    ({"LANG": "C", "LANGUAGE": "ja"}, "en", "LANGUAGE is not read in the C locale"),
    ({"LANG": "fr_FR.UTF-8"}, "en", "a language with no catalogue (or no locale)"),
]


def check_choice(runner):
    said = {"en": "unknown option", "ja": "不明なオプション"}
    for language, expected, note in CHOICES:
        status, out, err = runner.run(language, ["-u"])
        if said[expected] not in err:
            fail(f"{note}: {language} gives {err!r}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--platform", choices=["linux", "windows"], required=True)
    parser.add_argument("--convert", required=True)
    parser.add_argument("--window")
    args = parser.parse_args()
    runner = Runner(args.platform, args.convert, args.window)
    check_exact(runner)
    if args.platform == "linux":
        check_choice(runner)
    check_coverage(runner, os.path.join(TOP, "po", "ja.po"), os.path.join(HERE, "unreachable.txt"))
    if FAILURES:
        print(f"{len(FAILURES)} failures")
        return 1
    print("all messages in both languages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
