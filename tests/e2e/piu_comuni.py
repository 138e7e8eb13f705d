#!/usr/bin/env python3
"""The F24 of several municipalities on a real X display, by keyboard.

Xvfb with openbox, keys from xdotool. One taxpayer with two properties in
COMO and two in DERUTA. For the advance, the balance and the single payment
in turn: "Totali" (Ctrl+2), the taxpayer by its letter, the payment type
chosen on the page (for the advance after "Saldo" was chosen in the frame
and the frame left), "Crea F24 per più comuni", the payment type the frame
shows confirmed with the space bar, both municipalities stored with
"Memorizza", "Compila modello F24", the payer typed and "Compila F24". The
filled form is read back with pdftk: its name, the advance and balance
marks, the tax codes and the amounts of its four rows follow the type the
user saw. No step uses the mouse; every step waits for a window or a
condition, with a deadline.

Usage: piu_comuni.py PROGRAM SCRATCH_FOLDER
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from calcolo_sullo_schermo import fail, start_program, start_screen, stop, wait_for  # noqa: E402
from tastiera_e_appunti import check_pdf, folders, payer_and_compile  # noqa: E402

# Field 14 the property type (1 an office: other buildings, 3 building land),
# fields 19 and 21 the advance and the balance.
ARCHIVE = [
    "ROSSI MARIO;VIA A 1;COMO;2026;1.000,00;1;5;0;0,00;12;6;6;100;1;0;20,00;20,00;0,00;10,00;0,00;10,00;0,00;0;0;0;"
    "3961;0;C933",
    "ROSSI MARIO;LOTTO 2;COMO;2026;1.000,00;1;5;0;0,00;12;6;6;100;3;0;10,00;10,00;0,00;5,00;0,00;5,00;0,00;0;0;0;"
    "3960;0;C933",
    "ROSSI MARIO;VIA B 3;DERUTA;2026;1.000,00;1;5;0;0,00;12;6;6;100;1;0;24,00;24,00;0,00;12,00;0,00;12,00;0,00;0;0;0;"
    "3961;0;D279",
    "ROSSI MARIO;LOTTO 4;DERUTA;2026;1.000,00;1;5;0;0,00;12;6;6;100;3;0;12,00;12,00;0,00;6,00;0,00;6,00;0,00;0;0;0;"
    "3960;0;D279",
]

# Per payment type: the name in the file, the marks, the four amounts.
ROWS = [("C933", "3961"), ("C933", "3960"), ("D279", "3961"), ("D279", "3960")]
EXPECTED = {
    "acconto": ("X", "", ["10", "5", "12", "6"]),
    "saldo": ("", "X", ["10", "5", "12", "6"]),
    "unico": ("X", "X", ["20", "10", "24", "12"]),
}


def form_fields(path):
    """FieldName -> FieldValue of the filled form, as pdftk reads it."""
    out = subprocess.run(["pdftk", path, "dump_data_fields_utf8"], capture_output=True, text=True).stdout
    fields, name = {}, None
    for line in out.splitlines():
        if line.startswith("FieldName: "):
            name = line[len("FieldName: "):]
            fields.setdefault(name, "")
        elif line.startswith("FieldValue: ") and name is not None:
            fields[name] = line[len("FieldValue: "):]
    return fields


def check_form(path, kind):
    acc, sal, amounts = EXPECTED[kind]
    if not os.path.basename(path) == "f24tasi_ROSSI MARIO_D279_%s_2026-compilato.pdf" % kind:
        fail("the form opened is not the %s one: %s" % (kind, path))
    check_pdf(path)
    f = form_fields(path)
    for n, ((code, tribute), amount) in enumerate(zip(ROWS, amounts), start=1):
        got = ("".join(f.get("coca%d%d" % (n, k), "") for k in range(1, 5)), f.get("cotri%d" % n),
               f.get("acc%d" % n), f.get("sal%d" % n), f.get("imu%d" % n))
        if got != (code, tribute, acc, sal, amount):
            fail("row %d of the %s form is %r, not %r" % (n, kind, got, (code, tribute, acc, sal, amount)))
    total = str(sum(int(a) for a in amounts))
    if f.get("totimu") != total:
        fail("the %s form's total is %r, not %s" % (kind, f.get("totimu"), total))


def compile_form(screen, opened, before):
    """The payer typed and "Compila F24": the window and the files opened since
    the first `before`."""
    f24 = payer_and_compile(screen)
    lines = wait_for("the filled form to be opened", lambda: [
        l for l in (open(opened).read().split("\n") if os.path.exists(opened) else []) if l][before:], timeout=30)
    return f24, lines


def main():
    program, scratch = sys.argv[1], sys.argv[2]
    data, runtime, tools, opened = folders(scratch)
    with open(os.path.join(data, "quotara", "tasi.dat"), "wb") as f:
        f.write("".join(l + "\r\n" for l in ARCHIVE).encode("cp1252"))

    screen = start_screen(scratch)
    app = None
    try:
        app = start_program(screen, program, scratch, data, runtime, path=tools)
        frame = wait_for("the frame window", lambda: (screen.windows("--name", "^Quotara - Versione") or [None])[0])
        wait_for("the frame to be the active window", lambda: screen.active() == frame)
        forms = 0
        for kind in ("acconto", "saldo", "unico"):
            # A fresh totals page: the taxpayer by its letter (COMO is shown
            # first), then on to the payment type of the page.
            screen.keys("ctrl+2")
            screen.keys("r")
            screen.keys(*["Tab"] * 6)  # Combo2, Combo3, the list, "Soluzione unica", "più comuni", the type
            if kind == "saldo":
                screen.keys("Down")
            if kind == "acconto":
                # The road where the memo frame kept its own choice: "Saldo"
                # chosen in the frame, the frame left, "Acconto" chosen on the
                # page; the frame must come back showing "Acconto".
                screen.keys("shift+Tab", "space", "Tab", "Right")  # into the frame, "Saldo"
                screen.keys("shift+Tab", "space", "Tab", "Left")  # back on the page, "Acconto"
            screen.keys("shift+Tab", "space")  # "Crea F24 per più comuni"
            if kind == "unico":
                screen.keys("shift+Tab", "space")  # "Soluzione unica", once the memo frame shows
            # The type the memo frame shows, confirmed as the user sees it.
            screen.keys("Tab", "space")
            screen.run("import", "-window", "root", os.path.join(scratch, "memo-%s.png" % kind))
            screen.keys("Tab", "space")  # "Memorizza" COMO
            # Back to the municipality (the type, "più comuni" or "Soluzione
            # unica", the list, the years), DERUTA by its letter, and again.
            back = 6 if kind != "unico" else 5
            screen.keys(*["shift+Tab"] * back)
            screen.keys("d")
            screen.keys(*["Tab"] * back)
            screen.keys("space")  # "Memorizza" DERUTA
            screen.keys("Tab", "space")  # "Compila modello F24"
            f24, lines = compile_form(screen, opened, forms)
            forms += len(lines)
            if len(lines) != 1:
                fail("the %s run opened %r" % (kind, lines))
            check_form(lines[0], kind)
            print("opened: " + lines[0])
            screen.run("import", "-window", "root", os.path.join(scratch, "f24-%s.png" % kind))
            screen.keys("Tab", "space")  # "Chiudi"
            wait_for("the F24 window to close", lambda: f24 not in screen.windows("--name", "^Compilazione F24$"))
            wait_for("the frame to be active again", lambda: screen.active() == frame)
    finally:
        stop(screen, app)


if __name__ == "__main__":
    main()
