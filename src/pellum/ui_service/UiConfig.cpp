/*
 * Converts presenter configurations and UI sets between their stored form, which names a type by
 * text, and their runtime form, which points to its type information. A shared registry links the
 * two, so a type has to be registered before a conversion can resolve its name. A name that does
 * not resolve gives a configuration without a type, while a set entry with such a name is dropped
 * with a warning.
 */
#include "pellum/ui_service/UiConfig.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace pellum {

namespace {

// The function-local static is built on first use, so static initialisers in other source files
// can register types in any order. The transparent comparator lets Resolve search by string_view
// without building a string.
std::map<std::string, UiTypeRef, std::less<>>& Registry() {
  static std::map<std::string, UiTypeRef, std::less<>> registry;
  return registry;
}

}  // namespace

void UiPresenterTypes::RegisterType(const std::type_info& type) { Registry()[engine::FullTypeName(type)] = &type; }

void UiPresenterTypes::Unregister(const std::type_info& type) { Registry().erase(engine::FullTypeName(type)); }

UiTypeRef UiPresenterTypes::Resolve(std::string_view qualifiedName) {
  auto it = Registry().find(qualifiedName);
  return it != Registry().end() ? it->second : nullptr;
}

std::string UiPresenterTypes::QualifiedName(UiTypeRef type) { return type ? engine::FullTypeName(*type) : std::string(); }

std::string UiPresenterTypes::NameOf(UiTypeRef type) { return type ? engine::ShortTypeName(*type) : std::string(); }

UiConfig UiConfigSerializable::ToUiConfig() const {
  // The stored form has no field for LoadSynchronously, so a configuration read back always has it
  // false.
  return UiConfig{Address, Layer, UiPresenterTypes::Resolve(UiType), false};
}

UiConfigSerializable UiConfigSerializable::FromUiConfig(const UiConfig& config) {
  return UiConfigSerializable{config.Address, config.Layer, UiPresenterTypes::QualifiedName(config.UiType)};
}

UiInstanceId::UiInstanceId(UiTypeRef presenterType, std::optional<std::string> instanceAddress)
    : _presenterType(presenterType), _instanceAddress(instanceAddress.value_or(std::string())) {
  // The other methods dereference the type without a check and rely on this one.
  if (presenterType == nullptr) throw std::invalid_argument("Value cannot be null. (Parameter 'presenterType')");
}

size_t UiInstanceId::GetHashCode() const {
  return (std::type_index(*_presenterType).hash_code() * 397) ^ std::hash<std::string>()(_instanceAddress);
}

std::string UiInstanceId::ToString() const {
  std::string text = UiPresenterTypes::NameOf(_presenterType);
  if (!_instanceAddress.empty()) text += ":" + _instanceAddress;
  return text;
}

bool operator==(const UiInstanceId& a, const UiInstanceId& b) {
  // Compares the type_info objects, not their pointers, since one type may have several such
  // objects across shared libraries. The hash uses type_index for the same reason, so equal ids
  // hash alike.
  return *a._presenterType == *b._presenterType && a._instanceAddress == b._instanceAddress;
}

std::optional<UiInstanceId> UiSetEntry::ToUiInstanceId() const {
  UiTypeRef type = UiPresenterTypes::Resolve(UiTypeName);
  if (type == nullptr) {
    engine::Log::Warning("Could not find type: " + UiTypeName);
    return std::nullopt;
  }
  return UiInstanceId(type, InstanceAddress);
}

UiSetConfig UiSetConfigSerializable::ToUiSetConfig() const {
  UiSetConfig set;
  set.SetId = SetId;
  if (UiEntries) {
    for (const UiSetEntry& entry : *UiEntries) {
      // An unresolved entry leaves out only itself; the order of the others is kept.
      if (auto id = entry.ToUiInstanceId()) set.UiInstanceIds.push_back(*id);
    }
  }
  return set;
}

}  // namespace pellum
