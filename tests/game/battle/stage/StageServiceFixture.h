#pragma once
// The neighbourhood of a mode's play-service test: a bound broker, the scripted enemy manager
// behind the service locator, a recording context over the test's waves, and the journal they
// share (see StageFlowDoubles.h for its lines).

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/battle/stage/StageFlowDoubles.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"

namespace game::testing {

template <class Context = RecordingContext>
class StageServiceTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    enemies = engine::GameObject::Create("EnemyManager")->AddComponent<ScriptedEnemyManager>();
    enemies->journal = &journal;
    locator.managers[typeid(EnemyManager)] = enemies;
    pellum::MainInstaller::Bind<IServiceLocator>(&locator);
    context.journal = &journal;
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    EngineTest::TearDown();
  }
  // The journal lines that start with the prefix, and how many there are.
  std::vector<std::string> Lines(const std::string& prefix) const {
    std::vector<std::string> out;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(out),
                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    return out;
  }
  size_t Count(const std::string& prefix) const { return Lines(prefix).size(); }

  pellum::MessageBrokerService broker;
  std::vector<std::string> journal;
  MapLocator locator;
  Context context;
  ScriptedEnemyManager* enemies = nullptr;
};

}  // namespace game::testing
