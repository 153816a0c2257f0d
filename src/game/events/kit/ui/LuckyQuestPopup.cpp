/*
 * Builds the quest list of a lucky event and handles the claim button of its rows. Opening finds
 * the event's manager and hands its quest service to ShowQuests; BuildList then reads the ordered
 * quests, has one step picked per ladder, and creates and fills a row for each pick. A row keeps
 * the manager and the quest id from Setup, and a click uses both to reach the service again.
 */
#include "game/events/kit/ui/LuckyQuestPopup.h"

#include <algorithm>
#include <map>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/events/kit/ui/QuestLadderPicks.h"
#include "game/events/kit/ui/QuestListRows.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

// ---------------------------------------------------------------- a row

ECurrencyType LuckyRollQuestItemUI::TicketOf(const LuckyEventManager* manager) const {
  // The null test comes first because Policy() is read through the pointer; a missing manager
  // therefore gets the first roll's ticket.
  return manager != nullptr && manager->Policy().kind == EEventType::LuckyRoll2 ? ECurrencyType::LuckyRoll2Currency
                                                                               : ECurrencyType::LuckyRollCurrency;
}

void LuckyRollQuestItemUI::Setup(LuckyEventManager* manager, const LuckyQuestService::Quest& quest,
                                 const std::optional<LuckyQuestProgress>& progress) {
  _manager = manager;
  _questId = quest.id;
  if (_titleText) _titleText->SetText(LocalizationManager::GetLocalizedText(quest.name));
  const int32_t current = progress ? std::max(0, progress->current) : 0;
  // Progress, when there is any, overrides the quest's own requiredValue, and a target of 0 or
  // less becomes 1. A quest without progress and with requiredValue 5 starts at 0 of 5.
  const int32_t required = std::max(1, progress ? progress->required : quest.requiredValue);
  LuckyQuestService* quests = manager != nullptr ? manager->QuestService() : nullptr;
  _xpAmount = std::max(0, quests != nullptr ? quests->GetPassExp(quest.id) : 0);
  _rewardAmount = std::max(0, quest.rewardAmount);
  // TicketOf is virtual, so the same Setup gives a lucky minion row its own currency.
  _rewardCurrency = TicketOf(manager);
  const bool claimed = progress && progress->claimed;
  const bool claimable = DrawState(current, required, claimed);
  if (_claimButton) {
    // Setup may run again on the same row; without the clear each run would add a listener and one
    // click would claim several times.
    _claimButton->onClick.Clear();
    _claimButton->onClick.Add(this, [this] { OnClickClaim(); });
  }
  // Claimable is tested before claimed, and a quest that is neither gets the "nothave" key. The
  // third key differs per event and so comes from _texts.
  DrawButtonText(claimable, claimable ? "card_select_claim" : claimed ? _texts.claimedKey : "nothave");
  // The node is built from the id stored above: quest 7 of the lucky roll gives
  // "Lobby.Event.LuckyRoll.Missions.7". Binding comes before the refresh, which has no node to
  // work on otherwise.
  BindRedDot(std::string(_texts.missionsNode) + "." + std::to_string(_questId), _texts.badgeName, _texts.missionsNode);
  RefreshRedDot();
}

void LuckyRollQuestItemUI::OnClickClaim() {
  if (_manager == nullptr || _manager->QuestService() == nullptr) return;
  LuckyQuestService* quests = _manager->QuestService();
  // The lambda copies the service pointer and not the row, so calling it touches no member of this
  // item.
  Claim([quests](int32_t id) { return quests->ClaimQuest(id); });
}

// ---------------------------------------------------------------- the popup

LuckyEventManager* LuckyQuestPopup::Manager() const {
  // Both lucky rolls share one manager; which of the two is running is read from its policy, as
  // TicketOf does, and not from the popup's class.
  if (Kind() == EEventType::LuckyMinion) return FindManagerQuietly<LuckyMinionManager>();
  return FindManagerQuietly<LuckyRollManager>();
}

void LuckyQuestPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  LuckyEventManager* manager = Manager();
  if (manager == nullptr) return;
  // The lucky minion lists whatever its quest service holds, initialised or not.
  const bool minion = Kind() == EEventType::LuckyMinion;
  // Returning here skips ShowQuests altogether, so an uninitialised lucky roll builds no list on
  // this opening.
  if (!minion && !manager->IsInitializedManager()) return;
  ShowQuests(manager->QuestService(), minion ? "event_mission_title" : "route_dailyquest");
}

void LuckyQuestPopup::ClearList() {
  DestroyQuestRows(_contentRoot.Get());
  _items.clear();
}

LuckyRollQuestItemUI* LuckyQuestPopup::InstantiateRow(int32_t questId) {
  // The template is dereferenced without a test, so a caller must check it first, as BuildList
  // does.
  return InstantiateQuestRow<LuckyRollQuestItemUI>(*_itemTemplate, _contentRoot.Get(),
                                                   "[LuckyRollQuestPopup] LuckyRollQuestItemUI missing on prefab",
                                                   "LuckyRollQuestItemUI_" + std::to_string(questId));
}

LuckyRollQuestItemUI* LuckyMinionQuestPopup::InstantiateRow(int32_t questId) {
  // The row is returned as its base type; BuildList calls the same Setup on it and the overrides
  // supply what differs.
  return InstantiateQuestRow<LuckyMinionQuestItemUI>(*_itemTemplate, _contentRoot.Get(),
                                                     "[LuckyMinionQuestPopup] LuckyMinionQuestItemUI missing on prefab",
                                                     "LuckyMinionQuestItemUI_" + std::to_string(questId));
}

void LuckyQuestPopup::BuildList() {
  // Clearing comes before the checks, so a missing service or an empty quest list leaves no old
  // rows behind.
  ClearList();
  LuckyEventManager* manager = Manager();
  LuckyQuestService* quests = manager != nullptr ? manager->QuestService() : nullptr;
  if (quests == nullptr || !_contentRoot || _itemTemplate == nullptr) return;
  const std::vector<LuckyQuestService::Quest> ordered = quests->GetOrderedQuestList();
  if (ordered.empty()) return;
  // Quests with the same condition form one ladder. Progress is looked up by quest id, and the
  // pick carries it along so that Setup needs no second lookup.
  const auto picks = PickQuestLadderSteps<LuckyQuestProgress>(
      ordered, [](const LuckyQuestService::Quest& quest) { return quest.condition; },
      [quests](const LuckyQuestService::Quest& quest) { return quests->GetQuestProgressById(quest.id); });
  for (const auto& pick : picks) {
    LuckyRollQuestItemUI* row = InstantiateRow(pick.row.id);
    // A template without the row element costs only this row; the loop goes on and _items never
    // holds a null from here.
    if (row == nullptr) continue;
    row->Setup(manager, pick.row, pick.progress);
    _items.emplace_back(row);
  }
  // The rows being replaced are only destroyed at the frame's end, so the height is the new rows'.
  float rowsHeight = 0.0f;
  const auto* group = _contentRoot->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
  // Sums each row's own height plus one spacing per row, then the padding once. Three rows of 100
  // with spacing 10 and padding 20 above and below give 330 + 40 = 370. Without a layout group
  // only the heights count.
  for (const auto& item : _items)
    if (const auto* rect = item ? item->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
      rowsHeight += rect->sizeDelta().y + (group != nullptr ? group->spacing : 0.0f);
  if (group != nullptr) rowsHeight += static_cast<float>(group->padding.top + group->padding.bottom);
  FitPanelToRows(rowsHeight);
  ScrollListToTop();
}

}  // namespace game
