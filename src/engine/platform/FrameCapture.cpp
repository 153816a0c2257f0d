/*
 * Routes a screenshot request to one process-wide callback slot; without a callback, or with an
 * empty file name, the request fails with a reason.
 */
#include "engine/platform/FrameCapture.h"

#include <utility>

namespace engine {
namespace {

FrameCapture::Capturer& Installed() {
  static FrameCapture::Capturer capturer;
  return capturer;
}

}  // namespace

bool FrameCapture::Available() { return static_cast<bool>(Installed()); }

bool FrameCapture::Capture(const std::string& file, std::string* error) {
  std::string reason;
  bool ok = false;
  if (!Installed()) {
    reason = "no renderer in this build or run (screenshots need the SDL backend)";
  } else if (file.empty()) {
    reason = "no file name";
  } else {
    ok = Installed()(file, reason);
  }
  // The reason is copied out only on failure, so a caller's string is untouched after a success.
  if (!ok && error) *error = reason;
  return ok;
}

FrameCapture::Capturer FrameCapture::SetCapturer(Capturer capturer) {
  return std::exchange(Installed(), std::move(capturer));
}

}  // namespace engine
