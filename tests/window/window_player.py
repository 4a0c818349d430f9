"""A player at the window's keyboard: it reads the board and the message line
from the window's pixels as a person reads the screen, the sequence from the
program's output, and presses keys with xdotool (XTest), waiting on what the
screen shows, never on the clock.

Where to look comes from the simulated console's pictures of the same
screens: for each pad a pixel that only that pad's light changes, and for
the message line a pixel of the start prompt.
"""
import ctypes
import re
import threading
import time

import xsession

KEY_FOR_CODE = {"0": "y", "1": "x", "2": "b", "3": "a"}
# The attract mode lights them clockwise from red: red, green, yellow, blue.
ATTRACT_ORDER = ["0", "1", "3", "2"]
ATTRACT_FRAME = 20 * 0.025 + 1001 / 60000
SEQUENCE = r"Sequence is ([0-3]{15}) \n"
# How long a reading must hold to count (s): less than a field.
STEADY_S = 0.012


def probes(pal):
    """{code: ((x, y), colour)} for the pads lit and ((x, y), colour) for the
    start prompt, in framebuffer pixels, from tavlo-sim's pictures."""
    args = ["--tv", "pal"] if pal else []
    rows = 528 if pal else 480
    lit, _ = xsession.sim_frames([(k + 0.5) * ATTRACT_FRAME for k in range(4)], args=args)
    # The unlit board and an empty message line: a game's first second.
    unlit = xsession.sim_frames([1.6], "1s tap A\n", args)[0][0]
    pads = {}
    for k, code in enumerate(ATTRACT_ORDER):
        own = [(x, y) for y in range(rows) for x in range(0, 640, 2)
               if lit[k][y][x] != unlit[y][x] and all(lit[j][y][x] == unlit[y][x] for j in range(4) if j != k)]
        assert own, f"no pixel of pad {code} alone"
        x, y = own[len(own) // 2]
        pads[code] = ((x, y), lit[k][y][x])
    shown = [(x, y) for y in range(380, rows) for x in range(0, 640, 2)
             if all(f[y][x] == lit[0][y][x] for f in lit) and lit[0][y][x] != unlit[y][x]]
    assert shown, "no pixel of the start prompt"
    x, y = shown[len(shown) // 2]
    return rows, pads, ((x, y), lit[0][y][x])


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int)]


# Xlib's own handler ends the process on an error, as when the window goes
# while a pixel is read: this one lets the read fail instead.
X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)


def _xlib():
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
    x11.XSetErrorHandler(ctypes.cast(X_ERROR_HANDLER, ctypes.c_void_p))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


class ScreenReader:
    """Reads the probe pixels of the window every few milliseconds on a
    thread of its own and keeps each change: ("lit", code or None) for the
    board, ("prompt", True or False) for the message line."""

    def __init__(self, tavlo, pal):
        self.rows, self.pads, self.prompt = probes(pal)
        self.tavlo = tavlo
        self.events = []
        self.cond = threading.Condition()
        self.running = True
        self.x11 = _xlib()
        self.dpy = self.x11.XOpenDisplay(tavlo.display.name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open the display")
        self.size = tavlo.geometry()
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def stop(self):
        self.running = False
        self.thread.join()
        self.x11.XCloseDisplay(self.dpy)

    def _shows(self, where, colour):
        w, h = self.size
        x0, y0, pw, ph = xsession.picture_rect(w, h)
        x = x0 + (2 * where[0] + 1) * pw // 1280
        y = y0 + (2 * where[1] + 1) * ph // (2 * self.rows)
        img = self.x11.XGetImage(self.dpy, int(self.tavlo.window), x, y, 1, 1, 0xFFFFFFFF, 2)
        if not img:
            return False  # the window is gone
        p = self.x11.XGetPixel(img, 0, 0)
        self.x11.XDestroyImage(img)
        return ((p >> 16) & 255, (p >> 8) & 255, p & 255) == colour

    def _run(self):
        # A change counts once it has held for a while: every picture the
        # game shows stays a field or more, and a read can catch the window
        # between two of its updates.
        board, prompt = "?", "?"
        seen, since = None, 0.0
        while self.running:
            now = (next((c for c, (xy, colour) in self.pads.items() if self._shows(xy, colour)), None),
                   self._shows(*self.prompt))
            t = time.monotonic()
            if now != seen:
                seen, since = now, t
            elif t - since >= STEADY_S:
                with self.cond:
                    if now[0] != board:
                        board = now[0]
                        self.events.append(("lit", board))
                    if now[1] != prompt:
                        prompt = now[1]
                        self.events.append(("prompt", prompt))
                    self.cond.notify_all()
            time.sleep(0.003)

    def mark(self):
        with self.cond:
            return len(self.events)

    def wait(self, condition, what, timeout=40):
        """Waits until condition(events) is true; returns its value."""
        deadline = time.monotonic() + timeout
        with self.cond:
            while True:
                value = condition(self.events)
                if value:
                    return value
                left = deadline - time.monotonic()
                if left <= 0 or self.tavlo.proc.poll() is not None:
                    raise AssertionError(f"waited in vain for {what}; last seen: {self.events[-12:]}")
                self.cond.wait(min(left, 0.1))


class Player:
    """Plays the window's games from its screen and output."""

    def __init__(self, tavlo, pal=False):
        self.tavlo = tavlo
        self.screen = ScreenReader(tavlo, pal)
        self.sequences = 0

    def stop(self):
        self.screen.stop()

    def hold(self, key, until, what):
        """Key down until `until(events since)` holds (the game saw it), then up."""
        mark = self.screen.mark()
        self.tavlo.display.run("xdotool", "keydown", key)
        try:
            self.screen.wait(lambda ev: until(ev[mark:]), what)
        finally:
            self.tavlo.display.run("xdotool", "keyup", key)

    def start_game(self):
        """From the attract mode, A; returns the game's sequence. self.mark is
        then where the game's own pictures begin: just after the prompt went,
        whenever this thread comes to look."""
        self.screen.wait(lambda ev: ("prompt", True) in ev[-1:] or self._prompt_now(ev), "the start prompt")
        begun = self.screen.mark()
        self.hold("a", lambda ev: ("prompt", False) in ev, "the game to begin")
        with self.screen.cond:
            self.mark = begun + self.screen.events[begun:].index(("prompt", False)) + 1
        self.sequences += 1
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            found = re.findall(SEQUENCE, self.tavlo.out())
            if len(found) >= self.sequences:
                return found[self.sequences - 1]
            time.sleep(0.02)
        raise AssertionError(f"no sequence line: {self.tavlo.out()!r}")

    @staticmethod
    def _prompt_now(events):
        shown = [e[1] for e in events if e[0] == "prompt"]
        return bool(shown) and shown[-1]

    @staticmethod
    def _board_now(events):
        lit = [e[1] for e in events if e[0] == "lit"]
        return lit[-1] if lit else None

    def play_round(self, seq, r, wrong_at=0):
        """Watches round r's r pads, then presses them back; at press
        `wrong_at` (from 1) the colour after the right one instead."""
        mark = self.mark
        self.screen.wait(lambda ev: len([e for e in ev[mark:] if e[0] == "lit" and e[1]]) >= r
                         and not self._board_now(ev), f"round {r}'s {r} pads")
        shown = "".join(e[1] for e in self.screen.events[mark:] if e[0] == "lit" and e[1])
        assert shown == seq[:r], f"round {r} showed {shown}, the sequence says {seq[:r]}"
        for k in range(r):
            code = seq[k] if k + 1 != wrong_at else str((int(seq[k]) + 1) % 4)
            self.hold(KEY_FOR_CODE[code], lambda ev, c=code: ("lit", c) in ev, f"pad {code} to light")
            if k + 1 == wrong_at:
                return
            self.screen.wait(lambda ev: not self._board_now(ev), f"pad {code} to go dark")
        self.mark = self.screen.mark()

    def play(self, rounds, wrong_at=0):
        """A game from the attract mode: `rounds` rounds, the last of them
        lost at press `wrong_at` if given; returns the sequence."""
        self.seq = self.start_game()
        for r in range(1, rounds + 1):
            self.play_round(self.seq, r, wrong_at if r == rounds else 0)
        return self.seq

    def wait_loss_shown(self):
        """Called as a wrong press's pad lights: it goes dark, and a second
        later the right one lights with "You Lost!"."""
        mark = self.screen.mark()

        def shown(events):
            lit = [e[1] for e in events[mark:] if e[0] == "lit"]
            return None in lit and any(lit[lit.index(None) + 1:])
        self.screen.wait(shown, "the loss display")

    def wait_attract(self, timeout=40):
        self.screen.wait(self._prompt_now, "the attract mode", timeout)
