"""The AirMan's and the Ninja's shipped rows: their data assets, their spawn and battle cards (in
CardData.json and as card assets) and the cards' texts, all from hero_tables/wind_shadow.json. The
spawn cards ask for level 1, so a locked hero is never offered; a combo card asks for its partner
at a rank (its combineCondition, an EUnitRankType: 37 the Ninja's first, 33 the Carrier's).
Rerunning it replaces only these rows.

    python3 tools/content/hero_wind_shadow_tables.py
"""
from content_common import write_texts
from hero_common import write_hero_tables

rows, _ = write_hero_tables("wind_shadow")
write_texts()
print("wrote %d cards and the AirMan and Ninja rows" % len(rows))
