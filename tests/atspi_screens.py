#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader reads of the running program, through the accessibility bus.

Goes through every screen by the controls' own actions, as a screen reader user would, and on each
checks that every control that can take the focus has a role that can be acted on and a name in words,
and that Tab visits the controls the accessibility tree lists (an exclusive group by its chosen option
only). Prints what is wrong and ends with 1; 0 when all holds.
"""
import re
import subprocess
import sys
import time

import pyatspi

# Roles a user can act on: pressed, chosen, ticked, typed into, picked from, scrolled.
ACTIONABLE = {"push button", "radio button", "check box", "toggle button", "text", "entry",
              "combo box", "spin button", "slider", "page tab", "link", "canvas"}
NUMBER = re.compile(r"^[\s\d.,+-]*$")
OBJECT_NAME = re.compile(r"^[A-Za-z]+\d+$")
# Taken by a key of its own (Ctrl+Shift+P) and a click, not by Tab.
OWN_KEY = {"Page preview"}

problems = []


def problem(text):
    problems.append(text)
    print("FAIL: " + text, flush=True)


def wait_for(what, find, seconds=20.0):
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = find()
        except Exception:  # an object gone while it is read: read again
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise SystemExit("FAIL: timed out waiting for " + what)
        time.sleep(0.1)


def has(node, state):
    return node.getState().contains(state)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and (app.name or "").lower() == "nibruler":
            return app
    return None


def window(app, name):
    for child in app:
        if child is not None and child.name == name and has(child, pyatspi.STATE_SHOWING):
            return child
    return None


def controls(node):
    """The controls under a node that can take the focus and are on the screen, in tree order."""
    found = []
    for child in node:
        if child is None or not has(child, pyatspi.STATE_SHOWING):
            continue
        if has(child, pyatspi.STATE_FOCUSABLE):
            found.append(child)
            if child.getRoleName() == "combo box":
                continue  # its list and its text are the combo box's own
        found.extend(controls(child))
    return found


def focused(node):
    for child in node:
        if child is None or not has(child, pyatspi.STATE_SHOWING):
            continue
        if has(child, pyatspi.STATE_FOCUSED):
            return child
        inner = focused(child)
        if inner is not None:
            return inner
    return None


def describe(node):
    return "%s \"%s\"" % (node.getRoleName(), node.name)


def press(app, window_name, control_name):
    screen = wait_for(window_name, lambda: window(app, window_name))
    target = wait_for(control_name + " on " + window_name,
                      lambda: next((c for c in controls(screen) if c.name == control_name), None))
    action = target.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    wanted = next((n for n in ("Press", "press", "click", "Toggle", "toggle") if n in names), None)
    if wanted is None:
        raise SystemExit("FAIL: %s on %s has no press action (%s)" % (control_name, window_name, names))
    action.doAction(names.index(wanted))


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def check_screen(app, name):
    screen = wait_for("the window " + name, lambda: window(app, name))
    if screen.getRoleName() not in ("frame", "dialog", "window"):
        problem("%s is a %s, not a window or dialog" % (name, screen.getRoleName()))
    listed = controls(screen)
    if not listed:
        problem(name + ": no control can take the focus")
    for control in listed:
        role = control.getRoleName()
        if role not in ACTIONABLE:
            problem("%s: %s has no role a user can act on" % (name, describe(control)))
        label = (control.name or "").strip()
        if not label or NUMBER.match(label) or OBJECT_NAME.match(label):
            problem("%s: %s has no name in words" % (name, describe(control)))

    # Once round with Tab from the control that has the focus.
    wait_for("the focus on " + name, lambda: focused(screen))
    first = focused(screen)
    visited = [describe(first)]
    current = first
    for _ in range(len(listed) + 5):
        key("Tab")
        previous = describe(current)
        deadline = time.monotonic() + 1.5
        while True:
            now = focused(screen)
            if now is not None and describe(now) != previous or time.monotonic() > deadline:
                break
            time.sleep(0.05)
        if now is None:
            problem("%s: Tab took the focus out of the window after %s" % (name, previous))
            break
        current = now
        if describe(current) == describe(first):
            break
        visited.append(describe(current))
    # A control not available now is read, but not reached.
    expected = [describe(c) for c in listed
                if c.name not in OWN_KEY and has(c, pyatspi.STATE_ENABLED)
                and (c.getRoleName() != "radio button" or has(c, pyatspi.STATE_CHECKED))]
    for control in expected:
        if control not in visited:
            problem("%s: Tab does not reach %s (it visits %s)" % (name, control, ", ".join(visited)))
    for control in visited:
        if control not in expected:
            problem("%s: Tab reaches %s, which is not one of the controls it should visit" % (name, control))
    print("%s: %d controls, Tab visits %s" % (name, len(listed), ", ".join(visited)), flush=True)


def main():
    app = wait_for("the program on the accessibility bus", application, 60)
    check_screen(app, "Nibruler opening screen")
    press(app, "Nibruler opening screen", "Continue")
    check_screen(app, "Nibruler line set screen")
    press(app, "Nibruler line set screen", "Load Pre-Programmed settings")
    # A hand picked first, as its boxes ask: empty, a box left says it wants a number.
    press(app, "Select a Hand", "Foundational")
    check_screen(app, "Select a Hand")
    press(app, "Select a Hand", "Quit")
    press(app, "Nibruler line set screen", "Go to Layout Screen")
    check_screen(app, "Layout")
    press(app, "Layout", "Line Styles")
    check_screen(app, "Line Styles")
    press(app, "Line Styles", "Close")
    wait_for("the line styles to close", lambda: window(app, "Line Styles") is None)
    press(app, "Layout", "Check Dead Space")
    check_screen(app, "Dead Space")
    press(app, "Dead Space", "Close")
    press(app, "Layout", "Printer and Paper Size")
    check_screen(app, "Printer")
    key("Escape")
    wait_for("the printer prompt to close", lambda: window(app, "Printer") is None)
    press(app, "Layout", "Page preview")
    check_screen(app, "Sheet as it will print")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
