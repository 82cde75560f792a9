"""Signal building blocks: oscillators, envelopes, filters, echo and reverb, mixing, WAV output.

Signals are plain lists of floats in -1..1 at SR samples per second. Anything that varies over time
(a frequency, a cutoff) may be given either as a number or as a list with one value per sample.
Randomness always comes from a random.Random passed in by the caller, so every render is repeatable.
"""

import math
import random
import struct
import wave

SR = 44100
TABLE_SIZE = 2048
TWO_PI = 2.0 * math.pi

_tables = {}


def samples(seconds, sr=SR):
    return max(0, int(round(seconds * sr)))


def silence(n):
    return [0.0] * n


def at(value, i):
    return value[i] if isinstance(value, list) else value


def note_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# ---------------------------------------------------------------- wavetables

def _harmonics(shape, count):
    if isinstance(shape, (list, tuple)):
        return list(shape[:count])
    if shape == 'sine':
        return [1.0]
    if shape == 'saw':
        return [1.0 / k for k in range(1, count + 1)]
    if shape == 'square':
        return [1.0 / k if k % 2 else 0.0 for k in range(1, count + 1)]
    if shape == 'triangle':
        return [(1.0 if (k // 2) % 2 == 0 else -1.0) / (k * k) if k % 2 else 0.0 for k in range(1, count + 1)]
    raise ValueError('unknown wave shape %r' % (shape,))


def table(shape, max_freq, sr=SR):
    """A one-cycle table with only the harmonics that stay below Nyquist at max_freq (no aliasing)."""
    count = max(1, min(96, int(sr * 0.45 / max(max_freq, 1.0))))
    key = (tuple(shape) if isinstance(shape, (list, tuple)) else shape, count)
    tbl = _tables.get(key)
    if tbl is None:
        amps = _harmonics(shape, count)
        tbl = [0.0] * (TABLE_SIZE + 1)
        for k, a in enumerate(amps, 1):
            if a:
                for i in range(TABLE_SIZE):
                    tbl[i] += a * math.sin(TWO_PI * k * i / TABLE_SIZE)
        peak = max(abs(v) for v in tbl) or 1.0
        tbl = [v / peak for v in tbl]
        tbl[TABLE_SIZE] = tbl[0]
        _tables[key] = tbl
    return tbl


# ---------------------------------------------------------------- oscillators

def osc(shape, freq, n, sr=SR, phase=0.0):
    """Band-limited oscillator: 'sine', 'saw', 'square', 'triangle' or a list of harmonic amplitudes."""
    max_f = max(freq) if isinstance(freq, list) else freq
    tbl = table(shape, max_f, sr)
    out = [0.0] * n
    ts = TABLE_SIZE
    ph = (phase % 1.0) * ts
    scale = ts / sr
    if isinstance(freq, list):
        for i in range(n):
            j = int(ph)
            a = tbl[j]
            out[i] = a + (tbl[j + 1] - a) * (ph - j)
            ph += freq[i] * scale
            while ph >= ts:
                ph -= ts
            while ph < 0:
                ph += ts
    else:
        inc = freq * scale
        for i in range(n):
            j = int(ph)
            a = tbl[j]
            out[i] = a + (tbl[j + 1] - a) * (ph - j)
            ph += inc
            if ph >= ts:
                ph -= ts
    return out


def sine(freq, n, sr=SR, phase=0.0):
    return osc('sine', freq, n, sr, phase)


def fm(freq, ratio, index, n, sr=SR):
    """Two-operator phase modulation; index (number or list) is the modulation depth in radians."""
    tbl = table('sine', 1.0, sr)
    ts = TABLE_SIZE
    out = [0.0] * n
    pc = pm = 0.0
    for i in range(n):
        f = at(freq, i)
        j = int(pm)
        mod = tbl[j] + (tbl[j + 1] - tbl[j]) * (pm - j)
        p = pc + at(index, i) * mod * ts / TWO_PI
        p %= ts
        j = int(p)
        out[i] = tbl[j] + (tbl[j + 1] - tbl[j]) * (p - j)
        pc = (pc + f * ts / sr) % ts
        pm = (pm + f * ratio * ts / sr) % ts
    return out


def noise(n, rng):
    u = rng.random
    return [2.0 * u() - 1.0 for _ in range(n)]


def pink(n, rng):
    """Paul Kellet's economy pink filter over white noise."""
    out = [0.0] * n
    b0 = b1 = b2 = 0.0
    u = rng.random
    for i in range(n):
        w = 2.0 * u() - 1.0
        b0 = 0.99765 * b0 + w * 0.0990460
        b1 = 0.96300 * b1 + w * 0.2965164
        b2 = 0.57000 * b2 + w * 1.0526913
        out[i] = (b0 + b1 + b2 + w * 0.1848) * 0.2
    return out


def brown(n, rng, leak=0.995):
    out = [0.0] * n
    y = 0.0
    u = rng.random
    for i in range(n):
        y = leak * y + (2.0 * u() - 1.0) * 0.1
        out[i] = y
    return out


def crackle(n, rng, density, sr=SR):
    """Sparse random clicks of random height: density = clicks per second."""
    out = [0.0] * n
    p = density / sr
    u = rng.random
    for i in range(n):
        if u() < p:
            out[i] = (2.0 * u() - 1.0)
    return out


def pluck(freq, n, rng, bright=0.5, t60=1.5, sr=SR, damp_from=None, damp_t60=0.08, tone=0.5):
    """Karplus-Strong string. bright 0..1 colours the pick noise; t60 is the ring time in seconds;
    tone 0..0.5 is the loop filter (0.5 darkest, smaller rings brighter). From sample damp_from on
    the string rings out in damp_t60 (a damper touching it)."""
    s = min(0.5, max(0.05, tone))
    period = sr / freq
    delay_len = period - s
    k = int(delay_len)
    frac = delay_len - k
    plen = max(2, int(period))
    exc = [0.0] * plen
    lp = 0.0
    a = 0.1 + 0.9 * bright
    for i in range(plen):
        lp += a * ((2.0 * rng.random() - 1.0) - lp)
        exc[i] = lp
    mean = sum(exc) / plen
    exc = [v - mean for v in exc]
    g = 0.001 ** (1.0 / max(1e-3, t60 * freq))
    g_damped = 0.001 ** (1.0 / max(1e-3, damp_t60 * freq))
    out = [0.0] * n
    f0, f1 = 1.0 - frac, frac
    w0, w1 = 1.0 - s, s
    for i in range(n):
        if i == damp_from:
            g = g_damped
        j = i - k
        if j >= 2:
            y0 = out[j] * f0 + out[j - 1] * f1
            y1 = out[j - 1] * f0 + out[j - 2] * f1
            v = g * (w0 * y0 + w1 * y1)
        else:
            v = 0.0
        if i < plen:
            v += exc[i]
        out[i] = v
    return out


# ---------------------------------------------------------------- envelopes and curves

def adsr(n_gate, a, d, s, r, sr=SR):
    """Attack (linear), decay (exponential towards s), sustain, then release after the gate."""
    na, nd, nr = samples(a, sr), samples(d, sr), samples(r, sr)
    out = [0.0] * (n_gate + nr)
    level = 0.0
    tau_d = max(1.0, nd / 5.0)
    kd = math.exp(-1.0 / tau_d)
    for i in range(n_gate):
        if i < na:
            level = (i + 1) / na
        else:
            level = s + (level - s) * kd
        out[i] = level
    tau_r = max(1.0, nr / 6.0)
    kr = math.exp(-1.0 / tau_r)
    start = level
    for i in range(nr):
        level *= kr
        # force a true zero at the end so nothing clicks when the note stops
        out[n_gate + i] = level * (1.0 - i / nr) if start else 0.0
    return out


def curve(points, n, sr=SR, shape='lin'):
    """Breakpoint envelope [(seconds, value), ...]; 'exp' interpolates in the log domain (pitch)."""
    out = [0.0] * n
    pts = [(samples(t, sr), v) for t, v in points]
    k = 0
    for i in range(n):
        while k + 1 < len(pts) and pts[k + 1][0] <= i:
            k += 1
        if k + 1 >= len(pts):
            out[i] = pts[-1][1]
            continue
        (i0, v0), (i1, v1) = pts[k], pts[k + 1]
        if i < i0:
            out[i] = v0
            continue
        t = (i - i0) / max(1, i1 - i0)
        if shape == 'exp' and v0 > 0 and v1 > 0:
            out[i] = v0 * (v1 / v0) ** t
        else:
            out[i] = v0 + (v1 - v0) * t
    return out


def decay(n, seconds, sr=SR):
    """Exponential fall to -60 dB after the given time."""
    k = math.exp(math.log(0.001) / max(1.0, seconds * sr))
    out = [0.0] * n
    v = 1.0
    for i in range(n):
        out[i] = v
        v *= k
    return out


def glide(f0, f1, n, sr=SR):
    return curve([(0.0, f0), (n / sr, f1)], n, sr, 'exp')


def vibrato(freq, n, rate, depth_semis, sr=SR, delay=0.0, rng=None):
    base = [freq] * n if not isinstance(freq, list) else freq
    out = [0.0] * n
    nd = samples(delay, sr)
    jitter = rng.random() * TWO_PI if rng else 0.0
    for i in range(n):
        ramp = 1.0 if i >= nd else i / max(1, nd)
        out[i] = base[i] * 2.0 ** (depth_semis * ramp * math.sin(TWO_PI * rate * i / sr + jitter) / 12.0)
    return out


# ---------------------------------------------------------------- filters

def lowpass1(x, fc, sr=SR):
    out = [0.0] * len(x)
    y = 0.0
    if isinstance(fc, list):
        for i, v in enumerate(x):
            a = 1.0 - math.exp(-TWO_PI * fc[i] / sr)
            y += a * (v - y)
            out[i] = y
    else:
        a = 1.0 - math.exp(-TWO_PI * fc / sr)
        for i, v in enumerate(x):
            y += a * (v - y)
            out[i] = y
    return out


def highpass1(x, fc, sr=SR):
    lp = lowpass1(x, fc, sr)
    return [a - b for a, b in zip(x, lp)]


def _biquad_coeffs(kind, f, q, sr, gain_db):
    f = min(max(f, 10.0), sr * 0.49)
    w = TWO_PI * f / sr
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == 'lowpass':
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == 'highpass':
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == 'bandpass':  # 0 dB at the centre, narrower with higher q
        b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == 'notch':
        b0, b1, b2 = 1.0, -2 * cw, 1.0
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == 'peak':
        A = 10 ** (gain_db / 40.0)
        b0, b1, b2 = 1 + alpha * A, -2 * cw, 1 - alpha * A
        a0, a1, a2 = 1 + alpha / A, -2 * cw, 1 - alpha / A
    else:
        raise ValueError('unknown filter %r' % kind)
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(x, kind, f, q=0.707, sr=SR, gain_db=0.0, block=32):
    """RBJ biquad. With a list for f (or q) the coefficients follow it every `block` samples."""
    n = len(x)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    varying = isinstance(f, list) or isinstance(q, list)
    if not varying:
        b0, b1, b2, a1, a2 = _biquad_coeffs(kind, f, q, sr, gain_db)
        for i in range(n):
            v = x[i]
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
        return out
    for start in range(0, n, block):
        b0, b1, b2, a1, a2 = _biquad_coeffs(kind, at(f, start), at(q, start), sr, gain_db)
        for i in range(start, min(n, start + block)):
            v = x[i]
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
    return out


def lowpass(x, f, q=0.707, sr=SR):
    return biquad(x, 'lowpass', f, q, sr)


def highpass(x, f, q=0.707, sr=SR):
    return biquad(x, 'highpass', f, q, sr)


def bandpass(x, f, q=4.0, sr=SR):
    """Resonant band pass: the higher q, the more it rings at f."""
    return biquad(x, 'bandpass', f, q, sr)


def formants(x, freqs, gains, q=8.0, sr=SR):
    """A bank of parallel band passes: vowels from a buzzy source."""
    out = [0.0] * len(x)
    for f, g in zip(freqs, gains):
        if isinstance(f, list):
            band = biquad(x, 'bandpass', f, q, sr)
        else:
            band = bandpass(x, f, q, sr)
        for i, v in enumerate(band):
            out[i] += g * v
    return out


# ---------------------------------------------------------------- effects

def echo(x, seconds, feedback, mix, sr=SR, tail=0.0, damp=3000.0):
    """Feedback delay with a low pass in the loop (each repeat is darker)."""
    d = max(1, samples(seconds, sr))
    n = len(x) + samples(tail, sr)
    buf = [0.0] * d
    out = [0.0] * n
    a = 1.0 - math.exp(-TWO_PI * damp / sr)
    lp = 0.0
    idx = 0
    lx = len(x)
    for i in range(n):
        v = x[i] if i < lx else 0.0
        delayed = buf[idx]
        lp += a * (delayed - lp)
        buf[idx] = v + lp * feedback
        idx += 1
        if idx == d:
            idx = 0
        out[i] = v + mix * delayed
    return out


_COMBS = (1116, 1188, 1277, 1356, 1422, 1491)
_ALLPASSES = (556, 441, 341)


def reverb(x, size=0.8, damp=0.35, sr=SR, tail=2.0):
    """Schroeder/Freeverb-style hall: parallel damped combs into series all-passes. Returns the wet
    signal only (len(x) + tail) so the caller sets the balance."""
    n = len(x) + samples(tail, sr)
    src = x + [0.0] * (n - len(x))
    wet = [0.0] * n
    scale = sr / 44100.0
    fb = 0.70 + 0.28 * size
    for length in _COMBS:
        L = max(1, int(length * scale * (0.8 + 0.4 * size)))
        buf = [0.0] * L
        idx = 0
        store = 0.0
        for i in range(n):
            y = buf[idx]
            store = y * (1.0 - damp) + store * damp
            buf[idx] = src[i] + store * fb
            idx += 1
            if idx == L:
                idx = 0
            wet[i] += y
    for length in _ALLPASSES:
        L = max(1, int(length * scale))
        buf = [0.0] * L
        idx = 0
        for i in range(n):
            b = buf[idx]
            v = wet[i]
            buf[idx] = v + b * 0.5
            wet[i] = b - v
            idx += 1
            if idx == L:
                idx = 0
    g = 0.12
    return [v * g for v in wet]


def drive(x, amount):
    """tanh saturation, level-compensated so quiet parts keep their gain."""
    if amount <= 0:
        return x[:]
    k = 1.0 + amount
    norm = 1.0 / math.tanh(k)
    return [math.tanh(k * v) * norm for v in x]


def ring(x, freq, sr=SR):
    m = sine(freq, len(x), sr)
    return [a * b for a, b in zip(x, m)]


def resample(x, ratio):
    """Plays x faster by ratio (pitch up) with linear interpolation."""
    n = int(len(x) / ratio)
    out = [0.0] * n
    last = len(x) - 1
    for i in range(n):
        p = i * ratio
        j = int(p)
        if j >= last:
            out[i] = x[last]
        else:
            out[i] = x[j] + (x[j + 1] - x[j]) * (p - j)
    return out


# ---------------------------------------------------------------- mixing

def mul(x, y):
    if isinstance(y, list):
        n = min(len(x), len(y))
        return [x[i] * y[i] for i in range(n)]
    return [v * y for v in x]


def add(dst, src, offset=0, gain=1.0):
    """Mixes src into dst at offset, growing dst if needed. Returns dst."""
    end = offset + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[offset + i] += v * gain
    return dst


def mix(*parts):
    """mix((signal, gain, offset_seconds), ...)"""
    out = []
    for p in parts:
        sig, g = p[0], p[1]
        off = samples(p[2]) if len(p) > 2 else 0
        add(out, sig, off, g)
    return out


def fade(x, fade_in=0.0, fade_out=0.0, sr=SR):
    out = x[:]
    ni, no = samples(fade_in, sr), samples(fade_out, sr)
    for i in range(min(ni, len(out))):
        out[i] *= i / ni
    n = len(out)
    for i in range(min(no, n)):
        out[n - 1 - i] *= i / no
    return out


def pad(x, seconds, sr=SR):
    return x + [0.0] * samples(seconds, sr)


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def rms(x):
    return math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0


def window_rms_max(x, sr=SR, window=0.1):
    """Loudest stretch: the RMS of the loudest 100 ms window (short clips: the whole clip)."""
    w = max(1, samples(window, sr))
    if len(x) <= w:
        return rms(x)
    acc = sum(v * v for v in x[:w])
    best = acc
    for i in range(w, len(x)):
        acc += x[i] * x[i] - x[i - w] * x[i - w]
        if acc > best:
            best = acc
    return math.sqrt(max(best, 0.0) / w)


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -200.0


def undb(d):
    return 10.0 ** (d / 20.0)


def remove_dc(x):
    m = sum(x) / len(x) if x else 0.0
    return [v - m for v in x]


def trim_tail(x, threshold_db=-70.0, sr=SR):
    """Drops the inaudible end of a one-shot and closes it with a short fade."""
    th = undb(threshold_db) * (peak(x) or 1.0)
    end = len(x)
    while end > 1 and abs(x[end - 1]) < th:
        end -= 1
    end = min(len(x), end + samples(0.01, sr))
    return fade(x[:end], 0.0, min(0.01, end / sr / 4))


def write_wav(path, x, sr=SR):
    frames = bytearray()
    pack = struct.Struct('<h').pack
    for v in x:
        s = int(round(v * 32767.0))
        if s > 32767:
            s = 32767
        elif s < -32767:
            s = -32767
        frames += pack(s)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(bytes(frames))


def read_wav(path):
    with wave.open(path, 'rb') as w:
        ch, width, sr, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        raw = w.readframes(n)
    if width != 2:
        raise ValueError('%s: only 16-bit PCM is supported' % path)
    vals = struct.unpack('<%dh' % (len(raw) // 2), raw)
    if ch > 1:
        vals = [sum(vals[i:i + ch]) / ch for i in range(0, len(vals), ch)]
    return [v / 32768.0 for v in vals], sr, ch


def rng_for(name, salt=0):
    """A private, repeatable random stream per clip (string seeds hash the same on every run)."""
    return random.Random('%s#%d' % (name, salt))
