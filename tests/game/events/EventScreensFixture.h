#pragma once
// The event screens on the UI root of the managers fixture: a service locator of the test's own
// holding the root's UI and toast managers, a wallet, and the server clock the test sets.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "EventsFixture.h"
#include "game/core/messages/AudioMessages.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/audio/AudioUtils.h"
#include "pellum/services/IMessageBrokerService.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace test_events {

class EventScreensTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    wallet = std::make_shared<game::CurrencyManager>();
    locator.Put<game::CurrencyManager>(wallet.get());
  }
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(3);
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    game::EventKindTable::UnbindAll();
    wallet.reset();
    ManagersTest::TearDown();
  }

  template <class T>
  void Await(engine::Task<T> task) {
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
  }
  game::RewardClaimPopupUI* Popup() {
    return dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
  }
  // Frames of 1/60 s until the reward popup is open; false after `seconds`.
  bool RunUntilPopup(float seconds) {
    return RunUntil([this] { return Popup() != nullptr; }, static_cast<int32_t>(seconds * 60.0f));
  }
  void ClosePopup() {
    ui().Hide<game::RewardClaimPopupUI>();
    RunFrames(4);
  }
  // How many button clicks `action` plays.
  int32_t ClicksOf(const std::function<void()>& action) {
    int32_t clicks = 0;
    auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
    broker->Subscribe<game::PlaySFXMessage>(&clicks, [&clicks](const game::PlaySFXMessage& played) {
      if (played.AudioPath == game::AudioUtils::BUTTON_CLICK) ++clicks;
    });
    action();
    broker->Unsubscribe<game::PlaySFXMessage>(&clicks);
    return clicks;
  }

  test_meta::TestLocator locator;
  std::shared_ptr<game::CurrencyManager> wallet;
  FakeSeasonSource clockSource;
  game::SeasonClock::ScopedSource scopedClock{&clockSource};

 private:
  game::IServiceLocator* _rootLocator = nullptr;
};

}  // namespace test_events
