"""DrFrost's and the Dragoon's shipped rows: their data assets, their spawn and battle cards (in
CardData.json and as card assets), the cards' texts and the effect records of their blizzards and
lasers, all from hero_tables/frost_dragoon.json. The spawn cards ask for level 1, so a locked hero
is never offered. Rerunning it replaces only these rows.

    python3 tools/content/hero_frost_dragoon_tables.py
"""
from content_common import write_texts
from hero_common import write_hero_tables

rows, effects = write_hero_tables("frost_dragoon")
write_texts()
print("wrote %d cards, %d effect records and the DrFrost and Dragoon rows" % (len(rows), len(effects)))
