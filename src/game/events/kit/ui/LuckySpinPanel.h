#pragma once
// The spin area of a lucky event's tab (the base of LuckyRollRoulettePanel, LuckyMinionBoardPanel
// and LuckyCapsuleRoulettePanel): the single- and multi-spin buttons with their badges, the
// season's spin count, and the spin sequence (SpinSequence) over the kind's device (the wheel,
// the board or the dispenser, which each kind is). The press checks, the runs, the skip and the
// reward popups are the sequence's; what differs is the kind's rules row and its few hooks.
// Initialize is called by the event panel at each of its initialisations and replaces every
// earlier binding; RefreshUI redraws the slots, the buttons (off and dimmed while spinning) and
// the count, then runs the event's red-dot check.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/events/kit/ui/LuckySlotItemUI.h"
#include "game/events/kit/ui/SpinSequence.h"

namespace game {

class LuckyEventManager;
class RedDotComponent;

class LuckySpinPanel : public engine::Component, public ISpinDevice {
 public:
  static constexpr int32_t SingleSpinCost = 1;
  static constexpr engine::Color DimColor{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr engine::Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr int32_t UnchosenHighlightMs = 2000;

  engine::Ref<engine::Button> _spinButton;
  engine::Ref<engine::Button> _multiSpinButton;
  engine::Ref<engine::Image> _spinButtonImage;
  engine::Ref<engine::Image> _multiSpinButtonImage;
  engine::Ref<engine::Text> _totalSpinCountText;
  std::vector<engine::Ref<LuckySlotItemUI>> _slotItems;
  int32_t _multiSpinCount = 10;

  // Each kind raises its own OnSpinCompleted after a sequence that showed its outcome (the wheel and
  // the board hand on the result, the capsule machine nothing); the tab holds it through this.
  [[nodiscard]] virtual engine::EventSubscription SubscribeSpinCompleted(std::function<void()> handler) = 0;
  engine::Event<int32_t, ECurrencyType> OnSlotSkinSelected;
  engine::Event<> OnRequestShowPackagePopup;
  engine::Event<> OnRequestHighlightGuaranteedReward;

  void Initialize(LuckyEventManager* manager);
  void RefreshUI();
  void RefreshSpinButtons();
  void SetSkipAnimation(bool skip);
  void RequestSkipOnce();
  bool IsSpinning() const { return _sequence && _sequence->IsSpinning(); }
  SpinSequence* Sequence() const { return _sequence.get(); }
  LuckyEventManager* Manager() const { return _manager; }

  // A press runs the sequence's checks, then starts the kind's own single or multi spin.
  void OnSpinButtonClicked();
  void OnMultiSpinButtonClicked();

  // ---- skin-box slots
  bool AllSkinBoxSlotsSelected(int32_t& unselectedSlotIndex) const;
  void HighlightUnselectedSkinBoxSlots();
  void HideAllSlotHighlights();
  LuckyRouletteService::SkinChoices CollectSkinBoxSelections() const;
  std::vector<int32_t> GetSelectedSkinBoxSkins() const;
  int32_t GetFirstSelectedSkinBoxSkin() const;

  // ---- ISpinDevice: the won slot's highlight
  void ShowWinner(const LuckySpinResult& result) override;
  void ClearWinner() override { HideAllSlotHighlights(); }

 protected:
  void OnDestroy() override;
  virtual SpinSequenceRules Rules() const = 0;
  virtual void RaiseSpinCompleted(const LuckySpinResult& result) = 0;
  // The hooks the kind adds or replaces (the base fills the common ones first).
  virtual void AdjustHooks(SpinSequenceHooks& /*hooks*/) {}
  virtual void OnInitialized() {}
  virtual void RefreshSlots();
  virtual bool SlotShown(const LuckySlotItemUI& item) const { return item.gameObject()->activeSelf(); }
  // The kind's own spins, started without awaiting once a press passed its checks; each runs the
  // sequence's single or multi run (RunSingleSpin, RunMultiSpin).
  virtual void StartSingleSpin() = 0;
  virtual void StartMultiSpin() = 0;
  engine::Task<> RunSingleSpin(int32_t ticketCount);
  engine::Task<> RunMultiSpin(int32_t spinCount);
  // The kind's badges on its spin buttons, bound after OnInitialized (BindSpinBadge: the host's
  // badge, added when missing, on "Lobby.Event.<event>.<node>").
  virtual void ApplyRedDot() = 0;
  void BindSpinBadge(engine::GameObject* host, engine::Ref<RedDotComponent>& badge, const char* node);
  void SubscribeSlot(LuckySlotItemUI& item);

  LuckyEventManager* _manager = nullptr;
  LuckyRouletteService* _service = nullptr;
  std::shared_ptr<SpinSequence> _sequence;
};

}  // namespace game
