/*
 * Shows the rewards of one day of a package and lets the player claim them. Initialize stores the
 * day's data, UpdateUI reads the claim state from the manager, and UpdateRewardDisplay builds one
 * tile per usable reward with a claimed mark taken from that state. Taps on tiles open a detail
 * popup, while the claim button goes to the manager. It subscribes to no manager events, so its
 * owner has to call for a refresh.
 */
#include "game/meta/packages/ui/NewbiePackageDayReward.h"

#include <any>

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipDescriptionPopup.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/meta/skins/ui/SkinDetailRouting.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/items/ClaimedOverlay.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

void NewbiePackageDayReward::Initialize(const std::string& productId, int32_t day,
                                        std::vector<NewbiePackageRewardData> rewards, NewbiePackageManager* manager) {
  _productId = productId;
  _day = day;
  _rewards = std::move(rewards);
  _packageManager = engine::Ref<NewbiePackageManager>(manager);
  // UpdateUI has to run first: it sets _isClaimed, which the tiles built next read for their
  // claimed marks.
  UpdateUI();
  UpdateRewardDisplay();
}

// Updates the flag and the claimable marker but not tiles already on screen; those take a new
// claimed state from the next UpdateRewardDisplay. Without a manager the day counts as neither
// claimed nor claimable.
void NewbiePackageDayReward::UpdateUI() {
  const NewbiePackageManager* manager = _packageManager.Get();
  _isClaimed = manager != nullptr && manager->IsDayClaimed(_productId, _day);
  if (engine::GameObject* marker = _claimableIndicator.Get())
    marker->SetActive(manager != nullptr && manager->CanClaimDay(_productId, _day));
}

void NewbiePackageDayReward::AddClaimedOverlay(engine::GameObject& icon) {
  // A tile that carries its own claimed mark shows it; a cell without one gets a shade.
  if (auto* mark = icon.GetComponent<ClaimedOverlay>()) {
    mark->SetClaimedState(_isClaimed);
    return;
  }
  engine::GameObject* overlay = UITemplates::Element(icon, CLAIMED_OVERLAY, {200.0f, 200.0f});
  // Black at 55 percent opacity, so the reward stays visible beneath the shade.
  UITemplates::Fill(*overlay, {0.0f, 0.0f, 0.0f, 0.55f});
  overlay->SetActive(_isClaimed);
}

void NewbiePackageDayReward::UpdateRewardDisplay() {
  // Comes before the early return, so an empty reward list also removes the tiles of the previous
  // one.
  ClearRewardObjects();
  engine::Transform* container = _rewardContainer.Get();
  if (container == nullptr || _rewards.empty()) return;
  ChipManager* chips = FindManagerQuietly<ChipManager>();
  for (const NewbiePackageRewardData& row : _rewards) {
    if (row.IsChipReward()) {
      ChipManager::ChipPtr chip = chips != nullptr ? chips->CreateChipByID(row.chipId, 1) : nullptr;
      // A chip that cannot be created, or a missing cell template, skips this row only; the
      // remaining rewards are still shown.
      if (!chip || !_chipCellTemplate) continue;
      engine::GameObject* made = engine::Object::Instantiate(*_chipCellTemplate, container);
      auto* cell = made != nullptr ? made->GetComponent<ChipInventoryItem>() : nullptr;
      if (cell == nullptr) {
        RLog::LogError("ChipInventoryItem 컴포넌트를 찾을 수 없습니다");
        // An instance without the expected component is destroyed here, since it is not yet in
        // _rewardObjects and ClearRewardObjects would not find it.
        if (made != nullptr) engine::Object::DestroyImmediate(made);
        continue;
      }
      cell->Initialize(chip, false);
      // The lambda captures nothing; this is passed as the listener's owner so that
      // ClearRewardObjects can remove it with RemoveAll(this).
      cell->OnChipClicked.Add(this, [](ChipInventoryItem* clicked) {
        if (clicked == nullptr || !clicked->GetChip()) return;
        if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ChipDescriptionPopup>({std::any(clicked->GetChip())});
      });
      AddClaimedOverlay(*made);
      _rewardObjects.emplace_back(made);
    } else if (row.IsCurrencyReward() && row.GetCurrencyType() != -1 && _currencyIconTemplate) {
      engine::GameObject* made = engine::Object::Instantiate(*_currencyIconTemplate, container);
      auto* icon = made != nullptr ? made->GetComponent<ItemDisplayComponent>() : nullptr;
      if (icon == nullptr) {
        RLog::LogError("ItemDisplayComponent를 찾을 수 없습니다");
        if (made != nullptr) engine::Object::DestroyImmediate(made);
        continue;
      }
      icon->SetupItem(static_cast<ECurrencyType>(row.GetCurrencyType()), row.amount);
      // Taps are answered by ShowCurrencyRewardDetail through the listener below, so the tile's
      // own detail popup is turned off.
      icon->SetShowDetailPopup(false);
      icon->OnItemClicked.Add(this, [](ECurrencyType type, int32_t amount) { ShowCurrencyRewardDetail(type, amount); });
      AddClaimedOverlay(*made);
      _rewardObjects.emplace_back(made);
    }
  }
}

// Opens one popup per tap, from the most specific to the most general: skin boxes first, then
// types that match a hero, weapon or unit skin, and the plain item popup for the rest.
void NewbiePackageDayReward::ShowCurrencyRewardDetail(ECurrencyType type, int32_t amount) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) {
    RLog::LogError("UIManager를 찾을 수 없습니다");
    return;
  }
  const UIParams params{type, amount};
  if (CurrencyManager::IsSkinBoxType(type)) {
    ui->Show<SkinBoxDetailPopupUI>(params);
    return;
  }
  const SkinMatch match = SkinDetailRouting::Match(type);
  if (match.Hero || match.Weapon || match.Unit) {
    SkinDetailRouting::OpenDetailPopup(type, match);
    return;
  }
  ui->Show<ItemDetailPopupUI>(params);
}

void NewbiePackageDayReward::OnClaimButtonClicked() {
  NewbiePackageManager* manager = _packageManager.Get();
  // Asked again at the tap, because the marker shows only the state of the last UpdateUI.
  if (manager == nullptr || !manager->CanClaimDay(_productId, _day)) return;
  // The claim runs as a task that is not awaited, so the click sound says nothing about its
  // outcome.
  manager->ClaimDayReward(_productId, _day, true).Forget();
  AudioUtils::PlayButtonClick(1.0f);
}

// A tile carries either a chip cell or a currency icon, so both are looked up and the listener is
// removed from the one found. Tiles destroyed elsewhere are skipped, and clearing the list makes a
// second call harmless.
void NewbiePackageDayReward::ClearRewardObjects() {
  for (const engine::Ref<engine::GameObject>& object : _rewardObjects) {
    engine::GameObject* live = object.Get();
    if (live == nullptr) continue;
    if (auto* cell = live->GetComponent<ChipInventoryItem>()) cell->OnChipClicked.RemoveAll(this);
    if (auto* icon = live->GetComponent<ItemDisplayComponent>()) icon->OnItemClicked.RemoveAll(this);
    engine::Object::DestroyImmediate(live);
  }
  _rewardObjects.clear();
}

void NewbiePackageDayReward::OnDestroy() { ClearRewardObjects(); }

}  // namespace game
