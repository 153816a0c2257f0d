#pragma once
// The UI service: a registry of presenter configurations (which presenter type is loaded from
// which address onto which layer), of UI sets, of the loaded presenters (one per type and
// instance address) and of the visible ones. It closes, unloads and disposes presenters, and its
// root object "Ui" (which survives scene loads) carries the screen watcher that raises the two
// static events when the screen's resolution or the device's orientation changes.
//
// Misuse is reported by throwing with fixed English texts (Init's argument errors, unloading a
// presenter that is not loaded); doubtful data are warnings in the engine's log. Closing starts a
// presenter's close without waiting for it, so Dispose may release a presenter whose close still
// runs (the presenter's close tolerates that). Main thread only.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Event.h"
#include "pellum/ui_service/IUiService.h"
#include "pellum/ui_service/UiConfig.h"

namespace engine {
class GameObject;
}

namespace pellum {

class UiConfigs;
class UiPresenter;

// A lookup of something that is not there ("Cannot unload UI ... It is not loaded.").
class KeyNotFoundError : public std::out_of_range {
 public:
  explicit KeyNotFoundError(const std::string& message) : std::out_of_range(message) {}
};

class UiService final : public IUiService {
 public:
  // (previous, new) orientation; (previous, new) screen size in pixels.
  static engine::Event<engine::DeviceOrientation, engine::DeviceOrientation>& OnOrientationChanged();
  static engine::Event<engine::Vector2, engine::Vector2>& OnResolutionChanged();
  // The service constructed last, until its disposal (for the library's own parts).
  static UiService* CurrentService();

  UiService();
  explicit UiService(std::shared_ptr<IUiAssetLoader> assetLoader);
  ~UiService() override;
  UiService(const UiService&) = delete;
  UiService& operator=(const UiService&) = delete;

  // Registers the configurations and sets and creates the root object "Ui".
  void Init(const UiConfigs* configs);
  void AddUiConfig(const UiConfig& config);
  void AddUiSet(const UiSetConfig& uiSet);

  // Drops a presenter from the registry without closing or releasing it; false when none matched.
  bool RemoveUi(UiTypeRef type, const std::string& instanceAddress);
  void UnloadUi(UiTypeRef type, const std::string& instanceAddress) override;
  void CloseUi(UiTypeRef type, const std::string& instanceAddress, bool destroy = false) override;
  template <class T>
  void CloseUi(const std::string& instanceAddress = {}, bool destroy = false) {
    CloseUi(&typeid(T), instanceAddress, destroy);
  }
  // Closes every visible presenter without unloading.
  void CloseAllUi();
  // Closes and unloads everything and clears the service; a second call does nothing.
  void Dispose();

  // Filling the registry: a presenter whose object was loaded for its type's configuration is
  // bound to this service (its Init) and registered under its instance address; OpenUi shows a
  // loaded presenter and marks it visible. Loading the objects is the caller's part.
  void AddLoadedUi(UiPresenter* presenter, const std::string& instanceAddress = {});
  void OpenUi(UiTypeRef type, const std::string& instanceAddress = {});

  // ---- reads ----
  const std::unordered_map<std::type_index, UiConfig>& UiConfigsByType() const { return _uiConfigs; }
  const std::vector<UiInstanceId>& VisiblePresenters() const { return _visibleUiList; }
  const std::vector<std::pair<int32_t, UiSetConfig>>& UiSets() const { return _uiSets; }
  UiPresenter* TryFindPresenter(UiTypeRef type, const std::string& address) const;
  size_t LoadedPresenterCount() const;
  engine::GameObject* UiParent() const { return _uiParent.Get(); }
  bool IsDisposed() const { return _disposed; }

 private:
  std::shared_ptr<IUiAssetLoader> _assetLoader;
  std::unordered_map<std::type_index, UiConfig> _uiConfigs;
  std::vector<UiInstanceId> _visibleUiList;
  std::vector<std::pair<int32_t, UiSetConfig>> _uiSets;  // by set id, in insertion order
  std::vector<std::pair<UiTypeRef, std::vector<UiInstance>>> _uiPresenters;  // in insertion order
  engine::Ref<engine::GameObject> _uiParent;
  bool _disposed = false;

  std::vector<UiInstance>* PresentersOf(UiTypeRef type);
  const std::vector<UiInstance>* PresentersOf(UiTypeRef type) const;
};

}  // namespace pellum
