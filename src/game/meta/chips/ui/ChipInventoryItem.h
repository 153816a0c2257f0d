#pragma once
// One chip cell of a chip list: the chip's icon, rarity frames, slot-type picto and quantity,
// with the inventory's badges (lock, new, attention dot, preset number, block cover, selection
// mark, double reward). A tap raises OnChipClicked with the cell unless the cell is inactive or
// bound to no chip. The lock icon follows the bound chip's lock flag wherever it changes, and each
// change asks the red dots to recompute the synthesis candidates.
//
// `UpdateQuantityDisplay` only redraws the count; `UpdateQuantity` also writes it into the bound
// chip. Cells showing a reward (the result screen's doubling, the claim popups) use the first, so
// the owned chip is never changed through a display.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Event.h"
#include "game/meta/chips/Chip.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ChipInventoryItem : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Image> _chipIcon;
  engine::Ref<engine::Image> _rarityBackground;
  engine::Ref<engine::Image> _typeRarityBackground;
  engine::Ref<engine::Text> _quantityText;
  engine::Ref<engine::Image> _slotTypeIcon;
  engine::Ref<engine::Image> _lockIcon;
  engine::Ref<engine::Image> _newIcon;
  engine::Ref<engine::Image> _reddotIcon;
  engine::Ref<engine::Image> _blockImage;
  engine::Ref<engine::Image> _selectedIcon;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::GameObject> _doubleRewardOverlay;
  engine::Ref<engine::GameObject> _presetOverlay;
  engine::Ref<engine::Text> _presetNumberText;
  std::shared_ptr<const engine::Sprite> _defaultChipIcon;

  engine::Event<ChipInventoryItem*> OnChipClicked;

  void Initialize(std::shared_ptr<Chip> chip, bool isInInventory);
  void SetDoubleRewardDisplay(bool show);
  void SetPresetNumbers(const std::string& presetNumbers);
  void SetSelected(bool selected);
  const std::shared_ptr<Chip>& GetChip() const { return _chip; }
  void SetAttention(bool show);
  void SetNewIconState(bool isNew);
  void SetBlocked(bool blocked);
  void SetInactive();
  void SetActive();
  bool IsBlocked() const { return _isBlocked; }
  bool IsInactive() const { return _isInactive; }
  bool ShowsAttention() const { return _showAttention; }
  engine::Task<> PlayDoubleIconBounceAsync();
  void UpdateQuantity(int32_t newQuantity);
  void UpdateQuantityDisplay(int32_t displayQuantity);
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void OnDestroy() override;

 private:
  void Redraw();
  void DrawEmpty();
  void Unbind();
  void OnLockStateChanged(bool locked);

  std::shared_ptr<Chip> _chip;
  bool _isBlocked = false;
  bool _showAttention = false;
  bool _isInactive = false;
};

}  // namespace game
