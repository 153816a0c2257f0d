/*
 * Paints one mission row and turns a tap on its button into a callback. Bind keeps the record and
 * the callback, then hands everything that depends on the count to SetProgress, which can also run
 * alone to repaint a row. A tap asks the quest module for the state again, so the answer does not
 * depend on the numbers last painted. OnDisable takes the button handler off, and Bind puts it on.
 */
#include "game/social/guild/ui/activities/GuildQuestSlot.h"

#include <algorithm>
#include <utility>

#include "engine/util/Format.h"
#include "game/social/guild/core/GuildQuestModule.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/reddot/GuildRedDotKeys.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

namespace {

// Only the amount decides here: at 0 or less the tile is hidden and SetupItem is not called.
void SetupMissionReward(ItemDisplayComponent* display, ECurrencyType type, int32_t amount) {
  if (display == nullptr) return;
  display->gameObject()->SetActive(amount >= 1);
  if (amount >= 1) display->SetupItem(type, amount);
}

}  // namespace

void GuildQuestSlot::Bind(std::shared_ptr<const ClanQuestDataData> row, int32_t progress, bool claimed,
                          std::function<void(const ClanQuestDataData&, bool)> onAction) {
  _so = std::move(row);
  _onAction = std::move(onAction);
  if (!_so) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  GuildUtils::SetText(_descText.Get(), _so->questDescription.empty() ? std::string() : GuildUtils::Loc(_so->questDescription));
  SetupMissionReward(_reward1Display.Get(), _so->rewardType, _so->rewardAmount);
  SetupMissionReward(_reward2Display.Get(), _so->rewardType2, _so->rewardAmount2);
  SetProgress(*_so, progress, claimed);
  GuildUtils::BindButton(_actionButton.Get(), [this] { OnActionClicked(); });
  if (RedDotComponent* dot = _actionRedDot.Get()) dot->SetNodeID(GuildRedDotKeys::MissionQuest(_so->questID));
}

void GuildQuestSlot::SetProgress(const ClanQuestDataData& row, int32_t progress, bool claimed) {
  // With a target of 10 and a progress of 13 the text reads 10/10, while completion is judged on
  // the raw 13.
  const int32_t shown = std::min(progress, row.targetValue);
  const bool complete = progress >= row.targetValue;
  GuildUtils::SetText(_progressText.Get(), engine::Format("{0}/{1}", shown, row.targetValue));
  if (engine::Slider* slider = _progressSlider.Get()) {
    // A target of 0 still gives the slider a maximum of 1.
    slider->SetMaxValue(static_cast<float>(std::max(1, row.targetValue)));
    slider->SetValue(static_cast<float>(shown));
  }
  GuildUtils::SetShown(_claimedOverlay.Get(), claimed);
  if (engine::Image* background = _backgroundImage.Get()) {
    // A claimed row returns to the normal plate although it is complete. A plate that is not set
    // leaves the current sprite in place.
    const auto& sprite = complete && !claimed ? _claimableBackgroundSprite : _normalBackgroundSprite;
    if (sprite) background->SetSprite(sprite);
  }
  GuildUtils::SetText(_actionLabel.Get(),
                      GuildUtils::Loc(claimed ? "mail_btn_received" : !complete ? "guide_quest_shortcut" : "confirm"));
  GuildUtils::SetInteractable(_actionButton.Get(), !claimed);
  _curvedImages.RefreshNextFrame(this);
}

void GuildQuestSlot::Awake() { _curvedImages.Collect(gameObject()); }

void GuildQuestSlot::OnEnable() { _curvedImages.RefreshNextFrame(this); }

void GuildQuestSlot::OnActionClicked() {
  if (!_so || !_onAction) return;
  const GuildQuestModule* quests = GuildQuestModule::Current();
  // Without a module the quest counts as unclaimed with progress 0, so a row with a target of 1 or
  // more reports no claim.
  const bool claimed = quests != nullptr && quests->IsQuestClaimed(_so->questID);
  const int32_t progress = quests != nullptr ? quests->GetProgress(_so->questID) : 0;
  _onAction(*_so, !claimed && progress >= _so->targetValue);
}

void GuildQuestSlot::OnDisable() { GuildUtils::UnbindButton(_actionButton.Get()); }

}  // namespace game
