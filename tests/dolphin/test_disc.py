"""The disc image: what the console's menu and Dolphin's game list read of
it, and the program it boots, played and left as the .dol is.

Booted from a disc, a console has no loader to return to. Dolphin still
places its own return entry at 0x80001800 (calling it ends the emulation),
unless cheats are on: then the program puts its hot reset there, which
writes 0 to the processor interface's reset register. Dolphin logs that
write and does not reset: the console stays in the reset routine, its last
picture on screen.
"""
import os
import shutil
import struct
import subprocess
import tempfile
import time
import unittest
import zlib

from harness import dolphin
from harness import disc as D
from harness import pictures as P
from harness import png
from harness.dolphin import Dolphin
from test_console import ConsoleTest, ELF, RTC
import test_console

ISO = os.environ.get('TAVLO_ISO', '')
DOL = os.environ.get('TAVLO_DOL', '')
BANNER_PNG = os.environ.get('TAVLO_BANNER_PNG', '')
VERSION = os.environ.get('TAVLO_VERSION', '')
DISCIMAGE = os.environ.get('TAVLO_DISCIMAGE', '')


class DiscImage(unittest.TestCase):
    def setUp(self):
        self.disc = D.Disc(ISO)

    def test_header_names_the_game_and_holds_the_program(self):
        d = self.disc
        self.assertEqual((d.game_code, d.maker_code, d.name), ('GTVE', 'TD', 'tavlo'))
        self.assertEqual(d.magic, 0xC2339F3D)
        self.assertEqual(d.region, 1, 'an American disc: NTSC')
        with open(DOL, 'rb') as f:
            program = f.read()
        self.assertEqual(d.data[d.dol_offset:d.dol_offset + len(program)], program)

    def test_banner_file_shows_the_artwork_s_picture_name_and_maker(self):
        self.assertEqual(list(self.disc.files()), ['opening.bnr'])
        magic, words, texts = D.banner(self.disc.file('opening.bnr'))
        self.assertEqual(len(self.disc.file('opening.bnr')), 0x1960)
        self.assertEqual(magic, 'BNR1')
        self.assertEqual(texts['short_name'], 'tavlo')
        self.assertEqual(texts['short_maker'], 'tavlo developers')
        self.assertEqual(texts['long_name'], f'tavlo {VERSION}')
        self.assertEqual(texts['long_maker'], 'tavlo developers')
        self.assertTrue(texts['description'])
        width, height, pixels = png.read_rgba(BANNER_PNG)
        self.assertEqual((width, height), (96, 32))
        for k, (word, want) in enumerate(zip(words, pixels)):
            got = D.rgba_of(word)
            self.assertEqual(got[3], 255, f'pixel {k} opaque')
            for c in range(3):
                self.assertLessEqual(abs(got[c] - want[c]), 5, f'pixel {k} ({k % 96}, {k // 96}): {got} for {want}')
        # The board on the left: its four pads' colours, each strongest in its own quarter.
        def mean(x0, x1, y0, y1):
            ps = [pixels[y * 96 + x] for y in range(y0, y1) for x in range(x0, x1)]
            return [sum(p[c] for p in ps) / len(ps) for c in range(3)]
        red, green, blue, yellow = mean(4, 10, 3, 7), mean(26, 32, 3, 7), mean(4, 10, 14, 20), mean(26, 32, 14, 20)
        self.assertEqual(max(range(3), key=lambda c: red[c]), 0)
        self.assertEqual(max(range(3), key=lambda c: green[c]), 1)
        self.assertEqual(max(range(3), key=lambda c: blue[c]), 2)
        self.assertGreater(min(yellow[0], yellow[1]), 1.5 * yellow[2])


    def test_check_passes_the_whole_image(self):
        done = subprocess.run([DISCIMAGE, '--check', ISO], capture_output=True, text=True, timeout=60)
        self.assertEqual((done.returncode, done.stderr), (0, ''))


class DiscBoot(ConsoleTest):
    def boot_disc(self, **options):
        run = Dolphin(ISO, ELF, **options)
        self.runs.append(run)
        return run.start()

    def test_boots_the_program_into_the_attract_mode(self):
        run = self.boot_disc(speed=2)
        self.wait_title(run)
        self.wait_shows(run, 'starttext', P.MESSAGE)
        self.assertEqual(run.mode_record(), run.symbols['TVNtsc480IntDf'][0])
        # Our apploader put every section of the program where it belongs:
        # the code is in memory as the .dol has it.
        with open(DOL, 'rb') as f:
            program = f.read()
        for k in range(7):
            offset, address, size = (int.from_bytes(program[at + 4 * k:at + 4 * k + 4], 'big')
                                     for at in (0x00, 0x48, 0x90))
            if size:
                self.assertEqual(run.read(address, size), program[offset:offset + size], f'text section {k}')
        self.assertEqual(run.log_lines(), [])
        self.assertEqual(run.start_up_lines(), [], 'the apploader found nothing wrong')

    def test_plays_and_loses_a_game(self):
        run = self.boot_disc(rtc=RTC)
        sequence = self.start_game(run)
        self.assertIn(sequence, [test_console.host_sequence(s) for s in range(RTC, RTC + 60)])
        run.wait_for(lambda: self.in_input_phase(run), 60, 'input of round 1')
        wrong = next(c for c in '0123' if c != sequence[0])
        run.press(test_console.BUTTON_OF_CODE[wrong])
        self.wait_shows(run, 'youlost', P.MESSAGE, 60)
        run.release(test_console.BUTTON_OF_CODE[wrong])
        self.assertEqual(self.board(run), P.PAD_OF_CODE[int(sequence[0])])
        self.wait_shows(run, 'starttext', P.MESSAGE, 120)

    def test_start_ends_the_emulation_through_dolphin_s_return_entry(self):
        run = self.boot_disc(rtc=RTC)
        self.start_game(run)
        run.wait_for(lambda: self.in_input_phase(run), 60, 'input of round 1')
        run.press('START')
        self.assertEqual(run.wait_exit(60), 0)
        self.assertNotIn('RESET!', run.log_lines())

    def reset_routine_in_place(self, run):
        symbols = run.symbols
        start, end = symbols['hot_reset_stub'][0], symbols['hot_reset_stub_end'][0]
        self.assertEqual(run.read(0x80001800, end - start), run.read(start, end - start),
                         'the program placed its hot reset as the return entry')

    def assert_resets_and_stays(self, run):
        run.wait_for(lambda: run.reset_code_writes(), 30, 'the write to the reset register')
        self.assertEqual(run.reset_code_writes(), [0])
        # Dolphin does not reset: the console stays in the reset routine.
        time.sleep(1.0)
        self.assertIsNone(run.proc.poll())
        self.assertEqual(run.reset_code_writes(), [0])

    def test_without_a_return_entry_start_resets_the_console(self):
        run = self.boot_disc(rtc=RTC, loader_entry=False)
        self.start_game(run)
        run.wait_for(lambda: self.in_input_phase(run), 60, 'input of round 1')
        self.reset_routine_in_place(run)
        self.assertEqual(run.reset_code_writes(), [])
        run.press('START')
        self.assert_resets_and_stays(run)
        self.assertNotIn('RESET!', run.log_lines())

    def test_without_a_return_entry_reset_prints_reset_and_resets_the_console(self):
        if not (dolphin.QT and dolphin.XVFB):
            self.skipTest('the Reset button needs dolphin-emu (Qt) and Xvfb')
        run = self.boot_disc(window=True, loader_entry=False)
        self.wait_shows(run, 'starttext', P.MESSAGE, 60)
        self.reset_routine_in_place(run)
        run.wait_fields(30)
        run.reset_button()
        self.assert_resets_and_stays(run)
        self.assertEqual(run.log_lines(), ['RESET!'])



def _word(data, at):
    return struct.unpack_from('>I', data, at)[0]


def _xor_word(data, at, bits):
    struct.pack_into('>I', data, at, _word(data, at) ^ bits)


def _program_word(data, address):
    """The disc offset of the program's word at a memory address."""
    dol = _word(data, 0x420)
    for k in range(7):
        offset, at, size = (_word(data, dol + table + 4 * k) for table in (0x00, 0x48, 0x90))
        if at <= address < at + size:
            return dol + offset + address - at
    raise ValueError(f'{address:#x} is in no text section')


def _middle_of_the_code(data):
    dol = _word(data, 0x420)
    return _program_word(data, _word(data, dol + 0x48) + _word(data, dol + 0x90) // 2 // 4 * 4)


def _resealed(change):
    """A change to the program's header, with its checksum in the check
    block made to match: as a disc written from a bad program would be.
    The apploader then checks the sections themselves."""
    def apply(data):
        change(data)
        dol, check = _word(data, 0x420), 0x2460 + _word(data, 0x2454)
        struct.pack_into('>I', data, check + 0x0C, zlib.crc32(bytes(data[dol:dol + 0x100])))
        # The apploader's checksum covers its code and the check block's
        # other words.
        sealed = bytes(data[0x2460:check + 8]) + bytes(4) + bytes(data[check + 12:check + 32])
        struct.pack_into('>I', data, check + 0x08, zlib.crc32(sealed))
    return apply


def _flip(at, bit=0x01):
    """One bit flipped at a disc offset, or at at(data)."""
    def apply(data):
        where = at(data) if callable(at) else at
        data[where] ^= bit
    return apply


def _file_table(data):
    return _word(data, 0x424)


def _banner(data):
    return _word(data, _file_table(data) + 16)


DAMAGED = 'tavlo: the disc is damaged: '
# What is changed on the disc; the part discimage --check names; the line
# the apploader prints (None: nothing of ours runs, see below).
CORRUPTIONS = [
    ('the program\'s first instruction',
     lambda d: _xor_word(d, _program_word(d, _word(d, _word(d, 0x420) + 0xE0)), 0xFFFFFFFF),
     'the DOL\'s contents', 'the program does not match its checksum'),
    ('the DOL header\'s load address', lambda d: _xor_word(d, _word(d, 0x420) + 0x48, 0x100),
     'the DOL header', 'the program\'s header does not match its checksum'),
    ('the DOL header\'s section size', lambda d: _xor_word(d, _word(d, 0x420) + 0x90, 0x100),
     'the DOL header', 'the program\'s header does not match its checksum'),
    ('a byte in the middle of the code', lambda d: _xor_word(d, _middle_of_the_code(d), 0x00010000),
     'the DOL\'s contents', 'the program does not match its checksum'),
    ('a byte inside the apploader', lambda d: _xor_word(d, 0x2460 + _word(d, 0x2454) // 2, 0x00FF0000),
     'the apploader', 'the apploader does not match its checksum'),
    ('the apploader\'s size field, smaller', lambda d: struct.pack_into('>I', d, 0x2454, _word(d, 0x2454) - 0x100),
     'the apploader', 'the apploader was loaded without its check block (its size in its header is wrong)'),
    ('the apploader\'s size field, larger', lambda d: struct.pack_into('>I', d, 0x2454, _word(d, 0x2454) + 0x100),
     'the apploader', 'the apploader\'s header does not describe the apploader'),
    ('a section past the program\'s file, resealed',
     _resealed(lambda d: struct.pack_into('>I', d, _word(d, 0x420) + 0x90, 0x01000000)),
     'the DOL header', 'a section of the program is not inside its file on the disc'),
    ('a section over the apploader, resealed',
     _resealed(lambda d: struct.pack_into('>I', d, _word(d, 0x420) + 0x64, 0x81200000)),
     'the DOL header', 'a section of the program is not inside the memory a program may use'),
    ('the entry point in data, resealed',
     _resealed(lambda d: struct.pack_into('>I', d, _word(d, 0x420) + 0xE0, _word(d, _word(d, 0x420) + 0x64))),
     'the DOL header', 'the program\'s entry point is in none of its code'),
    ('the region byte', _flip(0x458), 'the disc header', 'the disc header does not match its checksum'),
    ('a byte of the second header block', _flip(0x444, 0x10), 'the disc header',
     'the disc header does not match its checksum'),
    ('the apploader\'s date', _flip(0x2440), 'the disc header', 'the disc header does not match its checksum'),
    ('the check block\'s program size', _flip(lambda d: 0x2460 + _word(d, 0x2454) + 0x17), 'the apploader',
     'the apploader does not match its checksum'),
    ('the file table', _flip(lambda d: _file_table(d) + 8), 'the file table',
     'the file table does not match its checksum'),
    ('a byte of the banner', _flip(lambda d: _banner(d) + 0x1000, 0x40), 'the banner',
     'the banner does not match its checksum'),
    ('the banner\'s last byte', _flip(lambda d: _banner(d) + 0x195F, 0x80), 'the banner',
     'the banner does not match its checksum'),
    # The console's start-up code runs the apploader's first instruction
    # before anything of ours: only the check finds it.
    ('the apploader\'s first instruction', lambda d: _xor_word(d, 0x2460, 0xFFFFFFFF), 'the apploader', None),
]


class DamagedDisc(ConsoleTest):
    """A changed byte on the disc: discimage --check names the part, and
    booted, the apploader prints what is wrong and never starts the
    program; it returns through the loader's return entry, which ends the
    emulation, or hot-resets the console where there is none."""

    def setUp(self):
        super().setUp()
        self.dir = tempfile.mkdtemp(prefix='tavlo-damaged-')
        self.addCleanup(shutil.rmtree, self.dir, True)
        with open(ISO, 'rb') as f:
            self.whole = f.read()

    def damaged(self, what, change):
        data = bytearray(self.whole)
        change(data)
        self.assertNotEqual(data, self.whole, what)
        path = os.path.join(self.dir, what.replace(' ', '_').replace("'", '') + '.iso')
        with open(path, 'wb') as f:
            f.write(data)
        return path

    def assert_check_names(self, path, part):
        done = subprocess.run([DISCIMAGE, '--check', path], capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertTrue(done.stderr.startswith(f'discimage: {path}: {part}:'), done.stderr)
        self.assertEqual(done.stderr.count('\n'), 1, done.stderr)

    def test_check_names_each_damaged_part(self):
        for what, change, part, _line in CORRUPTIONS:
            with self.subTest(what):
                self.assert_check_names(self.damaged(what, change), part)

    def test_each_damaged_disc_prints_what_is_wrong_and_ends(self):
        for what, change, _part, line in CORRUPTIONS:
            if line is None:
                continue
            with self.subTest(what):
                run = Dolphin(self.damaged(what, change), ELF)
                self.runs.append(run)
                run.start()
                self.assertEqual(run.wait_exit(30), 0, 'Dolphin ends through its return entry')
                self.assertEqual(run.start_up_lines(), [DAMAGED + line])
                # The program never ran: its field clock never counted.
                self.assertEqual(run.fields(), 0)
                self.assertEqual(run.log_lines(), [])

    def test_without_a_return_entry_a_damaged_disc_resets_the_console(self):
        what, change, _part, line = CORRUPTIONS[3]
        run = Dolphin(self.damaged(what, change), ELF, loader_entry=False)
        self.runs.append(run)
        run.start()
        run.wait_for(lambda: run.reset_code_writes(), 30, 'the write to the reset register')
        self.assertEqual(run.reset_code_writes(), [0])
        self.assertEqual(run.start_up_lines(), [DAMAGED + line])
        self.assertEqual(run.fields(), 0)


if __name__ == '__main__':
    unittest.main()
