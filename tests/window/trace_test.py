"""tavlo --script in a window against tavlo-sim: the same script gives the
same trace, byte for byte, and the same sound, sample for sample after the
window's constant latency. Each run plays in real time on a display of its
own, so the cases run side by side.

The scripts: a game won and a game lost (the simulated console's player
plays them; its presses become a script), and the attract mode's speed,
the controller pulled out and back, a wrong press, Reset and Start, each in
NTSC and in PAL."""
import ctypes
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pcm  # noqa: E402
import xsession  # noqa: E402
from xsession import TAVLO_SIM, Display, Tavlo  # noqa: E402

FIELDS = {"ntsc": (60000, 1001), "pal": (50, 1)}
NAMES = {0x0100: "A", 0x0200: "B", 0x0400: "X", 0x0800: "Y", 0x1000: "Start"}

# The attract mode sped up and slowed down with both sticks, the controller
# pulled out and back, a game with a wrong press, then Reset.
ATTRACT_AND_RESET = """\
500ms stick main 127
+1500ms stick main 0
+300ms stick sub -128
+1s stick sub 0
+200ms unplug
+1s plug
+500ms tap A
+2600ms tap Y 150ms
+1s tap B 30ms
+2s reset
"""
# A game left with Start once its sequence is shown, the script's end
# after it never reached.
START_LEAVES = """\
1s tap A
+2700ms tap Start
+20s end
"""


def boundary(tv, k):
    fields, seconds = FIELDS[tv]
    return k // fields * seconds * 1000000 + k % fields * seconds * 1000000 // fields


def field_at_or_before(tv, us):
    fields, seconds = FIELDS[tv]
    k = us * fields // (seconds * 1000000)
    while boundary(tv, k + 1) <= us:
        k += 1
    while boundary(tv, k) > us:
        k -= 1
    return boundary(tv, k)


def hold_thread(tid, seconds):
    """One thread of a program stopped for `seconds` while its others run on,
    as a busy machine can leave the game's thread without a processor: the
    test traces that thread alone, stops it, and lets it go."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.ptrace.argtypes = [ctypes.c_long, ctypes.c_long, ctypes.c_void_p, ctypes.c_void_p]
    seize, interrupt, detach = 0x4206, 0x4207, 17
    if libc.ptrace(seize, tid, None, None) != 0 or libc.ptrace(interrupt, tid, None, None) != 0:
        raise OSError(ctypes.get_errno(), f"cannot stop thread {tid}")
    try:
        os.waitpid(tid, 0x40000000)  # __WALL: a thread of another process
        time.sleep(seconds)
    finally:
        libc.ptrace(detach, tid, None, None)


def first_sound(raw, timeout=30):
    """Until the sound file holds a sounding sample."""
    deadline, seen = time.monotonic() + timeout, 0
    while time.monotonic() < deadline:
        if os.path.exists(raw):
            with open(raw, "rb") as f:
                f.seek(seen)
                chunk = f.read()
            if any(pcm.samples_of(chunk[:len(chunk) // 2 * 2])):
                return
            seen += len(chunk) // 2 * 2
        time.sleep(0.005)
    raise AssertionError("no sound came out")


def run(cmd, timeout=120):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=timeout, check=True)


def player_script(plan, tv, d):
    """tavlo-sim's player by the plan as a script: each newly pressed button
    its scan saw, pressed at the field boundary before that scan for 100 ms
    (less than the player ever holds), and the end where the player ended."""
    trace = os.path.join(d, "player.txt")
    run([TAVLO_SIM, "--autoplay", plan, "--tv", tv, "--trace", trace])
    lines, pressed = [], set()
    with open(trace) as f:
        for line in f:
            at, event, *args = line.split()
            if event == "scan" and int(args[0], 16):
                press = field_at_or_before(tv, int(at))
                if press not in pressed:
                    pressed.add(press)
                    lines.append(f"{press}us tap {NAMES[int(args[0], 16)]} 100ms")
            elif event == "end":
                lines.append(f"{at}us end")
    return "\n".join(lines) + "\n"


class BadScriptTest(unittest.TestCase):
    def test_a_bad_line_is_refused_with_its_place_and_nothing_runs(self):
        d = tempfile.mkdtemp(prefix="tavlo-trace-")
        path, trace = os.path.join(d, "bad.script"), os.path.join(d, "trace.txt")
        with open(path, "w") as f:
            f.write("1s tap A\n2s jump\n")
        # No display is needed to be told: the script is read first.
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        missing = os.path.join(d, "missing.script")
        for script, says in ((path, f"{path}:2: unknown action 'jump'"), (missing, f"{missing}: cannot read")):
            with self.subTest(script=script):
                r = subprocess.run([xsession.TAVLO, "--script", script, "--trace", trace], env=env,
                                   capture_output=True, text=True, timeout=30)
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertEqual(r.stdout, "")
                self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
                self.assertIn(says, r.stderr)
                self.assertFalse(os.path.exists(trace), "no trace of a run that never ran")


class TraceTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tavlo-trace-")

    def compare(self, script, tv, sound=False, wait_s=60, meanwhile=None, args=()):
        path = os.path.join(self.dir, "script.txt")
        with open(path, "w") as f:
            f.write(script)
        sim_trace, sim_audio = os.path.join(self.dir, "sim.txt"), os.path.join(self.dir, "sim.wav")
        sim = run([TAVLO_SIM, "--script", path, "--tv", tv, "--trace", sim_trace, "--audio", sim_audio])

        display = Display()
        self.addCleanup(display.stop)
        window_trace, raw = os.path.join(self.dir, "window.txt"), os.path.join(self.dir, "window.raw")
        # sound: True for the simulated console's, sample for sample, or a
        # check of its own (the simulated console's WAV, the window's raw).
        env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": raw} if sound else None
        # The timing log says how many silent frames the window left out for
        # a device slower than the game.
        timing = os.path.join(self.dir, "timing.log")
        tavlo = Tavlo(display, "--script", path, "--tv", tv, "--trace", window_trace, "--timing-log", timing, *args,
                      env=env)
        self.addCleanup(tavlo.stop)
        if meanwhile:
            meanwhile(tavlo, raw)
        self.assertEqual(tavlo.wait(wait_s), 0, tavlo.err())
        self.assertEqual(tavlo.out(), sim.stdout, "the console's text")
        with open(sim_trace) as a, open(window_trace) as b:
            sim_lines, window_lines = a.read(), b.read()
        self.assertIn(" sound ", sim_lines)
        # The first line that differs, rather than two whole traces.
        for k, (s, w) in enumerate(zip(sim_lines.splitlines(), window_lines.splitlines())):
            self.assertEqual(w, s, f"line {k + 1} of the trace")
        self.assertEqual(window_lines, sim_lines)
        if sound is True:
            with open(timing) as f:
                self.same_sound(sim_audio, raw, f.read())
        elif sound:
            sound(sim_audio, raw)
        return sim_lines

    def same_sound(self, wav, raw, timing):
        with open(wav, "rb") as f:
            want = pcm.samples_of(f.read()[44:])
        with open(raw, "rb") as f:
            got = pcm.samples_of(f.read())
        # Silent frames the window says it left out for a slow device: the
        # stream may miss exactly those, and nothing that sounds.
        left_out = dict(re.findall(r"^sound-left-out-(silent|sounding) (\d+)$", timing, re.M))
        self.assertEqual(left_out.get("sounding"), "0", "no sounding frame is left out")
        silent_left_out = int(left_out["silent"])
        first = next(k for k, v in enumerate(want) if v)
        lead = next(k for k, v in enumerate(got) if v) - first
        self.assertGreaterEqual(lead, 0)
        self.assertEqual(got[:lead], (0,) * lead, "silence before the latency")
        if not silent_left_out:
            last = max(k for k, v in enumerate(want) if v)
            self.assertGreater(len(got) - lead, last, "the window's stream holds all the run's sound")
            n = min(len(want), len(got) - lead)
            self.assertTrue(got[lead:lead + n] == want[:n], "the stream is the simulated console's sound, a latency later")
            return
        k = skipped = 0
        for j in range(lead, len(got)):
            while k < len(want) and want[k] != got[j] and want[k] == 0:
                k, skipped = k + 1, skipped + 1
            self.assertLess(k, len(want), "the window's stream is longer than the console's sound")
            self.assertEqual(got[j], want[k], f"frame {j}: the console's sound, less silent frames")
            k += 1
        self.assertLessEqual(skipped, silent_left_out)
        self.assertGreater(k, max(i for i, v in enumerate(want) if v), "the window's stream holds all the run's sound")

    def test_won_game_ntsc(self):
        trace = self.compare(player_script("win", "ntsc", self.dir), "ntsc", wait_s=300)
        lines = [line.split() for line in trace.splitlines()]
        boards = [(int(at), args[1]) for at, event, *args in lines if event == "show" and args[0] == "board"]
        # µs of n fields from any boundary: n fields' length, rounded either way.
        fields = lambda n: {boundary("ntsc", n), boundary("ntsc", n) + 1}  # noqa: E731
        # The attract mode's first frames at the normal pace: 30 fields each.
        self.assertLessEqual({b - a for (a, _), (b, _) in zip(boards[:2], boards[1:3])}, fields(30))
        # The win display: ten lit pads, one every 12 fields (200.2 ms) once
        # the first flash, which starts between two fields, has waited for one.
        messages = [int(at) for at, event, *args in lines if event == "show" and args[0] == "message"]
        won = int(next(at for at, event, *args in lines if args == ["message", "youwin"]))
        cleared = min(at for at in messages if at > won)
        lit = [at for at, board in boards if won <= at < cleared and board != "tavlo"]
        self.assertEqual(len(lit), 10)
        self.assertLessEqual({b - a for a, b in zip(lit[1:], lit[2:])}, fields(12))

    def test_won_game_pal(self):
        trace = self.compare(player_script("win", "pal", self.dir), "pal", wait_s=300)
        self.assertIn("show message youwin", trace)

    def test_lost_game_ntsc_and_its_sound(self):
        trace = self.compare(player_script("lose:3:2", "ntsc", self.dir), "ntsc", sound=True)
        self.assertIn("show message youlost", trace)

    def test_lost_game_pal_and_its_sound(self):
        trace = self.compare(player_script("lose:3:2", "pal", self.dir), "pal", sound=True)
        self.assertIn("show message youlost", trace)

    def test_a_held_up_game_thread_leaves_a_tone_whole(self):
        # Round 1's colour sounds for a second; once it is heard, the game's
        # thread stops for 400 ms, far past the sound's lead, and console
        # time stops with it. The tone plays on through the stop: one
        # unbroken tone at its pitch, longer than its second.
        def late(tavlo, raw):
            first_sound(raw)
            hold_thread(tavlo.proc.pid, 0.4)
        self.compare(START_LEAVES, "ntsc", sound=self.one_tone_played_on, meanwhile=late)

    def one_tone_played_on(self, wav, raw):
        with open(wav, "rb") as f:
            want = pcm.samples_of(f.read()[44:])
        with open(raw, "rb") as f:
            got = pcm.samples_of(f.read())
        rate = 48000
        (a, b), = pcm.sounding_spans(want, rate)
        spans = pcm.sounding_spans(got, rate)
        self.assertEqual(len(spans), 1, [(x / rate, (y - x) / rate) for x, y in spans])
        (c, d), = spans
        # Played on through the stop: longer than the console's tone by as
        # much as the device took meanwhile, which a busy machine makes less.
        self.assertGreater(d - c, b - a, "the tone lasts through the stop")
        self.assertAlmostEqual(pcm.frequency(got, rate, c, d), pcm.frequency(want, rate, a, b), delta=1)

    def test_attract_speeds_unplug_and_reset_ntsc(self):
        self.assertIn("exit loader", self.compare(ATTRACT_AND_RESET, "ntsc"))

    def test_attract_speeds_unplug_and_reset_pal(self):
        self.assertIn("exit loader", self.compare(ATTRACT_AND_RESET, "pal"))

    def test_at_four_times_real_time_the_same_trace_its_fields_never_early_and_no_sound(self):
        log, raw = os.path.join(self.dir, "timing.txt"), os.path.join(self.dir, "window.raw")
        for tv in FIELDS:
            with self.subTest(tv=tv):
                self.assertIn("exit loader", self.compare(ATTRACT_AND_RESET, tv, args=("--speed", "4", "--timing-log", log),
                                                          sound=lambda wav, raw: None))
                self.assertFalse(os.path.exists(raw), "no sound device opened away from real time")
                with open(log) as f:
                    marks = [line.split() for line in f.read().splitlines()]
                # The field clock starts after the sound's mark; field k (from
                # 1) is shown no earlier than a quarter of its console time on.
                started = int(next(ns for what, ns in marks if what == "sound"))
                vsyncs = [int(ns) for what, ns in marks if what == "vsync"]
                self.assertGreater(len(vsyncs), 10 * FIELDS[tv][0] // FIELDS[tv][1])
                early = [k for k, ns in enumerate(vsyncs, 1) if ns - started < boundary(tv, k) * 1000 // 4]
                self.assertEqual(early, [], "fields shown before their moment at four times real time")

    def test_start_leaves_ntsc(self):
        self.assertIn("exit loader", self.compare(START_LEAVES, "ntsc"))

    def test_start_leaves_pal(self):
        self.assertIn("exit loader", self.compare(START_LEAVES, "pal"))


if __name__ == "__main__":
    unittest.main()
