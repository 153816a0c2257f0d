/*
 * Binds a list cell to a shared chip, draws it and reports taps. Initialize drops the subscription
 * to the former chip, subscribes to the new one and redraws; from then on lock changes reach the
 * cell through the chip's event. The attention and block states live in the cell, not in the chip,
 * so a redraw repeats them. Most setters touch one badge only and can be called without a full
 * redraw.
 */
#include "game/meta/chips/ui/ChipInventoryItem.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Enum.h"
#include "game/core/messages/BrokerPublish.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/widgets/WidgetSetters.h"

namespace game {

namespace {

constexpr engine::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color HALF_WHITE{1.0f, 1.0f, 1.0f, 0.5f};

}  // namespace

void ChipInventoryItem::Unbind() {
  // The chip is shared and can outlive the cell, so a handler left behind would call into a
  // destroyed cell.
  if (_chip) _chip->OnLockStateChanged.RemoveAll(this);
}

void ChipInventoryItem::OnDestroy() { Unbind(); }

void ChipInventoryItem::Initialize(std::shared_ptr<Chip> chip, bool isInInventory) {
  // Must run while _chip is still the former chip; after the assignment below its subscription
  // could no longer be reached.
  Unbind();
  _chip = std::move(chip);
  if (!_chip) {
    DrawEmpty();
    return;
  }
  // Redraw sets this frame's sprite but not its active state, so the hiding lasts.
  if (!isInInventory) widgets::ShowOwner(_typeRarityBackground, false);
  _chip->OnLockStateChanged.Add(this, &ChipInventoryItem::OnLockStateChanged);
  Redraw();
  // A cell may be bound again to another chip, so overlays of the former use are switched off; the
  // preset number has to be set after Initialize.
  SetDoubleRewardDisplay(false);
  if (engine::GameObject* preset = _presetOverlay.Get()) preset->SetActive(false);
}

void ChipInventoryItem::Redraw() {
  const EChipRarityType rarity = _chip->rarity;
  if (engine::Text* quantity = _quantityText.Get()) quantity->SetText(std::to_string(_chip->quantity));
  if (engine::Image* icon = _chipIcon.Get()) {
    auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipIconPath(rarity));
    icon->SetSprite(sprite ? sprite : _defaultChipIcon);
    // White removes the grey tint that DrawEmpty puts on the icon.
    icon->SetColor(engine::Color::White());
  }
  // Unlike the icon and the frames, the picto has no default sprite; when loading fails it keeps
  // its present look.
  if (engine::Image* picto = _slotTypeIcon.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetEquipmentPictoIconPath(_chip->slotType))) {
      picto->SetSprite(std::move(sprite));
      picto->SetColor(engine::Color::White());
    }
  engine::Image* frame = _rarityBackground.Get();
  engine::Image* typeFrame = _typeRarityBackground.Get();
  // The two frames are drawn as a pair: if either reference is missing, neither is changed.
  if (frame != nullptr && typeFrame != nullptr) {
    auto main = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(rarity));
    auto box = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePathForChipTypeFrame(rarity));
    frame->SetSprite(main ? main : _defaultChipIcon);
    typeFrame->SetSprite(box ? box : _defaultChipIcon);
    frame->SetColor(engine::Color::White());
    typeFrame->SetColor(engine::Color::White());
    // DrawEmpty hides this frame, so a cell that gets a chip again has to show it.
    frame->gameObject()->SetActive(true);
  }
  widgets::ShowOwner(_lockIcon, _chip->IsLocked());
  widgets::ShowOwner(_newIcon, _chip->IsNew);
  widgets::ShowOwner(_reddotIcon, _showAttention);
  widgets::ShowOwner(_blockImage, _isBlocked);
}

void ChipInventoryItem::DrawEmpty() {
  if (engine::Text* quantity = _quantityText.Get()) quantity->SetText("0");
  if (engine::Image* icon = _chipIcon.Get()) {
    icon->SetSprite(_defaultChipIcon);
    icon->SetColor(GREY);
  }
  widgets::ShowOwner(_rarityBackground, false);
  if (engine::GameObject* preset = _presetOverlay.Get()) preset->SetActive(false);
  if (engine::Text* number = _presetNumberText.Get()) number->SetText("");
}

void ChipInventoryItem::OnLockStateChanged(bool locked) {
  widgets::ShowOwner(_lockIcon, locked);
  // Locking can change which chips are available for synthesis, so listeners are told on each
  // change, provided a broker is bound.
  PublishIfBrokerBound(ChipSynthesizeAvailableMessage::Instance());
}

void ChipInventoryItem::SetDoubleRewardDisplay(bool show) {
  if (engine::GameObject* overlay = _doubleRewardOverlay.Get()) overlay->SetActive(show);
}

void ChipInventoryItem::SetPresetNumbers(const std::string& presetNumbers) {
  engine::GameObject* overlay = _presetOverlay.Get();
  if (overlay == nullptr) return;
  // An empty string means the chip is in no preset and hides the overlay.
  overlay->SetActive(!presetNumbers.empty());
  if (engine::Text* number = _presetNumberText.Get()) number->SetText(presetNumbers);
}

void ChipInventoryItem::SetSelected(bool selected) { widgets::ShowOwner(_selectedIcon, selected); }

void ChipInventoryItem::SetAttention(bool show) {
  _showAttention = show;
  // The new badge is read again from the chip here, which overrides an earlier SetNewIconState; an
  // unbound cell shows none.
  widgets::ShowOwner(_newIcon, _chip && _chip->IsNew);
  widgets::ShowOwner(_reddotIcon, show);
}

// Changes the icon alone. The chip's IsNew stays as it is, so the next Redraw shows that flag
// again.
void ChipInventoryItem::SetNewIconState(bool isNew) { widgets::ShowOwner(_newIcon, isNew); }

void ChipInventoryItem::SetBlocked(bool blocked) {
  _isBlocked = blocked;
  widgets::ShowOwner(_blockImage, blocked);
}

void ChipInventoryItem::SetInactive() {
  // The flag is what stops taps; the dimming is only visual. Without a canvas group, just the chip
  // icon is made half transparent.
  _isInactive = true;
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.5f);
  else if (engine::Image* icon = _chipIcon.Get()) icon->SetColor(HALF_WHITE);
}

void ChipInventoryItem::SetActive() {
  _isInactive = false;
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1.0f);
  else if (engine::Image* icon = _chipIcon.Get()) icon->SetColor(engine::Color::White());
}

// Finishes without suspending, so the overlay is already active when the caller gets the task
// back.
engine::Task<> ChipInventoryItem::PlayDoubleIconBounceAsync() {
  if (engine::GameObject* overlay = _doubleRewardOverlay.Get(); overlay != nullptr && !overlay->activeSelf())
    overlay->SetActive(true);
  co_return;
}

void ChipInventoryItem::UpdateQuantity(int32_t newQuantity) {
  // The chip is shared, so the new count is seen by everything else that holds it.
  if (_chip) _chip->quantity = newQuantity;
  UpdateQuantityDisplay(newQuantity);
}

void ChipInventoryItem::UpdateQuantityDisplay(int32_t displayQuantity) {
  if (engine::Text* quantity = _quantityText.Get()) quantity->SetText(std::to_string(displayQuantity));
}

void ChipInventoryItem::OnPointerClick(engine::PointerEventData&) {
  // The block state is not tested: a blocked cell still raises the event, and its listener decides
  // what a tap means.
  if (_isInactive || !_chip) return;
  OnChipClicked.Invoke(this);
}

}  // namespace game
