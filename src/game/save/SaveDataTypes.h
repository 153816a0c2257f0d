#pragma once
// The kinds of save record, their save keys and their record classes: the save catalogue
// (engine/net/SaveKeys.h, shared with the loopback server) gives each kind its value and key, the
// table below its record class; the key maps, the record conversion and the record holder read both.
//
// Keys are lower case except "luckyRoll2", and are matched exactly. LuckyRoll and LuckyRoll2 share
// a record class and are two independent records.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/net/SaveKeys.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "game/save/SaveRecords.h"

namespace game {

// X(name, record class): the record class of each kind of the save catalogue (engine/net/SaveKeys.h,
// which gives each kind its value and key). A kind missing here fails the build.
#define VORDAN_SAVE_RECORD_CLASSES(X) \
  X(Player, PlayerSaveDataType) \
  X(Currency, CurrencySaveDataType) \
  X(Progress, ProgressSaveDataType) \
  X(Units, UnitsSaveDataType) \
  X(Hero, HeroSaveDataType) \
  X(Equipment, EquipmentSaveDataType) \
  X(Chips, ChipSaveDataType) \
  X(DailyShop, DailyShopSaveDataType) \
  X(TimeLimitedShop, TimeLimitedShopSaveDataType) \
  X(MaterialShop, MaterialShopSaveDataType) \
  X(GoldShop, GoldShopSaveDataType) \
  X(Patrol, PatrolSaveDataType) \
  X(StaminaPurchase, StaminaPurchaseSaveDataType) \
  X(SupplyStamina, SupplyStaminaSaveDataType) \
  X(DailyQuest, DailyQuestSaveDataType) \
  X(GuideQuest, GuideQuestSaveDataType) \
  X(Tutorial, TutorialSaveDataType) \
  X(System, SystemSaveDataType) \
  X(Rewards, RewardsSaveDataType) \
  X(Skins, SkinsSaveDataType) \
  X(RankingProfile, RankingProfileSnapshotData) \
  X(HordeDungeon, HordeDungeonSaveDataType) \
  X(Gacha, GachaSaveDataType) \
  X(VordanUpgrade, VordanUpgradeSaveDataType) \
  X(VordanSkill, VordanSkillSaveDataType) \
  X(VordanSkin, VordanSkinSaveDataType) \
  X(BattlePass, BattlePassSaveDataType) \
  X(Membership, MembershipSaveDataType) \
  X(LuckyDungeon, LuckyDungeonSaveDataType) \
  X(EnemyBook, EnemyBookSaveDataType) \
  X(UnitSkin, UnitSkinSaveDataType) \
  X(NewbiePackage, NewbiePackageSaveData) \
  X(ClearPackage, ClearPackageSaveData) \
  X(EquipmentPackage, EquipmentPackageSaveData) \
  X(StagePlayTimeRecord, StagePlayTimeRecordListSaveData) \
  X(EventZergling, EventZerglingSaveData) \
  X(WastelandRevival, WastelandRevivalSaveData) \
  X(CurtainCall, CurtainCallSaveData) \
  X(Ark, ArkSaveDataType) \
  X(LuckyCardPity, LuckyCardPitySaveDataType) \
  X(SpecialPriceShop, SpecialPriceShopSaveDataType) \
  X(LuckyRoll, LuckyRollSaveData) \
  X(LuckyRoll2, LuckyRollSaveData) \
  X(LimitedPackage, LimitedPackageSaveData) \
  X(Preset, PresetSaveDataType) \
  X(PunchKing, PunchKingSaveDataType) \
  X(Minion, MinionSystemSaveData) \
  X(NewbieTraining, NewbieTrainingSaveData) \
  X(GemPackage, GemPackageSaveData) \
  X(LuckyMinion, LuckyMinionSaveData) \
  X(RaceTower, RaceTowerSaveData) \
  X(LuckyCapsule, LuckyCapsuleSaveData) \
  X(Relics, RelicSystemSaveData) \
  X(Garanbee, GaranbeeSaveData) \
  X(RelicGacha, RelicGachaSaveData) \
  X(BurgerPyramid, BurgerPyramidSaveData) \
  X(ContentsContinue, ContentsContinueSaveDataType) \
  X(InfinityCraft, InfinityCraftSaveData)

// The enumeration reads the first two columns of the catalogue.
#define VORDAN_ENUM_MEMBER_SAVE_ROW_(name, value, key) VORDAN_ENUM_MEMBER_(name, value)
#define VORDAN_ENUM_ENTRY_SAVE_ROW_(name, value, key) VORDAN_ENUM_ENTRY_(name, value)
#define ESAVE_DATA_TYPE(M) VORDAN_SAVE_KEYS(M##SAVE_ROW_)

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
