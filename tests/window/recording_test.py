"""Recordings made in the window: a player at the keyboard (xdotool, through
XTest) plays from what the window shows, and tavlo-sim replays the recording
with no other option to the window's own trace, byte for byte, the line that
says how the run ended aside. Each case plays in real time on a display of
its own, so the cases run side by side."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_player import Player  # noqa: E402
from xsession import TAVLO_SIM, Display, Tavlo  # noqa: E402

SAVED = re.compile(r"tavlo: recording saved to (\S+)\n")
# Where a won game's recording is kept for reading (tests/window/recordings/).
KEEP = os.environ.get("TAVLO_KEEP_RECORDING", "")


def without_ends(trace):
    return [line for line in trace.splitlines() if line.split(" ", 2)[1:2] != ["end"]]


class RecordingTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tavlo-recording-")
        self.display = Display()
        self.addCleanup(self.display.stop)

    def start(self, tv, *args, record=True):
        self.record = os.path.join(self.dir, "it.script")
        self.window_trace = os.path.join(self.dir, "window.txt")
        more = ["--record", self.record] if record else []
        tavlo = Tavlo(self.display, "--tv", tv, "--trace", self.window_trace, *more, *args, cwd=self.dir)
        self.addCleanup(tavlo.stop)
        player = Player(tavlo, pal=tv == "pal")
        self.addCleanup(player.stop)
        return tavlo, player

    def replay(self, path, name="sim.txt"):
        trace = os.path.join(self.dir, name)
        run = subprocess.run([TAVLO_SIM, "--script", path, "--trace", trace], capture_output=True, text=True,
                             timeout=120)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(trace) as f:
            return f.read(), run

    def read(self, path):
        with open(path) as f:
            return f.read()

    def assertSameRun(self, window, sim):
        """The two traces' lines, the end lines aside; the first that differs."""
        w, s = without_ends(window), without_ends(sim)
        for k, (a, b) in enumerate(zip(w, s)):
            self.assertEqual(b, a, f"line {k + 1} of the trace")
        self.assertEqual(len(s), len(w), "the traces' lengths")

    def finish(self, tavlo, status=0):
        self.assertEqual(tavlo.wait(30), status, tavlo.err())

    def hold_until_gone(self, tavlo, key):
        """A key held until the program ends: the game reads Start or Reset
        at a frame's end, seconds apart in a round's demonstration."""
        tavlo.display.run("xdotool", "keydown", key)
        try:
            self.finish(tavlo)
        finally:
            tavlo.display.run("xdotool", "keyup", key, check=False)

    def test_ntsc_a_won_game_then_start_leaves(self):
        tavlo, player = self.start("ntsc")
        seq = player.play(15)
        player.wait_attract()
        player.start_game()
        self.hold_until_gone(tavlo, "Return")
        text = self.read(self.record)
        for line in ["tv ntsc\n", "# game 1, round 15\n", "# game 1 won\n", "# game 2, round 1\n"]:
            self.assertIn(line, text)
        self.assertRegex(text, r"\n\d+ end   # the game left for the loader at \d+\n$")
        sim, run = self.replay(self.record)
        self.assertSameRun(self.read(self.window_trace), sim)
        self.assertEqual(run.stdout, tavlo.out())
        self.assertIn(f"Sequence is {seq} \n", run.stdout)
        self.assertIn(" show message youwin\n", sim)
        if KEEP:
            shutil.copy(self.record, KEEP)

    def test_pal_a_lost_game_then_reset(self):
        tavlo, player = self.start("pal")
        player.play(3, wrong_at=2)
        player.wait_attract()
        player.play(1)
        self.hold_until_gone(tavlo, "r")
        text = self.read(self.record)
        for line in ["tv pal\n", "# game 1 lost in round 3\n", "# game 2, round 1\n"]:
            self.assertIn(line, text)
        self.assertRegex(text, r"\n\d+ reset\n")
        sim, run = self.replay(self.record)
        self.assertSameRun(self.read(self.window_trace), sim)
        self.assertTrue(run.stdout.endswith("RESET!\n"), run.stdout)
        self.assertIn(" show message youlost\n", sim)

    def test_f9_saves_what_was_played_and_it_replays_to_there(self):
        tavlo, player = self.start("ntsc", record=False)
        player.play(2)
        tavlo.tap("F9")
        first, _ = tavlo.wait_output(SAVED)
        player.play_round(player.seq, 3, wrong_at=1)
        player.wait_loss_shown()
        tavlo.tap("F9")
        m = None
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and m is None:
            found = SAVED.findall(tavlo.out())
            m = found[1] if len(found) > 1 else None
            time.sleep(0.05)
        self.assertIsNotNone(m, tavlo.out())
        tavlo.tap("Escape")
        self.finish(tavlo)
        paths = [first.group(1), m]
        self.assertNotEqual(paths[0], paths[1], "the second save is another file")
        window = self.read(self.window_trace)
        for path in paths:
            self.assertEqual(os.path.dirname(path), os.path.join(self.display.data_home, "tavlo", "recordings"),
                             "saved in the data folder's recordings, made for it")
            self.assertRegex(os.path.basename(path), r"^tavlo-\d{8}-\d{6}(-\d+)?\.script$")
            text = self.read(path)
            end = int(re.search(r"\n(\d+) end   # saved here; the run went on\n$", text).group(1))
            sim, _ = self.replay(path)
            # The replay is the window's run up to the moment of the save.
            self.assertSameRun("\n".join(line for line in window.splitlines() if int(line.split()[0]) < end), sim)
        self.assertIn("lost in round 3", self.read(paths[1]))
        self.assertNotIn("lost", self.read(paths[0]))

    def test_killed_mid_game_its_recording_replays_to_its_last_whole_line(self):
        tavlo, player = self.start("pal")
        seq = player.play(2)
        os.kill(tavlo.proc.pid, signal.SIGKILL)
        tavlo.proc.wait()
        text = self.read(self.record)
        self.assertTrue(text.endswith("\n"), "whole lines up to the last field")
        self.assertEqual(text.count(" press "), 1 + 1 + 2, text)  # A, then the two rounds' colours
        self.assertIn("# game 1, round 2\n", text)
        # A kill in the middle of a line: cut the last one in two.
        last = text.rstrip("\n").rsplit("\n", 1)
        cut = os.path.join(self.dir, "cut.script")
        with open(cut, "w") as f:
            f.write(last[0] + "\n" + last[1][:len(last[1]) // 2])
        whole = os.path.join(self.dir, "whole.script")
        with open(whole, "w") as f:
            f.write(last[0] + "\n")
        sim_cut, run = self.replay(cut, "cut.txt")
        self.assertIn("the last line has no line end (cut short?) and is left out", run.stderr)
        sim_whole, _ = self.replay(whole, "whole.txt")
        self.assertEqual(sim_cut, sim_whole)
        self.assertIn(f"Sequence is {seq} \n", run.stdout)

    def test_a_recording_that_cannot_be_made_or_saved_is_said_and_the_status_is_2(self):
        tavlo = Tavlo(self.display, "--record", os.path.join(self.dir, "no-such-folder", "it.script"), cwd=self.dir)
        self.addCleanup(tavlo.stop)
        self.finish(tavlo, 2)
        self.assertIn("tavlo: cannot write the recording " + os.path.join(self.dir, "no-such-folder", "it.script") +
                      ": No such file or directory", tavlo.err())
        # F9 where its folder cannot be made (a file in the way): said, and
        # the game plays on.
        blocked = os.path.join(self.dir, "blocked")
        open(blocked, "w").close()
        tavlo = Tavlo(self.display, env={"XDG_DATA_HOME": blocked}, cwd=self.dir)
        self.addCleanup(tavlo.stop)
        tavlo.tap("F9")
        deadline = time.monotonic() + 20
        while "cannot save the recording" not in tavlo.err() and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertIn(f"tavlo: cannot save the recording {blocked}/tavlo/recordings/tavlo-", tavlo.err())
        self.assertIn(f": Not a directory ({blocked}: not a folder)\n", tavlo.err())
        self.assertIsNone(tavlo.proc.poll(), "the game goes on")
        tavlo.tap("Escape")
        self.finish(tavlo, 2)


if __name__ == "__main__":
    unittest.main()
