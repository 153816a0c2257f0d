/*
 * Loads the stage ranking when the popup opens and builds its rows, the panels of the top ranks
 * and the player's own row. Each opening gets a new cancellation source and starts CashingData,
 * which waits for RankingManager and then fills the list. Closing or destroying cancels that load
 * first, then removes the button handlers and destroys the rows. The created rows, from both the
 * list and the player's own entry, are tracked in _createdSlots, so one cleanup covers them all.
 */
#include "game/social/rankings/RankingInfoPopup.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/social/SocialUi.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/social/rankings/RankingDisplaySlot.h"
#include "game/social/rankings/RankingManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {
namespace {

using social_ui::SetShown;
using social_ui::TableText;


}  // namespace

void RankingInfoPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Kept for reuse: the loading texts are set once, at this first creation.
  uiOptions.isDestroyOnHide = false;
  // Starts with a finished task, so the member holds a valid one before the first load begins.
  _pendingLoad = engine::CompletedTask();
  InitializeUI();
}

void RankingInfoPopup::InitializeUI() {
  // The container is scaled to zero here and back to one in Opened, so it stays invisible until
  // the popup is really opened.
  if (engine::GameObject* container = _popupContainer.Get()) container->transform()->SetLocalScale({0.0f, 0.0f});
  SetShown(_rankingRulesPanel.Get(), false);
  ShowStatus(_rankingStatusText.Get(), _rankingStatusOverlay.Get(), TableText("loading_ranking_data"));
  // The player's own status has no overlay, hence the null.
  ShowStatus(_myRankingStatusText.Get(), nullptr, TableText("loading_my_ranking"));
  if (topRankPanel.empty()) RLog::LogError(std::string(LOG_TAG) + "topRankPanel이 설정되지 않았습니다.");
}

void RankingInfoPopup::ShowStatus(engine::Text* text, engine::GameObject* overlay, const std::string& message) {
  if (text != nullptr) {
    text->SetText(message);
    SetShown(text, true);
  }
  SetShown(overlay, true);
}

void RankingInfoPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (engine::GameObject* container = _popupContainer.Get()) container->transform()->SetLocalScale({1.0f, 1.0f});
  RegisterEvents();
  // A load left from an earlier opening is cancelled before its source is replaced; otherwise it
  // could resume later and add its rows to the new list.
  CancelAsyncOperation();
  _cts.emplace();
  _pendingLoad = CashingData(_cts->Token());
}

// Cancelling comes before the cleanup so that a load still waiting sees the cancelled token when
// it resumes and adds no rows to a closed popup.
void RankingInfoPopup::Closed(const UIParams& param) {
  CancelAsyncOperation();
  UnregisterEvents();
  CleanupUI();
  UIBase::Closed(param);
}

// Repeats the steps of Closed for a popup that is destroyed while open. After a normal close they
// find no source and no rows left.
void RankingInfoPopup::OnDestroy() {
  CancelAsyncOperation();
  UnregisterEvents();
  CleanupUI();
  UIBase::OnDestroy();
}

void RankingInfoPopup::RegisterEvents() {
  // Handlers are removed before they are added, so opening twice without a close between does not
  // make one tap run a handler twice.
  UnregisterEvents();
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, [this] { ClosePopup(); });
  if (engine::Button* b = _backgroundCloseButton.Get()) b->onClick.Add(this, [this] { ClosePopup(); });
  if (engine::Button* b = _rankingRulesButton.Get()) b->onClick.Add(this, [this] { OpenRankingRulesPanel(); });
  if (engine::Button* b = _rankingRulesPanelCloseButton.Get()) b->onClick.Add(this, [this] { CloseRankingRulesPanel(); });
  if (engine::Button* b = _rankingRulesPanelBackground.Get()) b->onClick.Add(this, [this] { CloseRankingRulesPanel(); });
}

void RankingInfoPopup::UnregisterEvents() {
  for (const engine::Ref<engine::Button>& ref :
       {_closeButton, _backgroundCloseButton, _rankingRulesButton, _rankingRulesPanelCloseButton,
        _rankingRulesPanelBackground}) {
    if (engine::Button* b = ref.Get()) b->onClick.RemoveAll(this);
  }
}

void RankingInfoPopup::CancelAsyncOperation() {
  // The source exists only from Opened until the next cancel, so repeated calls are harmless.
  if (!_cts) return;
  _cts->Cancel();
  _cts->Dispose();
  _cts.reset();
}

// Has one suspension point, the wait for the manager's load. Failures are handled at three levels:
// a single entry, the player's own row, and the load as a whole, so that a failure in one entry or
// in the own row leaves the rest of the list standing.
engine::Task<> RankingInfoPopup::CashingData(engine::CancellationToken token) {
  bool shownData = false;
  try {
    RankingManager* manager = FindManagerQuietly<RankingManager>();
    if (manager == nullptr) {
      RLog::LogError(std::string(LOG_TAG) + "RankingManager를 찾을 수 없습니다.");
      ShowStatus(_rankingStatusText.Get(), _rankingStatusOverlay.Get(), TableText("ranking_data_failed"));
      co_return;
    }
    engine::Task<> load = manager->StartLoadRankingInfoAsync();
    co_await load;
    // The popup may have been closed or destroyed during the wait, so this comes before any member
    // is touched.
    if (token.IsCancellationRequested() || IsDestroyed()) co_return;
    // Looked up again because the manager may have gone away during the wait, which would leave
    // the earlier pointer dangling.
    manager = FindManagerQuietly<RankingManager>();
    if (manager == nullptr) co_return;
    rankingItems = manager->GetNormalStageRankingData();
    if (rankingItems && !rankingItems->empty()) {
      // Set before the rows are built, so that a later error does not put the failure text over a
      // list that is already visible.
      shownData = true;
      SetShown(_rankingStatusText.Get(), false);
      SetShown(_rankingStatusOverlay.Get(), false);
      const std::vector<std::string> likedIds = manager->GetLikedUserIds();
      for (const RankingItem& item : *rankingItems) {
        // The handler sits inside the loop: an entry that throws is logged with its rank and the
        // next one is still processed.
        try {
          // Ranks 1 to 3 appear twice, in a top panel and as a row in the list.
          if (item.rank < 4) SetTopRankerPanel(item, likedIds);
          SetRankingSlotToScrollContent(item);
        } catch (const std::exception& e) {
          RLog::LogError(std::string(LOG_TAG) + "랭킹 아이템 처리 중 오류 (Rank: " + std::to_string(item.rank) +
                         "): " + e.what());
          RLog::LogError(std::string(LOG_TAG) + "상세 스택 트레이스: (none)");
        }
      }
    } else {
      // Shown again, not only rewritten: the status was hidden by the previous closing.
      ShowStatus(_rankingStatusText.Get(), _rankingStatusOverlay.Get(), TableText("ranking_data_failed"));
    }
    if (token.IsCancellationRequested() || IsDestroyed()) co_return;
    try {
      SetMyRankingSlot(manager->GetMyStageRankingData());
    } catch (const std::exception& e) {
      RLog::LogError(std::string(LOG_TAG) + "내 랭킹 슬롯 설정 중 오류 발생: " + e.what());
      ShowStatus(_myRankingStatusText.Get(), nullptr, TableText("my_ranking_load_failed"));
    }
  } catch (const engine::OperationCanceled&) {
    co_return;
  } catch (const std::exception& e) {
    // An error that arrives after closing is dropped without a log or a status text.
    if (token.IsCancellationRequested() || IsDestroyed()) co_return;
    RLog::LogError(std::string(LOG_TAG) + "랭킹 데이터 로딩 중 전체 오류 발생: " + e.what());
    if (!shownData && _rankingStatusText && _rankingStatusOverlay)
      ShowStatus(_rankingStatusText.Get(), _rankingStatusOverlay.Get(), TableText("ranking_data_failed"));
  }
}

void RankingInfoPopup::SetTopRankerPanel(const RankingItem& item, const std::vector<std::string>& likedIds) {
  if (topRankPanel.empty()) {
    RLog::LogError(std::string(LOG_TAG) + "topRankPanel이 설정되지 않았습니다.");
    return;
  }
  // Rank 1 uses panel 0 and rank 3 uses panel 2. A rank of 0 or less also uses panel 0, which
  // keeps the subtraction from wrapping to a huge unsigned index.
  const size_t index = item.rank <= 1 ? 0 : static_cast<size_t>(item.rank - 1);
  BaseTopRankSlot* panel = index < topRankPanel.size() ? topRankPanel[index].Get() : nullptr;
  if (panel == nullptr) {
    RLog::LogError(std::string(LOG_TAG) + "topRankPanel[" + std::to_string(index) + "]이 없습니다.");
    return;
  }
  panel->gameObject()->SetActive(true);
  panel->Init(item, likedIds);
}

bool RankingInfoPopup::CreateRow(const engine::GameObjectTemplate& prefab, engine::Transform* parent,
                                 const RankingItem& item) {
  engine::GameObject* row = engine::Object::Instantiate(prefab, parent);
  // Recorded before Init runs, so a row whose Init throws is still destroyed by CleanupUI. In the
  // failure branch below, pop_back removes exactly this entry because nothing was added since.
  _createdSlots.emplace_back(row);
  auto* slot = row->GetComponent<RankingDisplaySlot>();
  if (slot == nullptr) {
    RLog::LogError(std::string(LOG_TAG) + "RankingDisplaySlot 컴포넌트를 찾을 수 없습니다.");
    engine::Object::Destroy(row);
    _createdSlots.pop_back();
    return false;
  }
  slot->Init(item);
  return true;
}

void RankingInfoPopup::SetRankingSlotToScrollContent(const RankingItem& item) {
  engine::Transform* content = _rankingScrollContent.Get();
  if (!_rankDisplaySlotPrefab || content == nullptr) {
    RLog::LogError(std::string(LOG_TAG) + "랭킹 슬롯 프리팹 또는 스크롤 콘텐츠가 없습니다. (Rank: " +
                   std::to_string(item.rank) + ")");
    return;
  }
  CreateRow(*_rankDisplaySlotPrefab, content, item);
}

// Each way of having no row is treated separately: no entry shows the not-found text, a missing
// prefab shows a setup error, and a missing parent is only logged.
void RankingInfoPopup::SetMyRankingSlot(const std::optional<RankingItem>& myItem) {
  if (!myItem) {
    ShowStatus(_myRankingStatusText.Get(), nullptr, TableText("my_ranking_not_found"));
    return;
  }
  if (!_myRankDisplaySlotPrefab) {
    RLog::LogError(std::string(LOG_TAG) + "내 랭킹 슬롯 프리팹이 설정되지 않았습니다.");
    ShowStatus(_myRankingStatusText.Get(), nullptr, "UI 설정 오류");
    return;
  }
  engine::Transform* parent = _myRankingTransform.Get();
  if (parent == nullptr) {
    RLog::LogError(std::string(LOG_TAG) + "MyRankingTransform이 설정되지 않았습니다.");
    return;
  }
  try {
    // The status is hidden before the row is created, so the handler below has to show it again
    // with the error text.
    SetShown(_myRankingStatusText.Get(), false);
    CreateRow(*_myRankDisplaySlotPrefab, parent, *myItem);
  } catch (const std::exception& e) {
    RLog::LogError(std::string(LOG_TAG) + "내 랭킹 슬롯 생성 중 오류 발생: " + e.what());
    ShowStatus(_myRankingStatusText.Get(), nullptr, "랭킹 표시 오류");
  }
}

void RankingInfoPopup::ClosePopup() {
  AudioUtils::PlayButtonClick();
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) {
    RLog::LogError(std::string(LOG_TAG) + "UIManager를 찾을 수 없습니다. 팝업을 닫을 수 없습니다.");
    return;
  }
  ui->Hide(this);
}

void RankingInfoPopup::OpenRankingRulesPanel() { SetShown(_rankingRulesPanel.Get(), true); }
void RankingInfoPopup::CloseRankingRulesPanel() { SetShown(_rankingRulesPanel.Get(), false); }

size_t RankingInfoPopup::CreatedSlotCount() const {
  size_t count = 0;
  // Counts only entries whose object still exists, so the result can be smaller than the list.
  for (const auto& slot : _createdSlots) count += slot ? 1 : 0;
  return count;
}

void RankingInfoPopup::CleanupUI() {
  // Exceptions are caught here so that Closed and OnDestroy still reach their base class calls.
  try {
    for (const engine::Ref<engine::GameObject>& slot : _createdSlots) {
      if (engine::GameObject* row = slot.Get()) engine::Object::Destroy(row);
    }
    // Emptying the list lets the cleanup run again on destruction without handling the same rows
    // twice.
    _createdSlots.clear();
    if (rankingItems) rankingItems->clear();
    SetShown(_rankingStatusText.Get(), false);
    SetShown(_rankingStatusOverlay.Get(), false);
    SetShown(_myRankingStatusText.Get(), false);
  } catch (const std::exception& e) {
    RLog::LogError(std::string(LOG_TAG) + "UI 정리 중 오류 발생: " + e.what());
  }
}

}  // namespace game
