#include "game/core/automation/ScreenWalk.h"

#include <algorithm>
#include <typeinfo>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/automation/DriveRunner.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// The frames every closing lets pass, however quickly its screens went.
constexpr int32_t CLOSE_MIN_FRAMES = 3;

}  // namespace

engine::Task<ScreenWalk::Opening> ScreenWalk::OpenAsync(std::string name) {
  _before.clear();
  _screen = engine::Ref<UIBase>();
  UIManager* ui = FindRootManager<UIManager>();
  if (ui == nullptr) co_return Opening::NoUi;
  for (UIBase* open : ui->OpenScreensTopFirst()) _before.emplace_back(open);
  UIBase* shown = ScreenTypeRegistry::Show(*ui, name);
  if (shown == nullptr) co_return Opening::NotOpened;
  _screen = engine::Ref<UIBase>(shown);
  co_await DriveRunner::WaitUntilSettledAsync(shown);
  if (_screen && _screen->gameObject()->activeInHierarchy()) co_return Opening::Open;
  co_return Opening::ClosedItself;
}

engine::Task<> ScreenWalk::CloseAsync(bool forget) {
  UIManager* ui = FindRootManager<UIManager>();
  if (ui == nullptr) co_return;
  ui->ClearPopupQueue();
  std::vector<engine::Ref<engine::GameObject>> closing;
  std::vector<UIType> closed;
  for (UIBase* open : ui->OpenScreensTopFirst()) {
    const bool wasOpen = std::any_of(_before.begin(), _before.end(),
                                     [open](const engine::Ref<UIBase>& before) { return before.Get() == open; });
    if (wasOpen) continue;
    closing.emplace_back(open->gameObject());
    closed.emplace_back(typeid(*open));
    ui->Hide(closed.back());
  }
  // A screen that closes with an animation is waited for, so the next opening of it starts fresh.
  for (int32_t frame = 0; frame < CLOSE_FRAMES; ++frame) {
    co_await engine::NextFrame();
    if (frame + 1 < CLOSE_MIN_FRAMES) continue;
    const bool gone = std::none_of(closing.begin(), closing.end(), [](const engine::Ref<engine::GameObject>& go) {
      return go && go->activeInHierarchy();
    });
    if (gone) break;
  }
  if (forget && (ui = FindRootManager<UIManager>()) != nullptr) {
    for (const UIType& type : closed) ui->ForgetHidden(type);
  }
  _screen = engine::Ref<UIBase>();
}

}  // namespace game
