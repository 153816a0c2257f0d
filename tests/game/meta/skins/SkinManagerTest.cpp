// The hero and weapon skin manager over the shipped tables: payments of unlocks and rank-ups,
// the unsynced clock, the rank-5 redirect, wearing across rank-ups, skill placement and its
// migration, the bonus sums the battle reads and the Archon's reading of its placed skills.

#include <gtest/gtest.h>

#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/meta/skins/SkinFixture.h"
#include "game/modes/ark/ArkManager.h"
#include "support/TempDir.h"

namespace {

using game::ECurrencyType;
using game::ESkinType;
using game::EUnitType;
using test_meta::kHeroA;
using test_meta::kHeroB;
using test_meta::kWeaponA;

// Starts only the hero and weapon manager; the unit skin manager stays absent in these tests.
class SkinManagerTest : public test_meta::SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    StartSkins();
  }
};

// A rank-up is paid in full with the currency the caller names. It never falls back on the other
// one or splits the price between them.
TEST_F(SkinManagerTest, UnlockAndRankUpPayWithOneCurrencyOnly) {
  struct Case {
    const char* name;
    int32_t own;       // marine_legendary_a held before the rank-up (after the unlock)
    int32_t material;  // rankup_marine_legendary held
    ECurrencyType pay;
    bool ranked;
    int32_t ownAfter;
    int32_t materialAfter;
  };
  const Case cases[] = {
      {"own currency", 3, 25, ECurrencyType::marine_legendary_a, true, 2, 25},
      {"special material", 3, 25, ECurrencyType::rankup_marine_legendary, true, 3, 15},
      {"material short", 3, 9, ECurrencyType::rankup_marine_legendary, false, 3, 9},
      {"own short", 0, 25, ECurrencyType::marine_legendary_a, false, 0, 25},
      {"neither offered", 3, 25, ECurrencyType::Gem, false, 3, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty record clears the unlocked skins, so each case starts from nothing although they
    // share one manager.
    Await(skins->LoadFromSaveRecordAsync(std::make_shared<game::SkinsSaveDataType>()));
    // The wallet is emptied by taking away its own balance, since the cases share it as well.
    wallet->ModifyCurrency(ECurrencyType::marine_legendary_a, -wallet->GetCurrency(ECurrencyType::marine_legendary_a));
    wallet->ModifyCurrency(ECurrencyType::rankup_marine_legendary, -wallet->GetCurrency(ECurrencyType::rankup_marine_legendary));
    // The unlock always costs 1 of the skin's own currency.
    Grant(ECurrencyType::marine_legendary_a, 1 + c.own);
    ASSERT_TRUE(UnlockHero(kHeroA));
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::marine_legendary_a), c.own);
    if (c.material > 0) Grant(ECurrencyType::rankup_marine_legendary, c.material);
    // True when either price can be met, so it does not promise that a given currency will do. In
    // "material short" the 3 own currency make it true, yet paying with 9 of the special material
    // fails because the price is 10.
    EXPECT_EQ(skins->CanRankUpSkin(kHeroA), c.own >= 1 || c.material >= 10);
    EXPECT_EQ(Await(skins->RankUpSkinAsync(kHeroA, c.pay)), c.ranked);
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::marine_legendary_a), c.ownAfter);
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::rankup_marine_legendary), c.materialAfter);
    // Each rank is a row of its own, with ids that follow each other, and a rank-up moves from
    // 1001 to 1002. A row that is not unlocked reports rank 0.
    EXPECT_EQ(skins->GetSkinRank(kHeroA + 1), c.ranked ? 2 : 0);
    // The old row stops counting as unlocked once it is ranked past, so a skin holds one row at a
    // time.
    EXPECT_EQ(skins->IsSkinUnlocked(kHeroA), !c.ranked);
  }
  // Nothing held: the unlock is refused and nothing is spent.
  Await(skins->LoadFromSaveRecordAsync(std::make_shared<game::SkinsSaveDataType>()));
  wallet->ModifyCurrency(ECurrencyType::marine_legendary_a, -wallet->GetCurrency(ECurrencyType::marine_legendary_a));
  EXPECT_FALSE(UnlockHero(kHeroA));
  // An id that is in no table is refused in the same way as an unlock that cannot be paid for.
  EXPECT_FALSE(UnlockHero(999));
}

// The unlock is stamped with the server clock and refused without it; a rank-up takes the device's.
TEST_F(SkinManagerTest, AnUnsyncedClockRefusesAnUnlockWithoutSpendingButNotARankUp) {
  Grant(ECurrencyType::marine_legendary_a, 3);
  // An empty optional stands for a clock not yet synced with the server.
  clockNow.reset();
  EXPECT_FALSE(UnlockHero(kHeroA));
  // The full 3 remain, so a refused unlock costs nothing.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::marine_legendary_a), 3);
  EXPECT_FALSE(skins->IsSkinUnlocked(kHeroA));

  clockNow = engine::DateTime(2026, 12, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
  ASSERT_TRUE(UnlockHero(kHeroA));
  clockNow.reset();
  EXPECT_TRUE(Await(skins->RankUpSkinAsync(kHeroA, ECurrencyType::marine_legendary_a)));
  // Of the 3 held, the unlock took 1 and the first rank-up 1.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::marine_legendary_a), 1);
  EXPECT_EQ(skins->GetSkinRank(kHeroA + 1), 2);
}

TEST_F(SkinManagerTest, RankFiveMovesTheSkinCurrencyAndRedirectsLaterGainsAlsoAfterARestart) {
  // The unlock costs 1 and the four rank-ups cost 1, 2, 3 and 4, together 11 of the 51 granted.
  // The other 40 are there to be moved at rank 5.
  Grant(ECurrencyType::marine_legendary_a, 1 + 1 + 2 + 3 + 4 + 40);
  ASSERT_TRUE(UnlockHero(kHeroA));
  ASSERT_TRUE(Await(skins->EquipSkinAsync(kHeroA)));
  int32_t id = kHeroA;
  // The rank reached so far is also the price of the next one, and the id moves on by one with
  // each step.
  for (int32_t rank = 1; rank < 5; ++rank) {
    ASSERT_TRUE(Await(skins->RankUpSkinAsync(id, ECurrencyType::marine_legendary_a))) << rank;
    ++id;
    // A rank-up leaves what is worn alone: the worn id still names the first row.
    EXPECT_EQ(skins->EquippedHeroSkinID(), kHeroA);
    // The comparison is by exact id, so the new rank's row does not count as worn while the stored
    // id is still 1001.
    EXPECT_FALSE(skins->IsEquipped(id, ESkinType::Hero));
  }
  EXPECT_EQ(skins->GetSkinRank(kHeroA + 4), 5);
  EXPECT_FALSE(skins->CanRankUpSkin(kHeroA + 4));
  ECurrencyType t1, t2;
  // Both amounts start at 7 so that a sum of 0 proves the failed call cleared them.
  int32_t c1 = 7, c2 = 7;
  EXPECT_FALSE(skins->TryGetRankUpCosts(kHeroA + 4, t1, c1, t2, c2));
  EXPECT_EQ(t1, ECurrencyType::None);
  EXPECT_EQ(c1 + c2, 0);
  EXPECT_FALSE(Await(skins->RankUpSkinAsync(kHeroA + 4, ECurrencyType::marine_legendary_a)));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::marine_legendary_a), 0);
  // On reaching the last rank the 40 left over, which the skin can no longer use, turn into the
  // shared rank-up material one for one.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::rankup_marine_legendary), 40);
  // Currency gained after rank 5 goes straight to the material: 40 and 3 make 43.
  Grant(ECurrencyType::marine_legendary_a, 3);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::rankup_marine_legendary), 43);

  // A fresh wallet forgets the redirect; the next start of the skins registers it again.
  auto record = std::make_shared<game::SkinsSaveDataType>();
  // The fields are the row id, its rank and the unlock time in binary form.
  record->unlockedSkins.push_back({kHeroA + 4, 5, clockNow->ToBinary()});
  record->equippedHeroSkinID = kHeroA + 1;  // saved under an earlier rank: loaded as it was saved
  wallet = std::make_shared<game::CurrencyManager>();
  // The locator has to point at the new wallet before the record is loaded, since loading is what
  // registers the redirect.
  locator.Put<game::CurrencyManager>(wallet.get());
  Await(skins->LoadFromSaveRecordAsync(record));
  EXPECT_EQ(skins->EquippedHeroSkinID(), kHeroA + 1);
  Grant(ECurrencyType::marine_legendary_a, 2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::marine_legendary_a), 0);
  // The new wallet began empty, so the 2 here are exactly the redirected gain.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::rankup_marine_legendary), 2);
}

TEST_F(SkinManagerTest, WearingOneKindLeavesTheOtherAndWearingTheWornOneTakesItOff) {
  Grant(ECurrencyType::marine_legendary_a, 1);
  Grant(ECurrencyType::weapon_legendary_a, 1);
  ASSERT_TRUE(UnlockHero(kHeroA));
  ASSERT_TRUE(UnlockHero(kWeaponA));
  // Collects the unequip events to check both how many there are and what they carry.
  std::vector<std::pair<int32_t, ESkinType>> off;
  auto sub = skins->OnSkinUnequipped.Subscribe([&](int32_t id, ESkinType type) { off.emplace_back(id, type); });
  ASSERT_TRUE(Await(skins->EquipSkinAsync(kHeroA)));
  ASSERT_TRUE(Await(skins->EquipSkinAsync(kWeaponA)));
  EXPECT_EQ(skins->EquippedHeroSkinID(), kHeroA);
  EXPECT_EQ(skins->GetEquippedWeaponSkinData()->SkinID(), kWeaponA);
  // Wearing the worn skin again works as a toggle and reports success, although nothing is worn
  // afterwards.
  EXPECT_TRUE(Await(skins->EquipSkinAsync(kHeroA)));
  EXPECT_EQ(skins->EquippedHeroSkinID(), 0);
  EXPECT_EQ(skins->EquippedWeaponSkinID(), kWeaponA);
  // Nothing of this kind is worn any more, so the call returns false and raises no second event.
  EXPECT_FALSE(Await(skins->UnequipSkinAsync(ESkinType::Hero)));
  // The event carries 0, the id worn now, and not the id of the skin taken off. A listener that
  // needs the old id must remember it.
  EXPECT_EQ(off, (std::vector<std::pair<int32_t, ESkinType>>{{0, ESkinType::Hero}}));
}

TEST_F(SkinManagerTest, UnlockAndRankUpPlaceTheSkillAndKeepItsPlace) {
  Grant(ECurrencyType::marine_legendary_a, 2);
  Grant(ECurrencyType::marine_legendary_b, 1);
  ASSERT_TRUE(UnlockHero(kHeroA));
  ASSERT_TRUE(UnlockHero(kHeroB));  // same hero: joins slot 0 in place 1
  // Turns the skills into tuples of id, level, slot and place, so that one comparison covers the
  // content and its order.
  auto placed = [this] {
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> out;
    for (const auto& s : skins->EquippedSkills()) out.emplace_back(s.skillID, s.skillLevel, s.slotIndex, s.subIndex);
    return out;
  };
  using Placed = std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>>;
  EXPECT_EQ(placed(), (Placed{{kHeroA, 1, 0, 0}, {kHeroB, 1, 0, 1}}));
  // A slot holds two places and both are taken; -1 means that none is free.
  EXPECT_EQ(skins->GetNextAvailableSubIndex(0), -1);
  // Slot 1 is empty, so the refusal comes from the skill itself: it can be placed only once.
  EXPECT_FALSE(Await(skins->EquipSkillAsync(kHeroA, 1)));  // placed already

  ASSERT_TRUE(Await(skins->RankUpSkinAsync(kHeroA, ECurrencyType::marine_legendary_a)));
  // The new rank keeps slot 0, place 0, but its entry now stands at the end of the list. Code must
  // find a skill by slot and place, not by its position in the list.
  EXPECT_EQ(placed(), (Placed{{kHeroB, 1, 0, 1}, {kHeroA + 1, 2, 0, 0}}));
  EXPECT_FALSE(Await(skins->EquipSkillAsync(kHeroA, 1)));  // a rank since ranked past

  ASSERT_TRUE(Await(skins->UnequipSkillAsync(0, 0)));
  EXPECT_EQ(skins->GetNextAvailableSubIndex(0), 0);
  // The second hero's skill is still in place 1, so the slot keeps its Archon target although
  // place 0 is free.
  EXPECT_EQ(skins->GetSlotTargetUnit(0), EUnitType::Archon);
}

TEST_F(SkinManagerTest, LoadingAnOldStoredFormKeepsOneSkillPerSkinAtItsCurrentRank) {
  auto record = std::make_shared<game::SkinsSaveDataType>();
  record->unlockedSkins.push_back({kHeroA + 2, 3, 0});
  // Both entries belong to one skin at ranks 2 and 3, in slots 1 and 2, while only rank 3 is
  // unlocked. The first entry's slot wins and is raised to 1003 at level 3; the second is dropped
  // as a duplicate.
  record->equippedSkills.push_back({kHeroA + 1, 2, 1, 0});
  record->equippedSkills.push_back({kHeroA + 2, 3, 2, 1});
  Await(skins->LoadFromSaveRecordAsync(record));
  // Has to stop the test on failure, as the first element is read next.
  ASSERT_EQ(skins->EquippedSkills().size(), 1u);
  EXPECT_EQ(skins->EquippedSkills()[0].skillID, kHeroA + 2);
  EXPECT_EQ(skins->EquippedSkills()[0].skillLevel, 3);
  EXPECT_EQ(skins->EquippedSkills()[0].slotIndex, 1);
}

// A preset entry takes the unlocked row of its own skill: a skill saved at a rank since ranked past
// is skipped as not unlocked (its data stays in the preset), the current rank's skill applies.
TEST_F(SkinManagerTest, APresetSkillOfARankSinceRankedPastIsSkippedAsNotUnlocked) {
  Grant(ECurrencyType::marine_legendary_a, 2);
  ASSERT_TRUE(UnlockHero(kHeroA));
  auto preset = std::make_shared<game::HeroSkillPresetData>();
  // Each entry is id, level, slot and place. After the rank-up to 1002, entry 1 names a rank left
  // behind, entry 2 a skin never unlocked, entry 3 applies, and entry 4 asks for slot 3, which is
  // refused.
  preset->equippedSkills = {{kHeroA, 1, 2, 0}, {kHeroB, 1, 1, 0}, {kHeroA + 1, 2, 0, 0}, {kHeroA + 1, 2, 3, 0}};
  ASSERT_TRUE(Await(skins->RankUpSkinAsync(kHeroA, ECurrencyType::marine_legendary_a)));
  const game::PresetPartialResult result = Await(skins->ApplyPresetDataAsync(preset));
  // Skipped entries do not make the call fail. A caller has to read the counts and names to learn
  // what was left out.
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.appliedCount, 1);
  EXPECT_EQ(result.skippedCount, 3);
  // The names come in preset order with the reason in brackets: the first two are not unlocked,
  // the last has a wrong slot.
  EXPECT_EQ(result.skippedItemNames, (std::vector<std::string>{"스킬 ID 1001 (미해금)", "스킬 ID 1011 (미해금)",
                                                               "스킬 ID 1002 (잘못된 슬롯)"}));
  ASSERT_EQ(skins->EquippedSkills().size(), 1u);
  EXPECT_EQ(skins->EquippedSkills()[0].skillID, kHeroA + 1);
  EXPECT_EQ(skins->EquippedSkills()[0].skillLevel, 2);
  EXPECT_EQ(skins->EquippedSkills()[0].slotIndex, 0);
  EXPECT_EQ(preset->equippedSkills.size(), 4u) << "the preset keeps what it saved";
  // A preset of the unit skill type is refused as a whole.
  EXPECT_FALSE(Await(skins->ApplyPresetDataAsync(std::make_shared<game::UnitSkillPresetData>())).success);
}

TEST_F(SkinManagerTest, BonusesCountEveryOwnedSkinWornOrNotAndVanishInTheArkMode) {
  auto* damage = engine::GameObject::Create("DamageCalculationManager")->AddComponent<game::DamageCalculationManager>();
  // With no skin owned the factor is neutral, which is the base for the checks that follow.
  EXPECT_FLOAT_EQ(damage->GetSkinFinalDamageMultiplier(EUnitType::Marine, true), 1.0f);
  Grant(ECurrencyType::marine_legendary_a, 1);
  Grant(ECurrencyType::marine_legendary_b, 1);
  Grant(ECurrencyType::weapon_legendary_a, 1);
  ASSERT_TRUE(UnlockHero(kHeroA));   // critical 2, Archon 10
  ASSERT_TRUE(UnlockHero(kHeroB));   // critical 2, Archon 8
  ASSERT_TRUE(UnlockHero(kWeaponA)); // Marine 5
  ASSERT_TRUE(Await(skins->EquipSkinAsync(kHeroA)));  // worn or not makes no difference
  // The percentages of the two skins add up, 10 and 8, rather than multiply.
  EXPECT_FLOAT_EQ(skins->GetHeroSkinUnitFinalDamageBonus(EUnitType::Archon), 18.0f);
  EXPECT_FLOAT_EQ(skins->GetHeroSkinCriticalDamageBonus(), 4.0f);
  EXPECT_FLOAT_EQ(damage->GetSkinFinalDamageMultiplier(EUnitType::Marine, false), 1.05f);
  // Within a kind bonuses add, but the critical part is a factor of its own: 1.18 from the unit
  // bonus times 1.04 from the critical bonus of 4.
  EXPECT_FLOAT_EQ(damage->GetSkinFinalDamageMultiplier(EUnitType::Archon, true), 1.18f * 1.04f);
  EXPECT_FLOAT_EQ(damage->GetSkinFinalDamageMultiplier(EUnitType::Turret, false), 1.0f);
  const auto tops = skins->GetHeroSkinBonusSumsFromTopUnlockedGroups();
  // Each of the two skins has one unlocked row, so this sum must agree with the bonus read above.
  EXPECT_FLOAT_EQ(tops.at(EUnitType::Archon).unitFinalDamageBonusSum, 18.0f);

  // A rank-up changes the sums at once (the cache is cleared).
  Grant(ECurrencyType::marine_legendary_a, 1);
  ASSERT_TRUE(Await(skins->RankUpSkinAsync(kHeroA, ECurrencyType::marine_legendary_a)));
  // Rank 2 of the first skin gives 12 in place of its 10, and with the second skin's 8 that makes
  // 20. The old rank is replaced, not added to.
  EXPECT_FLOAT_EQ(skins->GetHeroSkinUnitFinalDamageBonus(EUnitType::Archon), 20.0f);

  auto& ark = Give<game::ArkManager>();
  // The skins remain owned; the mode alone makes the getters return nothing, so each reader gets
  // neutral values without checking the mode itself.
  ark.EnterArkMode();
  EXPECT_FLOAT_EQ(skins->GetWeaponSkinHeroFinalDamageBonus(), 0.0f);
  EXPECT_FLOAT_EQ(damage->GetSkinFinalDamageMultiplier(EUnitType::Archon, true), 1.0f);
  EXPECT_TRUE(skins->GetEquippedSkillsForUnit(EUnitType::Archon).empty());
}

TEST_F(SkinManagerTest, TheArchonReadsItsEveryFourthSkillAndTheScissorFactor) {
  // Read before any unlock: the result is empty, which is different from a value of 0.
  EXPECT_FALSE(game::ReadSkinSkillValue(EUnitType::Archon, game::ESkinSkillCategoryType::MultiAttackEveryFourth,
                                        game::ESkinSkillValueRead::FirstEntry));
  Grant(ECurrencyType::marine_legendary_a, 1);
  // No equip call is needed, because the unlock places the skill in a slot by itself.
  ASSERT_TRUE(UnlockHero(kHeroA));
  auto* source = game::HeroNeighbour<game::ISkinSkillSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(game::ReadSkinSkillValue(EUnitType::Archon, game::ESkinSkillCategoryType::MultiAttackEveryFourth,
                                     game::ESkinSkillValueRead::FirstEntry),
            1);
  // This category belongs to the second hero skin, which is not unlocked here, so the source must
  // not mix categories.
  EXPECT_TRUE(source->GetEquippedSkillValues(EUnitType::Archon, game::ESkinSkillCategoryType::SpecialAttackOnHit).empty());
  // Exact equality works because 0.25 has an exact float form.
  EXPECT_EQ(source->ScissorLaserDamageMultiplier(), 0.25f);
}

// A PNG header of a 4x4 picture: all the engine reads of a sprite.
std::string TinyPng() {
  std::string b = "\x89PNG\r\n\x1a\n";
  // The length is given because the bytes contain zeros; built from the literal alone, the string
  // would end at the first one.
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  // Written twice, for the width and then the height.
  for (int i = 0; i < 2; ++i) b += std::string("\0\0\0\x04", 4);
  b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
  return b;
}

// The sprite set is looked up once: a weapon folder gives its three pictures by name only when it
// holds exactly three, a hero folder its icon only from a "skin_frame" picture.
TEST_F(SkinManagerTest, TheSpriteSetIsReadOnceAndOnlyFromAFolderOfTheRightPictures) {
  // Declared first so that it outlives the asset database that reads from it.
  support::TempDir dir;
  for (const char* file : {"Sprites/Skin/Weapon/three/w_anim.png", "Sprites/Skin/Weapon/three/w_outGame.png",
                           "Sprites/Skin/Weapon/three/w_inGame.png", "Sprites/Skin/Weapon/two/w_anim.png",
                           "Sprites/Skin/Weapon/two/w_outGame.png", "Sprites/Skin/Hero/framed/h_skin_frame.png",
                           "Sprites/Skin/Hero/framed/h_pose.png", "Sprites/Skin/Hero/plain/h_pose.png"})
    dir.Write(file, TinyPng());
  engine::AssetDatabase folderAssets(dir.Path());
  auto* folderResources = engine::GameObject::Create("SpriteResources")->AddComponent<game::ResourceManager>();
  folderResources->UseAssetDatabase(&folderAssets);
  // Skins find the resource manager through the locator, so the fixture's own is swapped out until
  // the end of the test.
  locator.Put<game::ResourceManager>(folderResources);
  auto row = [](ESkinType type, const std::string& folder) {
    game::SkinDataSO skin;
    skin.skinType = type;
    // Only the path is set here; no picture is looked up until the first sprite getter is called.
    skin._deferredSpriteLoadPath = (type == ESkinType::Weapon ? "Sprites/Skin/Weapon/" : "Sprites/Skin/Hero/") + folder;
    return skin;
  };
  auto nameOf = [](const game::SkinSpritePtr& sprite) { return sprite ? sprite->name() : std::string("none"); };

  game::SkinDataSO three = row(ESkinType::Weapon, "three");
  // The name's ending decides the role: anim for the weapon sprite, outGame for the icon and
  // inGame for the icon in battle.
  EXPECT_EQ(nameOf(three.WeaponSprite()), "w_anim");
  EXPECT_EQ(nameOf(three.SkinIcon()), "w_outGame");
  EXPECT_EQ(nameOf(three.SkinIconIngame()), "w_inGame");

  game::SkinDataSO two = row(ESkinType::Weapon, "two");
  // This first access finds two pictures, rejects the folder and remembers that outcome.
  EXPECT_EQ(nameOf(two.SkinIcon()), "none");
  // The folder now holds the right three, so only the remembered failure can explain the empty
  // result below.
  dir.Write("Sprites/Skin/Weapon/two/w_inGame.png", TinyPng());
  EXPECT_EQ(nameOf(two.WeaponSprite()), "none") << "a second access does not look again";

  game::SkinDataSO framed = row(ESkinType::Hero, "framed");
  EXPECT_EQ(nameOf(framed.SkinIcon()), "h_skin_frame");
  game::SkinDataSO plain = row(ESkinType::Hero, "plain");
  // The folder has a picture, but none named as a frame, and the pose is not used in its place.
  EXPECT_EQ(nameOf(plain.SkinIcon()), "none");

  // The fixture's manager goes back before the temporary one is destroyed, so the locator never
  // points at a dead object.
  locator.Put<game::ResourceManager>(resources);
  engine::Object::DestroyImmediate(folderResources->gameObject());
}

}  // namespace
