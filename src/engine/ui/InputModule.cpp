/*
 * Registers the enabled module with the current UI system and passes its Process call on to the
 * event system's queued input.
 */
#include "engine/ui/InputModule.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void InputSystemUIInputModule::Process() { UiSystem::Current().eventSystem().ProcessQueued(); }

void InputSystemUIInputModule::OnEnable() { UiSystem::Current().SetInputModule(this); }

void InputSystemUIInputModule::OnDisable() {
  // Another module may have registered since; clearing unconditionally would drop it.
  if (UiSystem::Current().inputModule() == this) UiSystem::Current().SetInputModule(nullptr);
}

}  // namespace engine
