/*
 * Plays a popup's entry as up to two sequences, one for the content and one for the background,
 * tracked by key in _activeSequences. Enabling the element starts the entry and disabling it kills
 * whatever is tracked. Starting again kills both old sequences first, and the earlier coroutine
 * then resumes and removes only entries that are still its own.
 */
#include "game/ui/widgets/animation/PopupAnimationComponent.h"

#include <utility>

#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
const std::string SHOW_KEY = "show";
const std::string BG_SHOW_KEY = "bg_show";
}  // namespace

void PopupAnimationComponent::OnEnable() { ShowWithAnimation().Forget(); }

void PopupAnimationComponent::OnDisable() { KillAllSequences(); }

void PopupAnimationComponent::OnDestroy() {
  KillAllSequences();
  // Kills by target as well, which reaches tweens on these objects that are not held in the map.
  const void* targets[] = {_canvasGroup.Get(), _backgroundGroup.Get(), _contentTransform.Get()};
  for (const void* target : targets)
    if (target != nullptr) engine::Tweens::Kill(target);
}

void PopupAnimationComponent::KillSequence(const std::string& key) {
  auto it = _activeSequences.find(key);
  if (it == _activeSequences.end()) return;
  // The entry leaves the map before Kill runs, so the iterator is no longer needed if the map
  // changes during the call.
  engine::SequencePtr sequence = std::move(it->second);
  _activeSequences.erase(it);
  if (sequence) sequence->Kill();
}

// Only forgets the sequence; unlike KillSequence, it does not stop it.
void PopupAnimationComponent::RemoveSequence(const std::string& key) { _activeSequences.erase(key); }

void PopupAnimationComponent::KillAllSequences() {
  // The loop walks a local map, so changes to _activeSequences during Kill cannot disturb the
  // iteration.
  auto sequences = std::move(_activeSequences);
  _activeSequences.clear();
  for (auto& [key, sequence] : sequences)
    if (sequence) sequence->Kill();
}

void PopupAnimationComponent::RemoveIfCurrent(const std::string& key, const engine::SequencePtr& sequence) {
  auto it = _activeSequences.find(key);
  if (it != _activeSequences.end() && it->second == sequence) _activeSequences.erase(it);
}

engine::Task<> PopupAnimationComponent::ShowWithAnimation() {
  engine::CanvasGroup* content = _canvasGroup.Get();
  engine::RectTransform* element = _contentTransform.Get();
  // Both content references are required; without either, nothing starts, not even the background.
  if (content == nullptr || element == nullptr) co_return;
  KillSequence(SHOW_KEY);
  KillSequence(BG_SHOW_KEY);

  engine::SequencePtr background;
  if (engine::CanvasGroup* group = _backgroundGroup.Get()) {
    group->SetAlpha(0.0f);
    // The background catches input for the whole fade, whatever _bgBlocksRaycastsWhenShown says;
    // that setting is applied on completion.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
    background = engine::Tweens::Sequence();
    // The delay lengthens the sequence: 0.1 s before a 0.35 s fade makes 0.45 s in all.
    if (_bgFadeDelay > 0.0f) background->AppendInterval(_bgFadeDelay);
    background->Append(engine::Tweens::Fade(group, _bgTargetAlpha, _bgFadeDuration)->SetEase(_bgEase));
    background->SetUpdate(engine::TweenTime::Unscaled);
    // The callback holds a Ref, not the raw pointer, because the group may be destroyed before the
    // fade ends.
    engine::Ref<engine::CanvasGroup> groupRef(group);
    const bool blocks = _bgBlocksRaycastsWhenShown;
    background->OnComplete([groupRef, blocks] {
      if (engine::CanvasGroup* g = groupRef.Get()) g->SetBlocksRaycasts(blocks);
    });
    _activeSequences[BG_SHOW_KEY] = background;
  }

  content->SetAlpha(0.0f);
  element->SetLocalScale({INITIAL_SCALE, INITIAL_SCALE});
  engine::SequencePtr show = engine::Tweens::Sequence();
  show->Append(engine::Tweens::Fade(content, 1.0f, ANIMATION_FADE_DURATION));
  // Join starts the scale together with the fade, so the sequence lasts as long as the longer of
  // the two, 0.25 s.
  show->Join(engine::Tweens::Scale(element, 1.0f, ANIMATION_SCALE_DURATION)->SetEase(engine::Ease::OutBack));
  _activeSequences[SHOW_KEY] = show;

  if (background) {
    // The two run on different clocks, so either can finish first, and the task waits for both.
    co_await engine::WhenAll(engine::Tweens::WaitForCompletion(show), engine::Tweens::WaitForCompletion(background));
  } else {
    co_await engine::Tweens::WaitForCompletion(show);
  }
  if (IsDestroyed()) co_return;
  RemoveIfCurrent(SHOW_KEY, show);
  if (background) RemoveIfCurrent(BG_SHOW_KEY, background);
}

}  // namespace game
