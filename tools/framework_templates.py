"""The frameworks' template files (tools/frameworks), the pages' install templates (tools/templates)
and their marked places.

A template is the source file the output folder gets, byte for byte (CRLF lines), with places for
what varies by chip, kind and protocol, all marked {{...}}:

  {{name}}                    within a line: the value (a name or a number)
  {{name:24}}                 the same, padded with blanks to 24 characters (a column of defines)
  {{if name}} .. {{else}} .. {{end}}
                              the lines before {{else}} when the value is true, else those after it
                              ({{else}} may be left out)
  {{for name}} .. {{end}}     the lines once per row of the value (a list of dicts, the same fields
                              in each), the row's fields places within them
  {{include path}}            the lines of the template part tools/frameworks/<path>, which two
                              templates share (its places are the including template's)

if, else, for, end and include stand alone on a line, in a comment (";", "//" or "/* ... */") that the
output leaves out: the template keeps the form of its language.

`render` refuses a template that names a place it is given no value for and values that no place
of the template names (a row's fields as well), so that the template and the values that fill it
are kept in step.
"""
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "frameworks")
# The templates the pages fill in at Output (install/Template), written by the tools from these.
PAGE_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "templates")
DIRECTIVE = re.compile(r"^\s*(?:;|//|/\*)\s*\{\{([^{}]*)\}\}\s*(?:\*/)?\s*$")
INCLUDE = re.compile(r"^\s*(?:;|//|/\*)\s*\{\{include ([\w./-]+)\}\}\s*(?:\*/)?\s*$")
PLACE = re.compile(r"\{\{(\w+)(?::(\d+))?\}\}")
NEWLINE = "\r\n"


class TemplateError(SystemExit):
    pass


def parse(name, text):
    """The template's lines as a tree: text lines, ("if", place, then, else) and ("for", place, body)."""
    root = []
    stack = [(None, root)]
    for number, line in enumerate(text.split(NEWLINE), 1):
        where = "%s:%d" % (name, number)
        match = DIRECTIVE.match(line)
        if not match:
            rest = PLACE.sub("", line)
            if "{{" in rest or "}}" in rest:
                raise TemplateError("%s: a marked place that is no {{name}}: %s" % (where, line))
            stack[-1][1].append(line)
            continue
        words = match.group(1).split()
        if len(words) == 2 and words[0] in ("if", "for") and re.fullmatch(r"\w+", words[1]):
            node = [words[0], words[1], [], []]
            stack[-1][1].append(node)
            stack.append((node, node[2]))
        elif words == ["else"] and stack[-1][0] is not None and stack[-1][0][0] == "if" \
                and stack[-1][1] is stack[-1][0][2]:
            stack[-1] = (stack[-1][0], stack[-1][0][3])
        elif words == ["end"] and len(stack) > 1:
            stack.pop()
        else:
            raise TemplateError("%s: a marked line out of place: %s" % (where, line))
    if len(stack) > 1:
        raise TemplateError("%s: {{%s %s}} without its {{end}}" % (name, stack[-1][0][0], stack[-1][0][1]))
    return root


def check(name, nodes, values, tables):
    """Refuses places without a value; returns the places named in this scope, and records in
    tables each table's fields and those its loops name."""
    used = set()
    for node in nodes:
        if isinstance(node, str):
            used.update(m.group(1) for m in PLACE.finditer(node))
            continue
        used.add(node[1])
        if node[0] == "if":
            used |= check(name, node[2], values, tables) | check(name, node[3], values, tables)
            continue
        rows = values.get(node[1])
        if rows is None:
            continue
        if not isinstance(rows, list) or not all(isinstance(r, dict) for r in rows):
            raise TemplateError("%s: {{for %s}} takes a list of rows" % (name, node[1]))
        if not rows:
            # No row tells the fields: the body's places of this scope count as named.
            used |= set(values) & body_places(node[2])
            continue
        fields = set(rows[0])
        if any(set(row) != fields for row in rows):
            raise TemplateError("%s: the rows of {{for %s}} have other fields" % (name, node[1]))
        inside = check(name, node[2], dict(values, **{f: merged(rows, f) for f in fields}), tables)
        table = tables.setdefault(node[1], [set(), set()])
        table[0] |= fields
        table[1] |= inside & fields
        used |= inside - fields
    for place in used:
        if place not in values:
            raise TemplateError("%s: no value for the place {{%s}}" % (name, place))
    return used


def merged(rows, field):
    """A field's value for the check: a nested table's rows of every row, else any row's value."""
    found = [row[field] for row in rows if field in row]
    if all(isinstance(value, list) for value in found):
        return [r for value in found for r in value]
    return found[0]


def body_places(nodes):
    found = set()
    for node in nodes:
        if isinstance(node, str):
            found.update(m.group(1) for m in PLACE.finditer(node))
        else:
            found |= {node[1]} | body_places(node[2]) | body_places(node[3])
    return found


def expand(nodes, scope, out):
    for node in nodes:
        if isinstance(node, str):
            out.append(PLACE.sub(lambda m: str(scope[m.group(1)]).ljust(int(m.group(2) or 0)), node))
        elif node[0] == "if":
            expand(node[2] if scope[node[1]] else node[3], scope, out)
        else:
            for row in scope[node[1]]:
                expand(node[2], dict(scope, **row), out)


def shown(name, folder=None):
    """A template file as messages name it: its path in the repository (else its whole path)."""
    path = os.path.join(folder or FOLDER, name)
    inside = os.path.relpath(path, ROOT)
    return path if inside.startswith(os.pardir) else inside.replace(os.sep, "/")


def line_end_problem(text):
    """What is wrong with the text's line ends, or None: its lines end with CRLF."""
    if NEWLINE not in text and "\n" in text:
        return "its lines end with LF: a template's lines end with CRLF, as the output's files do"
    if not text.endswith(NEWLINE):
        return "the last line does not end with CRLF"
    return None


def read(name, including=(), folder=None):
    """The text of template <folder>/<name> without its last line's end, its parts included."""
    chain = " -> ".join((shown(including[0], folder),) + including[1:]) if including else None
    if name in including:
        raise TemplateError("%s -> %s: includes itself" % (chain, name))
    try:
        with open(os.path.join(folder or FOLDER, name), "rb") as f:
            data = f.read()
    except FileNotFoundError:
        raise TemplateError("%s: no template part %s" % (chain or shown(name, folder), name))
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError as bad:
        raise TemplateError("%s: byte %d is 0x%02X: a template is ASCII text"
                            % (shown(name, folder), bad.start, data[bad.start]))
    problem = line_end_problem(text)
    if problem:
        raise TemplateError("%s: %s" % (shown(name, folder), problem))
    lines = []
    for line in text[:-len(NEWLINE)].split(NEWLINE):
        match = INCLUDE.match(line)
        lines.append(read(match.group(1), including + (name,), folder) if match else line)
    return NEWLINE.join(lines)


def render(name, values, folder=None):
    """The bytes of template <folder>/<name> (tools/frameworks by default) with its places filled from
    values; a refusal names the template's file."""
    return render_text(shown(name, folder), read(name, folder=folder), values)


def render_page(name, values=None):
    """The bytes of a page's template tools/templates/<name> filled from values."""
    return render(name, values or {}, PAGE_FOLDER)


def render_text(name, text, values):
    nodes = parse(name, text)
    tables = {}
    unused = set(values) - check(name, nodes, values, tables)
    if unused:
        raise TemplateError("%s: the template names no place %s" % (name, ", ".join(sorted(unused))))
    for table, (fields, named) in sorted(tables.items()):
        unnamed = ", ".join(sorted(fields - named))
        if unnamed:
            raise TemplateError("%s: no {{for %s}} names the place %s" % (name, table, unnamed))
    out = []
    expand(nodes, values, out)
    return (NEWLINE.join(out) + NEWLINE).encode("ascii")
