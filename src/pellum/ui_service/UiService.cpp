/*
 * Keeps the registries of configurations, sets, loaded presenters and visible presenters, and
 * moves presenters between them. Init fills the first two and creates the root object; AddLoadedUi
 * then registers a presenter, OpenUi marks it visible, and CloseUi or UnloadUi takes it back out.
 * Visibility and loading are tracked apart: closing leaves a presenter registered, while unloading
 * needs both its registry entry and its type's configuration. Dispose runs the whole path
 * backwards, so it clears the configurations only after the unloads that look them up.
 */
#include "pellum/ui_service/UiService.h"

#include <algorithm>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "pellum/ui_service/UiConfigs.h"
#include "pellum/ui_service/UiPresenter.h"
#include "pellum/ui_service/UiServiceComponent.h"

namespace pellum {

namespace {

// Returns a reference to the one process-wide pointer, so callers both read and assign through it;
// it is null until a service is constructed.
UiService*& CurrentSlot() {
  static UiService* current = nullptr;
  return current;
}

}  // namespace

void CatalogUiAssetLoader::UnloadAsset(engine::GameObject* asset) { engine::AssetCatalog::ReleaseInstance(asset); }

// The function-local static is created on first use and shared by every service, so subscriptions
// do not end with a service's disposal.
engine::Event<engine::DeviceOrientation, engine::DeviceOrientation>& UiService::OnOrientationChanged() {
  static engine::Event<engine::DeviceOrientation, engine::DeviceOrientation> event;
  return event;
}

engine::Event<engine::Vector2, engine::Vector2>& UiService::OnResolutionChanged() {
  static engine::Event<engine::Vector2, engine::Vector2> event;
  return event;
}

UiService* UiService::CurrentService() { return CurrentSlot(); }

UiService::UiService() : UiService(std::make_shared<CatalogUiAssetLoader>()) {}

UiService::UiService(std::shared_ptr<IUiAssetLoader> assetLoader) : _assetLoader(std::move(assetLoader)) {
  CurrentSlot() = this;
}

// Clears the slot only if it still names this service: with A built before B, destroying A leaves
// B current, and destroying B leaves null rather than A. Closing and unloading are the work of
// Dispose, not of the destructor.
UiService::~UiService() {
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

void UiService::Init(const UiConfigs* configs) {
  if (configs == nullptr) throw std::invalid_argument("UiConfigs cannot be null (Parameter 'configs')");
  for (const UiConfig& config : configs->Configs()) {
    const std::string typeName = UiPresenterTypes::NameOf(config.UiType);
    // Tested before the type, so an empty address throws even for an entry that has no type.
    if (config.Address.empty()) {
      throw std::invalid_argument("UiConfig for type '" + typeName + "' has empty address. This UI will fail to load.");
    }
    if (config.UiType == nullptr) {
      engine::Log::Warning("UiConfig with address '" + config.Address + "' has null UiType, skipping");
      continue;
    }
    // The layer checks only warn, and the entry is still registered: -1 and 1001 are reported, 0
    // and 1000 are not.
    if (config.Layer < 0) {
      engine::Log::Warning("UiConfig for type '" + typeName + "' has negative layer number (" +
                           std::to_string(config.Layer) + "). This may cause unexpected behavior.");
    } else if (config.Layer > 1000) {
      engine::Log::Warning("UiConfig for type '" + typeName + "' has very high layer number (" +
                           std::to_string(config.Layer) + "). Consider using lower values for better organization.");
    }
    AddUiConfig(config);
  }
  for (const UiSetConfig& set : configs->Sets()) AddUiSet(set);

  engine::GameObject* root = engine::GameObject::Create("Ui");
  _uiParent.Reset(root);
  root->AddComponent<UiServiceComponent>();
  engine::Object::DontDestroyOnLoad(root);
}

void UiService::AddUiConfig(const UiConfig& config) {
  if (config.UiType == nullptr) return;
  // emplace leaves an existing key untouched, so the first configuration for a type wins and a
  // second one only causes the warning.
  if (!_uiConfigs.emplace(std::type_index(*config.UiType), config).second) {
    engine::Log::Warning("The UiConfig " + config.Address + " was already added");
  }
}

void UiService::AddUiSet(const UiSetConfig& uiSet) {
  // A linear scan keeps the sets in insertion order; as above, the first set with an id wins.
  for (const auto& entry : _uiSets) {
    if (entry.first == uiSet.SetId) {
      engine::Log::Warning("The Ui Configuration with the id " + std::to_string(uiSet.SetId) + " was already added");
      return;
    }
  }
  _uiSets.emplace_back(uiSet.SetId, uiSet);
}

std::vector<UiInstance>* UiService::PresentersOf(UiTypeRef type) {
  // Compares the type_info objects, not their addresses, because one type may have more than one
  // type_info object across shared libraries.
  for (auto& [key, list] : _uiPresenters)
    if (*key == *type) return &list;
  return nullptr;
}

const std::vector<UiInstance>* UiService::PresentersOf(UiTypeRef type) const {
  // The cast selects the non-const overload; without it this method would call itself forever.
  return const_cast<UiService*>(this)->PresentersOf(type);
}

// Null covers several cases alike: no type, no list for the type, no matching address, or a
// reference that no longer yields an object.
UiPresenter* UiService::TryFindPresenter(UiTypeRef type, const std::string& address) const {
  if (type == nullptr) return nullptr;
  const std::vector<UiInstance>* list = PresentersOf(type);
  if (list == nullptr) return nullptr;
  for (const UiInstance& instance : *list)
    if (instance.Address == address) return instance.Presenter.Get();
  return nullptr;
}

size_t UiService::LoadedPresenterCount() const {
  size_t count = 0;
  for (const auto& entry : _uiPresenters) count += entry.second.size();
  return count;
}

bool UiService::RemoveUi(UiTypeRef type, const std::string& instanceAddress) {
  const UiInstanceId id(type, instanceAddress);
  // Runs before the lookups, so a visible entry goes away even when no loaded presenter matches
  // and the result is false.
  std::erase(_visibleUiList, id);
  auto entry = std::find_if(_uiPresenters.begin(), _uiPresenters.end(), [&](const auto& e) { return *e.first == *type; });
  if (entry == _uiPresenters.end()) return false;
  auto& list = entry->second;
  auto it = std::find_if(list.begin(), list.end(), [&](const UiInstance& i) { return i.Address == id.InstanceAddress(); });
  if (it == list.end()) return false;
  list.erase(it);
  // A type's entry never stays behind with an empty list; the next AddLoadedUi for that type
  // creates it anew at the end.
  if (list.empty()) _uiPresenters.erase(entry);
  return true;
}

void UiService::UnloadUi(UiTypeRef type, const std::string& instanceAddress) {
  const UiInstanceId id(type, instanceAddress);
  const std::vector<UiInstance>* list = PresentersOf(type);
  const UiInstance* found = nullptr;
  if (list != nullptr) {
    for (const UiInstance& instance : *list)
      if (instance.Address == id.InstanceAddress()) {
        found = &instance;
        break;
      }
  }
  // Both checks come before any change, so a throw leaves the registry and the visible list as
  // they were.
  if (found == nullptr) throw KeyNotFoundError("Cannot unload UI " + id.ToString() + ". It is not loaded.");
  if (!_uiConfigs.contains(std::type_index(*type))) {
    throw KeyNotFoundError("The given key '" + UiPresenterTypes::NameOf(type) + "' was not present in the dictionary.");
  }
  // Copied out first because RemoveUi erases the element that found points to.
  engine::Ref<UiPresenter> presenter = found->Presenter;
  RemoveUi(type, instanceAddress);
  // If the object is already gone, only the registry entry is dropped and the loader is not
  // called.
  if (UiPresenter* live = presenter.Get()) _assetLoader->UnloadAsset(live->gameObject());
}

void UiService::CloseUi(UiTypeRef type, const std::string& instanceAddress, bool destroy) {
  const UiInstanceId id(type, instanceAddress);
  auto it = std::find(_visibleUiList.begin(), _visibleUiList.end(), id);
  if (it == _visibleUiList.end()) {
    engine::Log::Warning("Is trying to close the " + id.ToString() + " ui but is not open");
    return;
  }
  // Erasing one entry is enough because OpenUi never adds an id twice. It happens before
  // InternalClose, so a nested close of the same id ends at the warning above.
  _visibleUiList.erase(it);
  if (UiPresenter* presenter = TryFindPresenter(type, id.InstanceAddress())) presenter->InternalClose(destroy);
}

void UiService::CloseAllUi() {
  // Iterates over a copy, so a presenter that calls back into the service while closing cannot
  // invalidate the loop.
  const std::vector<UiInstanceId> visible = _visibleUiList;
  for (const UiInstanceId& id : visible) {
    if (UiPresenter* presenter = TryFindPresenter(id.PresenterType(), id.InstanceAddress())) presenter->InternalClose(false);
  }
  _visibleUiList.clear();
}

void UiService::Dispose() {
  if (_disposed) return;
  // Set before any work, so a call to Dispose made from a presenter's close returns at once.
  _disposed = true;
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
  CloseAllUi();
  // The ids are gathered first because each UnloadUi erases from _uiPresenters, which would break
  // a loop running over it.
  std::vector<UiInstanceId> loaded;
  for (const auto& [type, list] : _uiPresenters)
    for (const UiInstance& instance : list) loaded.emplace_back(type, instance.Address);
  for (const UiInstanceId& id : loaded) {
    try {
      UnloadUi(id.PresenterType(), id.InstanceAddress());
    } catch (const std::exception& e) {
      engine::Log::Warning("Failed to unload UI " + id.ToString() + " during disposal: " + e.what());
    }
  }
  _uiPresenters.clear();
  _visibleUiList.clear();
  _uiConfigs.clear();
  _uiSets.clear();
  if (engine::GameObject* root = _uiParent.Get()) engine::Object::Destroy(root);
  _uiParent.Reset();
}

void UiService::AddLoadedUi(UiPresenter* presenter, const std::string& instanceAddress) {
  if (presenter == nullptr) return;
  UiTypeRef type = &typeid(*presenter);
  // Init runs before registration, so if it throws, the registry does not list the presenter.
  presenter->Init(this, instanceAddress);
  std::vector<UiInstance>* list = PresentersOf(type);
  if (list == nullptr) list = &_uiPresenters.emplace_back(type, std::vector<UiInstance>{}).second;
  list->push_back(UiInstance{type, instanceAddress, engine::Ref<UiPresenter>(presenter)});
}

void UiService::OpenUi(UiTypeRef type, const std::string& instanceAddress) {
  UiPresenter* presenter = TryFindPresenter(type, instanceAddress);
  if (presenter == nullptr) throw KeyNotFoundError("Cannot open UI " + UiInstanceId(type, instanceAddress).ToString() + ". It is not loaded.");
  const UiInstanceId id(type, instanceAddress);
  // An already visible presenter keeps its single entry and its place in the list, but
  // InternalOpen is still called again.
  if (std::find(_visibleUiList.begin(), _visibleUiList.end(), id) == _visibleUiList.end()) _visibleUiList.push_back(id);
  presenter->InternalOpen();
}

}  // namespace pellum
