#pragma once
// The card and hero screens' shared look-ups: the frame tint of a card type (untinted when
// normal, dimmed to 70 % in a colour of its type when locked), the order card types sort in, the
// icon path of a hero and the rank badge, loaded with a fall-back for ranks of 4 and more (4 to
// 3, 2, 1; 5 and above to 4, 3, 2, 1; ranks 0 to 3 have none). Fixed tables; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Color.h"
#include "engine/util/Enum.h"
#include "game/battle/cards/ECardType.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

struct CardVisualConfig {
  using SpritePtr = std::shared_ptr<const engine::Sprite>;
  using SpriteLoader = std::function<SpritePtr(std::string_view path)>;

  // The locked tint of a type when isLocked, else its normal tint; white for an unknown type.
  static engine::Color GetCardColor(ECardType cardType, bool isLocked);
  // 0 Spawn .. 4 Combo; 999 for an unknown type, which sorts last.
  static int32_t GetCardTypeSortOrder(ECardType cardType);
  // "Sprites/Units/{unit type's name}" ("Sprites/Units/Marine").
  static std::string GetUnitIconPath(EUnitType unitType) {
    return "Sprites/Units/" + std::string(engine::EnumToString(unitType));
  }
  // "Sprites/RankIcons/icon_rank{rank}"
  static std::string GetRankIconPath(int32_t rank) { return "Sprites/RankIcons/icon_rank" + std::to_string(rank); }
  // The badge of the rank with its fall-back; none below 0 (nothing loaded). Loads through the
  // resource layer unless a loader is given.
  static SpritePtr LoadRankIcon(int32_t rank);
  static SpritePtr LoadRankIcon(int32_t rank, const SpriteLoader& load);
  // Puts the badge into the image and shows it, or hides the image (its sprite left as it was).
  static void SetRankIcon(engine::Image* rankIconImage, int32_t rank);
  static void SetRankIcon(engine::Image* rankIconImage, int32_t rank, const SpriteLoader& load);
};

}  // namespace game
