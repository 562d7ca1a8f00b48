#!/usr/bin/env python3
"""LCD firmware folders (the examples' golden trees, or folders the flow outputs) are C that GCC
takes: the framework's sources and the generated files fit together. The chip compiler's own
attribute (at) and pragma (vector), the void main of a program without an operating system and the
LCD RAM's open array are left out of the check; any other warning or error fails.

  compile_lcd_firmware.py [--jobs N] GCC FOLDER...

The C files of all folders are compiled side by side, N at a time (the processors by default).
"""
import concurrent.futures
import os
import subprocess
import sys

FLAGS = ["-std=gnu99", "-fsyntax-only", "-Wall", "-Wextra", "-Wno-attributes", "-Wno-unknown-pragmas",
         "-Wno-main"]
ALLOWED = "assumed to have one element"  # static volatile unsigned char LCD_RAM[] of the display file


def sources(folder):
    return [os.path.join(folder, name) for name in sorted(os.listdir(folder)) if name.endswith(".c")]


def problems(compiler, source):
    folder = os.path.dirname(source)
    where = "%s/%s" % (os.path.basename(folder), os.path.basename(source))
    run = subprocess.run([compiler] + FLAGS + ["-I", folder, source], capture_output=True, text=True)
    lines = [line for line in run.stderr.splitlines() if "warning:" in line or "error:" in line]
    found = ["%s: %s" % (where, line) for line in lines if ALLOWED not in line]
    if run.returncode and not lines:
        found.append("%s: the compiler failed: %s" % (where, run.stderr.strip()))
    return found


def main(argv):
    args = argv[1:]
    jobs = os.cpu_count() or 1
    if args[:1] == ["--jobs"]:
        jobs, args = max(1, int(args[1])), args[2:]
    if len(args) < 2:
        sys.stderr.write(__doc__)
        return 2
    compiler, folders = args[0], args[1:]
    files = [source for folder in folders for source in sources(folder)]
    if not files:
        sys.stderr.write("no C file in %s\n" % " ".join(folders))
        return 1
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        found = [line for lines in pool.map(lambda source: problems(compiler, source), files) for line in lines]
    if found:
        sys.stderr.write("\n".join(found) + "\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
