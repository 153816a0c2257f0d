#pragma once
// The quest, newbie-training, profile, tutorial, notification, video and lobby tables built into
// the app: daily quests ("ScriptableObjects/DailyQuestData"), guide quests, the seven-day newbie
// training and its point rewards, profile frames and icons with their unlock rules, tutorial texts
// and navigation targets, the local push notification texts, the video rows and the lobby's
// right-hand button layout. `framePath` and `iconPath` are sprite paths that are only carried here:
// whoever loads one goes through the asset path guard.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/progress/quests/EDailyQuestCondition.h"
#include "game/progress/quests/EGuideQuestCondition.h"
#include "game/progress/quests/ENewbieRewardType.h"
#include "game/progress/tutorial/ETutorialTarget.h"
#include "game/services/notifications/IYoutubeVideoService.h"
#include "game/social/profile/EProfileUnlockCondition.h"

namespace game {

struct DailyQuestData {
  int32_t questID = 0;
  std::string questDescription;
  EDailyQuestCondition questCondition = EDailyQuestCondition::None;
  int32_t targetValue = 0;
  ECurrencyType rewardType = ECurrencyType::Gold;
  int32_t rewardAmount = 0;
  bool isActive = false;  // only active quests are offered
  VORDAN_JSON_FIELDS(DailyQuestData, questID, questDescription, questCondition, targetValue, rewardType, rewardAmount,
                     isActive)
};

struct DailyQuestDataSO final : engine::DataAsset, DailyQuestData {
  static constexpr const char* FOLDER = "ScriptableObjects/DailyQuestData";
  static void RegisterAssetLoader();
  // The runtime copy the quest manager keeps.
  DailyQuestData ToRuntime() const { return static_cast<const DailyQuestData&>(*this); }
};

struct GuideQuestData {
  int32_t questID = 0;
  int32_t order = 0;
  std::string questName;
  EGuideQuestCondition condition = EGuideQuestCondition::StageClear;
  int32_t requiredValue = 0;
  ECurrencyType rewardCurrencyType = ECurrencyType::Gold;
  int32_t rewardAmount = 0;
  VORDAN_JSON_FIELDS(GuideQuestData, questID, order, questName, condition, requiredValue, rewardCurrencyType,
                     rewardAmount)
};
struct GuideQuestDataSO final : engine::DataAsset, GuideQuestData {
  static constexpr const char* FOLDER = "ScriptableObjects/GuideQuestData";
  static void RegisterAssetLoader();
};

struct NewbieTrainingData {
  int32_t index = 0;
  int32_t dayIndex = 0;  // 1 to 7
  std::string missionName;
  EDailyQuestCondition condition = EDailyQuestCondition::None;
  int32_t requiredValue = 0;
  bool isCumulative = false;  // progress follows the lifetime count, capped at requiredValue
  int32_t passExp = 0;        // training points of the claim
  VORDAN_JSON_FIELDS(NewbieTrainingData, index, dayIndex, missionName, condition, requiredValue, isCumulative, passExp)
};
struct NewbieTrainingDataSO final : engine::DataAsset, NewbieTrainingData {
  static constexpr const char* FOLDER = "ScriptableObjects/NewbieTrainingData";
  static void RegisterAssetLoader();
};

struct NewbieTrainingRewardData {
  int32_t index = 0;
  ENewbieRewardType newbieRewardType = ENewbieRewardType::Normal;
  int32_t requiredPoints = 0;
  ECurrencyType rewardType = ECurrencyType::Gold;
  int32_t rewardAmount = 0;
  VORDAN_JSON_FIELDS(NewbieTrainingRewardData, index, newbieRewardType, requiredPoints, rewardType, rewardAmount)
};
struct NewbieTrainingRewardDataSO final : engine::DataAsset, NewbieTrainingRewardData {
  static constexpr const char* FOLDER = "ScriptableObjects/NewbieTrainingRewardData";
  static void RegisterAssetLoader();
};

struct ProfileFrameData {
  int32_t frameIndex = 0;
  int32_t order = 0;
  std::string frameNameKey;
  std::string framePath;
  EProfileUnlockCondition unlockCondition = EProfileUnlockCondition::None;
  std::string unlockValueString;
  std::string unlockDescriptionKey;
  VORDAN_JSON_FIELDS(ProfileFrameData, frameIndex, order, frameNameKey, framePath, unlockCondition, unlockValueString,
                     unlockDescriptionKey)
};
struct ProfileFrameDataSO final : engine::DataAsset, ProfileFrameData {
  static constexpr const char* FOLDER = "ScriptableObjects/ProfileFrameData";
  static void RegisterAssetLoader();
};

struct ProfileIconData {
  int32_t iconIndex = 0;
  int32_t order = 0;
  std::string iconNameKey;
  std::string iconPath;
  EProfileUnlockCondition unlockCondition = EProfileUnlockCondition::None;
  std::string unlockValueString;
  std::string unlockDescriptionKey;
  VORDAN_JSON_FIELDS(ProfileIconData, iconIndex, order, iconNameKey, iconPath, unlockCondition, unlockValueString,
                     unlockDescriptionKey)
};
struct ProfileIconDataSO final : engine::DataAsset, ProfileIconData {
  static constexpr const char* FOLDER = "ScriptableObjects/ProfileIconData";
  static void RegisterAssetLoader();
};

// What the profile unlock rule asks of the player's records; a lookup left empty answers false.
struct ProfileUnlockLookups {
  std::function<bool(EUnitType)> hasUnit;
  std::function<bool(std::string_view)> hasUnitSkin;  // by unit skin id
  std::function<bool(int32_t)> hasHeroSkin;           // by hero skin id
  // Whether the content-unlock records hold a grant of the frame or icon (TimedReward or
  // PermanentReward, as asked).
  std::function<bool(EProfileUnlockCondition)> hasGrant;
};

class ProfileUnlockRules {
 public:
  // Whether a frame or icon with this condition and value text is unlocked for a player of
  // `playerLevel` with the given records.
  static bool IsUnlocked(EProfileUnlockCondition condition, std::string_view unlockValueString, int32_t playerLevel,
                         const ProfileUnlockLookups& lookups);
};

struct TutorialData {
  int32_t tutorialID = 0;
  std::string tutorialText;
  VORDAN_JSON_FIELDS(TutorialData, tutorialID, tutorialText)
};
struct TutorialDataSO final : engine::DataAsset, TutorialData {
  static constexpr const char* FOLDER = "ScriptableObjects/TutorialData";
  static void RegisterAssetLoader();
  // The texts by id: ids of 0 or less are ignored, a later row of an id replaces the earlier one.
  static std::map<int32_t, std::string> KeyTexts(const std::vector<std::shared_ptr<TutorialDataSO>>& rows);
};

struct TutorialNavigationData {
  ETutorialTarget target = ETutorialTarget::None;
  std::string description;
  bool useDirectLogic = true;
  std::string buttonName;
  float fingerAnimationDistance = 30.0f;
  VORDAN_JSON_FIELDS(TutorialNavigationData, target, description, useDirectLogic, buttonName, fingerAnimationDistance)
};

struct TutorialNavigationDataList {
  std::vector<TutorialNavigationData> _navigationDataList;
  VORDAN_JSON_FIELDS(TutorialNavigationDataList, _navigationDataList)
};

class TutorialNavigationDataSO final : public engine::DataAsset, public TutorialNavigationDataList {
 public:
  static constexpr float DEFAULT_ANIMATION_DISTANCE = 30.0f;
  static void RegisterAssetLoader();

  const TutorialNavigationData* GetNavigationData(ETutorialTarget target) const;
  // The entry's finger distance, or 30 without an entry.
  float GetAnimationDistance(ETutorialTarget target) const;
  std::vector<TutorialNavigationData> GetAllNavigationData() const { return _navigationDataList; }
  bool HasTarget(ETutorialTarget target) const { return GetNavigationData(target) != nullptr; }
};

struct PushNotificationDataData {
  std::string pushNoteID;
  std::string title_KR;
  std::string desc_KR;
  int32_t pushTime = 0;
  bool fixedTime = false;
  bool useGrouping = false;
  bool isActive = false;
  VORDAN_JSON_FIELDS(PushNotificationDataData, pushNoteID, title_KR, desc_KR, pushTime, fixedTime, useGrouping,
                     isActive)
};

struct PushNotificationDataList {
  std::vector<PushNotificationDataData> dataList;
  VORDAN_JSON_FIELDS(PushNotificationDataList, dataList)
};

class PushNotificationDataSO final : public engine::DataAsset, public PushNotificationDataList {
 public:
  static void RegisterAssetLoader();

  // The first row of that id, or null.
  const PushNotificationDataData* GetData(std::string_view pushNoteID) const;
  // The active rows, in order.
  std::vector<PushNotificationDataData> GetActiveData() const;
};

// A row of the server table "YoutubeVideoData" (the record of IYoutubeVideoService.h) in its
// (unread) asset form.
struct YoutubeVideoDataSO final : engine::DataAsset, YoutubeVideoData {};

// A row of the upgrade parameter label mapping in its (unread) asset form; the upgrade screens
// read the shipped text "JsonFiles/UIParameterMapping" instead (UpgradeDataHelper.h).
struct UIParameterMappingSO final : engine::DataAsset {
  int32_t id = 0;
  std::string koreanName;
  std::string englishName;
  std::string description;
};

// The lobby's right-hand column: above `_dropdownThreshold` visible buttons they fold into a
// dropdown whose toggle sits `_toggleOffsetY` lower.
class LobbyRightButtonsConfigSO final : public engine::DataAsset {
 public:
  int32_t DropdownThreshold() const { return _dropdownThreshold; }
  float ToggleOffsetY() const { return _toggleOffsetY; }

  int32_t _dropdownThreshold = 4;
  float _toggleOffsetY = 0.0f;
};

}  // namespace game
