#include "game/core/automation/DriveRunner.h"

#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <sstream>
#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/FrameCapture.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

namespace {

double DriveSteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Depth-first over every loaded scene's roots; `visit` returns true to stop.
template <class F>
engine::GameObject* FindInScenes(F&& visit) {
  std::vector<engine::GameObject*> stack;
  for (engine::Scene* scene : engine::SceneLoader::Get().LoadedScenes()) {
    for (engine::GameObject* root : scene->GetRootGameObjects()) stack.push_back(root);
  }
  while (!stack.empty()) {
    engine::GameObject* go = stack.back();
    stack.pop_back();
    if (go == nullptr || go->IsDestroyed() || !go->activeInHierarchy()) continue;
    if (visit(*go)) return go;
    engine::Transform* t = go->transform();
    for (int32_t i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i)->gameObject());
  }
  return nullptr;
}

std::string Describe(const engine::json::Json& step) { return step.dump(); }

std::string Seconds(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

std::string DriveRunner::DescribeTexts(std::string_view at, const engine::GameObject& element) {
  std::string shown;
  for (engine::Text* text : element.GetComponentsInChildren<engine::Text>()) {
    if (text->text().empty()) continue;
    shown += (shown.empty() ? "\"" : " | \"") + text->text() + "\"";
  }
  // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on a literal plus a
  // temporary string (GCC bug 105329).
  std::string text(1, '"');
  text.append(at).append("\" shows ").append(shown.empty() ? std::string_view("no text") : std::string_view(shown));
  return text;
}

std::string DriveRunner::Result::Line() const {
  if (ok) return "drive: ok (" + std::to_string(steps) + " steps)";
  return "drive: failed at step " + std::to_string(failedStep) + ": " + reason;
}

bool DriveRunner::Parse(std::string_view text, std::vector<engine::json::Json>& steps, Result& failure) {
  steps.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty()) continue;
    engine::json::Json step = engine::json::Json::parse(line, nullptr, false);
    if (step.is_discarded() || !step.is_object() || step.size() == 0) {
      failure.ok = false;
      failure.failedStep = static_cast<int32_t>(steps.size()) + 1;
      failure.reason = "not a JSON object: " + std::string(line);
      return false;
    }
    steps.push_back(std::move(step));
  }
  return true;
}

// The path below root: as written from root, else from the first active descendant at which it
// starts, so a screen's elements are reached as "Screen/Element" whatever panels hold them.
engine::Transform* DriveRunner::FindActiveBelow(const engine::Transform& root, std::string_view path) {
  if (engine::Transform* direct = root.Find(path); direct != nullptr && direct->gameObject()->activeInHierarchy())
    return direct;
  for (int32_t i = 0; i < root.childCount(); ++i) {
    engine::Transform* child = root.GetChild(i);
    if (child == nullptr || !child->gameObject()->activeInHierarchy()) continue;
    if (engine::Transform* found = FindActiveBelow(*child, path)) return found;
  }
  return nullptr;
}

engine::GameObject* DriveRunner::FindActive(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  const size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  engine::GameObject* found = nullptr;
  FindInScenes([&](engine::GameObject& go) {
    if (go.name() != first) return false;
    if (rest.empty()) {
      found = &go;
      return true;
    }
    engine::Transform* child = FindActiveBelow(*go.transform(), rest);
    if (child == nullptr) return false;
    found = child->gameObject();
    return true;
  });
  return found;
}

engine::GameObject* DriveRunner::FindOpenScreen(std::string_view typeName) {
  if (typeName.empty()) return nullptr;
  return FindInScenes([&](engine::GameObject& go) {
    for (UIBase* screen : go.GetComponents<UIBase>()) {
      if (screen->enabled() && engine::ShortTypeName(typeid(*screen)) == typeName) return true;
    }
    return false;
  });
}

bool DriveRunner::TakesTap(const engine::GameObject& target, std::string& coveredBy) {
  const std::vector<engine::RaycastResult> hits =
      engine::EventSystem::Current().RaycastAll(engine::EventSystem::ElementCenter(&target));
  if (hits.empty() || hits.front().gameObject == nullptr) return true;
  const engine::GameObject* top = hits.front().gameObject;
  for (const engine::Transform* at = top->transform(); at != nullptr; at = at->parent()) {
    if (at->gameObject() == &target) return true;  // the element or a part of it
  }
  for (const engine::Transform* at = target.transform(); at != nullptr; at = at->parent()) {
    if (at->gameObject() == top) return true;  // an element inside the one that takes it
  }
  coveredBy = top->name();
  return false;
}

bool DriveRunner::OnScreen(const engine::GameObject& target) {
  const engine::Vector2 at = engine::EventSystem::ElementCenter(&target);
  const engine::Vector2 screen = engine::Screen::size();
  return at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
}

bool DriveRunner::ReadyForTap(const engine::GameObject& target) {
  const auto* selectable = target.GetComponent<engine::Selectable>();
  return selectable == nullptr || selectable->IsInteractable();
}

engine::Task<> DriveRunner::WaitUntilStillAsync(engine::GameObject* target) {
  // A player taps an element once it stands still: an element that pops or slides in (its
  // placement or size still changing) is waited for, at most a second.
  engine::Ref<engine::GameObject> held(target);
  auto* rect = target->GetComponent<engine::RectTransform>();
  std::array<engine::Vector2, 4> corners = rect->GetWorldCorners();
  for (int32_t frame = 0; frame < TAP_SETTLE_FRAMES; ++frame) {
    co_await engine::NextFrame();
    if (!held) co_return;
    const std::array<engine::Vector2, 4> now = rect->GetWorldCorners();
    if (now == corners) break;
    corners = now;
  }
}

engine::Task<> DriveRunner::TapAsync(engine::GameObject* target) {
  const engine::Vector2 at = engine::EventSystem::ElementCenter(target);
  engine::EventSystem::Current().QueuePointer(engine::PointerPhase::Down, at, 0);
  engine::Input::QueueTouch(0, engine::TouchPhase::Began, at);
  co_await engine::NextFrame();
  engine::EventSystem::Current().QueuePointer(engine::PointerPhase::Up, at, 0);
  engine::Input::QueueTouch(0, engine::TouchPhase::Ended, at);
  co_await engine::NextFrame();
}

engine::Task<DriveRunner::Result> DriveRunner::RunAsync(std::vector<engine::json::Json> steps, WallClock wallClock,
                                                        int32_t* currentStep) {
  if (!wallClock) wallClock = DriveSteadySeconds;
  Result result;
  result.steps = static_cast<int32_t>(steps.size());
  auto fail = [&](size_t index, std::string reason) {
    result.ok = false;
    result.failedStep = static_cast<int32_t>(index) + 1;
    result.reason = std::move(reason);
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const engine::json::Json& step = steps[i];
    if (currentStep != nullptr) *currentStep = static_cast<int32_t>(i) + 1;
    try {
      if (step.contains("wait_for")) {
        if (!step["wait_for"].is_string()) {
          fail(i, "wait_for needs a name: " + Describe(step));
          co_return result;
        }
        const std::string name = step["wait_for"].get<std::string>();
        double limit = DEFAULT_TIMEOUT_SECONDS;
        if (step.contains("timeout_s")) {
          if (!step["timeout_s"].is_number() || step["timeout_s"].get<double>() < 0.0) {
            fail(i, "timeout_s needs a non-negative number: " + Describe(step));
            co_return result;
          }
          limit = step["timeout_s"].get<double>();
        }
        const double deadline = wallClock() + limit;
        while (FindActive(name) == nullptr && FindOpenScreen(name) == nullptr) {
          if (wallClock() >= deadline) {
            fail(i, "\"" + name + "\" did not appear within " + Seconds(limit) + " s");
            co_return result;
          }
          co_await engine::NextFrame();
        }
      } else if (step.contains("wait_s")) {
        if (!step["wait_s"].is_number() || step["wait_s"].get<double>() < 0.0) {
          fail(i, "wait_s needs a non-negative number: " + Describe(step));
          co_return result;
        }
        const auto ms = static_cast<int32_t>(std::lround(step["wait_s"].get<double>() * 1000.0));
        co_await engine::Delay(ms, engine::DelayType::Unscaled);
      } else if (step.contains("tap")) {
        if (!step["tap"].is_string()) {
          fail(i, "tap needs a name: " + Describe(step));
          co_return result;
        }
        const std::string name = step["tap"].get<std::string>();
        engine::GameObject* target = FindActive(name);
        if (target == nullptr) {
          fail(i, "nothing to tap at \"" + name + "\"");
          co_return result;
        }
        if (target->GetComponent<engine::RectTransform>() == nullptr) {
          fail(i, "\"" + name + "\" is not a UI element");
          co_return result;
        }
        // An element that pops or slides in is tapped once it stands still.
        co_await WaitUntilStillAsync(target);
        if (FindActive(name) != target) {
          fail(i, "\"" + name + "\" went away before the tap");
          co_return result;
        }
        // A screen that has just opened may still lie under a closing overlay: the tap waits until
        // the element itself takes the pointer, rather than landing on whatever covers it. An
        // element still outside the screen (a page about to slide in) and a button that is shown
        // but not ready yet (a start-up block, a store still loading) are waited for as well, as a
        // player would, rather than tapped in vain; each wait ends with the element standing still.
        const double deadline = wallClock() + DEFAULT_TIMEOUT_SECONDS;
        std::string coveredBy;
        for (;;) {
          const bool onScreen = OnScreen(*target);
          const bool reached = onScreen && TakesTap(*target, coveredBy);
          if (reached && ReadyForTap(*target)) break;
          if (wallClock() >= deadline) {
            fail(i, !onScreen  ? "\"" + name + "\" lies outside the screen"
                    : !reached ? "\"" + name + "\" is covered by \"" + coveredBy + "\""
                               : "\"" + name + "\" is not interactable");
            co_return result;
          }
          co_await WaitUntilStillAsync(target);
          target = FindActive(name);
          if (target == nullptr) {
            fail(i, "nothing to tap at \"" + name + "\"");
            co_return result;
          }
        }
        co_await TapAsync(target);
      } else if (step.contains("expect_text")) {
        const engine::json::Json& spec = step["expect_text"];
        if (!spec.is_object() || !spec.contains("at") || !spec["at"].is_string() || !spec.contains("contains") ||
            !spec["contains"].is_string()) {
          fail(i, "expect_text needs \"at\" and \"contains\": " + Describe(step));
          co_return result;
        }
        const std::string at = spec["at"].get<std::string>();
        const std::string wanted = spec["contains"].get<std::string>();
        engine::GameObject* element = FindActive(at);
        if (element == nullptr) {
          fail(i, "no active element \"" + at + "\"");
          co_return result;
        }
        bool matched = false;
        for (engine::Text* text : element->GetComponentsInChildren<engine::Text>()) {
          if (text->text().find(wanted) != std::string::npos) matched = true;
        }
        if (!matched) {
          fail(i, DescribeTexts(at, *element) + ", not \"" + wanted + "\"");
          co_return result;
        }
      } else if (step.contains("read_text")) {
        if (!step["read_text"].is_string()) {
          fail(i, "read_text needs a name: " + Describe(step));
          co_return result;
        }
        const std::string at = step["read_text"].get<std::string>();
        engine::GameObject* element = FindActive(at);
        if (element == nullptr) {
          fail(i, "no active element \"" + at + "\"");
          co_return result;
        }
        result.readings.push_back("drive: " + DescribeTexts(at, *element));
      } else if (step.contains("screenshot")) {
        if (!step["screenshot"].is_string() || step["screenshot"].get<std::string>().empty()) {
          fail(i, "screenshot needs a file name: " + Describe(step));
          co_return result;
        }
        std::string error;
        if (!engine::FrameCapture::Capture(step["screenshot"].get<std::string>(), &error)) {
          fail(i, "screenshot not written (" + error + ")");
          co_return result;
        }
      } else {
        fail(i, "unknown step: " + Describe(step));
        co_return result;
      }
    } catch (const std::exception& error) {
      fail(i, error.what());
      co_return result;
    }
  }
  result.ok = true;
  co_return result;
}

}  // namespace game
