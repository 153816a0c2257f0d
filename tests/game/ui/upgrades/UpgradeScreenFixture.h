#pragma once
// The upgrade screens on the shipped tables: the UI core of the root object, and in a locator of
// the test's own the unit and hero upgrade managers, the content unlocks and a test wallet that
// records the shortage popups it would open. The screens are the built-in layouts.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/upgrades/UpgradeDataHelper.h"
#include "game/meta/upgrades/ui/UpgradeScreenTemplates.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace test_ui {

// A wallet whose shortage popups and saves are recorded instead of made.
class RecordingWallet final : public game::CurrencyManager {
 public:
  std::vector<std::pair<game::ECurrencyType, int32_t>> shortages;  // (currency, required)
  int32_t currencySaves = 0;  // the wallet's saves (none reach a store here)
  void ShowShortagePopup(game::ECurrencyType type, int32_t, int32_t required) override {
    shortages.emplace_back(type, required);
  }
  engine::Task<> SaveCurrencyDataAsync() override {
    ++currencySaves;
    co_return;
  }
};

class UpgradeScreenTest : public ManagersTest {
 protected:
  // A screen's own currency bar: laid out, shown and bound to exactly these currencies.
  static void ExpectCurrencyBar(const engine::Ref<game::TopCurrencyBoxComponent>& ref, const std::vector<game::ECurrencyType>& types) {
    game::TopCurrencyBoxComponent* bar = ref.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
    EXPECT_EQ(bar->GetActiveTypes(), types);
  }
  void SetUp() override {
    game::AudioUtils::ResetForTests();
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    game::UpgradeScreenTemplates::RegisterAll();
    shipped.emplace(VORDAN_ASSETS_DIR);
    resources = engine::GameObject::Create("ShippedResources")->AddComponent<game::ResourceManager>();
    resources->UseAssetDatabase(&*shipped);
    game::UpgradeDataHelper::ResetMappingForTests(&*shipped);
    game::VordanUpgradeManager::UseTableDatabaseForTests(&*shipped);
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    locator.Put<game::ResourceManager>(resources);
    wallet = Own<RecordingWallet, game::CurrencyManager>();
    // The shipped currencies, each balance beside its currency's icon as the game draws it.
    wallet->LoadCurrencySettings();
    int32_t iconId = 700;
    for (game::ECurrencyType type : {game::ECurrencyType::Gold, game::ECurrencyType::Gem, game::ECurrencyType::MarineKit,
                                     game::ECurrencyType::Stamina})
      if (auto row = wallet->GetCurrencyData(type); row != nullptr && !row->iconPath.empty())
        engine::AssetDatabase::Default().Add(row->iconPath, std::make_shared<engine::Sprite>(iconId++, 8, 8));
    unlocks = Own<game::ContentUnlockManager>();
    units = Own<game::UnitUpgradeManager>();
    hero = Own<game::HeroUpgradeManager>();
    ASSERT_TRUE(Init(*units));
    ASSERT_TRUE(Init(*hero));
  }
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(3);
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    owned.clear();
    game::UpgradeDataHelper::ResetMappingForTests();
    game::VordanUpgradeManager::UseTableDatabaseForTests(nullptr);
    ManagersTest::TearDown();
    engine::AssetDatabase::Default().ClearCache();
    game::AudioUtils::ResetForTests();
  }

  template <class T, class As = T>
  T* Own() {
    auto manager = std::make_shared<T>();
    owned.push_back(manager);
    locator.Put<As>(manager.get());
    return manager.get();
  }
  template <class T>
  bool Init(T& manager) {
    engine::Task<> init = manager.InitializeAsync();
    RunUntil([&] { return init.IsCompleted(); }, 60);
    return init.IsSucceeded();
  }
  template <class T>
  T Await(engine::Task<T> task) {
    RunUntil([&] { return task.IsCompleted(); }, 120);
    return task.GetResult();
  }
  void Await(engine::Task<> task) { RunUntil([&] { return task.IsCompleted(); }, 120); }
  // The text of the element at the slash path under root ("" when it is missing).
  static std::string TextAt(engine::GameObject* root, const std::string& path) {
    engine::Transform* found = root != nullptr ? root->transform()->Find(path) : nullptr;
    if (found == nullptr) return "";
    auto* text = found->GetComponent<engine::Text>();
    if (text == nullptr) text = found->GetComponentInChildren<engine::Text>(true);
    return text != nullptr ? text->text() : "";
  }
  std::string LastToast() {
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText ? view->messageText->text() : "";
  }

  test_meta::TestLocator locator;
  game::IServiceLocator* _rootLocator = nullptr;
  std::optional<engine::AssetDatabase> shipped;
  game::ResourceManager* resources = nullptr;
  std::vector<std::shared_ptr<game::IBaseManager>> owned;
  RecordingWallet* wallet = nullptr;
  game::ContentUnlockManager* unlocks = nullptr;
  game::UnitUpgradeManager* units = nullptr;
  game::HeroUpgradeManager* hero = nullptr;
};

// The skin tabs (unit and Vordan): a wallet top-up, the toasts shown frame by frame, and what a
// player sees of a button (shown, its label, its red dot).
class SkinTabTest : public UpgradeScreenTest {
 protected:
  void Grant(game::ECurrencyType type, int32_t amount) { wallet->SetCurrency(type, wallet->GetCurrency(type) + amount); }
  // Runs frame by frame, keeping every toast text shown.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      if (std::string shown = LastToast(); !shown.empty() && (toasts.empty() || toasts.back() != shown)) toasts.push_back(shown);
    }
  }
  static std::string Localized(std::string_view key) { return game::LocalizationManager::GetLocalizedText(key); }
  bool Toasted(const std::string& text) const { return std::find(toasts.begin(), toasts.end(), text) != toasts.end(); }
  static std::string Label(const engine::Ref<engine::Button>& button) {
    auto* text = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text != nullptr ? text->text() : "";
  }
  static bool Shown(const engine::Ref<engine::Button>& button) { return button && button->gameObject()->activeInHierarchy(); }
  static bool Dot(const engine::Ref<engine::Button>& button) {
    auto* dot = button ? button->GetComponentInChildren<game::RedDotComponent>(true) : nullptr;
    return dot != nullptr && dot->IsActive();
  }

  std::vector<std::string> toasts;
};

}  // namespace test_ui
