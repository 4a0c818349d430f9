"""tavlo's sound in a window: the real program on an X display of the
test's own, its sound written to a file by SDL's disk audio driver (raw
16-bit mono at 48 kHz), played with keys."""
import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pcm  # noqa: E402
from xsession import Display, Tavlo  # noqa: E402

RATE = 48000
SEQUENCE = r"Sequence is ([0-3]{15}) \n"
KEY_FOR_CODE = {"0": "y", "1": "x", "2": "b", "3": "a"}
# Red, green, blue, yellow: the pads' tones; the loss's buzz.
HZ_FOR_CODE = {"0": 220.00, "1": 277.18, "2": 440.00, "3": 329.63}
BUZZ_HZ = 55.0


class SoundTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.stop)

    def start(self, *args, env=None):
        t = Tavlo(self.display, *args, env=env)
        self.addCleanup(t.stop)
        return t

    def start_with_sound_file(self, *args):
        raw = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"tavlo-sound-{os.getpid()}-{time.monotonic_ns()}.raw")
        self.addCleanup(lambda: os.path.exists(raw) and os.unlink(raw))
        return self.start(*args, env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": raw}), raw

    def start_game(self, tavlo):
        """Press A; returns the sequence once round 1's demonstration is over."""
        tavlo.wait_attract()
        tavlo.tap("a")
        m, at = tavlo.wait_output(SEQUENCE)
        tavlo.wait_demonstration_over()
        return m.group(1)

    def wait_heard(self, raw, spans, timeout=20):
        """Until the sound file holds that many spans, the last one over: the
        device is fed behind the game, later still on a busy machine."""
        deadline = time.monotonic() + timeout
        while True:
            with open(raw, "rb") as f:
                s = pcm.samples_of(f.read())
            found = pcm.sounding_spans(s, RATE)
            if len(found) >= spans and found[spans - 1][1] + int(0.1 * RATE) <= len(s):
                return
            self.assertLess(time.monotonic(), deadline, f"{len(found)} spans heard, not {spans}")
            time.sleep(0.02)

    def wait_fed(self, raw, seconds, timeout=20):
        """Until the sound file holds that many seconds."""
        deadline = time.monotonic() + timeout
        while os.path.getsize(raw) < seconds * RATE * 2:
            self.assertLess(time.monotonic(), deadline, f"less than {seconds} s of sound fed")
            time.sleep(0.02)

    def heard(self, raw):
        with open(raw, "rb") as f:
            s = pcm.samples_of(f.read())
        return s, [(a / RATE, (b - a) / RATE, pcm.frequency(s, RATE, a, b)) for a, b in pcm.sounding_spans(s, RATE)]

    def assertHz(self, hz, want, what):
        self.assertAlmostEqual(hz, want, delta=want * 0.005, msg=what)

    def test_tones_and_the_buzz_come_out_in_order_at_their_frequencies(self):
        tavlo, raw = self.start_with_sound_file()
        seq = self.start_game(tavlo)
        wrong = "1" if seq[0] != "1" else "2"
        tavlo.tap(KEY_FOR_CODE[wrong])
        # The pressed pad for 0.5 s, 1 s unlit, the buzz for 1.5 s.
        self.wait_heard(raw, 3)
        _, spans = self.heard(raw)
        self.assertEqual(len(spans), 3, spans)
        (shown_at, shown_s, shown_hz), (pressed_at, pressed_s, pressed_hz), (buzz_at, buzz_s, buzz_hz) = spans
        self.assertHz(shown_hz, HZ_FOR_CODE[seq[0]], "round 1's colour")
        self.assertHz(pressed_hz, HZ_FOR_CODE[wrong], "the wrong press")
        self.assertHz(buzz_hz, BUZZ_HZ, "the buzz")
        # As long as each is lit: 1 s, 0.5 s, 1.5 s. The disk driver keeps the
        # stream's time by sleeping, which runs late on a busy machine, so the
        # lengths are compared with each other.
        self.assertAlmostEqual(pressed_s / shown_s, 0.5, delta=0.08)
        self.assertAlmostEqual(buzz_s / shown_s, 1.5, delta=0.2)
        self.assertAlmostEqual((buzz_at - pressed_at) / shown_s, 1.5, delta=0.2)
        self.assertEqual(tavlo.err().count("\n"), 0, tavlo.err())

    def test_mute_writes_silence_until_m(self):
        tavlo, raw = self.start_with_sound_file("--mute")
        seq = self.start_game(tavlo)
        # What the game queued until now is in the file once a second more is.
        self.wait_fed(raw, os.path.getsize(raw) / (2 * RATE) + 1)
        samples, spans = self.heard(raw)
        self.assertGreater(len(samples), 2 * RATE, "the device was fed all along")
        self.assertEqual(spans, [], "muted: round 1's colour made no sound")
        self.assertEqual(max(abs(v) for v in samples), 0)
        tavlo.tap("m")
        deadline = time.monotonic() + 5
        while "sound on" not in tavlo.err() and time.monotonic() < deadline:
            time.sleep(0.02)
        self.assertIn("sound on", tavlo.err())
        # The round's press, heard; the next round's colours are a second away.
        tavlo.tap(KEY_FOR_CODE[seq[0]])
        self.wait_heard(raw, 1)
        _, spans = self.heard(raw)
        self.assertEqual(len(spans), 1, spans)
        self.assertHz(spans[0][2], HZ_FOR_CODE[seq[0]], "the press after M")

    def test_volume_option_keys_and_the_kept_setting(self):
        settings = os.path.join(self.display.config_home, "tavlo", "settings")
        tavlo, raw = self.start_with_sound_file("--volume", "50")
        seq = self.start_game(tavlo)
        self.wait_heard(raw, 1)
        samples, spans = self.heard(raw)
        self.assertEqual(len(spans), 1, spans)
        first, end = int(spans[0][0] * RATE), int((spans[0][0] + spans[0][1]) * RATE)
        # Half the volume is a quarter of the full peak (16384), the tone as before.
        self.assertAlmostEqual(max(abs(v) for v in samples[first:end]), 16384 / 4, delta=16384 / 100)
        self.assertHz(spans[0][2], HZ_FOR_CODE[seq[0]], "round 1's colour at half volume")
        self.assertFalse(os.path.exists(settings), "--volume is for this run")
        tavlo.tap("minus")
        tavlo.wait_err("volume 45")
        with open(settings) as f:
            self.assertIn("volume=45\n", f.read())
        tavlo.tap("equal")
        tavlo.tap("equal")
        tavlo.wait_err("volume 55")
        tavlo.stop()
        # The next run starts where the keys left it; a bad file is one line
        # and full volume.
        tavlo, raw = self.start_with_sound_file()
        self.start_game(tavlo)
        self.wait_heard(raw, 1)
        samples, spans = self.heard(raw)
        self.assertEqual(len(spans), 1, spans)
        self.assertAlmostEqual(max(abs(v) for v in samples), 16384 * 0.55 ** 2, delta=16384 / 100)
        self.assertEqual(tavlo.err(), "")
        tavlo.stop()
        with open(settings, "w") as f:
            f.write("volume=loud\n")
        tavlo, raw = self.start_with_sound_file()
        self.start_game(tavlo)
        self.wait_heard(raw, 1)
        samples, _ = self.heard(raw)
        self.assertAlmostEqual(max(abs(v) for v in samples), 16384, delta=16384 / 100)
        lines = tavlo.err().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn(settings + ":1: the volume is 0 to 100, not 'loud'; the volume is full", lines[0])

    def test_a_volume_that_cannot_be_kept_is_said_and_ends_with_status_2(self):
        # A file where the settings' folder would be: the folder cannot be made.
        with open(os.path.join(self.display.config_home, "tavlo"), "w") as f:
            f.write("not a folder\n")
        tavlo = self.start()
        tavlo.wait_attract()
        tavlo.tap("minus")
        tavlo.wait_err("the volume is not kept")
        self.assertIsNone(tavlo.proc.poll(), "the game plays on")
        tavlo.proc.send_signal(signal.SIGTERM)
        self.assertEqual(tavlo.proc.wait(10), 2)
        self.assertIn("tavlo: volume 95\n", tavlo.err())

    def test_without_an_audio_device_one_line_and_the_game_plays(self):
        tavlo = self.start(env={"SDL_AUDIODRIVER": "no-such-driver"})
        seq = self.start_game(tavlo)
        self.assertRegex(seq, "^[0-3]{15}$")
        lines = tavlo.err().splitlines()
        self.assertEqual(len(lines), 1, tavlo.err())
        self.assertIn("no sound", lines[0])
        self.assertIn("plays silently", lines[0])
        self.assertIsNone(tavlo.proc.poll(), "still playing")
        tavlo.proc.send_signal(signal.SIGTERM)
        self.assertEqual(tavlo.wait(5), 0)


if __name__ == "__main__":
    unittest.main()
