#include "game/scenes/SceneManager.h"

#include <stdexcept>

#include "engine/scene/SceneLoader.h"

namespace game {

engine::Task<> SceneManager::LoadTitleSceneAsync() {
  auto operation = engine::SceneLoader::Get().LoadSceneAsync(TITLE_SCENE);
  if (operation == nullptr) throw std::runtime_error(std::string("scene not found: ") + TITLE_SCENE);
  co_await *operation;
}

}  // namespace game
