/*
 * Gives access to the current engine's application state and delivers queued pause and focus
 * changes. Without a current engine, setters do nothing and getters return a fixed fallback.
 * QueuePause and QueueFocus only append to a queue, which DeliverApplicationEvents turns into
 * state changes, component hooks and listener calls. The three kinds of listener draw ids from one
 * counter, so a single RemoveListener serves them all.
 */
#include "engine/platform/Application.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"

namespace engine {

namespace {
// Null when no engine is current, so callers test it. The state belongs to the engine and is
// looked up again on each call.
detail::ApplicationState* AppState() {
  Engine* e = Engine::Current();
  return e ? &e->GetApplicationState() : nullptr;
}
}  // namespace

// Only records the request; a second call replaces the exit code.
void Application::Quit(int32_t exitCode) {
  if (auto* s = AppState()) {
    s->quitRequested = true;
    s->exitCode = exitCode;
  }
}
bool Application::IsQuitRequested() { auto* s = AppState(); return s && s->quitRequested; }
int32_t Application::ExitCode() { auto* s = AppState(); return s ? s->exitCode : 0; }

// Adds the address to the list that OpenedURLs returns and does nothing else.
void Application::OpenURL(std::string url) {
  if (auto* s = AppState()) s->openedUrls.push_back(std::move(url));
}
void Application::SetClipboardText(std::string text) {
  if (auto* s = AppState()) s->clipboard = std::move(text);
}
std::string Application::ClipboardText() { auto* s = AppState(); return s ? s->clipboard : std::string(); }
std::vector<std::string> Application::OpenedURLs() { auto* s = AppState(); return s ? s->openedUrls : std::vector<std::string>{}; }

int32_t Application::targetFrameRate() { auto* s = AppState(); return s ? s->targetFrameRate : -1; }
void Application::SetTargetFrameRate(int32_t fps) { if (auto* s = AppState()) s->targetFrameRate = fps; }
int32_t Application::vSyncCount() { auto* s = AppState(); return s ? s->vSyncCount : 1; }
void Application::SetVSyncCount(int32_t count) { if (auto* s = AppState()) s->vSyncCount = count; }
int32_t Application::sleepTimeout() { auto* s = AppState(); return s ? s->sleepTimeout : -2; }
void Application::SetSleepTimeout(int32_t timeout) { if (auto* s = AppState()) s->sleepTimeout = timeout; }

bool Application::runInBackground() { auto* s = AppState(); return s && s->runInBackground; }
void Application::SetRunInBackground(bool run) { if (auto* s = AppState()) s->runInBackground = run; }
Application::ThreadPriority Application::backgroundLoadingPriority() {
  auto* s = AppState();
  return s ? s->backgroundLoadingPriority : ThreadPriority::BelowNormal;
}
void Application::SetBackgroundLoadingPriority(ThreadPriority priority) {
  if (auto* s = AppState()) s->backgroundLoadingPriority = priority;
}
bool Application::isPaused() { auto* s = AppState(); return s && s->paused; }
// Without an engine this is true, while isPaused is false: the fallback is an application running
// in front.
bool Application::isFocused() { auto* s = AppState(); return !s || s->focused; }
bool Application::internetReachable() { auto* s = AppState(); return !s || s->internetReachable; }
void Application::SetInternetReachable(bool reachable) { if (auto* s = AppState()) s->internetReachable = reachable; }
// The first value marks the kind of event, true for pause and false for focus. isPaused keeps its
// old answer until the queue is delivered.
void Application::QueuePause(bool paused) { if (auto* s = AppState()) s->queued.push_back({true, paused}); }
void Application::QueueFocus(bool hasFocus) { if (auto* s = AppState()) s->queued.push_back({false, hasFocus}); }

uint64_t Application::AddPauseListener(std::function<void(bool)> listener) {
  auto* s = AppState();
  if (!s) return 0;
  // Stored before the counter moves on, so the returned id is the one kept with the listener.
  // Without an engine the listener is dropped and 0 is returned.
  s->pauseListeners.emplace_back(s->nextListener, std::move(listener));
  return s->nextListener++;
}
uint64_t Application::AddFocusListener(std::function<void(bool)> listener) {
  auto* s = AppState();
  if (!s) return 0;
  s->focusListeners.emplace_back(s->nextListener, std::move(listener));
  return s->nextListener++;
}
uint64_t Application::AddLowMemoryListener(std::function<void()> listener) {
  auto* s = AppState();
  if (!s) return 0;
  s->lowMemoryListeners.emplace_back(s->nextListener, std::move(listener));
  return s->nextListener++;
}
// Searches all three lists because the id does not tell its kind; an unknown id changes nothing.
void Application::RemoveListener(uint64_t id) {
  auto* s = AppState();
  if (!s) return;
  auto drop = [id](auto& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& p) { return p.first == id; }), list.end());
  };
  drop(s->pauseListeners);
  drop(s->focusListeners);
  drop(s->lowMemoryListeners);
}
void Application::RaiseLowMemory() {
  auto* s = AppState();
  if (!s) return;
  // Calls a copy, so a listener may add or remove listeners meanwhile; one removed during the
  // round is still called in it.
  auto list = s->lowMemoryListeners;
  for (auto& [id, fn] : list) fn();
}

std::string Application::platform() {
  Engine* e = Engine::Current();
  return e ? std::string(e->GetBackend().Name()) : std::string("headless");
}

namespace detail {
void DeliverApplicationEvents(ApplicationState& state) {
  // Hooks and listeners may queue further events, which are delivered in this same call, after the
  // current batch.
  while (!state.queued.empty()) {
    // Taking the batch out first keeps new events from growing the list being walked.
    auto events = std::move(state.queued);
    state.queued.clear();
    for (const auto& ev : events) {
      bool& current = ev.isPause ? state.paused : state.focused;
      // A repeated value is no change: pause, pause, resume reaches the hooks twice, not three
      // times.
      if (current == ev.value) continue;
      // Set before anything is called, so a hook that asks isPaused or isFocused sees the new
      // value.
      current = ev.value;
      // By index: a hook may destroy components (their slots turn null) or add some.
      auto& list = Engine::Require().World().components;
      // Fixed before the loop, so components added at the end by a hook do not get this event; the
      // second test in the loop covers a list that shrinks.
      size_t count = list.size();
      for (size_t i = 0; i < count && i < list.size(); ++i)
        if (Component* c = list[i]) SendApplicationEvent(*c, ev.isPause, ev.value);
      // Copied after the component hooks have run, so it includes listeners they added, and
      // listeners can then change the real list during the loop.
      auto listeners = ev.isPause ? state.pauseListeners : state.focusListeners;
      for (auto& [id, fn] : listeners) fn(ev.value);
      // A paused application may be ended without another word: the local store goes to disk now.
      if (ev.isPause && ev.value) Prefs::SaveDefaultIfChanged();
    }
  }
}
}  // namespace detail

}  // namespace engine
