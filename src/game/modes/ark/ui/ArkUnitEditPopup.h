#pragma once
// The card editor of one unit of the Ark deck (popup layer), opened with the unit type (an
// EUnitType or an integer) and, optionally, a callback run after every equip or unequip. The
// layout has up to three ranks of four entries (three normal slots, then the promotion slot); the
// popup pads the list to 4 × rank entries and never shortens it. It shows the rank groups, the
// owned copies that are still free, and the unit's cards the player does not own — that list is
// rebuilt for every unit the popup opens for. Closing is refused while the layout is incomplete
// by the popup's own layout rules (a chain or combo card also needs one of its parent cards on the
// unit). Rank unlocks cost Ark gold.
// Every change writes the save record at once and redraws the whole popup. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/modes/ark/ui/ArkCardSlotUI.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Sprite;
}

namespace game {

class ArkManager;
class ArkUnitRankSlotGroupUI;
class CardManager;
struct ArkUnitConfiguration;
struct CardDataSO;

class ArkUnitEditPopup : public UIBase {
 public:
  static constexpr int32_t MAX_RANK_LEVEL = 3;
  static constexpr int32_t EXCLUDED_CARD_ID = 201114;

  // ---- layout ----
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _scrollButton;
  engine::Ref<engine::RectTransform> _scrollArrow;
  engine::Ref<engine::RectTransform> _inventoryBox;
  engine::Ref<engine::Image> _unitIcon;
  engine::Ref<engine::Text> _unitNameText;
  engine::Ref<engine::Image> _rankImage;
  engine::Ref<engine::Image> _starProgressImage;
  engine::Ref<engine::Transform> _equippedSlotContainer;
  engine::Ref<engine::Transform> _ownedInventoryContainer;
  engine::Ref<engine::Transform> _notOwnedInventoryContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _rankGroupPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _cardSlotPrefab;
  std::vector<std::shared_ptr<const engine::Sprite>> rankImageList;
  std::vector<std::shared_ptr<const engine::Sprite>> starProgressImageList;
  float _scrollMovePositionY = 910.0f;
  float _scrollMoveTime = 0.5f;

  void Opened(const UIParams& param) override;
  void RefreshData();
  void RefreshForDeckUpdate() { RefreshData(); }
  void Close();

  // ---- the rules ----
  bool IsDeckComplete();
  bool IsTierComplete(int32_t rankLevel, CardManager* cardManager);
  std::string GetDeckIncompleteReason();
  bool IsEquippable(const CardDataSO* card, std::string& reason);
  bool TryFindEmptySlotIndex(const CardDataSO& card, int32_t& slotIndex);
  bool AreNormalSlotsFilled(int32_t rankIndex);
  bool HasEmptyNormalSlot();
  bool HasEligiblePromotionSlot(std::string& reason);
  bool IsChainOrComboSatisfied(const CardDataSO* card, std::string& reason);
  int32_t GetEquippedCardCount(const std::function<bool(const CardDataSO&)>& filter = {});
  int32_t GetMaxSlotCount() const { return _currentRank * 4; }

  // ---- taps ----
  void OnEquippedSlotClicked(ArkCardSlotUI* slot);
  void OnInventorySlotClicked(ArkCardSlotUI* slot);
  void OnRankUnlockClicked(int32_t targetRank);
  void OnClickScrollButton();

  // ---- inspection ----
  int32_t CurrentUnitType() const { return _currentUnitType; }
  int32_t CurrentRank() const { return _currentRank; }
  const std::vector<engine::Ref<ArkUnitRankSlotGroupUI>>& RankGroups() const { return _rankGroups; }
  const std::vector<engine::Ref<ArkCardSlotUI>>& InventorySlots() const { return _inventorySlots; }
  std::vector<ArkCardSlotUI*> NotOwnedSlots() const;
  ArkCardSlotUI* HighlightedSlot() const { return _currentHighlightedSlot.Get(); }

 protected:
  void OnCreate() override;

 private:
  ArkUnitConfiguration* Config();
  void EnsureSlotCapacity();
  void BuildNotOwnedInventoryOnce();
  void ClearNewCardRedDot();
  void UpdateRankAndStars();
  void UpdateUnlockReadyStates();
  bool IsRankFullyEquipped(int32_t rankLevel);
  // One rank of the layout against the layout rules; `detail` names the first broken rule.
  bool IsTierCompleteInternal(int32_t rankLevel, CardManager* cards, bool requireFull, std::string& detail);
  // The ranks up to the one of the last equipped card, each below it full; false with the reason of
  // the first rank that fails. A layout without cards is complete.
  bool WalkDeckCompleteness(std::string* reason);
  bool HasPromotionCardForRank(int32_t rank);
  void UpdateEquippedSlots();
  ArkUnitRankSlotGroupUI* CreateRankGroup(int32_t rank, const ArkUnitConfiguration& config, CardManager* cards);
  void UpdateInventory();
  void UpdateEquipNextHighlight();
  void ShowCardDetail(const CardDataSO& card);
  void AfterCardChanged();
  std::vector<std::shared_ptr<CardDataSO>> UnitCards() const;
  static bool IsListedCard(const CardDataSO& card);

  int32_t _currentUnitType = 0;
  int32_t _currentRank = 1;
  std::optional<int32_t> _notOwnedListUnit;
  std::function<void()> _onCardChanged;
  std::vector<engine::Ref<ArkUnitRankSlotGroupUI>> _rankGroups;
  std::vector<engine::Ref<ArkCardSlotUI>> _inventorySlots;
  engine::Ref<ArkCardSlotUI> _currentHighlightedSlot;
  bool isScrollUp = true;
};

}  // namespace game
