#include "game/ui/lobby/HeadquarterUI.h"

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/vordan/ui/VordanUpgradeUI.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/TopCurrencyBoxComponent.h"

namespace game {

void HeadquarterUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::SubUI;
  _uiManager = FindManagerQuietly<UIManager>();
  InitializeButtons();
  SetupTopBox();
}

void HeadquarterUI::InitializeButtons() {
  if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, [this] { OnCloseButtonClicked(); });
  if (engine::Button* background = _backgroundButton.Get())
    background->onClick.Add(this, [this] { OnCloseButtonClicked(); });
  if (engine::Button* door = _vordanUpgradeButton.Get()) door->onClick.Add(this, [this] { OnVordanUpgradeButtonClicked(); });
  // The enemy book is not in this build: its door opens nothing.
}

void HeadquarterUI::SetupTopBox() {
  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get()) {
    bar->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina}, FindManagerQuietly<CurrencyManager>(),
                    false);
    bar->Refresh();
  }
}

void HeadquarterUI::OnDestroy() {
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get(), _vordanUpgradeButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void HeadquarterUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (RedDotComponent* badge = _enemyBookRedDot.Get()) badge->SetNodeID(ENEMY_BOOK_RED_DOT_NODE);
  UpdateLockState();
  if (!_vordanUpgradeRedDot)
    if (engine::Button* door = _vordanUpgradeButton.Get())
      _vordanUpgradeRedDot = RedDotComponent::BindFirstOrNew(door->gameObject(), VORDAN_UPGRADE_RED_DOT_NODE);
  if (RedDotComponent* badge = _vordanUpgradeRedDot.Get()) badge->SetNodeID(VORDAN_UPGRADE_RED_DOT_NODE);
  if (UIManager* ui = _uiManager.Get())
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->OnPopupOpened(this, EBottomTabType::Headquarter);
}

void HeadquarterUI::Closed(const UIParams& param) {
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->OnPopupClosed(this);
  UIBase::Closed(param);
}

void HeadquarterUI::UpdateLockState() {
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) return;
  if (engine::GameObject* lock = _vordanUpgradeLockIcon.Get())
    lock->SetActive(!unlocks->IsContentUnlocked(EContentType::Feature_VordanUpgrade));
}

void HeadquarterUI::OnVordanUpgradeButtonClicked() {
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) return;
  if (unlocks->IsContentUnlocked(EContentType::Feature_VordanUpgrade)) {
    if (UIManager* ui = _uiManager.Get()) ui->Show<VordanUpgradeUI>();
    return;
  }
  ToastManager::ShowToast(
      LocalizationManager::GetLocalizedTextFormat("unlock_level_format",
                                                  unlocks->GetRequiredLevelForContent(EContentType::Feature_VordanUpgrade)),
      TOAST_SECONDS);
  AudioUtils::PlayButtonClick();
}

void HeadquarterUI::OnCloseButtonClicked() {
  ClosePopup();
  AudioUtils::PlayButtonClick();
}

void HeadquarterUI::ClosePopup() {
  if (UIManager* ui = _uiManager.Get()) ui->Hide(this);
}

}  // namespace game
