#pragma once
// The burger pyramid's season quests: one row per quest condition, the lowest step of its ladder
// not yet claimed (a condition whose quests are all claimed is left out), claimable rows first.
// A row shows its count against the step's requirement (a lower step of a ladder may read
// 300/100), the tickets and the pass experience it pays, and a claim button with its badge under
// "Lobby.Event.BurgerPyramid.Missions.<id>". Every count change or claim while the popup is open
// rebuilds the list. The popup stays empty while the event is not active.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/events/burger_pyramid/BurgerPyramidQuestService.h"
#include "game/events/hub/IEventPanel.h"
#include "game/events/kit/ui/QuestListRows.h"
#include "game/events/kit/ui/QuestRowUI.h"

namespace game {

class BurgerPyramidManager;

class BurgerPyramidQuestItemUI : public QuestRowUI {
 public:
  BurgerPyramidQuestItemUI() : QuestRowUI(ECurrencyType::BurgerPyramidCurrency) {}

  void Setup(BurgerPyramidManager* manager, const BurgerPyramidQuestService::Row& row,
             const std::optional<BurgerPyramidQuestProgress>& progress);
  void OnClickClaim();

 protected:
  void Awake() override;

 private:
  BurgerPyramidManager* _manager = nullptr;
};

class BurgerPyramidQuestPopup : public QuestListPopup<BurgerPyramidQuestProgress, BurgerPyramidQuestService>,
                                public IEventRelatedUI {
 public:
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  std::vector<engine::Ref<BurgerPyramidQuestItemUI>> _items;

  void BuildList() override;
  void ClearList() override;
  // 0 claimable, 1 not reached (or no state), 2 claimed.
  static int32_t GetQuestPriority(const std::optional<BurgerPyramidQuestProgress>& progress);

 protected:
  void Opened(const UIParams& param) override;
};

}  // namespace game
