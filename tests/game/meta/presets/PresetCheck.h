#pragma once
// Comparing loadouts: a slot's part texts with the chips' own ids left out (a chip put back by a
// preset is a fresh copy under a new id), so two captures of the same loadout compare equal.

#include <string>

#include "engine/util/Json.h"
#include "game/save/SaveRecords.h"

namespace test_meta {

inline std::string ComparablePart(const std::string& text) {
  auto json = engine::json::Parse(text);
  if (!json) return text;
  if (json->contains("equippedChips"))
    for (auto& entry : (*json)["equippedChips"])
      if (entry.contains("chip") && entry["chip"].is_object()) entry["chip"].erase("chipId");
  return json->dump();
}

// How many parts stored in `saved` the slot `now` holds alike, and how many `saved` stores.
inline std::pair<int, int> PartsRestored(const game::PresetSlot& saved, const game::PresetSlot& now) {
  int same = 0, total = 0;
  for (const auto& [key, text] : saved.presetDataMap) {
    ++total;
    const std::string* other = now.presetDataMap.Find(key);
    if (other != nullptr && ComparablePart(*other) == ComparablePart(text)) ++same;
  }
  return {same, total};
}

}  // namespace test_meta
