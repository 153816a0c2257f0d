/*
 * Holds one process-wide seed state and puts the random sources back to that seed when the loader
 * reports an unloaded scene and the next one is a gameplay scene. Install subscribes to the loader
 * and Uninstall unsubscribes through the stored pointer, so the loader must outlive the
 * installation.
 */
#include "game/battle/stage/BattleSeed.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/util/Random.h"
#include "game/scenes/SceneManager.h"

namespace game {

namespace {

struct SeedState {
  std::optional<int32_t> seed;
  engine::SceneLoader* loader = nullptr;
  engine::SceneLoader::SubscriptionId subscription = 0;
  std::vector<engine::Random*> followers;
};

// Built on first use, so a source can follow before any seed is installed.
SeedState& State() {
  static SeedState state;
  return state;
}

}  // namespace

void BattleSeed::Install(engine::SceneLoader& loader, int32_t seed) {
  // Drops an earlier subscription first, so installing twice does not restart the sources twice
  // per scene.
  Uninstall();
  SeedState& state = State();
  state.seed = seed;
  state.loader = &loader;
  // The unloaded event comes after the old scene's objects are destroyed and before the new
  // scene's builder runs; the loader's active scene already carries the new scene's name.
  state.subscription = loader.OnSceneUnloaded([&loader](engine::Scene&) {
    if (SceneManager::IsInGameplayScene(loader.GetActiveScene().name())) Restart();
  });
}

// The followers stay listed, so a later Install restarts them too.
void BattleSeed::Uninstall() {
  SeedState& state = State();
  if (state.loader != nullptr) state.loader->Unsubscribe(state.subscription);
  state.loader = nullptr;
  state.seed.reset();
}

std::optional<int32_t> BattleSeed::Seed() { return State().seed; }

void BattleSeed::Follow(engine::Random* source) {
  auto& followers = State().followers;
  // Null and duplicates are ignored, so one Unfollow is enough.
  if (source != nullptr && std::find(followers.begin(), followers.end(), source) == followers.end()) {
    followers.push_back(source);
  }
}

void BattleSeed::Unfollow(engine::Random* source) { std::erase(State().followers, source); }

void BattleSeed::Restart() {
  const SeedState& state = State();
  if (!state.seed) return;
  engine::Random::Shared().InitState(*state.seed);
  for (engine::Random* source : state.followers) source->InitState(*state.seed);
}

}  // namespace game
