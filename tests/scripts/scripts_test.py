"""The scripts refuse what they do not take before they do anything, and
scripts/release never leaves a broken zip under the release's name.

Programs the scripts would run (cmake, apt-get, dpkg-query, npm, python3)
are stand-ins on PATH that note each call; scripts/release runs in a copy
of the repository's layout, its dist/ a small disk of the test's own.
"""
import hashlib
import os
import shutil
import subprocess
import tempfile
import unittest
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REAL_CMAKE = shutil.which("cmake")


class StandIns:
    """A folder on PATH whose programs note their calls and do nothing, or
    (cmake -E) run the real cmake."""

    def __init__(self, folder):
        self.folder = os.path.join(folder, "bin")
        self.log = os.path.join(folder, "calls.txt")
        os.mkdir(self.folder)
        for name in ("apt-get", "dpkg-query", "npm", "python3", "cmake", "dolphin-emu"):
            path = os.path.join(self.folder, name)
            with open(path, "w") as f:
                f.write("#!/bin/sh\n")
                if name == "cmake":
                    f.write(f'[ "$1" = -E ] && exec {REAL_CMAKE} "$@"\n')
                f.write(f'echo "{name} $*" >> {self.log}\n')
            os.chmod(path, 0o755)
        self.env = dict(os.environ, PATH=self.folder + os.pathsep + os.environ["PATH"])

    def calls(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            return f.read().splitlines()


def run(args, env, cwd=ROOT):
    return subprocess.run(args, env=env, cwd=cwd, capture_output=True, text=True, timeout=60)


class RefusalTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="tavlo-scripts-")
        self.addCleanup(shutil.rmtree, self.tmp)
        self.stand_ins = StandIns(self.tmp)

    def assertRefused(self, args, message, env=None):
        r = run(["bash", *args], dict(self.stand_ins.env, **(env or {})))
        self.assertEqual(r.returncode, 2, r.stderr)
        self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
        self.assertIn(message, r.stderr)
        self.assertEqual(self.stand_ins.calls(), [], "it ran something first")

    def test_extra_arguments(self):
        for args, message in [
                (["scripts/setup", "play", "web"], "setup: one set at most (play, web, package, or nothing for all); got: play web"),
                (["scripts/setup", "all", "--yes"], "setup: one set at most"),
                (["scripts/web", "8080"], "web: no arguments expected (got: 8080); PORT=N picks the port"),
                (["scripts/release", "now"], "release: no arguments expected (got: now)")]:
            with self.subTest(args=args):
                self.assertRefused(args, message)

    def test_a_bad_tv_format_or_boot_before_the_build(self):
        for variable, value, message in [("TAVLO_TV", "secam", "dolphin: TAVLO_TV=secam is not ntsc or pal"),
                                         ("TAVLO_TV", "PAL", "dolphin: TAVLO_TV=PAL is not ntsc or pal"),
                                         ("TAVLO_BOOT", "floppy", "dolphin: TAVLO_BOOT=floppy is not dol or disc")]:
            with self.subTest(variable=variable, value=value):
                self.assertRefused(["scripts/dolphin"], message, {variable: value})

    def test_a_bad_port_before_the_build(self):
        for port in ["abc", "0", "65536", " 8000", "+8000", "8000 ", "0x1F40", "99999999999999999999"]:
            with self.subTest(port=port):
                self.assertRefused(["scripts/web"], f"web: PORT={port} is not a port number (1 to 65535)", {"PORT": port})


class ReleaseTest(unittest.TestCase):
    """scripts/release in a copy of the layout: its setup, build and Debian
    package stand-ins; the console program and disc image as the build
    leaves them; dist/ a small disk."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="tavlo-release-")
        self.addCleanup(shutil.rmtree, self.tmp)
        self.stand_ins = StandIns(self.tmp)
        self.repo = os.path.join(self.tmp, "repo")
        for path in ("scripts/release", "CMakeLists.txt", "docs/console-players.md"):
            os.makedirs(os.path.dirname(os.path.join(self.repo, path)), exist_ok=True)
            shutil.copy(os.path.join(ROOT, path), os.path.join(self.repo, path))
        for stand_in in ("setup", "package"):
            with open(os.path.join(self.repo, "scripts", stand_in), "w") as f:
                f.write("exit 0\n")
        console = os.path.join(self.repo, "build", "platform", "gamecube")
        os.makedirs(console)
        for name, size in (("tavlo.dol", 300_000), ("tavlo.iso", 600_000)):
            with open(os.path.join(console, name), "wb") as f:
                f.write(os.urandom(size))
        self.dist = os.path.join(self.repo, "dist")
        os.mkdir(self.dist)
        with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
            version = next(line for line in f if line.startswith("project(tavlo VERSION")).split()[2]
        self.name = f"tavlo-{version}-gamecube.zip"

    def release(self, room_kib):
        """Runs the release with an old zip in dist/, a tmpfs of 2 MiB left
        with about `room_kib` KiB free; what dist/ then holds is copied out."""
        kept = os.path.join(self.tmp, "kept")
        script = f"""set -e
mount -t tmpfs -o size=2m tmpfs {self.dist}
printf 'an old release' > {self.dist}/old.txt
(cd {self.dist} && {REAL_CMAKE} -E tar cf {self.name} --format=zip old.txt && rm old.txt)
head -c $((2048 - {room_kib}))k /dev/zero > {self.dist}/.filler 2>/dev/null || true
set +e
bash {self.repo}/scripts/release
echo $? > {self.tmp}/status
rm -f {self.dist}/.filler
cp -a {self.dist} {kept}
"""
        r = subprocess.run(["unshare", "-m", "--propagation", "private", "sh", "-c", script], env=self.stand_ins.env,
                           capture_output=True, text=True, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(os.path.join(self.tmp, "status")) as f:
            return int(f.read()), r.stdout, r.stderr, kept

    def test_on_a_full_dist_keeps_the_old_zip(self):
        status, _, err, kept = self.release(room_kib=200)
        self.assertEqual(sorted(os.listdir(kept)), [self.name], "no partial zip is left")
        with zipfile.ZipFile(os.path.join(kept, self.name)) as z:
            self.assertEqual(z.namelist(), ["old.txt"])
        self.assertEqual(status, 1, err)
        self.assertEqual(err, f"release: cannot write dist/{self.name}\n")

    def test_with_room_replaces_the_old_zip_whole(self):
        status, out, err, kept = self.release(room_kib=1500)
        self.assertEqual(status, 0, err)
        self.assertIn(f"release: dist/{self.name}", out)
        self.assertEqual(sorted(os.listdir(kept)), [self.name], "no partial zip is left")
        folder = self.name[:-len(".zip")]
        with zipfile.ZipFile(os.path.join(kept, self.name)) as z:
            self.assertIsNone(z.testzip())
            self.assertEqual(sorted(z.namelist()), sorted(f"{folder}/{n}" for n in ("", "README.txt", "tavlo.dol", "tavlo.iso")))
            dol = os.path.join(self.repo, "build", "platform", "gamecube", "tavlo.dol")
            with open(dol, "rb") as f:
                self.assertEqual(hashlib.sha256(z.read(f"{folder}/tavlo.dol")).digest(), hashlib.sha256(f.read()).digest())


if __name__ == "__main__":
    unittest.main()
