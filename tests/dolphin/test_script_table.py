"""tavlo-script-table: a script resolved into the table the console image
reads at power-on, with tavlo-sim's rules for the power-on settings and the
run's limit."""
import os
import struct
import subprocess
import tempfile
import unittest
import zlib

TOOL = os.environ.get('TAVLO_SCRIPT_TABLE', '')
SIM = os.environ.get('TAVLO_SIM', '')

# Kinds as the table numbers them.
DOWN, UP, MAIN, SUB, RESET, UNPLUG, PLUG, END = 0, 1, 2, 3, 4, 5, 6, 8


def parse(table):
    """(header fields, [(at, kind, value)]) of a table."""
    magic, version, count, tv, seconds, fraction, until, crc, zero = struct.unpack_from('>4sIIIqqqII', table, 0)
    records = table[48:]
    events = [struct.unpack_from('>qIi', records, 16 * k) for k in range(len(records) // 16)]
    return {'magic': magic, 'version': version, 'count': count, 'tv': tv, 'clock': (seconds, fraction),
            'until': until, 'crc': crc, 'zero': zero, 'records': records}, events


class ScriptTable(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='tavlo-script-table-')

    def tearDown(self):
        for name in os.listdir(self.dir):
            os.unlink(os.path.join(self.dir, name))
        os.rmdir(self.dir)

    def script(self, text, name='s.script'):
        path = os.path.join(self.dir, name)
        with open(path, 'w') as f:
            f.write(text)
        return path

    def run_tool(self, *args):
        return subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=30)

    def table(self, text, *args):
        out = os.path.join(self.dir, 'table')
        done = self.run_tool('--script', self.script(text), *args, '--out', out)
        self.assertEqual((done.returncode, done.stderr), (0, ''))
        with open(out, 'rb') as f:
            return parse(f.read())

    def test_every_kind_of_line_in_the_order_it_applies(self):
        header, events = self.table(
            'tv pal\n'
            'clock 1767225600.25\n'
            '2s stick main 127\n'
            '1s tap A+B 50ms\n'      # earlier than the line before: sorted by time
            '+0 stick sub -128\n'    # +0 from 1s: after the tap's press at the same moment
            '3s press Start\n'
            '3500ms release Start\n'
            '4s reset\n'
            '5s unplug\n'
            '5s plug\n'
            '6s end\n')
        self.assertEqual(events, [
            (1000000, DOWN, 0x0300), (1000000, SUB, -128), (1050000, UP, 0x0300), (2000000, MAIN, 127),
            (3000000, DOWN, 0x1000), (3500000, UP, 0x1000), (4000000, RESET, 0), (5000000, UNPLUG, 0),
            (5000000, PLUG, 0), (6000000, END, 0)])
        self.assertEqual((header['magic'], header['version'], header['count'], header['zero']), (b'TVSC', 1, 10, 0))
        self.assertEqual((header['tv'], header['clock'], header['until']), (1, (1767225600, 250000), 600000000))
        self.assertEqual(header['crc'], zlib.crc32(header['records']))

    def test_power_on_settings_as_tavlo_sim_sets_them(self):
        cases = [
            # script, options, (tv, clock, until)
            ('1s tap A\n', [], (0, (1767225600, 0), 600000000)),
            ('tv mpal\nclock 1800000000\n1s tap A\n', [], (2, (1800000000, 0), 600000000)),
            ('tv pal\n1s tap A\n', ['--tv', 'ntsc'], (0, (1767225600, 0), 600000000)),
            ('1s tap A\n', ['--tv', 'pal'], (1, (1767225600, 0), 600000000)),
            ('1s tap A\n700s release A\n', [], (0, (1767225600, 0), 700000000)),
            ('1s tap A\n700s end\n', [], (0, (1767225600, 0), 700000000)),
        ]
        for text, options, want in cases:
            with self.subTest(script=text, options=options):
                header, _events = self.table(text, *options)
                self.assertEqual((header['tv'], header['clock'], header['until']), want)

    def test_errors_are_said_and_nothing_is_written(self):
        bad = self.script('1s tap A\n2s jump\n', 'bad.script')
        good = self.script('1s tap A\n')
        out = os.path.join(self.dir, 'table')
        cases = [
            (['--script', bad, '--out', out], 'bad.script:2:'),
            (['--script', os.path.join(self.dir, 'none.script'), '--out', out], 'cannot read the script'),
            (['--script', good, '--tv', 'secam', '--out', out], "--tv: 'secam'"),
            (['--script', good, '--out', os.path.join(self.dir, 'none', 'table')], 'cannot write'),
            (['--script', good], '--out TABLE is needed'),
            (['--script', good, '--trace', out, '--out', out], "unknown option '--trace'"),
        ]
        for args, said in cases:
            with self.subTest(args=args):
                done = self.run_tool(*args)
                self.assertEqual(done.returncode, 2)
                self.assertIn(said, done.stderr)
                self.assertFalse(os.path.exists(out))

    def test_a_bad_script_gets_tavlo_sim_s_message(self):
        bad = self.script('tv ntsc\n1s tap A\n+1s stick main 300\n', 'bad.script')
        sim = subprocess.run([SIM, '--script', bad], capture_output=True, text=True, timeout=30)
        tool = self.run_tool('--script', bad, '--out', os.path.join(self.dir, 'table'))
        self.assertEqual((sim.returncode, tool.returncode), (2, 2))
        said = sim.stderr.splitlines()[0].removeprefix('tavlo-sim: ')
        self.assertEqual(tool.stderr.splitlines()[0], 'tavlo-script-table: ' + said)


if __name__ == '__main__':
    unittest.main()
