#pragma once
// One Ark module's icon, name and description (popup layer), opened with the module's record (a
// shared, possibly const, ArkModuleDataSO) as the only parameter (anything else leaves the texts as they were). Opening it clears the
// module's new-module badge: the id leaves the Ark record's newModules, the record is saved and
// the node "Lobby.Ark.Module.{id}" goes off. The background tap hides it.

#include <memory>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class ArkModuleDetailPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _descriptionText;

  void Opened(const UIParams& param) override;
  // Shows the popup for a module record (nothing without one or without a UI manager).
  static void Open(std::shared_ptr<const ArkModuleDataSO> moduleData);

 protected:
  void OnCreate() override;

 private:
  void ClearNewModuleBadge(int32_t moduleId);
  void Hide();
};

}  // namespace game
