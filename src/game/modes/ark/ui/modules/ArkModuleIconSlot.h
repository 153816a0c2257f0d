#pragma once
// A clickable Ark module icon (the lobby's owned modules, the reward popup's granted modules, the
// module package's three picks). Init shows the module's sprite (a sprite that does not load
// leaves the previous one) at full alpha when active and half alpha otherwise; a click then hands
// the module record to the callback. SetEmpty shows the given sprite (the image is enabled only
// with one) and a click runs the empty callback, if any.

#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/assets/Asset.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/ArkTableRecords.h"

namespace game {

class ArkModuleIconSlot : public engine::Component {
 public:
  using ModulePtr = std::shared_ptr<const ArkModuleDataSO>;
  using ClickCallback = std::function<void(const ModulePtr&)>;
  static constexpr float INACTIVE_ALPHA = 0.5f;

  engine::Ref<engine::Image> _moduleIcon;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::CanvasGroup> _canvasGroup;

  void Init(ModulePtr moduleData, bool isActive, ClickCallback onClickCallback);
  void SetEmpty(std::shared_ptr<const engine::Sprite> emptySprite, std::function<void()> onClickEmpty);
  const ModulePtr& ModuleData() const { return _moduleData; }

 private:
  void OnClick();
  void Rebind(std::function<void()> onClick);

  ModulePtr _moduleData;
  ClickCallback _onClickCallback;
};

}  // namespace game
