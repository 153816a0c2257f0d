/*
 * Runs one Ark gacha draw from its reveal to the granted pick. Opened copies the results, stores
 * them as the pending draw, fills the slots and starts the reveal; a click on a slot leads through
 * OnSlotClicked to RunPick, which grants the result, clears the pending draw and hides the popup.
 * A redraw replaces the results and goes through InitSlots and ShowSequence again. The flags
 * _isSelecting and _isRefreshing keep picks, redraws and panel slides from overlapping. The longer
 * steps are coroutines that nobody awaits, so they check that the popup still exists after they
 * have waited.
 */
#include "game/modes/ark/ui/gacha/ArkGachaResultPopup.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "engine/util/Random.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/gacha/ArkGachaSlotUI.h"
#include "game/modes/ark/ui/ArkUiHelpers.h"
#include "game/modes/ark/ui/ArkUnitEditPopup.h"
#include "game/modes/ark/ui/ArkUnitSlotUI.h"
#include "game/scenes/SceneManager.h"
#include "game/services/ads/RewardedAdTask.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/UIParamValues.h"

namespace game {

namespace {

void ArkGachaResultBind(const engine::Ref<engine::Button>& ref, ArkGachaResultPopup* owner, std::function<void()> action) {
  engine::Button* button = ref.Get();
  if (button == nullptr) return;
  // The popup binds its buttons at each opening; removing the owner's handlers first keeps one
  // click from running the action twice.
  button->onClick.RemoveAll(owner);
  button->onClick.Add(owner, std::move(action));
}

void ArkGachaResultSetButton(const engine::Ref<engine::Button>& ref, bool interactable) {
  if (engine::Button* button = ref.Get()) button->SetInteractable(interactable);
}

void ArkGachaResultOpenUnitEdit(ArkUnitSlotUI* slot) {
  // A slot without a unit carries NO_UNIT and has nothing to edit, so a touch on it does nothing.
  if (slot == nullptr || slot->UnitType() == ArkManager::NO_UNIT) return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkUnitEditPopup>({slot->UnitType()});
}

// Counts the filled card places of a unit. Ids of 0 or below are empty places, so {12, 0, 7} gives
// 2; a unit without a configuration gives 0.
int32_t ArkGachaResultCardCount(const ArkSaveDataType& record, int32_t unitType) {
  for (const ArkUnitConfiguration& config : record.unitConfigurations) {
    if (config.unitType != unitType) continue;
    return static_cast<int32_t>(std::count_if(config.equippedCardIds.begin(), config.equippedCardIds.end(),
                                              [](int32_t id) { return id > 0; }));
  }
  return 0;
}

// Finds the deck entry by its slotIndex and not by its place in the vector, so the entries may be
// stored in any order. No entry gives nullopt.
std::optional<ArkUnitSlotData> ArkGachaResultEntry(const ArkSaveDataType& record, int32_t slotIndex) {
  for (const ArkUnitSlotData& entry : record.equippedUnits)
    if (entry.slotIndex == slotIndex) return entry;
  return std::nullopt;
}

// Results carry no slot number, so identity means equal fields. Two slots that drew the same card
// can't be told apart here, which matters to FindSlotOf and to the extra card in RunPick.
bool ArkGachaResultSame(const ArkGachaResult& a, const ArkGachaResult& b) {
  return a.IsCard == b.IsCard && a.CardData == b.CardData && a.ModuleData == b.ModuleData && a.IsAquired == b.IsAquired;
}

}  // namespace

std::vector<ArkGachaResult> ArkGachaResultPopup::ResultsOf(const ArkGachaService::Draw& draw) {
  std::vector<ArkGachaResult> results;
  // The order is kept but the positions close up: {A, empty, B} becomes {A, B}, so an index into
  // the results isn't a slot number of the draw.
  for (const ArkGachaService::Slot& slot : draw)
    if (slot) results.push_back(*slot);
  return results;
}

void ArkGachaResultPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void ArkGachaResultPopup::OnDestroy() {
  if (_unitListSequence) _unitListSequence->Kill();
  engine::Tweens::KillAllUnder(gameObject());
}

// ---------------------------------------------------------------- opening

void ArkGachaResultPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // One popup object can be opened repeatedly, so the state of the last opening is reset before
  // the parameters are read. An index of -1 means that none was given, which also keeps the redraw
  // button hidden.
  _refreshUsed = false;
  _isRefreshing = false;
  _gachaIndex = -1;
  _currencyType = static_cast<ECurrencyType>(-1);
  _shouldReturnToLobby = false;
  _unitsButtonRect = nullptr;
  if (engine::Button* units = _unitsButton.Get()) _unitsButtonRect = units->gameObject()->GetComponent<engine::RectTransform>();
  SetOverlayVisible(false);
  // The results are the one required parameter. Without them the popup logs, hides itself and
  // leaves the pending draw untouched.
  const auto* results = UIParamAt<std::vector<ArkGachaResult>>(param, 0);
  if (results == nullptr) {
    RLog::LogError("[ArkGachaResultPopup] Invalid parameters.");
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
    return;
  }
  _results = *results;
  if (const auto* back = UIParamAt<bool>(param, 1)) _shouldReturnToLobby = *back;
  if (const auto* index = UIParamAt<int32_t>(param, 2)) _gachaIndex = *index;
  if (const auto* currency = UIParamAt<ECurrencyType>(param, 3)) _currencyType = *currency;
  if (ArkManager* ark = FindManagerQuietly<ArkManager>()) {
    // Stored before the reveal starts, so the draw is already on record if the player leaves
    // without a pick.
    ArkGachaService::Draw pending(_results.begin(), _results.end());
    ark->SetPendingGacha(pending, _shouldReturnToLobby);
  }
  InitSlots();
  // The header comes before the list because it may put the Marine into the deck, and the list
  // leaves out units that are in the deck.
  BuildEquippedHeader();
  SetupUnitsButtonAndList();
  ArkGachaResultBind(_refreshButton, this, [this] { RefreshGachaWithAd(); });
  // Needs _gachaIndex and _refreshUsed, which are both settled by now.
  UpdateRefreshButton();
  AudioUtils::PlaySFXUnscaled("cardselect", 1.0f, 1.0f).Forget();
  ShowSequence().Forget();
}

void ArkGachaResultPopup::Closed(const UIParams& param) {
  if (_unitListSequence) _unitListSequence->Kill();
  UIBase::Closed(param);
}

// Binds the results to the slot widgets, at opening and again after a redraw. With four results
// and five slots, slots 0 to 3 are filled and slot 4 is switched off. Results beyond the number of
// slots get no widget.
void ArkGachaResultPopup::InitSlots() {
  _isSelecting = false;
  // The layout depends on the number of results. Sizes other than 3, 4 and 5, or a position list
  // that is too short, fall back to a default Vector2.
  const std::vector<engine::Vector2>* positions = nullptr;
  if (_results.size() == 3) positions = &_positionsFor3Slots;
  if (_results.size() == 4) positions = &_positionsFor4Slots;
  if (_results.size() == 5) positions = &_positionsFor5Slots;
  for (size_t i = 0; i < _slots.size(); ++i) {
    ArkGachaSlotUI* slot = _slots[i].Get();
    if (slot == nullptr) continue;
    if (i >= _results.size()) {
      slot->gameObject()->SetActive(false);
      continue;
    }
    slot->gameObject()->SetActive(true);
    const engine::Vector2 at = positions != nullptr && i < positions->size() ? (*positions)[i] : engine::Vector2{};
    slot->Init(_results[i], [this](const ArkGachaResult& picked) { OnSlotClicked(picked); }, at.x, at.y);
  }
}

// Reveals the active slots in a staggered row after a wait in real time. With a stagger of 0.1 s,
// the third active slot gets a delay of 0.2 s for its appearance and 0.3 s for its flip.
engine::Task<> ArkGachaResultPopup::ShowSequence() {
  co_await engine::Delay(REVEAL_WAIT_MS, engine::DelayType::Realtime);
  if (IsDestroyed()) co_return;
  AudioUtils::PlaySFXUnscaled("cardchoice", 1.0f, 1.0f).Forget();
  std::vector<engine::Task<>> animations;
  int32_t order = 0;
  for (const auto& ref : _slots) {
    ArkGachaSlotUI* slot = ref.Get();
    // Skipped slots don't raise the order, so they leave no gap in the rhythm.
    if (slot == nullptr || !slot->gameObject()->activeSelf()) continue;
    const float delay = static_cast<float>(order++) * REVEAL_STAGGER_SECONDS;
    animations.push_back(slot->PlayAppear(delay, true));
    animations.push_back(slot->FlipOpen(delay + REVEAL_STAGGER_SECONDS, true));
  }
  for (engine::Task<>& animation : animations) {
    // Each animation has its own try block, so a failure in one slot is logged and the others are
    // still awaited.
    try {
      co_await animation;
    } catch (...) {
      RLog::LogError("[ArkGachaResultPopup] " + RLog::MessageOf(std::current_exception()));
    }
  }
}

// ---------------------------------------------------------------- deck header and hero list

void ArkGachaResultPopup::BuildEquippedHeader() {
  // Cleared before the early exits, so no references to the widgets of an earlier build remain.
  _headerSlots.clear();
  engine::Transform* container = _equippedSlotContainer.Get();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (container == nullptr || !_unitSlotPrefab || ark == nullptr) return;
  arkui::ClearChildren(container);
  ArkSaveDataType* record = ark->MutableSaveData();
  if (record == nullptr) return;
  // The centre slot, index 2, is unlocked before it is filled. SetUnitInSlot runs only when the
  // slot is empty or holds another unit, so a correct deck isn't written again.
  if (!ark->IsUnitSlotUnlocked(MARINE_SLOT_INDEX)) ark->UnlockUnitSlot(MARINE_SLOT_INDEX);
  const auto centre = ArkGachaResultEntry(*record, MARINE_SLOT_INDEX);
  if (!centre || centre->unitType != ArkManager::MARINE) ark->SetUnitInSlot(MARINE_SLOT_INDEX, ArkManager::MARINE);
  for (int32_t index = 0; index < HEADER_SLOT_COUNT; ++index) {
    engine::GameObject* object = engine::Object::Instantiate(*_unitSlotPrefab, container);
    auto* widget = object != nullptr ? object->GetComponent<ArkUnitSlotUI>() : nullptr;
    if (widget == nullptr) continue;
    object->SetName("ArkUnitSlot" + std::to_string(index));
    // The entry is looked up inside the loop, after the Marine has been placed. A slot without an
    // entry is passed as nullopt and its widget is still made.
    widget->Init(index, ArkGachaResultEntry(*record, index), !ark->IsUnitSlotUnlocked(index), false, 0,
                 [](ArkUnitSlotUI* slot) { ArkGachaResultOpenUnitEdit(slot); });
    _headerSlots.emplace_back(widget);
  }
}

void ArkGachaResultPopup::SetupUnitsButtonAndList() {
  ArkGachaResultBind(_unitsButton, this, [this] { ShowUnitsPanel(); });
  ArkGachaResultBind(_closeUnitsButton, this, [this] { HideUnitsPanel(); });
  if (_unitListPanel) {
    _listShown = false;
    // The panel is hidden through its CanvasGroup and not switched off, so the group must exist
    // before the first slide; it is added when neither the reference nor the panel has one.
    engine::CanvasGroup* group = _unitListCanvasGroup.Get();
    if (group == nullptr) {
      engine::GameObject* panel = _unitListPanel.Get()->gameObject();
      group = panel->GetComponent<engine::CanvasGroup>();
      if (group == nullptr) group = panel->AddComponent<engine::CanvasGroup>();
      _unitListCanvasGroup = group;
    }
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  BuildUnitList();
}

// Lists the heroes that aren't in the deck. It is built once per opening, so a deck change made
// while the popup is open doesn't show here.
void ArkGachaResultPopup::BuildUnitList() {
  _listSlots.clear();
  engine::Transform* container = _unitListContainer.Get();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (container == nullptr || !_unitSlotPrefab || ark == nullptr) return;
  arkui::ClearChildren(container);
  const ArkSaveDataType* record = ark->SaveData();
  if (record == nullptr) return;
  std::vector<int32_t> inDeck;
  for (const ArkUnitSlotData& entry : record->equippedUnits) {
    if (entry.unitType == static_cast<int32_t>(EUnitType::Vordan) || entry.unitType == ArkManager::NO_UNIT) continue;
    inDeck.push_back(entry.unitType);
  }
  for (EUnitType unit : engine::EnumValues<EUnitType>()) {
    const auto value = static_cast<int32_t>(unit);
    // None, Vordan and values above 999 are never offered: 999 passes, 1000 doesn't.
    if (unit == EUnitType::None || unit == EUnitType::Vordan || value > 999) continue;
    if (std::find(inDeck.begin(), inDeck.end(), value) != inDeck.end()) continue;
    engine::GameObject* object = engine::Object::Instantiate(*_unitSlotPrefab, container);
    auto* widget = object != nullptr ? object->GetComponent<ArkUnitSlotUI>() : nullptr;
    if (widget == nullptr) continue;
    object->SetName("ArkUnitListEntry_" + engine::EnumToString(unit));
    // Rank and card count come from the save data, since these units have no deck entry to take
    // them from.
    widget->InitForList(value, record->GetUnitRank(value), ArkGachaResultCardCount(*record, value),
                        [](ArkUnitSlotUI* slot) { ArkGachaResultOpenUnitEdit(slot); });
    _listSlots.emplace_back(widget);
  }
}

void ArkGachaResultPopup::ShowUnitsPanel() {
  engine::RectTransform* panel = _unitListPanel.Get();
  if (panel == nullptr || _isSelecting) return;
  // An unfinished slide is stopped first, so two tweens don't move the same panel.
  if (_unitListSequence) _unitListSequence->Kill();
  if (_listShown) return;
  _listShown = true;
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  const engine::Vector2 up{panel->anchoredPosition().x, _slideUpY};
  sequence->Append(engine::Tweens::AnchorPos(panel, up, _slideDuration)->SetEase(engine::Ease::OutCubic));
  if (engine::CanvasGroup* group = _unitListCanvasGroup.Get()) {
    // Input is opened as the slide starts, so the list can be used while it still moves. The fade
    // takes half the slide: 0.175 s with the default duration of 0.35 s.
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    sequence->Join(engine::Tweens::Fade(group, 1.0f, _slideDuration * 0.5f));
  }
  engine::Tweens::Link(*sequence, this);
  _unitListSequence = sequence;
}

void ArkGachaResultPopup::HideUnitsPanel() {
  engine::RectTransform* panel = _unitListPanel.Get();
  if (panel == nullptr || _isSelecting) return;
  if (_unitListSequence) _unitListSequence->Kill();
  if (!_listShown) return;
  _listShown = false;
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  const engine::Vector2 down{panel->anchoredPosition().x, HIDDEN_LIST_Y};
  sequence->Append(engine::Tweens::AnchorPos(panel, down, _slideDuration)->SetEase(engine::Ease::OutCubic));
  // The completion handler holds its own reference to the group and not the popup, and tests it
  // when it runs, since the group may be gone by then.
  engine::Ref<engine::CanvasGroup> group = _unitListCanvasGroup;
  if (engine::CanvasGroup* g = group.Get()) sequence->Join(engine::Tweens::Fade(g, 0.0f, _slideDuration * 0.5f));
  // Unlike ShowUnitsPanel, which opens input at once, this turns it off only when the panel has
  // arrived at the bottom.
  sequence->OnComplete([group] {
    if (engine::CanvasGroup* g = group.Get()) {
      g->SetInteractable(false);
      g->SetBlocksRaycasts(false);
    }
  });
  engine::Tweens::Link(*sequence, this);
  _unitListSequence = sequence;
}

// ---------------------------------------------------------------- the pick

void ArkGachaResultPopup::SetOverlayVisible(bool blocking) {
  engine::CanvasGroup* overlay = _selectionOverlay.Get();
  if (overlay == nullptr) return;
  // The overlay object stays active in both cases; the argument decides only whether it catches
  // touches. With false it lets them through to the slots below.
  overlay->gameObject()->SetActive(true);
  overlay->SetBlocksRaycasts(blocking);
  overlay->SetInteractable(blocking);
}

void ArkGachaResultPopup::SetAllInputsEnabled(bool enabled) {
  for (const auto& ref : _slots)
    if (ArkGachaSlotUI* slot = ref.Get()) slot->SetInteractable(enabled);
  if (engine::CanvasGroup* group = _unitListCanvasGroup.Get()) {
    group->SetInteractable(enabled);
    group->SetBlocksRaycasts(enabled);
  }
  ArkGachaResultSetButton(_unitsButton, enabled);
  ArkGachaResultSetButton(_closeUnitsButton, enabled);
  ArkGachaResultSetButton(_refreshButton, enabled);
}

// Derived from the list of choices, so the two answers can't contradict each other.
bool ArkGachaResultPopup::IsAwaitingPlayer() const { return !PlayerChoices().empty(); }

std::vector<engine::GameObject*> ArkGachaResultPopup::PlayerChoices() const {
  std::vector<engine::GameObject*> choices;
  // Once a pick runs there is nothing left to choose, even though the slots are still on screen.
  if (_isSelecting || !gameObject()->activeInHierarchy()) return choices;
  for (const auto& ref : _slots) {
    const ArkGachaSlotUI* slot = ref.Get();
    // A slot counts from the moment its front is shown, which is halfway through the flip.
    // Face-down, inactive and acquired slots are left out.
    if (slot == nullptr || !slot->gameObject()->activeInHierarchy() || !slot->IsFrontShown() || !slot->Result() ||
        slot->Result()->IsAquired)
      continue;
    engine::Button* button = slot->_button.Get();
    if (button != nullptr && button->interactable()) choices.push_back(button->gameObject());
  }
  return choices;
}

// Returns the first active slot with an equal result, or null when no widget shows it; RunPick
// then grants the result without a flight.
ArkGachaSlotUI* ArkGachaResultPopup::FindSlotOf(const ArkGachaResult& result) const {
  for (const auto& ref : _slots) {
    ArkGachaSlotUI* slot = ref.Get();
    if (slot == nullptr || !slot->gameObject()->activeSelf() || !slot->Result()) continue;
    if (ArkGachaResultSame(*slot->Result(), result)) return slot;
  }
  return nullptr;
}

int32_t ArkGachaResultPopup::RandomBelow(int32_t bound) {
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  // The result is used as an index. A bound of 1 or less gives 0 without taking a number from the
  // source, so a single candidate doesn't advance a seeded sequence.
  return bound <= 1 ? 0 : random.Range(0, bound);
}

void ArkGachaResultPopup::OnSlotClicked(const ArkGachaResult& result) {
  if (_isSelecting) return;
  // Set before the coroutine starts, so a second touch in the same frame can't start another pick.
  // Nothing here resets it; the next InitSlots does.
  _isSelecting = true;
  SetAllInputsEnabled(false);
  SetOverlayVisible(true);
  RunPick(result).Forget();
}

// Takes the result by value because the coroutine outlives the click that passed it; a reference
// could dangle after the first wait.
engine::Task<> ArkGachaResultPopup::RunPick(ArkGachaResult result) {
  engine::Ref<ArkGachaResultPopup> self(this);
  if (ArkGachaSlotUI* slot = FindSlotOf(result)) {
    co_await slot->PlaySelectToTarget(_unitsButtonRect.Get(), SELECT_FLIGHT_SECONDS, true);
    co_await engine::Delay(AFTER_FLIGHT_WAIT_MS, engine::DelayType::Realtime);
    // The popup can be destroyed during the waits, so members may be used only after this test.
    // Leaving here grants nothing and keeps the pending draw.
    if (!self) co_return;
  }
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark != nullptr) ark->AcquireGachaResult(result);
  // The chance is tested last, so it is asked only for a card picked from the normal gacha.
  if (ark != nullptr && _gachaIndex == ArkGachaService::NORMAL_GACHA && result.IsCard &&
      ark->CheckNormalGachaExtraCardChance()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("ark_gacha_extra_card"));
    co_await engine::Delay(EXTRA_CARD_TOAST_WAIT_MS, engine::DelayType::Realtime);
    if (!self) co_return;
    std::vector<ArkGachaResult> candidates;
    bool skippedPicked = false;
    for (const ArkGachaResult& other : _results) {
      if (!other.IsCard) continue;
      // Only the first equal card is left out, so duplicates stay eligible: with cards A, A, B and
      // A picked, the candidates are A and B.
      if (!skippedPicked && ArkGachaResultSame(other, result)) {
        skippedPicked = true;
        continue;
      }
      candidates.push_back(other);
    }
    if (!candidates.empty()) {
      const ArkGachaResult extra = candidates[static_cast<size_t>(RandomBelow(static_cast<int32_t>(candidates.size())))];
      if (ArkGachaSlotUI* slot = FindSlotOf(extra)) {
        co_await slot->PlaySelectToTarget(_unitsButtonRect.Get(), SELECT_FLIGHT_SECONDS, true);
        co_await engine::Delay(AFTER_FLIGHT_WAIT_MS, engine::DelayType::Realtime);
        if (!self) co_return;
      }
      // The manager is looked up again, since the pointer from before the waits may no longer be
      // valid.
      if (ArkManager* still = FindManagerQuietly<ArkManager>()) still->AcquireGachaResult(extra);
    }
  }
  // Cleared before the popup hides and the lobby loads; otherwise the draw that was just granted
  // would still be pending there.
  if (ArkManager* still = FindManagerQuietly<ArkManager>()) still->ClearPendingGacha();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
  if (_shouldReturnToLobby)
    if (SceneManager* scenes = FindManagerQuietly<SceneManager>()) scenes->LoadLobbySceneAsync().Forget();
  SetOverlayVisible(false);
}

// ---------------------------------------------------------------- the redraw

void ArkGachaResultPopup::UpdateRefreshButton() {
  engine::Button* button = _refreshButton.Get();
  if (button == nullptr) return;
  // An index of 0 or -1 gets no redraw, and a used one hides the button until the next opening.
  const bool offered = _gachaIndex >= 1 && !_refreshUsed;
  button->gameObject()->SetActive(offered);
  button->SetInteractable(offered);
}

void ArkGachaResultPopup::RefreshGachaWithAd() {
  // Repeats the conditions of the button and adds the running states, because this method is
  // public and can be called without it.
  if (_isRefreshing || _gachaIndex <= 0 || _refreshUsed || _isSelecting) return;
  _isRefreshing = true;
  RunRefresh().Forget();
}

// Redraws after an ad, or at once with ad removal. The redraw counts as used only when a new draw
// with results arrives, so a failed ad or an empty draw leaves the button available.
engine::Task<> ArkGachaResultPopup::RunRefresh() {
  engine::Ref<ArkGachaResultPopup> self(this);
  try {
    MembershipManager* membership = FindManagerQuietly<MembershipManager>();
    const bool adFree = membership != nullptr && (membership->HasAdRemoval() || membership->IsArkAdRemovalActive());
    bool granted = adFree;
    if (!adFree) {
      engine::Task<bool> ad = ShowRewardedAdAsync(REFRESH_AD_PLACEMENT, RewardedAdErrorLog("[ArkGachaResultPopup]"));
      granted = co_await ad;
    }
    if (!self) co_return;
    ArkManager* ark = FindManagerQuietly<ArkManager>();
    // The player may have picked a slot while the ad was awaited; the pick then wins and no new
    // draw is made.
    if (granted && ark != nullptr && !_isSelecting) {
      std::optional<ArkGachaService::Draw> draw = ark->ArkGacha(_gachaIndex, _currencyType, true);
      std::vector<ArkGachaResult> fresh = draw ? ResultsOf(*draw) : std::vector<ArkGachaResult>{};
      if (!fresh.empty()) {
        _results = std::move(fresh);
        _refreshUsed = true;
        ArkGachaService::Draw pending(_results.begin(), _results.end());
        // Replaces the pending draw, so a player who leaves now gets the new results back and not
        // the old ones.
        ark->SetPendingGacha(pending, _shouldReturnToLobby);
        InitSlots();
        ShowSequence().Forget();
        UpdateRefreshButton();
      }
    }
  } catch (...) {
    RLog::LogError("[ArkGachaResultPopup] " + RLog::MessageOf(std::current_exception()));
  }
  // Reached after success, refusal and exceptions alike, so a failed attempt doesn't block the
  // next one.
  if (self) _isRefreshing = false;
}

}  // namespace game
