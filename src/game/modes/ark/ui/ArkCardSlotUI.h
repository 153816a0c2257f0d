/*
 * A slot keeps its card, its state flags and a click callback, and draws itself from them; a group
 * keeps its rank level and shares one click callback among its slots. The public references are
 * the widgets to draw into, while the private fields hold the state and change only through the
 * methods. A group should get its level from Init before Refresh, which uses it to pick the cards
 * and to compare with the unit's current rank.
 */
#pragma once
// The widgets of the Ark unit edit popup. `ArkCardSlotUI` draws one Ark card (or an empty slot)
// with its lock, equipped, not-owned, unavailable and equip-next states; `ArkUnitRankSlotGroupUI`
// draws the four slots of one rank of a unit's layout (three normal slots, then the promotion
// slot) and, on the next rank to unlock when it is ready, the unlock overlay with its price.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

// Forward declarations are enough because this header uses these types only through pointers,
// references and shared pointers.
class CardManager;
struct ArkUnitConfiguration;
struct CardDataSO;

class ArkCardSlotUI : public engine::Component {
 public:
  using ClickAction = std::function<void(ArkCardSlotUI*)>;

  engine::Ref<engine::Image> _cardIcon;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Text> _rankText;
  engine::Ref<engine::GameObject> _spawnCardIcon;
  engine::Ref<engine::GameObject> _lockedOverlay;
  engine::Ref<engine::GameObject> _equippedOverlay;
  engine::Ref<engine::GameObject> _notOwnedOverlay;
  // Shown for an unlocked card that is not owned, not available or forced off, with the reason in
  // _unavailableText.
  engine::Ref<engine::GameObject> _unavailableOverlay;
  engine::Ref<engine::Text> _unavailableText;
  engine::Ref<engine::GameObject> _equipNextOverlay;
  engine::Ref<engine::Button> _button;
  // One of these four frames shows per drawn card: chain for Chain, combine for Combo, upgrade for
  // Promotion and normal for the others, Spawn included.
  engine::Ref<engine::GameObject> _normalVisual;
  engine::Ref<engine::GameObject> _chainVisual;
  engine::Ref<engine::GameObject> _combineVisual;
  engine::Ref<engine::GameObject> _upgradeVisual;
  // These colours tint the name and rank texts; _normalColor serves Spawn, Common and Combo cards.
  engine::Color _promotionColor{0.882f, 0.718f, 1.0f, 1.0f};
  engine::Color _normalColor{0.624f, 0.98f, 1.0f, 1.0f};
  engine::Color _chainColor{0.686f, 0.882f, 1.0f, 1.0f};

  // Replaces the slot's whole state, click action included, so nothing set for the previous card
  // survives in the fields.
  void Init(std::shared_ptr<const CardDataSO> card, bool isLocked, bool isEquipped, bool isOwned, ClickAction onClick,
            int32_t slotIndex, bool isAvailable, const std::string& unavailableReason);
  void SetAvailability(bool isAvailable, const std::string& reason);
  void SetForceUnavailable(bool isForced, const std::string& reason);
  void SetNextEquipHighlight(bool show);
  void SetClickAction(ClickAction onClick) { _onClick = std::move(onClick); }
  void Click();

  const std::shared_ptr<const CardDataSO>& CardData() const { return _card; }
  bool IsLocked() const { return _isLocked; }
  bool IsEquipped() const { return _isEquipped; }
  bool IsOwned() const { return _isOwned; }
  int32_t SlotIndex() const { return _slotIndex; }
  // Reports the stored flag alone, so it can be true while a forced block makes the card show as
  // unavailable.
  bool IsAvailable() const { return _isAvailable; }
  bool IsForceUnavailable() const { return _forceUnavailable; }
  // Reads the overlay object itself rather than the flags, so it tells what is displayed; false
  // when no overlay is assigned.
  bool IsUnavailableShown() const;
  std::string UnavailableText() const;

 protected:
  void Awake() override;

 private:
  void Redraw(const std::string& reason);

  std::shared_ptr<const CardDataSO> _card;
  bool _isLocked = false;
  bool _isEquipped = false;
  bool _isOwned = false;
  // Stays -1 until Init. A group passes the position in the unit's whole layout here, not the
  // position within the rank.
  int32_t _slotIndex = -1;
  bool _isAvailable = true;
  std::string _unavailableReason;
  bool _forceUnavailable = false;
  ClickAction _onClick;
};

class ArkUnitRankSlotGroupUI : public engine::Component {
 public:
  // The order matters: a slot's place in this list decides which equipped card it shows.
  std::vector<engine::Ref<ArkCardSlotUI>> _slots;
  engine::Ref<engine::GameObject> _unlockOverlayRoot;
  engine::Ref<engine::Button> _unlockButton;
  engine::Ref<engine::Text> _unlockCostText;

  void Init(int32_t rankLevel, std::function<void(int32_t)> onUnlockClicked);
  void BindSlotEvents(ArkCardSlotUI::ClickAction onSlotClick);
  void Refresh(int32_t unitType, const ArkUnitConfiguration& config, int32_t currentRank, CardManager* cardManager,
               int32_t unlockCost, bool unlockReady);
  // Takes the position within this group, counted from 0, and returns null when it is out of
  // range.
  ArkCardSlotUI* GetSlotUI(int32_t localIndex) const;
  int32_t RankLevel() const { return _rankLevel; }
  bool IsUnlockOverlayShown() const;

 private:
  // Counts from 1, since Refresh subtracts 1 to find the rank's first card.
  int32_t _rankLevel = 1;
  bool _unlockReady = false;
  std::function<void(int32_t)> _onUnlockClicked;
  ArkCardSlotUI::ClickAction _onSlotClick;
};

}  // namespace game
