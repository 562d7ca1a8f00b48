#!/usr/bin/env python3
"""The LCD examples' firmware folders (their golden trees) are C that GCC takes: the framework's
sources and the generated files fit together. The chip compiler's own attribute (at) and pragma
(vector), the void main of a program without an operating system and the LCD RAM's open array
are left out of the check; any other warning or error fails.

  compile_lcd_firmware.py GCC FOLDER...
"""
import os
import subprocess
import sys

FLAGS = ["-std=gnu99", "-fsyntax-only", "-Wall", "-Wextra", "-Wno-attributes", "-Wno-unknown-pragmas",
         "-Wno-main"]
ALLOWED = "assumed to have one element"  # static volatile unsigned char LCD_RAM[] of the display file


def problems(compiler, folder):
    found = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".c"):
            continue
        run = subprocess.run([compiler] + FLAGS + ["-I", folder, os.path.join(folder, name)],
                             capture_output=True, text=True)
        lines = [line for line in run.stderr.splitlines() if "warning:" in line or "error:" in line]
        found += ["%s/%s: %s" % (os.path.basename(folder), name, line) for line in lines if ALLOWED not in line]
        if run.returncode and not lines:
            found.append("%s/%s: the compiler failed: %s" % (os.path.basename(folder), name, run.stderr.strip()))
    return found


def main(argv):
    found = [line for folder in argv[2:] for line in problems(argv[1], folder)]
    if found:
        sys.stderr.write("\n".join(found) + "\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
