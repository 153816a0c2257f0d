#pragma once
// One icon of the horde dungeon's daily buffs on the battle HUD: shows the buff's picture, or
// hides itself when it holds no buff.

#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/modes/horde/HordeDailyBuff.h"

namespace game {

class HordeBuffIconComponent : public engine::Component {
 public:
  engine::Ref<engine::Image> _iconImage;

  // Shows the icon with the buff's picture (loaded by its path; none when it is missing).
  void SetupIcon(const HordeDailyBuff& dailyBuff);
  // Forgets the buff and hides the icon.
  void Clear();
  const std::optional<HordeDailyBuff>& Buff() const { return _buff; }

 private:
  std::optional<HordeDailyBuff> _buff;
};

}  // namespace game
