/*
 * Shows the daily quest popup and keeps its rows in step with DailyQuestManager. Opening
 * subscribes to the quest events, throws away old rows and builds one per quest in sorted order,
 * starting each row's slide before the popup's own opening animation. Each quest event ends in
 * RefreshAll, which redraws the rows and either reorders them or leaves that to the last slide to
 * finish. `_animatingItemCount` and `_pendingReorder` carry that hand-over, and `_subscribed`
 * keeps subscribing and unsubscribing paired however the screen goes away.
 */
#include "game/progress/quests/ui/DailyQuestUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/progress/quests/ui/DailyQuestItemUI.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/animation/PopupListAnimations.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

void DailyQuestUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.Add(this, [this] { CloseUI(); });
  if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { CloseUI(); });
}

// Button handlers and tweens hold on to this screen or its parts, so they are removed before those
// parts go. The two tween targets are the ones the opening and closing animations are given.
void DailyQuestUI::OnDestroy() {
  Unsubscribe();
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.RemoveAll(this);
  if (engine::Button* button = _closeButton.Get()) button->onClick.RemoveAll(this);
  if (engine::CanvasGroup* group = _canvasGroup.Get()) engine::Tweens::Kill(group);
  if (engine::Transform* body = _popupBody.Get()) engine::Tweens::Kill(body);
}

void DailyQuestUI::CloseUI() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// Lower numbers sort first. The login quest gets 0 before isCompleted is looked at, but after the
// claimed check, so claiming it still moves it to the end.
int32_t DailyQuestUI::Priority(const DailyQuestData& quest, DailyQuestManager& manager) {
  const DailyQuestProgress* entry = manager.GetQuestProgress(quest.questID);
  if (entry == nullptr) return 2;
  if (entry->isRewardClaimed) return 3;
  if (quest.questCondition == EDailyQuestCondition::LoginDaily) return 0;
  return entry->isCompleted ? 0 : 2;
}

// Each comparison asks the manager for live progress, so the result holds only for this moment;
// callers sort again rather than keep it.
std::vector<DailyQuestData> DailyQuestUI::SortedQuests(DailyQuestManager& manager) {
  std::vector<DailyQuestData> quests = manager.ActiveQuests();
  std::stable_sort(quests.begin(), quests.end(), [&manager](const DailyQuestData& a, const DailyQuestData& b) {
    return Priority(a, manager) < Priority(b, manager);
  });
  return quests;
}

// The flag makes a second opening harmless: without it every event would be handled twice.
void DailyQuestUI::Subscribe() {
  if (_subscribed) return;
  auto& broker = MessageBroker();
  broker.Subscribe<DailyQuestProgressEventData>(this, &DailyQuestUI::HandleProgress);
  broker.Subscribe<DailyQuestCompletedEventData>(this, &DailyQuestUI::HandleCompleted);
  broker.Subscribe<DailyQuestRewardClaimedEventData>(this, &DailyQuestUI::HandleClaimed);
  _subscribed = true;
}

// The broker may already be gone during shutdown, hence TryResolve; the flag is cleared either
// way, so a later opening subscribes again.
void DailyQuestUI::Unsubscribe() {
  if (!_subscribed) return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker != nullptr) {
    broker->Unsubscribe<DailyQuestProgressEventData>(this);
    broker->Unsubscribe<DailyQuestCompletedEventData>(this);
    broker->Unsubscribe<DailyQuestRewardClaimedEventData>(this);
  }
  _subscribed = false;
}

// Rows go at once, not at the end of the frame, so that old children don't take up sibling
// positions beside the new rows.
void DailyQuestUI::ClearRows() {
  for (auto& row : _questItems)
    if (DailyQuestItemUI* item = row.Get()) engine::Object::DestroyImmediate(item->gameObject());
  _questItems.clear();
  // Removes whatever else still sits under the list. Counting down keeps the remaining indices
  // valid while children disappear.
  if (engine::RectTransform* list = _questListParent.Get())
    for (int32_t i = list->transform()->childCount() - 1; i >= 0; --i)
      engine::Object::DestroyImmediate(list->transform()->GetChild(i)->gameObject());
  _animatingItemCount = 0;
  _pendingReorder = false;
}

engine::Task<> DailyQuestUI::OpenedAsync(UIParams) {
  engine::Ref<DailyQuestUI> self(this);
  auto* manager = FindManagerQuietly<DailyQuestManager>();
  if (manager == nullptr) co_return;
  // From here on events can arrive while rows are still being built; RefreshAll then only touches
  // rows already in `_questItems`.
  Subscribe();
  if (engine::Text* title = _titleText.Get())
    title->SetText(LocalizationManager::GetLocalizedText("LocalizationTables", "daily_quest"));
  ClearRows();
  engine::RectTransform* list = _questListParent.Get();
  const std::vector<DailyQuestData> quests = SortedQuests(*manager);
  for (size_t i = 0; i < quests.size() && list != nullptr && _questItemPrefab; ++i) {
    engine::GameObject* row = engine::Object::Instantiate(*_questItemPrefab, list->transform());
    if (row == nullptr) continue;
    row->SetName("DailyQuestItemUI");
    auto* item = row->GetComponent<DailyQuestItemUI>();
    if (item == nullptr) continue;
    engine::Task<> init = item->Initialize(quests[i], manager);
    co_await init;
    // The screen can be destroyed during the wait, so members may be used again only after this
    // check. The row joins the list once its Initialize is done.
    if (!self) co_return;
    _questItems.emplace_back(item);
    // Not awaited: the slides overlap, and the index tells each one its place in the sequence.
    AnimateRowAsync(engine::Ref<DailyQuestItemUI>(item), static_cast<int32_t>(i)).Forget();
  }
  engine::Task<> open = PopupListAnimations::OpenAsync(_canvasGroup, _popupBody);
  co_await open;
}

// The count goes up before the wait and down after it, so it stays above zero while slides are
// under way. A row that is gone or has no RectTransform is never counted.
engine::Task<> DailyQuestUI::AnimateRowAsync(engine::Ref<DailyQuestItemUI> row, int32_t index) {
  engine::Ref<DailyQuestUI> self(this);
  DailyQuestItemUI* item = row.Get();
  auto* rect = item != nullptr ? item->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) co_return;
  ++_animatingItemCount;
  engine::Task<> slide =
      PopupListAnimations::SlideInRowAsync(engine::Ref<engine::RectTransform>(rect), _questListParent, index);
  co_await slide;
  if (!self) co_return;
  // ClearRows may have zeroed the count during a slide, so it can drop below zero here; it is put
  // back to 0. The last slide to end carries out a postponed reorder.
  if (--_animatingItemCount <= 0) {
    _animatingItemCount = 0;
    if (_pendingReorder) {
      _pendingReorder = false;
      Reorder();
    }
  }
}

// Only the move waits for the slides, since changing the order would disturb rows in motion.
// Texts, bars and buttons are redrawn right away in both cases.
void DailyQuestUI::RefreshAll() {
  if (_animatingItemCount <= 0)
    Reorder();
  else
    _pendingReorder = true;
  for (auto& row : _questItems)
    if (DailyQuestItemUI* item = row.Get()) item->RefreshUI();
}

void DailyQuestUI::Reorder() {
  auto* manager = FindManagerQuietly<DailyQuestManager>();
  engine::RectTransform* list = _questListParent.Get();
  if (manager == nullptr || list == nullptr) return;
  const std::vector<DailyQuestData> quests = SortedQuests(*manager);
  // Positions are filled from the top down, so placing a later row doesn't disturb those already
  // placed. With rows A, B, C and the order B, A, C, putting B at 0 gives B, A, C and the other
  // two steps change nothing. A quest without a live row is passed over.
  for (size_t position = 0; position < quests.size(); ++position)
    for (auto& row : _questItems) {
      DailyQuestItemUI* item = row.Get();
      if (item == nullptr || item->QuestData().questID != quests[position].questID) continue;
      item->transform()->SetSiblingIndex(static_cast<int32_t>(position));
      break;
    }
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
}

// Closed and ClosedAsync both unsubscribe; whichever runs second finds the flag cleared and does
// nothing.
void DailyQuestUI::Closed(const UIParams& param) {
  Unsubscribe();
  UIBase::Closed(param);
}

engine::Task<> DailyQuestUI::ClosedAsync(UIParams) {
  Unsubscribe();
  AudioUtils::PlayButtonClick();
  engine::Task<> close = PopupListAnimations::CloseAsync(_canvasGroup, _popupBody);
  co_await close;
}

}  // namespace game
