#pragma once
// The Ark ranking popup (popup layer) with two tabs: the ranking board (ArkRankingBoardPanel) and
// the band rewards (ArkRankingRewardPanel, the own band tagged). Opened without a parameter for
// the live ranking, or with an ArkRankingResponse (the previous season's) to show it without a
// request. Closing cleans both panels. ArkRewardListPopup lists the Ark stage rewards, dimmed
// until cleared. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/server/records/RankingRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class ArkRankingBoardPanel;
class ItemDisplayComponent;

class ArkRankingRewardSlot : public engine::Component {
 public:
  // The framed tile a profile-frame reward stands on (the frame's parent).
  static constexpr const char* FRAME_TILE = "FrameRewardTile";
  engine::Ref<engine::Text> _rankingText;
  // The medal of bands 1 to 3, shown instead of the text when there are sprites for it.
  engine::Ref<engine::Image> _rankingImage;
  std::vector<std::shared_ptr<const engine::Sprite>> _rankingSprites;
  engine::Ref<engine::Image> _rankRewardProfileImage;
  engine::Ref<engine::GameObject> _myRankingTag;
  std::vector<engine::Ref<ItemDisplayComponent>> _rewardItems;

  void Init(const ArkRankingDataSO& arkRankingReward, int32_t maxRank);
  // "{min}-" for an open band, "{min}" for a band of one rank, else "{min}-{max - 1}".
  static std::string RankLabel(int32_t minRank, int32_t maxRank);
  // Whether an own rank falls in the band [minRank, maxRank) (no end for maxRank 0).
  static bool HoldsRank(int32_t minRank, int32_t maxRank, std::optional<int32_t> ownRank);
  void SetMyRankingTag();
  void OnEnable() override { SetMyRankingTag(); }
  // The band's profile-frame reward: hidden for frame 0, else shown with the frame's sprite from
  // the profile catalogue (a frame the catalogue lacks leaves the image as it was).
  void SetupFrameRewardAsync(int32_t frameId);

 private:
  int32_t _minRank = 0;
  int32_t _maxRank = 0;
  void SetTopRankingImage();
};

class ArkRankingRewardPanel : public engine::Component {
 public:
  std::vector<engine::Ref<ArkRankingRewardSlot>> _arkRankingRewardSlots;
  void InitPanel();
  void CleanPanel() { _arkRankingRewardList.clear(); }
  // The height the shown bands take, from the panel's top edge (the slots stand from the top).
  float ShownRowsHeight() const;

  static constexpr float ROW_PITCH = 228.0f;
  static constexpr float ROWS_MARGIN = 40.0f;

 private:
  std::vector<std::shared_ptr<ArkRankingDataSO>> _arkRankingRewardList;
};

class ArkRankingInfoPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<ArkRankingBoardPanel> _arkRankingBoardPanel;
  engine::Ref<ArkRankingRewardPanel> _arkRankingRewardPanel;
  engine::Ref<engine::Button> _rankingTabButton;
  engine::Ref<engine::Button> _rewardListTabButton;
  engine::Ref<engine::Text> _rankingTabText;
  engine::Ref<engine::Text> _rewardTabText;
  engine::Ref<engine::GameObject> _rankingTabIndicator;
  engine::Ref<engine::GameObject> _rewardListTabIndicator;
  engine::Color _dimmedColor{0.7f, 0.7f, 0.7f, 1.0f};
  bool isRankingTab = true;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void SwitchTab(bool rankingTab);
  void OnClickRankingTabButton();
  void OnClickRewardListTabButton();
  void ClosePopup();

 protected:
  void OnCreate() override;

 private:
  void SetupButtons();
  // The popup's panel holds the open tab: the whole board for the ranking, only the bands the
  // season has for the rewards.
  void FitBodyToShownTab();
  std::optional<ArkRankingResponse> _overrideRankingResponse;
  float _boardHeight = 0.0f;
};

class ArkRewardSlot : public engine::Component {
 public:
  engine::Ref<engine::Text> _levelText;
  engine::Ref<ItemDisplayComponent> _item;
  engine::Ref<engine::GameObject> _dimmedImage;
  void Setup(int32_t level, bool isClear, ECurrencyType currencyType, int32_t amount);
  // The stage and its veil alone; the reward item keeps what it shows.
  void Setup(int32_t level, bool isClear);
};

class ArkRewardListPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  std::vector<engine::Ref<ArkRewardSlot>> _arkRewardSlots;

  void Opened(const UIParams& param) override;
  void SetRewardList();
  void OnClickClose();

 protected:
  void OnCreate() override;
};

}  // namespace game
