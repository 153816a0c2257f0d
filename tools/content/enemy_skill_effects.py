#!/usr/bin/env python3
"""Writes the effect data of the enemy skills that play an effect of their own: the stealth field
of the Protoss common enemy (2501, as long as the skill asks), the swarm of the Zerg elite's
evasion field (2601, as long as its particles) and the burst where a Protoss elite's summon
appears (2605). Their templates are the battle's effect templates of the same paths.
Run from anywhere: python3 tools/content/enemy_skill_effects.py
"""

import os

from content_common import effect_record, write_json

# id, name, template path, duration (0: as long as its particles, -1: until stopped), pool size
EFFECTS = [
    (2501, "VFX_Protoss_Common4_Stealth", "Effects/Enemy/ProtossStealthField", -1, 4),
    (2601, "VFX_Zerg_Elite2_Swarm", "Effects/Enemy/ZergSwarmField", 0, 4),
    (2605, "VFX_Protoss_Elite_Spawn", "Effects/Enemy/ProtossEliteSpawn", 0, 6),
]

for effect in EFFECTS:
    write_json(os.path.join("ScriptableObjects", "EffectData", "%d.json" % effect[0]), effect_record(*effect))
print("wrote %d enemy skill effects" % len(EFFECTS))
