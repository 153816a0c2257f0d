#pragma once
// Screenshots: writes the frame as it is drawn now to a PNG file. A backend that can draw
// installs the capturer (the SDL window reads its own renderer; headless runs draw on an
// offscreen software surface); without one every capture fails with a reason. The command
// line's --screenshot and a drive script's screenshot step both come here. Main thread only.

#include <functional>
#include <string>

namespace engine {

class FrameCapture {
 public:
  // Draws the current frame into `file` (PNG); false with the reason in `error`.
  using Capturer = std::function<bool(const std::string& file, std::string& error)>;

  static bool Available();
  static bool Capture(const std::string& file, std::string* error = nullptr);
  // Installs the capturer (an empty one removes it); returns the previous one.
  static Capturer SetCapturer(Capturer capturer);
};

}  // namespace engine
