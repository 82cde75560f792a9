#!/usr/bin/env python3
"""Draws a clip as a PNG (waveform above, log-frequency spectrogram below) to look at what cannot be
heard here.   python3 tools/synth/plot.py in.wav out.png [start_s end_s]"""

import cmath
import math
import struct
import sys
import zlib

import dsp


def fft(a):
    n = len(a)
    if n == 1:
        return a
    even, odd = fft(a[0::2]), fft(a[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k] = even[k] + t
        out[k + n // 2] = even[k] - t
    return out


def write_png(path, width, height, rows):
    raw = b''.join(b'\x00' + bytes(r) for r in rows)

    def chunk(tag, data):
        c = struct.pack('>I', len(data)) + tag + data
        return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as fh:
        fh.write(png)


def plot(x, sr, path, width=600, wave_h=120, spec_h=180):
    rows = [[20, 20, 28] * width for _ in range(wave_h + spec_h)]
    n = len(x)
    mid = wave_h // 2
    for col in range(width):
        seg = x[col * n // width:max(col * n // width + 1, (col + 1) * n // width)]
        lo, hi = min(seg), max(seg)
        r = math.sqrt(sum(v * v for v in seg) / len(seg))
        for y in range(int(mid - hi * mid), int(mid - lo * mid) + 1):
            if 0 <= y < wave_h:
                rows[y][col * 3:col * 3 + 3] = [90, 170, 230]
        for y in range(int(mid - r * mid), int(mid + r * mid) + 1):
            if 0 <= y < wave_h:
                rows[y][col * 3:col * 3 + 3] = [200, 230, 255]
        if abs(hi) >= 0.944 or abs(lo) >= 0.944:  # -0.5 dBFS
            rows[0][col * 3:col * 3 + 3] = [255, 0, 0]
    size = 1024
    win = [0.5 - 0.5 * math.cos(2 * math.pi * i / size) for i in range(size)]
    fmin, fmax = 30.0, sr / 2
    for col in range(width):
        c = int(col * (n - size) / width) if n > size else 0
        frame = x[c:c + size] + [0.0] * max(0, size - len(x[c:c + size]))
        spec = fft([complex(frame[i] * win[i]) for i in range(size)])
        mags = [abs(v) for v in spec[:size // 2]]
        for y in range(spec_h):
            f = fmin * (fmax / fmin) ** (1 - y / spec_h)
            b = min(size // 2 - 1, int(f * size / sr))
            d = dsp.db(mags[b] / (size / 4) + 1e-9)
            v = max(0.0, min(1.0, (d + 90) / 80))
            rows[wave_h + y][col * 3:col * 3 + 3] = [int(255 * v), int(255 * v * v), int(120 * (1 - v) * v * 2 + 40 * v)]
    write_png(path, width, wave_h + spec_h, rows)


if __name__ == '__main__':
    x, sr, _ = dsp.read_wav(sys.argv[1])
    if len(sys.argv) > 4:
        x = x[int(float(sys.argv[3]) * sr):int(float(sys.argv[4]) * sr)]
    plot(x, sr, sys.argv[2])


def sheet(paths, out, cols=2):
    """Tiles PNGs written by plot() into one image, row by row (for looking at many clips at once)."""
    imgs = []
    for p in paths:
        with open(p, 'rb') as fh:
            data = fh.read()
        w, h = struct.unpack('>II', data[16:24])
        idat = b''
        pos = 8
        while pos < len(data):
            ln = struct.unpack('>I', data[pos:pos + 4])[0]
            tag = data[pos + 4:pos + 8]
            if tag == b'IDAT':
                idat += data[pos + 8:pos + 8 + ln]
            pos += 12 + ln
        raw = zlib.decompress(idat)
        stride = w * 3 + 1
        imgs.append((w, h, [list(raw[r * stride + 1:(r + 1) * stride]) for r in range(h)]))
    w, h = imgs[0][0], imgs[0][1]
    rows_n = (len(imgs) + cols - 1) // cols
    W, H = cols * (w + 6), rows_n * (h + 6)
    canvas = [[255, 255, 255] * W for _ in range(H)]
    for k, (iw, ih, rows) in enumerate(imgs):
        ox, oy = (k % cols) * (w + 6), (k // cols) * (h + 6)
        for y in range(ih):
            canvas[oy + y][ox * 3:(ox + iw) * 3] = rows[y]
    write_png(out, W, H, canvas)
