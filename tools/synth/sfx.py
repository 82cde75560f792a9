"""Every sound effect of the game as a recipe. @clip registers a recipe under its file name; with
variants=N it is rendered N times (v = 0..N-1) into name_1.wav .. name_N.wav, each a little different."""

import math

import dsp
import fx
from dsp import SR, samples

CLIPS = {}


def clip(name, variants=1):
    def register(fn):
        CLIPS[name] = (fn, variants)
        return fn
    return register


def _sum(*parts):
    """Mixes (signal, gain[, offset seconds]) parts."""
    return dsp.mix(*parts)


# ================================================================= interface and menus

@clip('transition')
def transition(rng, v):
    a = fx.whoosh(rng, 0.7, 250.0, 2200.0, 1.2, 0.55, 'pink')
    b = fx.whoosh(rng, 0.7, 600.0, 5000.0, 2.5, 0.6)
    return fx.reverb_tail(_sum((a, 1.0), (b, 0.35)), 0.25, 0.6, 0.5, 0.6)


@clip('button_press')
def button_press(rng, v):
    tick = fx.click(rng, 0.025, 3200.0, 2.0, 0.6, 1400.0)
    body = dsp.mul(dsp.sine(dsp.glide(520.0, 380.0, samples(0.05)), samples(0.05)), fx.perc(samples(0.05), 0.001, 0.04))
    return _sum((tick, 0.8), (body, 0.5, 0.004))


@clip('coffin_open')
def coffin_open(rng, v):
    # a heavy lid: slow creak rising, then it drops open against the side with a wooden knock
    cr = fx.creak(rng, 1.3, [(0.0, 18.0), (0.5, 35.0), (1.1, 60.0), (1.3, 25.0)],
                  ((260, 1.0), (610, 0.8), (1180, 0.5), (2300, 0.25)), 10.0)
    knock = fx.knock(rng, 0.5, ((180, 1.0), (420, 0.8), (900, 0.4)), 5.0, (0.0, 0.07), [1.0, 0.45], 0.003)
    thump = fx.thud(rng, 0.4, 110.0, 55.0, 0.4, 0.4)
    dust = dsp.mul(dsp.lowpass(dsp.noise(samples(0.8), rng), 1200.0), fx.perc(samples(0.8), 0.05, 0.7))
    cr = fx.peak1(cr)
    return fx.reverb_tail(_sum((cr, 1.0), (knock, 0.5, 1.25), (thump, 0.4, 1.25), (dust, 0.08, 1.25)), 0.3, 0.7)


@clip('zorby')
def zorby(rng, v):
    # the maker's sparkle: a quick glittering run up an E major arpeggio, then a shimmering halo
    out = []
    notes = [76, 80, 83, 88, 92]
    for k, m in enumerate(notes):
        n = samples(1.2)
        f = dsp.note_freq(m)
        tone = dsp.fm(f, 3.0, [1.6 * e for e in dsp.decay(n, 0.25)], n)
        tone = dsp.mul(tone, fx.perc(n, 0.002, 0.9))
        dsp.add(out, tone, samples(0.06 * k), 0.6)
    shimmer = dsp.mul(dsp.highpass(dsp.noise(samples(1.0), rng), 7000.0), fx.bell_env(samples(1.0), 0.35, 2.0))
    shimmer = [s * (0.5 + 0.5 * math.sin(2 * math.pi * 23 * i / SR)) for i, s in enumerate(shimmer)]
    dsp.add(out, shimmer, samples(0.2), 0.2)
    return fx.reverb_tail(out, 0.5, 0.8, 0.3, 1.2)


@clip('title_slice')
def title_slice(rng, v):
    swish = fx.whoosh(rng, 0.22, 1800.0, 7000.0, 1.8, 0.75)
    ring = fx.metal(rng, 0.9, 2480.0, (1.0, 1.47, 2.09, 2.56), (0.7, 0.5, 0.35, 0.25))
    scrape = dsp.mul(dsp.bandpass(dsp.noise(samples(0.12), rng), 5500.0, 3.0), fx.perc(samples(0.12), 0.003, 0.1))
    return fx.reverb_tail(_sum((swish, 1.0), (scrape, 0.5, 0.17), (ring, 0.22, 0.18)), 0.3, 0.6)


@clip('title_mummy_moan')
def title_mummy_moan(rng, v):
    n = samples(1.9)
    env = [min(1.0, i / samples(0.35)) * min(1.0, (n - i) / samples(0.7)) for i in range(n)]
    moan = fx.voice(rng, 1.9, [(0.0, 92.0), (0.5, 100.0), (1.3, 88.0), (1.9, 74.0)],
                    [(0.0, 'u'), (0.5, 'o'), (1.1, 'a'), (1.9, 'u')], rough=0.35, breath=0.15,
                    vib=(4.0, 0.3), env=env, growl=0.4)
    dust = dsp.mul(dsp.bandpass(dsp.noise(n, rng), 900.0, 0.8), fx.bell_env(n, 0.4))
    return fx.reverb_tail(_sum((moan, 1.0), (dust, 0.08)), 0.45, 0.85, 0.5, 1.2)


def cackle(rng, count, f_start, f_end, syl, gap, scale, vowel='a', rough=0.15, low='uh'):
    out = []
    for k in range(count):
        t = k / max(1, count - 1)
        f = f_start * (f_end / f_start) ** t
        d = syl * (1.0 + 0.15 * rng.random())
        n = samples(d)
        env = [min(1.0, i / samples(0.012)) * (1.0 - i / n) ** 1.6 for i in range(n)]
        # every "ha" starts on a breathy h and scoops down in pitch
        s = fx.voice(rng, d, [(0.0, f * 1.12), (d, f * 0.9)], [(0.0, vowel), (d, low)], rough=rough,
                     breath=0.25 if k == 0 else 0.12, scale=scale, env=env)
        dsp.add(out, s, samples(k * (syl + gap)), 1.0 - 0.35 * t)
    return out


@clip('title_bride_laugh')
def title_bride_laugh(rng, v):
    laugh = cackle(rng, 7, 620.0, 410.0, 0.1, 0.07, 1.2, 'a', 0.12, 'e')
    return fx.reverb_tail(laugh, 0.25, 0.8, 0.3, 1.2)


@clip('ending_laugh')
def ending_laugh(rng, v):
    intro = fx.voice(rng, 0.45, [(0.0, 120.0), (0.45, 140.0)], [(0.0, 'u'), (0.2, 'a')], rough=0.2, breath=0.1,
                     growl=0.3)
    laugh = cackle(rng, 6, 165.0, 120.0, 0.15, 0.09, 1.0, 'a', 0.25, 'uh')
    out = _sum((intro, 1.0), (laugh, 1.0, 0.55))
    return fx.reverb_tail(out, 0.35, 0.9, 0.4, 1.8)


# ================================================================= the horse of the cut-scene

def hoof(rng, soft=1.0):
    n = samples(0.12)
    src = fx.impulses(rng, n, [0.0], [1.0], 0.0015)
    wood = fx.peak1(fx.resonate(src, ((380 * soft, 1.0), (820 * soft, 0.6), (1650, 0.25)), 5.0))
    low = dsp.mul(dsp.sine(dsp.glide(120.0, 70.0, n), n), fx.perc(n, 0.001, 0.07))
    grit = dsp.mul(dsp.bandpass(dsp.noise(n, rng), 2500.0, 1.0), fx.perc(n, 0.001, 0.03))
    return _sum((wood, 1.0), (low, 0.6), (grit, 0.15))


def gallop(rng, dur, stride, fade_in=0.0, fade_out=0.0, slow_down=False):
    out = []
    t = 0.0
    k = 0
    while t < dur:
        for j, off in enumerate((0.0, 0.09, 0.2)):
            h = hoof(rng, 0.9 + 0.2 * rng.random())
            g = (0.7, 0.8, 1.0)[j] * (0.85 + 0.3 * rng.random())
            if fade_in:
                g *= min(1.0, (t + 0.05) / fade_in)
            if fade_out:
                g *= max(0.0, 1.0 - max(0.0, t - (dur - fade_out)) / fade_out)
            dsp.add(out, h, samples(t + off + rng.random() * 0.01), g)
        k += 1
        t += stride * (1.0 + (0.09 * k if slow_down else 0.0))
    return out


def whinny(rng, dur, f_top):
    n = samples(dur)
    pitch = [(0.0, f_top * 0.55), (0.12, f_top), (0.35, f_top * 0.9), (dur * 0.8, f_top * 0.6), (dur, f_top * 0.45)]
    env = [min(1.0, i / samples(0.05)) * (1.0 - i / n) ** 0.7 for i in range(n)]
    w = fx.voice(rng, dur, pitch, [(0.0, 'i'), (0.2, 'e'), (dur, 'a')], rough=0.25, breath=0.15, scale=1.3,
                 vib=(11.0, 1.2), env=env)
    return w


@clip('horse_start')
def horse_start(rng, v):
    neigh = whinny(rng, 1.1, 880.0)
    snort = dsp.mul(dsp.lowpass(dsp.noise(samples(0.25), rng), 900.0), fx.perc(samples(0.25), 0.01, 0.2))
    hooves = gallop(rng, 1.0, 0.42, fade_in=0.5)
    return fx.reverb_tail(_sum((neigh, 0.9), (snort, 0.5, 1.0), (hooves, 0.8, 0.9)), 0.3, 0.7)


@clip('horse')
def horse(rng, v):
    return fx.reverb_tail(gallop(rng, 2.6, 0.4), 0.25, 0.7)


@clip('horse_end')
def horse_end(rng, v):
    hooves = gallop(rng, 1.6, 0.42, fade_out=1.2, slow_down=True)
    snort = dsp.mul(dsp.bandpass(dsp.noise(samples(0.4), rng), 700.0, 0.7), fx.perc(samples(0.4), 0.02, 0.35))
    neigh = whinny(rng, 0.8, 640.0)
    return fx.reverb_tail(_sum((hooves, 0.8), (neigh, 0.6, 1.3), (snort, 0.6, 2.0)), 0.35, 0.8)


# ================================================================= game feedback

@clip('gameplay_undo')
def gameplay_undo(rng, v):
    # a tape spun backwards: a warbling tone falling, riding on air drawn in (a reversed swell)
    n = samples(0.5)
    f = dsp.curve([(0.0, 1400.0), (0.5, 260.0)], n, SR, 'exp')
    flutter = [1.0 + 0.06 * math.sin(2 * math.pi * (18 + 30 * i / n) * i / SR) for i in range(n)]
    tone = dsp.osc('triangle', [a * b for a, b in zip(f, flutter)], n)
    rev = [(i / n) ** 2.5 for i in range(n)]
    rev[-samples(0.015):] = [rev[-1] * (1 - k / samples(0.015)) for k in range(samples(0.015))]
    air = dsp.mul(dsp.biquad(dsp.noise(n, rng), 'bandpass', dsp.curve([(0, 3000), (0.5, 900)], n, SR, 'exp'), 1.5), rev)
    tone = dsp.mul(tone, fx.bell_env(n, 0.5, 1.0))
    return fx.reverb_tail(_sum((tone, 0.45), (air, 1.0)), 0.25, 0.5, 0.4, 0.5)


@clip('gameplay_revive')
def gameplay_revive(rng, v):
    # rising A major sparkle with a breath of air lifting under it
    out = []
    notes = [57, 64, 69, 73, 76, 81, 85, 88]
    for k, m in enumerate(notes):
        n = samples(1.4)
        f = dsp.note_freq(m)
        a = dsp.osc('sine', f, n, SR, rng.random())
        b = dsp.osc('sine', f * 1.004, n, SR, rng.random())
        c = dsp.fm(f * 2, 1.0, [0.8 * e for e in dsp.decay(n, 0.3)], n)
        tone = [(x + y) * 0.5 + 0.3 * z for x, y, z in zip(a, b, c)]
        tone = dsp.mul(tone, fx.perc(n, 0.01, 1.1))
        dsp.add(out, tone, samples(0.085 * k), 0.45)
    lift = fx.whoosh(rng, 1.2, 400.0, 6000.0, 1.2, 0.7, 'pink')
    return fx.reverb_tail(_sum((out, 1.0), (lift, 0.3)), 0.5, 0.85, 0.3, 1.5)


def brass(rng, midi, dur, bright=1.0):
    n = samples(dur)
    f = dsp.note_freq(midi)
    freq = dsp.vibrato([f] * n, n, 5.5, 0.12, SR, 0.2, rng)
    freq = [x * (1.0 - 0.02 * math.exp(-i / samples(0.03))) for i, x in enumerate(freq)]
    src = _sum((dsp.osc('saw', freq, n), 0.7), (dsp.osc('square', [x * 1.003 for x in freq], n), 0.3))
    cut = [400.0 + bright * 3800.0 * (1.0 - math.exp(-i / samples(0.05))) * (0.7 + 0.3 * math.exp(-i / samples(0.4)))
           for i in range(n)]
    tone = dsp.biquad(src, 'lowpass', cut, 1.2)
    env = dsp.adsr(max(1, n - samples(0.15)), 0.02, 0.2, 0.8, 0.15)
    return dsp.mul(tone, env)


@clip('gameplay_win')
def gameplay_win(rng, v):
    # a short brass call: three pickups and a held D major chord over a timpani roll
    out = []
    for t, m, d in ((0.0, 62, 0.14), (0.15, 66, 0.14), (0.3, 69, 0.14)):
        dsp.add(out, brass(rng, m, d + 0.1), samples(t), 0.5)
    for m in (62, 66, 69, 74):
        dsp.add(out, brass(rng, m, 1.1, 0.9), samples(0.45), 0.3)
    for k in range(8):
        hit = fx.thud(rng, 0.5, 95.0, 73.4, 0.2, 0.2, 0.4)
        dsp.add(out, hit, samples(0.45 + 0.06 * k), 0.3 + 0.05 * k if k < 7 else 0.8)
    return fx.reverb_tail(out, 0.4, 0.8, 0.4, 1.2)


@clip('gameplay_collect_cross')
def gameplay_collect_cross(rng, v):
    out = []
    for t, m in ((0.0, 83), (0.09, 88), (0.09, 95)):
        n = samples(1.2)
        f = dsp.note_freq(m)
        tone = dsp.fm(f, 3.5, [2.0 * e for e in dsp.decay(n, 0.2)], n)
        tone = _sum((tone, 0.8), (dsp.sine(f * 2.0, n), 0.2))
        dsp.add(out, dsp.mul(tone, fx.perc(n, 0.001, 1.0)), samples(t), 0.5)
    glitter = dsp.mul(dsp.highpass(dsp.crackle(samples(0.5), rng, 400.0), 6000.0), fx.perc(samples(0.5), 0.05, 0.45))
    dsp.add(out, glitter, samples(0.1), 1.5)
    return fx.reverb_tail(out, 0.35, 0.7, 0.3, 1.0)


@clip('gameplay_lightning')
def gameplay_lightning(rng, v):
    # the crack: a few broadband tearing bursts; the thunder: a long low roll with rumbling swells
    crack_n = samples(0.35)
    tear = dsp.highpass(dsp.noise(crack_n, rng), 1500.0)
    spikes = dsp.crackle(crack_n, rng, 2500.0)
    env = [0.0] * crack_n
    for t0, h in ((0.0, 1.0), (0.05, 0.7), (0.11, 0.9), (0.19, 0.4)):
        s = samples(t0)
        for i in range(s, crack_n):
            env[i] += h * math.exp(-(i - s) / samples(0.025))
    crack = [(0.6 * a + 1.0 * b) * e for a, b, e in zip(tear, spikes, env)]
    roll_n = samples(3.4)
    roll = fx.rumble(rng, 3.4, 160.0)
    swell = dsp.curve([(0, 0), (0.15, 1.0), (0.6, 0.55), (1.0, 0.9), (1.6, 0.45), (2.2, 0.5), (3.4, 0.0)], roll_n)
    swell = dsp.mul(swell, dsp.curve([(0, 1.0), (3.4, 0.2)], roll_n))
    roll = dsp.mul(roll, swell)
    mid = dsp.mul(dsp.lowpass(dsp.pink(roll_n, rng), 500.0), swell)
    out = _sum((crack, 0.9), (roll, 1.0, 0.08), (mid, 0.35, 0.08))
    return fx.reverb_tail(out, 0.35, 0.9, 0.6, 1.5)


# ================================================================= the hunter

@clip('hunter_step', variants=4)
def hunter_step(rng, v):
    # boot on stone: a hard heel knock, a little body, then the gritty scuff of the sole
    n = samples(0.14)
    heel = fx.knock(rng, 0.14, ((520 + 50 * v, 1.0), (1250 + 100 * v, 0.8), (3000 + 200 * v, 0.5)), 10.0,
                    width=0.002)
    low = dsp.mul(dsp.sine(dsp.glide(150.0 + 12 * v, 90.0, n), n), fx.perc(n, 0.001, 0.025))
    scuff = dsp.mul(dsp.bandpass(dsp.noise(n, rng), 3800.0 + 400 * v, 0.9), fx.bell_env(n, 0.25, 1.5))
    toe = fx.knock(rng, 0.08, ((1300 + 120 * v, 1.0), (2900, 0.5)), 4.0, width=0.0015)
    return _sum((heel, 1.0), (low, 0.15), (scuff, 0.3, 0.006), (toe, 0.35, 0.035 + 0.01 * v))


@clip('hunter_jump')
def hunter_jump(rng, v):
    n = samples(0.16)
    env = [math.sin(math.pi * i / n) ** 0.5 for i in range(n)]
    hup = fx.voice(rng, 0.16, [(0.0, 140.0), (0.16, 185.0)], [(0.0, 'uh'), (0.16, 'a')], rough=0.1,
                   breath=0.35, env=env)
    air = fx.whoosh(rng, 0.32, 500.0, 2400.0, 1.3, 0.4)
    cloth = dsp.mul(dsp.bandpass(dsp.noise(samples(0.1), rng), 3500.0, 1.5), fx.perc(samples(0.1), 0.005, 0.08))
    return _sum((fx.peak1(hup), 0.7), (fx.peak1(air), 0.8, 0.02), (cloth, 0.25))


@clip('hunter_bump')
def hunter_bump(rng, v):
    # a refused move: a short dull shoulder against stone and a low grunt, quieter than a step
    n = samples(0.16)
    body = fx.thud(rng, 0.16, 130.0, 70.0, 0.15, 0.1, 0.08, 0.5)
    knock = fx.knock(rng, 0.1, ((180, 1.0), (410, 0.5)), 3.0, width=0.004)
    env = [math.sin(math.pi * i / n) ** 0.7 for i in range(n)]
    grunt = fx.voice(rng, 0.16, [(0.0, 120.0), (0.16, 98.0)], [(0.0, 'uh'), (0.16, 'uh')], rough=0.25,
                     breath=0.3, env=env)
    return _sum((body, 0.8), (knock, 0.5), (fx.peak1(grunt), 0.35, 0.01))


@clip('hunter_climb', variants=3)
def hunter_climb(rng, v):
    # hands and boots on iron rungs: two dull rings and the rasp of a sleeve
    n = samples(0.22)
    hand = fx.metal(rng, 0.18, 620.0 + 45 * v, decays=(0.05, 0.035, 0.02, 0.012))
    boot = fx.knock(rng, 0.14, ((300 + 25 * v, 1.0), (760 + 40 * v, 0.6)), 5.0, width=0.002)
    cloth = dsp.mul(dsp.bandpass(dsp.noise(n, rng), 2600.0 + 200 * v, 1.2), fx.bell_env(n, 0.3, 1.2))
    return _sum((fx.peak1(hand), 0.6), (boot, 0.8, 0.07 + 0.01 * v), (cloth, 0.2))


@clip('hunter_land')
def hunter_land(rng, v):
    body = fx.thud(rng, 0.3, 110.0, 55.0, 0.5, 0.45, 0.2, 0.8)
    boots = _sum((hunter_step(rng, 1), 0.8), (hunter_step(rng, 3), 0.6, 0.025))
    return _sum((body, 0.8), (boots, 0.8))


@clip('crate_move', variants=3)
def crate_move(rng, v):
    # a wooden crate shoved over flagstones: a knock as it gives, then a juddering scrape
    d = 0.34 + 0.04 * v
    n = samples(d)
    rate = [(0.0, 55.0 + 10 * v), (d * 0.6, 75.0 + 8 * v), (d, 35.0)]
    judder = fx.creak(rng, d, rate, ((210 + 20 * v, 1.0), (520 + 30 * v, 0.8), (1150, 0.4)), 5.0,
                      fx.bell_env(n, 0.35, 0.7))
    scrape = dsp.mul(dsp.bandpass(dsp.noise(n, rng), 1400.0 + 150 * v, 0.9), fx.bell_env(n, 0.4, 0.8))
    knock = fx.knock(rng, 0.2, ((230, 1.0), (520, 0.7), (1100, 0.3)), 4.0, width=0.003)
    return _sum((knock, 0.6), (fx.peak1(judder), 1.0, 0.02), (scrape, 0.25, 0.02))


@clip('hunter_shoot')
def hunter_shoot(rng, v):
    # the throw: a short snap of the arm and the stake whistling away
    n = samples(0.14)
    twang = dsp.mul(dsp.osc('triangle', dsp.glide(240.0, 150.0, n), n), fx.perc(n, 0.001, 0.1))
    snap = fx.click(rng, 0.02, 1800.0, 1.5)
    air = fx.whoosh(rng, 0.34, 2600.0, 700.0, 2.0, 0.25)
    whistle = dsp.mul(dsp.sine(dsp.glide(1900.0, 1100.0, samples(0.3)), samples(0.3)), fx.bell_env(samples(0.3), 0.2, 2.0))
    return _sum((snap, 0.6), (twang, 0.35), (air, 1.0, 0.01), (whistle, 0.08, 0.02))


@clip('hunter_reload')
def hunter_reload(rng, v):
    # a ratchet of three small teeth, then the latch snaps home with a short metal ring
    out = []
    for k in range(3):
        dsp.add(out, fx.click(rng, 0.02, 4200.0, 4.0, 0.2, 2100.0), samples(0.035 * k), 0.35 + 0.1 * k)
    latch = fx.click(rng, 0.04, 2600.0, 2.5, 0.5, 900.0)
    ring = fx.metal(rng, 0.25, 3100.0, (1.0, 1.63, 2.41), (0.15, 0.1, 0.06))
    dsp.add(out, latch, samples(0.16), 1.0)
    dsp.add(out, ring, samples(0.16), 0.25)
    return out


@clip('hunter_death')
def hunter_death(rng, v):
    n = samples(0.95)
    env = [min(1.0, i / samples(0.03)) * (1.0 - i / n) ** 1.2 for i in range(n)]
    cry = fx.voice(rng, 0.95, [(0.0, 190.0), (0.12, 230.0), (0.6, 150.0), (0.95, 105.0)],
                   [(0.0, 'a'), (0.5, 'a'), (0.95, 'uh')], rough=0.4, breath=0.15, env=env, growl=0.2)
    return fx.reverb_tail(cry, 0.3, 0.7, 0.4, 0.8)


@clip('hunter_exit')
def hunter_exit(rng, v):
    # through the exit door: a short creak, the door swinging shut, and a soft breath of the night outside
    cr = fx.creak(rng, 0.45, [(0.0, 30.0), (0.45, 70.0)], ((450, 1.0), (1100, 0.6), (2100, 0.3)), 12.0)
    shut = fx.thud(rng, 0.3, 130.0, 70.0, 0.6, 0.3, 0.2)
    latch = fx.click(rng, 0.03, 2200.0, 3.0, 0.3, 700.0)
    air = fx.whoosh(rng, 0.6, 300.0, 1200.0, 1.0, 0.3, 'pink')
    return fx.reverb_tail(_sum((cr, 0.7), (air, 0.3, 0.1), (shut, 0.8, 0.5), (latch, 0.4, 0.52)), 0.3, 0.6)


# ================================================================= stakes and missiles

@clip('stake_hit', variants=3)
def stake_hit(rng, v):
    # into flesh: a dull punch with a wet squelch that slides down
    n = samples(0.3)
    punch = fx.thud(rng, 0.22, 140.0 + 15 * v, 60.0, 0.3, 0.2, 0.12, 0.9)
    wet = dsp.biquad(dsp.noise(n, rng), 'bandpass', dsp.curve([(0, 1700.0 + 200 * v), (0.3, 380.0)], n, SR, 'exp'), 3.0)
    wet = dsp.mul(wet, fx.perc(n, 0.004, 0.22))
    squish = dsp.biquad(dsp.noise(n, rng), 'lowpass', dsp.curve([(0, 900.0), (0.3, 250.0)], n, SR, 'exp'), 4.0)
    squish = dsp.mul(squish, fx.bell_env(n, 0.25, 1.5))
    return _sum((punch, 0.8), (wet, 1.2, 0.005), (squish, 0.5, 0.02))


@clip('stake_pin', variants=3)
def stake_pin(rng, v):
    # the stake bites into the wall and shivers
    n = samples(0.45)
    hit = fx.knock(rng, 0.45, ((420 + 40 * v, 1.0), (980 + 60 * v, 0.8), (2300, 0.4)), 25.0, width=0.002)
    crack = fx.click(rng, 0.02, 3500.0, 1.2)
    f = 170.0 + 18 * v
    shiver = dsp.sine(f, n)
    shiver = [s * (0.6 + 0.4 * math.sin(2 * math.pi * 31 * i / SR)) for i, s in enumerate(shiver)]
    shiver = dsp.mul(shiver, fx.perc(n, 0.004, 0.35))
    knock = fx.thud(rng, 0.15, 120.0, 80.0, 0.3, 0.0, 0.08)
    return _sum((hit, 1.0), (crack, 0.4), (shiver, 0.12, 0.005), (knock, 0.25))


@clip('stake_death')
def stake_death(rng, v):
    # splintering wood: a burst of cracks, then a few chips dropping
    n = samples(0.5)
    times = sorted(rng.random() ** 1.8 * 0.16 for _ in range(18))
    src = fx.impulses(rng, n, times, [0.4 + 0.6 * rng.random() for _ in times], 0.0006)
    cracks = fx.resonate(src, ((1200, 1.0), (2300, 0.8), (3700, 0.5), (650, 0.6)), 7.0)
    chips = fx.rattle(rng, 0.35, 25.0, ((1900, 1.0), (2800, 0.7), (4100, 0.4)), 14.0,
                      fx.perc(samples(0.35), 0.01, 0.3))
    body = fx.thud(rng, 0.12, 160.0, 90.0, 0.5, 0.0, 0.06)
    return _sum((cracks, 0.9), (body, 0.4), (chips, 0.35, 0.14))


@clip('fireball_death')
def fireball_death(rng, v):
    # a fireball bursting: a soft whump of flame and a crackling fizzle
    n = samples(0.7)
    whump = dsp.biquad(dsp.noise(n, rng), 'lowpass', dsp.curve([(0, 2500.0), (0.25, 300.0), (0.7, 150.0)], n, SR, 'exp'), 1.0)
    whump = dsp.mul(whump, fx.perc(n, 0.004, 0.35))
    low = dsp.mul(dsp.sine(dsp.glide(90.0, 40.0, n), n), fx.perc(n, 0.003, 0.25))
    fizz = dsp.mul(fx.sizzle(rng, 0.7, 500.0, 2500.0), fx.perc(n, 0.05, 0.6))
    return _sum((whump, 1.0), (low, 0.6), (fizz, 0.25, 0.03))


@clip('skull_shoot')
def skull_shoot(rng, v):
    # the skull's jaw clacks and spits a fireball: a rushing, fluttering flame
    n = samples(0.55)
    jaw = _sum((fx.click(rng, 0.03, 1500.0, 5.0, 0.3, 650.0), 1.0), (fx.click(rng, 0.03, 1900.0, 5.0), 0.6, 0.05))
    flame = dsp.biquad(dsp.noise(n, rng), 'bandpass', dsp.curve([(0, 350.0), (0.2, 1400.0), (0.55, 700.0)], n, SR, 'exp'), 0.9)
    flutter = dsp.lowpass1(dsp.noise(n, rng), 40.0)
    flame = [f * (0.5 + 4.0 * abs(w)) for f, w in zip(flame, flutter)]
    flame = dsp.mul(flame, fx.bell_env(n, 0.25, 1.2))
    roar = dsp.mul(dsp.lowpass(dsp.noise(n, rng), 300.0), fx.bell_env(n, 0.2, 1.5))
    return _sum((jaw, 0.6), (flame, 1.0, 0.03), (roar, 0.6, 0.03))


@clip('reflector')
def reflector(rng, v):
    # a stake glancing off polished metal: ping and a falling ricochet whine
    ring = fx.metal(rng, 0.8, 1850.0, (1.0, 2.32, 4.25, 6.63), (0.6, 0.4, 0.25, 0.15))
    n = samples(0.35)
    whine = dsp.mul(dsp.sine(dsp.glide(3400.0, 1500.0, n), n), fx.bell_env(n, 0.1, 1.2))
    tick = fx.click(rng, 0.02, 5000.0, 1.5)
    return fx.reverb_tail(_sum((tick, 0.6), (ring, 0.5), (whine, 0.2, 0.01)), 0.25, 0.6)


# ================================================================= doors, switches, traps, water

@clip('door_open')
def door_open(rng, v):
    return fx.reverb_tail(fx.creak(rng, 0.75, [(0.0, 22.0), (0.4, 55.0), (0.75, 95.0)],
                                   ((380, 1.0), (870, 0.7), (1600, 0.45), (2700, 0.2)), 12.0), 0.25, 0.6)


@clip('door_close')
def door_close(rng, v):
    cr = fx.creak(rng, 0.35, [(0.0, 80.0), (0.35, 40.0)], ((420, 1.0), (950, 0.6), (1800, 0.3)), 12.0)
    shut = fx.thud(rng, 0.35, 120.0, 62.0, 0.7, 0.3, 0.25)
    knock = fx.knock(rng, 0.3, ((230, 1.0), (520, 0.7), (1100, 0.3)), 5.0, width=0.003)
    return fx.reverb_tail(_sum((fx.peak1(cr), 0.5), (shut, 0.8, 0.3), (knock, 0.7, 0.3)), 0.3, 0.6)


@clip('gameplay_switch')
def gameplay_switch(rng, v):
    # an iron lever thrown: clack of the handle, clunk of the catch
    a = fx.click(rng, 0.04, 1800.0, 4.0, 0.4, 600.0)
    ring = fx.metal(rng, 0.3, 1320.0, (1.0, 2.41, 3.9), (0.2, 0.12, 0.08))
    b = fx.knock(rng, 0.2, ((330, 1.0), (800, 0.6), (1700, 0.3)), 7.0, width=0.002)
    return _sum((fx.peak1(a), 0.8), (ring, 0.15), (b, 0.9, 0.08))


@clip('gameplay_door_open')
def gameplay_door_open(rng, v):
    # a stone stopper ground loose, then the holy water glugs out
    n = samples(0.5)
    grind = dsp.bandpass(dsp.noise(n, rng), 450.0, 1.5)
    chatter = dsp.lowpass1(dsp.crackle(n, rng, 120.0), 3000.0)
    grind = [g * (0.5 + 0.5 * math.sin(2 * math.pi * 13 * i / SR) ** 2) + 3.0 * c for i, (g, c) in enumerate(zip(grind, chatter))]
    grind = dsp.mul(grind, fx.bell_env(n, 0.4, 1.0))
    glug = []
    for k in range(3):
        m = samples(0.09)
        f = dsp.glide(220.0 + 40 * k, 520.0 + 60 * k, m)
        g = dsp.mul(dsp.sine(f, m), fx.bell_env(m, 0.3, 1.2))
        dsp.add(glug, g, samples(0.11 * k + rng.random() * 0.02), 0.6)
    drip = fx.bubbles(rng, 0.4, 8, 500.0, 1600.0)
    return _sum((grind, 0.7), (glug, 0.8, 0.4), (drip, 0.4, 0.5))


@clip('gameplay_trap_door')
def gameplay_trap_door(rng, v):
    # a heavy wooden flap dropping against its frame, bouncing once, the hinge rattling
    slam = fx.thud(rng, 0.5, 100.0, 50.0, 0.8, 0.4, 0.3)
    wood = fx.knock(rng, 0.4, ((190, 1.0), (450, 0.8), (1000, 0.4)), 4.0, (0.0, 0.11), [1.0, 0.4], 0.003)
    hinge = fx.rattle(rng, 0.25, 60.0, ((2300, 1.0), (3400, 0.6)), 30.0, fx.perc(samples(0.25), 0.01, 0.2))
    return fx.reverb_tail(_sum((slam, 1.0), (wood, 0.8), (hinge, 0.25, 0.02)), 0.3, 0.7)


@clip('portcullis_move')
def portcullis_move(rng, v):
    # chain links clattering over a winch, and the iron grille grinding in its grooves
    n = samples(0.75)
    env = [min(1.0, i / samples(0.05)) * min(1.0, (n - i) / samples(0.2)) for i in range(n)]
    chain = fx.rattle(rng, 0.75, 90.0, ((1700, 1.0), (2650, 0.8), (3900, 0.6), (5600, 0.3)), 45.0, env)
    clank = fx.rattle(rng, 0.75, 9.0, ((620, 1.0), (1120, 0.6)), 20.0, env)
    grind = dsp.mul(dsp.bandpass(dsp.noise(n, rng), 900.0, 2.0), env)
    grind = [g * (0.6 + 0.4 * math.sin(2 * math.pi * 27 * i / SR)) for i, g in enumerate(grind)]
    winch = dsp.mul(dsp.lowpass(fx.creak(rng, 0.75, [(0, 40.0), (0.75, 40.0)], ((200, 1.0), (480, 0.6)), 6.0), 1200.0), env)
    return _sum((chain, 1.0), (clank, 0.6), (grind, 0.05), (winch, 0.15))


def splash_body(rng, dur, size):
    n = samples(dur)
    hit = dsp.biquad(dsp.noise(n, rng), 'bandpass',
                     dsp.curve([(0, 2200.0 / size), (0.12, 1400.0 / size), (dur, 500.0 / size)], n, SR, 'exp'), 0.8)
    hit = dsp.mul(hit, fx.perc(n, 0.003, dur * 0.55))
    spray = dsp.mul(dsp.highpass(dsp.noise(n, rng), 3500.0), fx.perc(n, 0.01, dur * 0.4))
    plop = dsp.mul(dsp.sine(dsp.glide(160.0 / size, 420.0 / size, samples(0.08)), samples(0.08)),
                   fx.bell_env(samples(0.08), 0.3, 1.0))
    bub = fx.bubbles(rng, dur, int(18 * size), 350.0 / size, 1500.0 / size)
    drops = fx.bubbles(rng, dur, int(10 * size), 1200.0, 3000.0, (0.01, 0.03))
    return _sum((hit, 1.0), (spray, 0.3), (plop, 0.7), (bub, 0.35, 0.05), (drops, 0.2, 0.1))


@clip('gameplay_splash')
def gameplay_splash(rng, v):
    return fx.reverb_tail(splash_body(rng, 0.7, 1.0), 0.2, 0.6)


# ================================================================= monsters

@clip('vampire_death', variants=3)
def vampire_death(rng, v):
    # a hissing shriek as the vampire burns away to dust
    n = samples(0.9)
    env = [min(1.0, i / samples(0.02)) * (1.0 - i / n) ** 1.5 for i in range(n)]
    f = 520.0 + 60 * v
    shriek = fx.voice(rng, 0.9, [(0.0, f), (0.15, f * 1.2), (0.9, f * 0.55)], [(0.0, 'i'), (0.5, 'e'), (0.9, 'a')],
                      rough=0.5, breath=0.3, scale=1.25, env=env, growl=0.3)
    hiss = dsp.mul(dsp.bandpass(dsp.noise(n, rng), 5200.0 - 500 * v, 1.5), fx.bell_env(n, 0.2, 1.0))
    dust = dsp.mul(dsp.lowpass(dsp.crackle(samples(0.9), rng, 300.0), 3000.0), fx.bell_env(n, 0.55, 1.0))
    return fx.reverb_tail(_sum((shriek, 0.6), (hiss, 0.8), (dust, 1.2, 0.1)), 0.3, 0.7)


@clip('werewolf_death', variants=3)
def werewolf_death(rng, v):
    # a yelp that breaks into a short howl and a whimper
    d = 0.85 + 0.1 * v
    n = samples(d)
    top = 780.0 + 70 * v
    env = [min(1.0, i / samples(0.02)) * (1.0 - i / n) ** 0.9 for i in range(n)]
    yelp = fx.voice(rng, d, [(0.0, top * 0.5), (0.06, top), (0.22, top * 0.85), (d * 0.75, top * 0.6), (d, top * 0.35)],
                    [(0.0, 'a'), (0.15, 'o'), (d, 'u')], rough=0.3, breath=0.12, scale=1.05, vib=(7.0, 0.5), env=env)
    m = samples(0.3)
    whimper = fx.voice(rng, 0.3, [(0.0, 520.0), (0.3, 430.0)], [(0.0, 'i'), (0.3, 'u')], rough=0.2, breath=0.3,
                       scale=1.1, env=fx.bell_env(m, 0.3))
    return fx.reverb_tail(_sum((yelp, 1.0), (whimper, 0.35, d - 0.05)), 0.3, 0.7)


@clip('zombie_death', variants=3)
def zombie_death(rng, v):
    d = 1.0
    n = samples(d)
    f = 88.0 - 6 * v
    env = [min(1.0, i / samples(0.08)) * (1.0 - i / n) ** 0.8 for i in range(n)]
    groan = fx.voice(rng, d, [(0.0, f), (0.3, f * 1.1), (d, f * 0.7)], [(0.0, 'uh'), (0.4, 'o'), (d, 'u')],
                     rough=0.6, breath=0.2, env=env, growl=0.7)
    squelch = stake_hit(rng, v)
    collapse = fx.thud(rng, 0.3, 80.0, 45.0, 0.4, 0.5, 0.2)
    return fx.reverb_tail(_sum((groan, 1.0), (squelch, 0.3), (collapse, 0.5, 0.75)), 0.25, 0.7)


@clip('zombie_rise')
def zombie_rise(rng, v):
    d = 1.3
    n = samples(d)
    dirt = dsp.mul(dsp.lowpass(_sum((dsp.crackle(n, rng, 220.0), 3.0), (dsp.noise(n, rng), 0.15)), 1800.0),
                   fx.bell_env(n, 0.35, 0.8))
    env = [min(1.0, i / samples(0.3)) * min(1.0, (n - i) / samples(0.35)) for i in range(n)]
    groan = fx.voice(rng, d, [(0.0, 68.0), (d, 96.0)], [(0.0, 'u'), (0.6, 'o'), (d, 'a')], rough=0.6, breath=0.2,
                     env=env, growl=0.7)
    return fx.reverb_tail(_sum((dirt, 0.9), (groan, 0.8, 0.15)), 0.25, 0.7)


@clip('acid_walker_death', variants=3)
def acid_walker_death(rng, v):
    d = 1.1
    n = samples(d)
    sz = dsp.mul(fx.sizzle(rng, d, 1100.0 + 200 * v, 2800.0), fx.perc(n, 0.02, 1.0))
    gurgle = fx.bubbles(rng, d, 26, 180.0 + 30 * v, 700.0, (0.03, 0.09))
    gurgle = dsp.mul(gurgle, fx.perc(n, 0.01, 0.9))
    gasp = fx.voice(rng, 0.35, [(0.0, 260.0 + 20 * v), (0.35, 170.0)], [(0.0, 'e'), (0.35, 'uh')], rough=0.6,
                    breath=0.5, env=fx.bell_env(samples(0.35), 0.2))
    return _sum((sz, 0.7), (gurgle, 0.7), (gasp, 0.35))


@clip('mummy_death', variants=3)
def mummy_death(rng, v):
    d = 1.2
    n = samples(d)
    env = [min(1.0, i / samples(0.1)) * (1.0 - i / n) ** 1.1 for i in range(n)]
    f = 105.0 - 8 * v
    moan = fx.voice(rng, d, [(0.0, f), (0.2, f * 1.05), (d, f * 0.65)], [(0.0, 'o'), (0.6, 'a'), (d, 'u')],
                    rough=0.4, breath=0.35, env=env, growl=0.4)
    crumble = dsp.mul(dsp.lowpass(_sum((dsp.crackle(n, rng, 500.0), 2.5), (dsp.noise(n, rng), 0.1)), 2500.0),
                      fx.bell_env(n, 0.45, 1.0))
    sand = dsp.mul(dsp.bandpass(dsp.noise(n, rng), 3000.0, 0.8), fx.bell_env(n, 0.5, 1.5))
    return fx.reverb_tail(_sum((moan, 0.8), (crumble, 1.0, 0.15), (sand, 0.15, 0.15)), 0.3, 0.7)


@clip('bat_death', variants=3)
def bat_death(rng, v):
    # a high squeak with a fluttering of wings
    out = []
    for k in range(2):
        m = samples(0.09)
        f0 = 3400.0 + 300 * v - 500 * k
        sq = dsp.fm(dsp.glide(f0, f0 * 0.6, m), 0.5, 1.2, m)
        dsp.add(out, dsp.mul(sq, fx.bell_env(m, 0.2, 1.0)), samples(0.11 * k), 0.8 - 0.3 * k)
    n = samples(0.35)
    flaps = [0.0] * n
    for k in range(6):
        s = samples(k * 0.055)
        m = samples(0.04)
        f = dsp.mul(dsp.bandpass(dsp.noise(m, rng), 900.0 + 200 * rng.random(), 1.0), fx.bell_env(m, 0.3, 1.0))
        dsp.add(flaps, f, s, 1.0 - k / 7)
    return _sum((out, 0.7), (flaps, 0.6, 0.02))


@clip('vampire_spawn')
def vampire_spawn(rng, v):
    # a coffin lid shifting and the vampire rising out of it with a long hiss
    cr = fx.creak(rng, 0.7, [(0.0, 25.0), (0.7, 60.0)], ((300, 1.0), (700, 0.7), (1400, 0.4)), 10.0)
    n = samples(0.9)
    hiss = dsp.mul(dsp.biquad(dsp.noise(n, rng), 'bandpass', dsp.curve([(0, 2500.0), (0.9, 6000.0)], n, SR, 'exp'), 2.0),
                   fx.bell_env(n, 0.6, 1.2))
    swell = dsp.mul(dsp.osc('saw', dsp.glide(55.0, 82.0, n), n), fx.bell_env(n, 0.7, 1.5))
    swell = dsp.lowpass(swell, 500.0)
    return fx.reverb_tail(_sum((cr, 0.7), (hiss, 0.6, 0.35), (swell, 0.35, 0.3)), 0.35, 0.8)


# ================================================================= bosses

@clip('dracula_rumble')
def dracula_rumble(rng, v):
    d = 2.6
    n = samples(d)
    env = dsp.curve([(0, 0.0), (0.3, 1.0), (1.6, 0.8), (d, 0.0)], n)
    low = dsp.mul(fx.rumble(rng, d, 110.0), env)
    drone = dsp.mul(dsp.sine(dsp.vibrato([41.0] * n, n, 3.0, 0.5), n), env)
    stones = fx.rattle(rng, d, 14.0, ((420, 1.0), (800, 0.6), (1500, 0.3)), 8.0, env)
    return fx.reverb_tail(_sum((low, 1.0), (drone, 0.35), (stones, 0.3)), 0.3, 0.9, 0.6)


@clip('dracula_death')
def dracula_death(rng, v):
    d = 1.9
    n = samples(d)
    env = [min(1.0, i / samples(0.04)) * (1.0 - i / n) ** 1.1 for i in range(n)]
    scream = fx.voice(rng, d, [(0.0, 210.0), (0.2, 280.0), (1.0, 190.0), (d, 95.0)],
                      [(0.0, 'a'), (0.8, 'a'), (d, 'o')], rough=0.55, breath=0.2, env=env, growl=0.5, vib=(6.0, 0.4))
    burn = dsp.mul(fx.sizzle(rng, d, 700.0, 2200.0), fx.bell_env(n, 0.4, 1.0))
    flame = dsp.mul(dsp.lowpass(dsp.noise(n, rng), 500.0), fx.bell_env(n, 0.3, 1.0))
    return fx.reverb_tail(_sum((scream, 0.9), (burn, 0.35), (flame, 0.4)), 0.5, 0.9, 0.45, 1.8)


@clip('dracula_death_ambient')
def dracula_death_ambient(rng, v):
    # the lord's soul leaving: a dark swirling wind and a dissonant choir sinking away
    d = 4.5
    n = samples(d)
    wind = dsp.biquad(dsp.pink(n, rng), 'bandpass',
                      [700.0 + 500.0 * math.sin(2 * math.pi * 0.6 * i / SR) for i in range(n)], 2.0)
    env = dsp.curve([(0, 0.0), (0.6, 1.0), (2.5, 0.7), (d, 0.0)], n)
    wind = dsp.mul(wind, env)
    choir = [0.0] * n
    for m in (45, 46, 52, 57):  # A, Bb, E, A: a tritone and a minor second, sliding down
        f = dsp.curve([(0, dsp.note_freq(m)), (d, dsp.note_freq(m) * 0.7)], n, SR, 'exp')
        c = fx.voice(rng, d, [(0.0, f[0]), (d, f[-1])], [(0.0, 'o'), (d, 'u')], breath=0.1, env=env)
        sl = dsp.osc('saw', f, n)
        sl = dsp.lowpass(sl, 700.0)
        dsp.add(choir, c, 0, 0.3)
        dsp.add(choir, dsp.mul(sl, env), 0, 0.08)
    return fx.reverb_tail(_sum((wind, 1.0), (choir, 0.7)), 0.6, 0.95, 0.5, 2.0)


@clip('bride_death')
def bride_death(rng, v):
    d = 1.3
    n = samples(d)
    env = [min(1.0, i / samples(0.02)) * (1.0 - i / n) ** 1.3 for i in range(n)]
    shriek = fx.voice(rng, d, [(0.0, 820.0), (0.15, 1000.0), (0.7, 760.0), (d, 420.0)],
                      [(0.0, 'e'), (0.4, 'a'), (d, 'a')], rough=0.35, breath=0.18, scale=1.3, env=env, vib=(7.5, 0.6))
    hiss = dsp.mul(dsp.bandpass(dsp.noise(n, rng), 5000.0, 1.5), fx.bell_env(n, 0.4, 1.0))
    return fx.reverb_tail(_sum((shriek, 0.8), (hiss, 0.5, 0.2)), 0.45, 0.85, 0.35, 1.5)


@clip('frank_hit')
def frank_hit(rng, v):
    # sparks fly off the bolts and the monster grunts
    n = samples(0.35)
    buzz = dsp.osc('saw', [120.0 * (1.0 + 0.03 * w) for w in dsp.noise(n, rng)], n)
    buzz = [b * (0.5 + 0.5 * math.sin(2 * math.pi * 50 * i / SR)) for i, b in enumerate(buzz)]
    buzz = dsp.mul(dsp.highpass(buzz, 300.0), fx.perc(n, 0.002, 0.3))
    sparks = dsp.mul(dsp.highpass(dsp.crackle(n, rng, 1500.0), 2500.0), fx.perc(n, 0.002, 0.25))
    grunt = fx.voice(rng, 0.3, [(0.0, 95.0), (0.3, 75.0)], [(0.0, 'uh'), (0.3, 'o')], rough=0.5, breath=0.2,
                     env=fx.bell_env(samples(0.3), 0.15), growl=0.6)
    return _sum((buzz, 0.4), (sparks, 1.2), (grunt, 0.9, 0.04))


@clip('frank_shock')
def frank_shock(rng, v):
    # the looping electric hum of the shock: mains buzz and arcing crackle, built to repeat seamlessly
    d = 2.0
    n = samples(d)
    hz = 60.0  # a whole number of cycles fits into the two seconds
    hum = [0.0] * n
    for k, a in ((1, 1.0), (2, 0.6), (3, 0.5), (5, 0.3), (7, 0.2)):
        for i in range(n):
            hum[i] += a * math.sin(2 * math.pi * hz * k * i / SR)
    arc_src = dsp.crackle(n, rng, 700.0)
    arcs = dsp.highpass(arc_src + arc_src, 2000.0)[n:]  # run twice so the filter state wraps round
    swell = [0.7 + 0.3 * math.sin(2 * math.pi * 2.0 * i / SR) for i in range(n)]
    return [(0.35 * h + 1.5 * a) * s for h, a, s in zip(hum, arcs, swell)]


@clip('frank_death')
def frank_death(rng, v):
    d = 1.6
    n = samples(d)
    env = [min(1.0, i / samples(0.1)) * (1.0 - i / n) ** 0.9 for i in range(n)]
    groan = fx.voice(rng, d, [(0.0, 78.0), (0.3, 84.0), (d, 50.0)], [(0.0, 'a'), (0.8, 'o'), (d, 'u')],
                     rough=0.5, breath=0.15, env=env, growl=0.8)
    fall = fx.thud(rng, 0.5, 70.0, 38.0, 0.6, 0.6, 0.4)
    return fx.reverb_tail(_sum((fx.peak1(groan), 1.0), (fall, 0.45, 1.1)), 0.4, 0.85, 0.5, 1.2)


@clip('frank_fall_into_water')
def frank_fall_into_water(rng, v):
    big = splash_body(rng, 1.4, 1.7)
    slap = fx.thud(rng, 0.4, 80.0, 40.0, 0.8, 0.3, 0.3)
    after = fx.bubbles(rng, 1.2, 30, 150.0, 600.0, (0.05, 0.12))
    return fx.reverb_tail(_sum((slap, 0.8), (big, 1.0), (after, 0.4, 0.5)), 0.35, 0.8, 0.5, 1.2)


@clip('mummy_boss_death')
def mummy_boss_death(rng, v):
    d = 2.6
    n = samples(d)
    env = [min(1.0, i / samples(0.15)) * (1.0 - i / n) ** 1.0 for i in range(n)]
    low = fx.voice(rng, d, [(0.0, 80.0), (0.4, 88.0), (d, 48.0)], [(0.0, 'o'), (1.0, 'a'), (d, 'u')],
                   rough=0.5, breath=0.3, env=env, growl=0.6)
    high = fx.voice(rng, d, [(0.0, 121.0), (0.4, 131.0), (d, 70.0)], [(0.0, 'a'), (1.2, 'o'), (d, 'u')],
                    rough=0.4, breath=0.25, env=env)
    crumble = dsp.mul(dsp.lowpass(_sum((dsp.crackle(n, rng, 700.0), 2.5), (dsp.noise(n, rng), 0.1)), 2200.0),
                      fx.bell_env(n, 0.6, 0.8))
    rum = dsp.mul(fx.rumble(rng, d, 100.0), fx.bell_env(n, 0.5, 1.0))
    return fx.reverb_tail(_sum((low, 0.8), (high, 0.45), (crumble, 0.9, 0.3), (rum, 0.8)), 0.45, 0.9, 0.5, 1.8)


@clip('mummy_boss_teleport')
def mummy_boss_teleport(rng, v):
    # a whirl of sand and a magical woop as the king vanishes and reappears
    d = 1.1
    n = samples(d)
    swirl_f = [1500.0 + 1100.0 * math.sin(2 * math.pi * (2.0 + 6.0 * i / n) * i / SR) for i in range(n)]
    sand = dsp.mul(dsp.biquad(dsp.noise(n, rng), 'bandpass', swirl_f, 3.0), fx.bell_env(n, 0.5, 1.2))
    woop = dsp.mul(dsp.osc('triangle', dsp.curve([(0, 180.0), (0.5, 900.0), (d, 260.0)], n, SR, 'exp'), n),
                   fx.bell_env(n, 0.5, 2.0))
    shimmer = dsp.mul(dsp.highpass(dsp.crackle(n, rng, 600.0), 6000.0), fx.bell_env(n, 0.6, 1.0))
    return fx.reverb_tail(_sum((sand, 0.9), (woop, 0.35), (shimmer, 1.0)), 0.4, 0.8)


@clip('skeleton_hit')
def skeleton_hit(rng, v):
    # the skull knocked off: a hollow bony knock and the rest of the bones clattering
    n = samples(0.25)
    knock = fx.knock(rng, 0.25, ((760, 1.0), (1650, 0.7), (2900, 0.4)), 12.0, width=0.0015)
    bones = fx.peak1(fx.rattle(rng, 0.45, 70.0, ((1100, 1.0), (1800, 0.8), (2600, 0.6), (3700, 0.3)), 10.0,
                               fx.perc(samples(0.45), 0.01, 0.4), 0.0012))
    thump = fx.thud(rng, 0.2, 160.0, 90.0, 0.3, 0.2, 0.1)
    return _sum((knock, 0.9), (thump, 0.3), (bones, 0.7, 0.03))
