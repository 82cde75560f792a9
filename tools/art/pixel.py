"""Small pixel canvas, text-grid parsing and a PNG writer/reader (standard library only)."""

import struct
import zlib

CLEAR = (0, 0, 0, 0)


def hexc(text, alpha=255):
    """'#rrggbb' -> (r, g, b, a)."""
    text = text.lstrip('#')
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def palette(mapping):
    """Palette from {'c': '#rrggbb' or (r,g,b,a)}; '.' and ' ' are always transparent."""
    pal = {'.': None, ' ': None}
    for key, value in mapping.items():
        pal[key] = hexc(value) if isinstance(value, str) else value
    return pal


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def shade(c, f):
    """Scale the colour channels by f (alpha kept)."""
    return (min(255, int(c[0] * f)), min(255, int(c[1] * f)), min(255, int(c[2] * f)), c[3])


def hash2(x, y, seed=0):
    """Deterministic value in [0, 1) per integer cell; the base of every texture noise."""
    h = (int(x) * 374761393 + int(y * 1000) * 668265263 + int(seed) * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return (h & 0xFFFFFF) / float(0x1000000)


class Canvas:
    def __init__(self, w, h, fill=None):
        self.w = w
        self.h = h
        self.px = [fill] * (w * h)

    # -- access -------------------------------------------------------------
    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return None

    def set(self, x, y, c):
        if c is None or not (0 <= x < self.w and 0 <= y < self.h):
            return
        if c[3] >= 255:
            self.px[y * self.w + x] = c
            return
        if c[3] == 0:
            return
        under = self.px[y * self.w + x]
        if under is None:
            self.px[y * self.w + x] = c
            return
        a = c[3] / 255.0
        ua = under[3] / 255.0
        oa = a + ua * (1 - a)
        rgb = [int(round((c[i] * a + under[i] * ua * (1 - a)) / oa)) for i in range(3)]
        self.px[y * self.w + x] = (rgb[0], rgb[1], rgb[2], int(round(oa * 255)))

    def put(self, x, y, c):
        """Set without blending (also allows clearing with None)."""
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = list(self.px)
        return c

    def key(self):
        return (self.w, self.h, tuple(self.px))

    # -- composition ----------------------------------------------------------
    def blit(self, other, dx=0, dy=0):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y * other.w + x]
                if c is not None:
                    self.set(x + dx, y + dy, c)
        return self

    def crop(self, x0, y0, w, h):
        c = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                c.px[y * w + x] = self.get(x0 + x, y0 + y)
        return c

    def shifted(self, dx, dy):
        return Canvas(self.w, self.h).blit(self, dx, dy)

    def flipx(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                c.px[y * self.w + x] = self.px[y * self.w + (self.w - 1 - x)]
        return c

    def flipy(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            c.px[y * self.w:(y + 1) * self.w] = self.px[(self.h - 1 - y) * self.w:(self.h - y) * self.w]
        return c

    def rot90(self, turns=1):
        """Clockwise quarter turns (square canvases keep their size)."""
        c = self
        for _ in range(turns % 4):
            n = Canvas(c.h, c.w)
            for y in range(c.h):
                for x in range(c.w):
                    n.px[x * n.w + (c.h - 1 - y)] = c.px[y * c.w + x]
            c = n
        return c

    def recolor(self, mapping):
        c = self.copy()
        c.px = [mapping.get(p, p) if p is not None else None for p in c.px]
        return c

    def map(self, fn):
        c = self.copy()
        c.px = [fn(p) if p is not None else None for p in c.px]
        return c

    def alpha(self, f):
        return self.map(lambda p: (p[0], p[1], p[2], int(p[3] * f)))

    def outline(self, color, diagonal=False):
        """Adds a one-pixel outline around everything opaque: the readability trick for sprites."""
        c = self.copy()
        offs = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            offs += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y * self.w + x] is not None:
                    continue
                for ox, oy in offs:
                    p = self.get(x + ox, y + oy)
                    if p is not None and p[3] > 96:
                        c.px[y * self.w + x] = color
                        break
        return c

    def mask_where(self, pred):
        c = self.copy()
        c.px = [p if (p is not None and pred(i % self.w, i // self.w)) else None for i, p in enumerate(self.px)]
        return c

    def bbox(self):
        xs = [i % self.w for i, p in enumerate(self.px) if p is not None]
        ys = [i // self.w for i, p in enumerate(self.px) if p is not None]
        if not xs:
            return None
        return min(xs), min(ys), max(xs), max(ys)

    # -- drawing ---------------------------------------------------------------
    def rect(self, x0, y0, w, h, c):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.set(x, y, c)
        return self

    def hline(self, x0, x1, y, c):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry - 1), int(cy + ry + 2)):
            for x in range(int(cx - rx - 1), int(cx + rx + 2)):
                if rx > 0 and ry > 0 and ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.set(x, y, c)

    def ring(self, cx, cy, r0, r1, c):
        for y in range(int(cy - r1 - 1), int(cy + r1 + 2)):
            for x in range(int(cx - r1 - 1), int(cx + r1 + 2)):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if r0 <= d <= r1:
                    self.set(x, y, c)

    def grid(self, text, pal, dx=0, dy=0):
        """Stamps a text grid (one char per pixel) at (dx, dy)."""
        blit_grid(self, text, pal, dx, dy)
        return self


def grid_rows(text):
    rows = [r for r in text.split('\n')]
    while rows and not rows[0].strip():
        rows.pop(0)
    while rows and not rows[-1].strip():
        rows.pop()
    # common indentation is source formatting, not art
    indent = min((len(r) - len(r.lstrip(' ')) for r in rows if r.strip()), default=0)
    return [r[indent:].rstrip() for r in rows]


def blit_grid(canvas, text, pal, dx=0, dy=0):
    for y, row in enumerate(grid_rows(text)):
        for x, ch in enumerate(row):
            if ch not in pal:
                raise ValueError('unknown palette char %r in row %d: %r' % (ch, y, row))
            c = pal[ch]
            if c is not None:
                canvas.set(x + dx, y + dy, c)


def from_grid(text, pal, w=None, h=None, dx=0, dy=0):
    rows = grid_rows(text)
    gw = max(len(r) for r in rows)
    c = Canvas(w or gw + dx, h or len(rows) + dy)
    blit_grid(c, text, pal, dx, dy)
    return c


# -- PNG ------------------------------------------------------------------------

def _chunk(tag, data):
    return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)


def write_png(path, canvas):
    raw = bytearray()
    for y in range(canvas.h):
        raw.append(0)
        for x in range(canvas.w):
            p = canvas.px[y * canvas.w + x]
            raw.extend(p if p is not None else CLEAR)
    data = b'\x89PNG\r\n\x1a\n'
    data += _chunk(b'IHDR', struct.pack('>IIBBBBB', canvas.w, canvas.h, 8, 6, 0, 0, 0))
    data += _chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    data += _chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def read_png(path):
    """Reads the 8-bit RGBA / RGB non-interlaced PNGs this tool writes (all filter types)."""
    with open(path, 'rb') as f:
        data = f.read()
    pos = 8
    idat = b''
    w = h = 0
    ctype = 6
    while pos < len(data):
        n = struct.unpack('>I', data[pos:pos + 4])[0]
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        if tag == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise ValueError('unsupported PNG ' + path)
        elif tag == b'IDAT':
            idat += body
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    out = Canvas(w, h)
    prev = bytearray(stride)
    i = 0
    for y in range(h):
        ft = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if ft == 1:
                line[x] = (line[x] + a) & 255
            elif ft == 2:
                line[x] = (line[x] + b) & 255
            elif ft == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
                line[x] = (line[x] + pr) & 255
        for x in range(w):
            px = tuple(line[x * bpp:(x + 1) * bpp])
            if bpp == 3:
                px = px + (255,)
            out.px[y * w + x] = px if px[3] > 0 else None
        prev = line
    return out
