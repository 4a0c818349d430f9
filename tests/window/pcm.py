"""16-bit mono sound as the tests read it: the spans that sound, and the
frequency of each from its rising zero crossings."""
import struct

SILENT = 33  # below -60 dBFS


def samples_of(raw):
    return struct.unpack(f"<{len(raw) // 2}h", raw[:len(raw) // 2 * 2])


def sounding_spans(s, rate, gap_s=0.02):
    """(first, end) sample ranges where the sound rises above silence,
    split where it stays silent for gap_s or longer."""
    spans, start, quiet = [], None, 0
    gap = int(gap_s * rate)
    for k, v in enumerate(s):
        if abs(v) >= SILENT:
            if start is None:
                start = k
            quiet = 0
        elif start is not None:
            quiet += 1
            if quiet >= gap:
                spans.append((start, k - quiet + 1))
                start, quiet = None, 0
    if start is not None:
        spans.append((start, len(s) - quiet))
    return spans


def frequency(s, rate, first, end):
    """Hz, from the rising zero crossings between first and end."""
    crossings = []
    for k in range(max(first, 1), end):
        a, b = s[k - 1], s[k]
        if a < 0 <= b:
            crossings.append(k - 1 + (-a) / (b - a))
    if len(crossings) < 3:
        return 0.0
    return (len(crossings) - 1) * rate / (crossings[-1] - crossings[0])
