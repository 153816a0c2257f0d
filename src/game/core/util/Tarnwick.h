#pragma once
// The start-up object that applies the display settings once, when the application starts and
// before the first scene loads: an object "Tarnwick" (from the template "Tarnwick" when one is
// registered) that survives scene loads; the game keeps running in the background, loads in the
// background at high priority, runs at the frame rate stored under "FPS" (60 when absent), never
// lets the screen sleep and has vertical sync off. A window backend applies them.

#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

class Tarnwick {
 public:
  static constexpr const char* TEMPLATE_PATH = "Tarnwick";
  static constexpr const char* OBJECT_NAME = "Tarnwick";
  static constexpr const char* FPS_KEY = "FPS";
  static constexpr int32_t DEFAULT_FPS = 60;

  // Returns the start-up object.
  static engine::GameObject* Initialize();
};

}  // namespace game
