#pragma once
// The panel of a toast: a message that slides up into place, holds for its duration and fades
// out upward, optionally with an icon; or, in the combat-power style, an arrow and a number that
// counts from the old attack power to the new one. Driven only by ToastManager.

#include <functional>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "game/ui/core/ToastData.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

class ToastUI : public UIBase {
 public:
  // The arrow the layout's icon holds: a combat-power toast given no icon shows it (tinted).
  static constexpr const char* COMBAT_POWER_ICON_SPRITE = "Sprites/UI/Common/power_arrow";

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Text> messageText;
  // "Attack Power" before the counting figure; shown for the combat-power style only.
  engine::Ref<engine::Text> combatPowerCaption;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::GameObject> iconContainer;
  float fadeInDuration = 0.1f;
  float fadeOutDuration = 0.2f;
  float fastFadeOutDuration = 0.2f;
  float slideUpDistance = 50.0f;
  engine::Color defaultColor = engine::Color::White();

  ToastData currentToastData;
  engine::TweenPtr animationSequence;
  bool isAnimating = false;
  bool isForceClosing = false;

  // The combat-power style counts to the player's current attack power, the damage calculation's
  // BaseAttackPower; a source set here is read instead (a stand-in with chosen values).
  static std::function<std::optional<float>()> AttackPowerSource;

  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  // Starts the fast exit (not awaited) when the view still exists.
  void ForceClose();
  // Hides the view at once, without a fade and without telling the manager.
  void ForceCloseImmediate();
  bool IsAlive() const;

  // The show of the current record; the exit (fast or normal).
  engine::Task<> ShowToastAsync();
  engine::Task<> HideToastAsync(bool fast);

  // The number of shows set up so far; a step of an older show or exit stops at its next step
  // once a newer show has begun.
  int32_t ShowNumber() const { return _showNumber; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SetUp(const ToastData& data);
  // Puts the toast back at the place its layout gave it.
  void ReturnHome();
  void KillAllTweens(bool complete);
  // Whether the icon has a picture, given or from the layout: without one it would show an empty
  // square, so the message stands alone.
  bool IconHasPicture() const;
  bool Superseded(int32_t show) const { return show != _showNumber || !IsAlive(); }
  engine::Task<> CombatPowerSequenceAsync(int32_t show);
  engine::Task<> HideToastAsync(bool fast, int32_t show);
  std::string CounterText(int32_t value, int32_t oldValue, int32_t newValue, const std::string& format) const;

  int32_t _showNumber = 0;
  std::optional<engine::Vector2> _homePlace;
};

}  // namespace game
