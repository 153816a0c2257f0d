/*
 * Keeps one process-wide service pointer and falls back to a recorder, which logs each call as
 * text and answers sign-ins from a queue of scripted results.
 */
#include "engine/platform/GoogleSignIn.h"

namespace engine {
namespace {

// The pointer is not owned, so an installed service must outlive its use here; null brings the
// recorder back.
IGoogleSignIn*& Slot() {
  static IGoogleSignIn* service = nullptr;
  return service;
}

}  // namespace

void RecordingGoogleSignIn::Configure(const GoogleSignInConfiguration& settings) {
  calls.push_back("configure:" + settings.webClientId);
  configuredClientId = settings.webClientId;
  configuration = settings;
}

void RecordingGoogleSignIn::SignOut() { calls.push_back("signOut"); }

Task<GoogleSignInResult> RecordingGoogleSignIn::SignInAsync() {
  calls.push_back("signIn");
  if (nextResults.empty()) return FromResult(GoogleSignInResult::Failed("unavailable", 0, "no Google sign-in on this device"));
  // Moved out before pop_front, which destroys the front element.
  GoogleSignInResult result = std::move(nextResults.front());
  nextResults.pop_front();
  return FromResult(std::move(result));
}

void RecordingGoogleSignIn::Clear() {
  calls.clear();
  configuredClientId.clear();
  configuration = {};
  nextResults.clear();
}

RecordingGoogleSignIn& GoogleSignInServices::Recorder() {
  static RecordingGoogleSignIn recorder;
  return recorder;
}

IGoogleSignIn& GoogleSignInServices::Service() { return Slot() ? *Slot() : Recorder(); }
void GoogleSignInServices::SetService(IGoogleSignIn* service) { Slot() = service; }

}  // namespace engine
