#pragma once
// The quests of a lucky event (the base of LuckyRollQuestPopup, LuckyRoll2QuestPopup and
// LuckyMinionQuestPopup): one row per quest condition, the next quest of it not yet claimed,
// claimable rows first, then those in progress, then the claimed. A claim goes to the quest
// service and its rewards are shown in the reward popup; every progress change or claim while
// the popup is open rebuilds the list. Each row's badge sits under the event's own missions node
// ("Lobby.Event.<Event>.Missions.<id>").

#include <cstdint>
#include <optional>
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
  LuckyRollQuestItemUI() : QuestRowUI(ECurrencyType::LuckyRollReward) {}

  void Setup(LuckyEventManager* manager, const LuckyQuestService::Quest& quest, const std::optional<LuckyQuestProgress>& progress);
  void OnClickClaim();

 private:
  LuckyEventManager* _manager = nullptr;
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
};

}  // namespace game
