/*
 * Runs two Ark popups: the ranking popup with its board and reward tabs, and the list of stage
 * rewards. Opening the ranking popup hands an optional ranking to the board, fills both tabs at
 * once and shows the board; the tab buttons afterwards only switch visibility and refit the body's
 * height. Each reward row covers the ranks from its own up to, but not including, the next row's
 * rank, and that half-open range drives both its label and the own-rank tag. Closing cleans both
 * panels and forgets the given ranking.
 */
#include "game/modes/ark/ui/ArkRankingInfoPopup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/ArkRankingBoardPanel.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/profile/ProfileImages.h"
#include "game/social/rankings/RankingManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

namespace {

void ArkInfoShow(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(shown);
}

template <class T>
void ArkInfoShowPart(const engine::Ref<T>& ref, bool shown) {
  if (T* part = ref.Get()) part->gameObject()->SetActive(shown);
}

void ArkInfoBind(const engine::Ref<engine::Button>& ref, void* owner, std::function<void()> handler) {
  if (engine::Button* button = ref.Get()) {
    // The owner's earlier handler goes first, so binding again at every opening leaves one handler
    // and a tap acts once.
    button->onClick.RemoveAll(owner);
    button->onClick.Add(owner, std::move(handler));
  }
}

}  // namespace

// ---------------------------------------------------------------- band reward slot

std::string ArkRankingRewardSlot::RankLabel(int32_t minRank, int32_t maxRank) {
  // maxRank is exclusive and 0 means no upper end: (101, 0) gives "101-", (1, 2) gives "1", (4,
  // 11) gives "4-10".
  if (maxRank == 0) return std::to_string(minRank) + "-";
  if (maxRank == minRank + 1) return std::to_string(minRank);
  return std::to_string(minRank) + "-" + std::to_string(maxRank - 1);
}

// Uses the same exclusive end as RankLabel: for (4, 11) rank 10 is inside and rank 11 belongs to
// the next row. Without an own rank the answer is false.
bool ArkRankingRewardSlot::HoldsRank(int32_t minRank, int32_t maxRank, std::optional<int32_t> ownRank) {
  return ownRank && *ownRank >= minRank && (maxRank == 0 || *ownRank < maxRank);
}

// Both ranks must be stored before the image and the tag are set, since those steps read the
// members and not the arguments.
void ArkRankingRewardSlot::Init(const ArkRankingDataSO& arkRankingReward, int32_t maxRank) {
  _minRank = arkRankingReward.rank;
  _maxRank = maxRank;
  SetTopRankingImage();
  SetupFrameRewardAsync(arkRankingReward.rewardFrameId);
  const std::pair<ECurrencyType, int32_t> rewards[] = {{arkRankingReward.currency1Type, arkRankingReward.rank1Count},
                                                       {arkRankingReward.currency2Type, arkRankingReward.rank2Count},
                                                       {arkRankingReward.currency3Type, arkRankingReward.rank3Count},
                                                       {arkRankingReward.currency4Type, arkRankingReward.rank4Count}};
  // Each reward keeps its own place: if the second count is 0, the second icon is hidden and the
  // third does not move up. Fewer icons than four simply end the loop early.
  for (size_t i = 0; i < 4 && i < _rewardItems.size(); ++i) {
    ItemDisplayComponent* item = _rewardItems[i].Get();
    if (item == nullptr) continue;
    const bool shown = rewards[i].second >= 1;
    item->gameObject()->SetActive(shown);
    if (shown) item->SetupItem(rewards[i].first, rewards[i].second);
  }
  SetMyRankingTag();
}

void ArkRankingRewardSlot::SetTopRankingImage() {
  // Only rows that begin at rank 1, 2 or 3 get a medal, and only if the sprite list reaches that
  // far; the sprite for rank 1 is at index 0.
  const bool medal = _minRank >= 1 && _minRank <= 3 && _rankingSprites.size() >= static_cast<size_t>(_minRank);
  if (engine::Image* image = _rankingImage.Get()) {
    if (medal) image->SetSprite(_rankingSprites[static_cast<size_t>(_minRank - 1)]);
    image->gameObject()->SetActive(medal);
  }
  if (engine::Text* label = _rankingText.Get()) {
    // The label takes over when there is no medal, and also when there is a medal rank but no
    // image to draw it on.
    label->gameObject()->SetActive(!medal || _rankingImage.Get() == nullptr);
    label->SetText(RankLabel(_minRank, _maxRank));
  }
}

void ArkRankingRewardSlot::SetupFrameRewardAsync(int32_t frameId) {
  engine::Image* frame = _rankRewardProfileImage.Get();
  if (frame == nullptr) return;
  frame->gameObject()->SetActive(frameId != 0);
  // The frame's tile shows with it.
  if (engine::Transform* tile = frame->transform()->parent(); tile != nullptr && tile->gameObject()->name() == FRAME_TILE)
    tile->gameObject()->SetActive(frameId != 0);
  if (frameId == 0) return;
  // Static so that it outlives this call, because the frame's load is not awaited and may still be
  // running afterwards.
  static const ProfileImages::LogTexts quiet;
  ProfileImages::ShowFrameAsync(_rankRewardProfileImage, frameId, quiet).Forget();
}

void ArkRankingRewardSlot::SetMyRankingTag() {
  std::optional<int32_t> own;
  if (RankingManager* ranking = FindManagerQuietly<RankingManager>()) {
    // An own rank below 1 is treated as none, so an unranked player gets no tag on any row. The
    // rank is the one RankingManager holds at this moment.
    if (const auto& mine = ranking->GetArkMyRankingItem(); mine && mine->rank >= 1) own = mine->rank;
  }
  ArkInfoShow(_myRankingTag, HoldsRank(_minRank, _maxRank, own));
}

// Expects the reward rows in ascending rank, because each row's end is read from its successor.
// Ranks 1, 2, 3, 4, 11 make the fourth row cover 4 to 10 and leave the last one open. Without an
// ArkManager the list held so far is used.
void ArkRankingRewardPanel::InitPanel() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark != nullptr) _arkRankingRewardList = ark->GetArkRankingRewardList();
  for (size_t i = 0; i < _arkRankingRewardList.size() && i < _arkRankingRewardSlots.size(); ++i) {
    ArkRankingRewardSlot* slot = _arkRankingRewardSlots[i].Get();
    if (slot == nullptr || _arkRankingRewardList[i] == nullptr) continue;
    const int32_t maxRank = i + 1 < _arkRankingRewardList.size() && _arkRankingRewardList[i + 1] != nullptr ? _arkRankingRewardList[i + 1]->rank : 0;
    slot->gameObject()->SetActive(true);
    slot->Init(*_arkRankingRewardList[i], maxRank);
  }
}

// Counts slots by their own active flag, so the result does not depend on whether the panel around
// them is shown. Three rows give 1.5 margins plus three pitches; no rows are measured as one, so
// the body never shrinks to the bare margin.
float ArkRankingRewardPanel::ShownRowsHeight() const {
  int32_t rows = 0;
  for (const auto& slot : _arkRankingRewardSlots)
    if (const ArkRankingRewardSlot* shown = slot.Get(); shown != nullptr && shown->gameObject()->activeSelf()) ++rows;
  return ROWS_MARGIN * 1.5f + ROW_PITCH * static_cast<float>(std::max(rows, 1));
}

// ---------------------------------------------------------------- the popup

void ArkRankingInfoPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  SetupButtons();
}

void ArkRankingInfoPopup::SetupButtons() {
  ArkInfoBind(_closeButton, this, [this] { ClosePopup(); });
  ArkInfoBind(_backgroundCloseButton, this, [this] { ClosePopup(); });
  ArkInfoBind(_rankingTabButton, this, [this] { OnClickRankingTabButton(); });
  ArkInfoBind(_rewardListTabButton, this, [this] { OnClickRewardListTabButton(); });
}

void ArkRankingInfoPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Cleared first, so an opening without a ranking does not show the one from an earlier opening.
  _overrideRankingResponse.reset();
  if (!param.empty()) {
    // The pointer form of any_cast gives null for another type, so an unexpected parameter leads
    // to a normal load instead of an exception.
    if (const auto* given = std::any_cast<ArkRankingResponse>(&param[0])) _overrideRankingResponse = *given;
  }
  SwitchTab(true);
  ArkInfoShowPart(_arkRankingBoardPanel, true);
  ArkInfoShowPart(_arkRankingRewardPanel, false);
  if (ArkRankingBoardPanel* board = _arkRankingBoardPanel.Get()) {
    // Must be set before InitPanel, which starts the load that looks at it.
    board->_overrideRankingResponse = _overrideRankingResponse;
    board->InitPanel();
  }
  if (ArkRankingRewardPanel* rewards = _arkRankingRewardPanel.Get()) rewards->InitPanel();
  FitBodyToShownTab();
}

// Sizes the popup's body to the visible tab. The body is the parent of the reward panel's area, so
// without that panel or a parent with a RectTransform nothing is resized.
void ArkRankingInfoPopup::FitBodyToShownTab() {
  ArkRankingRewardPanel* rewards = _arkRankingRewardPanel.Get();
  auto* area = rewards != nullptr ? rewards->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  auto* body = area != nullptr ? dynamic_cast<engine::RectTransform*>(area->parent()) : nullptr;
  if (body == nullptr) return;
  // The area's height is remembered once, before the first fit can change it. Reading it on later
  // calls could take a shrunken reward tab for the full board height.
  if (_boardHeight <= 0.0f) _boardHeight = area->sizeDelta().y;
  // The board uses the full height. The reward tab shrinks to its rows but is capped at the
  // board's height, so a long list does not make the popup grow.
  FitPanelAroundArea(*body, *area, isRankingTab ? _boardHeight : std::min(rewards->ShownRowsHeight(), _boardHeight));
}

void ArkRankingInfoPopup::Closed(const UIParams& param) {
  _overrideRankingResponse.reset();
  if (ArkRankingBoardPanel* board = _arkRankingBoardPanel.Get()) board->CleanPanel();
  if (ArkRankingRewardPanel* rewards = _arkRankingRewardPanel.Get()) rewards->CleanPanel();
  UIBase::Closed(param);
}

// Changes only the state, the indicators and the text colours; callers switch the panels
// themselves. It must run before FitBodyToShownTab, which reads isRankingTab.
void ArkRankingInfoPopup::SwitchTab(bool rankingTab) {
  isRankingTab = rankingTab;
  ArkInfoShow(_rankingTabIndicator, rankingTab);
  ArkInfoShow(_rewardListTabIndicator, !rankingTab);
  if (engine::Text* text = _rankingTabText.Get()) text->SetColor(rankingTab ? engine::Color::White() : _dimmedColor);
  if (engine::Text* text = _rewardTabText.Get()) text->SetColor(rankingTab ? _dimmedColor : engine::Color::White());
}

void ArkRankingInfoPopup::OnClickRankingTabButton() {
  AudioUtils::RequestPlaySFXUnscaled("BottomTab");
  SwitchTab(true);
  ArkInfoShowPart(_arkRankingBoardPanel, true);
  ArkInfoShowPart(_arkRankingRewardPanel, false);
  FitBodyToShownTab();
}

void ArkRankingInfoPopup::OnClickRewardListTabButton() {
  AudioUtils::RequestPlaySFXUnscaled("BottomTab");
  SwitchTab(false);
  ArkInfoShowPart(_arkRankingRewardPanel, true);
  ArkInfoShowPart(_arkRankingBoardPanel, false);
  // Comes last, after the tab state and both panels have been switched.
  FitBodyToShownTab();
}

void ArkRankingInfoPopup::ClosePopup() {
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<ArkRankingInfoPopup>();
}

// ---------------------------------------------------------------- stage reward list

void ArkRewardSlot::Setup(int32_t level, bool isClear, ECurrencyType currencyType, int32_t amount) {
  // The shorter overload does the level and the dimming; this one adds the reward icon.
  Setup(level, isClear);
  if (ItemDisplayComponent* item = _item.Get()) item->SetupItem(currencyType, amount);
}

void ArkRewardSlot::Setup(int32_t level, bool isClear) {
  if (engine::Text* label = _levelText.Get()) label->SetText(std::to_string(level));
  // The dimming lies over stages not yet cleared.
  ArkInfoShow(_dimmedImage, !isClear);
}

void ArkRewardListPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void ArkRewardListPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Bound at every opening, which is harmless because ArkInfoBind removes the previous handlers.
  ArkInfoBind(_closeButton, this, [this] { OnClickClose(); });
  ArkInfoBind(_backgroundCloseButton, this, [this] { OnClickClose(); });
  SetRewardList();
}

void ArkRewardListPopup::SetRewardList() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) {
    RLog::LogError("[ArkRewardListPopup] ArkManager를 찾을 수 없습니다.");
    return;
  }
  const auto& rows = ark->GetArkStageRewardList();
  // With no reward rows the slots keep the state they had.
  if (rows.empty()) return;
  const int32_t cleared = ark->GetLastClearStage();
  for (size_t i = 0; i < _arkRewardSlots.size(); ++i) {
    ArkRewardSlot* slot = _arkRewardSlots[i].Get();
    if (slot == nullptr) continue;
    // Slots beyond the table are hidden, and slots within it are switched on again in case an
    // earlier, shorter list hid them. Rows beyond the last slot are not shown.
    slot->gameObject()->SetActive(i < rows.size());
    // Reaching the required stage exactly counts as cleared: with stage 30 cleared, the rows for
    // 20 and 30 are bright and the one for 40 is dimmed.
    if (i < rows.size()) slot->Setup(rows[i]->reqStage, cleared >= rows[i]->reqStage, rows[i]->currencyType, rows[i]->amount);
  }
}

void ArkRewardListPopup::OnClickClose() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<ArkRewardListPopup>();
}

}  // namespace game
