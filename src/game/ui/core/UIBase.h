#pragma once
// The base of every screen: full screens, HUD bars, popups, side panels, tutorial overlays and
// the loading screen. A screen is a component on a scene object that the UI manager creates
// from the screen's template ("UI/" + the class name), parents under its layer's canvas and
// drives through the hooks below (opening, reopening while open, closing).

#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "game/ui/core/UIEventHandler.h"
#include "game/ui/core/UIOptions.h"
#include "game/ui/core/UIType.h"
#include "game/ui/core/eUIPosition.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

// The loosely typed values a caller passes through to a screen's hooks; may be empty.
using UIParams = std::vector<std::any>;
using UIHandle = std::function<void(const UIParams&)>;

class UIBase : public engine::Component {
 public:
  // The screen's layer (set in the template; many screens set it in their creation hook).
  eUIPosition uiPosition = eUIPosition::UI;
  UIOptions uiOptions;
  // Built by the creation hook, bound to this screen's own Opened / Closed.
  UIHandle opened;
  UIHandle closed;

  // The screen that must be open beneath this one; none by default.
  virtual std::optional<UIType> ParentUIType() const { return std::nullopt; }
  // Screens that override it hide themselves at once, outside the closing protocol.
  virtual void HideDirect() {}
  // Opening work that callers of ShowAsync wait for; by default one frame.
  virtual engine::Task<> OpenedAsync(UIParams param);
  // By default starts OpenedAsync without waiting for it.
  virtual void Opened(const UIParams& param);
  // Called instead of the opening when the screen is asked to open while it is open.
  virtual void OnShowWhileOpen(const UIParams& param);
  // By default a screen of the Popup layer publishes the popup-closed notice.
  virtual void Closed(const UIParams& param);
  // The UI manager waits for it before it deactivates or destroys the screen; one frame.
  virtual engine::Task<> ClosedAsync(UIParams param);

  // The broker, resolved once through the service installer (throws when none is bound).
  pellum::IMessageBrokerService& MessageBroker();
  void SetActive(bool isActive);

  // Attaches action to the handler of type on go's UIEventHandler (added when missing); an
  // equal action already attached there is removed first.
  static void BindEvent(engine::GameObject* go, const UIEventAction& action, UIEvent type = UIEvent::Click);
  static void UnBindEvent(engine::GameObject* go, const UIEventAction& action, UIEvent type = UIEvent::Click);

  // ---- used by the UI manager ----
  // Runs the creation hook now when it has not run yet. The engine runs it at the object's
  // first activation, which for a template stored inactive comes after the opening call.
  void EnsureCreated();
  bool IsCreated() const { return _created; }
  // Starts a new opening: the next StartOpenedAsync runs OpenedAsync again.
  void BeginOpening() { _openedAsyncStarted = false; }
  // OpenedAsync of the current opening: started on the first call, the same task after.
  engine::Task<> StartOpenedAsync(const UIParams& param);

 protected:
  // The creation hook: runs once per object. Overrides call the base first.
  virtual void OnCreate();

 private:
  void Awake() final;

  pellum::IMessageBrokerService* _messageBrokerField = nullptr;
  bool _created = false;
  bool _openedAsyncStarted = false;
  engine::Task<> _openedAsyncTask;
};

}  // namespace game
