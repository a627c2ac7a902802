#!/usr/bin/env python3
"""Compares the signal context that `morvalen --dump FILE --columns all --lang en` shows for every
DBC file of a folder with a reading of its own, written from the DBC text format.

The reading: a file is a sequence of statements, one per line, except that a string may span
lines (a quote preceded by an odd run of backslashes does not end one; the lines inside a string
are no statements). Each signal statement ("SG_ name [indicator] : start|length@order sign ...")
gives one row, in file order, of the message statement before it ("BO_ id name: size node"). Per
row it expects:
- Message, Id hex, Transmitter: the message's name; "0x" and its id in upper-case hex (3 digits
  at least, 8 for an extended id, bit 31 set in the file); its node followed by the nodes of the
  file's "BO_TX_BU_ id : a,b;" statements for that id, each name once, joined by ", ".
- Receivers: the nodes after the unit string, written with commas and/or blanks, joined by ", ".
- Minimum, Maximum: the two numbers of "[min|max]" as written, blanks dropped.
- Multiplexing: the words between the signal's name and the colon ("M", "m3", "m3M").
- Value descriptions: "VALUE=TEXT" pairs joined by "; " in the order of the file, from the last
  "VAL_ id signal pairs ;" statement of the signal; a statement that names a value table instead
  gives the pairs of that table's first "VAL_TABLE_ name pairs ;" statement anywhere in the file;
  a signal without pairs so far takes the table its last GenSigVtName attribute names. In texts
  an escaped quote reads as a quote.
- Cycle time [ms]: the message's last GenMsgCycleTime attribute value as written, else the
  attribute's default (BA_DEF_DEF_), else nothing.
A message statement holds until the next one; as the reader documents, a "BO_TX_BU_" statement
also ends it (the signals after it belong to a message of id 0 without name or node).

usage: dbc_context_check.py MORVALEN_EXECUTABLE CORPUS_FOLDER
Exit 0 when every file agrees, 1 when one does not, 77 (skipped) when the folder is missing,
unless the environment variable CI is set: there a missing corpus is an error.
"""
import codecs
import os
import re
import subprocess
import sys

COLUMNS = ["Message", "Id hex", "Transmitter", "Receivers", "Minimum", "Maximum", "Multiplexing",
           "Value descriptions", "Cycle time [ms]"]

SP = r"[ \t]"
STRING = r'"((?:[^"\\]|\\.)*)"'
NUMBER_ID = r"([-+]?\d+)"
MESSAGE = re.compile(r"BO_" + SP + r"+" + NUMBER_ID + SP + r"*([^:]*?)" + SP + r"*:" + SP + r"*(?:[-+]?\d+)?"
                     + SP + r"*(\S*)")
SENDERS = re.compile(r"BO_TX_BU_" + SP + r"+" + NUMBER_ID + SP + r"*:([^;]*)")
SIGNAL = re.compile(r"SG_" + SP + r"+(.*?)" + SP + r"*:" + SP + r"*[-+]?\d+\|[-+]?\d+@[01][+-](.*)")
RANGE = re.compile(r"\[([^|\]]*)\|([^\]]*)\]")
UNIT_AND_RECEIVERS = re.compile(r"\([^)]*\)" + SP + r"*(?:\[[^\]]*\])?" + SP + r"*" + STRING + r"(.*)")
VALUES = re.compile(r"VAL_" + SP + r"+" + NUMBER_ID + SP + r"+([^ \t;\"]+)(.*)", re.S)
VALUE_TABLE = re.compile(r"VAL_TABLE_" + SP + r"+([^ \t;\"]+)(.*)", re.S)
PAIR = re.compile(r"\s*([^\s;\"]+)\s*" + STRING, re.S)
TABLE_NAME = re.compile(r"\s*([^\s;\"]+)\s*(?:;.*)?", re.S)
CYCLE_TIME = re.compile(r'BA_' + SP + r'+"GenMsgCycleTime"' + SP + r'+BO_' + SP + r'+' + NUMBER_ID + SP
                        + r'+([^\s;]+)')
CYCLE_TIME_DEFAULT = re.compile(r'BA_DEF_DEF_' + SP + r'+"GenMsgCycleTime"' + SP + r'+([^\s;]+)')
TABLE_ATTRIBUTE = re.compile(r'BA_' + SP + r'+"GenSigVtName"' + SP + r'+SG_' + SP + r'+' + NUMBER_ID + SP
                             + r'+(\S+)' + SP + r'+"([^"]+)"')


def c1_fallback(error):
    """Code page 1252 leaves five bytes undefined; they read as their C1 control characters."""
    return "".join(chr(b) for b in error.object[error.start:error.end]), error.end


codecs.register_error("c1_fallback", c1_fallback)


def decode(data):
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1252", errors="c1_fallback")


def statements(text):
    """The statements of the text: each line outside a string, with the lines a string opened on
    it spans; their leading white space dropped, line ends read as line feeds."""
    lines = text.replace("\r\n", "\n").split("\n")
    k = 0
    while k < len(lines):
        statement = lines[k]
        while open_string(statement) and k + 1 < len(lines):
            k += 1
            statement += "\n" + lines[k]
        yield statement.lstrip(" \t\v\f\r")
        k += 1


def open_string(statement):
    """Whether a string opened in the statement is not closed yet."""
    inside = False
    run = 0
    for c in statement:
        if c == "\\":
            run += 1
            continue
        if c == '"' and run % 2 == 0:
            inside = not inside
        run = 0
    return inside


def message_id(written):
    value = int(written) & 0xFFFFFFFF
    if value & 0x80000000:
        return value & 0x1FFFFFFF, True
    return value, False


def string_text(quoted):
    return re.sub(r'\\"', '"', quoted)


def names(written):
    return [name for name in re.split(r"[\s,]+", written) if name]


def pairs(rest):
    found = []
    position = 0
    while True:
        m = PAIR.match(rest, position)
        if not m:
            return "; ".join(found)
        found.append(m.group(1) + "=" + string_text(m.group(2)))
        position = m.end()


def value_list(rest):
    """The pairs of a VAL_ statement's rest, or ("table", name) where it names a table."""
    if PAIR.match(rest):
        return pairs(rest)
    m = TABLE_NAME.fullmatch(rest)
    if m:
        return ("table", m.group(1))
    return ""


class Message:
    def __init__(self, written_id, name, node):
        self.id, extended = message_id(written_id)
        self.name = name
        self.node = node
        self.hex = "0x%0*X" % (8 if extended else 3, self.id)


def expected_rows(text):
    rows = []
    message = None
    senders = {}
    cycle_times = {}
    cycle_default = ""
    descriptions = {}
    tables = {}
    table_attributes = {}
    for statement in statements(text):
        if statement.startswith("BO_TX_BU_"):
            m = SENDERS.match(statement)
            if m:
                listed = senders.setdefault(message_id(m.group(1))[0], [])
                listed.extend(n for n in names(m.group(2)) if n not in listed)
            message = Message("0", "", "")
        elif statement.startswith("BO_"):
            m = MESSAGE.match(statement)
            message = Message(m.group(1), m.group(2), m.group(3)) if m else Message("0", "", "")
        elif statement.startswith("SG_"):
            m = SIGNAL.match(statement)
            if not m:
                continue
            words = m.group(1).split()
            rest = m.group(2)
            unit = UNIT_AND_RECEIVERS.search(rest)
            value_range = RANGE.search(rest[:unit.start(1)] if unit else rest)
            rows.append({
                "name": " ".join(words),
                "message": message,
                "Receivers": ", ".join(names(unit.group(2))) if unit else "",
                "Minimum": value_range.group(1).strip(" \t") if value_range else "",
                "Maximum": value_range.group(2).strip(" \t") if value_range else "",
                "Multiplexing": " ".join(words[1:]),
            })
        elif statement.startswith("VAL_TABLE_"):
            m = VALUE_TABLE.match(statement)
            if m and m.group(1) not in tables:
                tables[m.group(1)] = pairs(m.group(2))
        elif statement.startswith("VAL_"):
            m = VALUES.match(statement)
            if m:
                descriptions[(message_id(m.group(1))[0], m.group(2))] = value_list(m.group(3))
        elif statement.startswith("BA_DEF_DEF_"):
            m = CYCLE_TIME_DEFAULT.match(statement)
            if m:
                cycle_default = m.group(1)
        elif statement.startswith("BA_"):
            m = CYCLE_TIME.match(statement)
            if m:
                cycle_times[message_id(m.group(1))[0]] = m.group(2)
            m = TABLE_ATTRIBUTE.match(statement)
            if m:
                table_attributes[(message_id(m.group(1))[0], m.group(2))] = m.group(3)

    expected = []
    for row in rows:
        message = row["message"]
        key = (message.id if message else 0, row["name"].split(" ")[0] if row["name"] else "")
        described = descriptions.get(key, "")
        if isinstance(described, tuple):
            described = tables.get(described[1], "")
        if not described and key in table_attributes:
            described = tables.get(table_attributes[key], "")
        transmitter = []
        if message:
            transmitter = [message.node] if message.node else []
            transmitter += [n for n in senders.get(message.id, []) if n not in transmitter]
        expected.append([row["name"], {
            "Message": message.name if message else "",
            "Id hex": message.hex if message else "",
            "Transmitter": ", ".join(transmitter),
            "Receivers": row["Receivers"],
            "Minimum": row["Minimum"],
            "Maximum": row["Maximum"],
            "Multiplexing": row["Multiplexing"],
            "Value descriptions": described,
            "Cycle time [ms]": cycle_times.get(message.id, cycle_default) if message else "",
        }])
    return expected


def unescape(field):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n", "r": "\r"}.get(m.group(1), m.group(1)), field)


def dumped_rows(executable, path):
    out = subprocess.run([executable, "--dump", path, "--columns", "all", "--lang", "en"], check=True,
                         capture_output=True).stdout.decode("utf-8")
    lines = out.split("\n")
    header = lines[0].split("\t")
    where = {title: header.index(title) for title in COLUMNS}
    rows = []
    for line in lines[1:]:
        if line:
            cells = [unescape(cell) for cell in line.split("\t")]
            rows.append([cells[0], {title: cells[where[title]] for title in COLUMNS}])
    return rows


def compare(path, dumped, expected):
    """The differences of one file, as lines to print."""
    if len(dumped) != len(expected):
        return ["%s: %d rows dumped, %d signals read" % (path, len(dumped), len(expected))]
    differences = []
    for k, ((name, got), (_, wanted)) in enumerate(zip(dumped, expected)):
        for title in COLUMNS:
            if got[title] != wanted[title]:
                differences.append("%s: row %d (%s), %s: dumped %r, read %r" % (path, k, name, title, got[title],
                                                                                wanted[title]))
    return differences


def main():
    executable, folder = sys.argv[1], sys.argv[2]
    if not os.path.isdir(folder):
        print("no DBC corpus at " + folder)
        return 1 if os.environ.get("CI") else 77
    files = sorted(os.path.join(d, f) for d, _, found in os.walk(folder) for f in found if f.endswith(".dbc"))
    rows = 0
    failures = 0
    for path in files:
        with open(path, "rb") as f:
            expected = expected_rows(decode(f.read()))
        differences = compare(path, dumped_rows(executable, path), expected)
        rows += len(expected)
        if differences:
            failures += 1
            print("MISMATCH %s: %d differences" % (path, len(differences)))
            for line in differences[:10]:
                print("  " + line)
    print("%d files, %d signal rows, %d context cells compared, %d files differ" %
          (len(files), rows, rows * len(COLUMNS), failures))
    return 1 if failures or not files else 0


if __name__ == "__main__":
    sys.exit(main())
