"""What a console's menu or an emulator's game list reads of a disc image:
the disc header, the file table and the banner file in it."""
import struct


def _text(data):
    return data.split(b'\0', 1)[0].decode('ascii')


class Disc:
    def __init__(self, path):
        with open(path, 'rb') as f:
            self.data = f.read()

    def word(self, at):
        return struct.unpack_from('>I', self.data, at)[0]

    game_code = property(lambda self: self.data[0:4].decode('ascii'))
    maker_code = property(lambda self: self.data[4:6].decode('ascii'))
    magic = property(lambda self: self.word(0x1C))
    name = property(lambda self: _text(self.data[0x20:0x400]))
    dol_offset = property(lambda self: self.word(0x420))
    region = property(lambda self: self.word(0x458))

    def files(self):
        """The root directory's files: name -> (disc offset, size)."""
        fst = self.word(0x424)
        count = self.word(fst + 8)
        names = fst + 12 * count
        out = {}
        for k in range(1, count):
            flags_name, offset, size = struct.unpack_from('>III', self.data, fst + 12 * k)
            if flags_name >> 24 == 0:
                out[_text(self.data[names + (flags_name & 0xFFFFFF):])] = (offset, size)
        return out

    def file(self, name):
        offset, size = self.files()[name]
        return self.data[offset:offset + size]


def banner(file):
    """The banner file's magic, its 96 x 32 pixels as 16-bit words row after
    row, and its texts."""
    words = struct.unpack_from('>3072H', file, 0x20)
    pixels = [0] * 3072
    k = 0
    for ty in range(0, 32, 4):
        for tx in range(0, 96, 4):
            for y in range(ty, ty + 4):
                for x in range(tx, tx + 4):
                    pixels[y * 96 + x] = words[k]
                    k += 1
    fields = {'short_name': (0x1820, 0x20), 'short_maker': (0x1840, 0x20), 'long_name': (0x1860, 0x40),
              'long_maker': (0x18A0, 0x40), 'description': (0x18E0, 0x80)}
    texts = {name: _text(file[at:at + size]) for name, (at, size) in fields.items()}
    return file[:4].decode('ascii'), pixels, texts


def rgba_of(word):
    """An RGB5A3 pixel as 8-bit RGBA, each channel's bits repeated to fill
    eight, as textures are read."""
    def five(v):
        return v << 3 | v >> 2
    if word & 0x8000:
        return (five(word >> 10 & 31), five(word >> 5 & 31), five(word & 31), 255)
    a = word >> 12 & 7
    return ((word >> 8 & 15) * 17, (word >> 4 & 15) * 17, (word & 15) * 17, a << 5 | a << 2 | a >> 1)
