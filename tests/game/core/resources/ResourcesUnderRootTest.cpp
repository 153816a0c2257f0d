// Sprite loads, currency icons and the server's texts as they work under the root object, with
// the resource, currency and balance-data managers created from their table rows.

#include <gtest/gtest.h>

#include "game/core/localization/LocalizationFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/managers/Managers.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/BalanceDataManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/server/ServerManager.h"
#include "support/ManagerDoubles.h"

namespace game {
namespace {

// SetUp passes three of these names again when it registers types, so a row and its registration
// must keep the same spelling. ResourceManager has a row here but no registration in this fixture.
constexpr ManagerFactory::ManagerDefinition kRows[] = {
    {"ResourceManager", 100, "System", true, true},
    {"ServerManager", 165, "System", true, true},
    {"BalanceDataManager", 171, "System", true, true, false},
    {"CurrencyManager", 295, "Lobby", true, true, false},
};

// Builds a currency row in code, so a test can choose its icon path and scale, including the odd
// ones: an empty path, a zero or a negative scale.
std::shared_ptr<CurrencyDataSO> Currency(ECurrencyType type, std::string iconPath, float iconScale) {
  auto row = std::make_shared<CurrencyDataSO>();
  row->currencyType = type;
  row->iconPath = std::move(iconPath);
  row->iconScale = iconScale;
  return row;
}

// Leaves the root uncreated after SetUp, because two of the tests first check what the utilities
// do without one. A test calls CreateRoot when it wants the managers.
class ResourcesUnderRootTest : public LocalizationFixture {
 protected:
  void SetUp() override {
    LocalizationFixture::SetUp();
    support::ResetManagerDoubles();
    // The definitions and the type registrations have to be in place before CreateRoot, since the
    // root makes its managers from them.
    Managers::SetManagerDefinitions(kRows);
    scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<BalanceDataManager>{},
                                                                  "BalanceDataManager"));
    // The offline double is registered under the real manager's name, so the "ServerManager" row
    // yields the double.
    scopes.push_back(
        std::make_unique<support::ScopedManagerType>(std::type_identity<support::OfflineServerManager>{}, "ServerManager"));
    scopes.push_back(
        std::make_unique<support::ScopedManagerType>(std::type_identity<CurrencyManager>{}, "CurrencyManager"));
  }
  // Undoes SetUp backwards. The runtime goes first, while the manager types are still registered
  // and the database member is still alive; then the rows are emptied and the scopes released from
  // the back, last registered first. Clearing the vector in one call would not promise that order.
  void TearDown() override {
    DestroyRuntime();
    Managers::SetManagerDefinitions({});
    while (!scopes.empty()) scopes.pop_back();
    support::ResetManagerDoubles();
    LocalizationFixture::TearDown();
  }

  // Uses EXPECT and a null check because the fatal ASSERT macros need a function returning void.
  // The database is set here, before the test asks for any sprite.
  Managers* CreateRoot() {
    root = engine::GameObject::Create("Managers")->AddComponent<Managers>();
    resources = root->GetManager<ResourceManager>();
    EXPECT_NE(resources, nullptr);
    if (resources) resources->UseAssetDatabase(&database);
    return root;
  }

  // Returns the same pointer it registers, so a test can compare identity and not just check that
  // something was loaded.
  std::shared_ptr<engine::Sprite> AddSprite(const std::string& path) {
    auto sprite = std::make_shared<engine::Sprite>(7, 16, 16);
    database.Add(path, sprite);
    return sprite;
  }

  engine::AssetDatabase database{temp() / "assets"};
  // These two pointers own nothing. They stay null until CreateRoot and must not be used after
  // DestroyRuntime.
  Managers* root = nullptr;
  ResourceManager* resources = nullptr;
  std::vector<std::unique_ptr<support::ScopedManagerType>> scopes;
};

TEST_F(ResourcesUnderRootTest, SpriteLoadersGoThroughTheResourceCache) {
  EXPECT_EQ(ResourceUtility::LoadSprite("Sprites/Units/Marine"), nullptr);  // no root object yet
  CreateRoot();
  auto marine = AddSprite("Sprites/Units/Marine");
  AddSprite("Sprites/HordeTier/icon_dungeon million_bronze");
  // The skin id appears twice in the path, as the folder and as the start of the file name, so
  // "marine_a" leads to "marine_a/marine_a_full".
  AddSprite("Sprites/Skin/Unit/marine_a/marine_a_full");
  EXPECT_EQ(ResourceUtility::GetUnitImage(EUnitType::Marine), marine);
  // The load through GetUnitImage left the sprite in the manager's cache under its plain path.
  EXPECT_EQ(resources->GetCachedResource<engine::Sprite>("Sprites/Units/Marine"), marine);
  // None resolves to the bronze icon, the one tier sprite registered above.
  EXPECT_NE(ResourceUtility::GetTierSprite(ETierType::None), nullptr);
  EXPECT_NE(ResourceUtility::GetUnitSkinIdle("marine_a"), nullptr);
  // Ids from tables or the server cannot lead a path out of the asset root.
  EXPECT_EQ(ResourceUtility::GetUnitSkinIdle("../../../../etc/passwd"), nullptr);
  // The id before climbs out with parent steps, this one begins like an absolute path. Both give
  // null, and the refusal is logged as a warning.
  EXPECT_EQ(ResourceUtility::GetVordanSkinIcon("/etc/passwd"), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "refused asset path"));
}

TEST_F(ResourcesUnderRootTest, CurrencyIconsAndTheirScale) {
  auto* image = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
  ResourceUtility::ApplyCurrencyIconScale(image, ECurrencyType::Gold);  // no root: scale 1
  EXPECT_EQ(image->transform()->localScale(), (engine::Vector2{1, 1}));
  EXPECT_EQ(ResourceUtility::GetCurrencyIcon(ECurrencyType::Gold), nullptr);

  CreateRoot();
  auto* currencies = root->GetManager<CurrencyManager>();
  ASSERT_NE(currencies, nullptr);
  auto gold = Currency(ECurrencyType::Gold, "Sprites/Currency/Gold_Icon", 2.5f);
  auto gem = Currency(ECurrencyType::Gem, "Sprites/Currency/Gem_Icon", 0.0f);
  auto secondGold = Currency(ECurrencyType::Gold, "Sprites/Other", 9.0f);
  auto exp = Currency(ECurrencyType::EXP, "", 1.0f);
  // Order matters: gold stands before secondGold, and the lookup takes the first row of a type, so
  // neither "Sprites/Other" nor scale 9 may show up below.
  currencies->SetCurrencyData({gold, gem, secondGold, exp});
  auto goldSprite = AddSprite("Sprites/Currency/Gold_Icon");
  // The sprites a type's own name would give: a type without a row, or a row naming no icon,
  // still shows nothing.
  AddSprite("Sprites/Currency/Stamina_Icon");
  AddSprite("Sprites/Currency/EXP_Icon");

  EXPECT_EQ(ResourceUtility::GetCurrencyIcon(ECurrencyType::Gold), goldSprite);  // the first row of the type
  EXPECT_EQ(ResourceUtility::GetCurrencyIcon(ECurrencyType::Gem), nullptr);      // row, but no sprite
  EXPECT_EQ(ResourceUtility::GetCurrencyIcon(ECurrencyType::Stamina), nullptr);  // no row
  EXPECT_EQ(ResourceUtility::GetCurrencyIcon(ECurrencyType::EXP), nullptr);      // row naming no icon

  // A scale of 0 in a row and a missing row both count as 1. The same image is used throughout, so
  // Gem coming after Gold also shows that the earlier 2.5 is replaced and not left standing.
  const struct {
    ECurrencyType type;
    float scale;
  } cases[] = {{ECurrencyType::Gold, 2.5f}, {ECurrencyType::Gem, 1.0f}, {ECurrencyType::Stamina, 1.0f}};
  for (const auto& c : cases) {
    ResourceUtility::ApplyCurrencyIconScale(image, c.type);
    EXPECT_EQ(image->transform()->localScale(), (engine::Vector2{c.scale, c.scale}));
  }
  const auto negative = Currency(ECurrencyType::Gem, "", -3.0f);
  // This overload takes the row itself and needs no lookup. A scale of -3 falls back to 1 just as
  // 0 does.
  ResourceUtility::ApplyCurrencyIconScale(image, negative.get());
  EXPECT_EQ(image->transform()->localScale(), (engine::Vector2{1, 1}));
  ResourceUtility::ApplyCurrencyIconScale(nullptr, gold.get());  // no image: nothing happens
}

TEST_F(ResourcesUnderRootTest, ServerTextsFollowEveryLocaleChangeWhileTheBalanceManagerLives) {
  SaveLocale("ko");
  SelectLocale("ko");
  CreateRoot();
  auto* balance = root->GetManager<BalanceDataManager>();
  ASSERT_NE(balance, nullptr);
  // The outer keys are locales and the inner ones text keys. The data is cached before
  // initialisation has finished, which is when the section of the current locale is laid over the
  // tables.
  balance->CacheBalanceData("LocalizationData",
                            R"({"en":{"unit_name_0":"Space Marine"},"ko":{"unit_name_0":"해병"}})");
  ASSERT_TRUE(RunUntil([&] { return balance->IsInitialized(); }, 120));
  EXPECT_EQ(LocalizationManager::GetLocalizedText("unit_name_0"), "해병");  // laid over at initialisation

  SelectLocale("en");
  EXPECT_EQ(LocalizationManager::GetLocalizedText("unit_name_0"), "Space Marine");  // the new locale's section

  balance->Cleanup();
  // The new Korean text differs from the first one, so the check below can tell them apart: the
  // text laid over earlier stays in place and the newly cached one is not applied.
  balance->CacheBalanceData("LocalizationData", R"({"ko":{"unit_name_0":"마린 병사"}})");
  SelectLocale("ko");
  EXPECT_EQ(LocalizationManager::GetLocalizedText("unit_name_0"), "해병");  // no handler after cleanup
}

}  // namespace
}  // namespace game
