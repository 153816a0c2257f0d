/*
 * Keeps the UI service in one static slot that owns it, while the installer is given only a plain
 * pointer. Start-up fills the slot and binds the service; Cleanup undoes both.
 */
#include "game/core/managers/UiServiceBootstrap.h"

#include <memory>

#include "engine/assets/AssetCatalog.h"
#include "game/core/managers/Managers.h"
#include "pellum/services/Installer.h"
#include "pellum/ui_service/UiConfigs.h"
#include "pellum/ui_service/UiService.h"

namespace game {

namespace {

std::unique_ptr<pellum::UiService>& ServiceSlot() {
  static std::unique_ptr<pellum::UiService> service;
  return service;
}

}  // namespace

pellum::UiService* UiServiceBootstrap::Service() { return ServiceSlot().get(); }

engine::Task<> UiServiceBootstrap::InitializeAsync() {
  pellum::UiConfigs::RegisterAssetLoaders();
  auto handle = engine::AssetCatalog::LoadAssetAsync<pellum::CatalogUiConfigs>(UI_CONFIGS_ADDRESS);
  std::shared_ptr<pellum::CatalogUiConfigs> configs = co_await handle.Task();
  engine::AssetCatalog::Release(handle);
  // Leaving before Cleanup means a missing asset keeps an earlier service in place and bound.
  if (!configs) co_return;
  Cleanup();  // a second start-up replaces the service it left
  ServiceSlot() = std::make_unique<pellum::UiService>(std::make_shared<pellum::CatalogUiAssetLoader>());
  ServiceSlot()->Init(configs.get());
  // Bound only after Init, so a throwing Init leaves no binding, though the slot holds the new
  // service until the next Cleanup.
  pellum::MainInstaller::Bind<pellum::IUiService>(ServiceSlot().get());
}

void UiServiceBootstrap::Cleanup() {
  // The binding goes first, so no lookup through it can reach a disposed service.
  pellum::MainInstaller::Clean<pellum::IUiService>();
  if (ServiceSlot()) {
    ServiceSlot()->Dispose();
    ServiceSlot().reset();
  }
}

void UiServiceBootstrap::Install() {
  Managers::SetUiServiceBootstrap(&UiServiceBootstrap::InitializeAsync, &UiServiceBootstrap::Cleanup);
}

}  // namespace game
