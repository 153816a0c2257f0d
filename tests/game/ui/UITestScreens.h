#pragma once
// Screens and fixtures shared by the UI core's tests.

#include <cstdint>
#include <string>

#include <functional>
#include <span>
#include <typeindex>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "game/services/audio/AudioUtils.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/core/messages/AppMessages.h"
#include "game/ui/core/UIBase.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"

namespace test_ui {

// An engine runtime with a message broker bound in the installer; counts popup-closed notices.
class BrokerTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    game::AudioUtils::ResetForTests();  // sounds go to this test's broker, not an earlier one's
    broker.Subscribe<game::RewardPopupClosedMessage>(
        this, std::function<void(const game::RewardPopupClosedMessage&)>(
                  [this](const game::RewardPopupClosedMessage&) { ++popupClosedNotices; }));
  }
  void TearDown() override {
    broker.UnsubscribeAll(this);
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    game::AudioUtils::ResetForTests();
    EngineTest::TearDown();
  }

  pellum::MessageBrokerService broker;
  int32_t popupClosedNotices = 0;
};

class PlainScreen : public game::UIBase {};

// Counts its hooks.
class CountingScreen : public game::UIBase {
 public:
  int32_t created = 0;
  int32_t openedCalls = 0;
  int32_t openedAsyncRuns = 0;
  int32_t showWhileOpenCalls = 0;
  int32_t closedCalls = 0;
  int32_t openedFrame = -1;
  int32_t lastClosedParamCount = -1;
  game::UIParams lastParam;

  void Opened(const game::UIParams& param) override {
    ++openedCalls;
    openedFrame = engine::Time::frameCount();
    lastParam = param;
    UIBase::Opened(param);
  }
  engine::Task<> OpenedAsync(game::UIParams param) override {
    ++openedAsyncRuns;
    co_await UIBase::OpenedAsync(std::move(param));
  }
  void OnShowWhileOpen(const game::UIParams& param) override {
    ++showWhileOpenCalls;
    lastParam = param;
  }
  void Closed(const game::UIParams& param) override {
    ++closedCalls;
    lastClosedParamCount = static_cast<int32_t>(param.size());
    UIBase::Closed(param);
  }

 protected:
  void OnCreate() override {
    UIBase::OnCreate();
    ++created;
  }
};

// A counting screen that puts itself on one layer in its creation hook.
template <int32_t Layer>
class LayerScreen : public CountingScreen {
 protected:
  void OnCreate() override {
    CountingScreen::OnCreate();
    uiPosition = static_cast<game::eUIPosition>(Layer);
  }
};

// A root object with the resource, UI and toast managers only, initialised; the popup-closed
// notices of the root's broker are counted.
class ManagersTest : public support::EngineTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"ToastManager", 180, "System", true, true},
  };

  // The rows the root starts with; a fixture may add managers of its own.
  virtual std::span<const game::ManagerFactory::ManagerDefinition> Rows() const { return ROWS; }

  void SetUp() override {
    EngineTest::SetUp();
    // The audio helpers keep the broker they first found: this run's managers bring their own.
    game::AudioUtils::ResetForTests();
    game::AnalyticsServices::Recorder().Clear();
    game::Managers::SetManagerDefinitions(Rows());
    engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
    // Start-up has run when the root's start task has completed (the toast records included).
    ASSERT_TRUE(RunUntil([] {
      engine::Task<> start = game::Managers::Instance()->StartTask();
      return start.IsValid() && start.IsCompleted();
    }));
    ASSERT_TRUE(ui().CanvasesInitialized());
    pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->Subscribe<game::RewardPopupClosedMessage>(
        this, std::function<void(const game::RewardPopupClosedMessage&)>(
                  [this](const game::RewardPopupClosedMessage&) { ++popupClosedNotices; }));
    ClearLogs();
  }
  void TearDown() override {
    game::Managers::SetManagerDefinitions({});
    game::AnalyticsServices::Recorder().Clear();
    EngineTest::TearDown();
    game::AudioUtils::ResetForTests();
  }


 public:
  game::UIManager& ui() { return *game::FindRootManager<game::UIManager>(); }
  void RunTestFrames(int32_t n) { RunFrames(n); }
  int32_t Frame() const { return engine::Time::frameCount(); }
  engine::Transform* Canvas(game::eUIPosition p) { return ui().GetCanvasParent(static_cast<int32_t>(p)); }

  // Registers the template "UI/<T>": a rectangle with the screen; configure sets it up.
  template <class T>
  static void RegisterScreen(std::function<void(T&)> configure = {}, bool storedInactive = false) {
    engine::Templates::Register("UI/" + game::UIManager::TypeName(typeid(T)),
                                [configure, storedInactive](engine::GameObject& root) {
                                  root.AddComponent<engine::RectTransform>();
                                  T* screen = root.AddComponent<T>();
                                  if (configure) configure(*screen);
                                  if (storedInactive) root.SetActive(false);
                                });
  }
  // Live screen objects of exactly type T, inactive ones included.
  template <class T>
  static size_t LiveScreens() {
    size_t n = 0;
    for (T* s : engine::Object::FindObjectsOfType<T>(true))
      if (std::type_index(typeid(*s)) == std::type_index(typeid(T)) && !s->gameObject()->IsDestroyPending()) ++n;
    return n;
  }
  static size_t ScreenViews(const std::string& name) {
    size_t n = 0;
    for (const auto& e : game::AnalyticsServices::Recorder().analyticsEvents)
      if (e.name == "ui_screen_view")
        for (const auto& [key, value] : e.parameters)
          if (key == "screen_name" && value == name) ++n;
    return n;
  }

  int32_t popupClosedNotices = 0;
};

}  // namespace test_ui
