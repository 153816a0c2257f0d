/*
 * Checks the recording sign-in service that answers when no real one is set: scripted results go
 * in through the recorder, calls go through the service interface, and both sides share one call
 * log.
 */
#include <gtest/gtest.h>

#include "engine/platform/GoogleSignIn.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class GoogleSignInTest : public support::EngineTest {
 protected:
  // The recorder and the chosen service outlive a test, so both are put back before the base
  // fixture shuts down.
  void TearDown() override {
    GoogleSignInServices::Recorder().Clear();
    GoogleSignInServices::SetService(nullptr);
    support::EngineTest::TearDown();
  }
};

TEST_F(GoogleSignInTest, TheStandInRecordsCallsAndAnswersWhatWasScriptedThenUnavailable) {
  RecordingGoogleSignIn& google = GoogleSignInServices::Recorder();
  GoogleSignInResult scripted;
  scripted.ok = true;
  scripted.userId = "g-1";
  scripted.email = "dev@example.test";
  scripted.idToken = "header.payload.signature";
  // One result is queued for two sign-ins: the first uses it up and the second falls back to
  // "unavailable".
  google.nextResults.push_back(scripted);
  IGoogleSignIn& service = GoogleSignInServices::Service();
  service.Configure({.webClientId = "client-a"});
  service.SignOut();
  Task<GoogleSignInResult> first = service.SignInAsync();
  Task<GoogleSignInResult> second = service.SignInAsync();
  // Both tasks are already complete without a frame being run.
  ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
  EXPECT_TRUE(first.GetResult().ok);
  EXPECT_EQ(first.GetResult().idToken, "header.payload.signature");
  EXPECT_FALSE(second.GetResult().ok);
  EXPECT_EQ(second.GetResult().status, "unavailable");
  EXPECT_EQ(google.calls, (std::vector<std::string>{"configure:client-a", "signOut", "signIn", "signIn"}));
}

}  // namespace
}  // namespace engine
