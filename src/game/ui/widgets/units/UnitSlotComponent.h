#pragma once
// One of the five hero slots of the battle's card screens: empty, or a hero with its icon, its
// in-battle rank (shown as 3 at most outside the Ark mode) and the selection-status picture of its
// card count. Its two buttons report the slot index (combination information, the hero's selected
// cards) only while the slot holds a hero. It only draws. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/ui/widgets/units/UnitSelectionStatus.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UnitSlotComponent : public engine::Component {
 public:
  using SlotCallback = std::function<void(int32_t slotIndex)>;

  // ---- layout ----
  engine::Ref<engine::GameObject> _unitPresentContainer;
  engine::Ref<engine::GameObject> _unitAbsentContainer;
  engine::Ref<engine::Button> _combineInfoButton;
  engine::Ref<engine::Button> _selectedCardsInfoButton;
  engine::Ref<engine::Image> _unitIcon;
  engine::Ref<engine::Text> _rankText;
  engine::Ref<engine::Image> _selectionStatusImage;
  engine::Ref<engine::CanvasGroup> _hoverCanvasGroup;
  engine::Ref<engine::GameObject> _particleEffect;
  UnitSelectionStatus::Sprites _selectionStatusSprites =
      UnitSelectionStatus::Sprites(UnitSelectionStatus::DEFAULT_SPRITE_COUNT);

  void Initialize(int32_t slotIndex, SlotCallback onSlotClicked, SlotCallback onSelectedCardsInfoClicked);
  void SetEmptyState();
  // The card manager's tuple of the slot: hero, in-battle rank, selection count, and the Ark flag.
  void SetUnitInfo(EUnitType unitType, int32_t rank, int32_t selectionCount, bool isArkMode);
  // Restarts the particle effect (off, then on).
  void PlayPaticle();
  void UpdateSelectionCount(int32_t count);
  void SetHoverState(bool hovered);

  std::optional<EUnitType> UnitType() const { return _unitType; }
  int32_t CurrentRank() const { return _currentRank; }
  int32_t SelectionCount() const { return _selectionCount; }
  bool HasUnit() const { return _hasUnit; }
  int32_t SlotIndex() const { return _slotIndex; }

  // The buttons' tap handlers (public so layouts and tests can drive them).
  void OnCombineInfoClicked();
  void OnSelectedCardsInfoClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateDisplay();

  std::optional<EUnitType> _unitType;
  int32_t _currentRank = 0;
  int32_t _selectionCount = 0;
  bool _hasUnit = false;
  bool _isArkMode = false;
  SlotCallback _onSlotClicked;
  SlotCallback _onSelectedCardsInfoClicked;
  int32_t _slotIndex = 0;
};

}  // namespace game
