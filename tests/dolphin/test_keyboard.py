"""Dolphin as scripts/dolphin starts it: the keyboard plays controller 1 with
the keys of tavlo's own window, R and Backspace press the Reset button, Esc
and one Ctrl+C end it."""
import signal
import subprocess
import unittest

from harness import dolphin
from harness.dolphin import Dolphin
from test_console import ConsoleTest, DOL, ELF


class Keyboard(ConsoleTest):
    def setUp(self):
        super().setUp()
        if not (dolphin.QT and dolphin.XVFB and dolphin.XDOTOOL):
            self.skipTest('needs dolphin-emu (Qt), Xvfb and xdotool')

    def boot_with_keys(self):
        run = Dolphin(DOL, ELF, window=True, keyboard=True, speed=1)
        self.runs.append(run)
        run.start()
        run.wait_fields(30)
        return run

    def test_keys_are_the_window_s(self):
        run = self.boot_with_keys()
        sticks = {'Up': (127, 0), 'Down': (-127, 0), 'I': (0, 127), 'K': (0, -127)}
        for key, want in sticks.items():
            run.key(key, True)
            run.wait_for(lambda: run.sampled_sticks() == want, 10, f'{key} moving the stick')
            run.key(key, False)
            run.wait_for(lambda: run.sampled_sticks() == (0, 0), 10, f'{key} let go')
        # The buttons; A late, as it starts a game, and Start last: the game
        # may take it to leave, which ends the emulation.
        buttons = {'B': 0x0200, 'X': 0x0400, 'Y': 0x0800, 'A': 0x0100, 'Return': 0x1000}
        for key, mask in buttons.items():
            run.key(key, True)
            run.wait_for(lambda: run.sampled_buttons() == mask, 10, f'{key} held')
            run.key(key, False)
            left = key == 'Return'
            run.wait_for(lambda: run.sampled_buttons() == 0 or (left and run.proc.poll() == 0), 10, f'{key} let go')

    def test_r_and_backspace_press_reset(self):
        for key in ('R', 'BackSpace'):
            with self.subTest(key=key):
                run = self.boot_with_keys()
                run.hold_until_reset_taken(lambda: run.key(key, True), lambda: run.key(key, False))
                self.assertEqual(run.wait_exit(30), 0)
                self.assertEqual(run.log_lines(), ['RESET!'])

    def test_escape_or_one_ctrl_c_ends_it(self):
        for how in ('Escape', 'Ctrl+C'):
            with self.subTest(how=how):
                run = self.boot_with_keys()
                if how == 'Escape':
                    run.key('Escape', True)
                    run.key('Escape', False)
                else:
                    run.proc.send_signal(signal.SIGINT)
                self.assertEqual(run.wait_exit(15), 0)
                self.assertEqual(run.log_lines(), [])


if __name__ == '__main__':
    unittest.main()
