/*
 * Hands out cancellation tokens grouped by name and checks which ones a stop cancels. Each token
 * is requested with flags saying whether disabling, destroying or both should end it. An explicit
 * Stop names a flag and a group, while disabling or destroying the owner object triggers the same
 * rule from outside. Cancelled sources leave their group; the others stay for a later stop.
 */
#include "game/core/util/CTSContainer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using Flags = CTSContainer::CancelFlags;

class CTSContainerTest : public support::EngineTest {};

TEST_F(CTSContainerTest, GetAddsOneContainerPerObject) {
  auto* go = engine::GameObject::Create("Owner");
  CTSContainer* first = CTSContainer::Get(go);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CTSContainer::Get(go), first);
  EXPECT_EQ(CTSContainer::Get(nullptr), nullptr);
}

TEST_F(CTSContainerTest, StopCancelsTheSourcesWhoseFlagsCoverTheRequest) {
  auto* container = CTSContainer::Get(engine::GameObject::Create("Owner"));
  const auto destroyOnly = container->GetCT(Flags::Destroy, "load");
  const auto both = container->GetCT(Flags::All, "load");
  const auto disableOnly = container->GetCT(Flags::Disable, "load");

  // Stop reports false for a group that does not exist, so a caller can tell that nothing was
  // cancelled.
  EXPECT_FALSE(container->Stop(Flags::Disable, "missing"));
  EXPECT_TRUE(container->Stop(Flags::Disable, "load"));
  EXPECT_FALSE(destroyOnly.IsCancellationRequested());
  // A source made with All covers Disable as well, so one matching flag is enough.
  EXPECT_TRUE(both.IsCancellationRequested());
  EXPECT_TRUE(disableOnly.IsCancellationRequested());
  // The destroy-only source stays registered for the object's destruction.
  EXPECT_EQ(container->CountIn("load"), 1u);

  EXPECT_TRUE(container->Stop(Flags::Destroy, "load"));
  EXPECT_TRUE(destroyOnly.IsCancellationRequested());
  EXPECT_EQ(container->CountIn("load"), 0u);
}

TEST_F(CTSContainerTest, DisablingAndDestroyingTheObjectCancelByFlags) {
  auto* go = engine::GameObject::Create("Owner");
  auto* container = CTSContainer::Get(go);
  const auto onDisable = container->GetCT(Flags::Disable, "a");
  const auto onDestroy = container->GetCT(Flags::Destroy, "b");

  go->SetActive(false);
  EXPECT_TRUE(onDisable.IsCancellationRequested());
  EXPECT_FALSE(onDestroy.IsCancellationRequested());

  go->SetActive(true);
  engine::Object::Destroy(go);
  // Destroy takes effect as the frame runs, so the token is checked after it.
  RunFrame();
  EXPECT_TRUE(onDestroy.IsCancellationRequested());
}

}  // namespace
TEST_F(CTSContainerTest, ACancelCallbackThatAsksTheSameGroupForATokenIsSafe) {
  // Cancellation runs the token's callbacks (and the continuations they resume) inside Stop; a
  // restarted job that asks the same group for a new token must not break the walk, and its
  // new token stays registered.
  auto* container = CTSContainer::Get(engine::GameObject::Create("Owner"));
  std::vector<engine::CancellationRegistration> registrations;
  std::vector<engine::CancellationToken> restarted;
  for (int i = 0; i < 4; ++i) {
    // The new tokens ask for Destroy, which the running Stop for Disable does not cover. So the
    // four old sources go, the four new ones remain, and the count is 4 again.
    registrations.push_back(container->GetCT(Flags::Disable, "load").Register(
        [&] { restarted.push_back(container->GetCT(Flags::Destroy, "load")); }));
  }
  EXPECT_TRUE(container->Stop(Flags::Disable, "load"));
  ASSERT_EQ(restarted.size(), 4u);
  EXPECT_EQ(container->CountIn("load"), 4u);
  EXPECT_TRUE(container->Stop(Flags::Destroy, "load"));
  for (const auto& token : restarted) EXPECT_TRUE(token.IsCancellationRequested());
}

}  // namespace game
