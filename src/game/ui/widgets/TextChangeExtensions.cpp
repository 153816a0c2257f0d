/*
 * Runs the count-up of a number text and keeps one shared map of running sequences, keyed by the
 * text's instance ID. A new call first looks up that map: a live sequence hands over its end
 * colour and rest scale, then is killed. The call next builds count, punch and two colour tweens
 * into one sequence and records it. A finish listener takes the entry out again.
 */
#include "game/ui/widgets/TextChangeExtensions.h"

#include <cmath>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/tween/Tweens.h"

namespace game {

std::map<int32_t, TextChangeExtensions::Running>& TextChangeExtensions::_activeSequences() {
  static std::map<int32_t, Running> sequences;
  return sequences;
}

void TextChangeExtensions::PlayHeroPowerChangeAnimation(engine::Text* text, int32_t previous, int32_t current) {
  PlayHeroPowerChangeAnimation(text, static_cast<float>(previous), static_cast<float>(current));
}

void TextChangeExtensions::PlayHeroPowerChangeAnimation(engine::Text* text, float previous, float current) {
  if (text == nullptr) return;
  const int32_t key = text->GetInstanceID();
  auto& running = _activeSequences();

  // The colour to return to: the text's own, unless an animation is still running on it, whose
  // flash the text shows now; then the colour that animation was to return to.
  engine::Color endColor = text->color();
  if (auto it = running.find(key); it != running.end()) {
    // An expired or inactive sequence leaves a stale entry; that one is just erased, and the
    // text's present colour stands.
    engine::SequencePtr old = it->second.sequence.lock();
    if (old && old->IsActive()) {
      endColor = it->second.endColor;
      const engine::Vector2 restScale = it->second.restScale;
      // Erased before Kill, so a finish listener run by Kill finds no entry and cannot erase this
      // iterator a second time.
      running.erase(it);
      old->Kill();
      text->transform()->SetLocalScale(restScale);  // the new punch swings around the same rest
    } else {
      running.erase(it);
    }
  }

  engine::Ref<engine::Text> ref(text);
  auto count = engine::Tweens::To<float>([previous] { return previous; },
                                         [ref](const float& value) {
                                           if (engine::Text* t = ref.Get())
                                             t->SetText(std::to_string(static_cast<int64_t>(std::nearbyint(value))));
                                         },
                                         current, COUNT_DURATION);
  count->SetEase(engine::Ease::OutCubic);
  engine::Tweens::Link(*count, text);

  engine::SequencePtr sequence = engine::Tweens::Sequence();
  sequence->Insert(0.0f, count);
  sequence->Insert(0.0f, engine::Tweens::PunchScale(text->transform(), {0.2f, 0.2f}, PUNCH_DURATION, 5, 0.5f));
  // Equal values take the fall colour too: 5 to 5 is not a rise.
  sequence->Insert(0.0f, engine::Tweens::ColorTo(text, current > previous ? RISE_COLOR : FALL_COLOR, FLASH_DURATION)
                             ->SetEase(engine::Ease::OutQuad));
  // The flash ends at 0.4 s and this starts at 0.6 s, so the full flash colour holds for 0.2 s
  // between.
  sequence->Insert(COUNT_DURATION,
                   engine::Tweens::ColorTo(text, endColor, RETURN_DURATION)->SetEase(engine::Ease::InQuad));
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*sequence, text);
  // Weak, since a shared pointer held by the sequence's own listener would keep the sequence
  // alive.
  std::weak_ptr<engine::Sequence> weak = sequence;
  sequence->AddFinishListener([key, weak] {
    auto& map = _activeSequences();
    auto it = map.find(key);
    // Neither pointer ordering before the other means both share one owner, a test that holds even
    // once expired; a late listener thus spares a newer sequence's entry.
    if (it != map.end() && !it->second.sequence.owner_before(weak) && !weak.owner_before(it->second.sequence))
      map.erase(it);
  });
  running[key] = Running{weak, endColor, text->transform()->localScale()};
}

}  // namespace game
