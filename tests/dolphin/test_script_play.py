"""scripts/dolphin --script: a script played on the console image in Dolphin
gives tavlo-sim's trace. Its arguments; the harness's DOL copy and ring
reading; whole games played through the command's player
(play_script.py, which scripts/dolphin runs once it has built the image)."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

from harness import dol, dolphin, script_play

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import trace_diff  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
COMMAND = os.path.join(ROOT, 'scripts', 'dolphin')
PLAYER = os.path.join(HERE, 'play_script.py')
TOOL = os.environ.get('TAVLO_SCRIPT_TABLE', '')
SIM = os.environ.get('TAVLO_SIM', '')
DOL = os.environ.get('TAVLO_DOL', '')
ELF = os.environ.get('TAVLO_ELF', '')


def first_difference(console, sim):
    """The first line where the console's trace parts from tavlo-sim's."""
    return trace_diff.first_difference(console, sim, 'console')


class Folder:
    def __init__(self):
        self.path = tempfile.mkdtemp(prefix='tavlo-script-play-')

    def __call__(self, name):
        return os.path.join(self.path, name)

    def remove(self):
        for name in os.listdir(self.path):
            os.unlink(self(name))
        os.rmdir(self.path)


def console_run(script, folder, tv=None):
    """The script on the console image through the command's player:
    (status, stderr, trace text or None) and tavlo-sim's trace text."""
    tv_option = ['--tv', tv] if tv else []
    table = folder('table')
    resolved = subprocess.run([TOOL, '--script', script, *tv_option, '--out', table],
                              capture_output=True, text=True, timeout=60)
    if resolved.returncode != 0:
        raise AssertionError(f'tavlo-script-table: {resolved.stderr}')
    sim = subprocess.run([SIM, '--script', script, *tv_option, '--trace', folder('sim.txt')],
                         capture_output=True, text=True, timeout=120)
    if sim.returncode != 0:
        raise AssertionError(f'tavlo-sim ended with status {sim.returncode}: {sim.stderr}')
    played = subprocess.run([sys.executable, PLAYER, '--table', table, '--dol', DOL, '--elf', ELF,
                             '--trace', folder('console.txt')], capture_output=True, text=True, timeout=1800)
    with open(folder('sim.txt'), encoding='latin-1') as f:
        sim_trace = f.read()
    console_trace = None
    if os.path.exists(folder('console.txt')):
        with open(folder('console.txt'), encoding='latin-1') as f:
            console_trace = f.read()
    return played.returncode, played.stderr, console_trace, sim_trace


class CommandArguments(unittest.TestCase):
    def test_bad_arguments_are_refused_before_the_build(self):
        folder = Folder()
        self.addCleanup(folder.remove)
        script = folder('s.script')
        with open(script, 'w') as f:
            f.write('1s tap A\n')
        cases = [
            (['--script'], '--script needs a value'),
            (['--trace', folder('t.txt')], '--script FILE is needed'),
            (['--script', script], '--trace OUT is needed'),
            (['--script', folder('none.script'), '--trace', folder('t.txt')], 'cannot read the script'),
            (['--script', script, '--trace', folder('t.txt'), '--tv', 'secam'], "--tv: 'secam'"),
            (['--script', script, '--trace', folder('none/t.txt')], 'cannot write in the folder'),
            (['--script', script, '--trace', folder.path], 'is a folder'),
            (['--script', script, '--trace', folder('t.txt'), '-v', 'Null'], "unknown argument '-v'"),
        ]
        for args, said in cases:
            with self.subTest(args=args):
                done = subprocess.run(['bash', COMMAND, *args], capture_output=True, text=True, timeout=30)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(said, done.stderr)
                self.assertIn("Try 'bash scripts/dolphin --help'", done.stderr)
                self.assertEqual(done.stdout, '')  # nothing was built
        self.assertEqual(sorted(os.listdir(folder.path)), ['s.script'])

    def test_help_tells_the_script_mode(self):
        done = subprocess.run(['bash', COMMAND, '--help'], capture_output=True, text=True, timeout=30)
        self.assertEqual((done.returncode, done.stderr), (0, ''))
        for said in ('--script FILE --trace OUT [--tv ntsc|pal|mpal]', 'missed', 'TAVLO_TV=pal'):
            self.assertIn(said, done.stdout)


def small_dol(bss_at, bss_size):
    """A DOL with one text section of 64 bytes at 0x80003100."""
    header = bytearray(dol.HEADER)
    struct.pack_into('>I', header, dol.OFFSETS, dol.HEADER)
    struct.pack_into('>I', header, dol.ADDRESSES, 0x80003100)
    struct.pack_into('>I', header, dol.SIZES, 64)
    struct.pack_into('>III', header, dol.BSS_ADDRESS, bss_at, bss_size, 0x80003100)
    return bytes(header) + bytes(range(64))


class ImageCopy(unittest.TestCase):
    def test_the_table_is_one_more_data_section(self):
        image = small_dol(0x80004000, 0x1000)  # the zero-filled area reaches into the region
        table = bytes(range(200))
        out = dol.with_data(image, 0x80004800, table, 0x80005000)
        # The image's bytes stay, but for the new slot's three words and
        # the zero-filled area's size.
        changed = [dol.OFFSETS + 4 * dol.TEXT, dol.ADDRESSES + 4 * dol.TEXT, dol.SIZES + 4 * dol.TEXT, dol.BSS_SIZE]

        def without_changes(b):
            b = bytearray(b[:len(image)])
            for at in changed:
                b[at:at + 4] = bytes(4)
            return bytes(b)
        self.assertEqual(without_changes(out), without_changes(image))
        self.assertEqual(dol.sections(out), [(0, 0x100, 0x80003100, 64), (dol.TEXT, 0x140, 0x80004800, 224)])
        self.assertEqual(out[0x140:0x140 + 224], table + bytes(24))
        self.assertEqual(struct.unpack_from('>II', out, dol.BSS_ADDRESS), (0x80004000, 0x800))

    def test_what_does_not_fit_is_refused(self):
        image = small_dol(0x80004000, 0x100)
        full = bytearray(image)
        for slot in range(dol.TEXT, dol.SLOTS):
            for table, value in ((dol.OFFSETS, dol.HEADER), (dol.ADDRESSES, 0x80010000 + 0x100 * slot), (dol.SIZES, 32)):
                struct.pack_into('>I', full, table + 4 * slot, value)
        cases = [
            (image, 0x80004800, 0x801, 0x80005000, 'do not fit'),
            (image, 0x80003120, 32, 0x80005000, 'overlaps section 0'),
            (image, 0x80004810, 32, 0x80005000, 'not 32-byte aligned'),
            (image, 0x80004000, 32, 0x80005000, 'starts inside'),
            (bytes(full), 0x80004800, 32, 0x80005000, 'no free data section slot'),
        ]
        for image_bytes, at, size, end, said in cases:
            with self.subTest(said=said):
                with self.assertRaisesRegex(dol.DolError, said):
                    dol.with_data(image_bytes, at, bytes(size), end)

    def test_a_table_larger_than_the_region_is_refused(self):
        symbols = {'__script_table_start': (0x80200000, 0), '__script_table_end': (0x80200040, 0),
                   'trace_ring': (0x80300000, 32), 'pace': (0x80400000, 16)}
        with self.assertRaisesRegex(script_play.PlayError, '65 bytes, more than the image\'s 64'):
            script_play.image_with_table(os.devnull, symbols, bytes(65), os.devnull)


class FakeRun:
    """Emulated memory with a writer that puts whole lines in a ring, the
    pace record after it, a log folder and a process."""

    class Process:
        returncode = None

        def poll(self):
            return self.returncode

    def __init__(self, at=0x1000, size=64):
        self.memory = bytearray(16 + size + 32)
        self.at, self.size, self.written = at, size, 0
        self.symbols = {'trace_ring': (at, 16 + size), 'pace': (at + 16 + size, 32), 'field_clock': (0, 0)}
        struct.pack_into('>I', self.memory, 8, size)
        self.on_read = None
        self.proc = self.Process()
        self.dir = tempfile.mkdtemp(prefix='tavlo-fake-run-')
        os.mkdir(os.path.join(self.dir, 'Logs'))
        self.field, self.fields_move = 0, False

    def write(self, line):
        for k, b in enumerate(line):
            self.memory[16 + (self.written + k) % self.size] = b
        self.written += len(line)
        struct.pack_into('>I', self.memory, 0, self.written)

    def end(self, pace=(0, 0, 0, 3, 0)):
        struct.pack_into('>5I', self.memory, 16 + self.size, *pace)
        struct.pack_into('>I', self.memory, 4, 1)

    def log(self, line):
        with open(os.path.join(self.dir, 'Logs', 'dolphin.log'), 'a') as f:
            f.write(line + '\n')

    def read(self, address, length):
        data = bytes(self.memory[address - self.at:address - self.at + length])
        if self.on_read and length > 4:
            self.on_read()
        return data

    def words(self, address, count):
        return list(struct.unpack(f'>{count}I', self.read(address, 4 * count)))

    def fields(self):
        self.field += self.fields_move
        return self.field

    def output(self):
        return 'what Dolphin said'

    def remove(self):
        shutil.rmtree(self.dir)


class RingReading(unittest.TestCase):
    def test_lines_read_across_the_ring_s_end_until_it_ends(self):
        run = FakeRun()
        ring = script_play.Ring(run, run.symbols)
        self.addCleanup(run.remove)
        lines = [f'{k * 1000} sleep 16683\n'.encode() for k in range(20)]
        for k in range(0, 20, 2):
            run.write(lines[k])
            run.write(lines[k + 1])
            self.assertFalse(ring.poll())
        run.end()
        self.assertTrue(ring.poll())
        self.assertEqual(bytes(ring.bytes), b''.join(lines))

    def test_bytes_written_over_are_found(self):
        cases = {
            # before the copy: more than a ring is new
            'behind': lambda run: [run.write(b'x' * 40), run.write(b'y' * 40)],
            # during the copy: the writer comes round to what is copied
            'during': lambda run: [run.write(b'x' * 40), setattr(run, 'on_read', lambda: run.write(b'y' * 30))],
        }
        for name, fill in cases.items():
            with self.subTest(name):
                run = FakeRun()
                self.addCleanup(run.remove)
                ring = script_play.Ring(run, run.symbols)
                fill(run)
                with self.assertRaisesRegex(script_play.PlayError, 'written over'):
                    ring.poll()


class Watching(unittest.TestCase):
    """How a run that does not reach its end is told."""

    def test_each_way_a_run_goes_wrong_is_said(self):
        def fault(run):
            run.write(b'0 sleep 100\n')
            run.log('31:13:331 Core/HW/EXI/EXI_DeviceIPL.cpp:305 N[OSREPORT]: exception 0x0300 at 0x80012344')

        def busy(run):
            run.fields_move = True
        cases = [
            ('Dolphin ended with status 1 before the run\'s end', lambda run: setattr(run.proc, 'returncode', 1)),
            ('no new trace line and no new field for 0.2 s', lambda run: None),
            ('the image stopped on a fault: exception 0x0300 at 0x80012344', fault),
            ('the run did not end within 0 s', busy),
            ('2 field waits came after their field had begun \\(the latest by 40 us\\)',
             lambda run: run.end((0, 0, 2, 3, 40))),
            ('the image did not take the script table', lambda run: run.end((0, 0, 0, 0, 0))),
        ]
        for said, what in cases:
            with self.subTest(said=said):
                run = FakeRun()
                self.addCleanup(run.remove)
                what(run)
                with self.assertRaisesRegex(script_play.PlayError, said):
                    script_play.watch(run, run.symbols, hang_s=0.2, limit_s=0.3 if what is busy else 30,
                                      poll_s=0.001)

    def test_a_run_that_ends_gives_its_trace_and_pace(self):
        run = FakeRun()
        self.addCleanup(run.remove)
        run.write(b'0 sleep 100\n100 end script\n')
        run.end((2, 17, 0, 3, 0))
        trace, pace = script_play.watch(run, run.symbols, hang_s=1, limit_s=1)
        self.assertEqual(trace, b'0 sleep 100\n100 end script\n')
        self.assertEqual(pace, {'late_sleeps': 2, 'latest_us': 17, 'missed_fields': 0, 'script_events': 3,
                                'missed_by_us': 0})


class ScriptOnConsole(unittest.TestCase):
    """Whole runs: status 0, the trace tavlo-sim's, no missed field."""

    def setUp(self):
        if not dolphin.NOGUI:
            self.skipTest('dolphin-emu-nogui not found: install dolphin-emu (scripts/setup)')
        self.folder = Folder()
        self.addCleanup(self.folder.remove)

    def play(self, script, last, tv=None):
        status, said, console, sim = console_run(script, self.folder, tv)
        self.assertEqual(status, 0, said)
        self.assertRegex(said, r'dolphin: pace: \d+ late sleeps \(the latest \d+ us late\), 0 missed fields\n$')
        self.assertIsNotNone(console)
        self.assertTrue(console == sim, f'the trace differs; {first_difference(console, sim)}')
        self.assertTrue(sim.endswith(last), sim[-200:])

    def test_ntsc_game_won(self):
        self.play(os.path.join(ROOT, 'tests', 'scenario', 'recordings', 'won-in-the-window.script'), ' exit loader\n')

    def test_pal_game_lost(self):
        self.play(os.path.join(HERE, 'scripts', 'pal-lost.script'), ' end script\n')

    def test_reset_in_a_game_mpal(self):
        self.play(os.path.join(HERE, 'scripts', 'reset-in-a-game.script'), ' exit loader\n', tv='mpal')

    def test_sleeps_shorter_than_the_drawing_return_late_and_the_next_keep_console_time(self):
        # At the attract mode's fastest pace a sleep is 400 us, less than a
        # lit board takes to draw: such a sleep returns at once, late, and the
        # sleeps after it end on their console times again.
        script = self.folder('fastest.script')
        with open(script, 'w') as f:
            f.write('500000 stick main 127\n12s end\n')
        subprocess.run([TOOL, '--script', script, '--out', self.folder('table')], check=True, timeout=60)
        subprocess.run([SIM, '--script', script, '--trace', self.folder('sim.txt')], check=True,
                       capture_output=True, timeout=60)
        with open(self.folder('table'), 'rb') as f:
            table = f.read()
        ends = []
        trace, pace = script_play.play(DOL, ELF, table,
                                       after=lambda run: ends.extend((run.pace()['origin'], run.sleep_ends())))
        with open(self.folder('sim.txt'), 'rb') as f:
            self.assertEqual(trace, f.read())
        self.assertGreater(pace['late_sleeps'], 0)
        self.assertEqual(pace['missed_fields'], 0)
        origin, sleeps = ends
        self.assertEqual(len(sleeps), 31)
        lateness = [tick - origin - console_us * 81 // 2 for console_us, tick in sleeps]
        self.assertTrue(all(ticks >= 0 for ticks in lateness), lateness)
        on_time = [ticks < 200 for ticks in lateness]
        self.assertTrue(any(not a and b for a, b in zip(on_time, on_time[1:])), lateness)


if __name__ == '__main__':
    unittest.main()
