#pragma once
// An event's target prize on a screen: one reward, given as a currency code, drawn the way its
// kind needs (a relic piece as a relic icon, a "marine_" skin on the hero figure, a unit skin's
// idle picture, a minion's piece as that minion, anything else as an item tile with its amount).
// At most one of the five display groups is visible. It shows one fixed target (SetFixed) or
// cycles through several (StartCycle): every _cycleInterval seconds of unscaled time the visible
// group shrinks to nothing (in-back, _tweenDuration), the next target is put in and the group
// grows back (out-back, _tweenDuration); while cycling the amount is 0. StartCycle, SetFixed and
// destruction stop the running cycle first; a swap caught by a stop leaves the group on screen
// at full size. A tap on the display button opens the detail popup that fits the shown target
// (none for relics and minions, nor before anything was shown); a derived display may take the
// tap over (OnDisplayClicked). Every layout reference may be absent; each step skips what is
// missing. Main thread only.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/events/kit/ETargetItemType.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ItemDisplayComponent;
class MinionPreview;
class RelicIcon;
class UIHeroSkinDisplay;

class TargetDisplayComponent : public engine::Component {
 public:
  static constexpr int32_t FirstRelicPiece = 689;  // RelicEpic_piece1001
  static constexpr int32_t LastRelicPiece = 721;   // RelicMythic_piece1011

  engine::Ref<engine::GameObject> _heroSkinRoot;
  engine::Ref<engine::GameObject> _unitSkinRoot;
  engine::Ref<engine::GameObject> _minionPreviewRoot;
  engine::Ref<engine::GameObject> _relicIconRoot;
  engine::Ref<engine::GameObject> _currencyRoot;
  engine::Ref<UIHeroSkinDisplay> _heroSkinDisplay;
  engine::Ref<engine::Image> _unitSkinImage;
  engine::Ref<MinionPreview> _minionPreview;
  engine::Ref<RelicIcon> _relicIcon;
  engine::Ref<ItemDisplayComponent> _itemDisplay;
  float _cycleInterval = 1.5f;
  float _tweenDuration = 0.2f;
  engine::Ref<engine::Button> _displayButton;

  // The kind of display of a code, and (for a minion's piece) the minion's id, else -1.
  static ETargetItemType DetectDisplayType(ECurrencyType currencyType, int32_t& minionId);
  static bool IsUnitSkinName(std::string_view name);

  void StartCycle(const std::vector<ECurrencyType>& targets);
  void SetFixed(ECurrencyType currencyType, int32_t amount);
  void StopCycle();
  virtual void ShowItem(ECurrencyType currencyType, int32_t amount);
  virtual void OnDisplayClicked();

  ECurrencyType CurrentCurrencyType() const { return _currentCurrencyType; }
  ETargetItemType CurrentDisplayType() const { return _currentDisplayType; }
  int32_t CurrentAmount() const { return _currentAmount; }
  int32_t CurrentCycleIndex() const { return _currentCycleIndex; }
  bool IsCycling() const { return _cycleCts.has_value(); }
  engine::GameObject* CurrentActiveRoot() const { return _currentActiveRoot.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HideAll();
  engine::GameObject* RootOf(ETargetItemType type) const;
  void SetupUnitSkinDisplay(ECurrencyType currencyType);
  void SetupRelicDisplay(ECurrencyType currencyType);
  static engine::Task<> RunCycleAsync(engine::Ref<TargetDisplayComponent> self, engine::CancellationToken token);
  static engine::Task<> SwapWithAnimationAsync(engine::Ref<TargetDisplayComponent> self, ECurrencyType currencyType,
                                               engine::CancellationToken token);

  std::vector<ECurrencyType> _cycleTargets;
  std::optional<engine::CancellationTokenSource> _cycleCts;
  int32_t _currentCycleIndex = 0;
  engine::Ref<engine::GameObject> _currentActiveRoot;
  ECurrencyType _currentCurrencyType = ECurrencyType::None;
  ETargetItemType _currentDisplayType = ETargetItemType::Currency;
  int32_t _currentAmount = 0;
  bool _buttonBound = false;
};

}  // namespace game
