#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/RuntimeLocal.h"

namespace engine {

TweenManager::TweenManager() { _tweens.reserve(_tweenCapacity + _sequenceCapacity); }

TweenManager::~TweenManager() {
  for (auto& t : _tweens) {
    if (t) t->_manager = nullptr;
  }
}

TweenManager& TweenManager::Default() { return RuntimeLocal<TweenManager>::Get(); }

void TweenManager::Attach(Engine& engine) {
  engine.AddFrameHook(FramePhase::Update, [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void TweenManager::SetCapacity(size_t tweens, size_t sequences) {
  _tweenCapacity = tweens;
  _sequenceCapacity = sequences;
  _warnedCapacity = false;
  _tweens.reserve(tweens + sequences);
}

void TweenManager::Register(const TweenPtr& tween) {
  tween->_manager = this;
  _tweens.push_back(tween);
  if (!_warnedCapacity && _tweens.size() > std::min(_tweenCapacity, _sequenceCapacity)) {
    const size_t sequences = ActiveSequenceCount();
    const size_t plain = ActiveCount() - sequences;
    if (plain > _tweenCapacity || sequences > _sequenceCapacity) {
      _warnedCapacity = true;
      Log::Warning("[TweenManager] more live tweens than the set capacity (" +
                   std::to_string(_tweenCapacity) + " tweens, " + std::to_string(_sequenceCapacity) +
                   " sequences); growing");
    }
  }
}

void TweenManager::Unregister(Tween* tween) {
  // Tweens that joined a sequence leave the top-level list at the next compaction.
  tween->_manager = nullptr;
}

SequencePtr TweenManager::NewSequence() {
  auto s = std::make_shared<Sequence>();
  Register(s);
  return s;
}

TweenPtr TweenManager::DelayedCall(float seconds, Tween::Callback callback, bool ignoreTimeScale) {
  auto t = To<float>(nullptr, nullptr, 0.0f, 0.0f);
  t->SetDelay(seconds).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
  return t;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  if (_updating) return;
  _updating = true;
  const size_t count = _tweens.size();  // tweens made during this step start next frame
  bool anyGone = false;
  for (size_t i = 0; i < count; ++i) {
    // A raw pointer is enough: nothing leaves _tweens while _updating is set.
    Tween* t = _tweens[i].get();
    if (!t || t->_killed || t->_parent || t->_manager != this) {
      anyGone = true;
      continue;
    }
    if (!t->_hasLink || t->CheckLink()) t->Advance(t->_updateTime == TweenTime::Scaled ? scaledDelta : unscaledDelta);
    anyGone = anyGone || t->_killed || t->_parent;
  }
  _updating = false;
  if (anyGone) Compact();
}

void TweenManager::Compact() {
  if (_updating) return;
  std::erase_if(_tweens, [this](const TweenPtr& t) {
    return !t || t->_killed || t->_parent || t->_manager != this;
  });
}

namespace {
template <class Pred>
int32_t ForEachLive(std::vector<TweenPtr>& tweens, Pred pred,
                    const std::function<void(Tween&)>& action) {
  std::vector<TweenPtr> hits;
  for (auto& t : tweens) {
    if (t && t->IsActive() && !t->IsSequenced() && pred(*t)) hits.push_back(t);
  }
  for (auto& t : hits) action(*t);
  return static_cast<int32_t>(hits.size());
}
}  // namespace

int32_t TweenManager::Kill(const void* target, bool complete) {
  if (!target) return 0;
  const int32_t n = ForEachLive(
      _tweens, [target](const Tween& t) { return t.Target() == target; },
      [complete](Tween& t) { t.Kill(complete); });
  Compact();
  return n;
}

int32_t TweenManager::KillById(std::string_view id, bool complete) {
  const int32_t n = ForEachLive(
      _tweens, [id](const Tween& t) { return !t.Id().empty() && t.Id() == id; },
      [complete](Tween& t) { t.Kill(complete); });
  Compact();
  return n;
}

int32_t TweenManager::Complete(const void* target) {
  if (!target) return 0;
  const int32_t n = ForEachLive(
      _tweens, [target](const Tween& t) { return t.Target() == target && !t.IsComplete(); },
      [](Tween& t) { t.Complete(); });
  Compact();
  return n;
}

int32_t TweenManager::KillAll(bool complete) {
  const int32_t n = ForEachLive(
      _tweens, [](const Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
  Compact();
  return n;
}

bool TweenManager::IsTweening(const void* target) const {
  return std::any_of(_tweens.begin(), _tweens.end(), [target](const TweenPtr& t) {
    return t && t->IsActive() && !t->IsSequenced() && t->Target() == target && !t->IsComplete();
  });
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const TweenPtr& t) {
    return t && t->IsActive() && !t->IsSequenced();
  }));
}

size_t TweenManager::ActiveSequenceCount() const {
  return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const TweenPtr& t) {
    return t && t->IsActive() && !t->IsSequenced() && dynamic_cast<const Sequence*>(t.get());
  }));
}

}  // namespace engine
