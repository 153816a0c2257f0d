#pragma once
// Screens known by their class name at run time: a caller that names a screen another area owns
// (a route, a door, a button whose screen may not be in this build) opens it through here. A
// screen class registers itself once with its template; a name that was never registered is
// refused with a logged line, and nothing opens.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIType.h"

namespace game {

class UIManager;

struct ScreenTypeRegistry {
  static void Register(UIType type);
  template <class T>
  static void Register() {
    Register(typeid(T));
  }
  // Forgets a name (a test that registered a stand-in under it).
  static void Unregister(std::string_view typeName);
  static std::optional<UIType> Find(std::string_view typeName);
  // Every registered name, in ascending order.
  static std::vector<std::string> Names();
  // The screen of that name shown through the UI manager, or none (logged) when the name is
  // unknown or the screen could not be shown.
  static UIBase* Show(UIManager& ui, std::string_view typeName, const UIParams& param = {});
  // The same through the root's UI manager (none without one).
  static UIBase* Show(std::string_view typeName, const UIParams& param = {});
};

}  // namespace game
