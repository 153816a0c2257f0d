#pragma once
// Sign-in with Google, as the game asks it of the platform: set a configuration (the web client
// id and which credentials to ask for; configuring twice replaces it), sign out, sign in. A
// sign-in yields the user id, the e-mail and the ID token (a signed credential the game server
// verifies), or fails with a status: its name, its number and the failure's message.
//
// The default is a recording stand-in: it keeps every call, newest last, and answers a sign-in
// with the result a test or a development run scripted (`nextResults`, first in first out), else
// with the status "unavailable". SetService puts a real platform binding (or a test's own) in
// its place. Main thread only; the sign-in completes on the main loop.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

// What a sign-in asks for; the options not named here stay at the service's defaults.
struct GoogleSignInConfiguration {
  std::string webClientId;
  bool useGameSignIn = false;
  bool requestEmail = true;
  bool requestIdToken = true;
  bool requestAuthCode = false;
};

struct GoogleSignInResult {
  bool ok = false;
  std::string status;      // why a sign-in failed ("unavailable", "canceled", ...); empty on success
  int32_t statusCode = 0;  // the status's number
  std::string message;     // the failure's own message
  std::string userId;
  std::string email;
  std::string idToken;

  static GoogleSignInResult Failed(std::string status, int32_t statusCode = 0, std::string message = {}) {
    GoogleSignInResult result;
    result.status = std::move(status);
    result.statusCode = statusCode;
    result.message = std::move(message);
    return result;
  }
};

class IGoogleSignIn {
 public:
  virtual ~IGoogleSignIn() = default;
  virtual void Configure(const GoogleSignInConfiguration& configuration) = 0;
  virtual void SignOut() = 0;
  virtual Task<GoogleSignInResult> SignInAsync() = 0;
};

class RecordingGoogleSignIn final : public IGoogleSignIn {
 public:
  void Configure(const GoogleSignInConfiguration& configuration) override;
  void SignOut() override;
  Task<GoogleSignInResult> SignInAsync() override;
  void Clear();

  // "configure:<id>", "signOut", "signIn", in order.
  std::vector<std::string> calls;
  std::string configuredClientId;
  GoogleSignInConfiguration configuration;
  std::deque<GoogleSignInResult> nextResults;
};

class GoogleSignInServices {
 public:
  static RecordingGoogleSignIn& Recorder();
  static IGoogleSignIn& Service();
  static void SetService(IGoogleSignIn* service);
};

}  // namespace engine
