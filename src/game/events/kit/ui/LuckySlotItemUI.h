#pragma once
// One slot of a lucky wheel or capsule board on screen: the reward (amount and rarity frame), or
// for a skin-box slot the player's chosen skin, kept in the local key-value store under
// "{prefix}_slot_{slotIndex}" as the skin's enumeration name and flushed at once. A stored
// choice that no longer parses is ignored; one its box no longer offers is deleted at the next
// set-up. Without a skin-selection popup in the build, a tap on a skin box chooses nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/events/kit/LuckySpin.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class LuckySlotItemUI : public engine::Component {
 public:
  engine::Ref<engine::Button> _itemButton;
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Image> _rarityBackground;
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::GameObject> _selectionBadge;
  engine::Ref<engine::Image> _selectionBoxIcon;
  engine::Ref<engine::GameObject> _highlightVFX;
  engine::Ref<engine::GameObject> _selectionRequiredVFX;

  engine::Event<int32_t, ECurrencyType> OnSkinSelected;

  void Setup(const LuckySlot& row);
  void Setup(int32_t slotIndex, ECurrencyType rewardType, int32_t rewardAmount, bool isSkinBox, int32_t rewardBoxId,
             const std::string& skinBoxName);
  void UpdateVisuals();
  void ShowHighlight();
  void HideHighlight();
  bool IsHighlighted() const;
  void ShowSelectionRequiredVFX();
  void HideSelectionRequiredVFX();
  engine::Task<std::optional<ECurrencyType>> ShowSkinSelectionAsync();

  void SetKeyPrefix(std::string prefix) { _keyPrefix = std::move(prefix); }
  std::string GetSelectionKey() const;
  bool IsSkinBox() const { return _isSkinBox; }
  int32_t SlotIndex() const { return _slotIndex; }
  ECurrencyType RewardType() const { return _rewardType; }
  int32_t RewardAmount() const { return _rewardAmount; }
  int32_t GetSelectedSkin() const { return _selectedSkin; }
  bool HasSelection() const { return !_isSkinBox || _hasSelection; }

  static bool TryGetSavedSelection(const std::string& key, int32_t& skin);
  static void SaveSelection(const std::string& key, ECurrencyType skin);
  static void ClearSelection(int32_t slotIndex, const std::string& keyPrefix);

 protected:
  void Awake() override;
  void OnDestroy() override;
  // A chosen skin of a unit-skin box is drawn with the unit skin's own icon (else the skin's
  // currency icon, as for every other box).
  bool _unitSkinIcons = true;

 private:
  void ApplyChosenSkinIcon();
  void OnItemClicked();
  bool IsSelectionInCurrentBox(int32_t skin) const;

  int32_t _slotIndex = 0;
  ECurrencyType _rewardType = ECurrencyType::None;
  int32_t _rewardAmount = 0;
  bool _isSkinBox = false;
  int32_t _rewardBoxId = 0;
  std::string _skinBoxName;
  bool _hasSelection = false;
  int32_t _selectedSkin = -1;
  std::string _keyPrefix = "luckyroll";
};

}  // namespace game
