#pragma once
// The flag picker: a grid of every flag of the flag table with one selected, a preview of the
// flag it started from, and confirm (Create mode) or the gem purchase button with
// ICON_CHANGE_GEM_COST (Change mode). Confirming hands the chosen index to the caller's callback
// and closes; the popup itself spends and sends nothing. Parameters, recognised by type in any
// order: the callback (std::function<void(int32_t)>), the mode, the start index (int32_t).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildIcon;

enum class EGuildIconChoiceMode : int32_t { Create = 0, Change = 1 };

class GuildIconChoicePopup : public UIBase {
 public:
  engine::Ref<engine::GameObject> _content;
  std::shared_ptr<const engine::GameObjectTemplate> _iconTemplate;
  engine::Ref<GuildIcon> _previewIcon;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backGroundCloseButton;

  int32_t SelectedIconIndex() const { return _selectedIconIndex; }
  EGuildIconChoiceMode Mode() const { return _mode; }
  const std::vector<engine::Ref<GuildIcon>>& Spawned() const { return _spawned; }
  void OnIconClicked(int32_t index);
  void OnConfirm();
  void OnClose();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  void ClearGrid();
  void RefreshActionButtons();

  std::function<void(int32_t)> _onConfirmCallback;
  std::vector<engine::Ref<GuildIcon>> _spawned;
  int32_t _selectedIconIndex = -1;
  engine::Ref<GuildIcon> _selectedIcon;
  EGuildIconChoiceMode _mode = EGuildIconChoiceMode::Create;
};

}  // namespace game
