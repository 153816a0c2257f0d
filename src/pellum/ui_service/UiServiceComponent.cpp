/*
 * Polls the screen and turns differences from the stored values into the service's static events.
 * Awake takes the baseline, so the first Update raises nothing unless a value changed in between.
 * Each new value is stored before listeners run, so the getters already agree with the event.
 */
#include "pellum/ui_service/UiServiceComponent.h"

#include "engine/util/Approximately.h"
#include "pellum/ui_service/UiService.h"

namespace pellum {

namespace {

bool TellsScreenOrientation(engine::DeviceOrientation o) {
  return o != engine::DeviceOrientation::Unknown && o != engine::DeviceOrientation::FaceUp &&
         o != engine::DeviceOrientation::FaceDown;
}

}  // namespace

void UiServiceComponent::Awake() {
  _resolution = engine::Screen::size();
  _orientation = engine::Screen::deviceOrientation();
}

void UiServiceComponent::Update() {
  const engine::Vector2 size = engine::Screen::size();
  if (!engine::Approximately(size.x, _resolution.x) || !engine::Approximately(size.y, _resolution.y)) {
    const engine::Vector2 previous = _resolution;
    _resolution = size;
    UiService::OnResolutionChanged().Invoke(previous, size);
  }
  const engine::DeviceOrientation orientation = engine::Screen::deviceOrientation();
  // A filtered reading leaves _orientation alone, so turning face-up and back raises nothing.
  if (TellsScreenOrientation(orientation) && orientation != _orientation) {
    const engine::DeviceOrientation previous = _orientation;
    _orientation = orientation;
    UiService::OnOrientationChanged().Invoke(previous, orientation);
  }
}

}  // namespace pellum
