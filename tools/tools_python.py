#!/usr/bin/env python3
"""The Python the writers run under: one that imports the modules they draw and lay out with.
Debian's /usr/bin/python3 comes first (the written bytes are those of Debian's libraries), then
the Python running this, then each python3 on PATH.

  tools/tools_python.py    print the path of the first Python that imports every module of MODULES;
                           exit 1 naming the modules each one lacks and the packages that bring them

tools/make_all.py runs itself again under the Python this finds; the build's tests run the tools
under it (tests/CMakeLists.txt) and scripts/test stops with its message when none has them.
"""
import os
import shutil
import subprocess
import sys

# The modules the writers import beyond the standard library, and the Debian packages that bring
# them (scripts/deps installs them).
MODULES = {"cairo": "python3-cairo", "PIL": "python3-pil", "reportlab": "python3-reportlab"}
DEBIAN_PYTHON = "/usr/bin/python3"


def candidates():
    """The Pythons to try, in order, each once."""
    found = [DEBIAN_PYTHON, sys.executable]
    for folder in os.environ.get("PATH", "").split(os.pathsep):
        path = shutil.which("python3", path=folder) if folder else None
        if path:
            found.append(path)
    out = []
    for path in found:
        if path and os.path.isfile(path) and os.path.realpath(path) not in [os.path.realpath(p) for p in out]:
            out.append(path)
    return out


def missing_modules(python, modules=MODULES):
    """The modules of `modules` that `python` does not import (all of them when it does not run)."""
    probe = "import importlib.util, sys\n" \
            "print(' '.join(m for m in sys.argv[1:] if importlib.util.find_spec(m) is None))"
    try:
        run = subprocess.run([python, "-c", probe] + list(modules), capture_output=True, text=True, timeout=60)
    except (OSError, subprocess.SubprocessError):
        return list(modules)
    if run.returncode != 0:
        return list(modules)
    return run.stdout.split()


def missing_here(modules=MODULES):
    """The modules of `modules` that the running Python does not import."""
    import importlib.util
    return [m for m in modules if importlib.util.find_spec(m) is None]


def find(pythons=None, modules=MODULES):
    """(the first Python that imports every module, None) or (None, what each one lacks)."""
    lacks = []
    for python in candidates() if pythons is None else pythons:
        missing = missing_modules(python, modules)
        if not missing:
            return python, None
        lacks.append("%s lacks %s" % (python, ", ".join(missing)))
    wanted = ", ".join("%s (%s)" % (m, p) for m, p in modules.items())
    return None, ("no Python imports the modules the tools need: %s; install the packages (scripts/deps)\n  %s"
                  % (wanted, "\n  ".join(lacks) if lacks else "no python3 found"))


def main():
    python, problem = find()
    if not python:
        sys.stderr.write("tools_python.py: %s\n" % problem)
        return 1
    sys.stdout.write(python + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
