#!/usr/bin/env python3
"""The program starts however it is started, and leaves the environment alone.

On a real X display (Xvfb with openbox), three starts of the program, each with
its own folders: as usual; through the system's dynamic loader, as some
wrappers and tools start programs ("ld-linux-x86-64.so.2 quotara"); and with
settings of the user's own for the C library (GLIBC_TUNABLES). Each must show
the frame, then open the guide with Ctrl+7: the desktop's viewer ("xdg-open",
a stand-in that writes down the environment it was given) must see the
environment the program was started with, unchanged. Then the program ends with
Ctrl+9 ("Esci").

Usage: avvio_e_ambiente.py PROGRAM SCRATCH_FOLDER
"""
import json
import os
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from calcolo_sullo_schermo import fail, start_screen, stop, wait_for  # noqa: E402
from tastiera_e_appunti import folders  # noqa: E402


def interpreter(program):
    """The dynamic loader an ELF program names (PT_INTERP), or None."""
    with open(program, "rb") as f:
        elf = f.read()
    if elf[:4] != b"\x7fELF" or elf[4] != 2:  # 64-bit only
        return None
    phoff, = struct.unpack_from("<Q", elf, 0x20)
    phentsize, phnum = struct.unpack_from("<HH", elf, 0x36)
    for i in range(phnum):
        at = phoff + i * phentsize
        kind, = struct.unpack_from("<I", elf, at)
        if kind == 3:  # PT_INTERP
            offset, = struct.unpack_from("<Q", elf, at + 8)
            size, = struct.unpack_from("<Q", elf, at + 32)
            return elf[offset:offset + size].rstrip(b"\0").decode()
    return None


def one_start(screen, name, command, scratch, extra):
    folder = os.path.join(scratch, name)
    data, runtime, tools, _ = folders(folder)
    # The desktop's viewer writes down the environment it was started with.
    seen = os.path.join(folder, "ambiente.json")
    viewer = os.path.join(tools, "xdg-open")
    with open(viewer, "w") as f:
        f.write("#!%s\nimport json, os, sys\njson.dump(dict(os.environ), open(%r, 'w'))\n" % (sys.executable, seen))
    env = dict(screen.env, XDG_DATA_HOME=data, XDG_RUNTIME_DIR=runtime, HOME=folder,
               ASAN_OPTIONS="detect_leaks=0", PATH=tools + os.pathsep + os.environ.get("PATH", ""))
    env.update(extra)
    app = subprocess.Popen(command, env=env, stdout=open(os.path.join(folder, "program.log"), "w"),
                           stderr=subprocess.STDOUT)
    try:
        frame = wait_for(name + ": the frame", lambda: app.poll() is None and (
            screen.windows("--name", "^Quotara - Versione") or [None])[0] or (app.poll() is not None and "ended"))
        if frame == "ended":
            with open(os.path.join(folder, "program.log")) as log:
                fail("%s: the program ended with %s before its frame showed: %s" % (name, app.returncode, log.read()))
        wait_for(name + ": the frame to be active", lambda: screen.active() == frame)
        screen.keys("ctrl+7")
        wait_for(name + ": the guide opened", lambda: os.path.exists(seen) and os.path.getsize(seen) > 0)
        with open(seen) as f:
            given = json.load(f)
        for key in sorted(set(env) | set(given)):
            if env.get(key) != given.get(key):
                fail("%s: the viewer saw %s=%r, the program was started with %r" % (
                    name, key, given.get(key), env.get(key)))
        screen.keys("ctrl+9")
        try:
            app.wait(30)
        except subprocess.TimeoutExpired:
            fail(name + ": the program did not end on Ctrl+9")
        if app.returncode != 0:
            fail("%s: the program ended with %s" % (name, app.returncode))
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()


def main():
    program, scratch = os.path.abspath(sys.argv[1]), sys.argv[2]
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    screen = start_screen(scratch)
    try:
        one_start(screen, "diretto", [program], scratch, {})
        loader = interpreter(program)
        if loader and os.path.exists(loader):
            one_start(screen, "caricatore", [loader, program], scratch, {})
        else:
            print("no dynamic loader named by the program: that start is not tried")
        one_start(screen, "impostazioni", [program], scratch, {"GLIBC_TUNABLES": "glibc.malloc.arena_max=4"})
    finally:
        stop(screen, None)
    print("PASS")


if __name__ == "__main__":
    main()
