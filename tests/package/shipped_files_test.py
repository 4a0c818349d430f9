"""What the package ships, checked without building it: tavlo(6) names
every key and option that tavlo --help lists and no other; the licence is
MIT in LICENSE, in the copyright file (Debian's format), in the metainfo and
in the README; the home page and the screenshot appear only when the build
names a home page, and no placeholder address is shipped."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import install_check  # noqa: E402

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TAVLO = os.environ.get("TAVLO", "")
MAN_PAGE = os.environ.get("TAVLO_MAN_PAGE", "")


def read(*parts):
    with open(os.path.join(SOURCE, *parts), encoding="utf-8") as f:
        return f.read()


def help_keys_and_options(text):
    """The keys of the help's Keys: block, one by one, and its options."""
    keys = set()
    block = text.split("\nKeys:\n", 1)[1].split("\n\n", 1)[0]
    for line in block.splitlines():
        m = re.match(r"  (\S.*?)\s{2,}\S", line)
        if m:
            keys.update(k.strip() for k in m[1].split(", "))
    options = set(re.findall(r"^  (--[a-z-]+)", text.split("\nOptions:\n", 1)[1], re.M))
    return keys, options


def man_keys_and_options(source):
    """The same from the man page's source: the tags of KEYS and OPTIONS."""
    def section(name):
        return source.split(f"\n.SH {name}\n", 1)[1].split("\n.SH ", 1)[0]

    def tags(body):
        found = re.findall(r"^\.TP\n\.B[IR]? (.+)$", body, re.M)
        return [re.sub(r'\\-', "-", t).replace('"', "").strip() for t in found]

    keys = set()
    for tag in tags(section("KEYS")):
        keys.update(k.strip() for k in tag.split(", "))
    options = {t.split()[0] for t in tags(section("OPTIONS"))}
    return keys, options


class ManPageTest(unittest.TestCase):
    def test_the_man_page_names_every_key_and_option_of_the_help_and_no_other(self):
        self.assertTrue(TAVLO and os.access(TAVLO, os.X_OK), f"no built tavlo in TAVLO ({TAVLO})")
        run = subprocess.run([TAVLO, "--help"], capture_output=True, text=True, timeout=30)
        self.assertEqual(run.returncode, 0, run.stderr)
        help_keys, help_options = help_keys_and_options(run.stdout)
        with open(MAN_PAGE, encoding="utf-8") as f:
            man_keys, man_options = man_keys_and_options(f.read())
        # The parsers found the whole lists (a broken one would find nothing).
        self.assertGreaterEqual(len(help_keys), 10, help_keys)
        self.assertGreaterEqual(len(help_options), 8, help_options)
        self.assertEqual(man_keys, help_keys, "the man page's KEYS and the help's")
        self.assertEqual(man_options, help_options, "the man page's OPTIONS and the help's")
        synopsis = re.sub(r"\\-", "-", read("package", "tavlo.6").split(".SH SYNOPSIS", 1)[1].split(".SH", 1)[0])
        for option in help_options:
            self.assertIn(option, synopsis, "in the synopsis too")
        status, text = install_check.man_page(["man", "-l", MAN_PAGE])
        self.assertEqual(status, 0, text)
        self.assertNotIn("warning", text)

    def test_the_package_build_names_the_installed_simulated_console(self):
        # The package preset's help says tavlo-sim, as installed in /usr/games.
        presets = json.loads(read("CMakePresets.json"))["configurePresets"]
        package = next(p for p in presets if p["name"] == "package")
        self.assertEqual(package["cacheVariables"].get("TAVLO_SIM_COMMAND"), "tavlo-sim")


class LicenceTest(unittest.TestCase):
    def test_licence_is_mit_everywhere_it_is_said(self):
        licence = read("LICENSE")
        self.assertTrue(licence.startswith("MIT License\n"), licence[:40])
        self.assertIn("Permission is hereby granted, free of charge", licence)
        permission = licence.split("\n\n", 2)[2].strip()

        copyright_ = read("package", "debian", "copyright")
        paragraphs = [p for p in copyright_.split("\n\n") if p.strip()]
        self.assertTrue(paragraphs[0].startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        files = [p for p in paragraphs if p.startswith("Files: *\n")]
        self.assertEqual(len(files), 1)
        self.assertRegex(files[0], r"\nLicense: MIT$")
        standalone = [p for p in paragraphs if p.startswith("License: MIT\n")]
        self.assertEqual(len(standalone), 1, "the licence's text in a paragraph of its own")
        text = "\n".join("" if line == " ." else line[1:] for line in standalone[0].splitlines()[1:])
        self.assertEqual(text.strip(), permission, "the copyright file's text is LICENSE's")

        self.assertIn("<project_license>MIT</project_license>", read("package", "tavlo.metainfo.xml.in"))
        readme = read("README.md")
        last = readme.rsplit("\n## ", 1)[1]
        self.assertRegex(last, r"^Licen[cs]e\n")
        self.assertIn("MIT", last)
        self.assertIn("LICENSE", last)


class HomePageTest(unittest.TestCase):
    def metainfo(self, *defines):
        with tempfile.TemporaryDirectory() as d:
            out = os.path.join(d, "it.metainfo.xml")
            run = subprocess.run(["cmake", f"-DTEMPLATE={SOURCE}/package/tavlo.metainfo.xml.in", f"-DOUT={out}",
                                  "-DTAVLO_APP_ID=org.example.tavlo", "-DPROJECT_VERSION=1.0.0", *defines,
                                  "-P", f"{SOURCE}/package/metainfo.cmake"], capture_output=True, text=True, timeout=60)
            return run, open(out).read() if os.path.exists(out) else None

    def test_the_home_page_and_screenshot_only_when_set(self):
        cases = [
            ([], None),
            (["-DTAVLO_HOMEPAGE="], None),
            (["-DTAVLO_HOMEPAGE=https://tavlo.test/game/"], "https://tavlo.test/game/"),
        ]
        for defines, homepage in cases:
            run, text = self.metainfo(*defines)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertNotIn("@", text, defines)
            if homepage is None:
                self.assertNotIn("<url", text, defines)
                self.assertNotIn("<screenshot", text, defines)
            else:
                self.assertIn(f'<url type="homepage">{homepage}</url>', text)
                self.assertRegex(text, rf"<screenshot type=\"default\">\s*<caption>[^<]+</caption>\s*"
                                       rf"<image>{re.escape(homepage)}screenshots/window.png</image>")
        run, _ = self.metainfo("-DTAVLO_HOMEPAGE=http://tavlo.test")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("must be an https address ending in /", run.stderr)

    def test_no_placeholder_address_in_what_is_shipped(self):
        shipped = []
        for folder in ("package", os.path.join("platform", "web", "page")):
            for root, _, names in os.walk(os.path.join(SOURCE, folder)):
                shipped += [os.path.join(root, n) for n in names]
        shipped += [os.path.join(SOURCE, "scripts", "package"), os.path.join(SOURCE, "LICENSE")]
        for path in shipped:
            with open(path, encoding="utf-8", errors="replace") as f:
                self.assertNotIn("example.org", f.read(), path)
        # The control file drops its Homepage line when none is set.
        self.assertIn("-e '/^Homepage: *$/d'", read("scripts", "package"))


if __name__ == "__main__":
    unittest.main()
