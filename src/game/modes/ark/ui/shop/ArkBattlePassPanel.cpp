/*
 * Shows the Ark pass on top of the shared battle pass panel, with levels from its own table and
 * time from the Ark season. The table is loaded and the pass synced with the cleared stages before
 * the base class draws, since the bars and rows depend on both. Drawing reads the progress record
 * held by BattlePassManager, and the highest level in the table sets the scale of the overall bar.
 * Managers are looked up at each use, and a missing one makes the step do less, not fail.
 */
#include "game/modes/ark/ui/shop/ArkBattlePassPanel.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "engine/util/TimeSpan.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/ui/BattlePassItemComponent.h"
#include "game/meta/passes/ui/BattlePassRewardPopup.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

void ArkBattlePassPanel::LoadArkBattlePassData() {
  // Only a successful load fills the list, so a failed one is tried again at the next show.
  if (!_arkBattlePassData.empty()) return;
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  std::vector<std::shared_ptr<const ArkPassDataSO>> rows;
  if (resources != nullptr) rows = resources->LoadAllResourcesInFolder<ArkPassDataSO>(ArkPassDataSO::FOLDER);
  // Null entries must go before the sort, whose comparison dereferences both rows.
  rows.erase(std::remove(rows.begin(), rows.end(), nullptr), rows.end());
  if (rows.empty()) {
    RLog::LogError("ArkPassDataSO not found in Resources/ScriptableObjects/ArkPassData");
    return;
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
  // The rows are in ascending order by now, so the last one holds the highest level.
  _maxLevel = rows.back()->level;
  _arkBattlePassData = std::move(rows);
}

void ArkBattlePassPanel::ShowPanel() {
  LoadArkBattlePassData();
  if (BattlePassManager* manager = PassManager()) manager->SyncArkPassWithClears();
  BattlePassPanelBase::ShowPanel();
}

// Repeats the steps of ShowPanel but only redraws the display, without going through the base
// class's show again. The sync has to come first, or the redraw would use the level from before
// the package.
void ArkBattlePassPanel::RefreshAfterSkipPackage() {
  LoadArkBattlePassData();
  if (BattlePassManager* manager = PassManager()) manager->SyncArkPassWithClears();
  UpdateBattlePassDisplay();
}

std::string ArkBattlePassPanel::GetBattlePassTitle() const {
  return LocalizationManager::GetLocalizedText("ARK_BATTLE_PASS_TITLE");
}

void ArkBattlePassPanel::UpdateProgressInfo(BattlePassProgressSaveData& progress) {
  UpdateLevelProgress(progress);
  UpdateOverallProgress(progress);
}

void ArkBattlePassPanel::UpdateLevelProgress(const BattlePassProgressSaveData& progress) {
  if (engine::Text* text = _currentLevelText.Get()) text->SetText(engine::Format("{0}", progress.currentLevel));
  if (engine::Text* text = _currentXPText.Get()) text->SetText(engine::Format("{0}", progress.currentXP));
  if (engine::Text* text = _nextLevelXPText.Get()) {
    BattlePassManager* manager = PassManager();
    const int32_t next = manager != nullptr ? manager->GetNextLevelXP(BATTLE_PASS_TYPE_ID, progress.currentLevel) : 0;
    text->SetText(engine::Format("/ {0}", next));
  }
  // The pass gains no experience within a level, so this bar stays empty. Setting it without
  // notification keeps the slider's change listeners from running.
  if (engine::Slider* slider = _currentLevelProgressSlider.Get()) slider->SetValueWithoutNotify(0.0f);
}

void ArkBattlePassPanel::UpdateOverallProgress(const BattlePassProgressSaveData& progress) {
  engine::Slider* slider = _overallProgressSlider.Get();
  // A table that is empty or ends at level 1 gives no range to divide by, so the slider is left
  // alone.
  if (slider == nullptr || _maxLevel <= 1) return;
  // Level 1 is the empty end of the bar and the highest level the full one: with 11 levels, level
  // 1 gives 0, level 6 gives 5/10 = 0.5 and level 11 gives 1. The clamp holds a level outside the
  // table to the ends.
  const float value = static_cast<float>(progress.currentLevel - 1) / static_cast<float>(_maxLevel - 1);
  slider->SetValueWithoutNotify(std::clamp(value, 0.0f, 1.0f));
}

void ArkBattlePassPanel::UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) {
  BattlePassPanelBase::UpdateTrackUnlockStatus(progress);
  if (engine::Text* text = _secondTrackCostText.Get()) {
    text->SetText(progress.isSecondTrackUnlocked
                      ? LocalizationManager::GetLocalizedText("ui_unlocked")
                      : engine::Format("<sprite name=Gem> {0}", SECOND_TRACK_GEM_COST));
  }
  // The price is written only while the track is locked, and an empty label leaves the present
  // text in place, so a price that cannot be had does not blank the button. Index 2 is the third
  // track, as tracks count from zero.
  if (engine::Text* text = _thirdTrackCostText.Get(); text != nullptr && !progress.isThirdTrackUnlocked) {
    const std::string label = StorePriceLabel(BATTLE_PASS_TYPE_ID, 2, false);
    if (!label.empty()) text->SetText(label);
  }
}

void ArkBattlePassPanel::CreateBattlePassItems() {
  BattlePassManager* manager = PassManager();
  engine::RectTransform* content = _battlePassScrollContent.Get();
  if (manager == nullptr || _arkBattlePassData.empty()) return;
  // Old rows are removed only once the manager and the table are there; without either, the rows
  // on screen stay. If the progress, the content or the prefab is missing after this point, the
  // list stays empty.
  CleanupBattlePassItems();
  BattlePassProgressSaveData* progress = manager->GetBattlePassProgress(BATTLE_PASS_TYPE_ID);
  if (progress == nullptr || content == nullptr || !_battlePassItemPrefab) return;
  for (const auto& row : _arkBattlePassData) {
    engine::GameObject* entry = engine::Object::Instantiate(*_battlePassItemPrefab, content);
    auto* item = entry != nullptr ? entry->GetComponent<BattlePassItemComponent>() : nullptr;
    if (item == nullptr) {
      // An instance without the item component could not be set up or tracked in the list, so it
      // is destroyed at once.
      if (entry != nullptr) engine::Object::Destroy(entry);
      continue;
    }
    item->SetupBattlePassItem(BATTLE_PASS_TYPE_ID, row->level, row, progress);
    item->OnRewardItemClicked.Add([](ECurrencyType type, int32_t amount) { BattlePassRewardPopup::ShowItemDetail(type, amount); });
    _battlePassItems.emplace_back(item);
  }
  CheckAvailableBattlePassItem();
}

void ArkBattlePassPanel::UpdateRemainingTime() {
  engine::Text* text = _remainingTimeText.Get();
  if (text == nullptr) return;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  // Without the Ark manager, its season's end or the server clock the time left is unknown.
  if (ark == nullptr || !ark->IsSeasonEndKnown()) {
    text->SetText("--:--:--");
    return;
  }
  const engine::TimeSpan remaining = ark->GetTimeRemaining();
  // A season known to be over shows the expired text; this is kept apart from the unknown end
  // above, which shows dashes.
  if (remaining.TotalSeconds() <= 0.0) {
    text->SetText(LocalizationManager::GetLocalizedText("LocalizationTables", "ui_expired"));
    return;
  }
  text->SetText(TextUtility::FormatRemainingTime(remaining));
}

int64_t ArkBattlePassPanel::GetRemainingTimeForExpiry() const {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  // An unknown end is not an expiry: the pass keeps its rewards until the season is known to end.
  if (ark == nullptr || !ark->IsSeasonEndKnown()) return std::numeric_limits<int64_t>::max();
  // The cast drops the fraction, so 59.9 seconds count as 59.
  return static_cast<int64_t>(ark->GetTimeRemaining().TotalSeconds());
}

void ArkBattlePassPanel::OnTrackUnlocked(int32_t trackIndex) {
  BattlePassPanelBase::OnTrackUnlocked(trackIndex);
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_unlock"));
}

void ArkBattlePassPanel::OnUnlockThirdTrackClicked() {
  if (PassManager() == nullptr || _currentBattlePassTypeID.empty()) return;
  // The track opens from the store's verified completion only, never from the button; a missing
  // product gives "iap_error_product_not_found" and the log of the product id.
  engine::Ref<ArkBattlePassPanel> self(this);
  // The completion may arrive after the panel is gone, so the callback holds a reference it can
  // test instead of a bare pointer. The track is marked unlocked before the redraw, which then
  // shows it as open.
  PurchaseTrack(LogPrefix(), BATTLE_PASS_TYPE_ID, 2, [self] {
    ArkBattlePassPanel* panel = self.Get();
    if (panel == nullptr) return;
    panel->OnTrackUnlocked(2);
    panel->UpdateBattlePassDisplay();
  });
}

void ArkBattlePassPanel::UpdateRedDotStatusInternal() {
  if (RedDotManager* badges = FindManagerQuietly<RedDotManager>()) badges->CheckArkPassRewardAvailability();
}

}  // namespace game
