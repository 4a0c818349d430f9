"""The Debian package as scripts/package makes it: its files, its control
fields and dependencies, its checks; unpacked, the window shows the game
and the man pages render. One run of the script, in a folder of its own."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import install_check  # noqa: E402

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WORK = os.environ.get("TAVLO_PACKAGE_TEST_DIR") or tempfile.mkdtemp(prefix="tavlo-package-")

EXPECTED_FILES = {
    "usr/games/tavlo",
    "usr/games/tavlo-sim",
    "usr/share/applications/tavlo.desktop",
    "usr/share/doc/tavlo/changelog.gz",
    "usr/share/doc/tavlo/copyright",
    "usr/share/man/man6/tavlo.6.gz",
    "usr/share/man/man6/tavlo-sim.6.gz",
    "usr/share/metainfo/org.example.tavlo.metainfo.xml",
} | {f"usr/share/icons/hicolor/{s}x{s}/apps/tavlo.png" for s in (48, 64, 128, 192, 256, 512)}


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        env = dict(os.environ, TAVLO_PACKAGE_BUILD=os.path.join(WORK, "build"), TAVLO_DIST=os.path.join(WORK, "dist"))
        cls.run_ = subprocess.run(["bash", os.path.join(SOURCE, "scripts", "package")], cwd=SOURCE, env=env,
                                  capture_output=True, text=True, timeout=1800)
        debs = [os.path.join(WORK, "dist", d) for d in os.listdir(os.path.join(WORK, "dist"))] \
            if os.path.isdir(os.path.join(WORK, "dist")) else []
        cls.deb = debs[0] if len(debs) == 1 else None
        cls.root = os.path.join(WORK, "root")
        if cls.deb:
            shutil.rmtree(cls.root, ignore_errors=True)
            subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    def setUp(self):
        self.assertEqual(self.run_.returncode, 0, self.run_.stdout[-3000:] + self.run_.stderr[-3000:])
        self.assertIsNotNone(self.deb, "one package in the output folder")

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], capture_output=True, text=True,
                              check=True).stdout.strip()

    def test_it_is_named_by_version_and_architecture_and_its_checks_passed(self):
        version = re.search(r"project\(tavlo VERSION ([0-9.]+)", open(os.path.join(SOURCE, "CMakeLists.txt")).read())[1]
        arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True).stdout.strip()
        self.assertEqual(os.path.basename(self.deb), f"tavlo_{version}_{arch}.deb")
        self.assertEqual(self.field("Version"), version)
        self.assertEqual(self.field("Section"), "games")
        # The script fails on a lintian error; no warning stays either.
        lintian = subprocess.run(["lintian", self.deb], capture_output=True, text=True)
        self.assertEqual([l for l in lintian.stdout.splitlines() if re.match(r"[EW]: ", l)], [])
        self.assertIn("Validation was successful", self.run_.stdout + self.run_.stderr)

    def test_it_holds_the_programs_the_desktop_entry_icons_metainfo_man_pages_and_copyright(self):
        listing = subprocess.run(["dpkg-deb", "-c", self.deb], capture_output=True, text=True, check=True).stdout
        files = {line.split()[-1][2:] for line in listing.splitlines() if line.startswith("-")}
        self.assertEqual(files, EXPECTED_FILES)
        for program in ("tavlo", "tavlo-sim"):
            self.assertTrue(os.access(os.path.join(self.root, "usr/games", program), os.X_OK), program)
        desktop = open(os.path.join(self.root, "usr/share/applications/tavlo.desktop")).read()
        self.assertIn("Categories=Game;", desktop)
        self.assertIn("Exec=tavlo\n", desktop)
        # Each icon is the size its folder says.
        for f in EXPECTED_FILES:
            m = re.search(r"(\d+)x\d+/apps/tavlo.png$", f)
            if m:
                png = open(os.path.join(self.root, f), "rb").read(24)
                self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n", f)
                self.assertEqual((int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")),
                                 (int(m[1]), int(m[1])), f)
        metainfo = open(os.path.join(self.root, "usr/share/metainfo/org.example.tavlo.metainfo.xml")).read()
        # No home page is set in this build: no placeholder for one either.
        self.assertNotIn("<screenshot", metainfo)
        self.assertNotIn("<url", metainfo)
        self.assertEqual(self.field("Homepage"), "")
        self.assertIn("<project_license>MIT</project_license>", metainfo)
        self.assertIn("<description>", metainfo)
        copyright_ = open(os.path.join(self.root, "usr/share/doc/tavlo/copyright")).read()
        self.assertIn("Copyright: 2026 The tavlo developers\nLicense: MIT\n", copyright_)
        self.assertIn("\nLicense: MIT\n Permission is hereby granted", copyright_)

    def test_the_installed_help_names_the_installed_simulated_console(self):
        run = subprocess.run([os.path.join(self.root, "usr/games/tavlo"), "--help"], capture_output=True, text=True,
                             timeout=30)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("(tavlo-sim runs the game without a display)", run.stdout)
        self.assertNotIn("build/", run.stdout)

    def test_it_depends_on_runtime_libraries_alone(self):
        depends = [d.strip().split()[0] for d in self.field("Depends").split(",")]
        self.assertIn("libsdl2-2.0-0", depends)
        self.assertIn("libc6", depends)
        for d in depends:
            self.assertRegex(d, r"^lib", d)
            self.assertNotRegex(d, r"-dev$", d)

    def test_the_unpacked_window_shows_the_game_and_the_simulated_console_runs(self):
        games = os.path.join(self.root, "usr/games")
        problem = install_check.window_shows_the_game([os.path.join(games, "tavlo")], os.path.join(games, "tavlo-sim"))
        self.assertIsNone(problem)

    def test_the_man_pages_render(self):
        for page, words in (("tavlo", ["tavlo - a colour-sequence memory game", "--mute", "tavlo-sim(6)"]),
                            ("tavlo-sim", ["tavlo-sim - the tavlo game on a simulated console", "--autoplay"])):
            status, text = install_check.man_page(["man", "-l", os.path.join(self.root, f"usr/share/man/man6/{page}.6.gz")])
            self.assertEqual(status, 0, text)
            self.assertNotIn("warning", text)
            for w in words:
                self.assertIn(w, text, page)


if __name__ == "__main__":
    unittest.main()
