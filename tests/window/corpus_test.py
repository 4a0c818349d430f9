"""Every scenario test's script played in the window against tavlo-sim: the
window's --trace is tavlo-sim's, byte for byte, and its console text the
same. The scenario tests keep their runs' input as scripts (a run that named
no TV format in PAL too) in TAVLO_SCRIPT_CORPUS; tests/support/corpus_plan.py
shares them out among the cases here. Each case plays its share at --speed
max (console time is the same at every speed, so the trace is too) in a few
lanes side by side, each lane on a display of its own; the pace itself is
trace_test.py's."""
import os
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import corpus_plan  # noqa: E402
import trace_diff  # noqa: E402
from xsession import TAVLO, TAVLO_SIM, Display  # noqa: E402

SHARDS, LANES = 2, 2
CORPUS = os.environ.get("TAVLO_SCRIPT_CORPUS", "")
LONGEST = os.environ.get("TAVLO_CORPUS_LONGEST", "all")


def first_difference(window, sim):
    """The first line where the window's text parts from tavlo-sim's."""
    return trace_diff.first_difference(window, sim, "window")


def play(display, script, d):
    """A message if the window's run of the script is not tavlo-sim's."""
    sim_trace, window_trace = os.path.join(d, "sim.txt"), os.path.join(d, "window.txt")
    sim = subprocess.run([TAVLO_SIM, "--script", script["path"], "--trace", sim_trace],
                         capture_output=True, text=True, timeout=120)
    if sim.returncode != 0:
        return f"tavlo-sim ended with status {sim.returncode}: {sim.stderr}"
    # As fast as the machine allows, never slower than real time; room for
    # a loaded machine.
    wait_s = script["length_us"] / 1e6 * 2 + 120
    try:
        window = subprocess.run([TAVLO, "--script", script["path"], "--speed", "max", "--trace", window_trace], env=display.env,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=wait_s)
    except subprocess.TimeoutExpired:
        return f"the window did not end within {wait_s:.0f} s"
    if window.returncode != 0:
        return f"the window ended with status {window.returncode}: {window.stderr}"
    if window.stdout != sim.stdout:
        return f"the console's text differs; {first_difference(window.stdout, sim.stdout)}"
    with open(sim_trace, encoding="latin-1") as a, open(window_trace, encoding="latin-1") as b:
        sim_lines, window_lines = a.read(), b.read()
    if window_lines != sim_lines:
        return f"the trace differs; {first_difference(window_lines, sim_lines)}"
    return None


class CorpusTest(unittest.TestCase):
    def play_share(self, shard):
        lanes, left_out = corpus_plan.share(CORPUS, SHARDS, LANES, LONGEST, shard)
        self.assertTrue(any(lanes), f"no script for case {shard} of {SHARDS} among {CORPUS}'s")
        if left_out:
            total = sum(s["length_us"] for s in left_out) / 1e6
            print(f"left out, longer than {LONGEST} s: {len(left_out)} scripts, {total:.0f} s in all:",
                  ", ".join(f"{s['name']} ({s['scenario']}, {s['tv']})" for s in left_out), file=sys.stderr)
        failures = []

        def run_lane(scripts):
            display = Display()
            try:
                for script in scripts:
                    message = play(display, script, tempfile.mkdtemp(prefix="tavlo-corpus-"))
                    if message:
                        failures.append(f"{script['name']} ({script['scenario']}, {script['tv']}): {message}")
            except Exception as e:  # a lane that cannot go on is a failure, never a hang
                failures.append(f"lane stopped: {e!r}")
            finally:
                display.stop()

        threads = [threading.Thread(target=run_lane, args=(scripts,)) for scripts in lanes if scripts]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        if failures:
            played = sum(len(scripts) for scripts in lanes)
            self.fail(f"{len(failures)} of {played} scripts:\n" + "\n".join(failures))


for _k in range(SHARDS):
    setattr(CorpusTest, f"test_share_{_k}", lambda self, k=_k: self.play_share(k))

if __name__ == "__main__":
    unittest.main()
