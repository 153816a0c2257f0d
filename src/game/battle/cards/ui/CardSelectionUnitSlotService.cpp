/*
 * Connects the card manager's view of the heroes with the slot views, using one index for both:
 * entry i of the manager belongs to slot view i. The service keeps no copy of the heroes.
 * UpdateUnitSlots writes the manager's data into the views, while the capture and the particle
 * check read the views back, so a refresh has to happen between those two for a change to be seen.
 * Both animations are coroutines that hold a shared pointer to the service, which therefore must
 * itself be owned by one.
 */
#include "game/battle/cards/ui/CardSelectionUnitSlotService.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/cards/CardManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/battle/cards/ui/CardChoiceUI.h"
#include "game/ui/widgets/units/UnitSlotComponent.h"

namespace game {

CardSelectionUnitSlotService::CardSelectionUnitSlotService(engine::Ref<engine::GameObject> unitSlotsContainer,
                                                           std::vector<engine::Ref<UnitSlotComponent>> unitSlotComponents)
    : _unitSlotsContainer(unitSlotsContainer), _unitSlotComponents(std::move(unitSlotComponents)) {}

void CardSelectionUnitSlotService::UpdateUnitSlots() {
  // Comes before the manager lookup, so without a manager the strip still appears, with its slots
  // left as they were.
  if (engine::GameObject* strip = _unitSlotsContainer.Get()) strip->SetActive(true);
  CardManager* cards = FindRootManager<CardManager>();
  if (cards == nullptr) return;
  const bool isArk = cards->IsArkMode();
  const auto entries = cards->GetUnitsInfoBySlot();
  for (size_t i = 0; i < _unitSlotComponents.size(); ++i) {
    UnitSlotComponent* slot = _unitSlotComponents[i].Get();
    if (slot == nullptr) continue;
    // A view beyond the end of the manager's list is emptied like one whose entry has no hero.
    if (i < entries.size() && entries[i].has_value()) {
      const auto& [index, type, rank, count] = *entries[i];
      slot->SetUnitInfo(type, rank, count, isArk);
    } else {
      slot->SetEmptyState();
    }
  }
}

// A spawn card goes to the first free slot in SPAWN_ORDER, other cards to the slot that holds
// their target unit. With slots 2 and 0 taken, a spawn card gets 4. Once that pick is applied,
// slot 4 counts as taken and the same call would return 1.
int32_t CardSelectionUnitSlotService::GetTargetSlotIndex(const CardDataSO* cardData) {
  if (cardData == nullptr) return -1;
  CardManager* cards = FindRootManager<CardManager>();
  if (cards == nullptr) return -1;
  const auto entries = cards->GetUnitsInfoBySlot();
  if (cardData->cardType == ECardType::Spawn) {
    for (int32_t slot : SPAWN_ORDER) {
      // SPAWN_ORDER reaches index 4, so the manager's list has to hold five entries, free slots
      // included.
      if (!entries[static_cast<size_t>(slot)].has_value()) return slot;
    }
    return -1;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    // The has_value test must stay first, since reading an empty optional is undefined. If two
    // slots held the same unit, the lower index would win.
    if (entries[i].has_value() && std::get<1>(*entries[i]) == cardData->targetUnit) return static_cast<int32_t>(i);
  }
  return -1;
}

engine::Task<> CardSelectionUnitSlotService::PlayCardFlyToSlotAnimation(engine::Ref<CardChoiceUI> cardChoiceUI,
                                                                        int32_t targetSlotIndex) {
  // Lives in the coroutine's frame and keeps the service alive across the wait, so the refresh at
  // the end still has an object to work on.
  auto self = shared_from_this();
  // The -1 of GetTargetSlotIndex ends here: no flight, and no refresh of the strip either.
  if (!cardChoiceUI || targetSlotIndex < 0 || targetSlotIndex >= static_cast<int32_t>(_unitSlotComponents.size())) {
    co_return;
  }
  UnitSlotComponent* slot = _unitSlotComponents[static_cast<size_t>(targetSlotIndex)].Get();
  if (slot == nullptr) co_return;
  engine::Transform* card = cardChoiceUI->transform();
  engine::Transform* target = slot->transform();
  if (card == nullptr || target == nullptr) co_return;

  // The tweens move and shrink the card view itself, so its resting place and scale are kept to be
  // put back after the flight.
  const engine::Vector2 restPosition = card->localPosition();
  const engine::Vector2 restScale = card->localScale();
  // The slot's place in the card's parent: through the screen point, else the parent's inverse.
  engine::Vector2 targetPoint = target->position();
  engine::Transform* parent = card->parent();
  // Without a parent the cast gives null and both branches below are skipped, so the slot's world
  // position serves as the local target.
  auto* parentRect = dynamic_cast<engine::RectTransform*>(parent);
  engine::Vector2 local;
  const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(target->position());
  if (parentRect != nullptr && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRect, screen, local)) {
    targetPoint = local;
  } else if (parent != nullptr) {
    targetPoint = parent->InverseTransformPoint(target->position());
  }

  engine::CanvasGroup* group = cardChoiceUI->gameObject()->GetComponent<engine::CanvasGroup>();
  // Touches are cut off before the flight starts, so the moving card cannot be tapped.
  if (group != nullptr) group->SetBlocksRaycasts(false);
  AudioUtils::PlaySFXUnscaled("cardeffect", 1.0f, 1.0f).Forget();

  auto sequence = engine::Tweens::Sequence();
  sequence->Append(engine::Tweens::Scale(card, 1.1f, 0.1f)->SetEase(engine::Ease::OutQuad));
  sequence->Append(engine::Tweens::LocalMove(card, targetPoint, 0.5f)->SetEase(engine::Ease::InQuad));
  sequence->Join(engine::Tweens::Scale(card, 0.2f, 0.5f)->SetEase(engine::Ease::InQuad));
  // Insert counts from the sequence's start: the card grows until 0.1, flies and shrinks until
  // 0.6, then fades until 0.9. Without a group the sequence ends at 0.6.
  if (group != nullptr) sequence->Insert(0.6f, engine::Tweens::Fade(group, 0.0f, 0.3f)->SetEase(engine::Ease::InQuad));
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*sequence, cardChoiceUI->gameObject());
  co_await engine::Tweens::WaitForCompletion(sequence);

  // The card can be destroyed during the wait, which would leave the raw pointers taken earlier
  // dangling. From here on it is reached through the ref again.
  if (!cardChoiceUI) co_return;
  if (engine::CanvasGroup* faded = cardChoiceUI->gameObject()->GetComponent<engine::CanvasGroup>()) {
    // Hidden before it is moved back, so the card does not flash at its old place. It stays
    // transparent and untouchable afterwards; showing it again means resetting both values.
    faded->SetAlpha(0.0f);
    faded->SetBlocksRaycasts(false);
  }
  cardChoiceUI->transform()->SetLocalPosition(restPosition);
  cardChoiceUI->transform()->SetLocalScale(restScale);
  UpdateUnitSlots();
}

std::vector<UnitSlotState> CardSelectionUnitSlotService::CaptureUnitSlotStates() {
  std::vector<UnitSlotState> states;
  states.reserve(_unitSlotComponents.size());
  for (const auto& ref : _unitSlotComponents) {
    const UnitSlotComponent* slot = ref.Get();
    // A missing view still adds a default state, which keeps the list's indices in step with the
    // slots.
    if (slot == nullptr) states.emplace_back();
    else states.emplace_back(slot->UnitType(), slot->CurrentRank(), slot->SelectionCount(), slot->HasUnit());
  }
  return states;
}

// The states are taken by value, so the coroutine owns them across the delay even if the caller's
// list is gone.
engine::Task<> CardSelectionUnitSlotService::PlayParticleForChangedSlots(std::vector<UnitSlotState> previousStates) {
  auto self = shared_from_this();
  if (_unitSlotComponents.empty() || previousStates.empty()) co_return;
  co_await engine::Delay(100, engine::DelayType::Unscaled);
  for (size_t i = 0; i < _unitSlotComponents.size() && i < previousStates.size(); ++i) {
    UnitSlotComponent* slot = _unitSlotComponents[i].Get();
    if (slot == nullptr || !slot->HasUnit()) continue;
    // Read after the delay, so a refresh made during those 100 milliseconds still counts. Slots
    // without a hero were skipped above, hence the fixed true: a slot that was empty before
    // differs in hasUnit and lights up, one that lost its hero does not.
    const UnitSlotState now(slot->UnitType(), slot->CurrentRank(), slot->SelectionCount(), true);
    if (now.HasChanged(previousStates[i])) slot->PlayPaticle();
  }
}

}  // namespace game
