#pragma once
// A registry filled from a small definition table of test doubles, the broker and the
// orchestrator over them, on the engine fixture's manual clock. Broker notices of start-up go
// into the manager journal as "progress:<key>" and "initialized"; the scene callback as
// "scene:<name>".

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/ManagerLifecycleOrchestrator.h"
#include "game/core/managers/ManagerRegistry.h"
#include "game/core/messages/AppMessages.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"
#include "support/ManagerDoubles.h"

namespace coretest {

class LifecycleTest : public support::EngineTest {
 protected:
  using Definition = game::ManagerFactory::ManagerDefinition;

  void SetUp() override {
    EngineTest::SetUp();
    support::ResetManagerDoubles();
    root = engine::GameObject::Create("ManagersRoot");
    broker.Subscribe<game::TitleLoadingProgressMessage>(this, [](const game::TitleLoadingProgressMessage& m) {
      support::ManagerJournal().push_back("progress:" + m.LocalizationKey);
    });
    broker.Subscribe<game::ManagersInitializedMessage>(
        this, [](const game::ManagersInitializedMessage&) { support::ManagerJournal().push_back("initialized"); });
  }
  void TearDown() override {
    orchestrator.reset();
    registry.Clear();
    while (!scopes.empty()) scopes.pop_back();  // newest stand-in first
    support::ResetManagerDoubles();
    EngineTest::TearDown();
  }

  // A row for double T under `name` (a string literal).
  template <class T>
  void Row(const char* name, int32_t priority, bool autoInitialize = true, bool essential = true) {
    scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<T>{}, name));
    rows.emplace_back(name, priority, "System", autoInitialize, essential,
                      std::is_base_of_v<engine::Component, T>);
  }

  void Create() {
    game::ManagerFactory().CreateAll(root->transform(), registry, rows);
    orchestrator = std::make_unique<game::ManagerLifecycleOrchestrator>(&registry, &broker, rows);
    orchestrator->SetPopups(popups);
  }

  engine::Task<> Start() {
    return orchestrator->InitializeAllAsync(
        [](const std::string& scene) { support::ManagerJournal().push_back("scene:" + scene); });
  }

  bool Logged(const std::string& text) const { return HasLog(engine::LogLevel::Error, text); }

  engine::GameObject* root = nullptr;
  game::ManagerRegistry registry;
  pellum::MessageBrokerService broker;
  std::vector<Definition> rows;
  std::vector<std::unique_ptr<support::ScopedManagerType>> scopes;
  game::ManagerLifecycleOrchestrator::Popups popups = game::ManagerLifecycleOrchestrator::DefaultPopups();
  std::unique_ptr<game::ManagerLifecycleOrchestrator> orchestrator;
};

}  // namespace coretest
