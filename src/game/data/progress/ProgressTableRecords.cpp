/*
 * Ties each progress table's asset class to the plain JSON struct it derives from, and answers the
 * questions asked of the loaded rows. Each RegisterAssetLoader passes that pair to
 * RegisterJsonDataAssetOnce. The lookups then scan the inherited lists linearly and keep no index
 * or cache. The unlock rule holds no player state: level and records come in with each call.
 */
#include "game/data/progress/ProgressTableRecords.h"

#include <charconv>
#include <optional>

#include "game/data/DataAssetLoaders.h"
#include "game/data/TableParsing.h"

namespace game {

void DailyQuestDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<DailyQuestDataSO, DailyQuestData>(); }
void GuideQuestDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<GuideQuestDataSO, GuideQuestData>(); }
void NewbieTrainingDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<NewbieTrainingDataSO, NewbieTrainingData>();
}
void NewbieTrainingRewardDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<NewbieTrainingRewardDataSO, NewbieTrainingRewardData>();
}
void ProfileFrameDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ProfileFrameDataSO, ProfileFrameData>(); }
void ProfileIconDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ProfileIconDataSO, ProfileIconData>(); }
void TutorialDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<TutorialDataSO, TutorialData>(); }
void TutorialNavigationDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<TutorialNavigationDataSO, TutorialNavigationDataList>();
}
void PushNotificationDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<PushNotificationDataSO, PushNotificationDataList>();
}

namespace {

// A whole decimal text (no blanks, no trailing characters).
std::optional<int32_t> ParseProfileSkinNumber(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Text such as "12a" stops at the "a", so ptr falls short of the end and the result is empty. A
  // leading "+" and a number too large for int32_t are refused too, while "-3" parses.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

// Anything missing or unreadable counts as locked: an unparsable value text, an empty lookup or a
// condition without a case. Each lookup is tested before its call because calling an empty
// std::function throws.
bool ProfileUnlockRules::IsUnlocked(EProfileUnlockCondition condition, std::string_view unlockValueString,
                                    int32_t playerLevel, const ProfileUnlockLookups& lookups) {
  switch (condition) {
    case EProfileUnlockCondition::None:
      return true;
    case EProfileUnlockCondition::Level1:
    case EProfileUnlockCondition::Level10:
    case EProfileUnlockCondition::Level30:
      // The enumerator's own number is the level compared, so renumbering these enumerators
      // changes who unlocks.
      return playerLevel >= static_cast<int32_t>(condition);
    case EProfileUnlockCondition::UnitUnlocked: {
      std::optional<EUnitType> unit = TableParsing::ParseName<EUnitType>(unlockValueString, false);
      return unit && lookups.hasUnit && lookups.hasUnit(*unit);
    }
    case EProfileUnlockCondition::UnitSkinUnlocked:
      return !unlockValueString.empty() && lookups.hasUnitSkin && lookups.hasUnitSkin(unlockValueString);
    case EProfileUnlockCondition::HeroSkinUnlocked: {
      std::optional<int32_t> skinId = ParseProfileSkinNumber(unlockValueString);
      return skinId && lookups.hasHeroSkin && lookups.hasHeroSkin(*skinId);
    }
    case EProfileUnlockCondition::TimedReward:
    case EProfileUnlockCondition::PermanentReward:
      return lookups.hasGrant && lookups.hasGrant(condition);
    default:
      return false;
  }
}

std::map<int32_t, std::string> TutorialDataSO::KeyTexts(const std::vector<std::shared_ptr<TutorialDataSO>>& rows) {
  std::map<int32_t, std::string> texts;
  for (const std::shared_ptr<TutorialDataSO>& row : rows) {
    // Rows (3, "a"), (0, "b"), (3, "c") leave only 3 with "c". The order of the rows therefore
    // matters, and null rows are skipped.
    if (row && row->tutorialID > 0) texts[row->tutorialID] = row->tutorialText;
  }
  return texts;
}

const TutorialNavigationData* TutorialNavigationDataSO::GetNavigationData(ETutorialTarget target) const {
  for (const TutorialNavigationData& entry : _navigationDataList) {
    // The first match wins. The pointer leads into this asset's own list, so it holds only while
    // the asset lives and the list is unchanged.
    if (entry.target == target) return &entry;
  }
  return nullptr;
}

float TutorialNavigationDataSO::GetAnimationDistance(ETutorialTarget target) const {
  const TutorialNavigationData* entry = GetNavigationData(target);
  // The default covers only a missing entry: one that stores 0 yields 0, not 30.
  return entry ? entry->fingerAnimationDistance : DEFAULT_ANIMATION_DISTANCE;
}

const PushNotificationDataData* PushNotificationDataSO::GetData(std::string_view pushNoteID) const {
  for (const PushNotificationDataData& row : dataList) {
    if (row.pushNoteID == pushNoteID) return &row;
  }
  return nullptr;
}

std::vector<PushNotificationDataData> PushNotificationDataSO::GetActiveData() const {
  // Rows are copied, so unlike the pointer from GetData the result stays usable after the asset is
  // gone.
  std::vector<PushNotificationDataData> active;
  for (const PushNotificationDataData& row : dataList) {
    if (row.isActive) active.push_back(row);
  }
  return active;
}

}  // namespace game
