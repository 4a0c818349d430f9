"""The game's pictures as the build generated them, and where the game
draws them: (word column, row + 16, rows drawn, words per row)."""
import os
import re

NAMES = ['tavlo', 'tavlored', 'tavlogreen', 'tavloblue', 'tavloyellow',
         'tavlotext', 'starttext', 'youwin', 'youlost', 'blanktext']

# Draw forms: place (x, y), rows drawn, words per row.
TITLE = (93, 0, 48, 120)
BOARD = (60, 60, 336, 192)
MESSAGE = (96, 410, 27, 120)
BLANK = (96, 410, 28, 120)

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
