/*
 * Shows the cards applied to one hero while holding the battle's time. Opening pauses, records
 * which slots hold a hero in _unitStates, then selects a slot; a selection sets _selectedUnitType
 * and rebuilds the cells in _createdCardItems. Everything after the opening works on that record,
 * so UpdateUnitStates must run before any selection. _previousTimeScale, written by PauseGame,
 * decides how ResumeGame leaves the time scale.
 */
#include "game/battle/cards/ui/SelectedCardsInfoPanel.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardDetailPanelOpener.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/managers/Managers.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/util/RLog.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/WidgetSprites.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"
#include "game/ui/widgets/units/UnitCardItem.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

namespace {

// The layout lists are filled separately and may be shorter than the slot count, so a slot without
// an entry, or whose widget is gone, gives null and the callers skip it.
template <class T>
T* SelectedPanelAt(const std::vector<engine::Ref<T>>& list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

void SelectedPanelSetActive(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

}  // namespace

// Looked up at each use instead of being kept, and null once Managers is gone.
CardManager* SelectedCardsInfoPanel::Cards() const {
  return Managers::Instance() != nullptr ? FindRootManager<CardManager>() : nullptr;
}

void SelectedCardsInfoPanel::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = true;
  uiOptions.isDestroyOnHide = true;
  if (engine::Button* close = _closeButton.Get()) {
    close->onClick.Clear();
    close->onClick.Add(this, &SelectedCardsInfoPanel::OnCloseButtonClicked);
  }
  // Each button needs its own slot index, so the listeners are lambdas. They hold a Ref instead of
  // this and do nothing once the panel is destroyed.
  engine::Ref<SelectedCardsInfoPanel> self(this);
  for (int32_t i = 0; i < static_cast<int32_t>(_unitButtons.size()); ++i) {
    engine::Button* button = _unitButtons[static_cast<size_t>(i)].Get();
    if (button == nullptr) continue;
    button->onClick.Clear();
    button->onClick.Add([self, i] {
      if (SelectedCardsInfoPanel* panel = self.Get()) panel->OnUnitButtonClicked(i);
    });
  }
  SelectedPanelSetActive(_panelRoot.Get(), true);
  if (engine::Text* title = _panelTitleText.Get()) title->SetText(TITLE);
  if (Cards() == nullptr) RLog::LogError("CardManager를 찾을 수 없습니다.");
  _unitSpawnManager = Managers::Instance() != nullptr ? FindRootManager<UnitSpawnManager>() : nullptr;
  if (!_unitSpawnManager) RLog::LogError("UnitSpawnManager를 찾을 수 없습니다.");
}

engine::Task<> SelectedCardsInfoPanel::OpenedAsync(UIParams param) {
  // The panel can be destroyed while the base opening is awaited; the Ref tells so afterwards,
  // before any member is touched. The base gets a copy of param, because the slot index is still
  // read from it below.
  engine::Ref<SelectedCardsInfoPanel> self(this);
  co_await UIBase::OpenedAsync(param);
  if (!self) co_return;
  PauseGame();
  UpdateUnitStates();
  // The pointer form of any_cast gives null for a value of another type instead of throwing, so
  // such a value counts as no slot given.
  const int32_t* slot = param.empty() ? nullptr : std::any_cast<int32_t>(&param[0]);
  if (slot != nullptr) SelectUnitBySlotIndex(*slot);
  else SelectFirstSpawnedUnit();
}

engine::Task<> SelectedCardsInfoPanel::ClosedAsync(UIParams param) {
  engine::Ref<SelectedCardsInfoPanel> self(this);
  // Time is given back before the base close is awaited, so the battle does not wait for that to
  // end. The cells stay until it has ended.
  ResumeGame();
  co_await UIBase::ClosedAsync(std::move(param));
  if (self) ClearCardItems();
}

void SelectedCardsInfoPanel::OnDestroy() {
  ResumeGame();
  ClearCardItems();
  if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveAll(this);
}

void SelectedCardsInfoPanel::OnCloseButtonClicked() {
  if (Managers::Instance() == nullptr) return;
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<SelectedCardsInfoPanel>();
}

// ------------------------------------------------------------------ battle time

void SelectedCardsInfoPanel::PauseGame() {
  // Taken before the scale is changed, since ResumeGame decides by this value.
  _previousTimeScale = engine::Time::timeScale();
  if (_previousTimeScale <= 0.0f) return;
  engine::Time::SetTimeScale(0.0f);
  MessageBroker().PublishSafe(GamePauseMessage::Instance());
}

// Runs from ClosedAsync and again from OnDestroy, and each run sets the scale anew. Example:
// opened at 1.0 with saved index 1, the battle goes on at 1.5; with saved index 7, outside
// SPEED_VALUES, it goes back to 1.0. Opened at 0, it is set to 0 and no message is sent.
void SelectedCardsInfoPanel::ResumeGame() {
  if (_previousTimeScale == 0.0f) {
    engine::Time::SetTimeScale(0.0f);
    return;
  }
  const int32_t index = GameSpeedConstants::GetSavedSpeedIndex();
  const bool known = index >= 0 && index < static_cast<int32_t>(SPEED_VALUES.size());
  engine::Time::SetTimeScale(known ? SPEED_VALUES[static_cast<size_t>(index)] : _previousTimeScale);
  // Resolved without insisting on a result, because this also runs at destruction, when the broker
  // may already be unbound.
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker != nullptr) broker->PublishSafe(GameResumeMessage::Instance());
}

// ------------------------------------------------------------------ unit buttons

void SelectedCardsInfoPanel::UpdateUnitStates() {
  UnitSpawnManager* spawner = _unitSpawnManager.Get();
  if (Cards() == nullptr || spawner == nullptr) return;
  // One entry is pushed per slot, so the position in _unitStates is the slot index. Marine in an
  // empty slot is only a filler; the bool beside it tells whether the type counts.
  _unitStates.clear();
  for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
    UnitController* hero = spawner->GetUnit(slot);
    const std::pair<EUnitType, bool> state = hero != nullptr ? std::pair{hero->UnitType(), true}
                                                             : std::pair{EUnitType::Marine, false};
    _unitStates.push_back(state);
    UpdateUnitButtonUI(slot, state.first, state.second);
  }
}

// An empty slot still gets the icon of the filler type, but shows the unspawned overlay, hides
// rank and status and has its button disabled. Without a card manager a hero's rank and status are
// hidden too, while its button stays usable.
void SelectedCardsInfoPanel::UpdateUnitButtonUI(int32_t slotIndex, EUnitType unitType, bool hasUnit) {
  if (engine::Image* icon = SelectedPanelAt(_unitIcons, slotIndex)) {
    if (auto sprite = LoadSpriteDirect(CardVisualConfig::GetUnitIconPath(unitType))) icon->SetSprite(std::move(sprite));
  }
  SelectedPanelSetActive(SelectedPanelAt(_spawnedOverlays, slotIndex), hasUnit);
  SelectedPanelSetActive(SelectedPanelAt(_unspawnedOverlays, slotIndex), !hasUnit);
  CardManager* cards = Cards();
  engine::Image* rank = SelectedPanelAt(_unitRankIcons, slotIndex);
  if (hasUnit && cards != nullptr) {
    CardVisualConfig::SetRankIcon(rank, cards->GetInGameUnitRank(unitType));
    UpdateSelectionStatusImage(slotIndex, cards->GetUnitSelectionCount(unitType));
  } else {
    if (rank != nullptr) rank->gameObject()->SetActive(false);
    if (engine::Image* status = SelectedPanelAt(_selectionStatusImages, slotIndex)) status->gameObject()->SetActive(false);
  }
  if (engine::Button* button = SelectedPanelAt(_unitButtons, slotIndex)) button->SetInteractable(hasUnit);
}

// The count runs in rounds of four: 5 gives sprite 1, 7 gives sprite 3, or 2 when only three
// sprites exist. A full round falls back to 0, so 8 gives 0; from 12 on, outside Ark mode, a full
// round gives sprite 4 if there is one. So 12 and 16 give 4, while 13 gives 1.
int32_t SelectedCardsInfoPanel::SelectionStatusSpriteIndex(int32_t selectionCount) const {
  if (_selectionStatusSprites.empty()) return -1;
  const int32_t last = static_cast<int32_t>(_selectionStatusSprites.size()) - 1;
  int32_t index = selectionCount < 0 ? 0 : selectionCount % 4;
  index = std::min(index, last);
  CardManager* cards = Cards();
  const bool ark = cards != nullptr && cards->IsArkMode();
  if (selectionCount >= 12 && selectionCount % 4 == 0 && !ark && _selectionStatusSprites.size() >= 5 &&
      _selectionStatusSprites[4] != nullptr) {
    index = 4;
  }
  return index;
}

void SelectedCardsInfoPanel::UpdateSelectionStatusImage(int32_t slotIndex, int32_t selectionCount) {
  engine::Image* image = SelectedPanelAt(_selectionStatusImages, slotIndex);
  if (image == nullptr || _selectionStatusSprites.empty()) return;
  image->gameObject()->SetActive(true);
  // The list is not empty here, so the index is never -1. A null sprite at that index leaves the
  // image's former sprite in place.
  const int32_t index = SelectionStatusSpriteIndex(selectionCount);
  if (auto sprite = _selectionStatusSprites[static_cast<size_t>(index)]) image->SetSprite(sprite);
}

// A slot that is out of range or empty falls back to the first hero. Example: slot 3 is asked for
// but only slots 1 and 4 hold heroes, so slot 1 is shown.
void SelectedCardsInfoPanel::SelectUnitBySlotIndex(int32_t slotIndex) {
  if (slotIndex >= 0 && slotIndex < static_cast<int32_t>(_unitStates.size()) &&
      _unitStates[static_cast<size_t>(slotIndex)].second) {
    OnUnitButtonClicked(slotIndex);
    return;
  }
  SelectFirstSpawnedUnit();
}

void SelectedCardsInfoPanel::SelectFirstSpawnedUnit() {
  for (int32_t i = 0; i < static_cast<int32_t>(_unitStates.size()); ++i) {
    if (_unitStates[static_cast<size_t>(i)].second) {
      OnUnitButtonClicked(i);
      return;
    }
  }
}

void SelectedCardsInfoPanel::OnUnitButtonClicked(int32_t slotIndex) {
  if (slotIndex < 0 || slotIndex >= static_cast<int32_t>(_unitStates.size())) return;
  // Judged by the state recorded at the opening, not by the field as it is now.
  const auto& [type, hasUnit] = _unitStates[static_cast<size_t>(slotIndex)];
  if (!hasUnit) return;
  _selectedUnitType = type;
  UpdateCardList();
}

// ------------------------------------------------------------------ card list

void SelectedCardsInfoPanel::UpdateCardList() {
  CardManager* cards = Cards();
  if (!_selectedUnitType.has_value() || cards == nullptr) return;
  // The cells of the hero shown before go first, so the container does not mix two heroes' cards.
  ClearCardItems();
  const auto applied = cards->GetUnitAppliedCards(*_selectedUnitType);
  SelectedPanelSetActive(_nonSelectedUnitOverlay.Get(), applied.empty());
  CreateCardItems(applied);
}

void SelectedCardsInfoPanel::CreateCardItems(const std::vector<std::shared_ptr<CardDataSO>>& cards) {
  engine::Transform* container = _cardContainer.Get();
  if (_cardItemTemplate.empty() || !engine::Templates::Exists(_cardItemTemplate) || container == nullptr) return;
  for (const auto& card : cards) {
    engine::GameObject* cell = engine::Object::Instantiate(_cardItemTemplate, container);
    if (cell == nullptr) continue;
    // The cell gets this panel as its detail display, which is how ShowCardDetail is reached. A
    // cell without a UnitCardItem is still recorded below, so that ClearCardItems removes it.
    if (UnitCardItem* item = cell->GetComponent<UnitCardItem>()) {
      item->Initialize(UnitCardDisplayData::CreateFromCardData(card, true, 0), this);
    }
    _createdCardItems.emplace_back(cell);
  }
  ScrollToTopNextFrame().Forget();
}

engine::Task<> SelectedCardsInfoPanel::ScrollToTopNextFrame() {
  // The scroll is set one frame after the cells are made, and the panel may be destroyed within
  // that frame.
  engine::Ref<SelectedCardsInfoPanel> self(this);
  co_await engine::NextFrame();
  if (!self) co_return;
  if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void SelectedCardsInfoPanel::ClearCardItems() {
  for (const auto& ref : _createdCardItems) {
    if (engine::GameObject* cell = ref.Get()) engine::Object::Destroy(cell);
  }
  _createdCardItems.clear();
}

// Entries without card data and a missing UI manager end the call early. The card's own type
// stands in for the kind of button that picks the panel.
void SelectedCardsInfoPanel::ShowCardDetail(const std::shared_ptr<const UnitCardDisplayData>& cardData) {
  if (cardData == nullptr || cardData->CardData == nullptr) return;
  if (Managers::Instance() == nullptr || FindRootManager<UIManager>() == nullptr) return;
  // The list never holds spawn cards; a spawn record opens nothing.
  if (cardData->CardType == ECardType::Spawn) return;
  CardDetailPanelOpener opener;
  opener.OpenCardDetailPanel(cardData->CardData, cardData->CardType);
}

}  // namespace game
