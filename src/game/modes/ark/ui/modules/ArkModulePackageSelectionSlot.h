#pragma once
// One row of the module package chooser: the module's icon, name and description with a check
// mark. A selectable row reports its module id to the chooser when tapped; a reference row (an
// owned module) is dimmed and ignores taps.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/ArkTableRecords.h"

namespace game {

class ArkModulePackageSelectionSlot : public engine::Component {
 public:
  using ClickCallback = std::function<void(int32_t moduleId)>;

  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::GameObject> _dimmedOverlay;
  engine::Ref<engine::Button> _toggle;
  engine::Ref<engine::GameObject> _toggleIcon;

  void SetUp(std::shared_ptr<ArkModuleDataSO> moduleData, bool isSelected, bool isSelectable, ClickCallback onClick);
  void RefreshSelected(bool isSelected);
  void OnClickToggle();

  bool IsSelected() const { return _isSelected; }
  bool IsSelectable() const { return _isSelectable; }
  int32_t ModuleId() const { return _moduleData ? _moduleData->moduleId : 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<ArkModuleDataSO> _moduleData;
  bool _isSelected = false;
  bool _isSelectable = false;
  ClickCallback _onClick;
};

}  // namespace game
