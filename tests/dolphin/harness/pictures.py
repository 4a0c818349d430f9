"""The game's pictures as the build generated them, and where the game
draws them: (word column, row + 16, rows drawn, words per row)."""
import os
import re

NAMES = ['tavlo', 'tavlored', 'tavlogreen', 'tavloblue', 'tavloyellow',
         'tavlotext', 'starttext', 'youwin', 'youlost', 'blanktext']

_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..')


def _draw_forms():
    """Each picture's draw form, (x, y, rows drawn, words per row), read from
    the one table of screen places and draw forms."""
    with open(os.path.join(_ROOT, 'platform', 'shared', 'screen_layout.h')) as f:
        table = f.read()
    places = {name: (int(x), int(y)) for name, x, y in re.findall(r'\{"(\w+)", (\d+), (\d+)\}', table)}
    forms = {}
    for name, place, rows in re.findall(r'TAVLO_DRAW_FORM\((\w+), (\w+), (\d+)\)', table):
        with open(os.path.join(_ROOT, 'source', name + '.h')) as f:
            words = int(re.search(name + r'_x\s*=\s*(\d+)', f.read()).group(1))
        forms[name] = (*places[place], int(rows), words)
    if sorted(forms) != sorted(NAMES):
        raise RuntimeError(f'screen_layout.h: draw forms for {sorted(forms)}, expected {sorted(NAMES)}')
    return forms


FORMS = _draw_forms()
TITLE = FORMS['tavlotext']
BOARD = FORMS['tavlo']
MESSAGE = FORMS['starttext']
BLANK = FORMS['blanktext']

BOARD_PICTURES = ['tavlo', 'tavlored', 'tavlogreen', 'tavloblue', 'tavloyellow']
MESSAGE_PICTURES = ['starttext', 'youwin', 'youlost']
# Pads in the order of the colour codes '0' to '3'.
PAD_OF_CODE = ['tavlored', 'tavlogreen', 'tavloblue', 'tavloyellow']
CLOCKWISE = ['tavlored', 'tavlogreen', 'tavloyellow', 'tavloblue']


class Pictures:
    def __init__(self, generated, source):
        self.words = {}
        self.width = {}
        for name in NAMES:
            with open(os.path.join(generated, 'pictures', name + '.words')) as f:
                self.words[name] = [int(w, 16) for w in re.findall(r'0x([0-9A-Fa-f]+)u', f.read())]
            with open(os.path.join(source, name + '.h')) as f:
                header = f.read()
            self.width[name] = int(re.search(name + r'_x\s*=\s*(\d+)', header).group(1))

    def area(self, name, form):
        """The words the game's copy of a picture leaves in its rectangle, row by row."""
        _x, _y, rows, words = form
        assert self.width[name] == words, f'{name} is drawn with its own width'
        return self.words[name][:rows * words]
