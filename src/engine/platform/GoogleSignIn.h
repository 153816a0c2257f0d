#pragma once
// Sign-in with Google, as the game asks it of the platform: set a configuration (the web client
// id; configuring twice replaces it), sign out, sign in. A sign-in yields the user id, the e-mail
// and the ID token (a signed credential the game server verifies), or fails with a status.
//
// The default is a recording stand-in: it keeps every call, newest last, and answers a sign-in
// with the result a test or a development run scripted (`nextResults`, first in first out), else
// with the status "unavailable". SetService puts a real platform binding (or a test's own) in
// its place. Main thread only; the sign-in completes on the main loop.

#include <deque>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

struct GoogleSignInResult {
  bool ok = false;
  std::string status;  // why a sign-in failed ("unavailable", "canceled", ...); empty on success
  std::string userId;
  std::string email;
  std::string idToken;

  static GoogleSignInResult Failed(std::string status) {
    GoogleSignInResult result;
    result.status = std::move(status);
    return result;
  }
};

class IGoogleSignIn {
 public:
  virtual ~IGoogleSignIn() = default;
  virtual void Configure(const std::string& webClientId) = 0;
  virtual void SignOut() = 0;
  virtual Task<GoogleSignInResult> SignInAsync() = 0;
};

class RecordingGoogleSignIn final : public IGoogleSignIn {
 public:
  void Configure(const std::string& webClientId) override;
  void SignOut() override;
  Task<GoogleSignInResult> SignInAsync() override;
  void Clear();

  // "configure:<id>", "signOut", "signIn", in order.
  std::vector<std::string> calls;
  std::string configuredClientId;
  std::deque<GoogleSignInResult> nextResults;
};

class GoogleSignInServices {
 public:
  static RecordingGoogleSignIn& Recorder();
  static IGoogleSignIn& Service();
  static void SetService(IGoogleSignIn* service);
};

}  // namespace engine
