"""Performance of the console image in Dolphin: image size, boot to title,
field pacing and how exactly the sleeps keep console time, in emulated
time.

    python3 tests/dolphin/measure.py BUILD_DIR

Runs at normal emulation speed for the boot time (what a player sees) and
unthrottled for the emulated-time figures, which do not depend on it.
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import pictures as P  # noqa: E402
from harness.dolphin import Dolphin  # noqa: E402

TB = 40.5e6


def on_console_time(d, what):
    """How late the last sleeps ended after their console time (the
    timebase from console time 0, 40.5 ticks a microsecond)."""
    origin = d.pace()['origin']
    late = [(tick - origin - console * 81 // 2) / TB * 1e6 for console, tick in d.sleep_ends()]
    asked = sorted({u for u, _ in d.sleeps()})
    return (f'{len(late)} {what} ({", ".join(map(str, asked))} us) ended {statistics.mean(late):.2f} us after '
            f'their console time on average, at most {max(late):.2f} us')


def main(build):
    dol = os.path.join(build, 'platform/gamecube/tavlo.dol')
    elf = os.path.join(build, 'platform/gamecube/tavlo.elf')
    pics = P.Pictures(os.path.join(build, 'generated'), os.path.join(os.path.dirname(__file__), '../../source'))
    print(f'tavlo.dol: {os.path.getsize(dol)} bytes')

    title = pics.area('tavlotext', P.TITLE)
    boots = []
    for _ in range(3):
        with Dolphin(dol, elf, speed=1) as d:
            d.wait_for(lambda: d.framebuffer() and d.area(P.TITLE) == title, 30, 'title')
            boots.append(time.monotonic() - d.started)
    print(f'boot to title (Dolphin started to title in RAM, normal speed): '
          f'median {statistics.median(boots):.2f} s of {", ".join(f"{b:.2f}" for b in boots)}')

    for region, expected in (('ntsc', 1001 / 60000), ('pal', 1 / 50)):
        with Dolphin(dol, elf, region=region) as d:
            d.wait_for(lambda: d.fields() > 200, 60, 'fields')
            times = d.field_times()
            iv = [(b - a) / TB for (_, a), (_, b) in zip(times, times[1:])]
            print(f'{region}: field interval mean {statistics.mean(iv) * 1e3:.4f} ms, '
                  f'min {min(iv) * 1e3:.4f}, max {max(iv) * 1e3:.4f} (expected {expected * 1e3:.4f} ms)')
            print(f'{region}: {on_console_time(d, "attract sleeps")}')

    with Dolphin(dol, elf) as d:
        d.wait_for(lambda: d.framebuffer() and d.area(P.MESSAGE) == pics.area('starttext', P.MESSAGE), 30, 'prompt')
        d.press('A')
        d.wait_for(lambda: d.u32('userinput') == 1, 60, 'first round input')
        d.release('A')
        d.wait_fields(5)
        print(f'game: {on_console_time(d, "sleeps")}')
        # The audio DMA's refills, over the attract mode and round 1.
        f0, r0, t0 = d.fields(), d.u32('audio_dma'), d.u64('audio_dma', 8)
        d.wait_fields(300)
        f1, r1, t1 = d.fields(), d.u32('audio_dma'), d.u64('audio_dma', 8)
        longest = d.u32('audio_dma', 4) / TB * 1e6
        print(f'audio DMA: {r1 - r0} block refills in {(t1 - t0) / TB:.3f} s emulated '
              f'({(r1 - r0) / ((t1 - t0) / TB):.1f} a second for 256-frame blocks at 48 kHz: '
              f'{48000 / 256:.1f}); longest refill {longest:.1f} us '
              f'({longest / (256 / 48000 * 1e6) * 100:.2f} % of a block)')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'build')
