/*
 * Drives the skin pass tab: it loads the level rows from a JSON text asset, turns them into a
 * level-to-XP table and draws gauges, track buttons and reward entries from both. The season base
 * calls the table preparation before the panel is shown, and the drawing methods return early
 * while there are no rows. An XP change refreshes the existing entries in place and then passes on
 * to the base. The rows, the highest level and the XP table belong together, so replacing the rows
 * means updating the other two as well.
 */
#include "game/meta/passes/ui/SkinPassPanel.h"

#include <algorithm>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/BattlePassDataParser.h"
#include "game/events/kit/EEventType.h"
#include "game/events/shop/EventShopPopup.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/ui/BattlePassItemComponent.h"
#include "game/meta/passes/ui/BattlePassRewardPopup.h"
#include "game/save/SaveRecords.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

// The XP table is built from the held rows, so the load has to come first.
void SkinPassPanel::PrepareLevelTables() {
  LoadSkinBattlePassData();
  CalculateCumulativeXPTable();
}

// Follows the load's sorting and maximum but does not filter nulls, so the rows passed in must all
// be non-null. An empty list gives a maximum level of 0.
void SkinPassPanel::SetRowsForTests(std::vector<std::shared_ptr<SkinBattlePassSO>> rows) {
  _skinBattlePassData.reset();
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
  _maxLevel = rows.empty() ? 0 : rows.back()->level;
  _skinBattlePassData = std::move(rows);
  CalculateCumulativeXPTable();
}

void SkinPassPanel::LoadSkinBattlePassData() {
  // A failed load leaves an engaged empty list, which also stops here, so the asset is not read
  // again after a failure.
  if (_skinBattlePassData) return;
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  std::shared_ptr<const engine::TextAsset> asset =
      resources != nullptr ? resources->LoadResource<engine::TextAsset>(SkinBattlePassSO::TEXT_PATH) : nullptr;
  if (!asset) {
    RLog::LogError("[SkinBattlePassPanel] 스킨 배틀패스 JSON 로드 실패 - JsonFiles/SkinBattlePass");
    _skinBattlePassData.emplace();
    return;
  }
  std::vector<std::shared_ptr<SkinBattlePassSO>> rows = BattlePassDataParser::ParseSkinBattlePassJson(asset->textWithoutBom());
  rows.erase(std::remove(rows.begin(), rows.end(), nullptr), rows.end());
  if (rows.empty()) {
    RLog::LogError("[SkinBattlePassPanel] 스킨 배틀패스 데이터 파싱 실패 - 데이터가 비어있음");
    _skinBattlePassData.emplace();
    return;
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
  // The maximum is the highest level, not the row count: levels 1, 2 and 5 give 5. It is read
  // before the rows are moved away.
  _maxLevel = rows.back()->level;
  _skinBattlePassData = std::move(rows);
}

// Each row's XP is already the pass total for its level, so nothing is summed: 100 at level 2 and
// 250 at level 3 are stored as they are. Levels below 1 fold into 1, negative XP becomes 0, and of
// rows sharing a level the last one wins.
void SkinPassPanel::CalculateCumulativeXPTable() {
  _cumulativeXPTable.clear();
  _cumulativeXPTable[0] = 0;
  if (!_skinBattlePassData) return;
  for (const auto& row : *_skinBattlePassData)
    _cumulativeXPTable[std::max(1, row->level)] = std::max(0, row->battlePassLevelXP);
}

// Level 1 and below start at 0 whatever the table holds. Levels past the maximum reuse the
// maximum's threshold, and a level missing in between reads as 0.
int32_t SkinPassPanel::GetCumulativeXP(int32_t level) const {
  if (level <= 1) return 0;
  if (const auto it = _cumulativeXPTable.find(level); it != _cumulativeXPTable.end()) return it->second;
  if (level > _maxLevel) {
    const auto max = _cumulativeXPTable.find(_maxLevel);
    return max != _cumulativeXPTable.end() ? max->second : 0;
  }
  return 0;
}

std::string SkinPassPanel::GetBattlePassTitle() const {
  return LocalizationManager::GetLocalizedText("skin_pass_name");
}

void SkinPassPanel::SetupButtons() {
  SeasonBattlePassPanel::SetupButtons();
  if (engine::Button* button = _exchangeShopButton.Get()) {
    // Clearing this panel's own listeners first keeps a repeated setup from opening the shop
    // several times per tap.
    button->onClick.RemoveAll(this);
    // The base's bindings sit on other buttons; this one carries only the shop.
    button->onClick.Add(this, [this] { ShowExchangeShopPopup(); });
  }
}

void SkinPassPanel::ShowExchangeShopPopup() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<EventShopPopup>(UIParams{EEventType::SkinPass});
}

void SkinPassPanel::UpdateProgressInfo(BattlePassProgressSaveData& progress) {
  if (_currentLevelText) _currentLevelText->SetText(engine::Format("{0}", progress.currentLevel));
  UpdateLevelProgress(progress);
  UpdateOverallProgress(progress);
}

// With thresholds of 100 at level 2 and 250 at level 3, a level 2 pass holding 160 XP has a span
// of 150: the slider stands at 60/150 = 0.4, the text reads "60/150" and 90 XP remain. At the
// maximum level the slider is full and the next-level text is "MAX".
void SkinPassPanel::UpdateLevelProgress(BattlePassProgressSaveData& progress) {
  if (!_skinBattlePassData || _skinBattlePassData->empty()) return;
  const bool belowMax = progress.currentLevel < _maxLevel;
  const int32_t from = GetCumulativeXP(progress.currentLevel);
  const int32_t to = belowMax ? GetCumulativeXP(progress.currentLevel + 1) : from;
  if (_nextLevelXPText) {
    _nextLevelXPText->SetText(belowMax ? LocalizationManager::GetLocalizedTextFormat("next_level_remaining",
                                                                                     std::max(0, to - progress.currentXP))
                                       : std::string("MAX"));
  }
  // The span is at least 1, so two levels with the same threshold cannot cause a division by zero.
  const int32_t span = to - from < 2 ? 1 : to - from;
  if (_currentLevelProgressSlider) {
    const float value =
        belowMax ? std::clamp(static_cast<float>(std::max(0, progress.currentXP - from)) / static_cast<float>(span), 0.0f, 1.0f)
                 : 1.0f;
    _currentLevelProgressSlider->SetValueWithoutNotify(value);
  }
  if (_currentXPText) _currentXPText->SetText(engine::Format("{0}/{1}", progress.currentXP - from, span));
}

void SkinPassPanel::UpdateOverallProgress(BattlePassProgressSaveData& progress) {
  if (!_overallProgressSlider || !_skinBattlePassData || _skinBattlePassData->empty()) return;
  // Measures pass XP against the last level's threshold: 125 of 500 gives 0.25. A total below 1
  // shows a full bar instead of dividing by zero.
  const int32_t total = GetCumulativeXP(_maxLevel);
  _overallProgressSlider->SetValueWithoutNotify(
      total >= 1 ? std::clamp(static_cast<float>(progress.currentXP) / static_cast<float>(total), 0.0f, 1.0f) : 1.0f);
}

void SkinPassPanel::UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) {
  const bool unlocked[] = {progress.isSecondTrackUnlocked, progress.isThirdTrackUnlocked};
  for (int32_t track = 1; track <= 2; ++track) {
    // Tracks count from 0 with the free one first, so track 1 is the second track and its flag
    // sits at index 0.
    const std::string label = StorePriceLabel(_currentBattlePassTypeID, track, unlocked[track - 1]);
    DrawTrackButton(track, unlocked[track - 1], label);
  }
}

void SkinPassPanel::CreateBattlePassItems() {
  BattlePassManager* manager = PassManager();
  engine::RectTransform* content = _battlePassScrollContent.Get();
  if (content == nullptr || !_battlePassItemPrefab || !_skinBattlePassData || _skinBattlePassData->empty() ||
      manager == nullptr)
    return;
  // Old entries are removed only after the checks above, so a missing prefab, row list or manager
  // leaves them standing. A missing progress record is noticed after the removal and leaves the
  // list empty.
  CleanupBattlePassItems();
  BattlePassProgressSaveData* progress = manager->GetBattlePassProgress(_currentBattlePassTypeID);
  if (progress == nullptr) return;
  for (const auto& row : *_skinBattlePassData) {
    engine::GameObject* entry = engine::Object::Instantiate(*_battlePassItemPrefab, content);
    auto* item = entry != nullptr ? entry->GetComponent<BattlePassItemComponent>() : nullptr;
    if (item == nullptr) {
      RLog::LogError("[SkinBattlePassPanel] BattlePassItemComponent를 찾을 수 없습니다");
      // The clone is already parented to the scroll content, so it is destroyed here or it would
      // stay there as a dead entry. The remaining rows are still built.
      if (entry != nullptr) engine::Object::Destroy(entry);
      continue;
    }
    item->SetupBattlePassItem(_currentBattlePassTypeID, row->level, row, progress);
    if (ShowsItemDetails())
      item->OnRewardItemClicked.Add([](ECurrencyType type, int32_t amount) { BattlePassRewardPopup::ShowItemDetail(type, amount); });
    _battlePassItems.emplace_back(item);
  }
}

void SkinPassPanel::OnBattlePassXPChanged(const std::string& passTypeId, int32_t newXp, int32_t newLevel) {
  // Changes to other passes are ignored, since the entries here show the skin pass alone.
  if (passTypeId != SKIN_BATTLE_PASS_TYPE_ID) return;
  UpdateItemsProgress();
  SeasonBattlePassPanel::OnBattlePassXPChanged(passTypeId, newXp, newLevel);
}

void SkinPassPanel::UpdateItemsProgress() {
  BattlePassManager* manager = PassManager();
  // The record is fetched afresh for each refresh, so the entries are not updated from a pointer
  // kept since they were built.
  BattlePassProgressSaveData* progress = manager != nullptr ? manager->GetBattlePassProgress(_currentBattlePassTypeID) : nullptr;
  if (progress == nullptr) return;
  for (const auto& item : _battlePassItems)
    if (item) item->UpdateProgress(progress);
}

}  // namespace game
