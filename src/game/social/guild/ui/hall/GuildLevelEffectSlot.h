#pragma once
// One effect line of the guild level detail popup: the localised text of the effect's key with
// its number, coloured, as {0}, beside the icon of the effect's kind. A line without a key or with
// a value of 0 or below is hidden.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

class GuildLevelEffectSlot : public engine::Component {
 public:
  static constexpr const char* DefaultNumberColorHex = "#00C853";
  // The icon every effect wears whose kind has no drawing of its own.
  static constexpr const char* GeneralIconPath = "Sprites/UI/Guild/LevelEffect/icon_level_effect";

  engine::Ref<engine::Text> _buffDescText;
  engine::Ref<engine::Image> _effectIcon;
  std::string _numberColorHex = DefaultNumberColorHex;

  void Bind(const std::string& key, float value);
  void Clear();
  // The icon of an effect key of the guild level table ("ClanLevelEffect_MEMBER" and its kin).
  static std::string IconPathOf(const std::string& key);
};

}  // namespace game
