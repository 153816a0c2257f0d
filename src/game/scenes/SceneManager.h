#pragma once
// The game's scene manager (a plain-object manager). Only the title-scene load so far.

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class SceneManager : public BaseService {
 public:
  static constexpr const char* TITLE_SCENE = "TitleScene";

  // Loads the title scene through the engine's scene loading; faults when it cannot be loaded.
  virtual engine::Task<> LoadTitleSceneAsync();
};

}  // namespace game
