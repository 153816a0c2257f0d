/*
 * Fills the card slot widget and the rank group that holds a row of them. Init, SetAvailability
 * and SetForceUnavailable store their state and then call Redraw, which sets the visuals from the
 * stored fields and the reason passed in. A group's Refresh works out each slot's position in the
 * unit's layout, fetches the card there and calls Init on the slot with the shared click action.
 * Widget references are checked before use, so an unassigned one is skipped.
 */
#include "game/modes/ark/ui/ArkCardSlotUI.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/data/units/CardDataSO.h"
#include "game/save/SaveRecords.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(shown);
}

}  // namespace

void ArkCardSlotUI::Awake() {
  if (engine::Button* button = _button.Get()) {
    // Handlers are registered under this object as owner; removing them first keeps one press from
    // calling Click twice.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { Click(); });
  }
}

void ArkCardSlotUI::Click() {
  if (_onClick) _onClick(this);
}

void ArkCardSlotUI::Init(std::shared_ptr<const CardDataSO> card, bool isLocked, bool isEquipped, bool isOwned,
                         ClickAction onClick, int32_t slotIndex, bool isAvailable, const std::string& unavailableReason) {
  _card = std::move(card);
  _isLocked = isLocked;
  _isEquipped = isEquipped;
  _isOwned = isOwned;
  _onClick = std::move(onClick);
  _slotIndex = slotIndex;
  // A card that isn't owned is unavailable whatever the caller passes, and gets the not-owned text
  // unless another reason was given.
  _isAvailable = isAvailable && isOwned;
  _unavailableReason = unavailableReason;
  if (!isOwned && _unavailableReason.empty()) _unavailableReason = LocalizationManager::GetLocalizedText("ark_card_list_not_owned");
  // A block forced on the card shown before must not carry over to the new one.
  _forceUnavailable = false;
  Redraw(_unavailableReason);
}

// Also lifts a forced block, so a caller that wants the block to stay must call
// SetForceUnavailable afterwards.
void ArkCardSlotUI::SetAvailability(bool isAvailable, const std::string& reason) {
  _isAvailable = isAvailable;
  _forceUnavailable = false;
  Redraw(reason);
}

// Leaves _isAvailable untouched, so lifting the block brings back the earlier availability.
void ArkCardSlotUI::SetForceUnavailable(bool isForced, const std::string& reason) {
  _forceUnavailable = isForced;
  Redraw(reason);
}

// Must come after the last redraw, because Redraw switches this overlay off.
void ArkCardSlotUI::SetNextEquipHighlight(bool show) { SetShown(_equipNextOverlay, show); }

bool ArkCardSlotUI::IsUnavailableShown() const {
  engine::GameObject* overlay = _unavailableOverlay.Get();
  return overlay != nullptr && overlay->activeSelf();
}

std::string ArkCardSlotUI::UnavailableText() const {
  engine::Text* text = _unavailableText.Get();
  return text != nullptr ? text->text() : std::string();
}

void ArkCardSlotUI::Redraw(const std::string& reason) {
  // An empty reason keeps the stored one, so a later redraw without a reason can still show the
  // last text.
  if (!reason.empty()) _unavailableReason = reason;
  // The slot may have shown another card type before, so all four frames go off and the switch
  // below turns one back on.
  for (const auto* visual : {&_normalVisual, &_chainVisual, &_combineVisual, &_upgradeVisual}) SetShown(*visual, false);
  if (!_card) {
    if (engine::Image* icon = _cardIcon.Get()) icon->gameObject()->SetActive(false);
    for (const auto* text : {&_nameText, &_descriptionText, &_rankText})
      if (engine::Text* t = text->Get()) t->SetText("");
    SetShown(_spawnCardIcon, false);
    // An empty slot can still be locked: a group passes a null card for positions beyond the
    // equipped list.
    SetShown(_lockedOverlay, _isLocked);
    SetShown(_equippedOverlay, false);
    SetShown(_notOwnedOverlay, false);
    SetShown(_equipNextOverlay, false);
    return;
  }
  const CardDataSO& card = *_card;
  if (engine::Image* icon = _cardIcon.Get()) {
    std::shared_ptr<const engine::Sprite> sprite;
    // A load that throws is logged and then treated like a missing sprite, so the rest of the card
    // is still drawn.
    try {
      sprite = ResourceUtility::LoadSprite("Sprites/Units/" + engine::EnumToString(card.targetUnit));
    } catch (const std::exception& e) {
      RLog::LogError(engine::Format("유닛 아이콘 로드 중 오류: {0}, 오류: {1}", engine::EnumToString(card.targetUnit), e.what()));
    }
    if (sprite) {
      icon->SetSprite(sprite);
      icon->SetColor(engine::Color::White());
      icon->gameObject()->SetActive(true);
    } else {
      icon->SetSprite(nullptr);
      icon->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
      icon->gameObject()->SetActive(false);
    }
  }
  const bool spawn = card.cardType == ECardType::Spawn;
  if (engine::Text* name = _nameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(card.cardName));
  if (engine::Text* description = _descriptionText.Get())
    description->SetText(LocalizationManager::GetLocalizedText(card.cardDescription));
  // Spawn cards show rank 1 whatever rank their data holds.
  if (engine::Text* rank = _rankText.Get()) rank->SetText(std::to_string(spawn ? 1 : card.cardRank));
  SetShown(_spawnCardIcon, spawn);
  switch (card.cardType) {
    case ECardType::Chain:
      SetShown(_chainVisual, true);
      break;
    case ECardType::Promotion:
      SetShown(_upgradeVisual, true);
      break;
    case ECardType::Combo:
      SetShown(_combineVisual, true);
      break;
    default:
      SetShown(_normalVisual, true);
      break;
  }
  engine::Color color = engine::Color::White();
  if (spawn || card.cardType == ECardType::Common || card.cardType == ECardType::Combo) color = _normalColor;
  if (card.cardType == ECardType::Chain) color = _chainColor;
  if (card.cardType == ECardType::Promotion) color = _promotionColor;
  if (engine::Text* name = _nameText.Get()) name->SetColor(color);
  if (engine::Text* rank = _rankText.Get()) rank->SetColor(color);
  SetShown(_lockedOverlay, _isLocked);
  SetShown(_equippedOverlay, _isEquipped);
  SetShown(_notOwnedOverlay, false);
  // The lock wins: a locked slot never counts as unavailable here. An unlocked one does as soon as
  // it is not owned, not available or forced off.
  const bool unavailable = !_isLocked && !(_isOwned && _isAvailable && !_forceUnavailable);
  SetShown(_unavailableOverlay, unavailable);
  if (engine::Text* text = _unavailableText.Get()) text->SetText(unavailable ? (reason.empty() ? _unavailableReason : reason) : "");
  SetShown(_equipNextOverlay, false);
  // The button stays active even for locked or unavailable cards, so the click action receives
  // those clicks too and can read the state from the slot it is given.
  if (engine::Button* button = _button.Get()) button->SetInteractable(true);
}

// ---- rank group ----

void ArkUnitRankSlotGroupUI::Init(int32_t rankLevel, std::function<void(int32_t)> onUnlockClicked) {
  _rankLevel = rankLevel;
  _onUnlockClicked = std::move(onUnlockClicked);
  if (engine::Button* button = _unlockButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] {
      if (_onUnlockClicked) _onUnlockClicked(_rankLevel);
    });
  }
}

// The action is stored as well as handed on, because Refresh calls Init, which overwrites each
// slot's action with the stored one. Binding therefore works before or after a Refresh.
void ArkUnitRankSlotGroupUI::BindSlotEvents(ArkCardSlotUI::ClickAction onSlotClick) {
  _onSlotClick = std::move(onSlotClick);
  for (const auto& ref : _slots)
    if (ArkCardSlotUI* slot = ref.Get()) slot->SetClickAction(_onSlotClick);
}

void ArkUnitRankSlotGroupUI::Refresh(int32_t, const ArkUnitConfiguration& config, int32_t currentRank,
                                     CardManager* cardManager, int32_t unlockCost, bool unlockReady) {
  _unlockReady = unlockReady;
  const bool unlocked = currentRank >= _rankLevel;
  for (size_t k = 0; k < _slots.size(); ++k) {
    ArkCardSlotUI* slot = _slots[k].Get();
    if (slot == nullptr) continue;
    // Each rank owns four consecutive positions in the layout: the third slot (k = 2) of rank 3 is
    // (3 - 1) * 4 + 2 = 10.
    const size_t index = static_cast<size_t>(_rankLevel - 1) * 4 + k;
    std::shared_ptr<const CardDataSO> card;
    // A position past the equipped list, or a missing manager, leaves the card null and the slot
    // is drawn empty.
    if (index < config.equippedCardIds.size() && cardManager != nullptr)
      card = cardManager->GetCardData(config.equippedCardIds[index]);
    slot->Init(card, !unlocked, true, true, _onSlotClick, static_cast<int32_t>(index), true, "");
  }
  engine::GameObject* overlay = _unlockOverlayRoot.Get();
  if (overlay == nullptr) return;
  // Only the rank right after the current one can offer the unlock: at rank 1, group 2 shows it
  // when ready, while group 3 just has locked slots.
  const bool shown = !unlocked && _rankLevel == currentRank + 1 && _unlockReady;
  overlay->SetActive(shown);
  if (!shown) return;
  if (engine::Button* button = _unlockButton.Get()) button->SetInteractable(true);
  if (engine::Text* cost = _unlockCostText.Get()) cost->SetText(std::to_string(unlockCost));
}

ArkCardSlotUI* ArkUnitRankSlotGroupUI::GetSlotUI(int32_t localIndex) const {
  if (localIndex < 0 || localIndex >= static_cast<int32_t>(_slots.size())) return nullptr;
  return _slots[static_cast<size_t>(localIndex)].Get();
}

bool ArkUnitRankSlotGroupUI::IsUnlockOverlayShown() const {
  engine::GameObject* overlay = _unlockOverlayRoot.Get();
  return overlay != nullptr && overlay->activeSelf();
}

}  // namespace game
