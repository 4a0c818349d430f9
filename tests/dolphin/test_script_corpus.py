"""Every scenario test's script played on the console image in Dolphin: the
image's trace is tavlo-sim's --trace for the same script, byte for byte,
with no missed field. The scenario tests keep their runs' input as scripts
in TAVLO_SCRIPT_CORPUS; tests/support/corpus_plan.py shares them out among
the cases here (those up to TAVLO_CORPUS_LONGEST seconds of console time,
or all). Each case plays its share one script after another, each in a
Dolphin of its own, unthrottled."""
import os
import subprocess
import sys
import tempfile
import unittest

from harness import dolphin, script_play
from test_script_play import DOL, ELF, SIM, TOOL, first_difference

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import corpus_plan  # noqa: E402

SHARDS = 2  # tests/dolphin/suite.cmake says why
CORPUS = os.environ.get('TAVLO_SCRIPT_CORPUS', '')
LONGEST = os.environ.get('TAVLO_CORPUS_LONGEST', 'all')


def play(script, folder):
    """A message if the console's run of the script is not tavlo-sim's."""
    table, sim_trace = os.path.join(folder, 'table'), os.path.join(folder, 'sim.txt')
    resolved = subprocess.run([TOOL, '--script', script['path'], '--out', table],
                              capture_output=True, text=True, timeout=60)
    if resolved.returncode != 0:
        return f'tavlo-script-table ended with status {resolved.returncode}: {resolved.stderr}'
    sim = subprocess.run([SIM, '--script', script['path'], '--trace', sim_trace],
                         capture_output=True, text=True, timeout=120)
    if sim.returncode != 0:
        return f'tavlo-sim ended with status {sim.returncode}: {sim.stderr}'
    with open(table, 'rb') as f:
        table_bytes = f.read()
    try:
        trace, _pace = script_play.play(DOL, ELF, table_bytes)
    except script_play.PlayError as e:
        return str(e)
    with open(sim_trace, 'rb') as f:
        expected = f.read()
    if trace != expected:
        return f'the trace differs; {first_difference(trace.decode("latin-1"), expected.decode("latin-1"))}'
    return None


class CorpusOnConsole(unittest.TestCase):
    def setUp(self):
        if not dolphin.NOGUI:
            self.skipTest('dolphin-emu-nogui not found: install dolphin-emu (scripts/setup)')

    def play_share(self, shard):
        lanes, left_out = corpus_plan.share(CORPUS, SHARDS, 1, LONGEST, shard)
        scripts = lanes[0]
        self.assertTrue(scripts, f'no script for case {shard} of {SHARDS} among {CORPUS}\'s')
        if left_out:
            total = sum(s['length_us'] for s in left_out) / 1e6
            print(f'left out, longer than {LONGEST} s: {len(left_out)} scripts, {total:.0f} s in all '
                  f'(TAVLO_CORPUS_LONGEST=all plays them)', file=sys.stderr)
        failures = []
        for script in scripts:
            folder = tempfile.mkdtemp(prefix='tavlo-corpus-console-')
            try:
                message = play(script, folder)
            finally:
                for name in os.listdir(folder):
                    os.unlink(os.path.join(folder, name))
                os.rmdir(folder)
            if message:
                failures.append(f'{script["name"]} ({script["scenario"]}, {script["tv"]}): {message}')
        if failures:
            self.fail(f'{len(failures)} of {len(scripts)} scripts:\n' + '\n'.join(failures))


for _k in range(SHARDS):
    setattr(CorpusOnConsole, f'test_share_{_k}', lambda self, k=_k: self.play_share(k))

if __name__ == '__main__':
    unittest.main()
