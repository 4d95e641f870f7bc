# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Prints the program a desktop launcher starts: its Exec line read as a
# desktop-file parser reads it (the value's escapes, then the command line's
# quoting), the program looked up in the given PATH as a desktop menu looks it
# up. Fails when the launcher has no Exec line or its program is not found.
#   python3 launcher_program.py LAUNCHER PATH
import os
import sys


def exec_value(launcher):
    in_entry = False
    with open(launcher, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if line.startswith("["):
                in_entry = line == "[Desktop Entry]"
            elif in_entry and line.startswith("Exec="):
                return line[len("Exec="):]
    sys.exit("no Exec line in " + launcher)


def unescape_value(value):
    escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
    out, i = "", 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value) and value[i + 1] in escapes:
            out += escapes[value[i + 1]]
            i += 2
        else:
            out += value[i]
            i += 1
    return out


def arguments(command):
    args, current, started, quoted, i = [], "", False, False, 0
    while i < len(command):
        c = command[i]
        if quoted:
            if c == "\\" and i + 1 < len(command) and command[i + 1] in '"`$\\':
                current += command[i + 1]
                i += 1
            elif c == '"':
                quoted = False
            else:
                current += c
        elif c == '"':
            quoted = started = True
        elif c == " ":
            if started:
                args.append(current)
            current, started = "", False
        else:
            current += c
            started = True
        i += 1
    if quoted:
        sys.exit("an unclosed quote in Exec")
    if started:
        args.append(current)
    return args


def resolve(program, path):
    if "/" in program:
        found = program if os.path.isabs(program) and os.access(program, os.X_OK) else None
    else:
        found = next((os.path.join(folder, program) for folder in path.split(":")
                      if folder and os.access(os.path.join(folder, program), os.X_OK)), None)
    if not found:
        sys.exit(f"{program!r} is not found with PATH={path}")
    return found


launcher, path = sys.argv[1], sys.argv[2]
args = arguments(unescape_value(exec_value(launcher)))
if not args:
    sys.exit("an empty Exec line")
print(resolve(args[0].replace("%%", "%"), path))  # %% is a plain %
