#pragma once
// The kinds of save record, their save keys and their record classes: one table, read by the key
// maps, the record conversion and the record holder.
//
// Keys are lower case except "luckyRoll2", and are matched exactly. LuckyRoll and LuckyRoll2 share
// a record class and are two independent records.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "game/save/SaveRecords.h"

namespace game {

// X(name, value, save key, record class)
#define VORDAN_SAVE_DATA_TYPES(X) \
  X(Player, 0, "player", PlayerSaveDataType) \
  X(Currency, 1, "currency", CurrencySaveDataType) \
  X(Progress, 2, "progress", ProgressSaveDataType) \
  X(Units, 3, "units", UnitsSaveDataType) \
  X(Hero, 4, "hero", HeroSaveDataType) \
  X(Equipment, 5, "equipment", EquipmentSaveDataType) \
  X(Chips, 6, "chips", ChipSaveDataType) \
  X(DailyShop, 7, "dailyshop", DailyShopSaveDataType) \
  X(TimeLimitedShop, 8, "timelimitedshop", TimeLimitedShopSaveDataType) \
  X(MaterialShop, 9, "materialshop", MaterialShopSaveDataType) \
  X(GoldShop, 10, "goldshop", GoldShopSaveDataType) \
  X(Patrol, 11, "patrol", PatrolSaveDataType) \
  X(StaminaPurchase, 12, "staminapurchase", StaminaPurchaseSaveDataType) \
  X(SupplyStamina, 13, "supplystamina", SupplyStaminaSaveDataType) \
  X(DailyQuest, 14, "dailyquest", DailyQuestSaveDataType) \
  X(GuideQuest, 15, "guidequest", GuideQuestSaveDataType) \
  X(Tutorial, 16, "tutorial", TutorialSaveDataType) \
  X(System, 17, "system", SystemSaveDataType) \
  X(Rewards, 18, "rewards", RewardsSaveDataType) \
  X(Skins, 19, "skins", SkinsSaveDataType) \
  X(RankingProfile, 20, "rankingprofile", RankingProfileSnapshotData) \
  X(HordeDungeon, 21, "hordedungeon", HordeDungeonSaveDataType) \
  X(Gacha, 22, "gacha", GachaSaveDataType) \
  X(VordanUpgrade, 23, "vordanupgrade", VordanUpgradeSaveDataType) \
  X(VordanSkill, 24, "vordanskill", VordanSkillSaveDataType) \
  X(VordanSkin, 25, "vordanskin", VordanSkinSaveDataType) \
  X(BattlePass, 26, "battlepass", BattlePassSaveDataType) \
  X(Membership, 27, "membership", MembershipSaveDataType) \
  X(LuckyDungeon, 28, "luckydungeon", LuckyDungeonSaveDataType) \
  X(EnemyBook, 29, "enemybook", EnemyBookSaveDataType) \
  X(UnitSkin, 30, "unitskin", UnitSkinSaveDataType) \
  X(NewbiePackage, 31, "newbiepackage", NewbiePackageSaveData) \
  X(ClearPackage, 32, "clearpackage", ClearPackageSaveData) \
  X(EquipmentPackage, 33, "equipmentpackage", EquipmentPackageSaveData) \
  X(StagePlayTimeRecord, 34, "stageplaytimerecord", StagePlayTimeRecordListSaveData) \
  X(EventZergling, 36, "eventzergling", EventZerglingSaveData) \
  X(WastelandRevival, 37, "wastelandrevival", WastelandRevivalSaveData) \
  X(CurtainCall, 38, "curtaincall", CurtainCallSaveData) \
  X(Ark, 39, "ark", ArkSaveDataType) \
  X(LuckyCardPity, 40, "luckycardpity", LuckyCardPitySaveDataType) \
  X(SpecialPriceShop, 41, "specialpriceshop", SpecialPriceShopSaveDataType) \
  X(LuckyRoll, 42, "luckyroll", LuckyRollSaveData) \
  X(LuckyRoll2, 43, "luckyRoll2", LuckyRollSaveData) \
  X(LimitedPackage, 44, "limitedpackage", LimitedPackageSaveData) \
  X(Preset, 45, "preset", PresetSaveDataType) \
  X(PunchKing, 46, "punchking", PunchKingSaveDataType) \
  X(Minion, 47, "minion", MinionSystemSaveData) \
  X(NewbieTraining, 48, "newbietraining", NewbieTrainingSaveData) \
  X(GemPackage, 49, "gempackage", GemPackageSaveData) \
  X(LuckyMinion, 50, "luckyminion", LuckyMinionSaveData) \
  X(RaceTower, 51, "racetower", RaceTowerSaveData) \
  X(LuckyCapsule, 52, "luckycapsule", LuckyCapsuleSaveData) \
  X(Relics, 53, "relics", RelicSystemSaveData) \
  X(Garanbee, 54, "garanbee", GaranbeeSaveData) \
  X(RelicGacha, 55, "relicgacha", RelicGachaSaveData) \
  X(BurgerPyramid, 56, "burgerpyramid", BurgerPyramidSaveData) \
  X(ContentsContinue, 57, "contentscontinue", ContentsContinueSaveDataType) \
  X(InfinityCraft, 58, "infinitycraft", InfinityCraftSaveData)

// The enumeration reads the first two columns of the table.
#define VORDAN_ENUM_MEMBER_SAVE_ROW_(name, value, key, type) VORDAN_ENUM_MEMBER_(name, value)
#define VORDAN_ENUM_ENTRY_SAVE_ROW_(name, value, key, type) VORDAN_ENUM_ENTRY_(name, value)
#define ESAVE_DATA_TYPE(M) VORDAN_SAVE_DATA_TYPES(M##SAVE_ROW_)

struct SaveDataTypes {
  VORDAN_ENUM_IN_CLASS(ESaveDataType, int32_t, ESAVE_DATA_TYPE)
};
using ESaveDataType = SaveDataTypes::ESaveDataType;

// A record object of any kind, shared with its owner: the store keeps the object the feature
// handed in, not a copy, and writes its text only when it is sent.
class SaveRecord {
 public:
  SaveRecord() = default;
  template <class T>
  static SaveRecord Of(std::shared_ptr<T> object) {
    SaveRecord record;
    record._ops = &OpsOf<T>();
    record._object = std::move(object);
    return record;
  }

  explicit operator bool() const { return _object != nullptr; }
  bool operator==(const SaveRecord& other) const { return _object == other._object; }
  // The object when it is a T, else null.
  template <class T>
  std::shared_ptr<T> As() const {
    if (!_object || _ops != &OpsOf<T>()) return nullptr;
    return std::static_pointer_cast<T>(_object);
  }
  const void* Get() const { return _object.get(); }
  // The record's text object (its fields in declaration order).
  engine::json::Json ToJson() const { return _object ? _ops->toJson(_object.get()) : engine::json::Json::object(); }
  std::string ToJsonText() const { return engine::json::Dump(ToJson()); }
  const char* TypeName() const { return _object ? _ops->typeName : ""; }

 private:
  struct Ops {
    engine::json::Json (*toJson)(const void*);
    const char* typeName;
  };
  template <class T>
  static const Ops& OpsOf() {
    static const Ops ops{[](const void* p) { return engine::json::ToJson(*static_cast<const T*>(p)); },
                         typeid(T).name()};
    return ops;
  }

  std::shared_ptr<void> _object;
  const Ops* _ops = nullptr;
};

// The save key of a type; a value outside the table gives its decimal digits.
std::string GetSaveKeyOf(ESaveDataType type);
// The type of a key after every "_TABLE" is removed; exact, case-sensitive.
std::optional<ESaveDataType> GetDataTypeFromSaveKeyOf(std::string_view key);
// A new object of the type's record class with its constructor defaults; empty outside the table.
SaveRecord NewRecordOf(ESaveDataType type);
// A new object of the type's record class filled from `record` (defaults first), or an empty
// holder for a type outside the table or a record that does not convert (`error` says why).
SaveRecord ConvertRecord(ESaveDataType type, const engine::json::Json& record, std::string* error);

}  // namespace game
