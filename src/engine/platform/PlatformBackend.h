#pragma once
// What the frame loop needs of a platform: events at the start of a frame, a present at the
// end. The headless backend (the default) has neither window nor input.

#include <string_view>

namespace engine {

class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  virtual std::string_view Name() const = 0;
  virtual bool HasWindow() const = 0;
  // Step 1: feed input and pause/focus changes to the application (Application::QueuePause...).
  virtual void PollEvents() {}
  // Step 7, after deferred destroys.
  virtual void Render() {}
};

class HeadlessBackend final : public PlatformBackend {
 public:
  std::string_view Name() const override { return "headless"; }
  bool HasWindow() const override { return false; }
};

}  // namespace engine
