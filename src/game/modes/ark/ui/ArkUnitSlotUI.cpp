/*
 * Draws one entry of the Ark deck or unit list, and one entry of the season's bans. For a deck
 * slot, `Init` stores the state, counts the unit's equipped cards from the save record and then
 * hands over to exactly one of the locked, empty or equipped drawing methods. `InitForList` always
 * takes the equipped path, with a count given by the caller. Taps go through one button handler to
 * the stored callback, which receives the slot itself. The ban slot keeps a module flag and id,
 * set by its setup methods and read again when it is tapped. Missing widgets are skipped
 * throughout, so a layout may leave some out.
 */
#include "game/modes/ark/ui/ArkUnitSlotUI.h"
#include "game/core/text/TextUtility.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/modules/ArkModuleDetailPopup.h"
#include "game/save/SaveRecords.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/units/CardVisualConfig.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

// Switches the whole game object that carries the component, so its children appear and disappear
// with it.
template <class T>
void ShowComponent(const engine::Ref<T>& component, bool shown) {
  if (T* c = component.Get()) c->gameObject()->SetActive(shown);
}

// Counts the ids above zero in the unit's saved configuration; zero or negative entries are taken
// as free places. Saved ids {101, 0, 205, 0} give 2. Without a manager or a save record the count
// is 0, which draws as rank 1.
int32_t EquippedCount(int32_t unitType) {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  if (record == nullptr) return 0;
  const auto& ids = record->GetUnitConfiguration(unitType).equippedCardIds;
  return static_cast<int32_t>(std::count_if(ids.begin(), ids.end(), [](int32_t id) { return id > 0; }));
}

}  // namespace

// The saved rank is accepted but ignored. Integer division makes the steps: 5 cards give 5 / 4 =
// 1, so rank 2; 12 cards give 3, which the clamp cuts to 2, so rank 3.
int32_t ArkUnitSlotUI::GetDisplayedRank(int32_t, int32_t selectionCount) {
  return std::clamp(selectionCount / 4, 0, 2) + 1;
}

int32_t ArkUnitSlotUI::SelectionStatusIndex(int32_t selectionCount, int32_t spriteCount) {
  if (spriteCount <= 0) return -1;
  // Without this case 12 cards would give 12 % 4 = 0 and look like an empty layout. It needs a
  // fifth sprite; with only four, 12 cards do fall back to entry 0.
  if (spriteCount > 4 && selectionCount > 11 && selectionCount % 4 == 0) return 4;
  // The upper bound keeps the index inside a short sprite list: 7 cards give 3, but with two
  // sprites the result is 1.
  return std::clamp(selectionCount % 4, 0, spriteCount - 1);
}

// All fields are stored before any drawing, because the state methods read the unit type, count
// and unlock cost from the members and not from parameters.
void ArkUnitSlotUI::Init(int32_t slotIndex, const std::optional<ArkUnitSlotData>& slotData, bool isLocked,
                         bool isUnlockable, int32_t unlockCost, ClickAction onClick) {
  _onClick = std::move(onClick);
  _slotIndex = slotIndex;
  _unlockCost = unlockCost;
  _isLocked = isLocked;
  _isUnlockable = isUnlockable;
  _selectionCount = 0;
  if (slotData) {
    _unitType = slotData->unitType;
    // The count is read only for a real unit; a slot holding `NO_UNIT` keeps 0 and is drawn as
    // empty below.
    if (_unitType != ArkManager::NO_UNIT) _selectionCount = EquippedCount(_unitType);
  } else {
    _unitType = 0;
  }
  RebindButton();
  // The lock is tested first, so a locked slot is drawn as locked even when slot data with a unit
  // was passed.
  if (isLocked) {
    SetLockedState(isUnlockable);
  } else if (slotData && _unitType != ArkManager::NO_UNIT) {
    SetEquippedState();
    InitializeRedDot();
  } else {
    SetEmptyState();
  }
}

// The unnamed rank argument is unused, since the rank shown comes from the count. The count is the
// caller's and is not checked against the save record. A list entry has no deck position, hence
// index -1.
void ArkUnitSlotUI::InitForList(int32_t unitType, int32_t, int32_t selectionCount, ClickAction onClick) {
  _slotIndex = -1;
  _isLocked = false;
  _isUnlockable = false;
  _unitType = unitType;
  _selectionCount = selectionCount;
  _onClick = std::move(onClick);
  RebindButton();
  if (engine::Button* button = _button.Get()) button->SetInteractable(true);
  Show(_lockObject, false);
  Show(_unlockableOverlay, false);
  Show(_lockedNotUnlockableOverlay, false);
  Show(_emptyObject, false);
  SetUnlockRedDotActive(false);
  SetEquippedState();
  SetComboUnavailableOverlay(false, "");
  InitializeRedDot();
}

void ArkUnitSlotUI::RebindButton() {
  if (engine::Button* button = _button.Get()) {
    // Slots can be initialised repeatedly; removing this object's earlier handlers first keeps one
    // tap from running the callback several times.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { Click(); });
  }
}

void ArkUnitSlotUI::Click() {
  if (_onClick) _onClick(this);
}

// Hides everything that belongs to a unit and shows one of the two overlays. The badge and the
// price text matter only for an unlockable slot, and only that one accepts taps.
void ArkUnitSlotUI::SetLockedState(bool isUnlockable) {
  _isLocked = true;
  _isUnlockable = isUnlockable;
  if (_lockObject.Get() != nullptr) {
    Show(_lockObject, true);
  } else {
    RLog::LogError(engine::Format("[ArkUnitSlotUI] _lockObject is null in Slot {0}", _slotIndex));
  }
  Show(_emptyObject, false);
  ShowComponent(_unitIcon, false);
  ShowComponent(_rankText, false);
  ShowComponent(_selectionStatusImage, false);
  Show(_unlockableOverlay, isUnlockable);
  Show(_lockedNotUnlockableOverlay, !isUnlockable);
  if (isUnlockable) {
    SetUnlockRedDotActive(CanAffordUnlockCost());
    if (engine::Text* cost = _unlockCostText.Get()) cost->SetText(std::to_string(_unlockCost));
  } else {
    SetUnlockRedDotActive(false);
  }
  SetComboUnavailableOverlay(false, "");
  if (engine::Button* button = _button.Get()) button->SetInteractable(isUnlockable);
}

void ArkUnitSlotUI::SetEmptyState() {
  _isLocked = false;
  _isUnlockable = false;
  Show(_lockObject, false);
  if (_emptyObject.Get() != nullptr) {
    Show(_emptyObject, true);
  } else {
    RLog::LogError(engine::Format("[ArkUnitSlotUI] _emptyObject is null in Slot {0}", _slotIndex));
  }
  ShowComponent(_unitIcon, false);
  ShowComponent(_rankText, false);
  ShowComponent(_selectionStatusImage, false);
  SetUnlockRedDotActive(false);
  SetComboUnavailableOverlay(false, "");
  if (engine::Button* button = _button.Get()) button->SetInteractable(false);
}

// Expects `_unitType` and `_selectionCount` to be set already. It also undoes whatever the locked
// or empty state left behind, so a reused slot can move between states.
void ArkUnitSlotUI::SetEquippedState() {
  _isLocked = false;
  _isUnlockable = false;
  Show(_lockObject, false);
  Show(_emptyObject, false);
  Show(_unlockableOverlay, false);
  Show(_lockedNotUnlockableOverlay, false);
  SetUnlockRedDotActive(false);
  if (engine::Image* icon = _unitIcon.Get()) {
    icon->gameObject()->SetActive(true);
    // If no sprite loads, the previous picture stays in place.
    if (auto sprite = ResourceUtility::LoadSprite(CardVisualConfig::GetUnitIconPath(static_cast<EUnitType>(_unitType))))
      icon->SetSprite(sprite);
    icon->SetColor(engine::Color::White());
  }
  if (engine::Text* name = _unitNameText.Get()) name->SetText(TextUtility::GetUnitName(static_cast<EUnitType>(_unitType)));
  if (engine::Text* rank = _rankText.Get()) {
    rank->gameObject()->SetActive(true);
    rank->SetText(std::to_string(GetDisplayedRank(0, _selectionCount)));
  }
  ShowComponent(_selectionStatusImage, true);
  RedrawSelectionStatus();
  SetComboUnavailableOverlay(false, "");
  if (engine::Button* button = _button.Get()) button->SetInteractable(true);
}

// Redraws only the picture and the rank text; the icon, the button and the save record are not
// touched. Going from 3 to 4 cards moves the rank from 1 to 2 and the picture back to entry 0.
void ArkUnitSlotUI::UpdateSelectionCount(int32_t selectionCount) {
  _selectionCount = selectionCount;
  RedrawSelectionStatus();
  if (engine::Text* rank = _rankText.Get()) rank->SetText(std::to_string(GetDisplayedRank(0, _selectionCount)));
}

void ArkUnitSlotUI::RedrawSelectionStatus() {
  engine::Image* image = _selectionStatusImage.Get();
  const int32_t index = SelectionStatusIndex(_selectionCount, static_cast<int32_t>(_selectionStatusSprites.size()));
  // The index is checked before it is used, as -1 means there are no sprites. An unset entry
  // leaves the last picture showing.
  if (image == nullptr || index < 0 || !_selectionStatusSprites[static_cast<size_t>(index)]) return;
  image->SetSprite(_selectionStatusSprites[static_cast<size_t>(index)]);
}

void ArkUnitSlotUI::SetComboUnavailableOverlay(bool isActive, const std::string& reason) {
  Show(_comboUnavailableOverlay, isActive);
  if (engine::Text* text = _comboUnavailableText.Get()) text->SetText(isActive ? reason : "");
}

// The node id ends in the enum name of the unit, so it must be set again whenever the slot gets
// another unit.
void ArkUnitSlotUI::InitializeRedDot() {
  if (RedDotComponent* badge = _redDotComponent.Get())
    badge->SetNodeID("Lobby.Ark.UnitEdit." + engine::EnumToString(static_cast<EUnitType>(_unitType)));
}

// Recomputes the badge from the stored state and the current gold, without redrawing the slot. A
// slot that is not locked always gets false, however much gold there is.
void ArkUnitSlotUI::RefreshUnlockRedDotState() { SetUnlockRedDotActive(_isLocked && _isUnlockable && CanAffordUnlockCost()); }

void ArkUnitSlotUI::SetUnlockRedDotActive(bool isActive) {
  engine::GameObject* overlay = _unlockableOverlay.Get();
  // Without the overlay there is nothing to carry a badge, and `_unlockBadgeOn` keeps its former
  // value.
  if (overlay == nullptr) return;
  _unlockBadgeOn = isActive;
  RedDotComponent* badge = _unlockRedDotComponent.Get();
  // The cached badge is used only if it sits on the overlay itself. Otherwise the overlay's own
  // badge is looked up, or one is fitted, and the result is cached for later calls.
  if (badge == nullptr || badge->gameObject() != overlay) {
    badge = overlay->GetComponent<RedDotComponent>();
    if (badge == nullptr) badge = RedDotComponent::FitToHost(*overlay);
    _unlockRedDotComponent = badge;
  }
  badge->SetRedDotActive(isActive);
}

bool ArkUnitSlotUI::CanAffordUnlockCost() const {
  // A cost below 1 is free and passes even without a manager. Otherwise holding exactly the cost
  // is enough: 500 gold pays for 500.
  if (_unlockCost < 1) return true;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  return ark != nullptr && ark->GetCurrency(ECurrencyType::ArkGold) >= _unlockCost;
}

// ---- ban slot ----

void ArkBanSlot::Awake() {
  if (engine::Button* button = _button.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnClick(); });
  }
}

void ArkBanSlot::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
}

// An empty or unknown name hides the slot. A unit has no detail popup, so the module state is
// cleared and the button disabled, which also covers a slot that showed a module before.
void ArkBanSlot::SetupUnit(const std::string& unitStringId) {
  const auto unit = unitStringId.empty() ? std::nullopt : engine::EnumTryParse<EUnitType>(unitStringId, true);
  if (!unit) {
    gameObject()->SetActive(false);
    return;
  }
  if (engine::Image* icon = _icon.Get()) {
    if (auto sprite = ResourceUtility::LoadSprite(CardVisualConfig::GetUnitIconPath(*unit))) {
      icon->SetSprite(sprite);
      icon->SetColor(engine::Color::White());
    }
  }
  _isModule = false;
  _currentModuleId = 0;
  if (engine::Button* button = _button.Get()) button->SetInteractable(false);
  gameObject()->SetActive(true);
}

void ArkBanSlot::SetupModule(int32_t moduleId) {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  // An id below 1 gives null without asking the manager, and null hides the slot.
  std::shared_ptr<ArkModuleDataSO> module = moduleId >= 1 && ark != nullptr ? ark->GetModuleData(moduleId) : nullptr;
  if (!module) {
    gameObject()->SetActive(false);
    return;
  }
  if (engine::Image* icon = _icon.Get()) {
    if (auto sprite = ResourceUtility::LoadSprite(engine::Format("Sprites/ArkModules/ArkModule_{0}", moduleId))) {
      icon->SetSprite(sprite);
      icon->SetColor(engine::Color::White());
    }
  }
  if (engine::Text* name = _nameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(module->moduleName));
  _isModule = true;
  _currentModuleId = moduleId;
  if (engine::Button* button = _button.Get()) button->SetInteractable(true);
  gameObject()->SetActive(true);
}

// Looks the module up again by its id, as the slot does not keep the data. If the module or the UI
// manager cannot be found, the tap does nothing.
void ArkBanSlot::OnClick() {
  if (!_isModule || _currentModuleId < 1) return;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  std::shared_ptr<ArkModuleDataSO> module = ark != nullptr ? ark->GetModuleData(_currentModuleId) : nullptr;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (module && ui != nullptr) ui->Show<ArkModuleDetailPopup>(UIParams{std::shared_ptr<const ArkModuleDataSO>(module)});
}

}  // namespace game
