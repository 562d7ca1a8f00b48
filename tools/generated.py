"""Writes generated install files, or with --check reports the ones that differ."""
import os
import sys

# Every path write_or_check was given since the last clear (tools/make_all.py lists them), and those
# of them a writer fills in part (its blocks in a file written by hand, whose diffs stay shown).
WRITTEN = set()
WRITTEN_IN_PART = set()

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# The install folder, its chips' and protocols' settings and the pages' templates.
INSTALL = os.path.join(ROOT, "install")
SETTING_ROOT = os.path.join(INSTALL, "RemoteControlSetting")
TEMPLATE_FOLDER = os.path.join(INSTALL, "Template")
# The generated INI files (ASCII or UTF-16LE with BOM) open with a comment that names their writer:
# every INI reader of the program and of the firmware tests skips ";" lines. Other generated files
# are listed in tools/generated_manifest.txt only: their bytes reach the user's output folder, or
# their format takes no comment.
MARKED_FOLDERS = ["install", os.path.join("tests", "firmware", "chips")]
BOM = b"\xff\xfe"


# The command that writes every generated file, which the generated sources' notes name.
MAKE_ALL = "python3 tools/make_all.py"


def writer_note(writer):
    return "; Written by tools/%s - do not edit" % writer


def marked(path, data, writer):
    """The file's bytes with the writer's note in front, where its format takes one."""
    relative = os.path.relpath(path, ROOT)
    if not path.lower().endswith(".ini") or not any(relative.startswith(f + os.sep) for f in MARKED_FOLDERS):
        return data
    if data.startswith(BOM):
        text = data[len(BOM):].decode("utf-16-le")
        newline = "\r\n" if "\r\n" in text else "\n"
        return BOM + (writer_note(writer) + newline + text).encode("utf-16-le")
    newline = b"\r\n" if b"\r\n" in data else b"\n"
    return writer_note(writer).encode("ascii") + newline + data


def write_or_check(files, argv, in_part=()):
    """files: path -> bytes; in_part: those of them the writer fills in part. Returns the exit code:
    1 when --check finds a stale file."""
    check = "--check" in argv
    writer = os.path.basename(sys.argv[0])
    stale = []
    WRITTEN.update(files)
    WRITTEN_IN_PART.update(in_part)
    for path, data in sorted(files.items()):
        data = marked(path, data, writer)
        if check:
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        sys.stderr.write("out of date:\n  " + "\n  ".join(stale) + "\n")
        return 1
    return 0


def missing_module(error, packages):
    """Stops a writer that cannot import a module: the Debian packages that hold it, and the Python
    that sees them."""
    raise SystemExit("%s: install %s (scripts/deps) and run the script with Debian's /usr/bin/python3"
                     % (error, packages))
