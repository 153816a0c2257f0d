#pragma once
// One minion's row on the pause and result screens: its icon, rarity frame, rank stars, total
// damage and damage per second in short numbers, and the rental flag. A rented minion has no save
// record: one filled star and the rarity of its table row. Only draws; main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

struct MinionDamageStats;

class MinionStatsDisplayComponent : public engine::Component {
 public:
  engine::Ref<engine::Image> _minionIcon;
  engine::Ref<engine::Image> _rarityBackground;
  engine::Ref<engine::Text> _totalDamageText;
  engine::Ref<engine::Text> _dpsText;
  std::vector<engine::Ref<engine::Image>> _starImages;
  std::shared_ptr<const engine::Sprite> _filledStarSprite;
  std::shared_ptr<const engine::Sprite> _emptyStarSprite;
  engine::Ref<engine::GameObject> _rentalFlag;

  void Setup(int32_t minionId, std::shared_ptr<const MinionDamageStats> stats) { Setup(minionId, std::move(stats), false); }
  void Setup(int32_t minionId, std::shared_ptr<const MinionDamageStats> stats, bool isRental);
  // "{0:F1}B" / "M" / "K" from a billion, a million, a thousand; below that "{0:F0}" (damage) or
  // "{0:F1}" (DPS).
  static std::string FormatDamage(float value);
  static std::string FormatDPS(float value);

  int32_t MinionId() const { return _minionId; }

 private:
  int32_t _minionId = 0;
  std::shared_ptr<const MinionDamageStats> _stats;
};

}  // namespace game
