#pragma once
// The quests of a lucky event (the base of LuckyRollQuestPopup, LuckyRoll2QuestPopup and
// LuckyMinionQuestPopup): one row per quest condition, the next quest of it not yet claimed,
// claimable rows first, then those in progress, then the claimed. A claim goes to the quest
// service and its rewards are shown in the reward popup; every progress change or claim while
// the popup is open rebuilds the list, scrolled back to its top. The two lucky rolls share their
// texts and badges ("Lobby.Event.LuckyRoll.Missions.<id>"; the second one's tickets are its own
// currency) and wait for an initialised manager; the lucky minion has its own title, claimed
// text, currency and badges ("Lobby.Event.LuckyMinion.Missions.<id>") and lists whatever its
// quest service holds once the manager exists.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/events/kit/EEventType.h"
#include "game/events/kit/LuckyEventServices.h"
#include "game/events/kit/ui/QuestListRows.h"
#include "game/events/kit/ui/QuestRowUI.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

class LuckyEventManager;

class LuckyRollQuestItemUI : public QuestRowUI {
 public:
  LuckyRollQuestItemUI()
      : LuckyRollQuestItemUI(ECurrencyType::LuckyRollReward,
                             {"Lobby.Event.LuckyRoll.Missions", "LuckyRollQuestAccpetButton", "LuckyRoll_nothave"}) {}

  void Setup(LuckyEventManager* manager, const LuckyQuestService::Quest& quest, const std::optional<LuckyQuestProgress>& progress);
  void OnClickClaim();

 protected:
  // What differs between the lucky events' rows: the badges' parent node (a row's own node is it
  // followed by "." and the quest id), the badges' display name and the claimed button's key.
  struct RowTexts {
    const char* missionsNode;
    const char* badgeName;
    const char* claimedKey;
  };
  LuckyRollQuestItemUI(ECurrencyType rewardCurrency, RowTexts texts) : QuestRowUI(rewardCurrency), _texts(texts) {}
  // The ticket a row pays: the second lucky roll's own currency in its season, else the first's.
  virtual ECurrencyType TicketOf(const LuckyEventManager* manager) const;

 private:
  LuckyEventManager* _manager = nullptr;
  RowTexts _texts;
};

class LuckyMinionQuestItemUI : public LuckyRollQuestItemUI {
 public:
  LuckyMinionQuestItemUI()
      : LuckyRollQuestItemUI(ECurrencyType::LuckyMinionCurrency,
                             {"Lobby.Event.LuckyMinion.Missions", "LuckyMinionQuestAcceptButton", "LuckyMinion_nothave"}) {}

 protected:
  ECurrencyType TicketOf(const LuckyEventManager*) const override { return ECurrencyType::LuckyMinionCurrency; }
};

class LuckyQuestPopup : public QuestListPopup<LuckyQuestProgress, LuckyQuestService> {
 public:
  std::shared_ptr<const engine::GameObjectTemplate> _itemTemplate;
  std::vector<engine::Ref<LuckyRollQuestItemUI>> _items;

  virtual EEventType Kind() const = 0;
  LuckyEventManager* Manager() const;
  void BuildList() override;
  void ClearList() override;

 protected:
  void Opened(const UIParams& param) override;
  // One row from the template under the list's root, as the kind's row element (null, logged,
  // when the template lacks it).
  virtual LuckyRollQuestItemUI* InstantiateRow(int32_t questId);
};

class LuckyRollQuestPopup : public LuckyQuestPopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyRoll; }
};
class LuckyRoll2QuestPopup : public LuckyRollQuestPopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyRoll2; }
};
class LuckyMinionQuestPopup : public LuckyQuestPopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyMinion; }

 protected:
  LuckyRollQuestItemUI* InstantiateRow(int32_t questId) override;
};

}  // namespace game
