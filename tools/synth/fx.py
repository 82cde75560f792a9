"""Higher-level sound shapes built from dsp: voices, whooshes, thuds, creaks, splashes, clatter.
Every function takes a seeded random.Random and returns a list of samples at dsp.SR."""

import math

import dsp
from dsp import SR, samples

# Formant centres (Hz) and relative gains of a few vowels, adult male; scale for other voices.
VOWELS = {
    'a': ((730, 1090, 2440), (1.0, 0.5, 0.22)),
    'o': ((570, 840, 2410), (1.0, 0.45, 0.15)),
    'u': ((320, 870, 2240), (1.0, 0.3, 0.1)),
    'e': ((530, 1840, 2480), (1.0, 0.45, 0.25)),
    'i': ((280, 2290, 3010), (1.0, 0.35, 0.25)),
    'uh': ((640, 1190, 2390), (1.0, 0.5, 0.2)),
}


def perc(n, attack, decay_s):
    """Fast linear attack, exponential decay to -60 dB at decay_s."""
    na = max(1, samples(attack))
    d = dsp.decay(n, decay_s)
    return [(min(1.0, i / na)) * d[i] for i in range(n)]


def bell_env(n, peak_at=0.5, power=1.5):
    """A swell that rises to its top at peak_at (fraction) and dies away again."""
    out = [0.0] * n
    p = max(1, int(n * peak_at))
    for i in range(n):
        if i < p:
            out[i] = (i / p) ** power
        else:
            out[i] = (1.0 - (i - p) / max(1, n - p)) ** power
    return out


def voice(rng, dur, f0, vowels, rough=0.0, breath=0.08, scale=1.0, vib=(5.0, 0.0), q=(8.0, 11.0, 15.0),
          env=None, growl=0.0):
    """A buzzy throat through moving formants. f0: number or [(t, hz)]; vowels: [(t, 'a')] moving from
    one to the next; scale shifts the formants (1.15 for a woman); rough adds pitch jitter (0..1) and
    growl a subharmonic flutter (0..1)."""
    n = samples(dur)
    freq = dsp.curve(f0, n, SR, 'exp') if isinstance(f0, list) else [f0] * n
    if rough:
        jit = dsp.lowpass1(dsp.noise(n, rng), 35.0)
        g = 12.0 * rough
        freq = [f * (1.0 + g * j * 0.08) for f, j in zip(freq, jit)]
    if vib[1]:
        freq = dsp.vibrato(freq, n, vib[0], vib[1], SR, 0.05, rng)
    src = dsp.osc('saw', freq, n)
    if growl:
        # period-doubling flutter: every other cycle softer, heard as a growl
        sub = dsp.osc('sine', [f * 0.5 for f in freq], n)
        src = [s * (1.0 - growl * 0.5 + growl * 0.5 * m) for s, m in zip(src, sub)]
    src = [s + breath * 4.0 * w for s, w in zip(src, dsp.noise(n, rng))]
    # formant tracks
    tracks = [[0.0] * n for _ in range(3)]
    gains = [[0.0] * n for _ in range(3)]
    pts = [(samples(t), VOWELS[v]) for t, v in vowels]
    k = 0
    for i in range(n):
        while k + 1 < len(pts) and pts[k + 1][0] <= i:
            k += 1
        if k + 1 < len(pts) and i >= pts[k][0]:
            t = (i - pts[k][0]) / max(1, pts[k + 1][0] - pts[k][0])
        else:
            t = 0.0
        a = pts[k][1]
        b = pts[k + 1][1] if k + 1 < len(pts) else a
        for j in range(3):
            tracks[j][i] = (a[0][j] + (b[0][j] - a[0][j]) * t) * scale
            gains[j][i] = a[1][j] + (b[1][j] - a[1][j]) * t
    out = [0.0] * n
    for j in range(3):
        band = dsp.biquad(src, 'bandpass', tracks[j], q[j])
        g = gains[j]
        for i in range(n):
            out[i] += band[i] * g[i]
    if env is None:
        env = dsp.adsr(max(1, n - samples(0.08)), 0.03, 0.1, 0.9, 0.08)
    return dsp.mul(out, env + [0.0] * max(0, n - len(env)))


def whoosh(rng, dur, f0, f1, q=1.5, peak_at=0.5, colour='white'):
    """Air rushing past: band-passed noise whose centre sweeps f0 -> f1 under a swell."""
    n = samples(dur)
    src = dsp.pink(n, rng) if colour == 'pink' else dsp.noise(n, rng)
    f = dsp.curve([(0.0, f0), (dur, f1)], n, SR, 'exp')
    band = dsp.biquad(src, 'bandpass', f, q)
    return dsp.mul(band, bell_env(n, peak_at, 1.6))


def thud(rng, dur, f0=90.0, f1=45.0, click=0.3, dust=0.3, decay_s=None, mid=0.6):
    """A heavy body meeting the floor: a falling sine thump (saturated a little so its overtones carry on
    small speakers), a boxy mid knock, a soft contact click and a little dust. Peak 1."""
    n = samples(dur)
    body = dsp.sine(dsp.glide(f0, f1, n), n)
    body = dsp.drive(dsp.mul(body, perc(n, 0.002, decay_s or dur * 0.7)), 1.5)
    box = knock(rng, dur, ((f0 * 3.1, 1.0), (f0 * 5.3, 0.6), (f0 * 8.2, 0.3)), 7.0, width=0.003)
    box = dsp.mul(box, perc(n, 0.001, min(dur, (decay_s or dur * 0.7) * 0.5)))
    con = dsp.lowpass(dsp.noise(n, rng), 1800.0)
    con = dsp.mul(con, perc(n, 0.0005, 0.03))
    dn = dsp.lowpass(dsp.noise(n, rng), 700.0)
    dn = dsp.mul(dn, perc(n, 0.004, dur * 0.6))
    return peak1([b + mid * x + click * c + dust * d for b, x, c, d in zip(body, box, con, dn)])


def peak1(x):
    p = dsp.peak(x) or 1.0
    return [v / p for v in x]


def knock(rng, dur, modes, q=6.0, times=(0.0,), heights=None, width=0.002):
    """A hard blow ringing a body's resonances (wood: q 3-8, bone 10-15, metal 30+). Peak 1."""
    n = samples(dur)
    src = impulses(rng, n, list(times), heights, width)
    return peak1(resonate(src, modes, q))


def click(rng, dur=0.03, centre=2500.0, q=3.0, tone=0.0, tone_hz=800.0):
    n = samples(dur)
    c = dsp.bandpass(dsp.noise(n, rng), centre, q)
    c = dsp.mul(c, perc(n, 0.0003, dur * 0.6))
    if tone:
        t = dsp.mul(dsp.sine(tone_hz, n), perc(n, 0.0005, dur))
        c = [a + tone * b for a, b in zip(c, t)]
    return c


def resonate(x, modes, q=30.0):
    """Rings x through a bank of resonances: modes [(hz, gain)]. Wood: low q; metal: high q."""
    out = [0.0] * len(x)
    for f, g in modes:
        band = dsp.bandpass(x, f, q)
        for i, v in enumerate(band):
            out[i] += g * v
    return out


def impulses(rng, n, times, heights=None, width=0.0004):
    """Short noise bursts at given times (seconds): the excitation for knocks and rattles."""
    out = [0.0] * n
    w = max(1, samples(width))
    for k, t in enumerate(times):
        h = heights[k] if heights else 1.0
        s = samples(t)
        for i in range(w):
            if 0 <= s + i < n:
                out[s + i] += h * (2.0 * rng.random() - 1.0) * (1.0 - i / w)
    return out


def creak(rng, dur, rate_curve, modes=((420, 1.0), (980, 0.7), (1750, 0.4), (2900, 0.2)), q=12.0,
          env=None):
    """Stick-slip friction of a hinge or plank: a train of slips whose rate follows rate_curve [(t, hz)],
    each ringing the wooden body."""
    n = samples(dur)
    rate = dsp.curve(rate_curve, n, SR, 'exp')
    times = []
    t = 0.0
    while t < dur:
        i = min(n - 1, samples(t))
        times.append(t)
        t += (1.0 / rate[i]) * (0.75 + 0.5 * rng.random())
    heights = [0.5 + 0.5 * rng.random() for _ in times]
    src = impulses(rng, n, times, heights, 0.0008)
    out = resonate(src, modes, q)
    if env is None:
        env = bell_env(n, 0.3, 0.8)
    return dsp.mul(out, env)


def rattle(rng, dur, density, modes, q=40.0, env=None, width=0.0003):
    """Many small hard hits at random moments (chains, bones, gravel)."""
    n = samples(dur)
    times = []
    t = 0.0
    while t < dur:
        times.append(t)
        t += rng.expovariate(density)
    heights = [rng.random() ** 1.5 for _ in times]
    src = impulses(rng, n, times, heights, width)
    out = resonate(src, modes, q)
    if env is not None:
        out = dsp.mul(out, env)
    return out


def bubbles(rng, dur, count, f_lo=300.0, f_hi=1400.0, life=(0.02, 0.07)):
    """Rising sine chirps, the sound of bubbles popping out of water."""
    n = samples(dur)
    out = [0.0] * n
    for _ in range(count):
        start = rng.random() * dur * 0.9
        f = f_lo * (f_hi / f_lo) ** rng.random()
        ln = samples(life[0] + (life[1] - life[0]) * rng.random())
        freq = dsp.glide(f, f * (1.6 + rng.random()), ln)
        b = dsp.mul(dsp.sine(freq, ln), perc(ln, 0.002, ln / SR))
        dsp.add(out, b, samples(start), 0.3 + 0.7 * rng.random())
    return out[:n]


def sizzle(rng, dur, density=900.0, hp=3000.0):
    """Fat in a pan / acid on stone: dense crackle over hissing noise with a wobbling level."""
    n = samples(dur)
    cr = dsp.highpass(dsp.crackle(n, rng, density), hp)
    hiss = dsp.highpass(dsp.noise(n, rng), hp * 1.3)
    wob = dsp.lowpass1(dsp.noise(n, rng), 8.0)
    wob = [0.6 + 3.0 * w for w in wob]
    return [(1.8 * c + 0.25 * h) * max(0.2, w) for c, h, w in zip(cr, hiss, wob)]


def rumble(rng, dur, cutoff=120.0):
    n = samples(dur)
    b = dsp.brown(n, rng, 0.998)
    b = dsp.lowpass(b, cutoff, 0.9)
    return dsp.highpass(b, 25.0)


def metal(rng, dur, base, partials=(1.0, 2.76, 5.40, 8.93), decays=None, strike=0.002):
    """An inharmonic metal ring (bell, blade, iron bar)."""
    n = samples(dur)
    out = [0.0] * n
    for k, p in enumerate(partials):
        d = decays[k] if decays else dur * (0.8 / (1 + k * 0.6))
        part = dsp.mul(dsp.sine(base * p, n, SR, rng.random()), perc(n, strike, d))
        dsp.add(out, part, 0, 1.0 / (1 + k * 0.7))
    return out


def reverb_tail(x, amount, size=0.7, damp=0.4, tail=1.0):
    wet = dsp.reverb(x, size, damp, SR, tail)
    out = x + [0.0] * (len(wet) - len(x))
    return [a + amount * b for a, b in zip(out, wet)]
