/*
 * Joins an event's spin buttons and slot items to a spin sequence and to the manager and service
 * that hold the event's state. Initialize builds a set of callbacks, lets the derived kind adjust
 * them and binds them to the sequence, which then calls back for tickets, skin choices, claims and
 * redraws. A button press passes the sequence's check before the kind's own spin starts, and that
 * spin comes back through RunSingleSpin or RunMultiSpin. Manager and service may be null, so the
 * methods using them test first.
 */
#include "game/events/kit/ui/LuckySpinPanel.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

namespace {

RedDotComponent* LuckySpinBadgeOn(engine::GameObject& host) {
  return RedDotComponent::OwnOrFitted(host);
}

// The panel can be destroyed during the delay, so the reference is tested again after the wait and
// before the call.
engine::Task<> LuckySpinHideHighlightsLater(engine::Ref<LuckySpinPanel> panel, int32_t ms) {
  co_await engine::Delay(ms, engine::DelayType::Realtime);
  if (panel) panel->HideAllSlotHighlights();
}

}  // namespace

void LuckySpinPanel::Initialize(LuckyEventManager* manager) {
  _manager = manager;
  _service = manager != nullptr ? manager->RouletteService() : nullptr;
  // One sequence serves the panel's whole life. When Initialize runs again during a spin, the
  // running sequence keeps its present rules, while the hooks below are still bound anew.
  if (!_sequence) _sequence = SpinSequence::Create(this, Rules());
  else if (!_sequence->IsSpinning()) _sequence->SetRules(Rules());
  SpinSequenceHooks hooks;
  // With no service, spin and multiSpin stay empty here; a kind can still fill them in
  // AdjustHooks.
  if (_service != nullptr) {
    LuckyRouletteService* service = _service;
    hooks.spin = [service](int32_t tickets, const SpinSequenceHooks::SkinChoices& choices) {
      return service->SpinAsync(tickets, &choices);
    };
    hooks.multiSpin = [service](int32_t spins, const SpinSequenceHooks::SkinChoices& choices) {
      return service->MultiSpinAsync(spins, &choices);
    };
  }
  // An empty result means the balance is unknown, which differs from holding 0 tickets. The wallet
  // is looked up at each call, with the manager's own as the fallback.
  hooks.heldTickets = [this]() -> std::optional<int32_t> {
    CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    if (wallet == nullptr) wallet = _manager != nullptr ? _manager->Wallet() : nullptr;
    if (wallet == nullptr || _manager == nullptr) return std::nullopt;
    return wallet->GetCurrency(_manager->Policy().ticket);
  };
  hooks.canClaimGuaranteed = [this] { return _manager != nullptr && _manager->CanClaimGuaranteedReward(); };
  // Claimability is tested again at the moment of claiming. The record is sent only after a
  // successful claim and is not awaited, so the reward returns at once.
  hooks.claimGuaranteed = [this]() -> std::optional<RewardMap> {
    if (_manager == nullptr || !_manager->CanClaimGuaranteedReward()) return std::nullopt;
    ECurrencyType type = ECurrencyType::None;
    int32_t amount = 0;
    if (!_manager->ClaimGuaranteedReward(type, amount)) return std::nullopt;
    _manager->SendGuaranteedRewardRecordAsync(type, amount).Forget();
    return RewardMap{{type, amount}};
  };
  hooks.allSkinBoxesChosen = [this] {
    int32_t unselected = -1;
    return AllSkinBoxSlotsSelected(unselected);
  };
  hooks.highlightUnchosenSkinBoxes = [this] { HighlightUnselectedSkinBoxSlots(); };
  hooks.skinChoices = [this] { return CollectSkinBoxSelections(); };
  // Both conditions must hold: the event's policy asks for the stop, and the guaranteed reward can
  // be claimed now.
  hooks.stopRunWhen = [this] {
    return _manager != nullptr && _manager->Policy().multiStopsWhenClaimable && _manager->CanClaimGuaranteedReward();
  };
  hooks.requestPackagePopup = [this] { OnRequestShowPackagePopup.Invoke(); };
  hooks.requestHighlightGuaranteed = [this] { OnRequestHighlightGuaranteedReward.Invoke(); };
  hooks.completed = [this](const LuckySpinResult& result) { RaiseSpinCompleted(result); };
  hooks.refresh = [this] { RefreshUI(); };
  hooks.spinningChanged = [this](bool) { RefreshSpinButtons(); };
  // This must stay after the common hooks, so a kind can replace them, and before Bind, which
  // takes the set by move.
  AdjustHooks(hooks);
  _sequence->Bind(this, std::move(hooks));

  // Clearing first keeps a repeated Initialize from stacking handlers, which would make one tap
  // count as two presses.
  if (_spinButton) {
    _spinButton->onClick.Clear();
    _spinButton->onClick.Add(this, [this] { OnSpinButtonClicked(); });
  }
  if (_multiSpinButton) {
    _multiSpinButton->onClick.Clear();
    _multiSpinButton->onClick.Add(this, [this] { OnMultiSpinButtonClicked(); });
  }
  for (const auto& item : _slotItems)
    if (item) SubscribeSlot(*item);
  OnInitialized();
  ApplyRedDot();
  RefreshUI();
}

// Removing this panel's handler first makes repeated calls harmless. An empty policy prefix leaves
// the item's current one. Initialize calls this before RefreshUI, so the slots have their key
// prefix when they are set up.
void LuckySpinPanel::SubscribeSlot(LuckySlotItemUI& item) {
  item.OnSkinSelected.RemoveAll(this);
  item.OnSkinSelected.Add(this, [this](int32_t slotIndex, ECurrencyType skin) {
    OnSlotSkinSelected.Invoke(slotIndex, skin);
    RefreshSpinButtons();
  });
  if (_manager != nullptr && *_manager->Policy().slotChoicePrefix != '\0') item.SetKeyPrefix(_manager->Policy().slotChoicePrefix);
}

void LuckySpinPanel::BindSpinBadge(engine::GameObject* host, engine::Ref<RedDotComponent>& badge, const char* node) {
  if (_manager == nullptr || host == nullptr) return;
  badge = LuckySpinBadgeOn(*host);
  badge->SetNodeID(std::string("Lobby.Event.") + _manager->Policy().name + "." + node);
}

// The hooks and slot handlers capture this panel, so both are cut off here; the sequence is shared
// and could outlive the panel.
void LuckySpinPanel::OnDestroy() {
  if (_sequence) _sequence->Dispose();
  for (const auto& item : _slotItems)
    if (item) item->OnSkinSelected.RemoveAll(this);
}

// ---------------------------------------------------------------- refresh

void LuckySpinPanel::RefreshSlots() {
  // Items and rows pair by position up to the shorter list: with 8 items and 6 rows, items 6 and 7
  // keep what they last showed.
  if (_service == nullptr) return;
  const auto& rows = _service->GetAllSlotData();
  for (size_t i = 0; i < _slotItems.size() && i < rows.size(); ++i)
    if (_slotItems[i]) _slotItems[i]->Setup(rows[i]);
}

void LuckySpinPanel::RefreshUI() {
  RefreshSlots();
  RefreshSpinButtons();
  if (_totalSpinCountText && _manager != nullptr) _totalSpinCountText->SetText(std::to_string(_manager->GetSeasonTotalSpins()));
  if (_manager != nullptr) _manager->RefreshRedDot();
}

// Only spinning turns the buttons off. A shortage of tickets does not, so a press still reaches
// the sequence.
void LuckySpinPanel::RefreshSpinButtons() {
  const bool spinning = IsSpinning();
  if (_spinButton) _spinButton->SetInteractable(!spinning);
  if (_multiSpinButton) _multiSpinButton->SetInteractable(!spinning);
  if (_spinButtonImage) _spinButtonImage->SetColor(spinning ? DimColor : NormalColor);
  if (_multiSpinButtonImage) _multiSpinButtonImage->SetColor(spinning ? DimColor : NormalColor);
}

void LuckySpinPanel::SetSkipAnimation(bool skip) {
  if (_sequence) _sequence->SetSkipAnimation(skip);
}

void LuckySpinPanel::RequestSkipOnce() {
  if (_sequence) _sequence->RequestSkip();
}

void LuckySpinPanel::OnSpinButtonClicked() {
  if (_sequence && _sequence->Press(SingleSpinCost)) StartSingleSpin();
}

void LuckySpinPanel::OnMultiSpinButtonClicked() {
  if (_sequence && _sequence->Press(_multiSpinCount)) StartMultiSpin();
}

// Without a sequence the caller gets a finished task, so awaiting it is still valid.
engine::Task<> LuckySpinPanel::RunSingleSpin(int32_t ticketCount) {
  return _sequence ? _sequence->SpinAsync(ticketCount) : engine::CompletedTask();
}

engine::Task<> LuckySpinPanel::RunMultiSpin(int32_t spinCount) {
  return _sequence ? _sequence->MultiSpinAsync(spinCount) : engine::CompletedTask();
}

// ---------------------------------------------------------------- skin boxes

bool LuckySpinPanel::AllSkinBoxSlotsSelected(int32_t& unselectedSlotIndex) const {
  // The index handed back is the position in _slotItems, not the item's SlotIndex(); it stays -1
  // when nothing is left to choose. Hidden slots and slots that are not skin boxes never hold up a
  // spin.
  unselectedSlotIndex = -1;
  for (size_t i = 0; i < _slotItems.size(); ++i) {
    const LuckySlotItemUI* item = _slotItems[i].Get();
    if (item == nullptr || !SlotShown(*item) || !item->IsSkinBox() || item->HasSelection()) continue;
    unselectedSlotIndex = static_cast<int32_t>(i);
    return false;
  }
  return true;
}

void LuckySpinPanel::HighlightUnselectedSkinBoxSlots() {
  for (const auto& item : _slotItems)
    if (item && SlotShown(*item) && item->IsSkinBox() && !item->HasSelection()) item->ShowHighlight();
  LuckySpinHideHighlightsLater(engine::Ref<LuckySpinPanel>(this), UnchosenHighlightMs).Forget();
}

void LuckySpinPanel::HideAllSlotHighlights() {
  for (const auto& item : _slotItems)
    if (item) item->HideHighlight();
}

// Choices are keyed by SlotIndex(): a box at slot 3 with skin 41 adds 3 → 41. Boxes without a
// choice are left out rather than sent as -1.
LuckyRouletteService::SkinChoices LuckySpinPanel::CollectSkinBoxSelections() const {
  LuckyRouletteService::SkinChoices choices;
  for (const auto& item : _slotItems)
    if (item && SlotShown(*item) && item->IsSkinBox() && item->GetSelectedSkin() != -1)
      choices[item->SlotIndex()] = item->GetSelectedSkin();
  return choices;
}

// Skins come in the order of _slotItems, and one chosen in two boxes appears twice.
std::vector<int32_t> LuckySpinPanel::GetSelectedSkinBoxSkins() const {
  std::vector<int32_t> skins;
  for (const auto& item : _slotItems)
    if (item && SlotShown(*item) && item->IsSkinBox() && item->GetSelectedSkin() != -1) skins.push_back(item->GetSelectedSkin());
  return skins;
}

int32_t LuckySpinPanel::GetFirstSelectedSkinBoxSkin() const {
  const std::vector<int32_t> skins = GetSelectedSkinBoxSkins();
  return skins.empty() ? -1 : skins.front();
}

// The winner is found by SlotIndex(), not by list position. If no slot matches, nothing lights up;
// highlights already shown are left on.
void LuckySpinPanel::ShowWinner(const LuckySpinResult& result) {
  for (const auto& item : _slotItems) {
    if (item && item->SlotIndex() == result.SlotIndex) {
      item->ShowHighlight();
      break;
    }
  }
}

}  // namespace game
