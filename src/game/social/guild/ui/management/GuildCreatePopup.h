#pragma once
// Founding a guild: name (the shared guild name rule, checked live as typed and again on the
// trimmed name), intro and notice (each at most its byte limit of UTF-8), a flag chosen through
// the flag picker, the join type (on: FREE, off: APPROVAL) and the price CREATE_GEM_COST shown and
// checked with the gem shop on shortage; the server charges it. Success closes the popup (the
// guild manager publishes GuildJoinedMessage); a refusal shows its key and keeps the input.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/social/guild/core/GuildEnums.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildIcon;

class GuildCreatePopup : public UIBase {
 public:
  engine::Ref<GuildIcon> _guildIcon;
  engine::Ref<engine::InputField> _nameInput;
  engine::Ref<engine::InputField> _introInput;
  engine::Ref<engine::InputField> _noticeInput;
  engine::Ref<engine::Text> _nameValidationText;
  engine::Ref<engine::Toggle> _joinTypeToggle;
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::Button> _createButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backGroundCloseButton;

  static bool IsNameValid(const std::string& name, std::string& reasonKey);
  EGuildJoinType GetSelectedJoinType() const;
  int32_t SelectedIconIndex() const { return _selectedIconIndex; }
  void OnIconSlotClicked();
  void OnIconChosen(int32_t index);
  void OnCreateClicked();
  void OnCloseClicked();
  engine::Task<> DoCreateAsync();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  static int32_t ResolveDefaultIconIndex();
  void RefreshIconSlot();
  void InitInputs();
  void InitToggles();
  void BindButtons();
  void RefreshCost();
  void RefreshValidation();

  int32_t _selectedIconIndex = 0;
};

}  // namespace game
