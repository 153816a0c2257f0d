#pragma once
// One icon of the horde dungeon's daily buffs on the battle HUD: shows the buff's picture
// ("Buffs/{id:D6}"), or hides itself when it holds no buff. A tap on an icon that holds a buff
// opens the buff's tooltip beside the tapped point.

#include <optional>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/modes/horde/HordeDailyBuff.h"

namespace game {

class HordeBuffIconComponent : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr const char* LOG_TAG = "[HordeBuffIconComponent] ";

  engine::Ref<engine::Image> _iconImage;

  // Shows the icon with the buff's picture; none hides it and marks it not set up.
  void SetupIcon(const std::optional<HordeDailyBuff>& dailyBuff);
  // Forgets the buff and hides the icon.
  void Clear();
  const std::optional<HordeDailyBuff>& Buff() const { return _buffData; }
  bool IsInitialized() const { return _isInitialized; }

  // Opens HordeBuffTooltipUI with the buff at a screen point (nothing without the UI manager).
  void ShowBuffTooltip(engine::Vector2 screenPoint);
  void OnPointerClick(engine::PointerEventData& e) override;

 private:
  std::optional<HordeDailyBuff> _buffData;
  bool _isInitialized = false;
};

}  // namespace game
