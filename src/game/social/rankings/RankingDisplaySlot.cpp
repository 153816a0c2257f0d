/*
 * Fills one row of a ranking list from an entry and answers taps on it. Init keeps a copy of the
 * entry, writes the texts at once and starts two image loads that finish on their own. A later tap
 * passes the kept copy to the shared static popup opener, so a row that was never given an entry
 * opens nothing.
 */
#include "game/social/rankings/RankingDisplaySlot.h"

#include <string>

#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/social/profile/ProfileImages.h"
#include "game/social/rankings/RankingUserDetailPopup.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

// An empty entry leaves the row exactly as it was, including the entry a tap would use.
// LoadStageInfo, which derived rows may override, runs only when the stage text is set.
void RankingDisplaySlot::Init(const std::optional<RankingItem>& item) {
  if (!item) return;
  _currentRankingItem = item;
  if (engine::Text* name = _userName.Get()) {
    name->SetText(item->nick_name);
    TextUtility::ApplyNicknameColor(name, item->applied_pass_type);
  }
  if (_maxClearStage) LoadStageInfo(item->stage_id);
  if (engine::Text* rank = _rankingText.Get()) rank->SetText(std::to_string(item->rank));
  SetTopRankingImage(item->rank);
  LoadProfileIconAsync(item->profile_icon).Forget();
  LoadProfileFrameAsync(item->profile_border).Forget();
}

void RankingDisplaySlot::SetTopRankingImage(int32_t rank) {
  engine::Image* medal = _topRankingImage.Get();
  if (medal == nullptr) return;
  // The size test keeps the index in range when fewer than three sprites are set: with two
  // sprites, rank 3 hides the medal.
  const bool shown = rank >= 1 && rank <= 3 && static_cast<int32_t>(_topRankingSprites.size()) >= rank;
  if (shown) medal->SetSprite(_topRankingSprites[static_cast<size_t>(rank - 1)]);
  medal->gameObject()->SetActive(shown);
}

engine::Task<> RankingDisplaySlot::LoadProfileIconAsync(int32_t iconIndex) {
  engine::Task<> load = ProfileImages::ShowIconAsync(_profileIconImage, iconIndex, ProfileImages::RowLogTexts());
  co_await load;
}

engine::Task<> RankingDisplaySlot::LoadProfileFrameAsync(int32_t frameIndex) {
  engine::Task<> load = ProfileImages::ShowFrameAsync(_profileFrameImage, frameIndex, ProfileImages::RowLogTexts());
  co_await load;
}

void RankingDisplaySlot::LoadStageInfo(int32_t stageId) {
  // Shows the remainder, so stage id 2015 is written as "15".
  if (engine::Text* stage = _maxClearStage.Get()) stage->SetText(std::to_string(stageId % STAGE_NUMBER_MODULO));
}

void RankingDisplaySlot::OnPointerClick(engine::PointerEventData&) { OpenUserDetailPopup(); }

void RankingDisplaySlot::OpenUserDetailPopup() { OpenDetailPopupFor(_currentRankingItem, LOG_TAG); }

void RankingDisplaySlot::OpenDetailPopupFor(const std::optional<RankingItem>& item, const char* logTag) {
  auto* remote = FindManagerQuietly<FirebaseRemoteConfigManager>();
  if (remote == nullptr) {
    if (logTag != nullptr) RLog::LogError(std::string(logTag) + "리모트 컨피그 매니저를 찾을 수 없습니다.");
    return;
  }
  if (!remote->UserRankDetailPopupEnable() || !item) return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<RankingUserDetailPopup>(UIParams{*item});
}

}  // namespace game
