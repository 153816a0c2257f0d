#pragma once
// Where a battle's draws begin. A run given a seed (--seed N) restarts the process-wide random
// source, and the sources that follow it (the autoplay's choices), from that seed each time a
// battle scene is about to be built: the old scene's objects are gone by then and none of the
// battle's are made yet. So a seeded battle plays the same however many frames, taps and draws
// the title or the lobby made before it. Without a seed the draws go on from where they stand.
//
//   BattleSeed::Install(loader, 7);          // at start-up, once the scenes are registered
//   BattleSeed::Follow(&autoplayRandom);     // ... BattleSeed::Unfollow before it goes
//   BattleSeed::Uninstall();                 // at shutdown (and between tests)

#include <cstdint>
#include <optional>

namespace engine {
class Random;
class SceneLoader;
}  // namespace engine

namespace game {

class BattleSeed {
 public:
  // Restarts the sources from `seed` whenever the loader is about to build a battle scene.
  static void Install(engine::SceneLoader& loader, int32_t seed);
  static void Uninstall();
  static std::optional<int32_t> Seed();

  // A source restarted together with the process-wide one; Unfollow before it is destroyed.
  static void Follow(engine::Random* source);
  static void Unfollow(engine::Random* source);

  // Restarts the process-wide source and the followers from the seed (nothing when none is set).
  static void Restart();
};

}  // namespace game
