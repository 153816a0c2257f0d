#include "pellum/services/Installer.h"

#include <memory>

namespace pellum {

void Installer::BindEntry(std::type_index type, const std::string& typeName, void* instance) {
  if (!_bindings.try_emplace(type, instance).second) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " + typeName);
  }
}

bool Installer::FindEntry(std::type_index type, void*& instance) const {
  const auto it = _bindings.find(type);
  if (it == _bindings.end()) return false;
  instance = it->second;
  return true;
}

bool Installer::RemoveEntry(std::type_index type) { return _bindings.erase(type) > 0; }

IInstaller& MainInstaller::Instance() {
  static std::unique_ptr<Installer> _installer;
  if (!_installer) _installer = std::make_unique<Installer>();
  return *_installer;
}

}  // namespace pellum
