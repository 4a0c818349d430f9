"""Where two runs' texts (traces, console output) part."""


def first_difference(got, expected, got_name, expected_name='tavlo-sim'):
    """The first line where `got` parts from `expected`, or 'none'."""
    a, b = got.split('\n'), expected.split('\n')
    for k in range(max(len(a), len(b))):
        x = a[k] if k < len(a) else None
        y = b[k] if k < len(b) else None
        if x != y:
            return f'line {k + 1}: {got_name} {x!r}, {expected_name} {y!r}'
    return 'none'
