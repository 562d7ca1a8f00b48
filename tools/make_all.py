#!/usr/bin/python3
"""Runs every writer of generated files in order, removes the files no writer makes, and keeps
the list of generated files (tools/generated_manifest.txt: each file and the writer that makes it).

  tools/make_all.py [--cipher-lib PATH]           write every generated file, remove strays
  tools/make_all.py [--cipher-lib PATH] --check   exit 1 when a generated file differs, a file no
                                                  writer makes lies in a generated tree, or the
                                                  manifest or the marks in .gitattributes differ

.gitattributes marks every generated path (`linguist-generated=true -diff`, a block written from the
manifest below the lines written by hand), so that a review shows the descriptions and `git diff`
a generated file as binary (`git diff --text` shows its lines). A file a writer fills in part
(its tables in a document written by hand) is listed, not marked.

A write is whole or nothing: the writers run on a staging copy of what they read and write
(tools/, install/ and the generated files elsewhere), and the tree changes only when every writer
and rule has passed there; then the files that differ are replaced and the strays removed. A
failure names the file and what is wrong with it and leaves the tree as it was.

Each writer reads the descriptions in tools/, never another writer's output, so the order only
matters for their own checks of what lies on disk. The receiver board's firmware image needs the
built cipher library (--cipher-lib, default build/dist's); without one it is left out and said so.
The writers need Python modules beyond the standard library (tools_python.py): under a Python that
lacks them, the script runs itself again under one that has them, or names what is missing.
"""
import concurrent.futures
import multiprocessing
import os
import re
import runpy
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
import generated  # noqa: E402
import tools_python  # noqa: E402

# The writers, in the order they run.
WRITERS = [
    "make_chips.py",
    "make_standard_protocols.py",
    "custom_data_format.py",
    "make_custom_protocol.py",
    "make_key_config.py",
    "make_lcd_config.py",
    "make_air_protocol.py",
    "make_frameworks.py",
    "make_images.py",
    "make_examples.py",
    "make_manuals.py",
    "make_schematic.py",
    "make_receiver_firmware.py",
]
FIRMWARE_WRITER = "make_receiver_firmware.py"

MANIFEST = os.path.join(HERE, "generated_manifest.txt")
MANIFEST_HEAD = [
    "# The generated files and the writer in tools/ that makes each (tools/make_all.py writes this list).",
    "# Change the writer or its description and run tools/make_all.py; never edit these files by hand.",
]

# Every file under install/ is generated but these, which are written by hand.
HAND_MADE = ["install/Lang.ini", "install/UIConfig/", "install/udev/"]
# Folders outside install/ that only writers fill.
GENERATED_FOLDERS = ["tests/firmware/chips/"]
# What the writers read and write besides the manifest's files: copied whole into the staging tree.
STAGED_FOLDERS = ["tools", "install"] + [folder.rstrip("/") for folder in GENERATED_FOLDERS]
# The staged run: make_all in the staging tree writes that tree in place.
IN_PLACE = "--in-place"
# Set when make_all runs itself again under the Python the finder gave.
RERUN = "OLV_MAKE_ALL_RERUN"

ATTRIBUTES = os.path.join(ROOT, ".gitattributes")
MARK = "linguist-generated=true -diff"
MARKS_BEGIN = ("# Generated paths, written by %s from tools/generated_manifest.txt (git diff --text "
               "shows their lines)." % generated.MAKE_ALL)
MARKS_END = "# End of the generated paths."


def relative(path, root=ROOT):
    return os.path.relpath(path, root).replace(os.sep, "/")


def run_writer(script, argv):
    """Runs one writer as its command line would; returns its exit code, the files it made and those
    of them it fills in part."""
    path = os.path.join(HERE, script)
    generated.WRITTEN.clear()
    generated.WRITTEN_IN_PART.clear()
    saved = sys.argv
    sys.argv = [path] + argv
    try:
        runpy.run_path(path, run_name="__main__")
        code = 0
    except SystemExit as stop:
        if isinstance(stop.code, int) or stop.code is None:
            code = stop.code or 0
        else:
            sys.stderr.write("%s: %s\n" % (script, stop.code))
            code = 1
    finally:
        sys.argv = saved
    return code, {relative(p) for p in generated.WRITTEN}, {relative(p) for p in generated.WRITTEN_IN_PART}


def run_writers(runs, parallel):
    """[(exit code, files made, files filled in part)] of the writers. Checks run side by side (each
    reads only the descriptions and the tree); writing keeps the order, since a writer's own checks
    may read what an earlier one wrote."""
    if not parallel:
        return [run_writer(script, args) for script, args in runs]
    context = multiprocessing.get_context("fork")
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(len(runs), os.cpu_count() or 1),
                                                mp_context=context) as pool:
        return list(pool.map(run_writer, *zip(*runs)))


def in_generated_tree(path):
    if path.startswith("install/"):
        return not any(path == h or (h.endswith("/") and path.startswith(h)) for h in HAND_MADE)
    return any(path.startswith(folder) for folder in GENERATED_FOLDERS)


def files_on_disk(root=ROOT):
    found = set()
    for top in ["install"] + GENERATED_FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            found.update(relative(os.path.join(folder, n), root) for n in names)
    return {p for p in found if in_generated_tree(p)}


def read_manifest(root=ROOT):
    """path -> writer of the manifest on disk."""
    path = os.path.join(root, relative(MANIFEST))
    if not os.path.exists(path):
        return {}
    listed = {}
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line and not line.startswith("#"):
                path, writer = line.rsplit("\t", 1)
                listed[path] = writer
    return listed


def manifest_text(made):
    lines = MANIFEST_HEAD + ["%s\t%s" % (path, made[path]) for path in sorted(made)]
    return ("\n".join(lines) + "\n").encode("utf-8")


def strays(made, root=ROOT):
    """Files in the generated trees, or listed by the last manifest, that no writer made now."""
    listed = {p for p in read_manifest(root) if os.path.exists(os.path.join(root, p))}
    return sorted((files_on_disk(root) | listed) - set(made))


def remove_empty_folders(root=ROOT):
    for top in ["install"] + GENERATED_FOLDERS:
        for folder, subfolders, names in os.walk(os.path.join(root, top), topdown=False):
            if not os.listdir(folder) and in_generated_tree(relative(folder, root) + "/"):
                os.rmdir(folder)


def whole_generated_folder(path):
    """The top folder above path that only writers fill ("install/Images/"), or None."""
    parts = path.split("/")[:-1]
    for n in range(1, len(parts) + 1):
        folder = "/".join(parts[:n]) + "/"
        if in_generated_tree(folder) and not any(h.startswith(folder) for h in HAND_MADE):
            return folder
    return None


def attribute_pattern(marked):
    """A path, or a folder ("install/Images/") as "<folder>/**", as a .gitattributes pattern: glob
    characters escaped, quoted (C style) when it holds a blank, a quote or a backslash."""
    pattern = re.sub(r"([*?[\\])", r"\\\1", marked) + ("**" if marked.endswith("/") else "")
    if re.search(r'[\s"\\]', pattern):
        pattern = '"%s"' % re.sub(r'(["\\])', r"\\\1", pattern)
    return pattern


def marked_by(pattern):
    """The path or folder that a pattern of attribute_pattern marks."""
    if len(pattern) > 1 and pattern.startswith('"') and pattern.endswith('"'):
        pattern = re.sub(r"\\(.)", r"\1", pattern[1:-1])
    if pattern.endswith("/**"):
        pattern = pattern[:-2]
    return re.sub(r"\\(.)", r"\1", pattern)


def marks(made, in_part):
    """The paths and folders to mark: each generated file, or the whole folder it lies in when only
    writers fill that one."""
    return sorted({whole_generated_folder(path) or path for path in set(made) - set(in_part)})


def marks_block(made, in_part):
    return [MARKS_BEGIN] + ["%s %s" % (attribute_pattern(m), MARK) for m in marks(made, in_part)] + [MARKS_END]


def split_attributes(text):
    """(the hand-written lines, the generated block's lines) of .gitattributes."""
    lines = text.splitlines()
    if MARKS_BEGIN not in lines:
        return lines, []
    begin = lines.index(MARKS_BEGIN)
    end = lines.index(MARKS_END, begin) if MARKS_END in lines[begin:] else len(lines) - 1
    return lines[:begin] + lines[end + 1:], lines[begin:end + 1]


def attributes_text(made, in_part):
    text = open(ATTRIBUTES, encoding="utf-8").read() if os.path.exists(ATTRIBUTES) else ""
    hand, _ = split_attributes(text)
    while hand and not hand[-1]:
        hand.pop()
    return ("\n".join(hand + ([""] if hand else []) + marks_block(made, in_part)) + "\n").encode("utf-8")


def mark_problems(made, in_part):
    """What the block of .gitattributes on disk marks otherwise than the manifest lists."""
    text = open(ATTRIBUTES, encoding="utf-8").read() if os.path.exists(ATTRIBUTES) else ""
    marked = [marked_by(line[:-len(MARK)].strip()) for line in split_attributes(text)[1] if line.endswith(" " + MARK)]
    wanted = set(made) - set(in_part)

    def covers(mark, path):
        return path == mark or (mark.endswith("/") and path.startswith(mark))

    unmarked = sorted(p for p in wanted if not any(covers(m, p) for m in marked))
    stale = sorted(m for m in marked if not any(covers(m, p) for p in wanted))
    return ["generated but not marked: " + p for p in unmarked] + ["marked but no writer makes it whole: " + m for m in stale]


def cipher_library(argv):
    if "--cipher-lib" in argv:
        return argv[argv.index("--cipher-lib") + 1]
    return os.path.join(ROOT, "build", "dist", "libcryptora.so")


def run_in_place(argv):
    """Every writer on the tree this script lies in: with --check side by side, writing nothing;
    else in order, removing the strays and writing the manifest (a staged run, on its copy)."""
    check = "--check" in argv
    mode = ["--check"] if check else []
    library = cipher_library(argv)
    made, in_part, failed, unlisted = {}, set(), [], False
    started = time.time()
    runs = []
    for script in WRITERS:
        args = list(mode)
        if script == FIRMWARE_WRITER:
            if not os.path.exists(library):
                sys.stderr.write("make_all.py: no cipher library at %s (build first or pass --cipher-lib); "
                                 "the receiver firmware image is left as it is\n" % library)
                made[relative(runpy.run_path(os.path.join(HERE, script))["OUTPUT"])] = script
                continue
            args += ["--cipher-lib", library]
        runs.append((script, args))
    for script, (code, written, written_in_part) in zip([s for s, _ in runs], run_writers(runs, parallel=check)):
        in_part |= written_in_part
        if code:
            failed.append(script)
            unlisted = unlisted or not written  # stopped before it listed its files
        for path in written:
            if path in made and made[path] != script:
                sys.stderr.write("make_all.py: %s is written by both %s and %s\n" % (path, made[path], script))
                failed.append(script)
            made[path] = script
    code = 0
    if failed:
        sys.stderr.write("make_all.py: these writers failed: %s\n" % ", ".join(failed))
        # A check goes on to name the strays; nothing is removed or listed after a failed write.
        if not check or unlisted:
            return 1
        code = 1
    stray = strays(made)
    if check:
        if stray:
            sys.stderr.write("make_all.py: files no writer makes (run tools/make_all.py to remove them):\n  " +
                             "\n  ".join(stray) + "\n")
            code = 1
    else:
        for path in stray:
            os.remove(os.path.join(ROOT, path))
        remove_empty_folders()
    wrong_marks = mark_problems(made, in_part) if check else []
    if wrong_marks:
        sys.stderr.write("make_all.py: .gitattributes marks other paths than the manifest lists "
                         "(run tools/make_all.py to mark them):\n  " + "\n  ".join(wrong_marks) + "\n")
        code = 1
    if generated.write_or_check({MANIFEST: manifest_text(made), ATTRIBUTES: attributes_text(made, in_part)}, mode):
        code = 1
    sys.stderr.write("make_all.py: %d files of %d writers in %.1f s\n" % (len(made), len(WRITERS), time.time() - started))
    return code


# --- A staged write ------------------------------------------------------------------------------

def stage_tree(stage):
    """Copies what the writers read and write into the staging tree: STAGED_FOLDERS whole, the
    manifest's files elsewhere and the marks."""
    for folder in STAGED_FOLDERS:
        source = os.path.join(ROOT, folder)
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(stage, folder), symlinks=True,
                            ignore=shutil.ignore_patterns("__pycache__"))
    for path in list(read_manifest()) + [relative(ATTRIBUTES)]:
        source, target = os.path.join(ROOT, path), os.path.join(stage, path)
        if os.path.isfile(source) and not os.path.exists(target):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(source, target)


def read_bytes(path):
    if not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def replace_file(path, data):
    """Writes the file through a temporary one beside it: a reader sees the old bytes or the new."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".make_all"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def take_staged(stage):
    """The staging tree's files into the tree: the generated files, the manifest and the marks that differ,
    and the removal of the files the staged run made no more. Returns (written, removed)."""
    made = read_manifest(stage)
    written = []
    for path in sorted(made) + [relative(MANIFEST), relative(ATTRIBUTES)]:
        data = read_bytes(os.path.join(stage, path))
        if data is None:
            raise SystemExit("make_all.py: the staged run lists %s but did not write it" % path)
        if read_bytes(os.path.join(ROOT, path)) != data:
            replace_file(os.path.join(ROOT, path), data)
            written.append(path)
    removed = strays(made)
    for path in removed:
        os.remove(os.path.join(ROOT, path))
    remove_empty_folders()
    return written, removed


def in_tree_terms(text, stage):
    """A staged run's messages with the staging tree's paths as the tree's."""
    return text.replace(stage + os.sep, ROOT + os.sep).replace(stage, ROOT)


def run_staged(argv):
    started = time.time()
    folder = tempfile.mkdtemp(prefix="make_all_staging_")
    try:
        stage = os.path.join(folder, "tree")
        stage_tree(stage)
        command = [sys.executable, os.path.join(stage, relative(__file__)), IN_PLACE,
                   "--cipher-lib", os.path.abspath(cipher_library(argv))]
        run = subprocess.run(command, capture_output=True, text=True)
        sys.stdout.write(in_tree_terms(run.stdout, stage))
        sys.stderr.write(in_tree_terms(run.stderr, stage))
        if run.returncode:
            sys.stderr.write("make_all.py: nothing written: the tree is as it was\n")
            return 1
        written, removed = take_staged(stage)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for path in removed:
        sys.stdout.write("removed %s\n" % path)
    sys.stderr.write("make_all.py: %d files changed, %d removed in %.1f s\n"
                     % (len(written), len(removed), time.time() - started))
    return 0


def under_tools_python(argv):
    """Runs the script again under a Python with the writers' modules when this one lacks them (or
    is not the first that has them)."""
    python, problem = tools_python.find()
    if not python:
        raise SystemExit("make_all.py: %s" % problem)
    missing = tools_python.missing_here()
    if not missing and (os.environ.get(RERUN) or os.path.realpath(python) == os.path.realpath(sys.executable)):
        return
    if os.environ.get(RERUN):
        raise SystemExit("make_all.py: %s lacks %s when it runs this script" % (sys.executable, ", ".join(missing)))
    sys.stderr.write("make_all.py: running under %s, which has the writers' modules\n" % python)
    sys.stderr.flush()
    os.execve(python, [python, os.path.abspath(__file__)] + argv, dict(os.environ, **{RERUN: "1"}))


def main(argv):
    if IN_PLACE in argv:
        return run_in_place([a for a in argv if a != IN_PLACE])
    under_tools_python(argv)
    if "--check" in argv:
        return run_in_place(argv)
    return run_staged(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
