"""Play a script table on the console image in Dolphin and write the image's
trace (scripts/dolphin --script runs this once it has built the image and
resolved the script with tavlo-script-table).

play_script.py --table TABLE --dol tavlo.dol --elf tavlo.elf --trace OUT

OUT is written whole or not at all; the pace counters go to stderr. Status
0 once the script's end is reached, 1 for a run that ended otherwise, 2 for
bad arguments or an output that cannot be written."""
import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import dolphin, script_play  # noqa: E402

NAME = 'dolphin'


def write_whole(path, data):
    """Write data to path through a temporary file beside it, renamed over
    it once written and synced; a device or a pipe is written in place."""
    if os.path.exists(path) and not os.path.isfile(path) and not os.path.isdir(path):
        with open(path, 'wb') as f:
            f.write(data)
        return
    fd, temporary = tempfile.mkstemp(prefix='.' + os.path.basename(path) + '.', dir=os.path.dirname(path) or '.')
    try:
        with os.fdopen(fd, 'wb') as f:
            f.write(data)
            f.flush()
            os.fsync(f.fileno())
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def say_pace(pace):
    print(f'{NAME}: pace: {pace["late_sleeps"]} late sleeps (the latest {pace["latest_us"]} us late), '
          f'{pace["missed_fields"]} missed fields', file=sys.stderr)


def main(argv):
    parser = argparse.ArgumentParser(prog=NAME, description='Play a script table on the console image in Dolphin.')
    parser.add_argument('--table', required=True)
    parser.add_argument('--dol', required=True)
    parser.add_argument('--elf', required=True)
    parser.add_argument('--trace', required=True)
    args = parser.parse_args(argv)
    if not dolphin.NOGUI:
        print(f'{NAME}: dolphin-emu-nogui not found: install dolphin-emu (bash scripts/setup)', file=sys.stderr)
        return 2
    try:
        with open(args.table, 'rb') as f:
            table = f.read()
    except OSError as e:
        print(f'{NAME}: cannot read {args.table}: {e.strerror}', file=sys.stderr)
        return 2
    try:
        trace, pace = script_play.play(args.dol, args.elf, table)
    except script_play.PlayError as e:
        print(f'{NAME}: {e}', file=sys.stderr)
        if getattr(e, 'pace', None):
            say_pace(e.pace)
        return 1
    except KeyboardInterrupt:
        print(f'{NAME}: stopped; no trace written', file=sys.stderr)
        return 130
    say_pace(pace)
    try:
        write_whole(args.trace, trace)
    except OSError as e:
        print(f'{NAME}: cannot write the trace {args.trace}: {e.strerror}', file=sys.stderr)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
