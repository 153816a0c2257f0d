#include "game/core/automation/DriveRunner.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <sstream>
#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/FrameCapture.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiDim.h"
#include "game/core/automation/ButtonSweep.h"
#include "game/core/automation/GameUiCheck.h"
#include "game/core/automation/ScreenWalk.h"
#include "game/core/automation/TapHold.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIManager.h"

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

// The messages below are appended piece by piece where a piece is a temporary string (see
// DescribeTexts).
std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

// The step's "timeout_s" (DEFAULT_TIMEOUT_SECONDS when absent); false when it is no
// non-negative number.
bool TimeoutOf(const engine::json::Json& step, double& limit) {
  limit = DriveRunner::DEFAULT_TIMEOUT_SECONDS;
  if (!step.contains("timeout_s")) return true;
  if (!step["timeout_s"].is_number() || step["timeout_s"].get<double>() < 0.0) return false;
  limit = step["timeout_s"].get<double>();
  return true;
}

// Whether the element is drawn at some size (not collapsed to a point or a line by a scale of 0).
bool Drawn(const engine::GameObject& target) {
  const auto* rect = target.GetComponent<engine::RectTransform>();
  if (rect == nullptr) return true;
  const std::array<engine::Vector2, 4> c = rect->GetWorldCorners();
  return engine::Vector2::Distance(c[0], c[2]) > 1.0f && std::abs((c[2].x - c[0].x) * (c[2].y - c[0].y)) > 1.0f;
}

// Taps the element `find` gives (looked up again after each wait) as a player would: once it
// stands still, lies on the screen, takes the pointer and, when it is a button, is interactable,
// waited for at most `limit` seconds of wall-clock time. Empty when tapped, else the reason. With
// `tap` false it only waits for that moment (a picture of a button a player could tap now).
engine::Task<std::string> TapWhenReadyAsync(std::function<engine::GameObject*()> find, std::string name, double limit,
                                            DriveRunner::WallClock wallClock, bool tap = true) {
  engine::GameObject* target = find();
  if (target == nullptr) co_return std::string("nothing to tap at ").append(Quoted(name));
  if (target->GetComponent<engine::RectTransform>() == nullptr) co_return Quoted(name) + " is not a UI element";
  // An element that pops or slides in is tapped once it stands still.
  co_await DriveRunner::WaitUntilStillAsync(target);
  if (find() != target) co_return Quoted(name) + " went away before the tap";
  // A screen that has just opened may still lie under a closing overlay: the tap waits until the
  // element itself takes the pointer, rather than landing on whatever covers it. An element still
  // outside the screen (a page about to slide in) and a button that is shown but not ready yet (a
  // start-up block, a store still loading) are waited for as well, as a player would, rather than
  // tapped in vain; each wait ends with the element standing still.
  const double deadline = wallClock() + limit;
  std::string coveredBy;
  for (;;) {
    const bool onScreen = DriveRunner::OnScreen(*target);
    // An element of a popup still at scale 0, its opening not yet begun, is no target a finger
    // can meet: the tap waits for it to grow.
    const bool drawn = Drawn(*target);
    const bool reached = onScreen && drawn && DriveRunner::TakesTap(*target, coveredBy);
    if (reached && DriveRunner::ReadyForTap(*target)) break;
    if (wallClock() >= deadline) {
      co_return !onScreen ? Quoted(name) + " lies outside the screen"
             : !drawn     ? Quoted(name) + " is drawn at no size"
             : !reached   ? Quoted(name).append(" is covered by ").append(Quoted(coveredBy))
                          : Quoted(name) + " is not interactable";
    }
    co_await DriveRunner::WaitUntilStillAsync(target);
    target = find();
    if (target == nullptr) co_return std::string("nothing to tap at ").append(Quoted(name));
  }
  if (tap) co_await DriveRunner::TapAsync(target);
  co_return std::string();
}

std::string ScreenTypeName(const UIBase& screen) { return engine::ShortTypeName(typeid(screen)); }

// Whether a graphic on the element itself takes the pointer.
bool CatchesPointer(const engine::GameObject& element) {
  for (const engine::Graphic* graphic : element.GetComponents<engine::Graphic>())
    if (graphic->raycastTarget()) return true;
  return false;
}

// The screen the element belongs to (none outside every screen).
const UIBase* ScreenOf(const engine::GameObject& element) {
  for (const engine::Transform* at = element.transform(); at != nullptr; at = at->parent())
    if (const auto* screen = at->gameObject()->GetComponent<UIBase>()) return screen;
  return nullptr;
}

// Whether a tap on the screen would land on it rather than pass through (a toast lets it by).
bool StopsThePointer(const engine::GameObject& screen) {
  for (engine::Graphic* graphic : screen.GetComponentsInChildren<engine::Graphic>(false)) {
    if (graphic->isActiveAndEnabled() && graphic->raycastTarget() &&
        engine::CanvasGroup::EffectiveBlocksRaycasts(graphic->gameObject()))
      return true;
  }
  return false;
}

// The open screens a player meets over the open screen of type `typeName`, the topmost first:
// those drawn above it, leaving out the HUD layer's bars (they belong with the screens beneath
// them) and screens that let the pointer through. `open` tells whether that screen is open.
std::vector<UIBase*> ScreensOver(UIManager& ui, std::string_view typeName, bool& open) {
  std::vector<UIBase*> over;
  open = false;
  for (UIBase* screen : ui.OpenScreensTopFirst()) {
    if (ScreenTypeName(*screen) == typeName) {
      open = true;
      return over;
    }
    if (screen->uiPosition != eUIPosition::HUD && StopsThePointer(*screen->gameObject())) over.push_back(screen);
  }
  over.clear();
  return over;
}

// The buttons a popup is closed through, the first one found active below it taken.
constexpr std::array<std::string_view, 2> CLOSING_BUTTONS = {"CloseButton", "ConfirmButton"};

engine::GameObject* ClosingButtonOf(const UIBase& popup, std::string_view& buttonName) {
  for (std::string_view name : CLOSING_BUTTONS) {
    if (engine::Transform* found = DriveRunner::FindActiveBelow(*popup.transform(), name)) {
      buttonName = name;
      return found->gameObject();
    }
  }
  return nullptr;
}

bool IsOpen(UIManager& ui, const engine::Ref<UIBase>& screen) {
  if (!screen) return false;
  const std::vector<UIBase*> open = ui.OpenScreensTopFirst();
  return std::find(open.begin(), open.end(), screen.Get()) != open.end();
}

// Whether the screen is still open and on top of the screens over `typeName` (a tap on its button
// that opened a screen over it, such as a question, counts as handled).
bool StillOnTop(UIManager& ui, const engine::Ref<UIBase>& popup, std::string_view typeName) {
  if (!popup) return false;
  bool open = false;
  const std::vector<UIBase*> over = ScreensOver(ui, typeName, open);
  return !over.empty() && over.front() == popup.Get();
}

// Closes the popups over the screen of type `screen`, top first, through each one's own close or
// confirm button, until the screen is on top with no popup queued behind for
// CLOSE_POPUPS_QUIET_SECONDS of unscaled game time (or at the limit). Empty when done, else the
// reason.
}  // namespace

engine::Task<std::string> DriveRunner::ClosePopupsAsync(std::string screen, double limit, WallClock wallClock) {
  const double deadline = wallClock() + limit;
  std::optional<double> onTopSince;  // unscaled game time
  for (;;) {
    const bool expired = wallClock() >= deadline;
    UIManager* ui = FindRootManager<UIManager>();
    bool open = false;
    const std::vector<UIBase*> over = ui != nullptr ? ScreensOver(*ui, screen, open) : std::vector<UIBase*>{};
    std::string_view buttonName;
    if (!open) {
      onTopSince.reset();
      if (expired) co_return Quoted(screen).append(" did not open within ").append(Seconds(limit)).append(" s");
    } else if (over.empty()) {
      // On top; a popup still queued (or the queue's last one still closing) comes next.
      const double now = engine::Time::unscaledTimeAsDouble();
      if (ui->QueuedPopupCount() > 0 || ui->IsProcessingPopupQueue()) {
        onTopSince.reset();
      } else if (!onTopSince) {
        onTopSince = now;
      }
      if (onTopSince && (expired || now - *onTopSince >= DriveRunner::CLOSE_POPUPS_QUIET_SECONDS))
        co_return std::string();
      if (expired)
        co_return std::string("popups were still queued over ")
            .append(Quoted(screen))
            .append(" after ")
            .append(Seconds(limit))
            .append(" s");
    } else if (ClosingButtonOf(*over.front(), buttonName) == nullptr) {
      // A screen that goes by itself (a loading screen, a start-up block) is waited for.
      onTopSince.reset();
      if (expired)
        co_return Quoted(ScreenTypeName(*over.front()))
            .append(" lies over ")
            .append(Quoted(screen))
            .append(" with no CloseButton or ConfirmButton");
    } else {
      onTopSince.reset();
      engine::Ref<UIBase> popup(over.front());
      const std::string topName = ScreenTypeName(*over.front());
      const std::string button(buttonName);
      std::function<engine::GameObject*()> find = [popup, button]() -> engine::GameObject* {
        engine::Transform* found = popup ? DriveRunner::FindActiveBelow(*popup->transform(), button) : nullptr;
        return found != nullptr ? found->gameObject() : nullptr;
      };
      // The task is named before the wait: GCC 12 destroys temporaries of a co_await expression twice.
      engine::Task<std::string> tap =
          TapWhenReadyAsync(std::move(find), topName + "/" + button, std::max(0.0, deadline - wallClock()), wallClock);
      const std::string tapped = co_await tap;
      if (!tapped.empty()) {
        // One that closed meanwhile by other hands (the autoplay's) needs no tap.
        ui = FindRootManager<UIManager>();
        if (ui != nullptr && IsOpen(*ui, popup)) co_return Quoted(topName) + " could not be closed: " + tapped;
        continue;
      }
      // Closed, or a screen it opened (a question) lies over it now.
      while ((ui = FindRootManager<UIManager>()) != nullptr && StillOnTop(*ui, popup, screen)) {
        if (wallClock() >= deadline)
          co_return Quoted(topName)
              .append(" stayed open after a tap on its ")
              .append(button)
              .append(" (")
              .append(Seconds(limit))
              .append(" s)");
        co_await engine::NextFrame();
      }
      continue;
    }
    co_await engine::NextFrame();
  }
}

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

std::string DriveRunner::Result::UiCheckLine() const {
  if (uiChecks == 0) return {};
  return "ui check: " + std::to_string(uiChecks) + " screens, " + std::to_string(uiFindings) + " findings";
}

std::string DriveRunner::Result::EnglishLine() const {
  if (!englishChecked) return {};
  return "english left: " + std::to_string(englishLabels) + " labels over " + std::to_string(uiChecks) + " screens";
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
      if (screen->enabled() && ScreenTypeName(*screen) == typeName) return true;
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
  // Words that tell how to leave a popup by a tap on its background, and take no tap themselves,
  // hand the tap on to that background wherever they stand (on the popup's panel).
  if (target.GetComponent<engine::UiWayOut>() != nullptr && !CatchesPointer(target) &&
      top->GetComponent<engine::UiDim>() != nullptr && ScreenOf(*top) != nullptr && ScreenOf(*top) == ScreenOf(target))
    return true;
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
  return (selectable == nullptr || selectable->IsInteractable()) && !TapHold::IsHeld(target);
}

engine::Task<> DriveRunner::WaitUntilStillAsync(engine::GameObject* target) {
  // A player taps an element once it stands still: an element that pops or slides in (its
  // placement or size still changing) is waited for, at most a second.
  engine::Ref<engine::GameObject> held(target);
  auto* rect = target->GetComponent<engine::RectTransform>();
  // Unmoved over a frame whose clock stood still (a frame after a pause, its animations not
  // stepped) says nothing: it is not taken for the end of an opening.
  std::array<engine::Vector2, 4> corners = rect->GetWorldCorners();
  float stepped = engine::Time::unscaledDeltaTime();  // the time this frame's animations step by
  for (int32_t frame = 0; frame < TAP_SETTLE_FRAMES; ++frame) {
    co_await engine::NextFrame();
    if (!held) co_return;
    const std::array<engine::Vector2, 4> now = rect->GetWorldCorners();
    if (now == corners && stepped > 0.0f) break;
    corners = now;
    stepped = engine::Time::unscaledDeltaTime();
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

namespace {

// The open screens over the main one (every popup, sub-screen and overlay, the HUD left out),
// top first; none when a main screen (the lobby, the battle) is on top, which opens with no
// animation and keeps its own looping ones.
std::vector<UIBase*> OpenPopupScreens() {
  std::vector<UIBase*> popups;
  UIManager* ui = FindRootManager<UIManager>();
  if (ui == nullptr) return popups;
  for (UIBase* screen : ui->OpenScreensTopFirst()) {
    if (screen->uiPosition == eUIPosition::HUD) continue;
    if (screen->uiPosition == eUIPosition::UI) break;
    popups.push_back(screen);
  }
  return popups;
}

// What the screens show of their placement and colour: every active element's corners, every
// fade, every active graphic's colour (a dim fading in, a panel tinted as it pops). All open
// popups count, so one opening over another (a claim over its pass) is waited for too.
std::vector<float> SettleFingerprint(const std::vector<UIBase*>& screens) {
  std::vector<float> print;
  for (const UIBase* screen : screens) {
    for (engine::RectTransform* rect : screen->gameObject()->GetComponentsInChildren<engine::RectTransform>(false)) {
      if (!rect->gameObject()->activeInHierarchy()) continue;
      for (const engine::Vector2& corner : rect->GetWorldCorners()) print.insert(print.end(), {corner.x, corner.y});
    }
    for (engine::CanvasGroup* group : screen->gameObject()->GetComponentsInChildren<engine::CanvasGroup>(false))
      print.push_back(group->alpha());
    for (engine::Graphic* graphic : screen->gameObject()->GetComponentsInChildren<engine::Graphic>(false)) {
      if (!graphic->gameObject()->activeInHierarchy()) continue;
      const engine::Color colour = graphic->color();
      print.insert(print.end(), {colour.r, colour.g, colour.b, colour.a});
    }
  }
  return print;
}

}  // namespace

engine::Task<> DriveRunner::WaitUntilSettledAsync(UIBase* only) {
  engine::Ref<UIBase> alone(only);
  // The screens watched: the one asked for while it stays open, else every open popup.
  auto watched = [&]() -> std::vector<UIBase*> {
    if (only == nullptr) return OpenPopupScreens();
    if (UIBase* screen = alone.Get(); screen != nullptr && screen->gameObject()->activeInHierarchy()) return {screen};
    return {};
  };
  std::vector<UIBase*> popups = watched();
  if (popups.empty()) co_return;
  std::vector<float> last = SettleFingerprint(popups);
  // Still means unchanged over SETTLE_STILL_FRAMES frames in a row in which time went on: a frame
  // whose clock stood (a hitch the clock leaves out) says nothing of an animation.
  int32_t stillFrames = 0;
  for (int32_t frame = 0; frame < SETTLE_FRAMES; ++frame) {
    co_await engine::NextFrame();
    popups = watched();
    if (popups.empty()) co_return;
    std::vector<float> now = SettleFingerprint(popups);
    if (now != last) {
      stillFrames = 0;
    } else if (engine::Time::unscaledDeltaTime() > 0.0f && ++stillFrames >= SETTLE_STILL_FRAMES) {
      co_return;
    }
    last = std::move(now);
  }
}

namespace {

// One check's findings among the notes: the faults counted in `faults`, the English left in a
// screen of another language noted apart and counted in `english`.
void Tally(const std::vector<engine::UiFinding>& found, std::vector<std::string>& lines, int32_t& faults, int32_t& english) {
  for (const engine::UiFinding& finding : found) {
    if (finding.kind == engine::UiFindingKind::EnglishText) {
      lines.push_back("english left: \"" + finding.path + "\": " + finding.detail);
      ++english;
    } else {
      lines.push_back(finding.Line());
      ++faults;
    }
  }
}

// Opens every screen registered by name, one at a time over what is open now, waits for it to
// settle and checks it alone; then closes it and whatever it opened. Its findings and one line
// for a screen that did not open land in `lines`; returns the screens checked. Given a folder in
// `shots`, each screen checked is photographed there as it was checked ("<folder>/<name>.png");
// the first picture that could not be written is named in `shotError`.
engine::Task<int32_t> CheckEveryScreenAsync(std::vector<std::string>* lines, int32_t* findings, int32_t* english,
                                            std::string shots, std::string* shotError) {
  int32_t checked = 0;
  for (const std::string& name : ScreenTypeRegistry::Names()) {
    ScreenWalk walk;
    // Each task is named before its wait: GCC 12 destroys temporaries of a co_await expression twice.
    engine::Task<ScreenWalk::Opening> opened = walk.OpenAsync(name);
    const ScreenWalk::Opening opening = co_await opened;
    if (opening == ScreenWalk::Opening::NoUi) break;
    if (opening == ScreenWalk::Opening::NotOpened) {
      lines->push_back("ui check: " + name + " did not open");
      ++*findings;
      continue;
    }
    if (opening == ScreenWalk::Opening::Open) {
      engine::UiCheckOptions options = GameUiCheck::Options();
      options.root = walk.Screen()->gameObject();
      Tally(engine::UiCheck::Run(options), *lines, *findings, *english);
      ++checked;
      std::string error;
      if (!shots.empty() && shotError->empty() && !engine::FrameCapture::Capture(shots + "/" + name + ".png", &error))
        *shotError = name + ".png not written (" + error + ")";
    } else {
      // A screen that closes itself when opened without what it shows (a gift, a notice) is named.
      lines->push_back("ui check: " + name + " closed itself while it opened; not checked");
    }
    engine::Task<> closing = walk.CloseAsync();
    co_await closing;
  }
  co_return checked;
}

// A sweep_buttons step's value: true for every screen, or an object choosing them ("part" of
// "of" shares, "screens" by name); false when it is neither.
bool SweepSelectionOf(const engine::json::Json& value, ButtonSweep::Selection& selection) {
  if (value.is_boolean()) return true;
  if (!value.is_object()) return false;
  if (value.contains("of")) {
    if (!value["of"].is_number_integer() || !value.contains("part") || !value["part"].is_number_integer()) return false;
    selection.of = value["of"].get<int32_t>();
    selection.part = value["part"].get<int32_t>();
    if (selection.of < 1 || selection.part < 0 || selection.part >= selection.of) return false;
  }
  if (value.contains("screens")) {
    if (!value["screens"].is_array()) return false;
    for (const engine::json::Json& name : value["screens"]) {
      if (!name.is_string()) return false;
      selection.only.push_back(name.get<std::string>());
    }
  }
  return true;
}

}  // namespace

engine::Task<DriveRunner::Result> DriveRunner::RunAsync(std::vector<engine::json::Json> steps, WallClock wallClock,
                                                        int32_t* currentStep, bool checkUi) {
  if (!wallClock) wallClock = DriveSteadySeconds;
  Result result;
  result.steps = static_cast<int32_t>(steps.size());
  auto fail = [&](size_t index, std::string reason) {
    result.ok = false;
    result.failedStep = static_cast<int32_t>(index) + 1;
    result.reason = std::move(reason);
  };
  // One check of the screen as it stands: its findings among the notes.
  auto check = [&](size_t index) {
    const engine::UiCheckOptions options = GameUiCheck::Options();
    result.englishChecked = result.englishChecked || static_cast<bool>(options.isOwnLatinWord);
    int32_t found = 0;
    Tally(engine::UiCheck::Run(options), result.readings, found, result.englishLabels);
    ++result.uiChecks;
    result.uiFindings += found;
    if (found > 0 && result.firstFindingStep == 0) result.firstFindingStep = static_cast<int32_t>(index) + 1;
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
        if (!TimeoutOf(step, limit)) {
          fail(i, "timeout_s needs a non-negative number: " + Describe(step));
          co_return result;
        }
        const double deadline = wallClock() + limit;
        while (FindActive(name) == nullptr && FindOpenScreen(name) == nullptr) {
          if (wallClock() >= deadline) {
            fail(i, "\"" + name + "\" did not appear within " + Seconds(limit) + " s");
            co_return result;
          }
          co_await engine::NextFrame();
        }
        // "ready": the element must also be one a player could tap now (shown, still, reached).
        if (step.contains("ready") && step["ready"].is_boolean() && step["ready"].get<bool>()) {
          std::function<engine::GameObject*()> find = [name] { return FindActive(name); };
          engine::Task<std::string> ready =
              TapWhenReadyAsync(std::move(find), name, std::max(0.0, deadline - wallClock()), wallClock, false);
          const std::string reason = co_await ready;
          if (!reason.empty()) {
            fail(i, reason);
            co_return result;
          }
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
        // Named before the wait: GCC 12 destroys temporaries of a co_await expression twice.
        std::function<engine::GameObject*()> find = [name] { return FindActive(name); };
        engine::Task<std::string> tap = TapWhenReadyAsync(std::move(find), name, DEFAULT_TIMEOUT_SECONDS, wallClock);
        const std::string tapped = co_await tap;
        if (!tapped.empty()) {
          fail(i, tapped);
          co_return result;
        }
      } else if (step.contains("close_popups")) {
        if (!step["close_popups"].is_string() || step["close_popups"].get<std::string>().empty()) {
          fail(i, "close_popups needs a screen type: " + Describe(step));
          co_return result;
        }
        double limit = DEFAULT_TIMEOUT_SECONDS;
        if (!TimeoutOf(step, limit)) {
          fail(i, "timeout_s needs a non-negative number: " + Describe(step));
          co_return result;
        }
        engine::Task<std::string> closing = ClosePopupsAsync(step["close_popups"].get<std::string>(), limit, wallClock);
        const std::string closed = co_await closing;
        if (!closed.empty()) {
          fail(i, closed);
          co_return result;
        }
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
      } else if (step.contains("check_ui")) {
        if (!step["check_ui"].is_boolean()) {
          fail(i, "check_ui needs true or false: " + Describe(step));
          co_return result;
        }
        if (step["check_ui"].get<bool>()) {
          co_await WaitUntilSettledAsync();
          check(i);
        }
      } else if (step.contains("check_screens")) {
        if (!step["check_screens"].is_boolean()) {
          fail(i, "check_screens needs true or false: " + Describe(step));
          co_return result;
        }
        std::string shots;
        if (step.contains("screenshots")) {
          if (!step["screenshots"].is_string() || step["screenshots"].get<std::string>().empty()) {
            fail(i, "screenshots needs a folder: " + Describe(step));
            co_return result;
          }
          shots = step["screenshots"].get<std::string>();
        }
        if (step["check_screens"].get<bool>()) {
          int32_t found = 0;
          std::string shotError;
          result.englishChecked = result.englishChecked || static_cast<bool>(GameUiCheck::Options().isOwnLatinWord);
          engine::Task<int32_t> checking =
              CheckEveryScreenAsync(&result.readings, &found, &result.englishLabels, shots, &shotError);
          result.uiChecks += co_await checking;
          result.uiFindings += found;
          if (found > 0 && result.firstFindingStep == 0) result.firstFindingStep = static_cast<int32_t>(i) + 1;
          if (!shotError.empty()) {
            fail(i, "screenshot " + shotError);
            co_return result;
          }
        }
      } else if (step.contains("sweep_buttons")) {
        ButtonSweep::Selection selection;
        if (step["sweep_buttons"].is_boolean() && !step["sweep_buttons"].get<bool>()) continue;
        if (!SweepSelectionOf(step["sweep_buttons"], selection)) {
          fail(i, "sweep_buttons needs true or {\"part\":K,\"of\":N,\"screens\":[...]}: " + Describe(step));
          co_return result;
        }
        ButtonSweep::Tally tally;
        engine::Task<> sweeping = ButtonSweep::RunAsync(ButtonSweep::ScreensOf(selection), &tally, wallClock);
        co_await sweeping;
        result.readings.insert(result.readings.end(), tally.lines.begin(), tally.lines.end());
        result.readings.push_back(tally.Line());
        if (tally.dead > 0) {
          fail(i, std::to_string(tally.dead) + " dead buttons: " + tally.Line());
          co_return result;
        }
      } else if (step.contains("screenshot")) {
        if (!step["screenshot"].is_string() || step["screenshot"].get<std::string>().empty()) {
          fail(i, "screenshot needs a file name: " + Describe(step));
          co_return result;
        }
        // Photographed once the screen on top has finished opening, and checked as photographed.
        co_await WaitUntilSettledAsync();
        if (checkUi) check(i);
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
  if (result.uiFindings > 0) {
    fail(static_cast<size_t>(result.firstFindingStep - 1),
         "the UI check found " + std::to_string(result.uiFindings) + " findings over " + std::to_string(result.uiChecks) +
             " screens");
    co_return result;
  }
  result.ok = true;
  co_return result;
}

}  // namespace game
