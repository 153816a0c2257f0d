#pragma once
// The lobby's arrival steps on a scene manager of the test's own: the UI core of the root object
// with every screen template of the game, and in a locator of the test's own the managers each
// test gives. Stand-ins carry the class names of the mode lobbies (the reopen finds them in the
// screen-type registry as it finds the real ones) and record their openings; event showcase
// stand-ins join the root's registry, where the lobby and the showcase popup look for them.

#include <iostream>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/managers/IManagerRegistry.h"
#include "game/core/resources/ResourceManager.h"
#include "game/events/kit/IEventShowcaseProvider.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/meta/packages/ClearPackageOffers.h"
#include "game/scenes/ArrivalPopupDrain.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ToastManager.h"

namespace test_arrival {

// The openings the mode stand-ins saw, "Name" or "Name:<race>" for the race tower's.
inline std::vector<std::string>& Openings() {
  static std::vector<std::string> openings;
  return openings;
}

class ModeStandIn : public game::UIBase {
 public:
  void Opened(const game::UIParams& param) override {
    game::UIBase::Opened(param);
    std::string name = engine::ShortTypeName(typeid(*this));
    if (!param.empty()) {
      if (const auto* race = std::any_cast<game::EUnitRaceType>(&param[0]))
        name += ":" + std::to_string(static_cast<int32_t>(*race));
    }
    Openings().push_back(name);
  }

 protected:
  void OnCreate() override {
    game::UIBase::OnCreate();
    uiPosition = game::eUIPosition::Popup;
  }
};

#define ARRIVAL_STAND_IN(Name) \
  class Name final : public ModeStandIn {};
ARRIVAL_STAND_IN(GuildLobbyUI)
ARRIVAL_STAND_IN(GuildRaidLobbyUI)
ARRIVAL_STAND_IN(RaceTowerLobbyUI)
ARRIVAL_STAND_IN(HordeDungeonUI)
ARRIVAL_STAND_IN(LobbyDungeonLuckyUI)
ARRIVAL_STAND_IN(PunchKingLobbyUI)
#undef ARRIVAL_STAND_IN

// An event that offers its showcase; its season and whether it runs are the test's.
class StandInEvent : public game::BaseService, public game::IEventShowcaseProvider {
 public:
  explicit StandInEvent(game::EAcquisitionRouteType route) : _route(route) {}
  bool IsEventActive() const override { return active; }
  game::EAcquisitionRouteType ShowcaseRouteType() const override { return _route; }
  bool HasSeenShowcaseForCurrentSeason() override {
    if (failing) throw std::runtime_error("season record unreadable");
    return seenSeason == season;
  }
  void MarkShowcaseSeen() override {
    seenSeason = season;
    ++marks;
  }
  bool active = true;
  bool failing = false;
  int32_t season = 1;
  int32_t seenSeason = 0;
  int32_t marks = 0;

 private:
  game::EAcquisitionRouteType _route;
};
// The registry keeps one manager per class, so each event of a test is a class of its own.
template <int N>
class NumberedEvent final : public StandInEvent {
 public:
  using StandInEvent::StandInEvent;
};

class LobbyArrivalTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    game::GameScenes::RegisterAll(engine::SceneLoader::Get());
    game::ClearPackageOffers::ResetForTests();
    Openings().clear();
    Stand<GuildLobbyUI>();
    Stand<GuildRaidLobbyUI>();
    Stand<RaceTowerLobbyUI>();
    Stand<HordeDungeonUI>();
    Stand<LobbyDungeonLuckyUI>();
    Stand<PunchKingLobbyUI>();
    shipped.emplace(VORDAN_ASSETS_DIR);
    resources = engine::GameObject::Create("ShippedResources")->AddComponent<game::ResourceManager>();
    resources->UseAssetDatabase(&*shipped);
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    locator.Put<game::ResourceManager>(resources);
    scenes = Own<game::SceneManager>();
    engine::Prefs::Default().DeleteKey(game::SceneManager::CLEAR_GUIDE_LAST_SHOWN_KEY);
  }
  void TearDown() override {
    ui().ClearPopupQueue();
    ui().HideAllPopups().Forget();
    RunFrames(3);
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    for (auto& [name, previous] : _replaced) {
      if (previous) game::ScreenTypeRegistry::Register(*previous);
      else game::ScreenTypeRegistry::Unregister(name);
    }
    owned.clear();
    engine::Prefs::Default().DeleteKey(game::SceneManager::CLEAR_GUIDE_LAST_SHOWN_KEY);
    game::ClearPackageOffers::ResetForTests();
    ManagersTest::TearDown();
  }

  template <class T>
  void Stand() {
    const std::string name = engine::ShortTypeName(typeid(T));
    _replaced.emplace_back(name, game::ScreenTypeRegistry::Find(name));
    game::ScreenTypeRegistry::Register<T>();
    RegisterScreen<T>();
  }
  // A plain-object manager of the test, found under As.
  template <class T, class As = T, class... Args>
  T* Own(Args&&... args) {
    auto manager = std::make_shared<T>(std::forward<Args>(args)...);
    owned.push_back(manager);
    locator.Put<As>(manager.get());
    return manager.get();
  }
  // A scene-component manager of the test, found under As.
  template <class T, class As = T>
  T* OwnComponent() {
    T* manager = engine::GameObject::Create(engine::TypeNameOf<T>())->template AddComponent<T>();
    locator.Put<As>(manager);
    return manager;
  }
  // An event in the root's registry (where the showcase lookups go).
  template <int N>
  StandInEvent* AddEvent(game::EAcquisitionRouteType route) {
    auto event = std::make_shared<NumberedEvent<N>>(route);
    StandInEvent* raw = event.get();
    pellum::MainInstaller::Resolve<game::IManagerRegistry>()->Register(std::shared_ptr<game::IBaseManager>(event));
    return raw;
  }
  template <class T>
  bool Done(engine::Task<T>& task, int32_t frames = 240) {
    return RunUntil([&] { return task.IsCompleted(); }, frames);
  }

  // The named popups of the queue in the order they come up, each closed in turn.
  std::vector<std::string> DrainPopups(const std::vector<NamedPopup>& kinds) {
    return DrainArrivalPopups(ui(), kinds, 60, [&] { RunFrames(4); });
  }

  test_meta::TestLocator locator;
  game::IServiceLocator* _rootLocator = nullptr;
  std::optional<engine::AssetDatabase> shipped;
  game::ResourceManager* resources = nullptr;
  std::vector<std::shared_ptr<game::IBaseManager>> owned;
  std::vector<std::pair<std::string, std::optional<game::UIType>>> _replaced;
  game::SceneManager* scenes = nullptr;
};

}  // namespace test_arrival
