/*
 * Fills a popup with an untiered horde ranking: showcase panels, a created row per ranked entry,
 * the player's own row and a tab of reward bands. Opened shows the loading texts and calls the
 * base's StartFlow; the overrides LoadLiveAsync, ApplyPreviousSeason and FillRewardTab supply the
 * content. Created objects are tracked in _createdSlots and _createdRewardSlots, which
 * CleanupOwnUI destroys, so a new kind of row has to be tracked as well. LoadLiveAsync resumes
 * after a wait and must check that its popup and its opening still stand before it touches them.
 */
#include "game/social/rankings/HordeLegacyRankingPopup.h"

#include <algorithm>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/horde/ui/HordeScreenHelpers.h"
#include "game/social/rankings/HordeRankingSlots.h"
#include "game/social/rankings/RankingManager.h"

namespace game {

namespace {

// Objects that are already gone leave an empty reference and are skipped; the list is emptied
// afterwards, so a second call does nothing.
void HordeLegacyDestroyAll(std::vector<engine::Ref<engine::GameObject>>& objects) {
  for (const engine::Ref<engine::GameObject>& ref : objects)
    if (engine::GameObject* go = ref.Get()) engine::Object::Destroy(go);
  objects.clear();
}

// Counts references that still reach an object, so a row destroyed elsewhere drops out of the
// number although its entry remains in the list.
size_t HordeLegacyCountAlive(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  size_t count = 0;
  for (const auto& ref : objects) count += ref ? 1 : 0;
  return count;
}

}  // namespace

// The texts fill SharedLogTexts by position, so their order must follow its fields; a text put in
// the middle would shift the ones after it. The static is built once, which keeps the returned
// reference valid.
const HordeRankingPopupBase::SharedLogTexts& HordeLegacyRankingPopup::SharedTexts() const {
  // This screen says nothing of a missing tab button or showcase panel.
  static const SharedLogTexts texts{
      "[HordeLegacyRankingPopup] TopRankPanel 배열이 할당되지 않았습니다.",
      "",
      "",
      "[HordeLegacyRankingPopup] SetTopRankerPanel: topRankPanel 배열이 null입니다.",
      {"", "", ""},
      "[HordeLegacyRankingPopup] SetTopRankerPanel에서 오류 발생 ",
      "[HordeLegacyRankingPopup] ConvertToRankingItem 변환 중 오류: ",
      "[HordeLegacyRankingPopup] SetTopRankerPanel: RankingItem 변환에 실패했습니다.",
      "[HordeLegacyRankingPopup] 이전 시즌 랭킹 아이템 처리 중 오류 ",
      "[HordeLegacyRankingPopup] MyHordeRankDisplaySlotPrefab이 Inspector에서 할당되지 않았습니다.",
      "[HordeLegacyRankingPopup] MyHordeRankDisplaySlotPrefab이 Inspector에서 할당되지 않았습니다.",
      "[HordeLegacyRankingPopup] MyRankingTransform이 설정되지 않았습니다.",
      "[HordeLegacyRankingPopup] HordeRankingDisplaySlot 컴포넌트를 찾을 수 없습니다.",
      "[HordeLegacyRankingPopup] UIManager를 찾을 수 없습니다.",
      "[HordeLegacyRankingPopup] 일별 점수 툴팁 표시 중 오류 발생: ",
      "[HordeLegacyRankingPopup] UIManager를 찾을 수 없습니다.",
      "[HordeLegacyRankingPopup] 팝업 닫기 중 오류 발생: ",
      "[HordeLegacyRankingPopup] 호드 랭킹 UI 정리 중 오류 발생: ",
  };
  return texts;
}

void HordeLegacyRankingPopup::OnCreate() {
  HordeRankingPopupBase::OnCreate();
  // Zero scale keeps the container invisible until Opened sets it back to 1.
  if (engine::GameObject* container = _popupContainer.Get()) container->transform()->SetLocalScale({0.0f, 0.0f});
  if (engine::GameObject* panel = _rankingRulesPanel.Get()) panel->SetActive(false);
}

void HordeLegacyRankingPopup::Opened(const UIParams& param) {
  HordeRankingPopupBase::Opened(param);
  // The container is scaled back on every opening: the popup plays no opening animation.
  if (engine::GameObject* container = _popupContainer.Get()) container->transform()->SetLocalScale({1.0f, 1.0f});
  ShowStatus(_rankingStatusText.Get(), horde_ui::Localized("loading_horde_ranking_data"));
  ShowStatus(_myRankingStatusText.Get(), horde_ui::Localized("loading_my_ranking"));
  StartFlow();
}

void HordeLegacyRankingPopup::RegisterOwnEvents() {
  // Registered under this object so that UnregisterOwnEvents can remove them by owner; a button
  // added here must join the list there too.
  if (engine::Button* b = _rankingRulesButton.Get()) b->onClick.Add(this, [this] { OpenRankingRulesPanel(); });
  if (engine::Button* b = _rankingRulesPanelCloseButton.Get()) b->onClick.Add(this, [this] { CloseRankingRulesPanel(); });
  if (engine::Button* b = _rankingRulesPanelBackground.Get()) b->onClick.Add(this, [this] { CloseRankingRulesPanel(); });
}

void HordeLegacyRankingPopup::UnregisterOwnEvents() {
  for (engine::Button* b : {_rankingRulesButton.Get(), _rankingRulesPanelCloseButton.Get(), _rankingRulesPanelBackground.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void HordeLegacyRankingPopup::CleanupOwnUI() {
  HordeLegacyDestroyAll(_createdSlots);
  HordeLegacyDestroyAll(_createdRewardSlots);
  if (_hordeRankingItems) _hordeRankingItems->clear();
  _hordeRankingItems.reset();
  _rewardDataList.clear();
}

void HordeLegacyRankingPopup::SwitchTab(TabType tab) {
  // When ApplyTab returns false the rules button stays as it is; otherwise it shows on the ranking
  // tab only.
  if (!ApplyTab(tab)) return;
  if (engine::Button* b = _rankingRulesButton.Get()) b->gameObject()->SetActive(tab == TabType::Ranking);
}

void HordeLegacyRankingPopup::OpenRankingRulesPanel() {
  if (engine::GameObject* panel = _rankingRulesPanel.Get()) panel->SetActive(true);
}

void HordeLegacyRankingPopup::CloseRankingRulesPanel() {
  if (engine::GameObject* panel = _rankingRulesPanel.Get()) panel->SetActive(false);
}

engine::Task<> HordeLegacyRankingPopup::LoadLiveAsync(int32_t generation) {
  // The popup can be destroyed during the wait below; this reference then reads as empty, which
  // the bare pointer could not tell.
  engine::Ref<HordeLegacyRankingPopup> self(this);
  try {
    RankingManager* manager = FindManagerQuietly<RankingManager>();
    if (manager == nullptr) {
      RLog::LogError(Log("RankingManager를 찾을 수 없습니다."));
      ShowStatus(_rankingStatusText.Get(), horde_ui::Localized("horde_ranking_failed"));
      co_return;
    }
    engine::Task<> load = manager->StartLoadHordeRankingInfoAsync();
    co_await load;
    // A reload that ends after its opening closed (or the popup opened again) is not this view's.
    if (!self || !IsCurrentOpening(generation)) co_return;
    // Looked up again because the pointer from before the wait may no longer be valid.
    manager = FindManagerQuietly<RankingManager>();
    if (manager == nullptr) co_return;
    if (manager->HordeRankingLoadFailed()) {
      // The manager still holds an older list: say that the reload failed rather than show it.
      ShowStatus(_rankingStatusText.Get(), horde_ui::Localized("horde_ranking_failed"));
      ShowStatus(_myRankingStatusText.Get(), horde_ui::Localized("ranking_data_failed"));
      co_return;
    }
    _hordeRankingItems = manager->GetHordeRankingData();
    if (!_hordeRankingItems || _hordeRankingItems->empty()) {
      ShowStatus(_rankingStatusText.Get(), horde_ui::Localized("horde_ranking_failed"));
      co_return;
    }
    HideStatus(_rankingStatusText.Get());
    for (const HordeRankingItem& entry : *_hordeRankingItems) {
      try {
        // Ranks 1 to 3 go to the showcase and get a list row as well; the try around each entry
        // lets a bad one be logged while the rest go on.
        if (entry.rank < 4) SetTopRankerPanel(entry);
        CreateListRow(entry);
      } catch (const std::exception& e) {
        RLog::LogError(Log("호드 랭킹 아이템 처리 중 오류 (Rank: " + std::to_string(entry.rank) + "): " + e.what()));
      }
    }
    // Reads the manager's own rank and day scores, so it has to come after a successful reload.
    SetLiveOwnRow();
  } catch (const std::exception& e) {
    RLog::LogError(Log("호드 랭킹 데이터 로딩 중 오류 발생: ") + e.what());
    if (self) ShowStatus(_rankingStatusText.Get(), horde_ui::Localized("horde_ranking_failed"));
  }
}

void HordeLegacyRankingPopup::CreateListRow(const HordeRankingItem& entry) {
  engine::Transform* content = _rankingScrollContent.Get();
  if (!_hordeRankDisplaySlotPrefab || content == nullptr) return;
  try {
    engine::GameObject* row = engine::Object::Instantiate(*_hordeRankDisplaySlotPrefab, content);
    if (row == nullptr) return;
    auto* slot = row->GetComponent<HordeRankingDisplaySlot>();
    if (slot == nullptr) {
      RLog::LogError(Log("HordeRankingDisplaySlot 컴포넌트를 찾을 수 없습니다."));
      engine::Object::Destroy(row);
      return;
    }
    // Recorded before Init, so that a row whose Init throws is still destroyed by CleanupOwnUI. A
    // row without the slot component never gets here; it was destroyed above.
    _createdSlots.emplace_back(row);
    row->SetActive(true);
    slot->Init(entry);
  } catch (const std::exception& e) {
    RLog::LogError(Log("호드 랭킹 슬롯 생성 중 오류 (Rank: " + std::to_string(entry.rank) + "): " + e.what()));
  }
}

void HordeLegacyRankingPopup::SetLiveOwnRow() {
  RankingManager* manager = FindManagerQuietly<RankingManager>();
  if (manager == nullptr) {
    RLog::LogError(Log("RankingManager가 null입니다."));
    ShowStatus(_myRankingStatusText.Get(), horde_ui::Localized("ranking_data_failed"));
    return;
  }
  const int32_t rank = manager->GetMyHordeRanking();
  // Missing day scores count as an empty list, which gives a ranked player a total of 0.
  const std::vector<HordeDailyScore> scores = manager->GetMyHordeDailyScores().value_or(std::vector<HordeDailyScore>{});
  if (rank <= 0) {
    ShowStatus(_myRankingStatusText.Get(), horde_ui::Localized("my_ranking_not_found"));
    return;
  }
  int32_t score = 0;
  // A locked day carries -1 and must not be added: 1200, 800 and -1 give 2000, not 1999.
  for (const HordeDailyScore& day : scores)
    if (day.score >= 0) score += day.score;
  ShowOwnRow(rank, score, 0, scores, Log("내 호드 랭킹 슬롯 생성 중 오류 발생: "), false);
}

void HordeLegacyRankingPopup::ApplyPreviousSeason() {
  // The base prepares the finished season's list and calls back for its entries, which get the
  // same rows as in live mode. The own row then comes from _overrideMyRankInfo, with no day scores
  // to pass on.
  PreparePreviousSeasonList([this](const HordeRankingItem& entry) { CreateListRow(entry); });
  if (!_overrideMyRankInfo || _overrideMyRankInfo->rank <= 0) {
    ShowStatus(_myRankingStatusText.Get(), horde_ui::Localized("my_ranking_not_found"));
    return;
  }
  ShowOwnRow(_overrideMyRankInfo->rank, _overrideMyRankInfo->score, 0, {}, Log("이전 시즌 내 랭킹 슬롯 생성 중 오류 발생: "),
             true);
}

std::vector<std::shared_ptr<const HordeRankRewardData>> HordeLegacyRankingPopup::CollectRewardRows() {
  std::vector<std::shared_ptr<const HordeRankRewardData>> rows;
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  if (horde == nullptr) return rows;
  int32_t rank = 1;
  for (int32_t step = 0; step < MAX_REWARD_BANDS; ++step) {
    std::shared_ptr<const HordeRankRewardData> row = horde->GetRankRewardData(rank);
    if (!row) break;
    const bool seen = std::any_of(rows.begin(), rows.end(), [&row](const auto& kept) {
      return kept->rankingCutline == row->rankingCutline;
    });
    if (seen) break;
    rows.push_back(row);
    rank = row->rankingCutline + 1;
  }
  // FillRewardTab takes the following element as the next band, so the order has to hold even if
  // the walk met the cut lines out of order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a->rankingCutline < b->rankingCutline; });
  return rows;
}

void HordeLegacyRankingPopup::FillRewardTab() {
  try {
    if (FindManagerQuietly<HordeDungeonManager>() == nullptr) {
      RLog::LogError(Log("HordeDungeonManager를 찾을 수 없습니다."));
      return;
    }
    _rewardDataList = CollectRewardRows();
    if (_rewardDataList.empty()) return;
    engine::Transform* content = _rewardScrollContent.Get();
    if (content == nullptr || !_hordeRankRewardSlotPrefab) {
      RLog::LogError(Log("_rewardScrollContent 또는 _hordeRankRewardSlotPrefab이 설정되지 않았습니다."));
      return;
    }
    // Old bands go only once the data, the content and the prefab are known to be there; without
    // this step a second fill would add the bands again.
    HordeLegacyDestroyAll(_createdRewardSlots);
    for (size_t i = 0; i < _rewardDataList.size(); ++i) {
      const auto& row = _rewardDataList[i];
      const int32_t next = i + 1 < _rewardDataList.size() ? _rewardDataList[i + 1]->rankingCutline : 0;
      try {
        engine::GameObject* band = engine::Object::Instantiate(*_hordeRankRewardSlotPrefab, content);
        if (band == nullptr) continue;
        auto* slot = band->GetComponent<HordeRankRewardSlot>();
        if (slot == nullptr) {
          RLog::LogError(Log("HordeRankRewardSlot 컴포넌트를 찾을 수 없습니다."));
          engine::Object::Destroy(band);
          continue;
        }
        _createdRewardSlots.emplace_back(band);
        slot->Init(row, next);
      } catch (const std::exception& e) {
        RLog::LogError(Log("보상 슬롯 생성 중 오류 (Cutline: " + std::to_string(row->rankingCutline) + "): " + e.what()));
      }
    }
  } catch (const std::exception& e) {
    RLog::LogError(Log("보상 탭 데이터 로드 중 오류: ") + e.what());
  }
}

size_t HordeLegacyRankingPopup::ListRowCount() const { return HordeLegacyCountAlive(_createdSlots); }
size_t HordeLegacyRankingPopup::RewardBandCount() const { return HordeLegacyCountAlive(_createdRewardSlots); }

}  // namespace game
