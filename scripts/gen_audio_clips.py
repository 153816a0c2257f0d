#!/usr/bin/env python3
"""Writes the game's small placeholder sound clips (8 kHz, mono, 8-bit PCM WAV) under assets/Audio.

Each clip is a short tone pattern; the output is byte-identical between runs.
    python3 scripts/gen_audio_clips.py [assets-dir]
"""
import math
import os
import sys
import wave

RATE = 8000

# name -> (folder, seconds, notes in Hz played in turn, loudness 0..1)
CLIPS = {
    "title_bgm": ("BGM", 2.0, [262, 330, 392, 330], 0.25),
    "lobby_bgm": ("BGM", 2.0, [294, 370, 440, 370], 0.25),
    "guild_lobby_bgm": ("BGM", 2.0, [330, 392, 494, 392], 0.25),
    "game_bgm": ("BGM", 2.0, [220, 262, 330, 262], 0.25),
    "boss_bgm": ("BGM", 2.0, [147, 156, 147, 175], 0.3),
    "ButtonClick": ("SFX", 0.06, [1200], 0.5),
    "RewardPopup": ("SFX", 0.4, [523, 659, 784], 0.4),
    "RewardItemAppear": ("SFX", 0.2, [880, 1175], 0.4),
    # Played in a loop for as long as the Archon's laser lasts: a steady hum.
    "ArchonAttack": ("SFX", 0.5, [440], 0.3),
    # The Turret's volley (a rising whoosh) and its missile's blast (a low thud).
    "TurretAttack": ("SFX", 0.2, [330, 494, 660], 0.35),
    "TurretHit": ("SFX", 0.15, [110, 82], 0.45),
    # The Marauder's shell leaving the barrel (a short bark) and its blast (a deep boom).
    "BullgomAttack": ("SFX", 0.12, [196, 262], 0.4),
    "BullgomHit": ("SFX", 0.2, [98, 65], 0.5),
    # The Templer's storm leaving (a rising crackle) and striking (a sharp zap).
    "TemplerAttack": ("SFX", 0.18, [523, 784, 1047], 0.35),
    "TemplerHit": ("SFX", 0.1, [1319, 988], 0.4),
    # Thor's hammer striking (a heavy thunderclap).
    "ThorHit": ("SFX", 0.22, [131, 98, 73], 0.5),
    # The AirMan's wind leaving (a soft rising rush) and the Ninja's strike (a quick blade swish).
    "airmanattack": ("SFX", 0.25, [262, 330, 392], 0.3),
    "Ninja": ("SFX", 0.08, [1568, 2093], 0.35),
    # The Vessel's vessel leaving (a rising hum) and striking (a dull knock); the Carrier's wave
    # leaving (a low chord) and an interceptor's shot (a short chirp).
    "VesselStart": ("SFX", 0.25, [196, 262, 330], 0.35),
    "VesselHit": ("SFX", 0.08, [165, 131], 0.35),
    "CarrierAttack": ("SFX", 0.3, [147, 196, 247], 0.35),
    "InterceptorAttack": ("SFX", 0.05, [1760, 1319], 0.3),
    # DrFrost's drone arriving (a cold shimmer) and its blizzard (a soft howling loop); the
    # Dragoon's laser starting (a bright rising tone) and holding (a steady hum loop).
    "DrFrostAttack": ("SFX", 0.3, [1047, 1319, 1568], 0.3),
    "DrFrostAttackLoop": ("SFX", 1.0, [220, 277, 330], 0.25),
    "DragoonAttack": ("SFX", 0.25, [523, 784, 1047], 0.35),
    "DragoonAttackLoop": ("SFX", 1.0, [392, 494], 0.25),
    # The stage bosses: the flyer 13201's engine, shot and charge; the fourth boss's shots and phase
    # change; the water boss 17301's door, cannon and death.
    "13201MoveStart": ("SFX", 0.3, [196, 262, 330], 0.35),
    "13201MoveLoop": ("SFX", 0.5, [147, 156], 0.25),
    "13201NormalAttack": ("SFX", 0.1, [880, 660], 0.35),
    "13201Charging": ("SFX", 0.8, [220, 247, 262, 294], 0.3),
    "13201ChargingAttack": ("SFX", 0.3, [110, 82, 65], 0.5),
    "boss5Attack": ("SFX", 0.12, [740, 587], 0.35),
    "Boss5Counter": ("SFX", 0.15, [988, 1319], 0.35),
    "boss5OnPhase": ("SFX", 0.4, [330, 262, 196], 0.4),
    "17301_doorOpen": ("SFX", 0.25, [131, 165], 0.4),
    "17301_doorClose": ("SFX", 0.2, [165, 131], 0.4),
    "17301_canonFire": ("SFX", 0.25, [98, 73], 0.5),
    "17301_onDeadStart": ("SFX", 0.4, [262, 196, 147], 0.4),
    "17301_onDead": ("SFX", 0.5, [110, 82, 55], 0.5),
    "gacha_start": ("SFX", 0.4, [392, 523, 659], 0.35),
    "gacha_loop": ("SFX", 0.8, [330, 349, 330, 311], 0.25),
    "gacha_finish": ("SFX", 0.6, [523, 659, 784, 1047], 0.4),
    "gacha_effect_uncommon": ("SFX", 0.25, [440, 554], 0.35),
    "gacha_effect_rare": ("SFX", 0.25, [494, 622], 0.35),
    "gacha_effect_epic": ("SFX", 0.3, [523, 659, 784], 0.35),
    "gacha_effect_legendary": ("SFX", 0.35, [587, 740, 880], 0.4),
    "gacha_effect_mythic": ("SFX", 0.4, [659, 831, 988, 1319], 0.4),
    "gacha_effect_transcend": ("SFX", 0.5, [784, 988, 1175, 1568], 0.4),
    # The lucky events' wheel, board and dispenser: the spin, the stop, the start press, the pointer
    # at a pin, the two closing sounds (the second for rare slots) and the win.
    # The minion draw: the machine's working hum, its light swell and the pop of the finish; the
    # upgrade screen's action press.
    "minion_gacha_idle": ("SFX", 0.5, [196, 220], 0.3),
    "minion_gacha_lightEffect": ("SFX", 0.5, [523, 587, 659], 0.25),
    "minion_gacha_popEffect": ("SFX", 0.2, [784, 1047], 0.4),
    "upgrade": ("SFX", 0.25, [523, 659, 784, 1047], 0.35),
    # The Ark gacha's draw opening (a soft shuffle) and its cards turning over (a bright flick).
    "cardselect": ("SFX", 0.25, [392, 494, 587], 0.3),
    "cardchoice": ("SFX", 0.15, [880, 1175], 0.3),
    "1_RouletteSpin": ("SFX", 0.5, [262, 294, 330, 349], 0.3),
    "2_RouletteStop": ("SFX", 0.2, [330, 262], 0.35),
    "3_RouletteStart": ("SFX", 0.15, [523, 659], 0.35),
    "4_PointerHitSound": ("SFX", 0.05, [1760], 0.3),
    "5_RewardClaim": ("SFX", 0.35, [523, 659, 784], 0.4),
    "6_RewardClaim2": ("SFX", 0.5, [659, 784, 988, 1319], 0.4),
    "VictoryResult": ("SFX", 0.5, [523, 659, 784, 1047], 0.4),
}


def samples(seconds, notes, loudness):
    count = int(RATE * seconds)
    per_note = max(1, count // len(notes))
    out = bytearray()
    for i in range(count):
        freq = notes[min(i // per_note, len(notes) - 1)]
        t = i / RATE
        pos = (i % per_note) / per_note
        envelope = min(1.0, pos * 20) * min(1.0, (1 - pos) * 20)  # no clicks at note edges
        value = math.sin(2 * math.pi * freq * t) * loudness * envelope
        out.append(int(128 + 127 * value))
    return bytes(out)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    for name, (folder, seconds, notes, loudness) in CLIPS.items():
        directory = os.path.join(assets, "Audio", folder)
        os.makedirs(directory, exist_ok=True)
        with wave.open(os.path.join(directory, name + ".wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(1)
            w.setframerate(RATE)
            w.writeframes(samples(seconds, notes, loudness))


if __name__ == "__main__":
    main()
