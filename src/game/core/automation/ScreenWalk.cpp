#include "game/core/automation/ScreenWalk.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/automation/DriveRunner.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/server/ServerManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// The frames every closing lets pass, however quickly its screens went.
constexpr int32_t CLOSE_MIN_FRAMES = 3;
// How long (wall time) an opening waits for the requests it sent to be answered.
constexpr std::chrono::seconds REPLY_WAIT{10};

// A screen that loads its content from the server is judged with that content: the frames run on
// until no request is outstanding (the replies come in wall time, however fast the frames go).
engine::Task<> WaitForRepliesAsync() {
  const auto until = std::chrono::steady_clock::now() + REPLY_WAIT;
  while (ScreenWalk::RepliesOutstanding() && std::chrono::steady_clock::now() < until) co_await engine::NextFrame();
}

// What a screen that explains one thing is opened with when it is looked at alone, as its callers
// open it: an item's detail shows gold, a stage's info the first stage. Every other screen opens
// with nothing.
UIParams SampleParamsFor(std::string_view name) {
  if (name == "ItemDetailPopupUI" || name == "SkinBoxDetailPopupUI") return {ECurrencyType::Gold};
  if (name == "StageInfoPopupUI") return {StageUnlockManager::FIRST_STAGE_ID};
  return {};
}

}  // namespace

bool ScreenWalk::RepliesOutstanding() {
  return engine::net::HttpClient::Current().InFlight() > 0 || ServerManager::RequestsUnderway() > 0;
}

engine::Task<ScreenWalk::Opening> ScreenWalk::OpenAsync(std::string name) {
  _before.clear();
  _screen = engine::Ref<UIBase>();
  UIManager* ui = FindRootManager<UIManager>();
  if (ui == nullptr) co_return Opening::NoUi;
  for (UIBase* open : ui->OpenScreensTopFirst()) _before.emplace_back(open);
  UIBase* shown = ScreenTypeRegistry::Show(*ui, name, SampleParamsFor(name));
  if (shown == nullptr) co_return Opening::NotOpened;
  _screen = engine::Ref<UIBase>(shown);
  co_await DriveRunner::WaitUntilSettledAsync(shown);
  if (RepliesOutstanding()) {
    co_await WaitForRepliesAsync();
    co_await DriveRunner::WaitUntilSettledAsync(shown);
  }
  // A screen that asked to close while it opened (it had nothing to show) may still be on its way
  // out, drawn but no longer among the open screens: it closed itself.
  if (UIBase* screen = _screen.Get(); screen != nullptr && screen->gameObject()->activeInHierarchy()) {
    UIManager* now = FindRootManager<UIManager>();
    const std::vector<UIBase*> open = now != nullptr ? now->OpenScreensTopFirst() : std::vector<UIBase*>{};
    if (std::find(open.begin(), open.end(), screen) != open.end()) co_return Opening::Open;
  }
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
