#!/usr/bin/python3
"""Runs Orca with its debug log written line by line.

    orca_logged.py LOG [ORCA-OPTION]...

Orca writes every utterance to its debug log, but through a buffered file,
so a reader waiting for a line may not see it until Orca exits. Opening that
one file line-buffered lets a test read what Orca says as it says it.
"""
import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"


def main():
    log, options = sys.argv[1], sys.argv[2:]
    real_open = builtins.open

    def open_log_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
        if file == log and "w" in mode:
            buffering = 1
        return real_open(file, mode, buffering, *args, **kwargs)

    builtins.open = open_log_line_buffered
    sys.argv = [ORCA, *options, "--debug-file", log]
    runpy.run_path(ORCA, run_name="__main__")


if __name__ == "__main__":
    main()
