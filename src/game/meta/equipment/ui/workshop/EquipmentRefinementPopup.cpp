/*
 * Runs a popup where the player picks an equipped item, locks bonus stats, draws new bonus types
 * for the unlocked ones and then confirms or drops the draw. Opened fetches the managers and
 * builds a row of slots; SelectSlot loads the chosen item with its locks, and RefreshDisplay
 * redraws the view from the fields. _isRefinementMode marks a pending draw, which lives in this
 * popup alone until ConfirmAsync hands it to the equipment manager. Closing, or moving to another
 * slot, with a draw pending first asks through an overlay whose follow-up waits in _pendingAction.
 */
#include "game/meta/equipment/ui/workshop/EquipmentRefinementPopup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefinementSlot.h"
#include "game/meta/equipment/ui/workshop/WorkshopShared.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/widgets/WidgetSetters.h"

namespace game {

namespace {

// The return after the switch covers a value outside the listed types, so callers get a printable
// text and never null.
const char* KoreanTypeName(EquipmentType type) {
  switch (type) {
    case EquipmentType::Shield: return "실드";
    case EquipmentType::Helmet: return "헬멧";
    case EquipmentType::Armor: return "갑옷";
    case EquipmentType::Weapon: return "무기";
    case EquipmentType::EnergyCore: return "에너지코어";
    case EquipmentType::Boots: return "부츠";
  }
  return "알 수 없음";
}

// RefreshDisplay builds a std::string from this result, which must not be null; the fallback text
// after the switch keeps that true for an unlisted value.
const char* KoreanRarityName(EquipmentRarity rarity) {
  switch (rarity) {
    case EquipmentRarity::Common: return "일반";
    case EquipmentRarity::Uncommon: return "고급";
    case EquipmentRarity::Rare: return "희귀";
    case EquipmentRarity::Epic: return "영웅";
    case EquipmentRarity::Legendary: return "전설";
  }
  return "알 수 없음";
}


}  // namespace

void EquipmentRefinementPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // The lock buttons use lambdas because ToggleStatLock takes an argument, while the bind helper
  // below accepts only handlers without parameters.
  if (engine::Button* b = _firstStatLockButton.Get()) b->onClick.Add(this, [this] { ToggleStatLock(true); });
  if (engine::Button* b = _secondStatLockButton.Get()) b->onClick.Add(this, [this] { ToggleStatLock(false); });
  auto bind = [this](const engine::Ref<engine::Button>& ref, void (EquipmentRefinementPopup::*handler)()) {
    if (engine::Button* b = ref.Get()) b->onClick.Add(this, handler);
  };
  bind(_refineButton, &EquipmentRefinementPopup::OnRefineButtonClicked);
  bind(_confirmButton, &EquipmentRefinementPopup::OnConfirmButtonClicked);
  bind(_cancelButton, &EquipmentRefinementPopup::OnCancelButtonClicked);
  bind(_closeButton, &EquipmentRefinementPopup::OnCloseButtonClicked);
  bind(_confirmationCancelButton, &EquipmentRefinementPopup::OnConfirmationCancelClicked);
  bind(_confirmationConfirmButton, &EquipmentRefinementPopup::OnConfirmationConfirmClicked);
}

void EquipmentRefinementPopup::OnDestroy() {
  DestroySlots();
  // Handlers were added with this as their owner and are removed by the same key. A button bound
  // in OnCreate has to be listed here too, or its handler would outlive the popup.
  for (engine::Button* b : {_firstStatLockButton.Get(), _secondStatLockButton.Get(), _refineButton.Get(), _confirmButton.Get(),
                            _cancelButton.Get(), _closeButton.Get(), _confirmationCancelButton.Get(),
                            _confirmationConfirmButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void EquipmentRefinementPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _equipmentManager = FindManagerQuietly<EquipmentManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  // The pointer form of any_cast yields null instead of throwing on another type. An empty or
  // foreign parameter therefore keeps the type chosen last, or Shield at the first opening.
  if (const auto* type = param.empty() ? nullptr : std::any_cast<EquipmentType>(&param[0])) _currentEquipmentType = *type;
  _isRefinementMode = false;
  // A question left unanswered at an earlier closing may still hold its action here.
  _pendingAction = nullptr;
  DestroySlots();
  if (engine::Transform* container = _slotsContainer.Get(); container != nullptr && _slotPrefab) {
    auto* manager = _equipmentManager;
    for (EquipmentType type : engine::EnumValues<EquipmentType>()) {
      auto* slot = engine::Object::Instantiate<EquipmentRefinementSlot>(*_slotPrefab, container);
      if (slot == nullptr) continue;
      // Stays null when nothing is equipped in this type or there is no manager; the slot then
      // draws its empty state.
      std::shared_ptr<Equipment> item;
      if (manager != nullptr)
        if (auto found = manager->EquippedItems().find(type); found != manager->EquippedItems().end()) item = found->second;
      slot->Initialize(type, item);
      slot->OnSlotClicked.Add(this, &EquipmentRefinementPopup::OnSlotClicked);
      _equipmentSlots.emplace_back(slot);
    }
  }
  // Has to follow the loop above, because it sets the selection mark on the slots that exist by
  // now. It also loads the item and does the first RefreshDisplay.
  SelectSlot(_currentEquipmentType);
  widgets::Show(_confirmationPopup, false);
  // The bottom tabs are out of the way while this popup is open; Closed brings them back.
  if (auto* ui = _uiManager)
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) ui->Hide(tabs);
}

void EquipmentRefinementPopup::Closed(const UIParams& param) {
  DestroySlots();
  // The discard path in OnCloseButtonClicked may have shown the tabs already, hence the check
  // before showing them.
  if (auto* ui = _uiManager; ui != nullptr && ui->IsOpened<BottomTabHUD>() == nullptr) ui->Show<BottomTabHUD>();
  UIBase::Closed(param);
}

void EquipmentRefinementPopup::DestroySlots() {
  for (const auto& ref : _equipmentSlots)
    if (EquipmentRefinementSlot* slot = ref.Get()) {
      // Unsubscribes before the object is destroyed, so a slot on its way out cannot call back
      // into the popup. Slots already gone give a null Ref and are skipped.
      slot->OnSlotClicked.RemoveAll(this);
      engine::Object::Destroy(slot->gameObject());
    }
  _equipmentSlots.clear();
}

void EquipmentRefinementPopup::Hide() {
  if (auto* ui = _uiManager) ui->Hide(this);
}

// Makes the type current, looks up its item and locks, and moves the mark in the slot row. An
// unequipped type leaves _currentEquipment null, which the rest of the class treats as an empty
// slot.
void EquipmentRefinementPopup::SelectSlot(EquipmentType type) {
  _currentEquipmentType = type;
  _currentEquipment = nullptr;
  auto* manager = _equipmentManager;
  if (manager != nullptr) {
    if (auto found = manager->EquippedItems().find(type); found != manager->EquippedItems().end()) _currentEquipment = found->second;
    // The locks belong to the equipment type, not to the item. Without a manager the previous lock
    // flags stay as they are.
    std::tie(_firstStatLocked, _secondStatLocked) = manager->GetStatLockState(type);
  }
  for (const auto& ref : _equipmentSlots)
    if (EquipmentRefinementSlot* slot = ref.Get()) slot->SetSelected(slot->GetEquipmentType() == type);
  // Drops a pending draw, which belonged to the previous selection. It must come before the
  // refresh, which chooses its rows and buttons by this flag.
  _isRefinementMode = false;
  RefreshDisplay();
}

// Gives 0 without a manager or an item, and CanAffordRefinement passes for a cost of 0 as soon as
// there is a currency manager. Callers therefore test for an item separately.
int32_t EquipmentRefinementPopup::CalculateRefinementCost() const {
  auto* manager = _equipmentManager;
  if (manager == nullptr || !_currentEquipment) return 0;
  return manager->CalculateRefinementCost(_currentEquipment->rarity, _currentEquipment->tier);
}

bool EquipmentRefinementPopup::CanAffordRefinement() const {
  auto* currency = _currencyManager;
  return currency != nullptr && currency->GetCurrency(ECurrencyType::Gold) >= CalculateRefinementCost();
}

// Relies on the order of the rarity values: above Rare, with at least one bonus type set. An Epic
// item with both types None fails and gets the panel without stats.
bool EquipmentRefinementPopup::IsRefinable() const {
  return _currentEquipment && _currentEquipment->rarity > EquipmentRarity::Rare &&
         (_currentEquipment->bonusType != EquipmentBonusType::None ||
          _currentEquipment->secondaryBonusType != EquipmentBonusType::None);
}

void EquipmentRefinementPopup::SetLockIcon(engine::Image* image, bool locked) {
  if (image == nullptr) return;
  const auto& sprite = locked ? _lockLockedSprite : _lockUnlockedSprite;
  if (sprite) image->SetSprite(sprite);
}

// Rebuilds the whole view from the fields, so whoever changes the item, the locks or the mode
// calls it afterwards. It also hides the confirmation overlay at its end, so a question must be
// shown after a refresh, not before one.
void EquipmentRefinementPopup::RefreshDisplay() {
  auto* manager = _equipmentManager;
  // Without a manager the rows fall back to the enumerator's own name.
  auto name = [manager](EquipmentBonusType type) {
    return manager != nullptr ? manager->GetEquipmentBonusTypeName(type) : engine::EnumToString(type);
  };
  engine::Image* icon = _equipmentIcon.Get();
  engine::Image* frame = _equipmentBackground.Get();
  if (_currentEquipment) {
    // A sprite that fails to load leaves the previous picture in place.
    if (icon != nullptr)
      if (auto sprite = ResourceUtility::LoadSprite(_currentEquipment->iconPath)) icon->SetSprite(std::move(sprite));
    if (frame != nullptr)
      if (auto sprite = ResourceUtility::LoadSprite(_currentEquipment->rarityFramePath)) frame->SetSprite(std::move(sprite));
    const auto tier = static_cast<int32_t>(_currentEquipment->tier);
    // Tier 0 leaves the label blank; tier 3 reads "3급".
    widgets::SetText(_equipmentTierText, tier != 0 ? engine::Format("{0}급", tier) : std::string());
  } else {
    if (icon != nullptr) icon->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    if (frame != nullptr) frame->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    widgets::SetText(_equipmentTierText, "");
  }
  widgets::SetText(_equipmentTypeText, KoreanTypeName(_currentEquipmentType));
  widgets::SetText(_sectionTitleText, _isRefinementMode ? "정련 결과" : "추가 스탯");
  if (IsRefinable()) {
    const Equipment& item = *_currentEquipment;
    widgets::Show(_noAdditionalStatsObject, false);
    widgets::Show(_normalStatsPanel, true);
    const bool firstExists = item.bonusType != EquipmentBonusType::None;
    const bool secondExists = item.secondaryBonusType != EquipmentBonusType::None;
    // An existing stat is shown in exactly one of its two rows. With a draw pending, the first
    // stat locked and the second not, the first keeps its normal row and the second moves to the
    // result row, which sets the current type beside the drawn one.
    widgets::Show(_firstStatSlot, firstExists && (!_isRefinementMode || _firstStatLocked));
    widgets::Show(_secondStatSlot, secondExists && (!_isRefinementMode || _secondStatLocked));
    widgets::Show(_firstResultSlot, _isRefinementMode && firstExists && !_firstStatLocked);
    widgets::Show(_secondResultSlot, _isRefinementMode && secondExists && !_secondStatLocked);
    widgets::SetText(_firstStatNameText, name(item.bonusType));
    widgets::SetText(_firstStatValueText, engine::Format("+{0:F0}", item.GetTotalBonusValue()));
    widgets::SetText(_secondStatNameText, name(item.secondaryBonusType));
    widgets::SetText(_secondStatValueText, engine::Format("+{0:F0}", item.secondaryBonusValue));
    // A locked stat keeps its lock while a draw is pending.
    if (engine::Button* b = _firstStatLockButton.Get()) b->SetInteractable(!(_isRefinementMode && _firstStatLocked));
    if (engine::Button* b = _secondStatLockButton.Get()) b->SetInteractable(!(_isRefinementMode && _secondStatLocked));
    if (_isRefinementMode) {
      widgets::SetText(_firstCurrentStatText, name(item.bonusType));
      widgets::SetText(_firstNewStatText, name(_newFirstBonusType));
      widgets::SetText(_secondCurrentStatText, name(item.secondaryBonusType));
      widgets::SetText(_secondNewStatText, name(_newSecondBonusType));
    }
  } else {
    widgets::Show(_normalStatsPanel, false);
    for (const auto* row : {&_firstStatSlot, &_secondStatSlot, &_firstResultSlot, &_secondResultSlot}) widgets::Show(*row, false);
    widgets::Show(_noAdditionalStatsObject, true);
    // An empty slot has no rarity, so the message names the Common grade.
    const EquipmentRarity rarity = _currentEquipment ? _currentEquipment->rarity : EquipmentRarity::Common;
    widgets::SetText(_noAdditionalStatsText, std::string(KoreanRarityName(rarity)) +
                                        " 등급 장비는\n추가 스탯이 없습니다.\n\n영웅 등급 이상 장비만\n정련이 가능합니다.");
  }
  SetLockIcon(_firstStatLockButtonImage.Get(), _firstStatLocked);
  SetLockIcon(_secondStatLockButtonImage.Get(), _secondStatLocked);
  widgets::ShowOwner(_refineButton, !_isRefinementMode);
  // With both stats locked a draw could change nothing, so the button is off even when the gold
  // suffices.
  if (engine::Button* refine = _refineButton.Get())
    refine->SetInteractable(_currentEquipment && _currentEquipment->rarity >= EquipmentRarity::Epic &&
                            !(_firstStatLocked && _secondStatLocked) && CanAffordRefinement());
  widgets::ShowOwner(_confirmButton, _isRefinementMode);
  widgets::ShowOwner(_cancelButton, _isRefinementMode);
  widgets::SetText(_refinementCostText, engine::Format("정련 비용: {0:N0} 골드", CalculateRefinementCost()));
  for (const auto& ref : _equipmentSlots)
    if (EquipmentRefinementSlot* slot = ref.Get()) slot->SetEnabled(true);
  widgets::Show(_confirmationPopup, false);
}

void EquipmentRefinementPopup::ToggleStatLock(bool first) {
  // A pending draw was made under the current locks, and ConfirmAsync sends the locks along with
  // the drawn types. Changing one in between would make the two disagree.
  if (_isRefinementMode) return;
  (first ? _firstStatLocked : _secondStatLocked) = !(first ? _firstStatLocked : _secondStatLocked);
  // Recorded at once, because SelectSlot reads the locks back from the manager and would otherwise
  // overwrite the change.
  if (auto* manager = _equipmentManager)
    manager->SetStatLockState(_currentEquipmentType, _firstStatLocked, _secondStatLocked);
  RefreshDisplay();
}

void EquipmentRefinementPopup::OnRefineButtonClicked() {
  // The gold the cost line names is asked for, not taken.
  if (!_currentEquipment || !CanAffordRefinement()) return;
  // The drawn pair is held only in these two fields. Cancelling just clears the mode flag, and the
  // item is untouched until ConfirmAsync passes the pair on.
  std::tie(_newFirstBonusType, _newSecondBonusType) =
      workshop::DrawBonusTypes(_currentEquipmentType, _currentEquipment.get(), _firstStatLocked, _secondStatLocked);
  _isRefinementMode = true;
  RefreshDisplay();
}

// Applies the pending draw through the manager and returns to the normal view on success. A
// failure keeps the mode flag, so the same draw can be confirmed again or cancelled.
engine::Task<> EquipmentRefinementPopup::ConfirmAsync() {
  auto pin = PinForCoroutine();
  engine::Ref<EquipmentRefinementPopup> self(this);
  auto* manager = _equipmentManager;
  // Only a pending draw is applied (without one the drawn types are stale).
  if (manager == nullptr || !_isRefinementMode) co_return;
  // Not paid in refine currency: nothing of it goes into what a dismantle gives back.
  const bool applied = co_await manager->RefineEquipmentAsync(_currentEquipmentType, _firstStatLocked, _secondStatLocked,
                                                              _newFirstBonusType, _newSecondBonusType, false);
  // The popup may be destroyed during the await, so no member may be touched before this test.
  if (!self) co_return;
  if (!applied) {
    RLog::LogError("정련에 실패했습니다.");
    co_return;
  }
  _isRefinementMode = false;
  RefreshDisplay();
}

void EquipmentRefinementPopup::OnCancelButtonClicked() {
  _isRefinementMode = false;
  RefreshDisplay();
}

void EquipmentRefinementPopup::OnCloseButtonClicked() {
  if (!_isRefinementMode) {
    Hide();
    return;
  }
  engine::Ref<EquipmentRefinementPopup> self(this);
  // The action is stored and runs only after a later tap, so it holds a Ref and checks it instead
  // of trusting a raw pointer.
  ShowConfirmationPopup(DISCARD_QUESTION, [self] {
    EquipmentRefinementPopup* popup = self.Get();
    if (popup == nullptr) return;
    popup->_isRefinementMode = false;
    if (UIManager* ui = popup->_uiManager; ui != nullptr && ui->IsOpened<BottomTabHUD>() == nullptr)
      ui->Show<BottomTabHUD>();
    popup->Hide();
  });
}

void EquipmentRefinementPopup::OnSlotClicked(EquipmentType type) {
  if (!_isRefinementMode || type == _currentEquipmentType) {
    SelectSlot(type);
    return;
  }
  engine::Ref<EquipmentRefinementPopup> self(this);
  // With Shield selected and a draw pending, a tap on Helmet leaves Shield current until the
  // player agrees. The tapped type is captured by value to survive that wait.
  ShowConfirmationPopup(DISCARD_QUESTION, [self, type] {
    if (EquipmentRefinementPopup* popup = self.Get()) {
      popup->_isRefinementMode = false;
      popup->SelectSlot(type);
    }
  });
}

// Holds one question at a time: a newer one replaces the message and the action of the one before.
// Without an overlay object the action is neither stored nor run.
void EquipmentRefinementPopup::ShowConfirmationPopup(const std::string& message, std::function<void()> onConfirm) {
  engine::GameObject* overlay = _confirmationPopup.Get();
  if (overlay == nullptr) return;
  widgets::SetText(_confirmationMessageText, message);
  overlay->SetActive(true);
  _pendingAction = std::move(onConfirm);
}

void EquipmentRefinementPopup::OnConfirmationCancelClicked() {
  widgets::Show(_confirmationPopup, false);
  // Only the question is withdrawn; a pending draw stays and can still be confirmed.
  _pendingAction = nullptr;
}

void EquipmentRefinementPopup::OnConfirmationConfirmClicked() {
  widgets::Show(_confirmationPopup, false);
  // Moved to a local and the member cleared before the call, since the action may close the popup
  // or ask a new question. The explicit null matters because a moved-from std::function has no
  // specified content.
  auto action = std::move(_pendingAction);
  _pendingAction = nullptr;
  if (action) action();
}

}  // namespace game
