#pragma once
// The social screens against the loopback peer: a logged-in guest with a save store and a wallet
// started as the game starts them (the stored currency applied), the toast manager and the
// built-in layouts of the shared widgets and the social screens.

#include <memory>
#include <string>

#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/CurrencySaveFields.h"
#include "game/save/SaveDataManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/SocialScreenTemplates.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace test_social {

class SocialPeerTest : public test_meta::PeerAccountTest {
 protected:
  void SetUp() override {
    PeerAccountTest::SetUp();
    // The sound helpers keep the broker of the test that ran first otherwise.
    game::AudioUtils::ResetForTests();
    game::WidgetTemplates::RegisterAll();
    game::SocialScreenTemplates::RegisterAll();
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
  }
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(3);
    if (wallet) wallet->Cleanup();
    if (store && store->IsInitialized()) store->Cleanup();
    wallet.reset();
    store.reset();
    PeerAccountTest::TearDown();
    game::AudioUtils::ResetForTests();
  }

  // Logs in as the device's guest and starts the store and the wallet on the stored records.
  void StartPlayer() {
    LogIn();
    store = std::make_shared<game::SaveDataManager>();
    store->UseServerManager(server);
    locator.Put<game::SaveDataManager>(store.get());
    engine::Task<> storeInit = store->InitializeAsync();
    ASSERT_TRUE(PumpWithWorker([&] { return storeInit.IsCompleted(); }));
    ASSERT_TRUE(storeInit.IsSucceeded());
    if (server->IsNewAccount()) {
      engine::Task<bool> first = store->SaveNewAccountInitialDataAsync();
      ASSERT_TRUE(Pump([&] { return first.IsCompleted(); }));
    }
    wallet = std::make_shared<game::CurrencyManager>();
    locator.Put<game::CurrencyManager>(wallet.get());
    engine::Task<> walletInit = wallet->InitializeAsync();
    ASSERT_TRUE(Pump([&] { return walletInit.IsCompleted(); }));
    if (auto record = store->CachedRecord(game::ESaveDataType::Currency).As<game::CurrencySaveDataType>()) {
      for (const auto& field : game::CurrencySaveFields()) wallet->SetCurrency(field.type, record.get()->*field.member);
    }
    wallet->MarkServerDataApplied();
  }

  // Taps the element's centre through the event system.
  void Tap(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(go));
    RunFrame();
  }
  // Types into the focused field as a keyboard does (applied in the next frame).
  void Type(const std::string& text) {
    engine::Input::QueueTextInput(text);
    RunFrame();
  }
  // The toast shown last: a toast opens over a frame or two, so those frames run first.
  std::string LastToast() {
    RunFrames(2);
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText ? view->messageText->text() : "";
  }
  static std::string Text(std::string_view key) {
    return game::LocalizationManager::GetLocalizedText(game::LocalizationManager::DEFAULT_TABLE, key);
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::CurrencyManager> wallet;
};

}  // namespace test_social
