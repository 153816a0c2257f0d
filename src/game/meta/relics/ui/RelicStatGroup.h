#pragma once
// One stat box of the relic upgrade screen and its result popup: a header (localised already) and
// its entries (stat name -> (current text, next text); the relic modules use one entry with the
// empty name), shown as an upgrade box, an unlock-state box or, with UnlockPreviewDescs, a list of
// preview lines.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class MinionStatBox;

struct RelicStatGroup {
  std::string Header;
  std::map<std::string, std::pair<std::string, std::string>> Stats;
  bool IsUnlockState = false;
  bool ColorizeNext = false;
  std::optional<std::vector<std::string>> UnlockPreviewDescs;

  // Fills a stat box with this group (never in maximum mode).
  void ApplyTo(MinionStatBox& box) const;
};

}  // namespace game
