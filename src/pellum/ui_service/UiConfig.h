#pragma once
// The records of the UI service: a presenter's configuration (which presenter type is loaded
// from which address onto which layer), their stored forms in the configuration asset, UI sets
// (numbered groups of presenter instances) and the id of one presenter instance.
//
// Presenter types are found by name through UiPresenterTypes, the library's registry of
// presenter classes: a presenter class registers itself once (UiPresenterTypes::Register<T>())
// and is then named by its qualified name ("game::ShopPresenter").

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/object/Ref.h"

namespace pellum {

class UiPresenter;

// A presenter type; nullptr stands for "no type".
using UiTypeRef = const std::type_info*;

struct UiPresenterTypes {
  template <class T>
  static void Register() {
    RegisterType(typeid(T));
  }
  static void RegisterType(const std::type_info& type);
  static void Unregister(const std::type_info& type);
  // The registered type of that qualified name, or nullptr.
  static UiTypeRef Resolve(std::string_view qualifiedName);
  // The name a type is stored under ("game::ShopPresenter").
  static std::string QualifiedName(UiTypeRef type);
  // The class name without namespaces ("ShopPresenter"); empty for no type.
  static std::string NameOf(UiTypeRef type);
};

struct UiConfig {
  std::string Address;
  int32_t Layer = 0;
  UiTypeRef UiType = nullptr;
  bool LoadSynchronously = false;
};

// The stored form of a configuration: the presenter type by its qualified name.
struct UiConfigSerializable {
  std::string Address;
  int32_t Layer = 0;
  std::string UiType;

  UiConfig ToUiConfig() const;
  static UiConfigSerializable FromUiConfig(const UiConfig& config);
};

// One presenter instance. Equal when the types are the same and the addresses are equal
// ordinally; an absent address is the empty text.
class UiInstanceId {
 public:
  // std::invalid_argument naming "presenterType" without a type.
  explicit UiInstanceId(UiTypeRef presenterType, std::optional<std::string> instanceAddress = std::nullopt);

  UiTypeRef PresenterType() const { return _presenterType; }
  const std::string& InstanceAddress() const { return _instanceAddress; }
  bool IsDefault() const { return _instanceAddress.empty(); }

  // The type's hash × 397, combined by exclusive or with the address's hash.
  size_t GetHashCode() const;
  // The type's name, or the type's name, ":" and the address when there is one.
  std::string ToString() const;

  friend bool operator==(const UiInstanceId& a, const UiInstanceId& b);

 private:
  UiTypeRef _presenterType;
  std::string _instanceAddress;
};

struct UiInstanceIdHash {
  size_t operator()(const UiInstanceId& id) const { return id.GetHashCode(); }
};

struct UiSetEntry {
  std::string UiTypeName;
  std::string InstanceAddress;

  // The id of the entry; none (a warning "Could not find type: " + name) when the name does not
  // resolve.
  std::optional<UiInstanceId> ToUiInstanceId() const;
};

struct UiSetConfig {
  int32_t SetId = 0;
  std::vector<UiInstanceId> UiInstanceIds;
};

struct UiSetConfigSerializable {
  int32_t SetId = 0;
  std::optional<std::vector<UiSetEntry>> UiEntries;  // none: a set stored without an entry list

  // The set id and the ids of its entries in order, leaving out those without a type.
  UiSetConfig ToUiSetConfig() const;
};

// A loaded presenter: its type, its instance address and the presenter itself.
struct UiInstance {
  UiTypeRef Type = nullptr;
  std::string Address;
  engine::Ref<UiPresenter> Presenter;
};

}  // namespace pellum
