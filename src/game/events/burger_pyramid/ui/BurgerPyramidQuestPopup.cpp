/*
 * Fills the quest list and its rows from the manager's quest service. Opening goes through the
 * shared ShowQuests, and BuildList then clears the old rows, picks one step per quest condition
 * and sets up a row for each pick. A row draws itself once from the progress it is given, so a
 * change in the count or claim needs a rebuild or another Setup. Claims go from the row to the
 * service through the shared Claim helper.
 */
#include "game/events/burger_pyramid/ui/BurgerPyramidQuestPopup.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/kit/ui/QuestLadderPicks.h"
#include "game/events/kit/ui/QuestListRows.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

constexpr const char* BP_MISSIONS_NODE = "Lobby.Event.BurgerPyramid.Missions";

}  // namespace

// ---------------------------------------------------------------- a row

void BurgerPyramidQuestItemUI::Awake() {
  if (!_claimButton) return;
  _claimButton->onClick.RemoveAll(this);
  _claimButton->onClick.Add(this, [this] { OnClickClaim(); });
}

void BurgerPyramidQuestItemUI::Setup(BurgerPyramidManager* manager, const BurgerPyramidQuestService::Row& row,
                                     const std::optional<BurgerPyramidQuestProgress>& progress) {
  // Stored ahead of the row check, so the claim button has its manager even when no row is drawn.
  _manager = manager;
  if (row == nullptr) return;
  _questId = row->eventquestID;
  if (_titleText) _titleText->SetText(LocalizationManager::GetLocalizedText(row->questName));
  const int32_t current = progress ? progress->current : 0;
  // Progress, when there is some, sets the requirement; otherwise the table row does. The floor of
  // 1 keeps a zero or negative requirement from counting as met at once: 0 of 0 becomes 0 of 1.
  const int32_t required = std::max(1, progress ? progress->required : row->requiredValue);
  // Negative table values are shown as 0 rather than as a deduction.
  _xpAmount = std::max(0, row->passExp);
  _rewardAmount = std::max(0, row->rewardAmount);
  const bool claimed = progress && progress->claimed;
  const bool claimable = DrawState(current, required, claimed);
  // Claimable wins over claimed, and what remains is a quest still in progress or without a state.
  DrawButtonText(claimable, claimable ? "card_select_claim" : claimed ? "accepted" : "nothave");
  // The id in the node gives each quest its own badge, with the missions node passed along as the
  // parent.
  BindRedDot(engine::Format("Lobby.Event.BurgerPyramid.Missions.{0}", _questId), "BurgerPyramidQuestClaimButton",
             BP_MISSIONS_NODE);
  RefreshRedDot();
}

void BurgerPyramidQuestItemUI::OnClickClaim() {
  // The service is fetched at the moment of the click, not kept from Setup, so the row holds no
  // pointer to a service that may have gone since.
  BurgerPyramidQuestService* quests = _manager != nullptr ? _manager->QuestService() : nullptr;
  if (quests == nullptr) return;
  Claim([quests](int32_t id) { return quests->ClaimQuest(id); });
}

// ---------------------------------------------------------------- the popup

void BurgerPyramidQuestPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  BurgerPyramidManager* manager = FindManagerQuietly<BurgerPyramidManager>();
  // Leaves before ShowQuests, so an inactive event gets no list.
  if (manager == nullptr || !manager->IsEventActive()) return;
  ShowQuests(manager->QuestService(), "burger_pyramid_quest_tab");
}

void BurgerPyramidQuestPopup::ClearList() {
  // An item may already have been destroyed elsewhere, hence the test on each reference before its
  // object is used.
  for (const auto& item : _items)
    if (item) engine::Object::Destroy(item->gameObject());
  _items.clear();
  DestroyQuestRows(_contentRoot.Get());
}

int32_t BurgerPyramidQuestPopup::GetQuestPriority(const std::optional<BurgerPyramidQuestProgress>& progress) {
  return QuestLadderPriority(progress);
}

void BurgerPyramidQuestPopup::BuildList() {
  // Clearing comes before the checks, so a missing service or prefab leaves an empty list and not
  // outdated rows.
  ClearList();
  BurgerPyramidManager* manager = FindManagerQuietly<BurgerPyramidManager>();
  BurgerPyramidQuestService* quests = manager != nullptr ? manager->QuestService() : nullptr;
  if (quests == nullptr || !_contentRoot || _itemPrefab == nullptr) return;
  std::vector<BurgerPyramidQuestService::Row> ordered;
  // Null rows are dropped here because the two functions passed to the picker below read through
  // the row without a test.
  for (const auto& row : quests->GetOrderedQuestList())
    if (row != nullptr) ordered.push_back(row);
  if (ordered.empty()) return;
  // The first function tells which ladder a quest belongs to, the second how far it has got.
  // Quests of 100, 300 and 500 under one condition therefore compete for a single row.
  const auto picks = PickQuestLadderSteps<BurgerPyramidQuestProgress>(
      ordered, [](const BurgerPyramidQuestService::Row& row) { return row->condition; },
      [quests](const BurgerPyramidQuestService::Row& row) { return quests->GetQuestProgressById(row->eventquestID); });
  for (const auto& pick : picks) {
    auto* item = InstantiateQuestRow<BurgerPyramidQuestItemUI>(
        *_itemPrefab, _contentRoot.Get(), "[BurgerPyramidQuestPopup] BurgerPyramidQuestItemUI missing on prefab",
        "BurgerPyramidQuestItemUI_" + std::to_string(pick.row->eventquestID));
    // A prefab without the row component costs only its own row; the rest of the list is still
    // built.
    if (item == nullptr) continue;
    item->Setup(manager, pick.row, pick.progress);
    _items.emplace_back(item);
  }
  ScrollListToTop();
}

}  // namespace game
