#pragma once
// The clock of the active scene: scaled game time since the scene loader last built a scene
// (Unity's timeSinceLevelLoad). A battle's cooldowns, lifetimes and timers stamp and compare these
// readings, so they play the same whatever ran before the scene: differences of Time::time()
// readings round by the readings' distance from start-up (a float holds about 1 µs at 10 s and
// 60 µs at 1000 s), and cooldowns of whole frames (0.5 s is 30 frames) fall on either side of
// their frame with that rounding. A scene's readings depend only on the frames since it was built.
//
//   const float now = engine::SceneTime::time();
//   if (now - _lastAttackTime >= cooldown) { ... _lastAttackTime = now; }
//
// Until the runtime's loader builds its first scene the readings are the clock's own
// (Time::timeAsDouble). Main loop only.

namespace engine {

struct SceneTime {
  static float time();
  static double timeAsDouble();
  // The scene loader calls this as it builds a scene (the old scene's objects are gone by then).
  static void Restart();
  // A runtime that starts calls this: no scene is built yet.
  static void Clear();
};

}  // namespace engine
