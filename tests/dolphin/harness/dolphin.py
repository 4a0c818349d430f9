"""One run of the console image in Dolphin.

Every run gets a fresh user directory: configuration for a standard
controller on port 0 fed from the pipe Pipes/pad0, the debug channel's
lines in Logs/dolphin.log, no audio, no prompts. The emulated main memory
is read from the shared-memory file that the Dolphin process holds open.
"""
import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import time

from . import elf

NOGUI = shutil.which('dolphin-emu-nogui') or shutil.which('dolphin-emu-nogui', path='/usr/games')
QT = shutil.which('dolphin-emu') or shutil.which('dolphin-emu', path='/usr/games')
XVFB = shutil.which('Xvfb')
XDOTOOL = shutil.which('xdotool')
# The settings that scripts/dolphin starts Dolphin with.
PLAYER_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'scripts', 'dolphin-config')

# The console's main memory, at the start of Dolphin's shared-memory object.
MAIN_MEMORY = 0x01800000

# Dolphin's region setting for programs without a disc header.
REGION = {'ntsc': 1, 'pal': 2}

BUTTONS = ['A', 'B', 'X', 'Y', 'Z', 'START', 'L', 'R']
PAD_BINDINGS = '\n'.join(
    [f'Buttons/{b.capitalize() if b != "START" else "Start"} = `Button {b}`' for b in BUTTONS[:6]] +
    ['Triggers/L = `Button L`', 'Triggers/R = `Button R`',
     'Main Stick/Up = `Axis MAIN Y +`', 'Main Stick/Down = `Axis MAIN Y -`',
     'Main Stick/Left = `Axis MAIN X -`', 'Main Stick/Right = `Axis MAIN X +`',
     'C-Stick/Up = `Axis C Y +`', 'C-Stick/Down = `Axis C Y -`',
     'C-Stick/Left = `Axis C X -`', 'C-Stick/Right = `Axis C X +`'])


class Timeout(AssertionError):
    pass


class Dolphin:
    def __init__(self, dol, elf_path, *, region='ntsc', controller=True, window=False,
                 speed=0, rtc=None, loader_entry=True, keyboard=False, audio_dump=False):
        """dol: the program, or the disc image. loader_entry=False: Dolphin
        leaves no loader's return entry at 0x80001800 (it places none with
        cheats on), as a console started from a disc has none; its
        processor interface's log is kept then. keyboard=True (with
        window=True): controller 1 and the hotkeys on the keyboard, as
        scripts/dolphin sets them; key() presses the keys. audio_dump=True:
        Dolphin writes what the program played to Dump/Audio."""
        self.dol = dol
        self.loader_entry = loader_entry
        self.keyboard = keyboard
        self.display = None
        self.symbols = elf.symbols(elf_path)
        self.window = window
        self.dir = tempfile.mkdtemp(prefix='tavlo-dolphin-')
        self.proc = None
        self.xvfb = None
        self.pad = self.hotkeys = None
        self.ram = None
        self._write_config(region, controller, speed, rtc, audio_dump)

    # ---- set-up -------------------------------------------------------
    def _write_config(self, region, controller, speed, rtc, audio_dump=False):
        for sub in ('Config', 'Pipes', 'Logs'):
            os.makedirs(os.path.join(self.dir, sub))
        core = [
            '[Core]',
            f'SIDevice0 = {6 if controller else 0}', 'SIDevice1 = 0', 'SIDevice2 = 0', 'SIDevice3 = 0',
            f'FallbackRegion = {REGION[region]}',
            f'EmulationSpeed = {speed}',  # 0: as fast as the host can
        ]
        if rtc is not None:
            core += ['EnableCustomRTC = True', f'CustomRTCValue = {rtc}']
        if not self.loader_entry:
            core += ['EnableCheats = True']
        ini = core + [
            '[DSP]', 'Backend = No Audio Output', f'DumpAudio = {audio_dump}',
            '[Interface]', 'ConfirmStop = False', 'UsePanicHandlers = False',
            '[Analytics]', 'Enabled = False', 'PermissionAsked = True',
            '[General]', 'HotkeysRequireFocus = False',
            '[Input]', 'BackgroundInput = True',
        ]
        self._file('Config/Dolphin.ini', '\n'.join(ini))
        # Processor interface lines are informational (level 4).
        pi = '' if self.loader_entry else 'PI = True\n'
        self._file('Config/Logger.ini', f'[Logs]\nOSREPORT = True\nOSREPORT_HLE = True\n{pi}[Options]\nWriteToFile = True\n'
                   f'WriteToConsole = False\nVerbosity = {1 if self.loader_entry else 4}\n')
        self._file('Config/GCPadNew.ini', '[GCPad1]\nDevice = Pipe/0/pad0\n' + PAD_BINDINGS + '\n')
        os.mkfifo(os.path.join(self.dir, 'Pipes', 'pad0'))
        if self.keyboard:
            for name in ('GCPadNew.ini', 'Hotkeys.ini'):
                shutil.copy(os.path.join(PLAYER_CONFIG, name), os.path.join(self.dir, 'Config', name))
        elif self.window:
            self._file('Config/Hotkeys.ini', '[Hotkeys]\nDevice = Pipe/0/hk0\nGeneral/Reset = `Button START`\n')
            os.mkfifo(os.path.join(self.dir, 'Pipes', 'hk0'))

    def _file(self, name, text):
        with open(os.path.join(self.dir, name), 'w') as f:
            f.write(text)

    def start(self):
        # Opened read-write, a pipe needs no reader to open; Dolphin reads it.
        self.pad = os.open(os.path.join(self.dir, 'Pipes', 'pad0'), os.O_RDWR)
        env = dict(os.environ)
        if self.window:
            if not self.keyboard:
                self.hotkeys = os.open(os.path.join(self.dir, 'Pipes', 'hk0'), os.O_RDWR)
            env['DISPLAY'] = self.display = self._start_xvfb()
            env.pop('WAYLAND_DISPLAY', None)
            env['QT_QPA_PLATFORM'] = 'xcb'
            cmd = [QT, '-b', '-u', self.dir, '-v', 'Null', '-e', self.dol]
        else:
            cmd = [NOGUI, '-p', 'headless', '-v', 'Null', '-u', self.dir, '-e', self.dol]
        self.started = time.monotonic()
        self.proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL,
                                     stdout=open(os.path.join(self.dir, 'stdout.txt'), 'w'),
                                     stderr=subprocess.STDOUT)
        self.wait_for(self._open_ram, 30, 'the emulated memory')
        return self

    def _start_xvfb(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen([XVFB, '-displayfd', str(write), '-screen', '0', '800x600x24', '-nolisten', 'tcp'],
                                     pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b''
        while not number.endswith(b'\n'):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError('Xvfb did not start')
            number += chunk
        os.close(read)
        return ':' + number.decode().strip()

    def _open_ram(self):
        if self.proc.poll() is not None:
            raise RuntimeError(f'Dolphin ended at start-up with status {self.proc.returncode}:\n' + self.output())
        fd_dir = f'/proc/{self.proc.pid}/fd'
        for fd in os.listdir(fd_dir):
            try:
                target = os.readlink(os.path.join(fd_dir, fd))
            except OSError:
                continue
            if target.startswith('/dev/shm/dolphin-emu'):
                ram = os.open(os.path.join(fd_dir, fd), os.O_RDONLY)
                # Dolphin creates the object, then sizes it: until then
                # it reads as empty.
                if os.fstat(ram).st_size < MAIN_MEMORY:
                    os.close(ram)
                    return False
                self.ram = ram
                return True
        return False

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGINT)
            try:
                self.proc.wait(15)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        for fd in (self.ram, self.pad, self.hotkeys):
            if fd is not None:
                os.close(fd)
        self.ram = self.pad = self.hotkeys = None
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    # ---- memory -------------------------------------------------------
    def read(self, address, length):
        return os.pread(self.ram, length, address & 0x01FFFFFF)

    def words(self, address, count):
        return list(struct.unpack(f'>{count}I', self.read(address, 4 * count)))

    def u32(self, name, offset=0):
        return self.words(self.symbols[name][0] + offset, 1)[0]

    def u64(self, name, offset=0):
        hi, lo = self.words(self.symbols[name][0] + offset, 2)
        return hi << 32 | lo

    def framebuffer(self):
        """Address of the framebuffer the game draws into (0 before start-up)."""
        return self.u32('video_staged', 4)

    def area_bytes(self, form):
        """The framebuffer bytes of a draw form's rectangle, row by row, as
        one read of memory."""
        x, y, rows, words = form
        data = self.read(self.framebuffer() + (y + 16) * 1280, rows * 1280)
        return b''.join(data[r * 1280 + x * 4:r * 1280 + (x + words) * 4] for r in range(rows))

    def area(self, form):
        """The framebuffer words of a draw form's rectangle, row by row."""
        raw = self.area_bytes(form)
        return list(struct.unpack(f'>{len(raw) // 4}I', raw))

    def sampled_buttons(self):
        """Controller 0's buttons at the latest field sample."""
        return self.u32('controller0') >> 16

    def mode_record(self):
        """Address of the mode record the game configured (0 before start-up)."""
        return self.u32('video_staged')

    def sampled_sticks(self):
        """Controller 0's main and C stick at the latest field sample, up positive."""
        main, c = self.read(self.symbols['controller0'][0] + 4, 2)
        return (main - 256 if main > 127 else main, c - 256 if c > 127 else c)

    def scanned_buttons(self):
        """Controller 0's buttons held at the game's latest scan."""
        return self.u32('controller0') & 0xFFFF

    def fields(self):
        return self.u32('field_clock')

    def field_times(self):
        """(field number, timebase) of the fields still in the field clock."""
        n = self.fields()
        base = self.symbols['field_clock'][0] + 8
        times = [self.words(base + 8 * (k % 64), 2) for k in range(max(0, n - 63), n)]
        return [(k, hi << 32 | lo) for k, (hi, lo) in zip(range(max(0, n - 63), n), times)]

    def _sleep_entries(self):
        n = self.u32('sleep_log')
        base = self.symbols['sleep_log'][0] + 8
        for k in range(max(0, n - 31), n):
            usec, _r, s_hi, s_lo, e_hi, e_lo, c_hi, c_lo = self.words(base + 32 * (k % 32), 8)
            yield usec, s_hi << 32 | s_lo, e_hi << 32 | e_lo, c_hi << 32 | c_lo

    def sleeps(self):
        """(microseconds asked, timebase ticks taken) of the sleeps still in the log."""
        return [(usec, end - start) for usec, start, end, _c in self._sleep_entries()]

    def sleep_ends(self):
        """(console microseconds, timebase) at which the sleeps still in the log ended."""
        return [(console, end) for _u, _s, end, console in self._sleep_entries()]

    def pace(self):
        """How the image kept console time: late sleeps, the largest lateness
        (us), missed fields, the script's events, the largest lateness of a
        missed field (us), and the timebase at console time 0."""
        late, latest, missed, events, missed_by, _first, o_hi, o_lo = self.words(self.symbols['pace'][0], 8)
        return {'late_sleeps': late, 'latest_us': latest, 'missed_fields': missed, 'script_events': events,
                'missed_by_us': missed_by, 'origin': o_hi << 32 | o_lo}

    # ---- input --------------------------------------------------------
    def _send(self, fd, line):
        os.write(fd, (line + '\n').encode())

    def press(self, button):
        self._send(self.pad, f'PRESS {button}')

    def release(self, button):
        self._send(self.pad, f'RELEASE {button}')

    def stick(self, which, x, y):
        """which: MAIN or C; x, y from 0 to 1, 0.5 at rest."""
        self._send(self.pad, f'SET {which} {x} {y}')

    def reset_presses(self):
        """The Reset switch's presses that the program has taken so far."""
        return self.u32('reset_presses')

    def hold_until_reset_taken(self, press, release, timeout=30):
        """Press the Reset hotkey and hold it until the program has taken
        a press of the switch (or Dolphin has ended), then let go. Dolphin
        reads its hotkeys' state when it polls them: a press let go before
        a poll is never seen."""
        before = self.reset_presses()
        press()
        try:
            self.wait_for(lambda: self.reset_presses() > before or self.proc.poll() is not None, timeout,
                          'the console to take the Reset press')
        finally:
            release()

    def reset_button(self):
        self.hold_until_reset_taken(lambda: self._send(self.hotkeys, 'PRESS START'),
                                    lambda: self._send(self.hotkeys, 'RELEASE START'))

    def key(self, name, down):
        """Press (down=True) or release a key on the window's display."""
        subprocess.run([XDOTOOL, 'keydown' if down else 'keyup', name], check=True,
                       env=dict(os.environ, DISPLAY=self.display))

    def wait_fields(self, n, timeout=30, poll=0.005):
        target = self.fields() + n
        self.wait_for(lambda: self.fields() >= target, timeout, f'{n} fields', poll)

    # ---- output -------------------------------------------------------
    def audio_dumps(self):
        """The WAV files Dolphin wrote of what the program played, oldest first."""
        folder = os.path.join(self.dir, 'Dump', 'Audio')
        if not os.path.isdir(folder):
            return []
        names = [os.path.join(folder, n) for n in os.listdir(folder) if n.endswith('.wav')]
        return sorted(names, key=os.path.getmtime)

    def _log(self):
        try:
            with open(os.path.join(self.dir, 'Logs', 'dolphin.log'), errors='replace') as f:
                return f.read()
        except FileNotFoundError:
            return ''

    def log_lines(self):
        """The lines the program wrote on the debug channel."""
        return re.findall(r'\[OSREPORT\]: (.*)', self._log())

    def start_up_lines(self):
        """The lines printed through the print routine that the console's
        start-up code hands the apploader (Dolphin's stand-in logs them)."""
        return re.findall(r'\[OSREPORT_HLE\]: [0-9A-Fa-f]{8}->[0-9A-Fa-f]{8}\| (.*)', self._log())

    def reset_code_writes(self):
        """The values written to the processor interface's reset register,
        as Dolphin logs them (with loader_entry=False)."""
        return [int(v, 16) for v in re.findall(r'Wrote PI_RESET_CODE: ([0-9a-fA-F]+)', self._log())]

    def output(self):
        try:
            with open(os.path.join(self.dir, 'stdout.txt'), errors='replace') as f:
                return f.read()[-4000:]
        except FileNotFoundError:
            return ''

    def wait_for(self, predicate, timeout, what, poll=0.005):
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() > deadline:
                raise Timeout(f'timed out after {timeout} s waiting for {what}')
            time.sleep(poll)

    def wait_exit(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Timeout(f'Dolphin still running after {timeout} s')
