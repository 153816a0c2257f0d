#pragma once
// The application as game code sees it: quit requests, URLs to open (recorded; a backend may
// hand them to the system), frame-loop settings, and pause/focus changes. Pause and focus
// changes are queued (by a backend or a test) and delivered in step 1 of the next frame to
// every active and enabled component (OnApplicationPause / OnApplicationFocus) and to the
// listeners. All calls act on the current runtime; without one they do nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  static constexpr int32_t kNeverSleep = -1;

  static void Quit(int32_t exitCode = 0);
  static bool IsQuitRequested();
  static int32_t ExitCode();

  static void OpenURL(std::string url);
  static std::vector<std::string> OpenedURLs();
  // The system clipboard's text (kept by the runtime; a window backend may mirror it).
  static void SetClipboardText(std::string text);
  static std::string ClipboardText();

  static int32_t targetFrameRate();
  static void SetTargetFrameRate(int32_t fps);
  static int32_t vSyncCount();
  static void SetVSyncCount(int32_t count);
  static int32_t sleepTimeout();
  static void SetSleepTimeout(int32_t timeout);

  // Whether the game keeps running while it is in the background (the SDL window always does).
  static bool runInBackground();
  static void SetRunInBackground(bool run);
  // The priority of asynchronous asset and scene loads (recorded; loads here have no thread of
  // their own to prioritise).
  enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };
  static ThreadPriority backgroundLoadingPriority();
  static void SetBackgroundLoadingPriority(ThreadPriority priority);

  static bool isPaused();
  static bool isFocused();
  static void QueuePause(bool paused);
  static void QueueFocus(bool hasFocus);

  // Listener ids for RemoveListener.
  static uint64_t AddPauseListener(std::function<void(bool)> listener);
  static uint64_t AddFocusListener(std::function<void(bool)> listener);
  static uint64_t AddLowMemoryListener(std::function<void()> listener);
  static void RemoveListener(uint64_t id);
  static void RaiseLowMemory();

  // Whether the platform reports the internet as reachable (true unless a backend or a test
  // says otherwise).
  static bool internetReachable();
  static void SetInternetReachable(bool reachable);

  // The platform name ("headless", "sdl").
  static std::string platform();
};

namespace detail {
// Per-runtime application state (owned by the Engine).
struct ApplicationState {
  bool quitRequested = false;
  int32_t exitCode = 0;
  std::vector<std::string> openedUrls;
  std::string clipboard;
  int32_t targetFrameRate = -1;
  int32_t vSyncCount = 1;
  int32_t sleepTimeout = -2;  // system setting
  bool runInBackground = false;
  Application::ThreadPriority backgroundLoadingPriority = Application::ThreadPriority::BelowNormal;
  bool paused = false;
  bool focused = true;
  bool internetReachable = true;
  struct Event { bool isPause; bool value; };
  std::vector<Event> queued;
  uint64_t nextListener = 1;
  std::vector<std::pair<uint64_t, std::function<void(bool)>>> pauseListeners;
  std::vector<std::pair<uint64_t, std::function<void(bool)>>> focusListeners;
  std::vector<std::pair<uint64_t, std::function<void()>>> lowMemoryListeners;
};
// Step 1: delivers the queued pause/focus changes.
void DeliverApplicationEvents(ApplicationState& state);
}  // namespace detail

}  // namespace engine
