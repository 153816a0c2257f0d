/*
 * Shows the quest popup with at most one row per quest condition. Opening binds the manager's
 * quest service, builds the rows and then subscribes; each progress or claim event rebuilds the
 * whole list from the service. Closing unsubscribes and clears the rows. _questService is set only
 * between a successful opening and the next Unsubscribe, and BuildList creates no rows without it.
 */
#include "game/events/curtaincall/ui/CurtaincallQuestUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/ui/CurtaincallQuestItemUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/ListRows.h"

namespace game {

void CurtaincallQuestUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  for (const auto* button : {&_closeButton, &_backgroundCloseButton}) {
    if (!*button) continue;
    (*button)->onClick.RemoveAll(this);
    (*button)->onClick.Add(this, [this] { OnClickClose(); });
  }
}

void CurtaincallQuestUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Drops the previous binding before _questService is overwritten, so opening twice in a row does
  // not leave two subscriptions.
  Unsubscribe();
  CurtainCallManager* manager = FindManagerQuietly<CurtainCallManager>();
  _questService = manager != nullptr ? manager->QuestService() : nullptr;
  if (_questService == nullptr) return;
  if (_titleText) _titleText->SetText(LocalizationManager::GetLocalizedText("event_mission_title"));
  BuildList();
  _questService->OnQuestProgressChanged.Add(this, &CurtaincallQuestUI::HandleQuestProgressChanged);
  _questService->OnQuestClaimed.Add(this, &CurtaincallQuestUI::HandleQuestClaimed);
}

void CurtaincallQuestUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  // Unsubscribing comes first, so no quest event can refill the list once it is cleared.
  Unsubscribe();
  ClearList();
}

void CurtaincallQuestUI::OnDestroy() {
  for (const auto* button : {&_closeButton, &_backgroundCloseButton})
    if (*button) (*button)->onClick.RemoveAll(this);
  Unsubscribe();
}

void CurtaincallQuestUI::Unsubscribe() {
  // The service may have been replaced since the opening: only the manager's current one is told.
  CurtainCallManager* manager = FindManagerQuietly<CurtainCallManager>();
  // The stored pointer is only compared until it is known to be the manager's current service; the
  // calls through it come after that.
  if (_questService != nullptr && manager != nullptr && manager->QuestService() == _questService) {
    _questService->OnQuestProgressChanged.RemoveAll(this);
    _questService->OnQuestClaimed.RemoveAll(this);
  }
  // Makes a repeated call do nothing, as when the popup is closed and then destroyed.
  _questService = nullptr;
}

// Lower values come first: 5 of 5 unclaimed gives 0, 3 of 5 or no record gives 1, claimed gives 2.
int32_t CurtaincallQuestUI::GetQuestPriority(const std::optional<CurtainCallQuestProgress>& progress) {
  if (!progress) return 1;
  if (progress->claimed) return 2;
  return progress->current >= progress->required ? 0 : 1;
}

void CurtaincallQuestUI::ClearList() { ClearListRows(_items, _contentRoot.Get()); }

// Groups quests by condition, picks the unclaimed quest with the lowest id from each group, sorts
// the picks by priority and creates their rows. If a condition has quests 11, 12 and 13 and 11 is
// claimed, only 12 is shown; claiming 12 brings up 13 at the next rebuild.
void CurtaincallQuestUI::BuildList() {
  ClearList();
  if (_questService == nullptr) return;
  using Quest = CurtainCallQuestService::Quest;
  const std::vector<Quest> quests = _questService->GetOrderedQuestList();
  // The conditions in order of first appearance, each with its quests in the list's order.
  std::vector<std::pair<EDailyQuestCondition, std::vector<Quest>>> groups;
  for (const Quest& quest : quests) {
    // Quests with this condition never get a row.
    if (quest.condition == EDailyQuestCondition::DrawGacha) continue;
    // A linear search over a vector keeps the conditions in the order the service lists them,
    // which a map sorted by key would not.
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == quest.condition; });
    if (it == groups.end()) it = groups.insert(groups.end(), {quest.condition, {}});
    it->second.push_back(quest);
  }
  struct Row {
    Quest quest;
    std::optional<CurtainCallQuestProgress> progress;
  };
  std::vector<Row> rows;
  for (auto& [condition, ladder] : groups) {
    std::vector<Quest> open;
    for (const Quest& quest : ladder) {
      const auto progress = _questService->GetQuestProgressById(quest.id);
      // A quest without a progress record counts as open.
      if (!progress || !progress->claimed) open.push_back(quest);
    }
    // A condition whose quests are all claimed disappears from the list; this also protects the
    // front() calls below.
    if (open.empty()) continue;
    std::stable_sort(open.begin(), open.end(), [](const Quest& a, const Quest& b) { return a.id < b.id; });
    rows.push_back({open.front(), _questService->GetQuestProgressById(open.front().id)});
  }
  // The sort is stable, so rows of equal priority stay in condition order: 3 of 5, 5 of 5, 0 of 2
  // becomes 5 of 5, 3 of 5, 0 of 2.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return GetQuestPriority(a.progress) < GetQuestPriority(b.progress); });
  const auto rowTemplate = _questItemPrefab.empty() ? nullptr : engine::Templates::Find(_questItemPrefab);
  for (const Row& row : rows) {
    // Without a template or a content root no row can be made, so the list stays empty.
    if (rowTemplate == nullptr || !_contentRoot) break;
    engine::GameObject* rowObject = engine::Object::Instantiate(*rowTemplate, _contentRoot.Get());
    auto* item = rowObject != nullptr ? rowObject->GetComponent<CurtaincallQuestItemUI>() : nullptr;
    // An instance lacking the row component is destroyed at once, so it does not stay under the
    // content root untracked by _items.
    if (item == nullptr) {
      if (rowObject != nullptr) engine::Object::DestroyImmediate(rowObject);
      continue;
    }
    rowObject->SetName("CurtaincallQuestItemUI_" + std::to_string(row.quest.id));
    item->Setup(_questService, row.quest, row.progress);
    _items.emplace_back(item);
  }
  // Runs on every rebuild, so a progress event also resets the scroll position.
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1.0f);
}

// The arguments are ignored because one change can alter both which quest stands for its condition
// and the order of the rows.
void CurtaincallQuestUI::HandleQuestProgressChanged(int32_t /*questId*/, CurtainCallQuestProgress /*progress*/) { BuildList(); }

void CurtaincallQuestUI::HandleQuestClaimed(int32_t /*questId*/) { BuildList(); }

void CurtaincallQuestUI::OnClickClose() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
