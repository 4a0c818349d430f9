"""The console image in Dolphin: boot, attract mode, games, exits, modes.

Each test boots tavlo.dol in its own Dolphin and checks what the program
shows (framebuffer areas against the pictures as the game copies them) and
what it prints (the debug channel's lines in Dolphin's log).
"""
import ctypes
import os
import struct
import sys
import time
import unittest

from harness import dolphin
from harness import pictures as P
from harness.dolphin import Dolphin

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'window'))
import pcm  # noqa: E402

DOL = os.environ.get('TAVLO_DOL', '')
ELF = os.environ.get('TAVLO_ELF', '')
PICTURES = P.Pictures(os.environ.get('TAVLO_GENERATED', ''), os.environ.get('TAVLO_SOURCE', '')) \
    if os.environ.get('TAVLO_GENERATED') else None

BUTTON_OF_CODE = {'0': 'Y', '1': 'X', '2': 'B', '3': 'A'}
MASK = {'A': 0x0100, 'B': 0x0200, 'X': 0x0400, 'Y': 0x0800, 'START': 0x1000}
# 2023-11-14 22:13:20 UTC: the console's clock in the game tests.
RTC = 1700000000

# The board pictures as the framebuffer holds them, made once.
BOARD_BYTES = {}

NTSC_FIELD_TICKS = 40500000 * 1001 // 60000  # 59.94 fields per second
PAL_FIELD_TICKS = 40500000 // 50


def host_sequence(seed):
    """The 15 codes that the host's C library draws for a seed, as the game draws them."""
    libc = ctypes.CDLL('libc.so.6')
    libc.srand(ctypes.c_uint(seed))
    return ''.join(chr(ord('0') + libc.rand() % 4) for _ in range(15))


class ConsoleTest(unittest.TestCase):
    def setUp(self):
        if not dolphin.NOGUI:
            self.skipTest('dolphin-emu-nogui not found: install dolphin-emu (scripts/setup)')
        self.runs = []

    def tearDown(self):
        for run in self.runs:
            run.stop()

    def boot(self, **options):
        run = Dolphin(DOL, ELF, **options)
        self.runs.append(run)
        return run.start()

    # ---- what the screen shows -----------------------------------------
    def shows(self, run, name, form):
        return run.framebuffer() != 0 and run.area(form) == PICTURES.area(name, form)

    def wait_shows(self, run, name, form, timeout=30):
        run.wait_for(lambda: self.shows(run, name, form), timeout, f'{name} on screen')

    def board_as_read(self, run):
        area = run.area_bytes(P.BOARD)
        for name in P.BOARD_PICTURES:
            if name not in BOARD_BYTES:
                words = PICTURES.area(name, P.BOARD)
                BOARD_BYTES[name] = struct.pack(f'>{len(words)}I', *words)
            if area == BOARD_BYTES[name]:
                return name
        return None

    def board(self, run):
        """The board picture on screen, or None while none is whole. The
        game draws a board column by column, well within a field, and
        halfway through drawing green over red the screen holds the unlit
        board: a picture counts once it reads the same a whole field later."""
        first = self.board_as_read(run)
        if first is None:
            return None
        # Polled closely: an unthrottled console passes a field in well
        # under a millisecond.
        run.wait_fields(2, poll=0)
        return first if self.board_as_read(run) == first else None

    def wait_title(self, run):
        self.wait_shows(run, 'tavlotext', P.TITLE)

    def start_game(self, run):
        """Press A in the attract mode; returns the sequence the game prints."""
        self.wait_shows(run, 'starttext', P.MESSAGE)
        run.press('A')
        # The unlit board and the blank message line: a game has begun.
        run.wait_for(lambda: self.board(run) == 'tavlo' and self.shows(run, 'blanktext', P.BLANK), 30,
                     'the unlit board of a new game')
        run.release('A')
        line = run.wait_for(lambda: [l for l in run.log_lines() if l.startswith('Sequence is ')], 30,
                            'the sequence line')[0]
        self.assertRegex(line, r'^Sequence is [0-3]{15} $')
        return line[len('Sequence is '):-1]

    def in_input_phase(self, run):
        return run.u32('userinput') == 1

    def press_and_release(self, run, button):
        """Hold a button until the game has judged the press, then release it
        until the controller's samples show it up."""
        # A press counts only after a scan has seen the button up.
        run.wait_for(lambda: not run.scanned_buttons() & MASK[button], 60, f'{button} up at a scan')
        before = (run.u32('userseqnum'), run.u32('seqlevel'), run.u32('ingame'))
        run.press(button)
        run.wait_for(lambda: run.sampled_buttons() & MASK[button], 30, f'{button} down in the samples')
        run.wait_for(lambda: (run.u32('userseqnum'), run.u32('seqlevel'), run.u32('ingame')) != before
                     or self.shows(run, 'youlost', P.MESSAGE), 60, f'the press of {button} judged')
        run.release(button)
        run.wait_for(lambda: not run.sampled_buttons() & MASK[button], 30, f'{button} up in the samples')
        run.wait_fields(2)

    def field_intervals(self, run):
        times = run.field_times()
        return [b - a for (_, a), (_, b) in zip(times, times[1:])]


class Attract(ConsoleTest):
    def test_boot_shows_title_start_prompt_and_pads_clockwise(self):
        # At twice the console's speed every pad stays lit long enough to be seen.
        run = self.boot(speed=2)
        self.wait_title(run)
        self.wait_shows(run, 'starttext', P.MESSAGE)
        self.assertEqual(run.mode_record(), run.symbols['TVNtsc480IntDf'][0])
        # The pads light one after another, clockwise from red.
        seen = []

        # One read of the board for each look: a second read for the list
        # could come after the board had changed again.
        def next_pad():
            board = self.board(run)
            if board not in (None, *seen[-1:]):
                seen.append(board)
            return len(seen) >= 9
        run.wait_for(next_pad, 60, 'nine pads of the attract mode')
        start = P.CLOCKWISE.index(seen[0])
        self.assertEqual(seen, [P.CLOCKWISE[(start + k) % 4] for k in range(len(seen))])
        # Nothing printed yet: the console's first line is black.
        self.assertEqual(run.words(run.framebuffer(), 320 * 16), [0x00800080] * (320 * 16))
        self.assertEqual(run.log_lines(), [])

    def test_fields_and_sleeps_on_the_emulated_timebase(self):
        run = self.boot()
        self.wait_shows(run, 'starttext', P.MESSAGE)
        run.wait_fields(70)
        intervals = self.field_intervals(run)
        self.assertGreaterEqual(len(intervals), 60)
        for ticks in intervals:
            self.assertAlmostEqual(ticks, NTSC_FIELD_TICKS, delta=2)
        # The attract mode's polls sleep 25000 us at rest, on console time:
        # each ends on the timebase at the console microsecond it ends at, 40.5
        # ticks each from console time 0, whatever the drawing before it took.
        self.assertTrue(all(usec == 25000 for usec, _ in run.sleeps()))
        origin = run.pace()['origin']
        ends = run.sleep_ends()
        self.assertGreaterEqual(len(ends), 20)
        for console_us, tick in ends:
            self.assertGreaterEqual(tick - origin, console_us * 81 // 2)
            self.assertLess(tick - origin, console_us * 81 // 2 + 200)
        # A sleep starts where the one before ended, or at the field boundary
        # where a field wait ended.
        consoles = [c for c, _ in ends]
        boundaries = {k * 1001000000 // 60000 for k in range(consoles[-1] * 60000 // 1001000000 + 2)}
        for before, after in zip(consoles, consoles[1:]):
            self.assertTrue(after - 25000 == before or after - 25000 in boundaries, (before, after))
        pace = run.pace()
        self.assertEqual((pace['late_sleeps'], pace['missed_fields']), (0, 0))

    def test_sticks_change_the_pace(self):
        run = self.boot()
        self.wait_shows(run, 'starttext', P.MESSAGE)
        for stick in ('MAIN', 'C'):
            run.stick(stick, 0.5, 1.0)
            run.wait_for(lambda: any(u < 25000 - 100 * 20 for u, _ in run.sleeps()), 60, f'{stick} up to quicken')
            run.stick(stick, 0.5, 0.0)
            run.wait_for(lambda: all(u == 25000 for u, _ in run.sleeps()), 60, f'{stick} down to slow to rest')
            run.stick(stick, 0.5, 0.5)

    def test_without_a_controller_nothing_moves(self):
        run = self.boot(controller=False)
        self.wait_shows(run, 'starttext', P.MESSAGE)
        run.wait_fields(120)
        # Zeros: no button starts a game, no stick changes the pace.
        self.assertEqual(run.u32('ingame'), 0)
        self.assertTrue(all(u == 25000 for u, _ in run.sleeps()))
        self.assertIn(self.board(run), P.CLOCKWISE + [None])
        self.assertEqual(run.log_lines(), [])


class Modes(ConsoleTest):
    def test_pal_528_lines_at_50_fields(self):
        run = self.boot(region='pal')
        self.wait_title(run)
        self.wait_shows(run, 'starttext', P.MESSAGE)
        self.assertEqual(run.mode_record(), run.symbols['TVPal528IntDf'][0])
        run.wait_fields(70)
        for ticks in self.field_intervals(run):
            self.assertAlmostEqual(ticks, PAL_FIELD_TICKS, delta=2)
        # The console cleared all 528 rows; no picture reaches below row 453.
        fb = run.framebuffer()
        self.assertEqual(run.words(fb + 454 * 1280, 320 * (528 - 454)), [0x00800080] * (320 * (528 - 454)))


class Game(ConsoleTest):
    def test_sequence_is_the_host_library_s_for_the_clock_second(self):
        run = self.boot(rtc=RTC)
        sequence = self.start_game(run)
        seeds = [s for s in range(RTC, RTC + 60) if host_sequence(s) == sequence]
        self.assertTrue(seeds, f'{sequence} is no host sequence for a second after {RTC}')

    def test_repeating_the_sequence_wins(self):
        # Fast, but slow enough to see the last colour's 100 ms flashes.
        run = self.boot(rtc=RTC, speed=5)
        sequence = self.start_game(run)
        for level in range(15):
            for step in range(level + 1):
                run.wait_for(lambda: self.in_input_phase(run), 60, f'input of round {level + 1}')
                self.assertEqual(run.u32('userseqnum'), step)
                self.press_and_release(run, BUTTON_OF_CODE[sequence[step]])
        self.wait_shows(run, 'youwin', P.MESSAGE, 60)
        # The last colour flashes; then back to the attract mode.
        run.wait_for(lambda: self.board(run) == P.PAD_OF_CODE[int(sequence[14])], 30, 'the last colour lit')
        self.wait_shows(run, 'starttext', P.MESSAGE, 60)
        self.assertEqual([l for l in run.log_lines() if l.startswith('Sequence')], [f'Sequence is {sequence} '])

    def test_wrong_press_shows_the_expected_pad_and_loses(self):
        run = self.boot(rtc=RTC)
        sequence = self.start_game(run)
        run.wait_for(lambda: self.in_input_phase(run), 60, 'input of round 1')
        wrong = next(c for c in '0123' if c != sequence[0])
        run.press(BUTTON_OF_CODE[wrong])
        self.wait_shows(run, 'youlost', P.MESSAGE, 60)
        run.release(BUTTON_OF_CODE[wrong])
        self.assertEqual(self.board(run), P.PAD_OF_CODE[int(sequence[0])])
        self.wait_shows(run, 'starttext', P.MESSAGE, 120)
        self.assertEqual(run.u32('ingame'), 0)


class Sound(ConsoleTest):
    # The pads' tones and the buzz; the dump's header gives the interface's
    # true rate, at which the program's 48 kHz frames come out.
    HZ_OF_CODE = {'0': 220.00, '1': 277.18, '2': 440.00, '3': 329.63}
    BUZZ_HZ = 55.0

    def test_a_demonstration_s_tone_and_a_loss_s_buzz_in_the_audio_dump(self):
        run = self.boot(rtc=RTC, audio_dump=True)
        sequence = self.start_game(run)
        # Round 1's colour shown and gone: then a wrong press.
        run.wait_for(lambda: self.in_input_phase(run) and self.board(run) == 'tavlo', 60, 'round 1 shown')
        # A press taken at the game's first scan after the colour went out
        # lights its pad within a field: the two tones then have less
        # silence between them than the spans are split at. Press a quarter
        # of a second of console time later, as a player would.
        run.wait_fields(15)
        wrong = next(c for c in '0123' if c != sequence[0])
        run.press(BUTTON_OF_CODE[wrong])
        self.wait_shows(run, 'youlost', P.MESSAGE, 60)
        run.release(BUTTON_OF_CODE[wrong])
        # Past the buzz's 1.5 s, then Dolphin closes its dump.
        run.wait_fields(150)
        run.proc.send_signal(dolphin.signal.SIGINT)
        run.proc.wait(30)
        dumps = [d for d in run.audio_dumps() if '_dspdump' in d]
        self.assertTrue(dumps, 'no audio dump')
        with open(max(dumps, key=os.path.getsize), 'rb') as f:
            data = f.read()
        rate = struct.unpack('<I', data[24:28])[0]
        self.assertEqual(struct.unpack('<H', data[22:24])[0], 2, 'stereo')
        frames = pcm.samples_of(data[44:])
        left, right = frames[1::2], frames[0::2]
        self.assertEqual(left, right, 'the same sound on both channels')
        spans = [(a / rate, (b - a) / rate, pcm.frequency(left, rate, a, b)) for a, b in pcm.sounding_spans(left, rate)]
        self.assertEqual(len(spans), 3, spans)
        (shown_at, shown_s, shown_hz), (pressed_at, pressed_s, pressed_hz), (buzz_at, buzz_s, buzz_hz) = spans
        scale = rate / 48000
        for hz, want, what in [(shown_hz, self.HZ_OF_CODE[sequence[0]], 'round 1\'s colour'),
                               (pressed_hz, self.HZ_OF_CODE[wrong], 'the wrong press'), (buzz_hz, self.BUZZ_HZ, 'buzz')]:
            self.assertAlmostEqual(hz, want * scale, delta=want * 0.005, msg=what)
        # In emulated time: lit 1 s, pressed 0.5 s, 1 s unlit, the buzz 1.5 s
        # (each and its 5 ms fade, to within two 5.3 ms blocks).
        for got, want, what in [(shown_s, 1.0, 'shown'), (pressed_s, 0.5, 'pressed'), (buzz_s, 1.5, 'buzz'),
                                (buzz_at - pressed_at, 1.5, 'from the press to the buzz')]:
            self.assertAlmostEqual(got, want + (0.005 if what != 'from the press to the buzz' else 0), delta=0.012,
                                   msg=what)
        self.assertGreater(pressed_at, shown_at + shown_s)


class Exits(ConsoleTest):
    def test_start_at_a_frame_s_end_returns_to_the_loader(self):
        run = self.boot(rtc=RTC)
        self.start_game(run)
        run.wait_for(lambda: self.in_input_phase(run), 60, 'input of round 1')
        run.press('START')
        self.assertEqual(run.wait_exit(60), 0)
        self.assertNotIn('RESET!', run.log_lines())

    def test_reset_prints_reset_and_returns_to_the_loader(self):
        if not (dolphin.QT and dolphin.XVFB):
            self.skipTest('the Reset button needs dolphin-emu (Qt) and Xvfb')
        run = self.boot(window=True)
        self.wait_shows(run, 'starttext', P.MESSAGE, 60)
        run.wait_fields(30)
        run.reset_button()
        self.assertEqual(run.wait_exit(60), 0)
        self.assertEqual(run.log_lines(), ['RESET!'])


if __name__ == '__main__':
    unittest.main()
