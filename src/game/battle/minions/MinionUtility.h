#pragma once
// Look-ups the minion screens and the battle minion share: rarity colours and texts, race texts,
// level, skill and race frames, rarity backgrounds and skill icons. Sprites load through the
// cached sprite loader (none when missing); texts are localised keys.

#include <memory>
#include <string>
#include <string_view>

#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/minions/EMinionRarity.h"

namespace engine {
class Sprite;
}

namespace game {

struct MinionSkillDataSO;

class MinionUtility {
 public:
  static constexpr const char* nextColorTextCode = "FDE64A";
  static constexpr const char* headerColorTextCode = "5BF940";
  static constexpr const char* uncommonColorTextCode = "C3F251";
  static constexpr const char* rareColorTextCode = "7EEDFF";
  static constexpr const char* epicColorTextCode = "EC78FA";
  static constexpr const char* legendaryColorTextCode = "F6E05C";
  static constexpr const char* mythicColorTextCode = "F94E4E";

  using SpritePtr = std::shared_ptr<engine::Sprite>;

  static const char* ColorCodeOf(EMinionRarity rarity);
  static const char* RarityKeyOf(EMinionRarity rarity);
  static const char* RaceKeyOf(EUnitRaceType race);
  static std::string GetColoredStringByRarity(std::string_view text, EMinionRarity rarity);
  static std::string GetLocalizedRarity(EMinionRarity rarity);
  static std::string GetLocalizedWithColoredByRarity(EMinionRarity rarity);
  static std::string GetRaceType(EUnitRaceType race);
  static std::string LevelFramePathOf(EMinionRarity rarity);
  static SpritePtr GetMinionLevelFrameSprtie(EMinionRarity rarity);
  static SpritePtr GetMinionSkillFrameByRarity(EMinionRarity rarity);
  static SpritePtr GetFrameByRaceType(EUnitRaceType race);
  static SpritePtr GetRaritySprite(EMinionRarity rarity);
  static SpritePtr GetMinionSkillIcon(const MinionSkillDataSO* skill);
};

}  // namespace game
