/*
 * Draws a chip slot in two sizes from the same pair of values, a slot state and a chip that may be
 * null. On both widgets SetState stores the pair and then runs Redraw, which reads the stored
 * values, so it can be repeated with the same result. The full cell first hides the parts that
 * depend on the state and then shows what the new state needs. Its buttons and taps change nothing
 * here: they are passed to callbacks, and the owner answers with another SetState. The small
 * marker swaps one sprite, chosen by rarity from fields that LoadRaritySprites can fill.
 */
#include "game/meta/chips/ui/ChipSlotWidgets.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/widgets/WidgetSetters.h"

namespace game {

namespace {

// Hides an effect and shows it again, so that it plays from its start.
void Restart(const engine::Ref<engine::GameObject>& effect) {
  if (engine::GameObject* go = effect.Get()) {
    go->SetActive(false);
    go->SetActive(true);
  }
}

}  // namespace

// ---- ChipSlotDisplay

void ChipSlotDisplay::Awake() {
  if (engine::Button* unlock = _unlockButton.Get())
    unlock->onClick.Add(this, [this] {
      // The callback is looked up at click time, so an owner may set or replace it after Awake has
      // run.
      if (OnUnlockClicked) OnUnlockClicked();
    });
  if (engine::Button* unequip = _unequipButton.Get())
    unequip->onClick.Add(this, [this] {
      if (OnUnequipClicked) OnUnequipClicked();
    });
}

// The listeners capture this and are registered under it. Removing them here keeps a button that
// outlives the cell from calling into a destroyed object.
void ChipSlotDisplay::OnDestroy() {
  if (engine::Button* unlock = _unlockButton.Get()) unlock->onClick.RemoveAll(this);
  if (engine::Button* unequip = _unequipButton.Get()) unequip->onClick.RemoveAll(this);
}

void ChipSlotDisplay::SetState(EChipSlotState state, std::shared_ptr<Chip> chip) {
  _currentState = state;
  _equippedChip = std::move(chip);
  Redraw();
}

void ChipSlotDisplay::PlayEffect() { widgets::Show(_unlockEffect, true); }

void ChipSlotDisplay::DrawChip(bool withUnequip) {
  // A chip state without a chip draws nothing further and leaves the unequip button hidden, as
  // Redraw set it.
  if (!_equippedChip) return;
  if (engine::Image* background = _slotBackground.Get()) background->SetColor(engine::Color::White());
  if (engine::Image* icon = _chipIcon.Get()) {
    auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipIconPath(_equippedChip->rarity));
    icon->SetSprite(sprite ? sprite : _defaultChipIcon);
    // An empty socket tints this same image with _emptySlotColor, so the tint has to be undone
    // before a chip is shown.
    icon->SetColor(engine::Color::White());
  }
  // The frame is switched off while the socket is empty, so it is enabled again even if no new
  // frame sprite loads.
  if (engine::Image* frame = _chiprarityBG.Get()) frame->SetEnabled(true);
  if (engine::Image* frame = _chiprarityBG.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(_equippedChip->rarity)))
      frame->SetSprite(std::move(sprite));
  if (engine::Text* effect = _effectText.Get()) {
    effect->SetText(_equippedChip->GetFormattedEffectText());
    effect->gameObject()->SetActive(true);
  }
  if (withUnequip) widgets::ShowOwner(_unequipButton, true);
}

// Every state starts from the same base: covers and unequip button hidden, icon shown. Without it
// a cell going from Unlockable to Equipped would keep its purchase cover.
void ChipSlotDisplay::Redraw() {
  widgets::Show(_unequippedOverlay, false);
  widgets::Show(_unlockableOverlay, false);
  // Only a chip the player may take off shows the button; a locked or empty socket never does.
  widgets::ShowOwner(_unequipButton, false);
  widgets::ShowOwner(_chipIcon, true);
  auto emptyIcon = [this] {
    if (engine::Image* background = _slotBackground.Get()) background->SetColor(engine::Color::White());
    if (engine::Image* icon = _chipIcon.Get()) {
      icon->SetSprite(_emptySlotSprite);
      icon->SetColor(_emptySlotColor);
    }
    // An empty socket without its own picture shows the socket alone.
    if (!_emptySlotSprite) widgets::ShowOwner(_chipIcon, false);
    // No chip, no rarity frame behind the empty socket.
    if (engine::Image* frame = _chiprarityBG.Get()) frame->SetEnabled(false);
    widgets::ShowOwner(_effectText, false);
  };
  switch (_currentState) {
    case EChipSlotState::Empty:
      emptyIcon();
      // Unlike a buyable slot, an empty one shows no icon even when _emptySlotSprite is set; the
      // overlay stands in its place.
      widgets::ShowOwner(_chipIcon, false);
      widgets::Show(_unequippedOverlay, true);
      break;
    case EChipSlotState::Equipped: DrawChip(true); break;
    case EChipSlotState::CantUnequip: DrawChip(false); break;
    case EChipSlotState::Unlockable:
      emptyIcon();
      widgets::Show(_unlockableOverlay, true);
      if (engine::Text* cost = _unlockCostText.Get()) cost->SetText(LocalizationManager::GetLocalizedText(UNLOCK_TEXT_KEY));
      break;
  }
}

// Taps are reported only in swap mode, for an empty socket or for a chip drawn without its unequip
// button.
void ChipSlotDisplay::OnPointerClick(engine::PointerEventData&) {
  if (!IsSwapMode) return;
  if (_currentState == EChipSlotState::Empty) {
    if (!OnEmptySlotClicked) return;
    OnEmptySlotClicked();
  }
  if (_currentState == EChipSlotState::CantUnequip && OnEquippedChipClicked) OnEquippedChipClicked();
}

// ---- ChipSlotIndicator

void ChipSlotIndicator::SetState(EChipSlotState state, std::shared_ptr<Chip> chip) {
  _currentState = state;
  _equippedChip = std::move(chip);
  Redraw();
}

namespace {
// The marker field of a rarity, for both the reading and the setting side.
template <class Indicator>
auto& MarkerField(Indicator& indicator, EChipRarityType rarity) {
  // A const indicator yields a const field and a mutable one a writable field, so SpriteOf and
  // SpriteFieldOf share one mapping. Common and unknown values both end in the default.
  switch (rarity) {
    case EChipRarityType::Uncommon: return indicator._equippedUncommonSprite;
    case EChipRarityType::Rare: return indicator._equippedRareSprite;
    case EChipRarityType::Epic: return indicator._equippedEpicSprite;
    case EChipRarityType::Legendary: return indicator._equippedLegendarySprite;
    case EChipRarityType::Mythic: return indicator._equippedMythicSprite;
    case EChipRarityType::Transcend: return indicator._equippedTranscendSprite;
    default: return indicator._equippedCommonSprite;
  }
}
}  // namespace

ChipSlotIndicator::SpritePtr& ChipSlotIndicator::SpriteFieldOf(EChipRarityType rarity) { return MarkerField(*this, rarity); }

// Rare, for example, loads a path ending in "_Rare" after the type's name. Only the fields change;
// a marker already on screen keeps its sprite until it is next set.
void ChipSlotIndicator::LoadRaritySprites(EquipmentType type) {
  for (EChipRarityType rarity : engine::EnumValues<EChipRarityType>())
    SpriteFieldOf(rarity) =
        ResourceUtility::LoadSprite("UI/ChipIcons/" + engine::EnumToString(type) + "_" + engine::EnumToString(rarity));
}

std::shared_ptr<const engine::Sprite> ChipSlotIndicator::SpriteOf(EChipRarityType rarity) const {
  return MarkerField(*this, rarity);
}

void ChipSlotIndicator::SetMarker(std::shared_ptr<const engine::Sprite> sprite) {
  if (engine::Image* icon = _slotIcon.Get()) icon->SetSprite(std::move(sprite));
}

void ChipSlotIndicator::Redraw() {
  widgets::Show(_unlockableOverlay, false);
  switch (_currentState) {
    case EChipSlotState::Unlockable:
      SetMarker(_originalSprite);
      widgets::Show(_unlockableOverlay, true);
      break;
    // Without a chip there is no rarity to choose by, so the marker falls back to the empty
    // socket.
    case EChipSlotState::Equipped: SetMarker(_equippedChip ? SpriteOf(_equippedChip->rarity) : _originalSprite); break;
    case EChipSlotState::Empty: SetMarker(_originalSprite); break;
    // The marker keeps whatever sprite it already shows.
    case EChipSlotState::CantUnequip: break;
  }
}

// Stores the chip and shows its marker at once but leaves _currentState alone, so a new state
// still has to come through SetState.
void ChipSlotIndicator::PlaySuccessAnimation(std::shared_ptr<Chip> chip) {
  _equippedChip = std::move(chip);
  Restart(_successEffect);
  if (_equippedChip) SetMarker(SpriteOf(_equippedChip->rarity));
}

void ChipSlotIndicator::PlayStayAnimation() {
  Restart(_stayEffect);
  SetMarker(_equippedCommonSprite);
}

}  // namespace game
