#!/usr/bin/env python3
"""Renders the game's sound effects and music loops into the build's generated-assets folder.

    render_sound.py --sfx SFX_JSON --music MUSIC_JSON --out OUT_DIR [--jobs N]

Effects (SFX_JSON "clips": name -> parameters, "families": one parameter set over many names) are
voices of a small chip synthesiser: a wave ("square" with its duty, "saw", "triangle", "sine",
"noise"), an attack/sustain/decay envelope, a pitch slide from "freq" to "freq_end", vibrato, an
arpeggio, a noise mix and a one-pole low-pass. Music (MUSIC_JSON "songs") is a score: a tempo, a few
instruments (voices as above) and per channel a sequence of step patterns ("C4 . E4 - G4 ...":
a note starts, "." rests, "-" holds). Each song's patterns are rendered once and tiled, so a 30 s
loop costs a few seconds of synthesis. "aliases" give one rendering a second name.

Output: 44.1 kHz, 16-bit mono PCM WAV, OUT_DIR/Audio/SFX/<name>.wav; the music loops, where size
matters, as Ogg Vorbis OUT_DIR/Audio/BGM/<name>.ogg encoded by `oggenc` (Debian vorbis-tools) with a
fixed stream serial, or as WAV OUT_DIR/Audio/BGM/<name>.wav on a machine without it (--wav-music
asks for WAV). A loop written in one format removes its file of the other, so the asset database
never finds a stale one first. Everything derives from the parameters (noise from a generator
seeded by the clip's name), so two runs write byte-identical files; a file whose bytes would not
change is not rewritten. Exit 0 on success, 1 on an unreadable or malformed parameter file or a
failed encoding, 2 on a usage error.
"""
import argparse
import concurrent.futures
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from build_outputs import write_if_changed  # noqa: E402

RATE = 44100
NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class Noise:
    """A 32-bit xorshift generator: the same seed gives the same noise on every machine."""

    def __init__(self, seed):
        self.s = (seed & 0xFFFFFFFF) or 0x9E3779B9

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s / 2147483648.0 - 1.0


def seed_of(name):
    return zlib.crc32(name.encode("utf-8")) & 0xFFFFFFFF


def voice(p, seconds=None, seed=1):
    """Samples (floats in -1..1) of one voice with parameters p."""
    attack = float(p.get("attack", 0.005))
    sustain = float(p.get("sustain", 0.05))
    decay = float(p.get("decay", 0.1))
    total = seconds if seconds is not None else attack + sustain + decay
    n = max(1, int(round(total * RATE)))
    f0 = float(p.get("freq", 440.0))
    f1 = float(p.get("freq_end", f0))
    wave = p.get("wave", "square")
    duty = float(p.get("duty", 0.5))
    vib_depth = float(p.get("vibrato_depth", 0.0))  # semitones
    vib_rate = float(p.get("vibrato_rate", 6.0))
    noise_mix = 1.0 if wave == "noise" else float(p.get("noise", 0.0))
    arp = [float(s) for s in p.get("arp", [])]
    arp_step = float(p.get("arp_step", 0.06))
    volume = float(p.get("volume", 0.5))
    cutoff = float(p.get("lowpass", 0.0))
    alpha = 1.0 if cutoff <= 0 else 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    release = total - attack - sustain
    rng = Noise(seed)
    out = [0.0] * n
    phase, lp, held = 0.0, 0.0, 0.0
    inv_rate = 1.0 / RATE
    two_pi = 2.0 * math.pi
    for i in range(n):
        t = i * inv_rate
        k = t / total
        f = f0 * (f1 / f0) ** k if f0 > 0 and f1 > 0 else f0
        if vib_depth:
            f *= 2.0 ** (vib_depth * math.sin(two_pi * vib_rate * t) / 12.0)
        if arp:
            f *= 2.0 ** (arp[int(t / arp_step) % len(arp)] / 12.0)
        last = phase
        phase = (phase + f * inv_rate) % 1.0
        if wave == "square":
            s = 1.0 if phase < duty else -1.0
        elif wave == "saw":
            s = 2.0 * phase - 1.0
        elif wave == "triangle":
            s = 4.0 * phase - 1.0 if phase < 0.5 else 3.0 - 4.0 * phase
        elif wave == "sine":
            s = math.sin(two_pi * phase)
        else:
            s = 0.0
        if noise_mix:
            if phase < last or wave != "noise":  # chip noise: a new value per period
                held = rng.next()
            s = s * (1.0 - noise_mix) + held * noise_mix
        if t < attack:
            env = t / attack
        elif t < attack + sustain:
            env = 1.0
        else:
            env = max(0.0, 1.0 - (t - attack - sustain) / release) if release > 0 else 0.0
            env *= env
        lp += alpha * (s - lp)
        out[i] = lp * env * volume
    return out


def wav_bytes(samples):
    pcm = bytearray(len(samples) * 2)
    for i, s in enumerate(samples):
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        struct.pack_into("<h", pcm, i * 2, v)
    header = b"RIFF" + struct.pack("<I", 36 + len(pcm)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(pcm))
    return header + bytes(pcm)


def note_freq(token):
    """'A4' -> 440 Hz, 'C#3', 'Eb5'."""
    name = token[0].upper()
    rest = token[1:]
    semis = NOTE_INDEX[name]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave + 1) - 69) / 12.0)


def render_pattern(instr, tokens, step_s, seed):
    n = int(round(len(tokens) * step_s * RATE))
    out = [0.0] * n
    i = 0
    while i < len(tokens):
        tok = tokens[i]
        if tok in (".", "-"):
            i += 1
            continue
        length = 1
        while i + length < len(tokens) and tokens[i + length] == "-":
            length += 1
        hold = length * step_s
        p = dict(instr)
        p.setdefault("attack", 0.005)
        p["sustain"] = max(0.0, hold * float(instr.get("gate", 0.8)) - p["attack"])
        p.setdefault("decay", 0.08)
        # "x" plays the instrument at its own pitch (drums); a note moves its slide along with it.
        if tok != "x":
            freq = note_freq(tok)
            ratio = float(instr.get("freq_end", instr.get("freq", 440.0))) / float(instr.get("freq", 440.0))
            p["freq"], p["freq_end"] = freq, freq * ratio
        s = voice(p, None, seed + i)
        start = int(round(i * step_s * RATE))
        for j, v in enumerate(s):
            k = start + j
            if k >= n:
                k -= n  # a tail wraps into the pattern's start, so the loop is seamless
            out[k] += v
        i += length
    return out


def render_song(name, song):
    step_s = 60.0 / float(song["tempo"]) / 4.0  # one step is a sixteenth
    instruments = song["instruments"]
    channels = song["channels"]
    mix = None
    for ci, ch in enumerate(channels):
        instr = instruments[ch["instrument"]]
        rendered = {}
        seq = []
        for pname in ch["sequence"]:
            if pname not in rendered:
                tokens = ch["patterns"][pname].split()
                rendered[pname] = render_pattern(instr, tokens, step_s, seed_of("%s/%d/%s" % (name, ci, pname)))
            seq.extend(rendered[pname])
        if mix is None:
            mix = seq
        else:
            if len(seq) != len(mix):
                raise ValueError("song %s: channel %d is %d samples long, the first %d" % (name, ci, len(seq), len(mix)))
            mix = [a + b for a, b in zip(mix, seq)]
    peak = max(1e-9, max(abs(v) for v in mix))
    gain = float(song.get("volume", 0.8)) / peak
    return [v * gain for v in mix]


def expand_clips(doc):
    clips = dict(doc.get("clips", {}))
    for fam in doc.get("families", []):
        for i, ident in enumerate(fam["ids"]):
            name = fam["name"].replace("{id}", str(ident))
            p = dict(fam["params"])
            # Each member a step apart in pitch, so a family shares its sound but not its note.
            spread = float(fam.get("spread", 1.0))
            step = 2.0 ** ((seed_of(name) % 7 - 3) * spread / 12.0)
            for key in ("freq", "freq_end"):
                if key in p:
                    p[key] = float(p[key]) * step
            clips.setdefault(name, p)
    return clips


def sfx_job(args):
    name, params, out = args
    data = wav_bytes(voice(params, seed=seed_of(name)))
    return write_if_changed(os.path.join(out, "Audio", "SFX", name + ".wav"), data)


OGG_SERIAL = "1"  # a fixed stream serial: oggenc picks a random one otherwise


def ogg_bytes(wav):
    """The WAV's Ogg Vorbis encoding by oggenc (quality 4, the fixed serial)."""
    with tempfile.TemporaryDirectory() as tmp:
        source, target = os.path.join(tmp, "in.wav"), os.path.join(tmp, "out.ogg")
        with open(source, "wb") as f:
            f.write(wav)
        done = subprocess.run(["oggenc", "-Q", "-q", "4", "--serial", OGG_SERIAL, "-o", target, source],
                              capture_output=True, check=False)
        if done.returncode != 0:
            raise ValueError("oggenc failed: %s" % done.stderr.decode("utf-8", "replace").strip())
        with open(target, "rb") as f:
            return f.read()


def song_job(args):
    name, song, out, aliases, ogg = args
    data = wav_bytes(render_song(name, song))
    ext, stale = ".wav", ".ogg"
    if ogg:
        data, ext, stale = ogg_bytes(data), ".ogg", ".wav"
    wrote = 0
    for target in [name] + aliases:
        base = os.path.join(out, "Audio", "BGM", target)
        wrote += write_if_changed(base + ext, data)
        if os.path.exists(base + stale):
            os.remove(base + stale)
    return wrote


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sfx", required=True)
    ap.add_argument("--music", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--wav-music", action="store_true")
    try:
        args = ap.parse_args()
    except SystemExit:
        return 2
    try:
        with open(args.sfx, encoding="utf-8") as f:
            clips = expand_clips(json.load(f))
        with open(args.music, encoding="utf-8") as f:
            music = json.load(f)
        songs = music["songs"]
        aliases = music.get("aliases", {})
    except (OSError, ValueError, KeyError, TypeError) as e:
        print("render_sound: parameters not read: %s" % e, file=sys.stderr)
        return 1
    out = os.path.abspath(args.out)
    by_song = {n: [a for a, s in sorted(aliases.items()) if s == n] for n in songs}
    try:
        with concurrent.futures.ProcessPoolExecutor(max(1, args.jobs)) as pool:
            ogg = not args.wav_music and shutil.which("oggenc") is not None
            song_work = pool.map(song_job, [(n, songs[n], out, by_song[n], ogg) for n in sorted(songs)])
            sfx_work = pool.map(sfx_job, [(n, clips[n], out) for n in sorted(clips)], chunksize=4)
            written = sum(song_work) + sum(sfx_work)
    except (ValueError, KeyError, TypeError) as e:
        print("render_sound: %s" % e, file=sys.stderr)
        return 1
    print("render_sound: %d clips, %d songs, %d files written" % (len(clips), len(songs), written))
    return 0


if __name__ == "__main__":
    sys.exit(main())
