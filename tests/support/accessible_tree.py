#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints what assistive technology sees of the running game through AT-SPI:
one line per object, "<depth> <role>|<name>|<states>", the game's windows
(found by the program's name) and everything in them. With --where NAME it
prints where on the screen the middle of the shown button of that name is. With
--translate CATALOGUE TEXT [LINE] it prints the first line (or line LINE) of
the translation of a Czech text, given whole or by its first line, from a .po
catalogue, without AT-SPI."""
import ast
import sys


def translate(catalogue, czech, line):
    entries, field, current = {}, None, {}
    for raw in open(catalogue, encoding="utf-8"):
        raw = raw.strip()
        for key in ("msgctxt", "msgid", "msgstr"):
            if raw.startswith(key + " "):
                if key != "msgstr" and "msgstr" in current:
                    entries[(current.get("msgctxt"), current["msgid"])] = current["msgstr"]
                    current = {}
                field = key
                current[key] = ast.literal_eval(raw[len(key) + 1:])
                break
        else:
            if raw.startswith('"') and field:
                current[field] += ast.literal_eval(raw)
    if "msgstr" in current:
        entries[(current.get("msgctxt"), current["msgid"])] = current["msgstr"]
    # The text itself, or the one text whose first line it is.
    text = entries.get((None, czech))
    if text is None:
        found = [t for (context, i), t in entries.items() if context is None and i.startswith(czech + "\n")]
        text = found[0] if len(found) == 1 else None
    if not text:
        sys.exit("no translation of " + czech)
    print(text.split("\n")[line])


if len(sys.argv) >= 4 and sys.argv[1] == "--translate":
    translate(sys.argv[2], sys.argv[3], int(sys.argv[4]) if len(sys.argv) > 4 else 0)
    sys.exit(0)

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def game():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "vodnak2":
            return app
    return None


def walk(node, depth, out):
    states = node.get_state_set()
    flags = [n for n, s in (("checked", Atspi.StateType.CHECKED), ("showing", Atspi.StateType.SHOWING)) if states.contains(s)]
    name = node.get_name() or ""
    text = node.get_text_iface()
    if text is not None and node.get_role() in (Atspi.Role.TEXT, Atspi.Role.PARAGRAPH):
        name = text.get_text(0, text.get_character_count())
    out.append("%d %s|%s|%s" % (depth, node.get_role_name(), name.replace("\n", "\\n"), ",".join(flags)))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, depth + 1, out)


def where(node, name):
    """The middle of the shown button of that name on the screen, or None."""
    if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == name:
        box = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
        return box.x + box.width // 2, box.y + box.height // 2
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        found = where(child, name) if child is not None else None
        if found:
            return found
    return None


app = game()
if app is None:
    sys.exit("the game is not on the accessibility bus")
if len(sys.argv) == 3 and sys.argv[1] == "--where":
    found = where(app, sys.argv[2])
    if not found:
        sys.exit("no button " + sys.argv[2])
    print("%d %d" % found)
    sys.exit(0)
lines = []
walk(app, 0, lines)
print("\n".join(lines))
