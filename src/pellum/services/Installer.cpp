/*
 * Keeps bindings in a vector indexed by type id, so a look-up is a bounds check and one read; a
 * successful bind or removal also advances ServiceGeneration, while a refused one leaves it alone.
 */
#include "pellum/services/Installer.h"

#include <memory>

#include "pellum/services/ServiceGeneration.h"

namespace pellum {

void Installer::BindEntry(uint32_t type, const std::string& typeName, void* instance) {
  if (_bindings.size() <= type) _bindings.resize(type + 1);
  Binding& binding = _bindings[type];
  // The flag, not the pointer, marks a taken entry, because a null instance counts as bound.
  if (binding.bound) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " + typeName);
  }
  binding = {true, instance};
  ServiceGeneration::Advance();
}

bool Installer::FindEntry(uint32_t type, void*& instance) const {
  if (type >= _bindings.size() || !_bindings[type].bound) return false;
  instance = _bindings[type].instance;
  return true;
}

bool Installer::RemoveEntry(uint32_t type) {
  if (type >= _bindings.size() || !_bindings[type].bound) return false;
  _bindings[type] = {};
  ServiceGeneration::Advance();
  return true;
}

IInstaller& MainInstaller::Instance() {
  static std::unique_ptr<Installer> _installer;
  if (!_installer) _installer = std::make_unique<Installer>();
  return *_installer;
}

}  // namespace pellum
