/*
 * Draws one chip into the panel and routes the lock toggle and the action buttons back to that
 * same chip. SetChip is the single entry: it stores the shared chip, fills the texts, images and
 * unit cards, then wires the toggle and the buttons, and falls back to DrawEmpty for null. The
 * stored chip is what a later toggle change writes to, so it must be replaced before anything is
 * drawn or wired.
 */
#include "game/meta/chips/ui/ChipInfoDisplay.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/chips/ChipManager.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"
#include "game/ui/widgets/filters/FilterService.h"
#include "game/ui/widgets/units/UnitIconComponent.h"

namespace game {

void ChipInfoDisplay::OnDestroy() {
  if (engine::Toggle* toggle = _lockToggle.Get()) toggle->onValueChanged.RemoveAll(this);
}

void ChipInfoDisplay::DestroyUnitCards() {
  engine::Transform* container = _unitContainer.Get();
  if (container == nullptr) return;
  // Iterates over a copy, because destroying a child changes the container's own list.
  for (engine::Transform* child : std::vector<engine::Transform*>(container->children()))
    engine::Object::DestroyImmediate(child->gameObject());
}

void ChipInfoDisplay::SetChip(std::shared_ptr<Chip> chip, const std::vector<HostAction>& actions) {
  _currentChip = std::move(chip);
  if (!_currentChip) {
    DrawEmpty();
    return;
  }
  const Chip& shown = *_currentChip;
  if (engine::Text* name = _chipNameText.Get()) name->SetText(shown.chipName());
  if (RarityLabelComponent* label = _chipRarityLabel.Get()) label->Initialize(shown);
  if (engine::Text* type = _chipEquipmentTypeText.Get())
    type->SetText(EquipmentTypeExtensions::GetEquipmentTypeName(shown.slotType));
  // A sprite that fails to load leaves the image's present one untouched.
  if (engine::Image* icon = _chipIcon.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipIconPath(shown.rarity))) icon->SetSprite(sprite);
  if (engine::Image* background = _chipBackground.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(shown.rarity)))
      background->SetSprite(sprite);
  // Showing a chip must not count as the player flipping the lock, which would trigger a save.
  if (engine::Toggle* toggle = _lockToggle.Get()) toggle->SetIsOnWithoutNotify(shown.IsLocked());
  if (engine::Text* effect = _chipEffectText.Get()) effect->SetText(TextUtility::GetFormattedEffectText(&shown));

  if (engine::Transform* container = _unitContainer.Get(); container != nullptr && _unitCardPrefab) {
    DestroyUnitCards();
    // An empty list means no unit restriction, so the whole box is hidden rather than shown
    // without cards.
    if (shown.targetUnits.empty()) {
      if (engine::GameObject* box = _unitCardBox.Get()) box->SetActive(false);
    } else {
      if (engine::GameObject* box = _unitCardBox.Get()) box->SetActive(true);
      for (EUnitType unit : shown.targetUnits) {
        engine::GameObject* card = engine::Object::Instantiate(*_unitCardPrefab, container);
        if (auto* icon = card != nullptr ? card->GetComponent<UnitIconComponent>() : nullptr) icon->Initialize(unit);
      }
    }
  }
  if (engine::Toggle* toggle = _lockToggle.Get()) {
    // Removing first keeps one handler however often a chip is set; after three chips, a flip
    // would otherwise save three times.
    toggle->onValueChanged.RemoveAll(this);
    toggle->onValueChanged.Add(this, &ChipInfoDisplay::OnLockToggleChanged);
  }
  // Buttons and actions are paired by index. With three buttons and two actions the third button
  // is cleared, so it cannot keep an action of an earlier chip; actions beyond the last button are
  // dropped.
  for (size_t i = 0; i < _actionButtons.size(); ++i) {
    if (i < actions.size())
      _actionButtons[i].Initialize(actions[i].first, actions[i].second, std::make_shared<ChipPayload>(_currentChip));
    else
      _actionButtons[i].Clear();
  }
  // Comes last, since the new texts and cards decide the size the layout has to fit.
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void ChipInfoDisplay::DrawEmpty() {
  if (engine::Text* name = _chipNameText.Get()) name->SetText("Default");
  if (engine::Text* type = _chipEquipmentTypeText.Get()) type->SetText("");
  if (engine::Text* effect = _chipEffectText.Get()) effect->SetText("");
  // The buttons still carry the payload of the chip shown before, so they are cleared along with
  // the texts.
  for (ActionButton& button : _actionButtons) button.Clear();
  if (engine::Image* icon = _chipIcon.Get()) icon->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
  if (engine::Image* background = _chipBackground.Get()) background->SetColor(engine::Color::White());
  DestroyUnitCards();
}

void ChipInfoDisplay::OnLockToggleChanged(bool isOn) {
  // The toggle handler stays attached after DrawEmpty, so a flip can arrive with no chip bound.
  if (!_currentChip) return;
  // The flag is set before the save starts, so the saved data holds the new state. The save is not
  // awaited.
  _currentChip->SetLocked(isOn);
  if (auto* chips = FindManagerQuietly<ChipManager>()) chips->SaveChipDataImmediateAsync().Forget();
}

// Returns null when there are no action buttons or the first has no button reference, so callers
// must check.
engine::RectTransform* ChipInfoDisplay::GetFirstActionButtonTransform() const {
  if (_actionButtons.empty()) return nullptr;
  engine::Button* button = _actionButtons.front().button.Get();
  return button != nullptr ? button->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace game
