#pragma once
// One face-down card of an Ark gacha draw. The result popup binds it to one draw result (`Init`),
// then lets it appear, flip open and, when it is the picked one, fly into the units button.
// A slot shows a card (hero icon, rank, a frame by card type, the combo panel of a combo card)
// or a module (module icon, description with its effect values). A repeat filler
// (`IsAquired`) shows the acquired visual and never takes a touch. The turn of a face about its
// vertical axis is drawn as its narrowing (scale x = cos of the angle). Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/heroes/kit/EUnitRankType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/modes/ark/ArkGachaService.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class ArkGachaSlotUI : public engine::Component {
 public:
  using ClickAction = std::function<void(const ArkGachaResult&)>;

  static constexpr float INITIAL_SCALE = 0.7f;
  static constexpr float FLIP_HALF_SECONDS = 0.2f;
  static constexpr float SELECT_SCALE = 0.2f;

  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _descText;
  engine::Ref<engine::Text> _rankText;
  engine::Ref<engine::GameObject> _backSide;
  engine::Ref<engine::GameObject> _frontSide;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> _moduleFrame;
  engine::Ref<engine::GameObject> _cardFrame;
  engine::Ref<engine::GameObject> _combineInfoPanel;
  engine::Ref<engine::Image> _combineMainUnitIcon;
  engine::Ref<engine::Text> _combineMainRankText;
  engine::Ref<engine::Image> _combineConditionUnitIcon;
  engine::Ref<engine::Text> _combineConditionRankText;
  engine::Ref<engine::GameObject> _normalCardFrame;
  engine::Ref<engine::GameObject> _chainCardFrame;
  engine::Ref<engine::GameObject> _promotionCardFrame;
  engine::Ref<engine::GameObject> _comboCardFrame;
  engine::Ref<engine::GameObject> _acquiredCardVisual;

  float _fadeInDuration = 0.25f;
  float _scaleInDuration = 0.25f;
  engine::Color _normalComboCardColor{0.624f, 0.98f, 1.0f, 1.0f};

  // Binds the slot to one result and puts it back face down, invisible, at (x, y).
  void Init(ArkGachaResult result, ClickAction onClick, float x, float y);
  engine::Task<> PlayAppear(float delay, bool ignoreTimeScale);
  engine::Task<> FlipOpen(float delay, bool ignoreTimeScale);
  engine::Task<> PlaySelectToTarget(engine::RectTransform* targetRect, float duration, bool ignoreTimeScale);
  void SetInteractable(bool interactable);
  void OnClicked();

  const std::optional<ArkGachaResult>& Result() const { return _result; }
  // The turn of each face about its vertical axis, in degrees (0: facing the player).
  float BackAngle() const { return _backAngle; }
  float FrontAngle() const { return _frontAngle; }
  bool IsFrontShown() const;

  // The hero and rank of a combo card's condition: "Marine3" gives (Marine, 3); None and an
  // unreadable name give (Marine, 1), the latter logged.
  static std::pair<EUnitType, int32_t> ParseCombineCondition(EUnitRankType condition);

 private:
  void UpdateVisuals();
  void UpdateCardTypeFrames(const CardDataSO& card);
  void UpdateCombineCardInfo(const CardDataSO& card);
  void LoadCombineUnitIcon(engine::Image* image, EUnitType unit, const char* description);
  void ResetToHidden();
  void SetFaceAngle(bool front, float degrees);
  engine::TweenPtr TurnFace(bool front, float endDegrees);

  std::optional<ArkGachaResult> _result;
  ClickAction _onClick;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::RectTransform> _rectTransform;
  float _backAngle = 0.0f;
  float _frontAngle = 0.0f;
  // Counts the bindings: an animation of an earlier binding stops at its next step.
  uint64_t _binding = 0;
};

}  // namespace game
