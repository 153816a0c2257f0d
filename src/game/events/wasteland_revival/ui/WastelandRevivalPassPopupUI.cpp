/*
 * Presents the manager's pass to the shared pass popup as a generic pass track, and adds the
 * event's own title and countdown. The track is a single adapter that fetches the manager on each
 * call and keeps no progress of its own. The popup reaches it through Track(), which is null
 * without a manager, and draws its name and remaining time from the localization and schedule
 * managers.
 */
#include "game/events/wasteland_revival/ui/WastelandRevivalPassPopupUI.h"

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"

namespace game {

namespace {

WastelandRevivalManager* PassManager() { return FindManagerQuietly<WastelandRevivalManager>(); }

// The popup's view of the pass through the manager's wrappers (answering as an empty pass
// without the manager or its pass service).
class WastelandPassPort final : public IEventPassTrack {
 public:
  const std::vector<EventPass::Row>& GetPassData() const override {
    // The caller gets a reference, so the empty answer must be an object that outlives the call; a
    // local vector would leave it dangling.
    static const std::vector<EventPass::Row> none;
    WastelandRevivalManager* manager = PassManager();
    const auto* rows = manager != nullptr ? manager->GetPassData() : nullptr;
    return rows != nullptr ? *rows : none;
  }
  EventPassProgress GetProgress() override {
    WastelandRevivalManager* manager = PassManager();
    if (manager == nullptr) return {};
    const WastelandRevivalPassProgress progress = manager->GetPassProgress();
    // The values are passed by position, so their order must follow the generic struct: XP, level,
    // premium flag.
    return {progress.CurrentXP, progress.CurrentLevel, progress.PremiumUnlocked};
  }
  int32_t GetMaxLevel() const override {
    WastelandRevivalManager* manager = PassManager();
    return manager != nullptr ? manager->GetPassMaxLevel() : 0;
  }
  int32_t GetRequiredXPForLevel(int32_t level) const override {
    WastelandRevivalManager* manager = PassManager();
    return manager != nullptr ? manager->GetPassRequiredXPForLevel(level) : 0;
  }
  bool CanClaimReward(int32_t level, bool isPremium) override {
    WastelandRevivalManager* manager = PassManager();
    return manager != nullptr && manager->CanClaimPassReward(level, isPremium);
  }
  bool TryGetClaimState(int32_t level, bool& freeClaimed, bool& premiumClaimed) override {
    // Both flags are reset before the lookup, so the caller reads false rather than leftover
    // values when there is no manager.
    freeClaimed = premiumClaimed = false;
    WastelandRevivalManager* manager = PassManager();
    return manager != nullptr && manager->TryGetPassClaimState(level, freeClaimed, premiumClaimed);
  }
  bool TryClaimReward(int32_t level, bool isPremium, RewardMap& rewards) override {
    // The map is emptied first, so a failed claim without a manager cannot leave rewards of an
    // earlier claim to be shown again.
    rewards.clear();
    WastelandRevivalManager* manager = PassManager();
    return manager != nullptr && manager->TryClaimPassReward(level, isPremium, rewards);
  }
  bool TryClaimAllRewards(RewardMap& rewards) override {
    rewards.clear();
    WastelandRevivalManager* manager = PassManager();
    return manager != nullptr && manager->TryClaimAllPassRewards(rewards);
  }
  // Walks the levels and stops at the first free or premium reward that can be claimed; no manager
  // or no pass data counts as nothing to claim.
  bool HasClaimableReward() override {
    WastelandRevivalManager* manager = PassManager();
    const auto* rows = manager != nullptr ? manager->GetPassData() : nullptr;
    if (rows == nullptr) return false;
    for (const EventPass::Row& row : *rows)
      if (manager->CanClaimPassReward(row.level, false) || manager->CanClaimPassReward(row.level, true)) return true;
    return false;
  }
  bool IsPremiumUnlocked() override {
    WastelandRevivalManager* manager = PassManager();
    return manager != nullptr && manager->IsPassPremiumUnlocked();
  }
  void UnlockPremiumTrack(bool saveImmediately) override {
    if (WastelandRevivalManager* manager = PassManager()) manager->UnlockPassPremium(saveImmediately);
  }
  std::string GetPremiumProductId() const override { return WastelandRevivalPassService::PremiumProductId; }
  engine::Event<int32_t, int32_t>& XPChanged() override {
    WastelandRevivalManager* manager = PassManager();
    return manager != nullptr ? manager->OnPassXPChanged : _noXP;
  }
  engine::Event<int32_t>& LevelUp() override {
    WastelandRevivalManager* manager = PassManager();
    return manager != nullptr ? manager->OnPassLevelUp : _noLevel;
  }
  engine::Event<int32_t, bool>& RewardClaimed() override {
    WastelandRevivalManager* manager = PassManager();
    return manager != nullptr ? manager->OnPassRewardClaimed : _noClaim;
  }

 private:
  engine::Event<int32_t, int32_t> _noXP;
  engine::Event<int32_t> _noLevel;
  engine::Event<int32_t, bool> _noClaim;
};

WastelandPassPort& PassPort() {
  static WastelandPassPort port;
  return port;
}

}  // namespace

IEventPassTrack* WastelandRevivalPassPopupUI::Track() const { return PassManager() != nullptr ? &PassPort() : nullptr; }

bool WastelandRevivalPassPopupUI::HasPassManager() const { return PassManager() != nullptr; }

// Stricter than HasPassManager: a manager that exists but is not yet initialised has a track and
// still counts as not ready.
bool WastelandRevivalPassPopupUI::IsPassReady() const {
  WastelandRevivalManager* manager = PassManager();
  return manager != nullptr && manager->IsInitialized();
}

std::string WastelandRevivalPassPopupUI::DefaultPremiumProductId() const {
  return WastelandRevivalPassService::PremiumProductId;
}

std::shared_ptr<EventScheduleSO> WastelandRevivalPassPopupUI::FindSeason() const {
  EventScheduleManager* schedules = FindManagerQuietly<EventScheduleManager>();
  auto season = schedules != nullptr ? schedules->GetCurrentEventData() : nullptr;
  // A current event of another type yields null, so the pass does not count down to some other
  // event's end.
  return season != nullptr && season->eventType == EEventType::WastelandRevival ? season : nullptr;
}

void WastelandRevivalPassPopupUI::Opened(const UIParams& param) {
  // The name is stored before the base class opens, so a countdown written during that opening
  // already has its first line. While the pass is not ready, the title keeps the text of its
  // layout.
  if (IsPassReady() && _titleText) {
    _baseTitleText = LocalizationManager::GetLocalizedText("wasteland_pass_name");
    _titleText->SetText(_baseTitleText);
  }
  LuckyPassPopup::Opened(param);
}

void WastelandRevivalPassPopupUI::UpdateRemainingTimeText() {
  const auto season = FindSeason();
  const std::string text = season != nullptr ? RemainingTimeText(season.get()) : std::string();
  if (_remainingTimeText) {
    _remainingTimeText->SetText(text);
  } else if (_titleText) {
    // The title is rebuilt from the stored name on each update, so repeated updates do not pile up
    // countdown lines. With no season the text is empty and the name stands alone.
    _titleText->SetText(text.empty() ? _baseTitleText : _baseTitleText + "\n" + text);
  }
}

}  // namespace game
