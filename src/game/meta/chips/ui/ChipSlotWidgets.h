#pragma once
// The two widgets of one chip slot (indexes 0 to 5 of an equipment type). ChipSlotDisplay is the
// full slot cell of the detail popups: the socketed chip's icon, frame and effect text, an unequip
// button, the purchase cover of a buyable slot, and a swap mode in which the cell itself takes
// taps. ChipSlotIndicator is the small marker of a slot on an equipment slot: one sprite per chip
// rarity, a purchase cover and two short effects restarted when a chip is socketed.
// Missing layout references skip their step.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Enum.h"
#include "game/meta/chips/Chip.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

#define E_CHIP_SLOT_STATE_MEMBERS(X) X(Empty, 0) X(Equipped, 1) X(CantUnequip, 3) X(Unlockable, 4)
VORDAN_ENUM(EChipSlotState, int32_t, E_CHIP_SLOT_STATE_MEMBERS)

class ChipSlotDisplay : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr const char* UNLOCK_TEXT_KEY = "chip_slot_unlock_desc";

  engine::Ref<engine::Image> _slotBackground;
  engine::Ref<engine::Image> _chiprarityBG;
  engine::Ref<engine::Image> _chipIcon;
  engine::Ref<engine::GameObject> _unlockableOverlay;
  engine::Ref<engine::Button> _unlockButton;
  engine::Ref<engine::Button> _unequipButton;
  engine::Ref<engine::Text> _unlockCostText;
  engine::Ref<engine::Text> _effectText;
  engine::Ref<engine::GameObject> _unequippedOverlay;
  engine::Ref<engine::GameObject> _unlockEffect;
  std::shared_ptr<const engine::Sprite> _defaultChipIcon;
  std::shared_ptr<const engine::Sprite> _emptySlotSprite;
  engine::Color _emptySlotColor{0.5f, 0.5f, 0.5f, 1.0f};

  bool IsSwapMode = false;
  std::function<void()> OnUnlockClicked;
  std::function<void()> OnUnequipClicked;
  std::function<void()> OnEquippedChipClicked;
  std::function<void()> OnEmptySlotClicked;

  void SetState(EChipSlotState state, std::shared_ptr<Chip> chip);
  // Shows the effect played after a successful slot purchase.
  void PlayEffect();
  EChipSlotState CurrentState() const { return _currentState; }
  const std::shared_ptr<Chip>& EquippedChip() const { return _equippedChip; }
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Redraw();
  void DrawChip(bool withUnequip);

  EChipSlotState _currentState = EChipSlotState::Empty;
  std::shared_ptr<Chip> _equippedChip;
};

class ChipSlotIndicator : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  engine::Ref<engine::Image> _slotIcon;
  engine::Ref<engine::GameObject> _unlockableOverlay;
  // The marker of a socketed chip, one per rarity.
  SpritePtr _equippedCommonSprite;
  SpritePtr _equippedUncommonSprite;
  SpritePtr _equippedRareSprite;
  SpritePtr _equippedEpicSprite;
  SpritePtr _equippedLegendarySprite;
  SpritePtr _equippedMythicSprite;
  SpritePtr _equippedTranscendSprite;
  // The marker of an empty socket.
  static constexpr const char* EMPTY_SOCKET_SPRITE = "Sprites/UI/Common/chip_socket";
  std::shared_ptr<const engine::Sprite> _originalSprite;
  engine::Ref<engine::GameObject> _successEffect;
  engine::Ref<engine::GameObject> _stayEffect;

  void SetState(EChipSlotState state, std::shared_ptr<Chip> chip);
  void PlaySuccessAnimation(std::shared_ptr<Chip> chip);
  void PlayStayAnimation();
  EChipSlotState CurrentState() const { return _currentState; }
  const std::shared_ptr<Chip>& EquippedChip() const { return _equippedChip; }
  // The marker of a socketed chip of the rarity (Common outside Uncommon to Transcend).
  std::shared_ptr<const engine::Sprite> SpriteOf(EChipRarityType rarity) const;
  // The field holding the marker of a rarity (the Common one outside Uncommon to Transcend).
  SpritePtr& SpriteFieldOf(EChipRarityType rarity);
  // Fills the seven rarity markers with the chip pictures of an equipment type's sockets.
  void LoadRaritySprites(EquipmentType type);

 private:
  void Redraw();
  void SetMarker(std::shared_ptr<const engine::Sprite> sprite);

  EChipSlotState _currentState = EChipSlotState::Empty;
  std::shared_ptr<Chip> _equippedChip;
};

}  // namespace game
