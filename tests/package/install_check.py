"""Checks of an installed tavlo: the window shows the game, the man pages
render. Shared by the package's test and the fresh Debian root's."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
import xsession  # noqa: E402

# Mid-frame moments of the attract mode's first four frames, as the window's
# own tests take them.
ATTRACT_FRAME = 20 * 0.025 + 1001 / 60000
ATTRACT_TIMES = [(k + 0.5) * ATTRACT_FRAME for k in range(4)]


def window_shows_the_game(tavlo, tavlo_sim, tries=20):
    """Starts the command tavlo (a list) on a display of its own and waits
    until its window, named tavlo, shows one of the attract mode's first
    frames exactly as tavlo_sim draws them. Returns None, or what went wrong."""
    xsession.TAVLO_SIM = tavlo_sim
    frames, _ = xsession.sim_frames(ATTRACT_TIMES)
    display = xsession.Display()
    try:
        xsession.TAVLO = tavlo[0]
        window = xsession.Tavlo(display, *tavlo[1:])
        try:
            best = None
            for _ in range(tries):
                view = xsession.framebuffer_view(window.screenshot(), 480)
                counts = [xsession.differing(view, f) for f in frames]
                if min(counts) == 0:
                    return None
                best = counts if best is None else min(best, counts)
                time.sleep(0.1)
            return f"the window matches none of the attract frames; pixels differing: {best}"
        finally:
            window.stop()
    finally:
        display.stop()


def man_page(command):
    """The page as man renders it, in plain text."""
    env = dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="", LC_ALL="C.UTF-8")
    run = subprocess.run(command, capture_output=True, text=True, env=env, timeout=60)
    return run.returncode, run.stdout + run.stderr
