#pragma once
// Turns over one card of the lucky pick screen and tells that screen whether a pick is still
// being handled (it refuses its claim meanwhile). Picks may overlap: the in-progress flag stays
// set until the latest pick has ended (only that pick clears it); Initialize clears it for a new
// offer. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/data/units/CardDataSO.h"

namespace game {

class CardChoiceLuckyUI;
class CardManager;
class CardSelectionToastService;
class CardSelectionUnitSlotService;

class CardSelectionLuckyService {
 public:
  CardSelectionLuckyService(std::vector<engine::Ref<CardChoiceLuckyUI>> cardChoiceLuckyUIs,
                            std::shared_ptr<CardSelectionUnitSlotService> unitSlotService,
                            std::shared_ptr<CardSelectionToastService> toastService,
                            std::function<CardManager*()> getCardManager);

  void Initialize(std::shared_ptr<EliteRewardDataSO> settings, bool isBossKill);
  engine::Task<> HandleLuckyCardSelection(int32_t choiceIndex);
  // The revealed card of the view, or none (no view, or no card could be drawn).
  engine::Task<std::shared_ptr<CardDataSO>> RevealLuckyCard(int32_t choiceIndex);
  bool IsProcessingEliteCard() const { return _isProcessingEliteCard; }

 private:
  CardChoiceLuckyUI* View(int32_t index) const;

  std::vector<engine::Ref<CardChoiceLuckyUI>> _cardChoiceLuckyUIs;
  std::shared_ptr<CardSelectionUnitSlotService> _unitSlotService;
  std::shared_ptr<CardSelectionToastService> _toastService;
  std::function<CardManager*()> _getCardManager;
  bool _isProcessingEliteCard = false;
  int32_t _lastProcessingLuckyCard = -1;
};

}  // namespace game
