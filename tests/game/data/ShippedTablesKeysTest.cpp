// The shipped tables, last part: every text key the rows use exists in both locales, every resource
// path passes the asset path guard, and the later features' tables load.

#include "game/data/ShippedTablesFixture.h"
#include "game/events/kit/LuckyRouletteService.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {
namespace {

// Keys and paths are gathered from all the tables first and checked together at the end, so a new
// table only has to add to the two lists. A missing key is reported for each locale on its own,
// and the run goes on to the next key.
TEST_F(ShippedTablesTest, EveryTextKeyExistsInBothLocalesAndEveryPathIsGuarded) {
  std::vector<std::string> keys;
  std::vector<std::string> paths;
  // Stages() leaves out the punch-king, horde, 5000 to 5999 and guild raid stages, so their names
  // are not among the keys checked here.
  for (auto& stage : Stages()) keys.push_back(stage.second->stageName);
  for (auto& [id, enemy] : Enemies()) {
    keys.push_back(enemy->enemyName);
    keys.push_back(enemy->enemyDescription);
  }
  for (const CardBalanceData& row : Rows<CardBalanceData>("CardData")) {
    keys.push_back(row.cardName);
    keys.push_back(row.cardDescription);
  }
  for (auto& c : CurrencyDataSOParser::FromJsonList(Rows<CurrencyDataJsonData>("CurrencyData"))) {
    keys.push_back(c->currencyName);
    keys.push_back(c->description);
    // Despite the name, the acquisition paths are text keys, so they go with the keys and not with
    // the resource paths.
    keys.insert(keys.end(), c->acquisitionPaths.begin(), c->acquisitionPaths.end());
    paths.push_back(c->iconPath);
  }
  auto marine = db->Load<MarineDataSO>(std::string(MarineDataSO::FOLDER) + "/1101");
  auto archon = db->Load<ArchonDataSO>(std::string(ArchonDataSO::FOLDER) + "/1501");
  // These stop the test because both records are dereferenced just below.
  ASSERT_NE(marine, nullptr);
  ASSERT_NE(archon, nullptr);
  keys.insert(keys.end(), {marine->unitName, marine->unitDescription, archon->unitName, archon->unitDescription});
  paths.insert(paths.end(), {marine->unitPrefab, archon->unitPrefab, archon->spritePath});
  for (auto& base : db->LoadAll<BaseDataSO>(BaseDataSO::FOLDER)) {
    keys.push_back(base->baseName);
    paths.push_back(base->basePrefabPath);
  }

  // Locale returns an empty object when the file is absent or does not parse, so a broken locale
  // file also shows up as every key lacking in that language.
  const auto en = Locale("en");
  const auto ko = Locale("ko");
  for (const std::string& key : keys) {
    // An empty key ends the test, as there would be no name to report it by.
    ASSERT_FALSE(key.empty());
    EXPECT_TRUE(en.contains(key)) << "en lacks " << key;
    EXPECT_TRUE(ko.contains(key)) << "ko lacks " << key;
  }
  // No path is skipped here, so an empty one has to pass the guard as well, unlike in the test of
  // the later tables.
  for (const std::string& path : paths) EXPECT_TRUE(engine::IsSafeAssetPath(path)) << path;
}

// A small reward tile has room for a word or two: every item whose English name is longer than
// that carries a short name a small tile shows in its place, in both locales.
TEST_F(ShippedTablesTest, EveryLongItemNameHasAShortOneInBothLocales) {
  // The limit is compared with std::string::size(), which counts bytes. That equals letters for
  // plain ASCII names, but a Hangul syllable takes three bytes in UTF-8, so the limit is applied
  // to the English text only.
  constexpr size_t SMALL_TILE_LETTERS = 8;
  const auto en = Locale("en");
  const auto ko = Locale("ko");
  for (auto& c : CurrencyDataSOParser::FromJsonList(Rows<CurrencyDataJsonData>("CurrencyData"))) {
    // The contains check must come first: en is const, and reading a missing key from a const json
    // object is undefined. A name that is absent is passed over here and reported by the text key
    // test. A name of exactly 8 bytes needs no short form, one of 9 does.
    if (!en.contains(c->currencyName) || en[c->currencyName].get<std::string>().size() <= SMALL_TILE_LETTERS) continue;
    const std::string key = c->currencyName + ItemDisplayComponent::SHORT_NAME_SUFFIX;
    // This has to stop the test, since the next line reads the entry.
    ASSERT_TRUE(en.contains(key)) << "en lacks " << key;
    EXPECT_LE(en[key].get<std::string>().size(), SMALL_TILE_LETTERS) << key;
    EXPECT_TRUE(ko.contains(key)) << "ko lacks " << key;
  }
}

// A small tile names a unit's kit by its unit ("Marine", "Dragoon"), not by the word every kit
// shares: one kit's short name is no other kit's, in either locale.
TEST_F(ShippedTablesTest, EachUnitsKitHasAShortNameOfItsOwn) {
  for (const char* locale : {"en", "ko"}) {
    const auto texts = Locale(locale);
    // The map is new for each locale, so a short name that reads the same in English and Korean is
    // no clash.
    std::map<std::string, std::string> kitOf;  // short name -> the kit that carries it
    for (auto& c : CurrencyDataSOParser::FromJsonList(Rows<CurrencyDataJsonData>("CurrencyData"))) {
      const std::string& key = c->currencyName;
      // The length check guards the subtraction: for a key under 3 letters, size() - 3 would wrap
      // round and compare would throw. For "MarineKit", 9 letters, the compare starts at 6 and
      // matches "Kit". A key with "Random" anywhere in it is left out, as it names no single unit.
      if (key.size() < 3 || key.compare(key.size() - 3, 3, "Kit") != 0 || key.find("Random") != std::string::npos) continue;
      const std::string shortKey = key + ItemDisplayComponent::SHORT_NAME_SUFFIX;
      if (!texts.contains(shortKey)) continue;
      // emplace never overwrites. If two kits both read "Marine", the second call returns fresh as
      // false and an iterator to the first entry, so the message can name both kits.
      const auto [at, fresh] = kitOf.emplace(texts[shortKey].get<std::string>(), key);
      EXPECT_TRUE(fresh) << locale << ": " << key << " and " << at->second << " both read \"" << at->first << "\"";
    }
    // Kits without a short name are skipped above, so without this floor the test could pass with
    // nothing compared. The map counts distinct short names, so a clash lowers the number too.
    EXPECT_GE(kitOf.size(), 10u) << locale;
  }
}

// The tables of the skins, minions, side modes, events, guild and quests: whatever rows ship in
// their folders load, and every resource path they carry passes the guard.
TEST_F(ShippedTablesTest, LaterFeatureTablesLoadAndCarryOnlyGuardedPaths) {
  // Many calls below drop their result on purpose. Folder and Single check for null themselves,
  // and the fixture's TearDown fails the test if loading logged a warning. Only tables with
  // resource paths add to this list.
  std::vector<std::string> paths;

  Folder<VordanSkinDataSO>(VordanSkinDataSO::FOLDER);
  for (auto& skin : Folder<MarineSkinDataSO>(MarineSkinDataSO::FOLDER)) {
    paths.push_back(skin->skinAnimatorPath);
  }
  for (auto& skin : Folder<UnitSkinDataSO>(UnitSkinDataSO::FOLDER)) paths.push_back(skin->animatorPath);
  for (auto& skin : Folder<WeaponskinDataSO>(WeaponskinDataSO::FOLDER)) {
    paths.insert(paths.end(), {skin->normalProjectilePrefabPath, skin->stimpackProjectilePrefabPath});
  }
  // Single returns null without a failure when the asset does not ship, so the block is skipped;
  // an asset that ships but does not load has already failed inside Single.
  if (auto config = Single<UnitSkinResourceConfigSO>(UnitSkinResourceConfigSO::PATH)) {
    for (const UnitSkinResourceEntry& entry : config->_entries) {
      for (const SubObjectSkinResource& r : entry.SubObjectResources()) {
        // All five paths are added for each sub-object, whether set or not; the loop at the end
        // lets the empty ones through.
        paths.insert(paths.end(), {r.animator(), r.prefab(), r.stage1Sprite(), r.stage2Sprite(), r.stage3Sprite()});
      }
    }
  }
  for (auto& minion : Folder<MinionDataSO>(MinionDataSO::FOLDER)) {
    paths.insert(paths.end(), {minion->prefabPath, minion->iconPath});
  }
  Folder<MinionDropDataSO>(MinionDropDataSO::FOLDER);
  Single<MinionSkillEffectMappingSO>(MinionSkillEffectMappingSO::PATH);

  // Nothing these loaders return is looked at, so a problem in their rows counts only through the
  // warnings that TearDown checks.
  ArkDataTables::LoadGachaConfigs(*db);
  ArkDataTables::LoadModules(*db);
  Single<ArkOptionData1SO>(ArkOptionData1SO::PATH);
  ArkDataTables::LoadOptionData2(*db);
  ArkDataTables::LoadPass(*db);
  ArkDataTables::LoadPatrol(*db);
  ArkDataTables::LoadRankings(*db);
  ArkDataTables::LoadRankingGroups(*db);
  ArkDataTables::LoadShop(*db);
  ArkDataTables::LoadSkipPackages(*db);
  ArkDataTables::LoadStageRewards(*db);
  // Single alone accepts an absent asset, so the extra check is what makes this one compulsory.
  EXPECT_NE(Single<ArkGameplayConfigSO>(ArkGameplayConfigSO::PATH), nullptr);

  Folder<RaceTowerShopDataSO>(RaceTowerShopDataSO::FOLDER);
  Folder<RaceTowerBuffDataSO>(RaceTowerBuffDataSO::FOLDER);
  Folder<RaceTowerRankRewardDataSO>(RaceTowerRankRewardDataSO::FOLDER);
  Folder<RaceTowerServerPriceDataSO>(RaceTowerServerPriceDataSO::FOLDER);
  Folder<RaceTowerAchieveDataSO>(RaceTowerAchieveDataSO::FOLDER);
  Folder<HordeRewardDataSO>(HordeRewardDataSO::FOLDER);
  Folder<HordeTierRewardDataSO>(HordeTierRewardDataSO::FOLDER);
  Folder<HordeRankRewardDataSO>(HordeRankRewardDataSO::FOLDER);
  Folder<HordeBattlePassSO>(HordeBattlePassSO::FOLDER);
  Folder<PatrolRewardDataSO>(PatrolRewardDataSO::FOLDER);
  EXPECT_NE(Single<FastPatrolRewardDataSO>(FastPatrolRewardDataSO::PATH), nullptr);

  Folder<CurtainCallPackageDataSO>(EventAssetTables::Folder("CurtainCallPackageData"));
  Folder<CurtainCallPassDataSO>(EventAssetTables::Folder("CurtainCallPassData"));
  Folder<CurtainCallPercentageDataSO>(EventAssetTables::Folder("CurtainCallPercentageData"));
  Folder<CurtainCallProgressDataSO>(EventAssetTables::Folder("CurtainCallProgressData"));
  Folder<CurtainCallQuestDataSO>(EventAssetTables::Folder("CurtainCallQuestData"));
  Folder<CurtainCallRankingDataSO>(EventAssetTables::Folder("CurtainCallRankingData"));
  // Each lucky roll loader runs with both values of its flag. The progress rewards also take a
  // path that must match the flag: ProgressRewardDataResourcePath with false,
  // ProgressRewardDataResourcePath2 with true.
  EventAssetTables::LoadLuckyRollPackages(nullptr, *db, false);
  EventAssetTables::LoadLuckyRollPackages(nullptr, *db, true);
  EventAssetTables::LoadLuckyRollPass(nullptr, *db, false);
  EventAssetTables::LoadLuckyRollPass(nullptr, *db, true);
  EventAssetTables::LoadLuckyRollProgressRewards(nullptr, *db, false, LuckyRouletteService::ProgressRewardDataResourcePath);
  EventAssetTables::LoadLuckyRollProgressRewards(nullptr, *db, true, LuckyRouletteService::ProgressRewardDataResourcePath2);
  Folder<LuckyRollTableSO>(EventAssetTables::Folder("LuckyRollTable"));
  Folder<LuckyRoll2TableSO>(EventAssetTables::Folder("LuckyRoll2Table"));
  Folder<LuckyCapsulePackageDataSO>(EventAssetTables::Folder("LuckyCapsulePackageData"));
  Folder<LuckyCapsuleProgressRewardDataSO>(EventAssetTables::Folder("LuckyCapsuleProgressRewardData"));
  Folder<LuckyCapsuleTableSO>(EventAssetTables::Folder("LuckyCapsuleTable"));
  Folder<LuckyMinionPackageDataSO>(EventAssetTables::Folder("LuckyMinionPackageData"));
  Folder<LuckyMinionProgressDataSO>(EventAssetTables::Folder("LuckyMinionProgressData"));
  Folder<WastelandRevivalEventPackageDataSO>(EventAssetTables::Folder("WastelandRevivalEventPackageData"));
  Folder<WastelandRevivalPassDataSO>(EventAssetTables::Folder("WastelandRevivalPassData"));
  Folder<WastelandRevivalQuestDataSO>(EventAssetTables::Folder("WastelandRevivalQuestData"));
  Folder<EventOptionDataSO>(EventAssetTables::Folder("EventOptionData"));
  Folder<GoldenZerglingSO>(EventAssetTables::Folder("GoldenZergling"));

  for (const ClanFlagDataData& flag : GuildDataLoader::LoadRows<ClanFlagDataData>("ClanFlagData", *db)) {
    paths.push_back(flag.flagPath);
  }
  if (auto gifts = Single<ClanGiftIconConfigSO>(ClanGiftIconConfigSO::PATH)) {
    for (const auto& grade : gifts->Grades()) {
      // A grade may be null in the list, so it is skipped before its sprites are read.
      if (!grade) continue;
      paths.insert(paths.end(), {grade->closedSprite, grade->sentSprite, grade->effectBoxBottomSprite,
                                 grade->effectBoxTopSprite, grade->effectLockSprite, grade->slotBackgroundSprite,
                                 grade->arrowSprite});
    }
  }

  Folder<DailyQuestDataSO>(DailyQuestDataSO::FOLDER);
  Folder<GuideQuestDataSO>(GuideQuestDataSO::FOLDER);
  Folder<NewbieTrainingDataSO>(NewbieTrainingDataSO::FOLDER);
  Folder<NewbieTrainingRewardDataSO>(NewbieTrainingRewardDataSO::FOLDER);
  for (auto& frame : Folder<ProfileFrameDataSO>(ProfileFrameDataSO::FOLDER)) {
    paths.push_back(frame->framePath);
  }
  for (auto& icon : Folder<ProfileIconDataSO>(ProfileIconDataSO::FOLDER)) paths.push_back(icon->iconPath);
  Folder<TutorialDataSO>(TutorialDataSO::FOLDER);

  // An empty path means none; every other one must pass the guard.
  for (const std::string& path : paths) {
    if (!path.empty()) {
      EXPECT_TRUE(engine::IsSafeAssetPath(path)) << path;
    }
  }
}

// The card offer's recommendation settings ship with their default order, so a spawn card ranks
// below every listed type instead of above them all (the ranking used when no settings exist).
TEST_F(ShippedTablesTest, RecommendedCardConfigShipsTheDefaultTypeOrder) {
  auto config = db->Load<RecommendedCardConfigSO>(RecommendedCardConfigSO::PATH);
  ASSERT_NE(config, nullptr);
  // The stage range and the ranks below are pinned to the shipped asset, so a deliberate change to
  // the settings has to be made here too.
  EXPECT_EQ(config->MinStageId(), 2001);
  EXPECT_EQ(config->MaxStageId(), 2005);
  const std::pair<ECardType, int32_t> ranks[] = {
      {ECardType::Combo, 4}, {ECardType::Promotion, 3}, {ECardType::Chain, 2}, {ECardType::Common, 1}, {ECardType::Spawn, 0}};
  for (const auto& [type, rank] : ranks) EXPECT_EQ(config->GetCardTypePriority(type), rank) << static_cast<int32_t>(type);
  EXPECT_TRUE(config->_cardPriorityOverrides.empty());
}

// The guild gift boxes' sprites load from the path the guild catalogue asks for.
TEST_F(ShippedTablesTest, ClanGiftIconConfigLoadsFromItsPath) {
  // The asset is loaded directly and not through Single, so here its absence is a failure.
  auto gifts = db->Load<ClanGiftIconConfigSO>(ClanGiftIconConfigSO::PATH);
  ASSERT_NE(gifts, nullptr);
  // Only these three grades must have an entry, and only the closed sprite must be set. The other
  // sprites may be empty as far as this test goes.
  for (ERelicGrade grade : {ERelicGrade::Epic, ERelicGrade::Legendary, ERelicGrade::Mythic}) {
    const auto* entry = gifts->GetEntry(grade);
    ASSERT_NE(entry, nullptr) << static_cast<int32_t>(grade);
    EXPECT_FALSE(entry->closedSprite.empty());
  }
}

}  // namespace
}  // namespace game
