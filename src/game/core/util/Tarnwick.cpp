/*
 * Sets up one object and then pushes application-wide settings in a single straight run, with only
 * the frame rate read from the key-value store.
 */
#include "game/core/util/Tarnwick.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"

namespace game {

engine::GameObject* Tarnwick::Initialize() {
  engine::GameObject* object = nullptr;
  if (engine::Templates::Exists(TEMPLATE_PATH)) object = engine::Object::Instantiate(TEMPLATE_PATH);
  // Reached both when no template is registered and when instantiating it gave nothing, so a null
  // from Instantiate does not get past this line.
  if (object == nullptr) object = engine::GameObject::Create(OBJECT_NAME);
  object->SetName(OBJECT_NAME);
  engine::Object::DontDestroyOnLoad(object);

  engine::Application::SetRunInBackground(true);
  engine::Application::SetBackgroundLoadingPriority(engine::Application::ThreadPriority::High);
  engine::Application::SetTargetFrameRate(engine::Prefs::Default().GetInt(FPS_KEY, DEFAULT_FPS));
  engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
  engine::Application::SetVSyncCount(0);
  return object;
}

}  // namespace game
