#pragma once
// One pick of a normal level-up offer: touches are blocked; a card still face down turns over
// first (300 ms pause after); the card flies to the hero slot it will affect; the card manager
// applies the pick (SelectCard); the strip is refreshed, the changed slots sparkle, and 300 ms
// later the screen closes. A stop on the way (no card from the turn, no card manager, an error)
// leaves the screen open with touches allowed again.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/cards/ui/CardSelectionOpenings.h"

namespace game {

class CardChoiceUI;
class CardManager;
class CardSelectionUnitSlotService;

class CardSelectionNormalService : public std::enable_shared_from_this<CardSelectionNormalService> {
 public:
  CardSelectionNormalService(std::vector<engine::Ref<CardChoiceUI>> cardChoiceUIs,
                             std::shared_ptr<CardSelectionUnitSlotService> unitSlotService,
                             std::function<CardManager*()> getCardManager, std::function<void(bool)> setTouchBlocked,
                             std::function<void()> hideViaUIManager);

  engine::Task<> HandleNormalCardSelection(int32_t choiceIndex, CardChoiceList currentChoices, bool isAd);

 private:
  std::vector<engine::Ref<CardChoiceUI>> _cardChoiceUIs;
  std::shared_ptr<CardSelectionUnitSlotService> _unitSlotService;
  std::function<CardManager*()> _getCardManager;
  std::function<void(bool)> _setTouchBlocked;
  std::function<void()> _hideViaUIManager;
};

}  // namespace game
