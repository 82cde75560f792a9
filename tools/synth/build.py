#!/usr/bin/env python3
"""Renders every sound effect, the three music loops and the two ambiences into content/audio/ and writes
content/audio/sounds.json. Output is the same on every run.

    python3 tools/synth/build.py                 # render everything, then check it
    python3 tools/synth/build.py --only NAME...  # render only these clips / songs / ambiences (then check all)
    python3 tools/synth/build.py --check         # only measure and verify what is on disk
    python3 tools/synth/build.py --plot DIR      # also draw every rendered file as a PNG into DIR
"""

import argparse
import json
import math
import multiprocessing
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ambience  # noqa: E402
import dsp  # noqa: E402
import sfx  # noqa: E402
import sounds  # noqa: E402
import tracker  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
AUDIO = os.path.join(ROOT, 'content', 'audio')
SCORES = os.path.join(HERE, 'scores')

# Loudness targets (dBFS). Effects are normalised on their loudest 100 ms, long beds on their whole RMS,
# so music and ambiences sit well below the effects. Peaks never go above the ceilings.
SFX_LOUDEST = -14.0
SFX_CEILING = -1.0
MUSIC_RMS = -24.0
MUSIC_CEILING = -3.0
AMBIENCE = {'title': ('rms', -28.0), 'heartbeat': ('loudest', -18.0)}
MUSIC_BELOW_EFFECTS = 6.0  # music RMS at least this far under the median effect's loudest 100 ms
SFX_LIMIT_GAIN = 4.0       # how many dB a spiky effect may be pushed into the soft limiter
CLIP_LIMIT = -0.5        # the check fails at or above this peak
OGG_QUALITY = '5'


def has_oggenc():
    return shutil.which('oggenc') is not None


def loop_keys():
    return {name for key, name, *rest in sounds.SOUNDS if rest[1:] and rest[1]}


def sfx_files(name):
    _, variants = sfx.CLIPS[name]
    if variants == 1:
        return ['sfx/%s.wav' % name]
    return ['sfx/%s_%d.wav' % (name, v + 1) for v in range(variants)]


def normalise(x, loudness_db, ceiling_db, measure, limit_db=0.0):
    """Scales x to the loudness target unless that pushes the peak over the ceiling. With limit_db, a
    spiky clip may go up to that much further, its few tallest peaks rounded off by a soft limiter."""
    level = dsp.window_rms_max(x) if measure == 'loudest' else dsp.rms(x)
    gain = dsp.undb(loudness_db) / max(level, 1e-9)
    ceiling = dsp.undb(ceiling_db)
    pk = dsp.peak(x) * gain
    if pk <= ceiling:
        return [v * gain for v in x]
    limited = ceiling / pk * gain
    gain = min(gain, limited * dsp.undb(limit_db))
    y = [v * gain for v in x]
    return soft_limit(y, ceiling) if gain > limited else y


def soft_limit(x, ceiling):
    knee = ceiling * 0.6
    span = ceiling - knee
    out = []
    for v in x:
        a = abs(v)
        if a > knee:
            a = knee + span * math.tanh((a - knee) / span)
            v = a if v > 0 else -a
        out.append(v)
    return out


# ---------------------------------------------------------------- rendering

def render_sfx(name):
    fn, variants = sfx.CLIPS[name]
    looped = name in loop_keys()
    takes = []
    for v in range(variants):
        x = fn(dsp.rng_for(name, v), v)
        if not looped:
            # a high pass, not a mean subtraction: the silent tail of a one-shot must stay at zero
            x = dsp.highpass(x, 20.0)
            x = dsp.fade(dsp.trim_tail(x), 0.001)
        takes.append(x)
    # variants of one key share a loudness: the loudest the spikiest of them can go
    target = min(reachable(x, SFX_LOUDEST, SFX_CEILING, SFX_LIMIT_GAIN) for x in takes)
    for x, rel in zip(takes, sfx_files(name)):
        dsp.write_wav(os.path.join(AUDIO, rel), normalise(x, target, SFX_CEILING, 'loudest', SFX_LIMIT_GAIN))
    return name


def reachable(x, loudness_db, ceiling_db, limit_db):
    """The loudest-100-ms level (dB) that normalise() can give x within its ceiling."""
    level = dsp.window_rms_max(x)
    headroom = dsp.db(dsp.undb(ceiling_db) / max(dsp.peak(x), 1e-9)) + limit_db
    return min(loudness_db, dsp.db(level) + headroom)


def write_bed(rel_base, x):
    """Music and ambiences: OGG Vorbis when oggenc is there, else WAV. Returns the path written."""
    if has_oggenc():
        rel = rel_base + '.ogg'
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, 'bed.wav')
            dsp.write_wav(wav, x)
            # a fixed serial keeps the file identical from run to run
            subprocess.run(['oggenc', '-Q', '-q', OGG_QUALITY, '--serial', '1', '-o', os.path.join(AUDIO, rel), wav],
                           check=True)
    else:
        rel = rel_base + '.wav'
        dsp.write_wav(os.path.join(AUDIO, rel), x)
    return rel


def render_music(name):
    song = tracker.load(os.path.join(SCORES, sounds.MUSIC[name] + '.score'), name)
    x = tracker.render_song(song, log=print)
    x = normalise(x, MUSIC_RMS, MUSIC_CEILING, 'rms')
    return write_bed('music/' + name, x)


def render_ambience(name):
    x = ambience.RECIPES[sounds.AMBIENCE[name]](dsp.rng_for('ambience/' + name))
    measure, level = AMBIENCE[name]
    x = normalise(x, level, MUSIC_CEILING, measure)
    return write_bed('ambience/' + name, x)


def run_job(job):
    kind, name = job
    if kind == 'sfx':
        return render_sfx(name)
    if kind == 'music':
        return render_music(name)
    return render_ambience(name)


def bed_path(kind, name):
    for ext in ('.ogg', '.wav'):
        rel = '%s/%s%s' % (kind, name, ext)
        if os.path.exists(os.path.join(AUDIO, rel)):
            return rel
    return '%s/%s%s' % (kind, name, '.ogg' if has_oggenc() else '.wav')


def write_table():
    entries = []
    for key, name, volume, *rest in sounds.SOUNDS:
        files = sfx_files(name)
        entry = {'key': key, 'type': 'Sound', 'loop': bool(rest and rest[0]), 'clip': files[0]}
        if len(files) > 1:
            entry['randomClips'] = files
        entry['volume'] = volume
        entries.append(entry)
    table = {
        'sounds': entries,
        'music': {name: bed_path('music', name) for name in sounds.MUSIC},
        'ambience': {name: bed_path('ambience', name) for name in sounds.AMBIENCE},
    }
    with open(os.path.join(AUDIO, 'sounds.json'), 'w') as fh:
        json.dump(table, fh, indent=2)
        fh.write('\n')


def build(only, jobs):
    for sub in ('sfx', 'music', 'ambience'):
        os.makedirs(os.path.join(AUDIO, sub), exist_ok=True)
    work = [('music', m) for m in sounds.MUSIC] + [('ambience', a) for a in sounds.AMBIENCE]
    work += [('sfx', c) for c in sfx.CLIPS]
    if only:
        unknown = [o for o in only if o not in sfx.CLIPS and o not in sounds.MUSIC and o not in sounds.AMBIENCE]
        if unknown:
            sys.exit('unknown clip, song or ambience: ' + ', '.join(unknown))
        work = [w for w in work if w[1] in only]
    with multiprocessing.Pool(jobs) as pool:
        for done in pool.imap_unordered(run_job, work):
            print('rendered', done)
    write_table()
    if not only:
        for rel in orphans():
            print('removed', rel, '(no longer in the table)')
            os.remove(os.path.join(AUDIO, rel))


def referenced():
    with open(os.path.join(AUDIO, 'sounds.json')) as fh:
        table = json.load(fh)
    files = set(table.get('music', {}).values()) | set(table.get('ambience', {}).values())
    for e in table.get('sounds', []):
        files.add(e.get('clip', ''))
        files.update(e.get('randomClips', []))
    return files


def orphans():
    used = referenced()
    found = []
    for sub in ('sfx', 'music', 'ambience'):
        folder = os.path.join(AUDIO, sub)
        for f in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if sub + '/' + f not in used:
                found.append(sub + '/' + f)
    return found


# ---------------------------------------------------------------- checking

def decode(rel):
    path = os.path.join(AUDIO, rel)
    if rel.endswith('.wav'):
        x, sr, _ = dsp.read_wav(path)
        return x, sr
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'd.wav')
        subprocess.run(['sox', path, '-b', '16', '-e', 'signed-integer', wav], check=True)
        x, sr, _ = dsp.read_wav(wav)
    return x, sr


def seam_jump(x, sr):
    """The step from the last sample to the first against the largest step near the seam: a looped file
    that flows on has a ratio of at most 1, a cut shows as a step bigger than all its neighbours."""
    w = dsp.samples(0.05, sr)
    near = x[-w:] + x[:w]
    local = max(abs(near[i + 1] - near[i]) for i in range(len(near) - 1) if i != w - 1)
    return abs(x[0] - x[-1]) / max(local, 1e-6)


def check():
    problems = []
    path = os.path.join(AUDIO, 'sounds.json')
    if not os.path.exists(path):
        print('no sounds.json')
        return 1
    with open(path) as fh:
        table = json.load(fh)
    by_key = {e['key']: e for e in table.get('sounds', [])}
    for key in sounds.REQUIRED_KEYS:
        if key not in by_key:
            problems.append('key %r has no entry' % key)
    for key in sounds.VARIED_KEYS:
        if len(by_key.get(key, {}).get('randomClips', [])) < 2:
            problems.append('key %r should have 2-4 random variants' % key)

    rows = []   # (what, file, seconds, peak dB, rms dB, loudest dB, effective dB)
    loop_clips = set()
    for e in table.get('sounds', []):
        files = e.get('randomClips') or [e.get('clip', '')]
        if e.get('loop'):
            loop_clips.update(files)
        for rel in files:
            rows.append((e['key'], rel, e.get('volume', 1.0)))
    beds = [('music/' + k, v, 1.0) for k, v in table.get('music', {}).items()]
    beds += [('ambience/' + k, v, 1.0) for k, v in table.get('ambience', {}).items()]
    for what in ['music/' + m for m in sounds.MUSIC] + ['ambience/' + a for a in sounds.AMBIENCE]:
        if what not in [b[0] for b in beds]:
            problems.append('%s has no clip in the table' % what)

    sfx_loud = []
    bed_rms = {}
    print('%-28s %-34s %6s %7s %7s %8s %8s' % ('key', 'file', 'sec', 'peak', 'rms', 'loudest', 'x vol'))
    for what, rel, volume in rows + beds:
        if not rel or not os.path.isfile(os.path.join(AUDIO, rel)):
            problems.append('%s: clip file %r is missing' % (what, rel))
            continue
        x, sr = decode(rel)
        if not x:
            problems.append('%s: %s is empty' % (what, rel))
            continue
        pk, r, loud = dsp.peak(x), dsp.rms(x), dsp.window_rms_max(x, sr)
        eff = dsp.db(loud * volume)
        print('%-28s %-34s %6.2f %7.1f %7.1f %8.1f %8.1f' % (what, rel, len(x) / sr, dsp.db(pk), dsp.db(r),
                                                           dsp.db(loud), eff))
        if dsp.db(pk) >= CLIP_LIMIT:
            problems.append('%s: %s peaks at %.2f dBFS (limit %.1f)' % (what, rel, dsp.db(pk), CLIP_LIMIT))
        mean = sum(x) / len(x)
        if len(x) > sr // 2 and abs(mean) > 0.002:
            problems.append('%s: %s has a DC offset of %.4f' % (what, rel, mean))
        if sr not in (22050, 44100):
            problems.append('%s: %s runs at %d Hz' % (what, rel, sr))
        is_bed = what.startswith(('music/', 'ambience/'))
        if not is_bed and rel not in loop_clips and max(abs(x[0]), abs(x[-1])) > 0.01:
            problems.append('%s: %s does not start and end at silence (click)' % (what, rel))
        if is_bed or rel in loop_clips:
            jump = seam_jump(x, sr)
            if jump > 1.0:
                problems.append('%s: %s clicks at the loop point (jump %.1f x a typical step)' % (what, rel, jump))
        if is_bed:
            bed_rms[what] = r
            need = sounds.MIN_SECONDS.get(what, 0.0)
            if len(x) / sr < need:
                problems.append('%s: %.1f s, needs at least %.0f s' % (what, len(x) / sr, need))
        else:
            sfx_loud.append((eff, what))
    if sfx_loud:
        levels = sorted(l for l, _ in sfx_loud)
        median = statistics.median(levels)
        print('\neffects, loudest 100 ms x volume: median %.1f dBFS, range %.1f .. %.1f' % (median, levels[0], levels[-1]))
        for eff, what in sfx_loud:
            if eff > median + 8.0:
                problems.append('%s is %.1f dB louder than the median effect' % (what, eff - median))
        for what, r in bed_rms.items():
            if what.startswith('music/') and dsp.db(r) > median - MUSIC_BELOW_EFFECTS:
                problems.append('%s (rms %.1f dBFS) is not %.0f dB under the effects' % (what, dsp.db(r),
                                                                                     MUSIC_BELOW_EFFECTS))
    for rel in orphans():
        problems.append('%s is in content/audio but no entry uses it' % rel)
    if problems:
        print('\nPROBLEMS:')
        for p in problems:
            print('  ' + p)
        return 1
    print('\nall %d files fine' % (len(rows) + len(beds)))
    return 0


def plot_all(out_dir):
    import plot
    os.makedirs(out_dir, exist_ok=True)
    for folder, _, files in os.walk(AUDIO):
        for f in sorted(files):
            if f.endswith(('.wav', '.ogg')):
                rel = os.path.relpath(os.path.join(folder, f), AUDIO)
                x, sr = decode(rel)
                plot.plot(x, sr, os.path.join(out_dir, rel.replace('/', '_') + '.png'))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--check', action='store_true', help='only verify the files on disk')
    ap.add_argument('--only', nargs='+', help='render only these clips, songs or ambiences')
    ap.add_argument('--plot', metavar='DIR', help='draw every file as a PNG into DIR')
    ap.add_argument('-j', '--jobs', type=int, default=os.cpu_count() or 1)
    args = ap.parse_args()
    if not args.check:
        build(args.only, args.jobs)
    if args.plot:
        plot_all(args.plot)
    sys.exit(check())


if __name__ == '__main__':
    main()
