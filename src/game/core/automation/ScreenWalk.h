#pragma once
// One screen of the drive's walk over the screens registered by name (ScreenTypeRegistry): opened
// alone over the screens open now and settled, looked at or played with by the caller, then
// closed again with whatever it opened. The UI check of every screen and the button sweep both
// walk the screens through here, so they open and close them alike. Main thread only; the walk
// object must outlive its tasks (a local of the calling coroutine).

#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"

namespace game {

class UIBase;

class ScreenWalk {
 public:
  enum class Opening {
    Open,          // open, settled and active
    NotOpened,     // the name opened nothing
    ClosedItself,  // it closed itself while it opened (a gift or notice opened without its data)
    NoUi,          // there is no UI manager
  };

  // The frames a closing waits at most for the screens it closes to leave the open ones.
  static constexpr int32_t CLOSE_FRAMES = 60;

  // A request whose caller has not had the reply yet: on the wire, still waiting for the end of
  // its frame or its turn in the server queue (a screen that asks as it opens asks before anything
  // is on the wire), or answered and on its way back up to the caller. An opening waits for these.
  static bool RepliesOutstanding();
  // Opens the screen registered under `name` over the screens open now and waits until it has
  // settled, and its requests have been answered.
  engine::Task<Opening> OpenAsync(std::string name);
  // The screen opened, or null once it has gone.
  UIBase* Screen() const { return _screen.Get(); }
  // Closes every screen that opened since OpenAsync began (the popups queued meanwhile dropped)
  // and waits for the closings, at most CLOSE_FRAMES. With `forget` the UI manager forgets the
  // closed screens' hidden instances too, so the next opening starts as fresh as the first.
  engine::Task<> CloseAsync(bool forget = false);

 private:
  std::vector<engine::Ref<UIBase>> _before;
  engine::Ref<UIBase> _screen;
};

}  // namespace game
