#!/usr/bin/env python3
"""The LCD frameworks' step keypad scan reads each key the key page numbers, on the lines the key
page wires it to: the scan of Key.c is compiled with GCC beside a model of the key lines (a line
driven low, or pulled low through the one key pressed) and every key is pressed in turn.

  step_keypad_scan.py GCC KEY_C...
"""
import os
import subprocess
import sys
import tempfile

VSS = -1

# The key page's step keypads, key by key in its numbering: (column line, row line).
KEYPADS = {
    # Three key lines and the VSS line: row 0 tied to VSS.
    (3, 1): [(0, VSS), (1, VSS), (2, VSS), (0, 2), (1, 2), (0, 1)],
    # Four key lines without it: row 0 tied to the last line.
    (4, 0): [(0, 3), (1, 3), (2, 3), (0, 2), (1, 2), (0, 1)],
}

HARNESS = r"""
#include <stdio.h>

#define key_matrix 0
#define KEY_NONE 0xFF
#define STEP_LINES %(lines)d
#define VSSLINE %(vss)d
%(columns)s

static int driven[STEP_LINES];
static int key_a = -2, key_b = -2; /* the lines the key pressed joins; -1 is VSS */

static void drive_line(unsigned char line, unsigned char low)
{
	if (line < STEP_LINES)
		driven[line] = low;
}

static int low_at(int line)
{
	return line == -1 || (line >= 0 && line < STEP_LINES && driven[line]);
}

static unsigned char line_low(unsigned char line)
{
	if (low_at(line))
		return 1;
	return (line == key_a && low_at(key_b)) || (line == key_b && low_at(key_a));
}

%(scan)s

int main(void)
{
	int a, b;
	unsigned char first, second, count;

	while (scanf("%%d %%d", &a, &b) == 2) {
		key_a = a;
		key_b = b;
		count = scan(&first, &second);
		printf("%%d %%d %%d\n", count, count ? first : -1, second == KEY_NONE ? -1 : second);
	}
	return 0;
}
"""


def between(lines, start, last):
    """The lines from the first that start tells, through the next that last tells."""
    first = next((i for i, line in enumerate(lines) if start(line)), None)
    if first is None:
        return ""
    end = next(i for i in range(first, len(lines)) if last(lines[i]))
    return "\n".join(lines[first:end + 1])


def scan_parts(key_c):
    """Of Key.c: what it defines from the key lines for the step keypad, and scan()."""
    lines = open(key_c, encoding="utf-8").read().splitlines()
    columns = between(lines, lambda line: line == "#if VSSLINE", lambda line: line == "#endif")
    scan = between(lines, lambda line: line.startswith("static unsigned char scan("), lambda line: line == "}")
    return columns, scan


def problems(compiler, key_c):
    found = []
    columns, scan = scan_parts(key_c)
    with tempfile.TemporaryDirectory() as work:
        for (lines, vss), keys in KEYPADS.items():
            source = os.path.join(work, "scan.c")
            program = os.path.join(work, "scan")
            with open(source, "w", encoding="utf-8") as out:
                out.write(HARNESS % {"lines": lines, "vss": vss, "columns": columns, "scan": scan})
            built = subprocess.run([compiler, "-std=gnu99", "-Wall", "-Wextra", "-Werror", "-o", program, source],
                                   capture_output=True, text=True)
            if built.returncode:
                return ["the scan does not compile: %s" % built.stderr.strip()]
            pressed = "".join("%d %d\n" % key for key in keys)
            run = subprocess.run([program], input=pressed, capture_output=True, text=True)
            for number, (key, answer) in enumerate(zip(keys, run.stdout.splitlines())):
                if answer != "1 %d -1" % number:
                    found.append("%d key lines, VSSLINE %d: the key on lines %s reads as (count, key) %s, not key %d"
                                 % (lines, vss, key, answer, number))
    return found


def main(argv):
    found = [line for key_c in argv[2:] for line in problems(argv[1], key_c)]
    if found:
        sys.stderr.write("\n".join(found) + "\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
