/*
 * Builds the day's mission rows and tier nodes from the quest module and keeps them current while
 * the panel is active. Activate subscribes and renders; Deactivate unsubscribes and destroys what
 * was spawned. Messages about a single change repaint the existing rows and nodes, while a status
 * refresh rebuilds them all. Taps come back through callbacks given at Bind and lead to a route, a
 * reward preview or a claim. A claim outlives the tap, so its continuation finds the panel and the
 * module again before using them.
 */
#include "game/social/guild/ui/activities/GuildQuestPanel.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/object/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkManager.h"
#include "game/social/guild/core/GuildQuestModule.h"
#include "game/social/guild/ui/activities/GuildMissionPopup.h"
#include "game/social/guild/ui/activities/GuildQuestProgressNode.h"
#include "game/social/guild/ui/activities/GuildQuestRewardPanel.h"
#include "game/social/guild/ui/activities/GuildQuestSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/AcquisitionRouteManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {
// A mission with this route is done within the guild screens, so its tap just closes the missions
// popup.
constexpr int32_t MISSION_ROUTE_CLAN = 30;
// Stands for no route; also used when the quest module is absent, and the tap then ends in a
// toast.
constexpr int32_t MISSION_ROUTE_DEFAULT = -1;
}  // namespace

// Fetched on each use and not stored, as the module can be absent or replaced; callers must handle
// null.
GuildQuestModule* GuildQuestPanel::Quest() const { return GuildQuestModule::Current(); }

void GuildQuestPanel::OnDestroy() {
  Unsubscribe();
  ClearSlots();
  ClearNodes();
}

// The flag makes a repeated call a no-op, so handlers are not registered twice and rows are not
// rebuilt.
void GuildQuestPanel::Activate() {
  if (_isActive) return;
  _isActive = true;
  Subscribe();
  Render();
}

// Reached both from the popup's closing and from OnDisable; whichever comes first does the work
// and the other returns at the flag.
void GuildQuestPanel::Deactivate() {
  if (!_isActive) return;
  _isActive = false;
  Unsubscribe();
  ClearSlots();
  ClearNodes();
  if (GuildQuestRewardPanel* preview = _rewardPanel.Get()) preview->Hide();
}

void GuildQuestPanel::Subscribe() {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  broker->Subscribe<ClanQuestProgressChangedMessage>(this, &GuildQuestPanel::OnProgressChanged);
  broker->Subscribe<ClanQuestClaimedMessage>(this, &GuildQuestPanel::OnQuestClaimed);
  broker->Subscribe<ClanQuestExpChangedMessage>(this, &GuildQuestPanel::OnExpChanged);
  broker->Subscribe<ClanQuestProgressTierClaimedMessage>(this, &GuildQuestPanel::OnTierClaimed);
  broker->Subscribe<ClanQuestStatusRefreshedMessage>(this, &GuildQuestPanel::OnStatusRefreshed);
}

void GuildQuestPanel::Unsubscribe() {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  broker->Unsubscribe<ClanQuestProgressChangedMessage>(this);
  broker->Unsubscribe<ClanQuestClaimedMessage>(this);
  broker->Unsubscribe<ClanQuestExpChangedMessage>(this);
  broker->Unsubscribe<ClanQuestProgressTierClaimedMessage>(this);
  broker->Unsubscribe<ClanQuestStatusRefreshedMessage>(this);
}

void GuildQuestPanel::ClearSlots() {
  for (const auto& slot : _spawnedSlots)
    if (GuildQuestSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedSlots.clear();
}

void GuildQuestPanel::ClearNodes() {
  for (const auto& node : _spawnedNodes)
    if (GuildQuestProgressNode* box = node.Get()) engine::Object::Destroy(box->gameObject());
  _spawnedNodes.clear();
}

// Nodes must exist before UpdateProgressBar, which also walks them to set their state.
void GuildQuestPanel::Render() {
  RenderNodes();
  RenderSlots();
  UpdateProgressBar();
}

void GuildQuestPanel::RenderNodes() {
  ClearNodes();
  GuildQuestModule* quests = Quest();
  if (!_progressNodeContent || !_nodeTemplate || quests == nullptr) return;
  const auto& tiers = quests->ProgressAll();
  const size_t n = tiers.size();
  for (size_t i = 0; i < n; ++i) {
    // A missing tier is skipped but keeps its place, since positions below come from the index in
    // the full list.
    if (!tiers[i]) continue;
    engine::GameObject* object = engine::Object::Instantiate(*_nodeTemplate, _progressNodeContent->transform());
    auto* node = object != nullptr ? object->GetComponent<GuildQuestProgressNode>() : nullptr;
    // A template without the node component would leave a stray object under the content, so the
    // instance is destroyed.
    if (node == nullptr) {
      if (object != nullptr) engine::Object::Destroy(object);
      continue;
    }
    node->Bind(tiers[i], quests->TotalExp(), quests->IsProgressTierClaimed(tiers[i]->index), i + 1 == n,
               [this](GuildQuestProgressNode* tapped) { OnNodeClicked(tapped); });
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
      // Both anchors share this fraction of the parent's width. With 4 tiers the nodes sit at
      // 0.25, 0.5, 0.75 and 1.0, whatever experience each one requires.
      const float x = static_cast<float>(i + 1) / static_cast<float>(n);
      rect->SetAnchorMin({x, 0.5f});
      rect->SetAnchorMax({x, 0.5f});
      rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    _spawnedNodes.emplace_back(node);
  }
}

// Gives 0 for claimable, 1 for in progress, 2 for claimed, and the largest int for an unknown id,
// which sorts last. With a target of 10, progress 10 gives 0 and progress 9 gives 1; once claimed
// it is 2 whatever the progress.
int32_t GuildQuestPanel::SortKey(int32_t questId) const {
  GuildQuestModule* quests = Quest();
  const ClanQuestDataData* row = quests != nullptr ? quests->GetByQuestId(questId) : nullptr;
  if (row == nullptr) return std::numeric_limits<int32_t>::max();
  if (quests->IsQuestClaimed(questId)) return 2;
  return quests->GetProgress(questId) >= row->targetValue ? 0 : 1;
}

void GuildQuestPanel::RenderSlots() {
  ClearSlots();
  GuildQuestModule* quests = Quest();
  if (quests == nullptr) return;
  if (!_slotContent || !_slotTemplate) {
    RLog::LogError("[GuildQuestPanel] 슬롯 컨테이너 또는 템플릿이 설정되지 않았습니다.");
    return;
  }
  const ArkManager* ark = FindManagerQuietly<ArkManager>();
  // Without an Ark manager the schedule counts as not running, so its missions stay hidden.
  const bool arkRunning = ark != nullptr && ark->IsArkScheduleActive();
  std::vector<std::shared_ptr<const ClanQuestDataData>> rows;
  for (const auto& row : quests->ActiveQuests()) {
    if (!row) continue;
    if (row->questCondition == EDailyQuestCondition::ChallengeArk && !arkRunning) continue;
    rows.push_back(row);
  }
  // Equal keys fall back to the quest id. If mission 3 is claimed, 7 in progress and 9 claimable,
  // the order is 9, 7, 3. ResortSlots uses the same comparison and must stay in step with it.
  std::stable_sort(rows.begin(), rows.end(), [this](const auto& a, const auto& b) {
    const int32_t ka = SortKey(a->questID), kb = SortKey(b->questID);
    return ka != kb ? ka < kb : a->questID < b->questID;
  });
  for (const auto& row : rows) {
    engine::GameObject* object = engine::Object::Instantiate(*_slotTemplate, _slotContent->transform());
    auto* slot = object != nullptr ? object->GetComponent<GuildQuestSlot>() : nullptr;
    if (slot == nullptr) {
      if (object != nullptr) engine::Object::Destroy(object);
      continue;
    }
    slot->Bind(row, quests->GetProgress(row->questID), quests->IsQuestClaimed(row->questID),
               [this](const ClanQuestDataData& tapped, bool claim) { OnSlotAction(tapped, claim); });
    _spawnedSlots.emplace_back(slot);
  }
}

// Sorts by sibling index because ResortSlots moves only the transforms; _spawnedSlots keeps the
// order of spawning.
std::vector<GuildQuestSlot*> GuildQuestPanel::SlotsInDisplayOrder() const {
  std::vector<GuildQuestSlot*> rows;
  for (const auto& slot : _spawnedSlots)
    if (GuildQuestSlot* row = slot.Get()) rows.push_back(row);
  std::sort(rows.begin(), rows.end(), [](const GuildQuestSlot* a, const GuildQuestSlot* b) {
    return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
  });
  return rows;
}

// Reorders the live rows without rebuilding them, so their bindings are kept.
void GuildQuestPanel::ResortSlots() {
  std::vector<GuildQuestSlot*> rows;
  for (const auto& slot : _spawnedSlots)
    if (GuildQuestSlot* row = slot.Get()) rows.push_back(row);
  std::stable_sort(rows.begin(), rows.end(), [this](const GuildQuestSlot* a, const GuildQuestSlot* b) {
    const int32_t ka = SortKey(a->QuestId()), kb = SortKey(b->QuestId());
    return ka != kb ? ka < kb : a->QuestId() < b->QuestId();
  });
  for (size_t i = 0; i < rows.size(); ++i) rows[i]->transform()->SetSiblingIndex(static_cast<int32_t>(i));
}

void GuildQuestPanel::UpdateProgressBar() {
  GuildQuestModule* quests = Quest();
  const int32_t total = quests != nullptr ? quests->TotalExp() : 0;
  const int32_t top = quests != nullptr ? quests->GetMaxRequiredExp() : 0;
  if (engine::Slider* slider = _progressSlider.Get()) {
    // The maximum is at least 1, so the slider keeps a valid range with no tiers. With a top of
    // 100, a total of 120 fills it at 100; with a top of 0 the value is 0 out of 1.
    slider->SetMaxValue(static_cast<float>(std::max(1, top)));
    slider->SetValue(static_cast<float>(std::clamp(total, 0, std::max(0, top))));
  }
  if (quests == nullptr) return;
  for (const auto& node : _spawnedNodes) {
    GuildQuestProgressNode* box = node.Get();
    // A node whose tier is no longer in the module's data keeps its last state.
    if (box == nullptr || quests->GetProgressByIndex(box->TierIndex()) == nullptr) continue;
    box->SetState(total, quests->IsProgressTierClaimed(box->TierIndex()));
  }
}

// Repaints one row in place and leaves its position alone; callers that may change the sort key
// also call ResortSlots. An id without a row, such as a hidden Ark mission, changes nothing.
void GuildQuestPanel::RefreshSlot(int32_t questId) {
  GuildQuestModule* quests = Quest();
  const ClanQuestDataData* row = quests != nullptr ? quests->GetByQuestId(questId) : nullptr;
  if (row == nullptr) return;
  for (const auto& slot : _spawnedSlots) {
    GuildQuestSlot* live = slot.Get();
    if (live == nullptr || live->QuestId() != questId) continue;
    live->SetProgress(*row, quests->GetProgress(questId), quests->IsQuestClaimed(questId));
    return;
  }
}

void GuildQuestPanel::RefreshAllSlots() {
  for (const auto& slot : _spawnedSlots)
    if (GuildQuestSlot* live = slot.Get()) RefreshSlot(live->QuestId());
}

// Merges rewards of the same currency: 50 and 30 of one type show as a single 80, capped instead
// of overflowing. Type None and amounts below 1 are dropped, and no popup opens if nothing is
// left.
void GuildQuestPanel::ShowRewards(ECurrencyType type1, int32_t amount1, ECurrencyType type2, int32_t amount2) {
  std::map<ECurrencyType, int32_t> rewards;
  if (type1 != ECurrencyType::None && amount1 > 0) engine::AddSaturated(rewards[type1], amount1);
  if (type2 != ECurrencyType::None && amount2 > 0) engine::AddSaturated(rewards[type2], amount2);
  if (rewards.empty()) return;
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    if (auto* popup = ui->Show<RewardClaimPopupUI>()) popup->ShowAlreadyClaimedRewards(rewards, GuildUtils::Loc("daily_quest_reward"));
}

// Without the claim flag the tap follows the mission's route; with it the reward is claimed.
void GuildQuestPanel::OnSlotAction(const ClanQuestDataData& row, bool claim) {
  if (!claim) {
    GuildQuestModule* quests = Quest();
    const int32_t route = quests != nullptr ? quests->GetRouteType(row.questID) : MISSION_ROUTE_DEFAULT;
    if (route == MISSION_ROUTE_CLAN) {
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildMissionPopup>();
    } else if (route == MISSION_ROUTE_DEFAULT || quests == nullptr) {
      GuildUtils::Toast("guild_quest_route_unsupported");
    } else if (AcquisitionRouteManager* routes = FindManagerQuietly<AcquisitionRouteManager>()) {
      routes->ExecuteAcquisitionRoute(static_cast<EAcquisitionRouteType>(route));
    }
    return;
  }
  // The id is copied because the row reference may not outlive the wait.
  const int32_t questId = row.questID;
  engine::Ref<GuildQuestPanel> self(this);
  GuildUtils::RunGuardedAsync(this, [self, questId]() -> engine::Task<> {
    GuildQuestModule* quests = GuildQuestModule::Current();
    if (quests == nullptr) co_return;
    engine::Task<bool> claim = quests->ClaimQuestRewardAsync(questId);
    const bool claimed = co_await claim;
    GuildQuestPanel* panel = self.Get();
    // After a failed claim, or if the panel was closed or destroyed during the wait, nothing is
    // repainted and no reward popup appears.
    if (!claimed || panel == nullptr || !panel->_isActive) co_return;
    panel->RefreshSlot(questId);
    panel->ResortSlots();
    panel->UpdateProgressBar();
    // Fetched again because the pointer from before the wait may be stale.
    quests = GuildQuestModule::Current();
    if (const ClanQuestDataData* done = quests != nullptr ? quests->GetByQuestId(questId) : nullptr)
      ShowRewards(done->rewardType, done->rewardAmount, done->rewardType2, done->rewardAmount2);
  });
}

// Only a reached, unclaimed tier is claimed; otherwise the tap previews its rewards. For a tier
// requiring 60, a tap at 40 previews, one at 60 claims, and later taps preview again.
void GuildQuestPanel::OnNodeClicked(GuildQuestProgressNode* node) {
  if (node == nullptr || node->TierData() == nullptr) return;
  if (node->IsClaimed() || !node->IsReached()) {
    const ClanQuestProgressDataData* tier = node->TierData();
    if (GuildQuestRewardPanel* preview = _rewardPanel.Get())
      preview->Show(node->transform(), tier->rewardType, tier->rewardAmount, tier->rewardType2, tier->rewardAmount2);
    return;
  }
  // Copied because a status refresh during the wait can destroy the node; the tier is found again
  // by this index.
  const int32_t index = node->TierIndex();
  engine::Ref<GuildQuestPanel> self(this);
  GuildUtils::RunGuardedAsync(this, [self, index]() -> engine::Task<> {
    GuildQuestModule* quests = GuildQuestModule::Current();
    if (quests == nullptr) co_return;
    engine::Task<bool> claim = quests->ClaimProgressRewardAsync(index);
    const bool claimed = co_await claim;
    GuildQuestPanel* panel = self.Get();
    if (!claimed || panel == nullptr || !panel->_isActive) co_return;
    // Also repaints the nodes, which is what shows the claimed box as opened.
    panel->UpdateProgressBar();
    quests = GuildQuestModule::Current();
    if (const ClanQuestProgressDataData* tier = quests != nullptr ? quests->GetProgressByIndex(index) : nullptr)
      ShowRewards(tier->rewardType, tier->rewardAmount, tier->rewardType2, tier->rewardAmount2);
  });
}

// One condition can match several missions. Reaching a target moves a row to the claimable group,
// hence the new sort, skipped when nothing matched.
void GuildQuestPanel::OnProgressChanged(const ClanQuestProgressChangedMessage& message) {
  GuildQuestModule* quests = Quest();
  if (quests == nullptr) return;
  const auto rows = quests->GetByCondition(message.Condition);
  for (const auto& row : rows) RefreshSlot(row->questID);
  if (!rows.empty()) ResortSlots();
}

void GuildQuestPanel::OnQuestClaimed(const ClanQuestClaimedMessage& message) {
  RefreshSlot(message.QuestId);
  ResortSlots();
}

// No new sort is needed, as SortKey does not depend on experience.
void GuildQuestPanel::OnExpChanged(const ClanQuestExpChangedMessage&) {
  UpdateProgressBar();
  RefreshAllSlots();
}

void GuildQuestPanel::OnTierClaimed(const ClanQuestProgressTierClaimedMessage&) { UpdateProgressBar(); }

// A refresh can change which missions are active, and repainting in place cannot add or remove
// rows, so everything is rebuilt.
void GuildQuestPanel::OnStatusRefreshed(const ClanQuestStatusRefreshedMessage&) { Render(); }

}  // namespace game
