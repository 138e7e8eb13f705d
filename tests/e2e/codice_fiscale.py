#!/usr/bin/env python3
"""The fiscal-code window on a real X display, by keyboard.

Xvfb with openbox, keys from xdotool, the clipboard written and read with
xclip. "Strumenti" (Ctrl+6), "Calcola Codice Fiscale" reached with Tab and
pressed with the space bar; a surname with a marked letter (MUÑOZ) pasted
with Ctrl+V, the first name, the birth date and the sex typed, and LIVO,
which names a municipality of Como and one of Trento. The pick list opens
with the first row highlighted; Esc closes it and computes nothing; asked
again, Down and Enter take LIVO (TN). The code is the one of E624, the
province TN; "Chiudi e copia negli appunti il codice fiscale" puts it on the
clipboard and the frame comes back. No step uses the mouse; every step waits
for a window or a condition, with a deadline.

Usage: codice_fiscale.py PROGRAM SCRATCH_FOLDER
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from calcolo_sullo_schermo import fail, start_program, start_screen, stop, wait_for  # noqa: E402
from tastiera_e_appunti import clipboard, folders, set_clipboard  # noqa: E402

# MUÑOZ ANNA, a woman born on 1 January 1980 in LIVO (TN), E624: Ñ counts as
# N (M N Z), the day 01 + 40, the check character of the other 15 is L.
CODE = "MNZNNA80A41E624L"


def window(screen, title):
    """The window titled `title`, once it is the active one."""
    found = wait_for('the window "%s"' % title, lambda: (screen.windows("--name", "^%s$" % title) or [None])[0])
    wait_for('the window "%s" to be active' % title, lambda: screen.active() == found)
    return found


def pick_list(screen, scratch, name):
    """The pick list of places sharing a name, active: the window, after a
    screenshot named `name`."""
    found = window(screen, "Comuni con lo stesso nome")
    screen.run("import", "-window", "root", os.path.join(scratch, name + ".png"))
    return found


def main():
    program, scratch = sys.argv[1], sys.argv[2]
    data, runtime, tools, _ = folders(scratch)
    screen = start_screen(scratch)
    app = None
    try:
        app = start_program(screen, program, scratch, data, runtime, path=tools)
        frame = window(screen, "Quotara - Versione.*")
        screen.keys("ctrl+6")  # "Strumenti"
        # The backup, restore and two import buttons, the municipality code, the fiscal code.
        screen.keys(*["Tab"] * 5)
        screen.keys("space")
        codice = window(screen, "Calcolo Codice Fiscale")

        set_clipboard(screen, "Muñoz")
        screen.keys("ctrl+v")
        screen.keys("Return")
        screen.type("anna")
        screen.keys("Return")
        screen.type("01011980")
        screen.keys("Return")
        screen.type("f")
        screen.keys("Return")
        screen.type("livo")
        screen.keys("Return")  # on to "Calcola Codice Fiscale"
        screen.keys("Return")
        scelta = pick_list(screen, scratch, "scelta")
        # Esc takes no row: nothing computed, back in the fiscal-code window.
        screen.keys("Escape")
        wait_for("the pick list to close", lambda: scelta not in screen.windows("--name", "^Comuni con lo stesso nome$"))
        wait_for("the fiscal-code window to be active again", lambda: screen.active() == codice)
        screen.keys("Return", "Return")  # from the place on to the button, and pressed
        scelta = pick_list(screen, scratch, "scelta-di-nuovo")
        screen.keys("Down")
        screen.run("import", "-window", "root", os.path.join(scratch, "scelta-tn.png"))
        screen.keys("Return")
        wait_for("the pick list to close", lambda: scelta not in screen.windows("--name", "^Comuni con lo stesso nome$"))
        wait_for("the fiscal-code window to be active again", lambda: screen.active() == codice)
        screen.run("import", "-window", "root", os.path.join(scratch, "codice.png"))

        # The code box, then the close button that copies.
        screen.keys("Tab", "Tab", "space")
        wait_for("the fiscal-code window to close",
                 lambda: codice not in screen.windows("--name", "^Calcolo Codice Fiscale$"))
        wait_for("the frame to be active again", lambda: screen.active() == frame)
        if clipboard(screen) != CODE:
            fail("the clipboard holds %r, not %s" % (clipboard(screen), CODE))
        print("code: " + CODE)
    finally:
        stop(screen, app)


if __name__ == "__main__":
    main()
