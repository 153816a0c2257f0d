#pragma once
// One unit of the Ark deck: a deck slot (locked, unlockable for Ark gold, empty, or holding a
// unit) or one entry of the unit list. The rank shown follows the number of equipped cards alone
// (0–3 cards rank 1, 4–7 rank 2, 8 and more rank 3); the status picture is the count mod 4, or the
// complete picture (entry 4) for a full layout of 12. `Init` and `InitForList` redraw everything;
// between them only the count, the combo overlay and the unlock badge change.
//
// `ArkBanSlot` shows one unit or module that the season bans; a module opens its detail popup.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Sprite;
}

namespace game {

class RedDotComponent;
struct ArkUnitSlotData;

class ArkUnitSlotUI : public engine::Component {
 public:
  using ClickAction = std::function<void(ArkUnitSlotUI*)>;

  engine::Ref<engine::Image> _unitIcon;
  engine::Ref<engine::Text> _rankText;
  // The unit's name under its picture (a child of the picture, hidden with it).
  engine::Ref<engine::Text> _unitNameText;
  engine::Ref<engine::GameObject> _lockObject;
  engine::Ref<engine::GameObject> _unlockableOverlay;
  engine::Ref<engine::GameObject> _lockedNotUnlockableOverlay;
  engine::Ref<engine::Text> _unlockCostText;
  engine::Ref<engine::GameObject> _emptyObject;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _selectionStatusImage;
  std::vector<std::shared_ptr<const engine::Sprite>> _selectionStatusSprites;
  engine::Ref<engine::GameObject> _comboUnavailableOverlay;
  engine::Ref<engine::Text> _comboUnavailableText;
  engine::Ref<RedDotComponent> _redDotComponent;
  // The unlock badge: the one on the unlockable overlay (added there when the overlay has none).
  engine::Ref<RedDotComponent> _unlockRedDotComponent;

  void Init(int32_t slotIndex, const std::optional<ArkUnitSlotData>& slotData, bool isLocked, bool isUnlockable,
            int32_t unlockCost, ClickAction onClick);
  void InitForList(int32_t unitType, int32_t rank, int32_t selectionCount, ClickAction onClick);
  void UpdateSelectionCount(int32_t selectionCount);
  void SetComboUnavailableOverlay(bool isActive, const std::string& reason);
  void RefreshUnlockRedDotState();
  bool CanAffordUnlockCost() const;
  static int32_t GetDisplayedRank(int32_t savedRank, int32_t selectionCount);
  // The status picture's entry for a count (-1: none), given the pictures there are.
  static int32_t SelectionStatusIndex(int32_t selectionCount, int32_t spriteCount);

  int32_t SlotIndex() const { return _slotIndex; }
  int32_t UnitType() const { return _unitType; }
  int32_t SelectionCount() const { return _selectionCount; }
  bool IsLocked() const { return _isLocked; }
  bool IsUnlockable() const { return _isUnlockable; }
  bool IsUnlockBadgeOn() const { return _unlockBadgeOn; }
  void Click();

 private:
  void RebindButton();
  void SetLockedState(bool isUnlockable);
  void SetEmptyState();
  void SetEquippedState();
  void RedrawSelectionStatus();
  void InitializeRedDot();
  void SetUnlockRedDotActive(bool isActive);

  int32_t _slotIndex = -1;
  int32_t _unitType = 9999;
  int32_t _selectionCount = 0;
  int32_t _unlockCost = 0;
  bool _isLocked = false;
  bool _isUnlockable = false;
  bool _unlockBadgeOn = false;
  ClickAction _onClick;
};

class ArkBanSlot : public engine::Component {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Button> _button;

  void SetupUnit(const std::string& unitStringId);
  void SetupModule(int32_t moduleId);
  void OnClick();
  bool IsModule() const { return _isModule; }
  int32_t CurrentModuleId() const { return _currentModuleId; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int32_t _currentModuleId = 0;
  bool _isModule = false;
};

}  // namespace game
