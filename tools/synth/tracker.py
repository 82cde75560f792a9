"""A small text tracker: instruments made of synth parameters, patterns of steps per channel, a song order.
The score grammar is described in README.md. render_song() returns one seamless loop: whatever rings past
the end of the order (releases, echoes, reverb) is folded back onto the start, so the last bar flows into
the first with no click and nothing is faded at the seam."""

import math
import os
import re

import dsp

NOTE_RE = re.compile(r'^([a-g])([#b]?)(-?\d)$')
SEMITONE = {'c': 0, 'd': 2, 'e': 4, 'f': 5, 'g': 7, 'a': 9, 'b': 11}


class ScoreError(Exception):
    pass


def parse_note(text, where):
    m = NOTE_RE.match(text)
    if not m:
        raise ScoreError('%s: cannot read note %r' % (where, text))
    name, acc, octave = m.groups()
    midi = 12 * (int(octave) + 1) + SEMITONE[name]
    midi += 1 if acc == '#' else -1 if acc == 'b' else 0
    return midi


def _options(words, where):
    opts = {}
    pos = []
    for w in words:
        if '=' in w:
            k, v = w.split('=', 1)
            opts[k] = v
        else:
            pos.append(w)
    return pos, opts


def _f(opts, key, default):
    return float(opts[key]) if key in opts else default


class Instrument:
    def __init__(self, name):
        self.name = name
        self.layers = []          # dicts: kind osc/pluck/noise + parameters
        self.env = (0.005, 0.2, 0.7, 0.15)
        self.filter = None        # (kind, freq, q, env, envdecay, keytrack)
        self.vibrato = None       # (rate, depth, delay)
        self.slide = None         # (semis, seconds)
        self.drive = 0.0
        self.gain = 1.0
        self.fixed = False
        self.note = 60

    def line(self, words, where):
        key, rest = words[0], words[1:]
        pos, opts = _options(rest, where)
        if key == 'osc':
            shape = pos[0] if pos else 'sine'
            if shape == 'harmonics':
                shape = tuple(float(v) for v in opts['amps'].split(','))
            layer = {'kind': 'osc', 'shape': shape, 'level': _f(opts, 'level', 1.0),
                     'ratio': _f(opts, 'ratio', 1.0), 'detune': _f(opts, 'detune', 0.0)}
            if 'fm' in opts:
                r, idx, dec = (float(v) for v in opts['fm'].split(':'))
                layer['fm'] = (r, idx, dec)
            self.layers.append(layer)
        elif key == 'pluck':
            self.layers.append({'kind': 'pluck', 'level': _f(opts, 'level', 1.0), 'ratio': _f(opts, 'ratio', 1.0),
                                'bright': _f(opts, 'bright', 0.6), 't60': _f(opts, 't60', 1.5),
                                'tone': _f(opts, 'tone', 0.5), 'damp': _f(opts, 'damp', 0.08)})
        elif key == 'noise':
            self.layers.append({'kind': 'noise', 'level': _f(opts, 'level', 0.3), 'decay': _f(opts, 'decay', 0.05),
                                'hp': _f(opts, 'hp', 0.0), 'bp': _f(opts, 'bp', 0.0), 'q': _f(opts, 'q', 2.0)})
        elif key == 'env':
            self.env = tuple(float(v) for v in pos[:4])
        elif key == 'filter':
            self.filter = (pos[0], float(pos[1]), _f(opts, 'q', 0.707), _f(opts, 'env', 0.0),
                           _f(opts, 'envdecay', 0.2), _f(opts, 'keytrack', 0.0))
        elif key == 'vibrato':
            self.vibrato = (float(pos[0]), float(pos[1]), _f(opts, 'delay', 0.0))
        elif key == 'slide':
            self.slide = (float(pos[0]), float(pos[1]))
        elif key == 'drive':
            self.drive = float(pos[0])
        elif key == 'gain':
            self.gain = float(pos[0])
        elif key == 'fixed':
            self.fixed = True
        elif key == 'note':
            self.note = parse_note(pos[0], where)
        else:
            raise ScoreError('%s: unknown instrument setting %r' % (where, key))

    def render(self, midi, gate, velocity, rng, sr=dsp.SR):
        """One note: gate seconds held, then the release. Returns samples."""
        a, d, s, r = self.env
        n_gate = max(1, dsp.samples(gate, sr))
        amp = dsp.adsr(n_gate, a, d, s, r, sr)
        n = len(amp)
        f = dsp.note_freq(midi)
        freq = f
        if self.slide or self.vibrato:
            freq = [f] * n
            if self.slide:
                semis, secs = self.slide
                ns = max(1, dsp.samples(secs, sr))
                for i in range(min(n, ns)):
                    freq[i] = f * 2.0 ** (semis * (1.0 - i / ns) ** 2 / 12.0)
            if self.vibrato:
                freq = dsp.vibrato(freq, n, self.vibrato[0], self.vibrato[1], sr, self.vibrato[2], rng)
        sig = [0.0] * n
        for layer in self.layers:
            kind = layer['kind']
            if kind == 'osc':
                mult = layer['ratio'] * 2.0 ** (layer['detune'] / 1200.0)
                lf = [v * mult for v in freq] if isinstance(freq, list) else freq * mult
                if 'fm' in layer:
                    ratio, index, dec = layer['fm']
                    part = dsp.fm(lf, ratio, [index * v for v in dsp.decay(n, dec, sr)], n, sr)
                else:
                    part = dsp.osc(layer['shape'], lf, n, sr, rng.random())
            elif kind == 'pluck':
                pf = f * layer['ratio']
                part = dsp.pluck(pf, n, rng, layer['bright'], layer['t60'], sr, n_gate, layer['damp'], layer['tone'])
            else:
                part = dsp.mul(dsp.noise(n, rng), dsp.decay(n, layer['decay'], sr))
                if layer['hp']:
                    part = dsp.highpass(part, layer['hp'], 0.707, sr)
                if layer['bp']:
                    part = dsp.bandpass(part, layer['bp'], layer['q'], sr)
            lvl = layer['level']
            for i, v in enumerate(part):
                sig[i] += v * lvl
        if self.filter:
            kind, fc, q, env_amt, env_dec, keytrack = self.filter
            base = fc + keytrack * f
            if env_amt:
                ev = dsp.decay(n, env_dec, sr)
                cut = [base + env_amt * v for v in ev]
            else:
                cut = base
            sig = dsp.biquad(sig, kind, cut, q, sr)
        out = [v * e for v, e in zip(sig, amp)]
        if self.drive:
            out = dsp.drive(out, self.drive)
        g = self.gain * velocity
        return [v * g for v in out]


class Channel:
    def __init__(self, name, instrument, opts):
        self.name = name
        self.instrument = instrument
        self.volume = _f(opts, 'volume', 1.0)
        self.vel = _f(opts, 'vel', 7.0)
        self.arp = [int(v) for v in opts['arp'].split(',')] if 'arp' in opts else None
        self.echo = tuple(float(v) for v in opts['echo'].split(':')) if 'echo' in opts else None
        self.reverb = _f(opts, 'reverb', 0.25)
        self.gate = _f(opts, 'gate', 1.0)
        self.human = _f(opts, 'human', 0.004)


class Song:
    def __init__(self, name):
        self.name = name
        self.tempo = 120.0
        self.steps = 4
        self.swing = 0.0
        self.reverb = (0.8, 0.35)
        self.tail = 6.0
        self.instruments = {}
        self.channels = []
        self.patterns = {}       # name -> {channel: [tokens]}
        self.order = []          # [(pattern, transpose)]

    @property
    def step_seconds(self):
        return 60.0 / self.tempo / self.steps


def _expand(tokens, where):
    """Splits '*N' repeats: 'd4*4' is d4 and three holds, '.*3' three holds, '-*2' an off and a hold."""
    out = []
    for t in tokens:
        if t == '|':
            continue
        count = 1
        if '*' in t:
            t, c = t.rsplit('*', 1)
            count = int(c)
        if count < 1:
            raise ScoreError('%s: bad repeat in %r' % (where, t))
        if t == '.':
            out.extend(['.'] * count)
        else:
            out.append(t)
            out.extend(['.'] * (count - 1))
    return out


def load(path, name=None):
    song = Song(name or os.path.splitext(os.path.basename(path))[0])
    _load_into(song, path)
    if not song.order:
        raise ScoreError('%s: no order' % path)
    return song


def _load_into(song, path):
    base = os.path.dirname(path)
    with open(path) as fh:
        lines = fh.read().split('\n')
    inst = None
    pattern = None
    for no, raw in enumerate(lines, 1):
        where = '%s:%d' % (os.path.basename(path), no)
        # note names carry '#' for sharps: only a '#' after whitespace (or at the start) opens a comment
        line = re.split(r'(?:^|\s)#', raw, 1)[0].strip()
        if not line:
            continue
        words = line.split()
        key = words[0]
        if inst is not None:
            if key == 'end':
                song.instruments[inst.name] = inst
                inst = None
            else:
                inst.line(words, where)
            continue
        if pattern is not None:
            if key == 'end':
                lengths = {len(v) for v in pattern[1].values()}
                if len(lengths) > 1:
                    detail = ', '.join('%s=%d' % (k, len(v)) for k, v in pattern[1].items())
                    raise ScoreError('%s: pattern %s has channels of different lengths (%s)'
                                     % (where, pattern[0], detail))
                song.patterns[pattern[0]] = pattern[1]
                pattern = None
                continue
            if not key.endswith(':'):
                raise ScoreError('%s: expected "channel: tokens" in pattern %s' % (where, pattern[0]))
            ch = key[:-1]
            if ch not in [c.name for c in song.channels]:
                raise ScoreError('%s: unknown channel %r' % (where, ch))
            pattern[1].setdefault(ch, []).extend(_expand(words[1:], where))
            continue
        pos, opts = _options(words[1:], where)
        if key == 'include':
            _load_into(song, os.path.join(base, pos[0]))
        elif key == 'tempo':
            song.tempo = float(pos[0])
        elif key == 'steps':
            song.steps = int(pos[0])
        elif key == 'swing':
            song.swing = float(pos[0])
        elif key == 'reverb':
            song.reverb = (_f(opts, 'size', 0.8), _f(opts, 'damp', 0.35))
        elif key == 'tail':
            song.tail = float(pos[0])
        elif key == 'instrument':
            inst = Instrument(pos[0])
        elif key == 'channel':
            if pos[1] not in song.instruments:
                raise ScoreError('%s: channel %s uses unknown instrument %r' % (where, pos[0], pos[1]))
            song.channels.append(Channel(pos[0], song.instruments[pos[1]], opts))
        elif key == 'pattern':
            pattern = (pos[0], {})
        elif key == 'order':
            for w in pos:
                m = re.match(r'^([^+\-]+)([+\-]\d+)?$', w)
                if not m or m.group(1) not in song.patterns:
                    raise ScoreError('%s: unknown pattern in order: %r' % (where, w))
                song.order.append((m.group(1), int(m.group(2) or 0)))
        else:
            raise ScoreError('%s: unknown statement %r' % (where, key))
    if inst is not None or pattern is not None:
        raise ScoreError('%s: missing "end"' % path)


def _pattern_length(pattern):
    return max((len(v) for v in pattern.values()), default=0)


def total_steps(song):
    return sum(_pattern_length(song.patterns[p]) for p, _ in song.order)


def channel_events(song, channel):
    """[(step, midi list or None for an off, velocity)] over the whole order."""
    events = []
    step = 0
    for pname, transpose in song.order:
        pat = song.patterns[pname]
        length = _pattern_length(pat)
        tokens = pat.get(channel.name, ['.'] * length)
        where = 'pattern %s, channel %s' % (pname, channel.name)
        for i, tok in enumerate(tokens):
            if tok == '.':
                continue
            if tok in ('-', 'r'):
                events.append((step + i, None, 0))
                continue
            vel = channel.vel
            if ':' in tok:
                tok, v = tok.split(':', 1)
                vel = float(v)
            notes = []
            for part in tok.split('+'):
                midi = channel.instrument.note if part == 'x' else parse_note(part, where)
                if not channel.instrument.fixed:
                    midi += transpose
                notes.append(midi)
            events.append((step + i, notes, vel))
        # a channel silent in this pattern stops what it held
        if channel.name not in pat:
            events.append((step, None, 0))
        step += length
    return events


def render_song(song, sr=dsp.SR, log=None):
    step_s = song.step_seconds
    steps = total_steps(song)
    loop_len = dsp.samples(steps * step_s, sr)
    tail = dsp.samples(song.tail, sr)
    buf_len = loop_len + tail
    dry = [0.0] * buf_len
    send = [0.0] * buf_len
    for ci, ch in enumerate(song.channels):
        rng = dsp.rng_for(song.name + '/' + ch.name)
        buf = [0.0] * buf_len
        events = channel_events(song, ch)
        notes_played = 0
        for k, (step, notes, vel) in enumerate(events):
            if notes is None:
                continue
            end_step = events[k + 1][0] if k + 1 < len(events) else steps
            hold = max(1, end_step - step)
            if ch.arp and len(notes) > 1:
                plays = []
                for j in range(hold):
                    idx = ch.arp[j % len(ch.arp)]
                    midi = notes[idx % len(notes)] + 12 * (idx // len(notes))
                    plays.append((step + j, [midi], 1))
            else:
                plays = [(step, notes, hold)]
            for pstep, pnotes, phold in plays:
                t = pstep * step_s
                if pstep % 2 == 1:
                    t += song.swing * step_s
                t += (rng.random() - 0.5) * 2.0 * ch.human
                gate = phold * step_s * ch.gate
                v = (vel / 9.0) * (1.0 + (rng.random() - 0.5) * 0.08)
                for midi in pnotes:
                    voice = ch.instrument.render(midi, gate, v, rng, sr)
                    off = int(round(t * sr)) % loop_len
                    for i, s in enumerate(voice):
                        j = off + i
                        if j >= buf_len:
                            j -= loop_len
                            if j >= buf_len:
                                j %= loop_len
                        buf[j] += s
                    notes_played += 1
        if ch.echo:
            e_time, e_fb, e_mix = ch.echo
            buf = dsp.echo(buf, e_time, e_fb, e_mix, sr)
        vol = ch.volume
        rs = ch.reverb
        for i, s in enumerate(buf):
            dry[i] += s * vol
            send[i] += s * vol * rs
        if log:
            log('  %s/%s: %d notes, level %.1f dB while playing' % (song.name, ch.name, notes_played,
                                                                  dsp.db(active_rms(buf[:loop_len], sr) * vol)))
    wet = dsp.reverb(send, song.reverb[0], song.reverb[1], sr, tail=0.0)
    out = [a + b for a, b in zip(dry, wet)]
    out = dsp.highpass(out, 25.0, 0.707, sr)
    return fold_loop(out, loop_len)


def active_rms(x, sr, window=0.5):
    """RMS over the half-second windows in which the part is audible at all."""
    w = dsp.samples(window, sr)
    parts = [dsp.rms(x[i:i + w]) for i in range(0, len(x), w)]
    loud = max(parts, default=0.0)
    heard = [p for p in parts if p > loud * 0.03]
    return math.sqrt(sum(p * p for p in heard) / len(heard)) if heard else 0.0


def fold_loop(x, loop_len):
    """Adds everything past loop_len back onto the start, so playing the result in a loop is continuous."""
    out = x[:loop_len]
    for i in range(loop_len, len(x)):
        out[i % loop_len] += x[i]
    return dsp.remove_dc(out)
