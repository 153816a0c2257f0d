#pragma once
// The finished horde week's result over the horde lobby (popup layer, destroyed on hide): the
// player's final rank and score, the top three, the rewards of the rank (the legacy result) or of
// the tier and grade (the tier result), the profile icon the tier unlocks and, when the player
// moved up a tier, the promotion animation.
//
// An entry reply can carry both kinds of result; the lobby then fills the popup twice, and the
// second filling replaces the first (entry data, kind, rewards, callback and every display): one
// claim settles what the popup shows last. The claim asks the server to settle the season
// ("/infinityRanking/claimSeasonReward"); once it accepted, the rewards are granted from the
// client's tables, the popup closes and the reward notice runs the claimed callback when it
// closes. A refused or failed claim is only logged: nothing is granted and the claim button stays
// off.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/horde/ETierType.h"
#include "game/modes/horde/HordeRankingService.h"
#include "game/server/records/HordeRecords.h"
#include "game/server/records/RankingRecords.h"
#include "game/server/records/ServerResponse.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Animator;
}

namespace game {

class BaseTopRankSlot;
class HordeTierPromotionPanel;

// A tier emblem that can be touched.
class HordeTierImage : public engine::Component {
 public:
  engine::Ref<engine::Image> _tierImage;
  engine::Ref<engine::Button> _imageButton;

  void Initialize(ETierType tier, std::function<void(ETierType)> onClick);
  void OnButtonClick();
  ETierType Tier() const { return _tier; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  ETierType _tier = ETierType::None;
  std::function<void(ETierType)> _onClick;
};

// A tier tab of the horde ranking popup: its emblem, the player's own-tier marker and the selection.
class HordeTierSelectButton : public engine::Component {
 public:
  engine::Ref<HordeTierImage> _tierImage;
  engine::Ref<engine::GameObject> _myPositionIndicator;
  engine::Ref<engine::GameObject> _selectedIndicator;

  ETierType Tier() const { return _tier; }
  void Initialize(ETierType tier, bool isMyTier, std::function<void(HordeTierSelectButton*)> onSelected);
  void SetMyPosition(bool shown);
  void SetSelected(bool selected);

 private:
  ETierType _tier = ETierType::None;
  std::function<void(HordeTierSelectButton*)> _onSelected;
};

// The promotion animation: plays "HordeRankReward_Tier_{Tier}", then after the close delay of game
// time toasts the promotion and hides itself.
class HordeTierPromotionPanel : public engine::Component {
 public:
  static constexpr const char* ClipPrefix = "HordeRankReward_Tier_";
  float _closeEnableDelay = 2.5f;
  engine::Ref<engine::Animator> _animator;
  ETierType tier = ETierType::None;

  void Initialize(ETierType promotedTier);

 private:
  engine::Task<> EnableCloseAfterDelayAsync();
};

class HordeRankRewardPopupUI : public UIBase {
 public:
  using Rewards = HordeRankingService::RewardMap;

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _claimRewardButton;
  engine::Ref<engine::Button> _rankingButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _rankingText;
  engine::Ref<engine::Text> _playerIdText;
  engine::Ref<engine::Text> _totalScoreText;
  engine::Ref<engine::Transform> _rewardItemsContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _rewardItemPrefab;
  engine::Ref<engine::Image> _rewardIconImage;
  engine::Ref<engine::GameObject> _rewardIconGO;
  engine::Ref<engine::Image> _profileImage;
  engine::Ref<engine::Image> _profileFrameImage;
  std::vector<engine::Ref<BaseTopRankSlot>> _topRankPanel;
  engine::Ref<HordeTierPromotionPanel> _tierPromotionPanel;

  // The server's settlement of the season; ServerManager.ClaimHordeSeasonRewardAsync unless set
  // (tools, tests).
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> ClaimCall;

  // Shows one result of the entry data (legacy: by rank; else by tier), replacing what was shown.
  // Without the horde manager the popup closes.
  void ShowRankRewardPopup(const HordeEnterResponse& data, std::function<void()> onRewardClaimed, bool legacy);
  void OnClaimRewardButtonClicked();
  void OnRankingButtonClicked();
  void OnCloseButtonClicked() { CloseUI(); }
  void CloseUI();
  void Start() override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

  bool UsesTierDisplay() const { return _useNewSystemDisplay; }
  const Rewards& RewardData() const { return _rewardData; }
  size_t PendingResults() const { return _pending.size(); }
  // The season score of a legacy result: the day scores summed, locked days (negative) left out.
  static int32_t LegacyScoreOf(const HordeEnterResponse& data);
  static RankingItem ConvertToRankingItem(const HordeRankingItem& row);

 protected:
  void OnCreate() override;

 private:
  struct Result {
    HordeEnterResponse data;
    bool legacy = false;
    Rewards rewards;
  };
  void ShowCurrent();
  void UpdateUI();
  void SetupTopRankPanels();
  void CreateRewardItems();
  void UpdateTierPromotionPanel();
  void DestroyRewardItems();
  engine::Task<> ClaimRewardAsync();
  engine::Task<> GiveRewardsToPlayerAsync(const Result& result);
  static void ShowRewardClaimPopup(const Rewards& rewards, std::function<void()> onClosed);

  std::deque<Result> _pending;
  std::optional<HordeEnterResponse> _hordeEnterResponse;
  bool _useNewSystemDisplay = false;
  Rewards _rewardData;
  std::function<void()> _onRewardClaimed;
  bool _seasonSettled = false;
  bool _claiming = false;
  std::vector<engine::Ref<engine::GameObject>> _rewardItemInstances;
  bool _bound = false;
};

}  // namespace game
