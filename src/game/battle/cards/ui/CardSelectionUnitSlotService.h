#pragma once
// The strip of the five hero slots under the cards of the card selection screens: it shows the
// heroes as the card manager sees them, finds the slot a card goes to, flies a picked card into
// its slot and lights the slots that changed. All tweens and waits run on unscaled time.
//
// A pick is shown in this order by its caller: the target slot is found and the slot states are
// captured before the pick is applied; the card flies to its slot (the flight ends by refreshing
// the strip); after the pick the particles mark the slots that changed.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace engine {
class GameObject;
}

namespace game {

class CardChoiceUI;
class UnitSlotComponent;
struct CardDataSO;

// What one slot view shows.
struct UnitSlotState {
  std::optional<EUnitType> unitType;
  int32_t currentRank = 0;
  int32_t selectionCount = 0;
  bool hasUnit = false;

  UnitSlotState() = default;
  UnitSlotState(std::optional<EUnitType> type, int32_t rank, int32_t count, bool occupied)
      : unitType(type), currentRank(rank), selectionCount(count), hasUnit(occupied) {}
  bool HasChanged(const UnitSlotState& other) const {
    return unitType != other.unitType || currentRank != other.currentRank || selectionCount != other.selectionCount ||
           hasUnit != other.hasUnit;
  }
};

class CardSelectionUnitSlotService : public std::enable_shared_from_this<CardSelectionUnitSlotService> {
 public:
  // The slot order in which new heroes take their places.
  static constexpr std::array<int32_t, 5> SPAWN_ORDER = {2, 0, 4, 1, 3};

  CardSelectionUnitSlotService(engine::Ref<engine::GameObject> unitSlotsContainer,
                               std::vector<engine::Ref<UnitSlotComponent>> unitSlotComponents);

  void UpdateUnitSlots();
  // -1 for no card, no card manager or no fitting slot.
  int32_t GetTargetSlotIndex(const CardDataSO* cardData);
  engine::Task<> PlayCardFlyToSlotAnimation(engine::Ref<CardChoiceUI> cardChoiceUI, int32_t targetSlotIndex);
  std::vector<UnitSlotState> CaptureUnitSlotStates();
  engine::Task<> PlayParticleForChangedSlots(std::vector<UnitSlotState> previousStates);

  const std::vector<engine::Ref<UnitSlotComponent>>& Slots() const { return _unitSlotComponents; }

 private:
  engine::Ref<engine::GameObject> _unitSlotsContainer;
  std::vector<engine::Ref<UnitSlotComponent>> _unitSlotComponents;
};

}  // namespace game
