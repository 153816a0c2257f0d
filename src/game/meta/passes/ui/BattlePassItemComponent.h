#pragma once
// One level row of a pass list: the level box, the two gauge halves that link it to the rows
// above and below, the free reward (drawn and claimed by the row itself through "FreeClaimButton")
// and the reward slots of tracks 1 and 2 (RewardItemComponent, made inside two containers at set-up;
// Ark rows whose slot holds a known module get a module slot). A row is set up once with the
// variant of its table's row and then only updated with new progress. The progress record is the
// pass manager's, read again at every update, so a row always shows the current claim flags. A tap on the free reward
// claims it when it can be claimed (then the reward popup), and otherwise shows its details.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/passes/BattlePassManager.h"

namespace game {

class RewardItemComponent;

class BattlePassItemComponent : public engine::Component {
 public:
  // What a row shows, whatever table it came from.
  struct RowRewards {
    int32_t shownLevel = 0;
    ECurrencyType firstType = ECurrencyType::None;
    int32_t firstValue = 0;
    std::vector<std::pair<ECurrencyType, int32_t>> second;
    std::vector<std::pair<ECurrencyType, int32_t>> third;
    bool hasThirdTrack = true;
    int32_t secondModuleId = 0;
    int32_t thirdModuleId = 0;
  };

  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::GameObject> _topGaugeBackground;
  engine::Ref<engine::GameObject> _topGaugeFill;
  engine::Ref<engine::GameObject> _bottomGaugeBackground;
  engine::Ref<engine::GameObject> _bottomGaugeFill;
  engine::Ref<engine::GameObject> _levelBoxLock;
  engine::Ref<engine::GameObject> _levelBoxUnLock;
  engine::Ref<engine::GameObject> _firstRewardClaimableOverlay;
  engine::Ref<engine::GameObject> _firstRewardContainer;
  engine::Ref<engine::Image> _firstRewardIcon;
  engine::Ref<engine::Image> _firstRewardRarityBackground;
  engine::Ref<engine::Text> _firstRewardAmountText;
  engine::Ref<engine::Button> _firstRewardButton;
  engine::Ref<engine::GameObject> _firstRewardClaimedOverlay;
  engine::Ref<engine::GameObject> _secondRewardContainer;
  engine::Ref<engine::GameObject> _thirdRewardContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _rewardItemTemplate;
  engine::Ref<engine::GameObject> _levelNotReachedOverlay;

  engine::Event<ECurrencyType, int32_t> OnRewardItemClicked;

  void SetupBattlePassItem(const std::string& passTypeId, int32_t level, std::shared_ptr<const DailyBattlePassSO> row,
                           BattlePassProgressSaveData* progress);
  void SetupBattlePassItem(const std::string& passTypeId, int32_t level, std::shared_ptr<const LevelBattlePassSO> row,
                           BattlePassProgressSaveData* progress);
  void SetupBattlePassItem(const std::string& passTypeId, int32_t level, std::shared_ptr<const HordeBattlePassSO> row,
                           BattlePassProgressSaveData* progress);
  void SetupBattlePassItem(const std::string& passTypeId, int32_t level, std::shared_ptr<const SkinBattlePassSO> row,
                           BattlePassProgressSaveData* progress);
  void SetupBattlePassItem(const std::string& passTypeId, int32_t level, std::shared_ptr<const ArkPassDataSO> row,
                           BattlePassProgressSaveData* progress);
  void SetupBattlePassItem(const std::string& passTypeId, int32_t level, std::shared_ptr<const MinionPassDataSO> row,
                           BattlePassProgressSaveData* progress);
  void UpdateProgress(BattlePassProgressSaveData* progress);

  int32_t Level() const { return _level; }
  bool IsMaxLevel() const;
  bool IsRewardClaimed(int32_t trackIndex) const;
  bool IsTrackUnlocked(int32_t trackIndex) const;
  bool CanClaimReward(int32_t trackIndex) const;
  void OnRewardButtonClicked(int32_t trackIndex);
  const std::map<int32_t, std::vector<engine::Ref<RewardItemComponent>>>& RewardItems() const { return _rewardItems; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Setup(const std::string& passTypeId, int32_t level, RowRewards rewards, BattlePassProgressSaveData* progress);
  void UpdateDisplay();
  void UpdateLevelInfo();
  void UpdateGaugeState();
  void SetGaugeState(bool topBackground, bool topFill, bool bottomBackground, bool bottomFill, bool reached);
  void UpdateRewardDisplay();
  void UpdateInteractability();
  void UpdateDynamicRewardItemsStatus();
  void CreateDynamicRewards(int32_t track, engine::GameObject* container,
                            const std::vector<std::pair<ECurrencyType, int32_t>>& rewards);
  void CreateModuleReward(int32_t track, engine::GameObject* container, std::shared_ptr<const ArkModuleDataSO> module);
  // A slot's detail taps pass on to this row's listeners; its claims refresh every slot and the free reward's marks.
  void ListenToSlot(RewardItemComponent& slot);
  void CleanupDynamicRewardItems();
  void ShowItemDetail(int32_t trackIndex);
  // The pass's record, read from the manager each time (a new season replaces it).
  const BattlePassProgressSaveData* Progress() const;

  int32_t _level = 0;
  std::string _battlePassTypeID;
  RowRewards _rewards;
  bool _hasRow = false;
  std::map<int32_t, std::vector<engine::Ref<RewardItemComponent>>> _rewardItems;
  bool _wired = false;
};

}  // namespace game
