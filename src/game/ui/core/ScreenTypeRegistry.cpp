/*
 * Maps class names to screen types and opens screens by name. Register fills the table, Find reads
 * it, and both Show forms go through Find before a screen is requested. Nothing here locks, so
 * calls that change the table must not overlap with others across threads.
 */
#include "game/ui/core/ScreenTypeRegistry.h"

#include <map>

#include "game/core/util/RLog.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// The function-local static is built on first use, so registrations during static initialisation
// work too. std::less<> allows lookup by string_view without a temporary string.
std::map<std::string, UIType, std::less<>>& Types() {
  static std::map<std::string, UIType, std::less<>> types;
  return types;
}

}  // namespace

// Registering a name again replaces its type.
void ScreenTypeRegistry::Register(UIType type) { Types().insert_or_assign(type.Name(), type); }

void ScreenTypeRegistry::Unregister(std::string_view typeName) {
  const auto it = Types().find(typeName);
  if (it != Types().end()) Types().erase(it);
}

std::optional<UIType> ScreenTypeRegistry::Find(std::string_view typeName) {
  const auto it = Types().find(typeName);
  if (it == Types().end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> ScreenTypeRegistry::Names() {
  std::vector<std::string> names;
  names.reserve(Types().size());
  for (const auto& [name, type] : Types()) names.push_back(name);
  return names;
}

UIBase* ScreenTypeRegistry::Show(UIManager& ui, std::string_view typeName, const UIParams& param) {
  const std::optional<UIType> type = Find(typeName);
  if (!type) {
    RLog::LogError("[UIManager] 화면 타입을 찾을 수 없습니다: " + std::string(typeName));
    return nullptr;
  }
  return ui.Show(*type, param);
}

UIBase* ScreenTypeRegistry::Show(std::string_view typeName, const UIParams& param) {
  UIManager* ui = FindRootManager<UIManager>();
  if (ui == nullptr) return nullptr;
  return Show(*ui, typeName, param);
}

}  // namespace game
