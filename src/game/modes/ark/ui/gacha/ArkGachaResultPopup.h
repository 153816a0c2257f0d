#pragma once
// The draw of an Ark gacha (popup layer). Opened with [the results, optional return-to-lobby,
// optional gacha index, optional currency]: the draw is saved as pending at once (so an unchosen
// draw comes back at the next Ark lobby), its slots appear and flip open one after another, and
// the player keeps exactly one by touching it. The pick flies into the units button, is granted,
// may bring one extra card (normal gacha only, when the extra-card module rolls), clears the
// pending draw, closes the popup and loads the lobby when asked. While choosing the player may
// look at the deck (the header of five slots, the Marine always in the centre) and the heroes
// outside it, and redraw once per opening after a rewarded ad ("ark_gacha_refresh"; skipped with
// ad removal) when the gacha index is known. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Selectable.h"
#include "game/core/automation/IAwaitsPlayer.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/ark/ArkGachaService.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class CanvasGroup;
class Random;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class ArkGachaSlotUI;
class ArkUnitSlotUI;

class ArkGachaResultPopup : public UIBase, public IAwaitsPlayer {
 public:
  static constexpr const char* REFRESH_AD_PLACEMENT = "ark_gacha_refresh";
  static constexpr int32_t REVEAL_WAIT_MS = 500;
  static constexpr float REVEAL_STAGGER_SECONDS = 0.1f;
  static constexpr float SELECT_FLIGHT_SECONDS = 0.3f;
  static constexpr int32_t AFTER_FLIGHT_WAIT_MS = 1000;
  static constexpr int32_t EXTRA_CARD_TOAST_WAIT_MS = 500;
  static constexpr int32_t MARINE_SLOT_INDEX = 2;
  static constexpr int32_t HEADER_SLOT_COUNT = 5;
  static constexpr float HIDDEN_LIST_Y = -479.0f;

  std::vector<engine::Ref<ArkGachaSlotUI>> _slots;
  std::vector<engine::Vector2> _positionsFor3Slots{3};
  std::vector<engine::Vector2> _positionsFor4Slots{4};
  std::vector<engine::Vector2> _positionsFor5Slots{5};
  engine::Ref<engine::Transform> _equippedSlotContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _unitSlotPrefab;
  engine::Ref<engine::Button> _unitsButton;
  engine::Ref<engine::Button> _closeUnitsButton;
  engine::Ref<engine::Button> _refreshButton;
  engine::Ref<engine::RectTransform> _unitListPanel;
  engine::Ref<engine::Transform> _unitListContainer;
  engine::Ref<engine::CanvasGroup> _unitListCanvasGroup;
  engine::Ref<engine::CanvasGroup> _selectionOverlay;
  float _slideUpY = 650.0f;
  float _slideDuration = 0.35f;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  // The results of a draw, its empty slots left out.
  static std::vector<ArkGachaResult> ResultsOf(const ArkGachaService::Draw& draw);

  void OnSlotClicked(const ArkGachaResult& result);
  void ShowUnitsPanel();
  void HideUnitsPanel();
  void RefreshGachaWithAd();
  // The source of the extra card's pick (null: the shared one).
  void UseRandom(engine::Random* random) { _random = random; }

  // ---- IAwaitsPlayer: the face-up slots that take a pick ----
  bool IsAwaitingPlayer() const override;
  std::vector<engine::GameObject*> PlayerChoices() const override;

  const std::vector<ArkGachaResult>& Results() const { return _results; }
  bool IsSelecting() const { return _isSelecting; }
  bool IsRefreshing() const { return _isRefreshing; }
  bool IsListShown() const { return _listShown; }
  bool ShouldReturnToLobby() const { return _shouldReturnToLobby; }
  bool RefreshUsed() const { return _refreshUsed; }
  int32_t GachaIndex() const { return _gachaIndex; }
  const std::vector<engine::Ref<ArkUnitSlotUI>>& HeaderSlots() const { return _headerSlots; }
  const std::vector<engine::Ref<ArkUnitSlotUI>>& ListSlots() const { return _listSlots; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void InitSlots();
  engine::Task<> ShowSequence();
  void BuildEquippedHeader();
  void SetupUnitsButtonAndList();
  void BuildUnitList();
  void UpdateRefreshButton();
  void SetAllInputsEnabled(bool enabled);
  void SetOverlayVisible(bool blocking);
  ArkGachaSlotUI* FindSlotOf(const ArkGachaResult& result) const;
  engine::Task<> RunPick(ArkGachaResult result);
  engine::Task<> RunRefresh();
  int32_t RandomBelow(int32_t bound);

  std::vector<ArkGachaResult> _results;
  bool _isSelecting = false;
  bool _shouldReturnToLobby = false;
  bool _listShown = false;
  engine::SequencePtr _unitListSequence;
  bool _isRefreshing = false;
  int32_t _gachaIndex = -1;
  ECurrencyType _currencyType = static_cast<ECurrencyType>(-1);
  bool _refreshUsed = false;
  engine::Ref<engine::RectTransform> _unitsButtonRect;
  std::vector<engine::Ref<ArkUnitSlotUI>> _headerSlots;
  std::vector<engine::Ref<ArkUnitSlotUI>> _listSlots;
  engine::Random* _random = nullptr;
};

}  // namespace game
