/*
 * Builds the rows of one reward track and claims the tiers its damage has reached. Bind stores the
 * track, damage and claimed ids before Render spawns the rows, and sorting and claiming read those
 * same values later. A claim runs from a row's callback through OnSlotClaim to ClaimAllAsync,
 * which waits for the server, marks the confirmed rows, sorts again and shows the rewards.
 */
#include "game/social/guild/ui/raid/GuildRaidQuestPanel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/raid/GuildRaidQuestSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {
constexpr const char* RAID_PERSONAL_TRACK = "personal";
constexpr const char* RAID_REWARD_TITLE_KEY = "daily_quest_reward";
}  // namespace

// The state has to be in place before Render, which hands each row its damage and claimed flag.
// Ids of an earlier bind are dropped, and a missing id list counts as nothing claimed.
void GuildRaidQuestPanel::Bind(std::string track, const std::optional<std::vector<GuildRaidRewardTier>>& tiers,
                               int64_t damage, const std::optional<std::vector<int32_t>>& claimedIds) {
  _track = std::move(track);
  _damage = damage;
  _claimedIds.clear();
  if (claimedIds) _claimedIds.insert(claimedIds->begin(), claimedIds->end());
  Render(tiers);
}

void GuildRaidQuestPanel::ClearSlots() {
  for (const auto& slot : _spawnedSlots)
    if (GuildRaidQuestSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedSlots.clear();
}

// Old rows go first, so missing tiers leave an empty list. Damage and claimed ids are those of the
// last Bind.
void GuildRaidQuestPanel::Render(const std::optional<std::vector<GuildRaidRewardTier>>& tiers) {
  ClearSlots();
  if (!tiers) return;
  if (!_slotContent || !_slotTemplate) {
    RLog::LogError("[GuildRaidQuestPanel] 슬롯 컨테이너 또는 템플릿이 설정되지 않았습니다.");
    return;
  }
  const bool personal = _track == RAID_PERSONAL_TRACK;
  int32_t number = 0;
  for (const GuildRaidRewardTier& tier : *tiers) {
    // Counted before the row is made, so a tier whose row fails still uses up its number: if the
    // second of three fails, the others keep 1 and 3.
    ++number;
    engine::GameObject* row = engine::Object::Instantiate(*_slotTemplate, _slotContent->transform());
    auto* slot = row != nullptr ? row->GetComponent<GuildRaidQuestSlot>() : nullptr;
    if (slot == nullptr) {
      if (row != nullptr) engine::Object::Destroy(row);
      continue;
    }
    row->SetName("GuildRaidQuestSlot_" + std::to_string(tier.Id));
    slot->Bind(tier, _damage, _claimedIds.count(tier.Id) > 0, [this](int32_t id) { OnSlotClaim(id); }, number, personal);
    _spawnedSlots.emplace_back(slot);
  }
  ResortSlots();
}

// Lower keys come first. With 500 damage, an unclaimed tier at 500 gives 0, one at 800 gives 1,
// and a claimed tier at 100 gives 2; the claimed check must lead, or that last one would count as
// claimable.
int32_t GuildRaidQuestPanel::GetSortKey(const GuildRaidQuestSlot& row) const {
  if (_claimedIds.count(row.QuestId()) > 0) return 2;
  return _damage < row.Tier().MinDamage ? 1 : 0;
}

// Only the sibling indices change; _spawnedSlots keeps table order. If tier 1 is claimed, 2
// reached and 3 not reached, the display becomes 2, 3, 1.
void GuildRaidQuestPanel::ResortSlots() {
  std::vector<GuildRaidQuestSlot*> rows;
  for (const auto& slot : _spawnedSlots)
    if (GuildRaidQuestSlot* row = slot.Get()) rows.push_back(row);
  std::stable_sort(rows.begin(), rows.end(), [this](const GuildRaidQuestSlot* a, const GuildRaidQuestSlot* b) {
    const int32_t ka = GetSortKey(*a), kb = GetSortKey(*b);
    return ka != kb ? ka < kb : a->QuestId() < b->QuestId();
  });
  for (size_t i = 0; i < rows.size(); ++i) rows[i]->transform()->SetSiblingIndex(static_cast<int32_t>(i));
}

std::vector<GuildRaidQuestSlot*> GuildRaidQuestPanel::RowsInDisplayOrder() const {
  std::vector<GuildRaidQuestSlot*> rows;
  for (const auto& slot : _spawnedSlots)
    if (GuildRaidQuestSlot* row = slot.Get()) rows.push_back(row);
  std::sort(rows.begin(), rows.end(), [](const GuildRaidQuestSlot* a, const GuildRaidQuestSlot* b) {
    return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
  });
  return rows;
}

// Spacing counts only between measured rows: three rows of 100 with spacing 10 and padding 5 above
// and below give 300 + 20 + 10 = 330. With no rows the padding remains, and without a layout group
// the result is the plain sum.
float GuildRaidQuestPanel::RowsHeight() const {
  float height = 0.0f;
  size_t rows = 0;
  for (const auto& slot : _spawnedSlots) {
    const GuildRaidQuestSlot* row = slot.Get();
    const auto* rect = row != nullptr ? row->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) continue;
    height += rect->sizeDelta().y;
    ++rows;
  }
  const auto* layout = _slotContent ? _slotContent->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
  if (layout == nullptr) return height;
  if (rows > 1) height += layout->spacing * static_cast<float>(rows - 1);
  return height + layout->padding.top + layout->padding.bottom;
}

// The tapped id is ignored because a claim covers the whole track. The task looks the panel up
// through the reference, so a panel gone by then ends it without work.
void GuildRaidQuestPanel::OnSlotClaim(int32_t) {
  engine::Ref<GuildRaidQuestPanel> self(this);
  GuildUtils::RunGuardedAsync(this, [self]() -> engine::Task<> {
    if (GuildRaidQuestPanel* panel = self.Get()) return panel->ClaimAllAsync();
    return engine::CompletedTask();
  });
}

engine::Task<> GuildRaidQuestPanel::ClaimAllAsync() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  std::vector<int32_t> ids;
  for (const auto& slot : _spawnedSlots) {
    const GuildRaidQuestSlot* row = slot.Get();
    // The same test as sort key 0: a tier exactly at the current damage is included.
    if (row == nullptr || _claimedIds.count(row->QuestId()) > 0 || row->Tier().MinDamage > _damage) continue;
    ids.push_back(row->QuestId());
  }
  // With nothing to claim, neither the request nor the loading popup starts.
  if (ids.empty()) co_return;
  engine::Ref<GuildRaidQuestPanel> self(this);
  ServerLoadingPopupUI::Show({});
  GuildManager::Reply<GuildRaidQuestClaimMultiResponse> reply;
  // The exception is held so that the loading popup is hidden on success and failure alike; it is
  // rethrown afterwards, even if the panel is gone.
  std::exception_ptr failure;
  try {
    engine::Task<GuildManager::Reply<GuildRaidQuestClaimMultiResponse>> request = guild->ClaimRaidQuestsAsync(_track, ids);
    reply = co_await request;
  } catch (...) {
    failure = std::current_exception();
  }
  ServerLoadingPopupUI::Hide();
  if (failure) std::rethrow_exception(failure);
  // The panel may have been destroyed during the wait, so the reference is tested before any
  // member is touched, and the reply's success before its data is read.
  if (!self || !GuildUtils::Succeeded(reply) || !reply->data->claimed) co_return;
  std::vector<GuildRaidRewardTier> granted;
  for (const GuildRaidQuestClaimResponse& entry : *reply->data->claimed) {
    if (!entry.is_claimed) continue;
    _claimedIds.insert(entry.quest_id);
    // Rows are matched by id after the wait instead of being remembered from before it, since a
    // Bind in between replaces them. An id without a current row is still recorded as claimed but
    // adds nothing to the popup.
    for (const auto& slot : _spawnedSlots) {
      GuildRaidQuestSlot* row = slot.Get();
      if (row == nullptr || row->QuestId() != entry.quest_id) continue;
      row->SetClaimed(true);
      granted.push_back(row->Tier());
      break;
    }
  }
  // Runs after the new ids are recorded, because the sort key reads them to move the claimed rows
  // to the end.
  ResortSlots();
  GrantAndShowRewards(granted);
}

// Adds up the tiers by currency for display and credits nothing itself: two tiers of 100 and 50 in
// one currency show as 150, and a sum too large stops at the type's limit. Tiers without a
// currency or a positive amount are left out. The map is returned even when no popup could be
// opened.
RewardMap GuildRaidQuestPanel::GrantAndShowRewards(const std::vector<GuildRaidRewardTier>& tiers) {
  RewardMap rewards;
  for (const GuildRaidRewardTier& tier : tiers) {
    if (tier.RewardAmount <= 0 || tier.RewardType == ECurrencyType::None) continue;
    engine::AddSaturated(rewards[tier.RewardType], tier.RewardAmount);
  }
  if (rewards.empty()) return rewards;
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    if (auto* popup = ui->Show<RewardClaimPopupUI>()) popup->ShowAlreadyClaimedRewards(rewards, GuildUtils::Loc(RAID_REWARD_TITLE_KEY));
  return rewards;
}

}  // namespace game
