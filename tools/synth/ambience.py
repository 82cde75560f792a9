"""The two looping ambiences. Both are built to repeat without a seam: every slow modulation completes a
whole number of cycles in the loop, noise is filtered as a circle (the filter runs over two laps and the
second is kept) and anything ringing past the end (bells, echoes) is folded back onto the start."""

import math

import dsp
import fx
from dsp import SR, samples
from tracker import fold_loop


def periodic(n, parts):
    """Sum of sines with whole cycles per loop: parts [(cycles, amplitude, phase)]."""
    return [sum(a * math.sin(2 * math.pi * (c * i / n) + p) for c, a, p in parts) for i in range(n)]


def circular(fn, x, *args):
    """Runs filter fn(x, ...) over two laps of a looping signal; returns the second lap."""
    n = len(x)
    args2 = [a + a if isinstance(a, list) else a for a in args]
    return fn(x + x, *args2)[n:]


def church_bell(rng, base, dur):
    # minor-third bell: hum, prime, tierce, quint, nominal and two upper partials
    partials = ((0.5, 0.6, 1.0), (1.0, 1.0, 0.8), (1.2, 0.55, 0.6), (1.5, 0.35, 0.45), (2.0, 0.5, 0.4),
                (2.5, 0.2, 0.25), (3.0, 0.15, 0.18))
    n = samples(dur)
    out = [0.0] * n
    for ratio, amp, life in partials:
        tone = dsp.sine(base * ratio * (1.0 + 0.0015 * (rng.random() - 0.5)), n, SR, rng.random())
        # slow beating between the two halves of a partial, as in a real casting
        beat = [1.0 - 0.25 * (1 + math.sin(2 * math.pi * (0.7 + ratio * 0.3) * i / SR)) / 2 for i in range(n)]
        env = fx.perc(n, 0.003, dur * life)
        for i in range(n):
            out[i] += amp * tone[i] * env[i] * beat[i]
    strike = dsp.mul(dsp.bandpass(dsp.noise(samples(0.05), rng), base * 4, 2.0), fx.perc(samples(0.05), 0.0005, 0.04))
    dsp.add(out, strike, 0, 0.3)
    return out


def title(rng):
    loop = 40.0
    n = samples(loop)
    base = dsp.pink(n, rng)
    # the body of the wind: a broad band that wanders slowly
    centre = [550.0 + 320.0 * v for v in periodic(n, ((3, 0.6, 0.0), (7, 0.3, 1.3), (11, 0.1, 2.1)))]
    body = circular(lambda x, f: dsp.biquad(x, 'bandpass', f, 0.9), base, centre)
    gusts = [max(0.08, 0.55 + v) for v in periodic(n, ((2, 0.25, 0.4), (5, 0.2, 2.0), (9, 0.12, 0.9), (17, 0.06, 0.3)))]
    body = [b * g for b, g in zip(body, gusts)]
    # the howl through gaps in the stones: a narrow whistling band riding the gusts
    whistle_f = [1050.0 + 260.0 * v for v in periodic(n, ((4, 0.7, 0.2), (13, 0.3, 1.7)))]
    howl = circular(lambda x, f: dsp.biquad(x, 'bandpass', f, 14.0), dsp.noise(n, rng), whistle_f)
    howl_level = [max(0.0, v) ** 2 for v in periodic(n, ((3, 0.8, 1.0), (5, 0.4, 0.0)))]
    howl = [h * l for h, l in zip(howl, howl_level)]
    # a deep rumble under it all
    low = circular(lambda x: dsp.lowpass(x, 140.0, 0.7), dsp.brown(n, rng, 0.999))
    wind = [b + 0.9 * h + 0.5 * l for b, h, l in zip(body, howl, low)]

    # distant bells: one tolls three times, later a smaller one twice; far away, so dark and reverberant
    bells = [0.0] * (n + samples(10.0))
    for t, base_hz, g in ((2.5, 164.8, 1.0), (7.0, 164.8, 0.8), (11.5, 164.8, 0.9),
                          (24.0, 220.0, 0.55), (28.5, 220.0, 0.45), (36.5, 164.8, 0.6)):
        b = church_bell(rng, base_hz, 8.0)
        dsp.add(bells, b, samples(t), g)
    bells = dsp.lowpass(bells, 2200.0, 0.7)
    wet = dsp.reverb(bells, 0.95, 0.55, SR, tail=0.0)
    far = [0.35 * a + 1.0 * b for a, b in zip(bells, wet)]
    far = fold_loop(far, n)
    out = [w + 0.35 * f for w, f in zip(wind, far)]
    return dsp.remove_dc(out)


def heartbeat(rng):
    bpm = 72.0
    beats = 4
    period = 60.0 / bpm
    n = samples(period * beats)
    out = [0.0] * (n + samples(1.0))
    for k in range(beats):
        t = k * period
        g = 1.0 + 0.05 * (rng.random() - 0.5)
        # low enough to feel, with enough overtone in the thump to be heard on a phone speaker
        lub = fx.thud(rng, 0.22, 62.0, 42.0, 0.15, 0.25, 0.16, 0.5)
        dub = fx.thud(rng, 0.16, 78.0, 55.0, 0.2, 0.2, 0.11, 0.5)
        dsp.add(out, lub, samples(t), g)
        dsp.add(out, dub, samples(t + 0.27), 0.7 * g)
    out = dsp.lowpass(out, 800.0, 0.8)
    return fold_loop(out, n)


RECIPES = {'title': title, 'heartbeat': heartbeat}
