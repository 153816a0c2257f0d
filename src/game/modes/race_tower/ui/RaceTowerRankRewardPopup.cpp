/*
 * Presents rank rewards in two ways: a popup that shows won buffs one after another, and a panel
 * that lists the reward bands of a race. The popup turns its parameters into a queue and hides
 * itself once that is empty. The panel needs Initialize before Build, and then fills pooled slots,
 * which it hides and reuses instead of destroying.
 */
#include "game/modes/race_tower/ui/RaceTowerRankRewardPopup.h"

#include <any>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/ui/RaceTowerBuffPopup.h"
#include "game/ui/core/UIManager.h"

namespace game {

// ---------------------------------------------------------------- popup

void RaceTowerRankRewardPopup::OnCreate() {
  UIBase::OnCreate();
  if (engine::Button* b = _backGroundCloseButton.Get()) {
    // Clears this popup's earlier listener so that one tap triggers one call.
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this] { OnBackgroundClicked(); });
  }
}

void RaceTowerRankRewardPopup::OnDestroy() {
  if (engine::Button* b = _backGroundCloseButton.Get()) b->onClick.RemoveAll(this);
  _buffQueue.clear();
}

void RaceTowerRankRewardPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Drops buffs left over if the popup was closed before all of them were seen.
  _buffQueue.clear();
  if (param.size() >= 2) {
    const auto* ids = std::any_cast<std::vector<int32_t>>(&param[0]);
    const auto* ranks = std::any_cast<std::vector<int32_t>>(&param[1]);
    RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
    if (ids != nullptr && ranks != nullptr && tower != nullptr && tower->BuffService) {
      for (size_t i = 0; i < ids->size(); ++i) {
        auto row = tower->BuffService->GetBuffData((*ids)[i]);
        if (!row) continue;
        // Ids and ranks are matched by position, and a missing rank becomes 0: ids 7, 8 with ranks
        // 3 queue (7, 3) and (8, 0). Ids without a data row were skipped above without shifting
        // the other ranks.
        _buffQueue.emplace_back(std::move(row), i < ranks->size() ? (*ranks)[i] : 0);
      }
    }
  }
  // With nothing queued, after bad parameters for instance, this hides the popup at once.
  ShowNextBuff();
}

void RaceTowerRankRewardPopup::ShowNextBuff() {
  if (_buffQueue.empty()) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
    return;
  }
  if (engine::GameObject* vfx = _VFX.Get()) {
    // Switched off and on so that the effect is activated anew for each buff, even if it was still
    // active.
    vfx->SetActive(false);
    vfx->SetActive(true);
  }
  // Copied out of the queue, because pop_front destroys the front element and a reference to it
  // would dangle.
  auto [row, rank] = _buffQueue.front();
  _buffQueue.pop_front();
  if (RaceTowerBuffInfoComponent* info = _raceTowerBuffInfoComponent.Get()) info->SetBuffInfo(*row);
  if (engine::Text* title = _title.Get()) title->SetText(LocalizationManager::GetLocalizedTextFormat(KEY_TITLE, rank));
}

// ---------------------------------------------------------------- slot

std::string RaceTowerRankRewardSlot::FormatRankRange(int32_t start, int32_t end) {
  if (start == end) return std::to_string(start);
  return engine::Format("{0}-{1}", start, end);
}

void RaceTowerRankRewardSlot::Setup(const RaceTowerRankRewardDataSO& band, std::shared_ptr<RaceTowerBuffDataSO> buff) {
  // A badge replaces the text only for a single rank within TopRankCount that has a sprite. Rank 2
  // uses sprite index 1. The size test must come before the indexing.
  const bool podium = band.rankStart == band.rankEnd && band.rankStart >= 1 && band.rankStart <= TopRankCount &&
                      static_cast<int32_t>(_topRankSprites.size()) >= band.rankStart &&
                      _topRankSprites[static_cast<size_t>(band.rankStart - 1)] != nullptr;
  if (engine::Image* badge = _rankBadgeImage.Get()) {
    badge->gameObject()->SetActive(podium);
    if (podium) badge->SetSprite(_topRankSprites[static_cast<size_t>(band.rankStart - 1)]);
  }
  if (engine::Text* range = _rankRangeText.Get()) {
    range->gameObject()->SetActive(!podium);
    range->SetText(FormatRankRange(band.rankStart, band.rankEnd));
  }
  if (!buff) return;
  if (engine::Text* t = _buffNameText.Get()) t->SetText(LocalizationManager::GetLocalizedText(buff->buffName));
  if (engine::Text* t = _buffDescText.Get())
    t->SetText(RaceTowerBuffInfoComponent::FormatDescription(LocalizationManager::GetLocalizedText(buff->buffDescription), buff->value));
  // Moved last, since the name and description above still read from buff.
  if (RaceTowerBuffIcon* icon = _buffIconImage.Get()) icon->Setup(std::move(buff), false);
}

// ---------------------------------------------------------------- panel

void RaceTowerRankRewardPanel::Initialize(RaceTowerManager* manager) {
  _manager = manager;
  PrewarmPool();
}

RaceTowerRankRewardSlot* RaceTowerRankRewardPanel::CreateSlot() {
  engine::Transform* root = _listRoot.Get();
  if (root == nullptr || !_slotPrefab) return nullptr;
  engine::GameObject* go = engine::Object::Instantiate(*_slotPrefab, root);
  if (go == nullptr) return nullptr;
  // Created hidden, so prewarmed slots do not appear until Build fills them.
  go->SetActive(false);
  auto* slot = go->GetComponent<RaceTowerRankRewardSlot>();
  if (slot == nullptr) slot = go->AddComponent<RaceTowerRankRewardSlot>();
  _pool.emplace_back(slot);
  return slot;
}

void RaceTowerRankRewardPanel::PrewarmPool() {
  while (static_cast<int32_t>(_pool.size()) < _poolSize) {
    // A failed creation does not grow the pool, so without the break the loop would never end.
    if (CreateSlot() == nullptr) break;
  }
}

void RaceTowerRankRewardPanel::HideAll() {
  for (const auto& slot : _pool)
    if (RaceTowerRankRewardSlot* s = slot.Get()) s->gameObject()->SetActive(false);
}

void RaceTowerRankRewardPanel::Cleanup() {
  HideAll();
  // Forgetting the race makes the next Build fill the list again, even for the same race.
  _builtRaceType = EUnitRaceType::None;
}

void RaceTowerRankRewardPanel::Build(EUnitRaceType raceType) {
  // The list is kept while the race stays the same.
  if (raceType == _builtRaceType) return;
  HideAll();
  if (engine::GameObject* overlay = _loadingOverlay.Get()) overlay->SetActive(true);
  if (_manager == nullptr || _listRoot.Get() == nullptr || !_slotPrefab) return;
  _builtRaceType = raceType;
  ++_buildCount;
  size_t next = 0;
  for (const auto& band : _manager->GetRankRewards(raceType)) {
    if (!band) continue;
    auto buff = _manager->BuffService ? _manager->BuffService->GetBuffData(band->buffId) : nullptr;
    // A band without a buff takes no slot, so the visible rows stay contiguous.
    if (!buff) continue;
    // Slots destroyed from outside are dropped from the pool rather than reused.
    while (next < _pool.size() && _pool[next].Get() == nullptr) _pool.erase(_pool.begin() + static_cast<std::ptrdiff_t>(next));
    // The pool grows when there are more bands than slots.
    RaceTowerRankRewardSlot* slot = next < _pool.size() ? _pool[next].Get() : CreateSlot();
    if (slot == nullptr) break;
    ++next;
    slot->gameObject()->SetActive(true);
    slot->Setup(*band, std::move(buff));
  }
  if (engine::GameObject* overlay = _loadingOverlay.Get()) overlay->SetActive(false);
}

}  // namespace game
