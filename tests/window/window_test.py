"""tavlo in a window: the real program on an X display of the test's own,
driven with keys, its window compared with the simulated console's
framebuffer for the same moment of the game."""
import os
import re
import shutil
import signal
import stat
import subprocess
import tempfile
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import ATTRACT_FRAME, ATTRACT_TIMES, Display, Tavlo, differing, framebuffer_view, sim_frames  # noqa: E402

# Colour codes and the keys of their buttons: Y red, X green, B blue, A yellow.
KEY_FOR_CODE = {"0": "y", "1": "x", "2": "b", "3": "a"}
SIM_KEY_FOR_CODE = {"0": "Y", "1": "X", "2": "B", "3": "A"}
SEQUENCE = r"Sequence is ([0-3]{15}) \n"
# The line the window writes when the game leaves for the loader.
LEFT_BY = "tavlo: {} left the game for the console's loader, so the program ends\n"
# What the window says of a sound device that plays slower than the game
# (SDL's dummy driver does), beside what a test looks for.
SOUND_NOTE = "tavlo: sound: "


def said(tavlo):
    """The window's standard error, its notes on the sound device left out."""
    return "".join(line for line in tavlo.err().splitlines(keepends=True) if not line.startswith(SOUND_NOTE))
# The window's calendar time at start in the tests that match its game.
CLOCK = 1767225600


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.stop)

    def start(self, *args):
        t = Tavlo(self.display, *args)
        self.addCleanup(t.stop)
        return t

    def assertShows(self, tavlo, frames, rows=480, timeout=20):
        """The window shows one of the framebuffers, exactly; returns which.
        A screenshot may catch a picture half copied, or the window not yet
        redrawn at its new size: it is taken until one matches, its
        surround black."""
        best = None
        deadline = time.monotonic() + timeout
        while True:
            shot = tavlo.screenshot()
            surround_black = xsession.outside_picture_black(shot)
            if surround_black:
                view = framebuffer_view(shot, rows)
                counts = [differing(view, f) for f in frames]
                k = min(range(len(frames)), key=counts.__getitem__)
                if counts[k] == 0:
                    return k
                best = counts if best is None else min(best, counts)
            if time.monotonic() > deadline:
                self.assertTrue(surround_black, "the picture's surround is not black")
                self.fail(f"the window matches none of the framebuffers; pixels differing: {best}")
            time.sleep(0.05)

    def attract_frames(self, *sim_args):
        frames, _ = sim_frames(ATTRACT_TIMES, args=sim_args)
        self.assertEqual(len({repr(f) for f in frames}), 4, "the four attract frames should differ")
        return frames

    def start_game(self, *args):
        """The program on a calendar clock of the test's own: the sequence a
        game draws depends only on the console second A was pressed in."""
        return self.start("--clock", str(CLOCK), *args), time.monotonic()

    def play_to_input_phase(self, tavlo):
        """Press A; returns the sequence once round 1's demonstration is over:
        the window showed the message line cleared, its one colour lit, then
        the unlit board."""
        tavlo.wait_attract()
        tavlo.tap("a")
        m, at = tavlo.wait_output(SEQUENCE)
        tavlo.wait_demonstration_over()
        return m.group(1), at

    def matching_sim_clock(self, seq, started, seen):
        """The calendar time for tavlo-sim at which its game, started by A at
        1 s, draws the same sequence as the window's game on CLOCK did: A was
        pressed in one of the console seconds the window had run when its
        sequence was `seen`. Console time starts after `started` and never
        runs ahead of real time, so the latest second comes first: one run of
        tavlo-sim or two, however long a loaded machine took to get there."""
        script = "1s tap A\n"
        ran = int(seen - started) + 1
        for start in range(CLOCK + ran, CLOCK - 2, -1):
            _, out = sim_frames([2.0], script, ["--clock", str(start)])
            m = re.search(SEQUENCE, out)
            if m and m.group(1) == seq:
                return start
        self.fail(f"no calendar time gives the sequence {seq}")

    # -- the attract mode --------------------------------------------------

    def test_title_attract_pads_and_prompt(self):
        frames = self.attract_frames()
        tavlo = self.start()
        self.assertEqual(tavlo.geometry(), (1280, 960), "the window starts at twice 640 x 480")
        seen = {self.assertShows(tavlo, frames)}
        # Five looks at least, and on until a second frame is seen: a look
        # slowed by the machine's load can come a whole cycle later.
        shots, deadline = 1, time.monotonic() + 20
        while shots < 5 or (len(seen) < 2 and time.monotonic() < deadline):
            time.sleep(ATTRACT_FRAME / 2)
            seen.add(self.assertShows(tavlo, frames))
            shots += 1
        self.assertGreater(len(seen), 1, "the lit pad moves on")
        self.assertEqual(tavlo.out(), "")

    def test_pal_picture_keeps_four_by_three(self):
        frames = self.attract_frames("--tv", "pal")
        tavlo = self.start("--tv", "pal")
        self.assertEqual(tavlo.geometry(), (1280, 960), "528 rows shown 4:3")
        self.assertShows(tavlo, frames, rows=528)

    def test_resized_window_keeps_four_by_three(self):
        frames = self.attract_frames()
        tavlo = self.start("--scale", "1")
        # All of the window on the screen, where a screenshot sees it.
        self.display.run("xdotool", "windowmove", "--sync", tavlo.window, "0", "0")
        for size in [(1000, 500), (700, 900), (1111, 833)]:
            with self.subTest(size=size):
                self.display.run("xdotool", "windowsize", "--sync", tavlo.window, *map(str, size))
                self.wait_geometry(tavlo, size)
                self.assertEqual(tavlo.geometry(), size)
                self.assertShows(tavlo, frames)

    def test_full_screen_with_f11_and_alt_enter(self):
        # Each step's time as it goes, so that a run cut short shows where it was.
        begun = time.monotonic()

        def step(what):
            print(f"{time.monotonic() - begun:7.2f} s  {what}", file=sys.stderr, flush=True)
        # Full screen needs a window manager to grant it.
        step("the window manager")
        wm = subprocess.Popen(["evilwm"], env=self.display.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (wm.terminate(), wm.wait()))
        self.wait_root_property("_NET_SUPPORTING_WM_CHECK", "window id", "no window manager came up")
        step("tavlo")
        tavlo, started = self.start_game("--scale", "1", "--console-text")
        self.wait_root_property("_NET_CLIENT_LIST", hex(int(tavlo.window)), "the window manager does not manage tavlo")
        step("to the input phase")
        seq, seen = self.play_to_input_phase(tavlo)
        # The unlit board, the message line cleared, the sequence on top.
        step(f"the calendar time of the sequence {seq}")
        clock = self.matching_sim_clock(seq, started, seen)
        step("tavlo-sim's picture")
        frames, _ = sim_frames([4.0], "1s tap A\n", ["--clock", str(clock)])
        for toggle, size in [("F11", (1600, 1200)), ("F11", (640, 480)), ("alt+Return", (1600, 1200)),
                             ("alt+Return", (640, 480))]:
            step(f"{toggle} to {size[0]} x {size[1]}")
            with self.subTest(toggle=toggle, size=size):
                if toggle == "F11":
                    tavlo.tap("F11")
                else:
                    self.display.run("xdotool", "keydown", "alt")
                    tavlo.tap("Return")
                    self.display.run("xdotool", "keyup", "alt")
                self.wait_geometry(tavlo, size)
                self.assertEqual(tavlo.geometry(), size)
                self.assertShows(tavlo, frames)
                self.assertIsNone(tavlo.proc.poll(), "Alt+Enter is not Start")
        step("done")

    def wait_root_property(self, name, text, what, timeout=20):
        deadline = time.monotonic() + timeout
        while text not in self.display.run("xprop", "-root", name, check=False).stdout:
            self.assertLess(time.monotonic(), deadline, what)
            time.sleep(0.02)

    def wait_geometry(self, tavlo, size, timeout=20):
        """Until the window has the size (the window manager and the program
        take their time under load); the caller asserts it."""
        deadline = time.monotonic() + timeout
        while tavlo.geometry() != size and time.monotonic() < deadline:
            time.sleep(0.02)

    # -- a game ------------------------------------------------------------

    def test_a_starts_a_game_and_prints_its_sequence(self):
        tavlo = self.start()
        tavlo.wait_attract()
        self.assertEqual(tavlo.out(), "")
        tavlo.tap("a")
        m, _ = tavlo.wait_output(SEQUENCE, timeout=5)
        self.assertEqual(tavlo.out(), m.group(0), "one line for the new game")
        self.assertIsNone(tavlo.proc.poll())

    def test_title_bar_shows_the_round_and_the_best(self):
        # A game lost at round 3's first press, as tavlo-sim's player played
        # it, replayed in the window.
        record = os.path.join(self.display_dir(), "lost.script")
        subprocess.run([xsession.TAVLO_SIM, "--autoplay", "lose:3:1", "--record", record], check=True,
                       capture_output=True, timeout=60)
        tavlo = self.start("--script", record)
        titles = []
        # The countdown on screen too, right of the message line: white
        # cells of text there while it runs.
        caption_white = []
        deadline = time.monotonic() + 60
        while tavlo.proc.poll() is None and time.monotonic() < deadline:
            got = subprocess.run(["xdotool", "getwindowname", tavlo.window], capture_output=True,
                                 env=dict(self.display.env, LC_ALL="C.UTF-8"), timeout=30)
            title = got.stdout.decode("utf-8", "replace").rstrip("\n")
            if got.returncode == 0 and (not titles or titles[-1] != title):
                titles.append(title)
                if title.endswith("in 12 s"):
                    view = framebuffer_view(tavlo.screenshot(), 480)
                    caption_white.append(sum(p == (255, 255, 255) for row in view[432:448] for p in row[448:]))
            time.sleep(0.05)
        self.assertEqual(tavlo.wait(5), 0, tavlo.err())
        # The loss display counts down, a second at a time, to the attract
        # mode's first look at the controller.
        countdown = [f"tavlo \u00b7 best 2 \u00b7 next game in {s} s" for s in range(15, 0, -1)]
        self.assertEqual(titles, ["tavlo", "tavlo \u00b7 round 1 \u00b7 best 0", "tavlo \u00b7 round 2 \u00b7 best 1",
                                  "tavlo \u00b7 round 3 \u00b7 best 2", *countdown, "tavlo \u00b7 best 2"])
        self.assertEqual(len(caption_white), 1)
        self.assertGreater(caption_white[0], 100, "the countdown's text beside the message line")

    def display_dir(self):
        d = tempfile.mkdtemp(prefix="tavlo-window-title-")
        self.addCleanup(shutil.rmtree, d, True)
        return d

    def test_reset_prints_reset_and_leaves(self):
        for key in ["r", "BackSpace"]:
            with self.subTest(key=key):
                tavlo = self.start()
                tavlo.wait_attract()
                tavlo.tap(key)
                self.assertEqual(tavlo.wait(10), 0)
                self.assertEqual(tavlo.out(), "RESET!\n")
                # The window says why it closed, beside the console's text.
                self.assertEqual(said(tavlo), LEFT_BY.format("Reset"))

    def test_start_leaves_with_a_line_that_says_so(self):
        tavlo = self.start()
        seq, _ = self.play_to_input_phase(tavlo)
        tavlo.tap("Return")
        self.assertEqual(tavlo.wait(5), 0)
        self.assertEqual(tavlo.out(), f"Sequence is {seq} \n")
        self.assertEqual(said(tavlo), LEFT_BY.format("Start"))

    # -- the console's text on the picture or off it --------------------------

    def game_picture(self, *args):
        """A game started in the window, and tavlo-sim's framebuffer for its
        round 1 input phase, whose one line of text is the sequence."""
        tavlo, started = self.start_game(*args)
        seq, seen = self.play_to_input_phase(tavlo)
        clock = self.matching_sim_clock(seq, started, seen)
        (frame,), out = sim_frames([4.0], "1s tap A\n", ["--clock", str(clock)])
        self.assertEqual(out, f"Sequence is {seq} \n")
        # The first game's one line is the framebuffer's first 16 rows,
        # above every picture: without it they are black.
        off = [[(0, 0, 0)] * 640 for _ in range(16)] + frame[16:]
        self.assertNotEqual(off, frame, "the sequence's line is on the console's picture")
        return tavlo, seq, frame, off

    def kept_settings(self):
        with open(os.path.join(self.display.config_home, "tavlo", "settings"), encoding="utf-8") as f:
            return f.read()

    def test_the_consoles_text_is_off_the_picture_until_t_and_t_is_kept(self):
        tavlo, seq, frame, off = self.game_picture()
        self.assertShows(tavlo, [off])
        tavlo.tap("t")
        self.assertShows(tavlo, [frame])
        self.assertIn("console_text=1\n", self.kept_settings())
        self.assertEqual(tavlo.out(), f"Sequence is {seq} \n", "standard output has the text either way")
        tavlo.tap("Escape")
        self.assertEqual(tavlo.wait(5), 0)
        # The next run shows it from the start; T takes it off again.
        tavlo, _, frame, off = self.game_picture()
        self.assertShows(tavlo, [frame])
        tavlo.tap("t")
        self.assertShows(tavlo, [off])
        self.assertIn("console_text=0\n", self.kept_settings())
        tavlo.tap("Escape")
        self.assertEqual(tavlo.wait(5), 0)
        # --console-text shows it for its run alone.
        tavlo, _, frame, off = self.game_picture("--console-text")
        self.assertShows(tavlo, [frame])
        self.assertIn("console_text=0\n", self.kept_settings())

    # -- the loss display and the ways to end at once -----------------------

    def lose_and_end(self, end):
        # The console's picture exactly, its text too.
        tavlo, started = self.start_game("--console-text")
        seq, seen = self.play_to_input_phase(tavlo)
        wrong = "1" if seq[0] != "1" else "2"
        # The loss display: the expected pad lit and "You Lost!" for 15 s,
        # after the pressed pad's 0.5 s and a pause of 1 s. Its picture is
        # made while the game waits for the press, so that the window is
        # looked at well within those 15 s.
        clock = self.matching_sim_clock(seq, started, seen)
        script = f"1s tap A\n4s tap {SIM_KEY_FOR_CODE[wrong]}\n"
        frames, out = sim_frames([4 + 2.5], script, ["--clock", str(clock)])
        self.assertEqual(out, f"Sequence is {seq} \n")
        tavlo.tap(KEY_FOR_CODE[wrong])
        self.assertShows(tavlo, frames)
        self.assertIsNone(tavlo.proc.poll(), "still in the loss display")
        asked = time.monotonic()
        end(tavlo)
        self.assertEqual(tavlo.wait(5), 0)
        self.assertLess(time.monotonic() - asked, 1.0, "it ended at once, not after the display")

    def test_closing_the_window_during_the_loss_display_ends_at_once(self):
        self.lose_and_end(lambda t: t.close_window())

    def test_sigterm_during_the_loss_display_ends_at_once(self):
        self.lose_and_end(lambda t: t.proc.send_signal(signal.SIGTERM))

    def test_ctrl_c_during_the_loss_display_ends_at_once(self):
        self.lose_and_end(lambda t: t.proc.send_signal(signal.SIGINT))

    def test_escape_during_the_loss_display_ends_at_once(self):
        self.lose_and_end(lambda t: t.tap("Escape"))

    def test_sighup_during_the_loss_display_ends_at_once(self):
        self.lose_and_end(lambda t: t.proc.send_signal(signal.SIGHUP))


class NoDisplayTest(unittest.TestCase):
    # A socket in a folder that does not exist: no X server can ever be
    # there, whatever displays other programs run.
    UNREACHABLE = "/nonexistent/tavlo-test/x11-socket:0"

    def test_without_a_display_one_line_and_status_1(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        for name, display in [("unset", None), ("unreachable", self.UNREACHABLE)]:
            with self.subTest(display=name):
                run = subprocess.run([xsession.TAVLO], env=env if display is None else dict(env, DISPLAY=display),
                                     capture_output=True, text=True, timeout=30)
                self.assertEqual(run.returncode, 1)
                self.assertEqual(run.stdout, "")
                lines = run.stderr.splitlines()
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertIn("DISPLAY is not set" if display is None else f"display {display};", lines[0])
                self.assertIn("; build/platform/sim/tavlo-sim runs the game without one", lines[0])
                self.assertNotIn("KMSDRM", lines[0])


class SmallDisk:
    """A tmpfs of 1 MiB at a fresh folder, in a mount namespace that a
    process of the test's own holds open: tavlo runs in it through nsenter,
    and the test reads it through the holder's /proc root."""

    def __init__(self, prepare):
        """prepare: shell commands run on the new disk, $DISK its folder."""
        self.dir = tempfile.mkdtemp(prefix="tavlo-disk-")
        script = f'set -e; mount -t tmpfs -o size=1m tmpfs "$DISK"; {prepare}; echo ready; exec sleep 600'
        self.holder = subprocess.Popen(["unshare", "-m", "--propagation", "private", "sh", "-c", script],
                                       env=dict(os.environ, DISK=self.dir), stdout=subprocess.PIPE, text=True)
        if self.holder.stdout.readline() != "ready\n":
            raise RuntimeError("the small disk could not be made")
        self.prefix = ["nsenter", "-t", str(self.holder.pid), "-m", "--"]

    def path(self, name):
        return os.path.join(self.dir, name)

    def seen(self, name=""):
        """A path of the disk, as the test sees it from outside."""
        return f"/proc/{self.holder.pid}/root{self.dir}/{name}"

    def close(self):
        self.holder.kill()
        self.holder.wait()
        os.rmdir(self.dir)


class TimingLogTest(unittest.TestCase):
    """--timing-log: the log appears whole when tavlo ends; one that cannot
    be written is one line on stderr, status 2, and the old file stays."""

    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.stop)

    def start(self, *args, prefix=()):
        t = Tavlo(self.display, *args, prefix=prefix)
        self.addCleanup(t.stop)
        # The game draws only once the stop signals are caught.
        deadline = time.monotonic() + 20
        while not any(p != (0, 0, 0) for row in framebuffer_view(t.screenshot(), 480) for p in row):
            self.assertLess(time.monotonic(), deadline, "the game drew nothing")
            time.sleep(0.05)
        return t

    def test_appears_whole_when_tavlo_ends(self):
        log = os.path.join(tempfile.mkdtemp(prefix="tavlo-log-"), "log.txt")
        with open(log, "w") as f:
            f.write("old")
        tavlo = self.start("--timing-log", log)
        with open(log) as f:
            self.assertEqual(f.read(), "old", "the old log stays until the new one is whole")
        tavlo.proc.send_signal(signal.SIGTERM)
        self.assertEqual(tavlo.wait(5), 0, tavlo.err())
        with open(log) as f:
            marks = [line.split() for line in f.read().splitlines()]
        self.assertTrue(all(len(m) == 2 and m[1].isdigit() for m in marks), marks)
        names = [m[0] for m in marks]
        self.assertEqual(names[:4], ["start", "sdl-init", "window", "controllers"])
        self.assertIn("first-frame", names)

    def test_that_cannot_be_written_is_status_2_and_the_old_one_stays(self):
        for case, prepare in [("a full disk", 'printf old > "$DISK/log"; cat /dev/zero > "$DISK/.filler" || true'),
                              ("a full device", 'mknod "$DISK/log" c 1 7')]:
            with self.subTest(case=case):
                disk = SmallDisk(prepare)
                try:
                    tavlo = self.start("--timing-log", disk.path("log"), prefix=disk.prefix)
                    tavlo.proc.send_signal(signal.SIGTERM)
                    self.assertEqual(tavlo.wait(5), 2, tavlo.err())
                    self.assertEqual(tavlo.err(), f"tavlo: cannot write the timing log {disk.path('log')}: "
                                                  "No space left on device\n")
                    if case == "a full disk":
                        with open(disk.seen("log")) as f:
                            self.assertEqual(f.read(), "old")
                        self.assertEqual(sorted(os.listdir(disk.seen())), [".filler", "log"], "no temporary file is left")
                    else:
                        self.assertTrue(stat.S_ISCHR(os.lstat(disk.seen("log")).st_mode), "the device was replaced")
                finally:
                    disk.close()


if __name__ == "__main__":
    unittest.main()
