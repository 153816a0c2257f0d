#pragma once
// One row of the Ark module list: the module's icon, name, description and an on/off switch.
// Only an owned module that is not banned this season can be switched; other rows are dimmed
// with the switch off. The knob sits at its laid-out x when on and at its negative when off; an
// owned row carries the module's new-module badge "Lobby.Ark.Module.{id}". A switch tap toggles
// the module through the Ark manager (which tells every screen) and shows the state it reads back.

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/modes/ark/ArkModuleService.h"

namespace game {

class RedDotComponent;

class ArkModuleSlot : public engine::Component {
 public:
  using EModuleStatus = ArkModuleService::EModuleStatus;

  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Text> _onOffText;
  engine::Ref<engine::GameObject> _dimmedOverlay;
  engine::Ref<RedDotComponent> _redDot;
  engine::Ref<engine::Button> _toggle;
  engine::Ref<engine::RectTransform> _toggleIcon;
  engine::Ref<engine::GameObject> _activeFill;

  void SetUp(std::shared_ptr<ArkModuleDataSO> moduleData, EModuleStatus status, bool isActive);
  void SetActiveModule(bool isActive);
  void OnClickToggle();

  EModuleStatus Status() const { return _status; }
  bool IsActive() const { return _isActive; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetUpButtons();
  void CleanUp();

  std::shared_ptr<ArkModuleDataSO> _moduleData;
  EModuleStatus _status = EModuleStatus::NotOwned;
  bool _isActive = false;
  // The knob's laid-out x, read on the first SetUp (as the row is created).
  float _toggleDefaultXPosition = 0.0f;
  bool _toggleDefaultRead = false;
};

}  // namespace game
