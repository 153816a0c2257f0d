#pragma once
// The skin managers over the shipped skin tables: the gear fixture's wallet, resources, equipment
// and chips, plus a hero-skin manager and a unit-skin manager (scene components) started on the
// manual clock, both stamping unlocks with a fixed server instant unless a test unsyncs it.

#include <initializer_list>
#include <memory>
#include <optional>

#include "engine/object/GameObject.h"
#include "engine/util/DateTime.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/meta/GearFixture.h"
#include "game/meta/shops/ShopManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"

namespace test_meta {

// The shipped content: two Archon hero skins (ranks 1001-1005 and 1011-1015), their paired weapon
// skins (id + 1000), an Archon unit skin (3001-3005, Spawn) and a Turret one (3011-3015, Card).
inline constexpr int32_t kHeroA = 1001;  // MultiAttackEveryFourth, skill value 1 at rank 1
inline constexpr int32_t kHeroB = 1011;  // SpecialAttackOnHit
inline constexpr int32_t kWeaponA = 2001;
inline constexpr int32_t kWeaponB = 2011;
inline constexpr const char* kArchonSkin = "archon_legendary_a";
inline constexpr const char* kTurretSkin = "turret_legendary_a";

class SkinTest : public GearTest {
 protected:
  void SetUp() override {
    GearTest::SetUp();
    clockNow = engine::DateTime(2026, 12, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
  }
  void TearDown() override {
    for (engine::GameObject* object : {skinObject, unitSkinObject})
      if (object != nullptr) engine::Object::DestroyImmediate(object);
    GearTest::TearDown();
  }
  game::SkinManager& StartSkins() {
    skinObject = engine::GameObject::Create("SkinManager");
    skins = skinObject->AddComponent<game::SkinManager>();
    skins->UseClockForTests([this] { return clockNow; });
    locator.Put<game::SkinManager>(skins);
    EXPECT_TRUE(Start(*skins));
    return *skins;
  }
  game::UnitSkinManager& StartUnitSkins() {
    unitSkinObject = engine::GameObject::Create("UnitSkinManager");
    unitSkins = unitSkinObject->AddComponent<game::UnitSkinManager>();
    unitSkins->UseClockForTests([this] { return clockNow; });
    locator.Put<game::UnitSkinManager>(unitSkins);
    EXPECT_TRUE(Start(*unitSkins));
    return *unitSkins;
  }
  void Grant(ECurrencyType type, int32_t amount) { ASSERT_TRUE(wallet->ModifyCurrency(type, amount, false, false, "Test")); }
  bool UnlockHero(int32_t id) { return Await(skins->UnlockSkinAsync(id)); }
  // A shop whose only selection box (boxId, group boxId * 10) offers the currencies in order.
  static std::shared_ptr<game::ShopManager> ShopWithSkinBox(int32_t boxId, std::initializer_list<game::ECurrencyType> offers) {
    auto shop = std::make_shared<game::ShopManager>();
    auto box = std::make_shared<game::SelectionBoxDataSO>();
    box->boxId = boxId;
    box->groupId = boxId * 10;
    std::vector<game::ShopManager::EntryPtr> entries;
    int32_t index = 0;
    for (game::ECurrencyType currency : offers) {
      auto entry = std::make_shared<game::SelectionBoxGroupDataSO>();
      entry->index = ++index;
      entry->groupId = box->groupId;
      entry->order = index;
      entry->currencyType = currency;
      entries.push_back(entry);
    }
    shop->SetSelectionRowsForTests({box}, entries);
    return shop;
  }

  std::optional<engine::DateTime> clockNow;
  engine::GameObject* skinObject = nullptr;
  engine::GameObject* unitSkinObject = nullptr;
  game::SkinManager* skins = nullptr;
  game::UnitSkinManager* unitSkins = nullptr;
};

}  // namespace test_meta
