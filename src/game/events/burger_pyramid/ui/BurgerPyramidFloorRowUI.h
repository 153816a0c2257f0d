#pragma once
// One floor of the pyramid: its slots (a pool kept by the row; widgets are made on demand from the
// slot template and shown or hidden, never destroyed), the current-floor indicator, the cover of
// a floor below the current one, and the floor's picture, dimmed above the current floor.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/data/events/EventTableRecords.h"

namespace game {

class BurgerPyramidSlotItemUI;

class BurgerPyramidFloorRowUI : public engine::Component {
 public:
  static constexpr engine::Color DimColor{60.0f / 255.0f, 60.0f / 255.0f, 60.0f / 255.0f, 1.0f};

  engine::Ref<engine::GameObject> _activeIndicator;
  engine::Ref<engine::GameObject> _clearedOverlay;
  engine::Ref<engine::Image> _burgerImage;
  std::shared_ptr<const engine::GameObjectTemplate> _slotPrefab;
  engine::Ref<engine::Transform> _slotContainer;

  // Shows one slot per row (the first with the promotion badge when hasPromotion), hides the rest.
  std::vector<BurgerPyramidSlotItemUI*> SetupSlots(const std::vector<std::shared_ptr<const BurgerPyramidTableSO>>& items,
                                                   bool hasPromotion);
  void SetFloorState(bool isCurrent, bool isCleared);
  void EnsurePoolSize(size_t required);
  size_t PoolSize() const { return _slots.size(); }
  // Widens the layer when the shown slots are wider together than it.
  void FitSlots(const std::vector<BurgerPyramidSlotItemUI*>& shown);

 protected:
  void Awake() override;

 private:
  float _slotRowWidth = -1.0f;
  std::vector<engine::Ref<BurgerPyramidSlotItemUI>> _slots;
};

}  // namespace game
