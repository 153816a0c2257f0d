#pragma once
// One pooled floating text (a word, or a number when the batch renderer cannot take it): shown at
// a canvas point with a random scatter, it pops in, settles and rises, then fades, along the same
// timeline as the batch renderer's numbers, ticked by its manager on game time. When its life
// ends the manager releases it to the pool; ResetState brings it back to its rest look.

#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "game/battle/damage/EDamageTextType.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class DamageTextManager;

class DamageText : public engine::Component {
 public:
  static constexpr const char* LOCALIZATION_TABLE_NAME = "LocalizationTables";

  // ---- tuning (a template may override these) ----
  float _moveDistance = 80.0f;
  float _scaleStartMultiplier = 1.2f;
  float _randomOffsetRange = 100.0f;
  float _startPositionYOffset = -100.0f;
  engine::Ref<engine::Text> _textComponent;
  engine::Ref<engine::RectTransform> _rectTransform;

  void Show(float damage, engine::Vector2 position, EDamageTextType damageType);
  void ShowText(const std::string& text, engine::Vector2 position, EDamageTextType damageType);
  void ShowLocalizedText(const std::string& localizationKey, engine::Vector2 position, EDamageTextType damageType);
  void Tick(float deltaTime);
  bool IsAnimating() const { return _useManualAnimation; }
  void ResetState();
  void ForceComplete();
  void ReturnToPool();
  void KillAnimation() { _useManualAnimation = false; }
  void SetManager(DamageTextManager* manager);

  // The number text of a pooled number ("12.3", "123", "+1.2K", "9.0Q"), written with the text
  // element's numeric templates without making a string.
  void SetDamageTextZeroAlloc(float damage, EDamageTextType damageType);
  static float NumberFontSize(EDamageTextType type) { return type == EDamageTextType::Critical ? 42.0f : 36.0f; }
  static float WordFontSize(EDamageTextType type);

  // ---- state, read by tests ----
  engine::Vector2 OriginalPosition() const { return _originalPosition; }
  float Elapsed() const { return _animElapsed; }

 protected:
  void Awake() override;

 private:
  void FindParts();
  void ApplyStyle(EDamageTextType type, float fontSize);
  void Place(engine::Vector2 position);
  void StartAnimation(EDamageTextType type);
  void SetAlpha(float alpha);

  engine::Ref<DamageTextManager> _manager;
  engine::Vector2 _originalPosition;
  engine::Vector2 _originalScale{1.0f, 1.0f};
  engine::Color _originalColor = engine::Color::White();
  bool _useManualAnimation = false;
  float _animElapsed = 0.0f;
  engine::Vector2 _animBaseScale{1.0f, 1.0f};
  float _animPopScale = 1.0f;
  engine::Vector2 _animTargetPosition;
  bool _animIsCritical = false;
  bool _captured = false;
};

}  // namespace game
