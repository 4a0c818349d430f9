"""An X display of the test's own, the tavlo window on it, and pictures.

Xvfb is started by the test and stopped by its own process id; xdotool
sends keys, ImageMagick's import takes the window's pixels. Pictures are
lists of rows of (r, g, b) tuples.
"""
import os
import re
import select
import shutil
import struct
import subprocess
import tempfile
import time
import zlib

TAVLO = os.environ.get("TAVLO", "")
TAVLO_SIM = os.environ.get("TAVLO_SIM", "")
CLOSE_WINDOW = os.environ.get("CLOSE_WINDOW", "")

# Mid-frame moments of the attract mode's first four frames: one lit pad
# each, clockwise from red. A frame is 20 polls of 25 ms and a field.
ATTRACT_FRAME = 20 * 0.025 + 1001 / 60000
ATTRACT_TIMES = [(k + 0.5) * ATTRACT_FRAME for k in range(4)]


class Display:
    """Xvfb on a free display number, 24-bit colour."""

    def __init__(self, width=1600, height=1200):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 1)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if not number.strip():
            self.stop()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)
        # The program's sound goes nowhere unless a test asks for it.
        self.env["SDL_AUDIODRIVER"] = "dummy"
        # Settings of the test's own, never the machine's.
        self.config_home = tempfile.mkdtemp(prefix="tavlo-config-")
        self.env["XDG_CONFIG_HOME"] = self.config_home
        # And a data folder of its own, for the saved recordings.
        self.data_home = tempfile.mkdtemp(prefix="tavlo-data-")
        self.env["XDG_DATA_HOME"] = self.data_home

    def run(self, *args, check=True):
        return subprocess.run(list(args), env=self.env, check=check, capture_output=True, text=True, timeout=30)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        shutil.rmtree(self.data_home, ignore_errors=True)


class Tavlo:
    """The program on a display; its standard output and error go to files."""

    def __init__(self, display, *args, env=None, prefix=(), cwd=None):
        """env: variables to set on top of the display's; prefix: a command
        that runs the program in its place (as nsenter does); cwd: the folder
        it runs in (default: the test's)."""
        self.display = display
        self.dir = tempfile.mkdtemp(prefix="tavlo-window-")
        self.out_path = os.path.join(self.dir, "out.txt")
        self.err_path = os.path.join(self.dir, "err.txt")
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.proc = subprocess.Popen([*prefix, TAVLO, *args], env=dict(display.env, **(env or {})), stdout=out,
                                         stderr=err, stdin=subprocess.DEVNULL, cwd=cwd)
        self.window = self._find_window()

    def _find_window(self, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise RuntimeError(f"tavlo ended before its window showed: {self.err()}")
            found = self.display.run("xdotool", "search", "--name", "^tavlo$", check=False).stdout.split()
            if found:
                wid = found[0]
                self.display.run("xdotool", "windowfocus", "--sync", wid, check=False)
                return wid
            time.sleep(0.05)
        raise RuntimeError("no tavlo window")

    def wait_probes(self, probes, done, what, timeout=20):
        """Until done(which of the framebuffer pixels (x, y, colour) show
        another colour) holds. Only those pixels are read, so a pad lit for
        a second is never missed."""
        deadline = time.monotonic() + timeout
        while True:
            ppm = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"],
                                 env=self.display.env, check=True, capture_output=True, timeout=30).stdout
            w, h, pixels = ppm_pixels(ppm)
            x0, y0, pw, ph = picture_rect(w, h)
            off = []
            for x, y, colour in probes:
                at = ((y0 + (2 * y + 1) * ph // 960) * w + x0 + (2 * x + 1) * pw // 1280) * 3
                off.append(tuple(pixels[at:at + 3]) != colour)
            if done(off):
                return
            if time.monotonic() > deadline:
                raise AssertionError(what)
            time.sleep(0.02)

    def wait_attract(self):
        """Until the window shows the attract mode, keys taken from then on."""
        _, _, prompt = board_probes()
        self.wait_probes([prompt], lambda off: not off[0], "the attract mode is not shown")

    def wait_demonstration_over(self):
        """Once A started a game: until the window has shown the message line
        cleared, round 1's colour lit, then the unlit board."""
        message, pads, _ = board_probes()
        self.wait_probes([message], lambda off: not off[0], "the message line is not cleared")
        self.wait_probes(pads, any, "no pad lit")
        self.wait_probes(pads, lambda off: not any(off), "a pad stays lit")

    def out(self):
        with open(self.out_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def err(self):
        with open(self.err_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def wait_output(self, pattern, timeout=20):
        """Waits until standard output matches; returns the match and when."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            m = re.search(pattern, self.out())
            if m:
                return m, time.monotonic()
            if self.proc.poll() is not None:
                break
            time.sleep(0.02)
        raise AssertionError(f"no {pattern!r} in the output: {self.out()!r}")

    def wait_err(self, text, timeout=20):
        """Waits until standard error holds the text."""
        deadline = time.monotonic() + timeout
        while text not in self.err():
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise AssertionError(f"no {text!r} on standard error: {self.err()!r}")
            time.sleep(0.02)

    def tap(self, key, hold=0.12):
        """Press a key for a while: a field or more, as a person does."""
        self.display.run("xdotool", "keydown", key)
        time.sleep(hold)
        self.display.run("xdotool", "keyup", key)

    def geometry(self):
        text = self.display.run("xdotool", "getwindowgeometry", self.window).stdout
        w, h = re.search(r"Geometry: (\d+)x(\d+)", text).groups()
        return int(w), int(h)

    def screenshot(self):
        ppm = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.display.env,
                             check=True, capture_output=True, timeout=30).stdout
        return read_ppm(ppm)

    def close_window(self):
        self.display.run(CLOSE_WINDOW, self.window)

    def wait(self, timeout=20):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def read_ppm(data):
    """A binary PPM (P6, maxval 255)."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    assert fields[0] == b"P6" and fields[3] == b"255", fields
    w, h = int(fields[1]), int(fields[2])
    pixels = data[pos:pos + w * h * 3]
    return [[tuple(pixels[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]


def ppm_pixels(data):
    """Width, height and the bytes of a binary PPM (P6, maxval 255)."""
    m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    return int(m.group(1)), int(m.group(2)), data[m.end():]


_probes = []


def board_probes():
    """Pixels of the framebuffer, each with its colour on the unlit board
    with the message line cleared: one in the attract mode's message and one
    inside each pad (where an attract frame lights that pad alone); and the
    message's pixel in the attract mode's colour."""
    if not _probes:
        frames, _ = sim_frames(ATTRACT_TIMES)
        (unlit,), _ = sim_frames([4.0], "1s tap A\n")
        points = [(x, y) for y in range(0, 480, 4) for x in range(0, 640, 4)]
        message = [(x, y) for x, y in points if len({f[y][x] for f in frames}) == 1 and frames[0][y][x] != unlit[y][x]]
        assert message, "the attract mode shows a message"
        chosen = [message[len(message) // 2]]
        for k, lit in enumerate(frames):
            own = [(x, y) for x, y in points
                   if lit[y][x] != unlit[y][x] and all(f[y][x] == unlit[y][x] for j, f in enumerate(frames) if j != k)]
            assert own, "each attract frame lights a pad of its own"
            chosen.append(own[len(own) // 2])
        found = [(x, y, unlit[y][x]) for x, y in chosen]
        x, y = chosen[0]
        _probes.extend([found[0], found[1:], (x, y, frames[0][y][x])])
    return _probes


def read_png(path):
    """An 8-bit RGB PNG without interlacing, as tavlo-sim writes them."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour == 2 and interlace == 0
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * 3
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(w)])
        prev = line
    return rows


def picture_rect(w, h):
    """Where the window puts the 4:3 picture: the largest such, centred."""
    pw, ph = w, w * 3 // 4
    if ph > h:
        ph, pw = h, h * 4 // 3
    return (w - pw) // 2, (h - ph) // 2, pw, ph


def framebuffer_view(shot, rows):
    """The screenshot read back at framebuffer resolution (640 x rows): each
    framebuffer pixel is taken from the middle of the window pixels it
    covers, so any scale compares with the framebuffer itself."""
    h, w = len(shot), len(shot[0])
    x0, y0, pw, ph = picture_rect(w, h)
    return [[shot[y0 + (2 * y + 1) * ph // (2 * rows)][x0 + (2 * x + 1) * pw // 1280] for x in range(640)]
            for y in range(rows)]


def differing(a, b):
    """How many pixels of two equal-sized pictures differ."""
    return sum(1 for ra, rb in zip(a, b) for pa, pb in zip(ra, rb) if pa != pb)


def outside_picture_black(shot):
    h, w = len(shot), len(shot[0])
    x0, y0, pw, ph = picture_rect(w, h)
    for y in range(h):
        for x in range(w):
            if not (x0 <= x < x0 + pw and y0 <= y < y0 + ph) and shot[y][x] != (0, 0, 0):
                return False
    return True


def sim_frames(times, script="", args=()):
    """Snapshots tavlo-sim takes at the given virtual times (seconds), and
    its standard output."""
    d = tempfile.mkdtemp(prefix="tavlo-sim-")
    cmd = [TAVLO_SIM, *args]
    if script:
        with open(os.path.join(d, "script.txt"), "w") as f:
            f.write(script)
        cmd += ["--script", os.path.join(d, "script.txt")]
    paths = []
    for k, t in enumerate(times):
        paths.append(os.path.join(d, f"s{k}.png"))
        cmd += ["--snapshot", f"{int(t * 1e6)}us={paths[-1]}"]
    cmd += ["--until", f"{int((max(times, default=0) + 1) * 1e6)}us"]
    run = subprocess.run(cmd, capture_output=True, text=True, timeout=120, check=True)
    return [read_png(p) for p in paths], run.stdout
