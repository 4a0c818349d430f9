"""A script played on the console image in Dolphin, on console time.

The script is resolved on the host into the script table
(platform/shared/script_table.h, written by tavlo-script-table), which goes
into a copy of the image as one more data section, loaded at
__script_table_start. Dolphin runs it headless and unthrottled, with
cheats on so that it places no loader's return entry of its own (the
image puts its own there). The image writes its trace lines into the ring
trace_ring and how well it kept console time into pace
(platform/gamecube/trace_ring.h); the ring is read from emulated memory as
it fills, until the image says the run has ended."""
import os
import re
import struct
import tempfile
import time

from . import dol, elf
from .dolphin import Dolphin

TABLE_MAGIC = 0x54565343  # "TVSC"
TABLE_HEADER = 48
RING_HEADER = 16  # written, ended, size, reserved
PAL = 1  # the TV format number of PAL, as VIDEO_GetCurrentTvMode gives it
FAULT = re.compile(r'exception 0x[0-9A-Fa-f]+ at 0x[0-9A-Fa-f]+')


class PlayError(RuntimeError):
    """The run did not reach the script's end as it should."""


def table_header(table):
    """The table's power-on settings: tv_mode, clock, until_us, events."""
    if len(table) < TABLE_HEADER or struct.unpack_from('>I', table, 0)[0] != TABLE_MAGIC:
        raise PlayError('not a script table (no TVSC header)')
    _magic, version, events, tv_mode, seconds, fraction, until = struct.unpack_from('>IIIIqqq', table, 0)
    return {'version': version, 'events': events, 'tv_mode': tv_mode, 'clock': (seconds, fraction),
            'until_us': until}


def region(tv_mode):
    """Dolphin's region for a TV format: PAL's for PAL, NTSC's for the rest."""
    return 'pal' if tv_mode == PAL else 'ntsc'


def image_with_table(dol_path, symbols, table, out_path):
    """Write a copy of the image at dol_path that loads the table at
    __script_table_start; refused if the table is larger than the region."""
    for name in ('__script_table_start', '__script_table_end', 'trace_ring', 'pace'):
        if name not in symbols:
            raise PlayError(f'the image has no symbol {name}: it does not take a script')
    start, end = symbols['__script_table_start'][0], symbols['__script_table_end'][0]
    if len(table) > end - start:
        raise PlayError(f'the script table is {len(table)} bytes, more than the image\'s {end - start} '
                        f'(__script_table_start to __script_table_end): the script has too many lines')
    with open(dol_path, 'rb') as f:
        image = f.read()
    try:
        patched = dol.with_data(image, start, table, end)
    except dol.DolError as e:
        raise PlayError(f'{dol_path}: {e}') from None
    with open(out_path, 'wb') as f:
        f.write(patched)


class Ring:
    """Reads the trace ring of a running image: whole lines, in order, and
    lost bytes found."""

    def __init__(self, run, symbols):
        self.run = run
        self.at, size = symbols['trace_ring']
        self.size = size - RING_HEADER
        self.read = 0  # bytes taken so far
        self.bytes = bytearray()

    def _header(self):
        # ended first: once it reads 1, written is final.
        ended = self.run.words(self.at + 4, 1)[0]
        written = self.run.words(self.at, 1)[0]
        return written, ended

    def _lost(self, written):
        if (written - self.read) % 2**32 > self.size:
            raise PlayError(f'the trace ring ran a whole ring ahead of the reader: bytes from {self.read} on '
                            f'were written over (written {written}, ring {self.size} bytes)')

    def poll(self):
        """Takes what is new; True once the run has ended and all is read."""
        written, ended = self._header()
        size_now = self.run.words(self.at + 8, 1)[0]
        if size_now not in (0, self.size):
            raise PlayError(f'the trace ring says it holds {size_now} bytes; its symbol {self.size}')
        self._lost(written)
        new = (written - self.read) % 2**32
        if new:
            first = self.read % self.size
            data = self.run.read(self.at + RING_HEADER + first, min(new, self.size - first))
            if len(data) < new:
                data += self.run.read(self.at + RING_HEADER, new - len(data))
            # What was copied is good only if the writer has not come round
            # to it meanwhile.
            self._lost(self.run.words(self.at, 1)[0])
            self.bytes += data
            self.read = written
        return bool(ended) and self.read == written

    def new(self):
        return len(self.bytes)


def pace(run, symbols):
    late, latest, missed, events, missed_by = run.words(symbols['pace'][0], 5)
    return {'late_sleeps': late, 'latest_us': latest, 'missed_fields': missed, 'script_events': events,
            'missed_by_us': missed_by}


def play(dol_path, elf_path, table, *, hang_s=30, limit_s=None, after=None):
    """Play the table's script on the image. Returns (trace bytes, pace);
    raises PlayError when the run ends otherwise (watch). The time limit is
    by default a minute more than the run's console time. after(run), if
    given, looks at the image once its run has ended, before it stops."""
    settings = table_header(table)
    symbols = elf.symbols(elf_path)
    if limit_s is None:
        limit_s = 60 + settings['until_us'] / 1e6
    folder = tempfile.mkdtemp(prefix='tavlo-script-play-')
    image = os.path.join(folder, 'tavlo-script.dol')
    run = None
    try:
        image_with_table(dol_path, symbols, table, image)
        run = Dolphin(image, elf_path, region=region(settings['tv_mode']), speed=0, loader_entry=False)
        run.start()
        result = watch(run, symbols, hang_s=hang_s, limit_s=limit_s)
        if after:
            after(run)
        return result
    finally:
        if run:
            run.stop()
        for name in os.listdir(folder):
            os.unlink(os.path.join(folder, name))
        os.rmdir(folder)


def watch(run, symbols, *, hang_s, limit_s, poll_s=0.005):
    """Read the running image's trace ring until the run has ended: (trace
    bytes, pace). PlayError for Dolphin ending early, the image's fault
    line, no new trace byte and no new field for hang_s of wall time, more
    than limit_s in all, lost trace bytes, a table the image did not take,
    a missed field (the error's `pace` says how many)."""
    ring = Ring(run, symbols)
    log = Log(run)
    # Fields, where the image counts them, tell a long quiet stretch from
    # a hang.
    fields = run.fields if 'field_clock' in symbols else (lambda: 0)
    started = last_progress = time.monotonic()
    progress = (0, fields())

    def stopped(why):
        # A fault line says more than what followed it.
        fault = log.fault()
        return PlayError(f'the image stopped on a fault: {fault}' if fault else why)

    while True:
        done = ring.poll()
        if done:
            break
        if run.proc.poll() is not None:
            raise stopped(f'Dolphin ended with status {run.proc.returncode} before the run\'s end'
                          f' ({ring.new()} trace bytes read):\n{run.output()}')
        now = time.monotonic()
        seen = (ring.new(), fields())
        if seen != progress:
            progress, last_progress = seen, now
        elif now - last_progress > hang_s:
            raise stopped(f'no new trace line and no new field for {hang_s} s (at field {seen[1]}, '
                          f'{seen[0]} trace bytes read)')
        if now - started > limit_s:
            raise stopped(f'the run did not end within {limit_s:.0f} s (at field {seen[1]}, '
                          f'{seen[0]} trace bytes read)')
        fault = log.fault()
        if fault:
            raise PlayError(f'the image stopped on a fault: {fault}')
        time.sleep(poll_s)
    result = pace(run, symbols)
    if not result['script_events']:
        raise PlayError('the image did not take the script table')
    if result['missed_fields']:
        error = PlayError(f'{result["missed_fields"]} field waits came after their field had begun '
                          f'(the latest by {result["missed_by_us"]} us): the run is not the script\'s')
        error.pace = result
        raise error
    return bytes(ring.bytes), result


class Log:
    """Dolphin's log file, read as it grows, for the image's fault line."""

    def __init__(self, run):
        self.path = os.path.join(run.dir, 'Logs', 'dolphin.log')
        self.offset = 0
        self.partial = ''

    def fault(self):
        try:
            with open(self.path, 'rb') as f:
                f.seek(self.offset)
                chunk = f.read()
        except FileNotFoundError:
            return None
        self.offset += len(chunk)
        text = self.partial + chunk.decode('latin-1')
        lines = text.split('\n')
        self.partial = lines.pop()
        for line in lines:
            if '[OSREPORT]' in line:
                m = FAULT.search(line)
                if m:
                    return m.group(0)
        return None
