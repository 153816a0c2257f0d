#pragma once
// The comparison popup of a platform link (Popup layer): the platform account already belongs to
// a game account with data, so both accounts are shown side by side (level, gold, gems, last
// stage, last save) and the player chooses. Link-and-overwrite keeps this account's data
// (UseGuest), the cancel button keeps the platform account's (UsePlatform); closing otherwise
// leaves the caller's choice at Cancel. Opened with five parameters: platform type, platform user
// id, the platform account's PlatformAccountData, the current account's, and the decision
// callback (std::function<void(EAccountDataChoice)>).

#include <functional>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/server/records/AccountRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class UIManager;

enum class EAccountDataChoice { Cancel = 0, UseGuest = 1, UsePlatform = 2 };

class AccountDataComparisonPopupUI : public UIBase {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Text> _descriptionText2;
  engine::Ref<engine::Text> _guestLevelText;
  engine::Ref<engine::Text> _guestGoldText;
  engine::Ref<engine::Text> _guestGemText;
  engine::Ref<engine::Text> _guestStageText;
  engine::Ref<engine::Text> _guestLastSaveTimeText;
  engine::Ref<engine::Text> _platformLevelText;
  engine::Ref<engine::Text> _platformGoldText;
  engine::Ref<engine::Text> _platformGemText;
  engine::Ref<engine::Text> _platformStageText;
  engine::Ref<engine::Text> _platformLastSaveTimeText;
  engine::Ref<engine::Button> _linkAndOverwriteButton;
  engine::Ref<engine::Text> _linkAndOverwriteButtonText;
  engine::Ref<engine::Button> _cancelButton;
  engine::Ref<engine::Text> _cancelButtonText;

  // The current account's summary; hasData false when the player data or the wallet is missing.
  static PlatformAccountData CreateCurrentGuestAccountData();
  static std::string FormatNumber(int32_t number);
  static std::string FormatDateTime(const std::string& dateTimeString);

  void OnLinkAndOverwriteClicked();
  void OnCancelClicked();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  void Fill(const PlatformAccountData* platform, const PlatformAccountData* guest);
  void Decide(EAccountDataChoice choice);

  std::function<void(EAccountDataChoice)> _onDecisionCallback;
  UIManager* _uiManager = nullptr;
};

}  // namespace game
