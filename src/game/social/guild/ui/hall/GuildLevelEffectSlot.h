#pragma once
// One effect line of the guild level detail popup: the localised text of the effect's key with
// its number, coloured, as {0}. A line without a key or with a value of 0 or below is hidden.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

class GuildLevelEffectSlot : public engine::Component {
 public:
  static constexpr const char* DefaultNumberColorHex = "#00C853";

  engine::Ref<engine::Text> _buffDescText;
  std::string _numberColorHex = DefaultNumberColorHex;

  void Bind(const std::string& key, float value);
  void Clear();
};

}  // namespace game
