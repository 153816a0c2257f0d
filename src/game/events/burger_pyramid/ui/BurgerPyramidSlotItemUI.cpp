/*
 * Stores one slot's reward and draws it, with the slot's effects and badges switched by turning
 * their objects on and off. Setup takes the values first, then redraws from them and clears the
 * scan and win effects. It leaves the promotion badge alone, so that state changes only through
 * SetPromotion. Object references may be unset: showing does nothing then, and asking gives false.
 */
#include "game/events/burger_pyramid/ui/BurgerPyramidSlotItemUI.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/widgets/items/RewardCells.h"

namespace game {

namespace {

void SlotShow(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

bool SlotShown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

}  // namespace

void BurgerPyramidSlotItemUI::Awake() {
  if (!_itemButton) return;
  // Clearing this slot's own handlers first keeps a single one if Awake runs again, so one tap
  // opens one popup.
  _itemButton->onClick.RemoveAll(this);
  _itemButton->onClick.Add(this, [this] { OnItemClicked(); });
}

void BurgerPyramidSlotItemUI::OnDestroy() {
  if (_itemButton) _itemButton->onClick.RemoveAll(this);
}

void BurgerPyramidSlotItemUI::Setup(int32_t slotIndex, ECurrencyType rewardType, int32_t rewardAmount, bool isSkinBox,
                                    int32_t rewardBoxId) {
  _slotIndex = slotIndex;
  _rewardType = rewardType;
  _rewardAmount = rewardAmount;
  _isSkinBox = isSkinBox;
  _rewardBoxId = rewardBoxId;
  UpdateVisuals();
  // A slot set up again may still carry a scan or win effect from its previous reward.
  HideScanVFX();
  HideHighlight();
}

void BurgerPyramidSlotItemUI::UpdateVisuals() {
  if (_itemIcon) {
    auto sprite = ResourceUtility::GetCurrencyIcon(_rewardType);
    if (sprite != nullptr) _itemIcon->SetSprite(sprite);
    // With no sprite the image is hidden, so an icon left from an earlier reward can't show.
    _itemIcon->gameObject()->SetActive(sprite != nullptr);
  }
  if (_amountText) {
    // Amount 5 reads "x5"; 1 keeps the text object active but empty; 0 or less also hides it.
    _amountText->SetText(_rewardAmount < 2 ? std::string() : engine::Format("x{0}", _rewardAmount));
    _amountText->gameObject()->SetActive(_rewardAmount > 0);
  }
  RewardCells::Draw({}, _rarityBackground, _rewardType);
  SlotShow(_targetBadge, _isSkinBox);
  SlotShow(_skinBoxBadge, _isSkinBox);
}

void BurgerPyramidSlotItemUI::ShowScanVFX() { SlotShow(_scanVFX, true); }
void BurgerPyramidSlotItemUI::HideScanVFX() { SlotShow(_scanVFX, false); }
void BurgerPyramidSlotItemUI::ShowHighlight() { SlotShow(_highlightVFX, true); }
void BurgerPyramidSlotItemUI::HideHighlight() { SlotShow(_highlightVFX, false); }
void BurgerPyramidSlotItemUI::SetPromotion(bool shown) { SlotShow(_promotionBadge, shown); }
bool BurgerPyramidSlotItemUI::IsScanShown() const { return SlotShown(_scanVFX); }
bool BurgerPyramidSlotItemUI::IsHighlightShown() const { return SlotShown(_highlightVFX); }

void BurgerPyramidSlotItemUI::OnItemClicked() { RewardCells::ShowDetailPopup(_rewardType, _rewardAmount); }

}  // namespace game
