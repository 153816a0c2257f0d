/*
 * Fills the event tab's guaranteed-reward area from the manager's piece type and decides what its
 * centre button does. The piece type is read anew on each refresh and click, so a changed target
 * shows at the next refresh. The package popup instead keeps the manager it found at creation.
 */
#include "game/events/lucky_minion/ui/LuckyMinionScreens.h"

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

namespace {

// Gives null for a null manager as well as for one of another kind, so callers need a single test.
LuckyMinionManager* LuckyMinionOf(LuckyEventManager* manager) { return dynamic_cast<LuckyMinionManager*>(manager); }

}  // namespace

void LuckyMinionEventPanel::RefreshGuaranteedMinionPieceDisplay() {
  LuckyMinionManager* manager = LuckyMinionOf(_manager);
  if (manager == nullptr) return;
  const ECurrencyType piece = manager->GetGuaranteedMinionPieceType();
  if (_guaranteedMinionIcon) {
    auto sprite = piece == ECurrencyType::None ? nullptr : ResourceUtility::GetCurrencyIcon(piece);
    if (sprite) _guaranteedMinionIcon->SetSprite(sprite);
    _guaranteedMinionIcon->gameObject()->SetActive(sprite != nullptr);
  }
  // The icon is already updated here; a missing name text ends only the naming part.
  if (!_guaranteedMinionNameText) return;
  if (piece == ECurrencyType::None) {
    _guaranteedMinionNameText->SetText("");
    return;
  }
  CurrencyManager* currencies = FindManagerQuietly<CurrencyManager>();
  const auto record = currencies != nullptr ? currencies->GetCurrencyData(piece) : nullptr;
  // The text key is the record's currency name, or the enum's own name when the record is missing
  // or its name is empty.
  _guaranteedMinionNameText->SetText(LocalizationManager::GetLocalizedText(
      record != nullptr && !record->currencyName.empty() ? record->currencyName : engine::EnumToString(piece)));
}

bool LuckyMinionEventPanel::HasGuaranteedRewardChoice() const {
  LuckyMinionManager* manager = LuckyMinionOf(_manager);
  return manager != nullptr && manager->GetGuaranteedMinionPieceType() != ECurrencyType::None;
}

void LuckyMinionEventPanel::OnGuaranteedCenterButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  LuckyMinionManager* manager = LuckyMinionOf(_manager);
  if (manager == nullptr) return;
  // Claiming comes first: the detail popup opens only while the reward cannot be claimed, and
  // needs both a piece type and the UI manager.
  if (manager->CanClaimGuaranteedReward()) {
    ClaimGuaranteedRewardAsync().Forget();
    return;
  }
  const ECurrencyType piece = manager->GetGuaranteedMinionPieceType();
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (piece == ECurrencyType::None || ui == nullptr) return;
  ui->Show<ItemDetailPopupUI>(UIParams{piece, manager->GetGuaranteedRewardAmount()});
}

void LuckyMinionPackagePopup::OnCreate() {
  LuckyPackagePopup::OnCreate();
  // A failed lookup leaves the pointer null, and Manager() then returns null.
  _lmManager = FindManagerQuietly<LuckyMinionManager>();
}

LuckyEventManager* LuckyMinionPackagePopup::Manager() const { return _lmManager; }

}  // namespace game
