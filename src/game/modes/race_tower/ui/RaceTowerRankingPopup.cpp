/*
 * Runs the race tower's ranking popup: three tabs showing, for one race at a time, the ranking,
 * the rank rewards and the server prizes. The popup holds the current tab and race; ShowTab
 * switches the visible panel and then loads the race into it, while a race button reloads the open
 * tab or jumps to the prizes when one can be claimed. The ranking and prize panels keep replies
 * per race until Cleanup, which Closed calls, and draw into pooled rows that are hidden and
 * refilled, not destroyed. Replies arrive later, so each load checks that its panel still exists
 * before touching it.
 */
#include "game/modes/race_tower/ui/RaceTowerRankingPopup.h"

#include <algorithm>
#include <any>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/util/Enum.h"
#include "engine/util/Saturate.h"
#include "game/core/util/RLog.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/ui/RaceTowerRankRewardPopup.h"
#include "game/modes/race_tower/ui/RaceTowerScreenTemplates.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/social/profile/ProfileImages.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/social/rankings/RankingDisplaySlot.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

constexpr const char* RT_RANKING_PRIZE_LOG = "[RaceTowerServerPrizeSlot] 프로필 문제 생김";

// The prize row's profile lines: every failure reads as one line, the error's text after it.
const ProfileImages::LogTexts& PrizeSlotLogTexts() {
  // Static, so the reference stays valid for the portrait loads that Setup starts and does not
  // wait for.
  static const ProfileImages::LogTexts texts{"", RT_RANKING_PRIZE_LOG, RT_RANKING_PRIZE_LOG, RT_RANKING_PRIZE_LOG,
                                             RT_RANKING_PRIZE_LOG};
  return texts;
}

// A part the layout lacks arrives as null and is skipped, so callers pass their refs unchecked.
void RtRankingShow(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- ranking panel

RankingItem RaceTowerRankingPanel::ToRankingItem(const RaceTowerRankingItem& row) {
  // The shared ranking widgets take a RankingItem; the tower's stage travels in its stage_id.
  RankingItem item;
  item.gamerId = row.gamerId;
  item.nick_name = row.nick_name;
  item.profile_border = row.profile_border;
  item.profile_icon = row.profile_icon;
  item.applied_pass_type = row.applied_pass_type;
  item.equip_weapon = row.equip_weapon;
  item.equip_body = row.equip_body;
  item.rank = row.rank;
  item.stage_id = row.stage;
  return item;
}

// A race already kept is drawn at once, without emptying the board or asking the server. Otherwise
// the generation taken here decides whether the reply may draw: if Human is asked as generation 5
// and another race as 6, Human's reply finds 5 against 6, is stored if Human has no entry yet, and
// returns without touching the board.
engine::Task<> RaceTowerRankingPanel::LoadAsync(EUnitRaceType raceType) {
  // A later load (another race, the tab shown again) makes this one's reply stale: it lands
  // unseen, so the board shows (and fits) what was asked last, and is kept for its own race when
  // nothing is kept for that race yet. A reply that lands after the board closed keeps nothing.
  const int32_t generation = ++_loadGeneration;
  // Only Cleanup moves this second counter, so it tells a closed board, whose reply must not
  // refill the emptied cache, from a mere change of race, whose reply is still worth keeping.
  const int32_t opening = _closeGeneration;
  if (const auto it = _cache.find(raceType); it != _cache.end()) {
    ApplyData(it->second);
    co_return;
  }
  ClearDisplay();
  RtRankingShow(_loadingOverlay.Get(), true);
  // The panel can be destroyed while the reply is awaited; this ref turns null then, and it must
  // be tested before any member is read.
  engine::Ref<RaceTowerRankingPanel> self(this);
  std::optional<RaceTowerRankResponse> response;
  if (ServerManager* server = _serverManager != nullptr ? _serverManager : FindManagerQuietly<ServerManager>()) {
    ++_repliesAwaited;
    auto reply = co_await server->GetRaceTowerRankAsync(raceType);
    if (!self) co_return;
    // Lowered ahead of the checks below, so a reply that ends up dropped still counts as arrived.
    --_repliesAwaited;
    if (opening != _closeGeneration) co_return;
    if (reply && !reply->hasError && reply->data) {
      // Set only by a reply without error that carries data. After a failure it stays empty and
      // nothing is cached, so the next load of this race asks the server again.
      response = *reply->data;
      // A stale reply fills an empty place only: it never replaces a reply kept after it was asked.
      if (generation == _loadGeneration || _cache.find(raceType) == _cache.end()) _cache[raceType] = *response;
    }
    if (generation != _loadGeneration) co_return;
  }
  // Without a server or a usable reply this passes an empty response, which leaves the overlay up
  // and the player's own row hidden.
  ApplyData(response);
}

// Takes the previous race off the board while the next reply is awaited. The rows are hidden
// before the fit because FitListToRows measures active rows, not _rankingItems.
void RaceTowerRankingPanel::ClearDisplay() {
  for (BaseTopRankSlot* slot : {_top1Slot.Get(), _top2Slot.Get(), _top3Slot.Get()})
    if (slot != nullptr) slot->SetMarineDisplayVisible(false);
  if (RankingDisplaySlot* mine = _myRankingSlot.Get()) mine->gameObject()->SetActive(false);
  _rankingItems.clear();
  if (_isGridViewInited) SetupScrollView();
  FitListToRows();
}

// Moving both counters makes every reply still awaited return without drawing or storing, so the
// cache stays empty until the next load and the next opening gets fresh rankings.
void RaceTowerRankingPanel::Cleanup() {
  ++_loadGeneration;
  ++_closeGeneration;
  _rankingItems.clear();
  _cache.clear();
  for (const auto& row : _rows)
    if (RankingDisplaySlot* r = row.Get()) r->gameObject()->SetActive(false);
}

// Draws one reply. The overlay serves both as the waiting sign and as the empty list's note, so it
// is hidden only when there is at least one row to show.
void RaceTowerRankingPanel::ApplyData(const std::optional<RaceTowerRankResponse>& response) {
  _rankingItems.clear();
  // LoadAsync has already run ClearDisplay when it passes an empty response, so the top places and
  // list rows are hidden by now.
  if (!response) {
    RtRankingShow(_loadingOverlay.Get(), true);
    if (RankingDisplaySlot* mine = _myRankingSlot.Get()) mine->gameObject()->SetActive(false);
    FitListToRows();
    return;
  }
  if (response->ranking) _rankingItems = *response->ranking;
  SetupTopSlots();
  SetupMyRankingSlot(*response);
  if (_rankingItems.empty()) {
    RtRankingShow(_loadingOverlay.Get(), true);
    // With no items this hides every pooled row. Before the first setup there are no rows to hide,
    // so the call is skipped.
    if (_isGridViewInited) SetupScrollView();
    FitListToRows();
    return;
  }
  RtRankingShow(_loadingOverlay.Get(), false);
  SetupScrollView();
  FitListToRows();
}

namespace {

// The list's room when it holds no row: one row's height, with room for its note.
constexpr float EMPTY_LIST_HEIGHT = 150.0f;

}  // namespace

// Sizes the list to its visible rows and the surrounding board with it. Three rows of 100 with
// spacing 10 and padding 5 above and below need 300 + 20 + 10 = 330; if the full height is 600,
// the list becomes 330 high. Twenty such rows need 2200, so the list stops at 600 and scrolls over
// content 2200 high.
void RaceTowerRankingPanel::FitListToRows() {
  // _loopGridView is the scrolled content, its parent the window onto it, and the panel's own
  // parent the board. If any of them is not a RectTransform, nothing is resized.
  auto* content = dynamic_cast<engine::RectTransform*>(_loopGridView.Get());
  auto* view = content != nullptr ? dynamic_cast<engine::RectTransform*>(content->parent()) : nullptr;
  auto* board = dynamic_cast<engine::RectTransform*>(transform()->parent());
  if (view == nullptr || board == nullptr) return;
  // The designed height is read once, before the first fit changes it. Reading it again later
  // would take an already shrunken list as the maximum, and the list could never grow back.
  if (_fullListHeight <= 0.0f) _fullListHeight = view->sizeDelta().y;
  // The rows stack by their unscaled height, as the list's layout lays them.
  float rows = 0.0f;
  int32_t shown = 0;
  for (const auto& ref : _rows) {
    const RankingDisplaySlot* row = ref.Get();
    if (row == nullptr || !row->gameObject()->activeSelf()) continue;
    // A row without a RectTransform adds no height but still counts towards the spacing.
    if (const auto* rect = row->GetComponent<engine::RectTransform>()) rows += rect->sizeDelta().y;
    ++shown;
  }
  if (const auto* layout = content->GetComponent<engine::VerticalLayoutGroup>()) {
    // Spacing lies between rows only, so one row has none.
    if (shown > 1) rows += layout->spacing * static_cast<float>(shown - 1);
    rows += layout->padding.top + layout->padding.bottom;
  }
  // While this panel is hidden the full height is restored, because the other tabs share the
  // board. std::clamp needs its bounds in order, so the designed height must not be below
  // EMPTY_LIST_HEIGHT.
  const float height =
      gameObject()->activeSelf() ? std::clamp(rows, EMPTY_LIST_HEIGHT, _fullListHeight) : _fullListHeight;
  FitPanelAroundArea(*board, *view, height);
  // The content holds every row, so a long list scrolls to its last one and a short one not at all.
  content->SetSizeDelta({content->sizeDelta().x, std::max(rows, height)});
  // The empty list's note lies over the list, at its size.
  if (engine::GameObject* overlay = _loadingOverlay.Get())
    if (auto* rect = overlay->GetComponent<engine::RectTransform>()) {
      // Done after the board was fitted, so the note takes the position the view has now.
      rect->SetSizeDelta({rect->sizeDelta().x, height});
      rect->SetAnchoredPosition(view->anchoredPosition());
    }
}

// Places go by position in the reply, not by each item's rank field: with two items the third
// place is hidden. The same items also appear as the first rows of the list.
void RaceTowerRankingPanel::SetupTopSlots() {
  const std::array<BaseTopRankSlot*, 3> slots{_top1Slot.Get(), _top2Slot.Get(), _top3Slot.Get()};
  for (size_t i = 0; i < slots.size(); ++i)
    SetupTopSlot(slots[i], i < _rankingItems.size() ? &_rankingItems[i] : nullptr);
}

void RaceTowerRankingPanel::SetupTopSlot(BaseTopRankSlot* slot, const RaceTowerRankingItem* row) {
  if (slot == nullptr) return;
  if (row == nullptr) {
    slot->SetMarineDisplayVisible(false);
    return;
  }
  slot->SetMarineDisplayVisible(true);
  slot->Init(ToRankingItem(*row));
}

// The player's own row is built from local data plus the rank and stage in the reply. A rank below
// 1 means unranked: rank and stage both become 0, whatever stage was sent. A manager that is not
// there leaves its fields at their defaults, and the row is still shown.
void RaceTowerRankingPanel::SetupMyRankingSlot(const RaceTowerRankResponse& response) {
  RankingDisplaySlot* mine = _myRankingSlot.Get();
  if (mine == nullptr) return;
  RankingItem item;
  const bool ranked = response.myRank >= 1;
  item.rank = ranked ? response.myRank : 0;
  item.stage_id = ranked ? response.myStage : 0;
  if (const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>()) {
    item.gamerId = player->UserID();
    item.nick_name = player->UserNickname();
    item.profile_border = player->EquippedFrameIndex();
    item.profile_icon = player->EquippedIconIndex();
  }
  if (const MembershipManager* membership = FindManagerQuietly<MembershipManager>())
    item.applied_pass_type = membership->GetAppliedPassType();
  mine->gameObject()->SetActive(true);
  mine->Init(item);
}

// Fills the list from _rankingItems and hides what is left over: 5 items after 20 reuse rows 0 to
// 4 and hide rows 5 to 19. Callers run FitListToRows afterwards, since the number of active rows
// may have changed.
void RaceTowerRankingPanel::SetupScrollView() {
  // A list filled again starts from its first row.
  if (_isGridViewInited) {
    engine::Transform* content = _loopGridView.Get();
    engine::Transform* view = content != nullptr ? content->parent() : nullptr;
    if (engine::ScrollRect* scroll = view != nullptr ? view->gameObject()->GetComponent<engine::ScrollRect>() : nullptr) {
      // Stopped first, so that a scroll still in motion does not carry the list away from the top
      // position set next.
      scroll->StopMovement();
      scroll->SetVerticalNormalizedPosition(1.0f);
    }
  }
  _isGridViewInited = true;
  const int32_t count = static_cast<int32_t>(_rankingItems.size());
  for (int32_t i = 0; i < count; ++i) OnGetItemByRowColumn(i);
  for (size_t i = static_cast<size_t>(count); i < _rows.size(); ++i)
    if (RankingDisplaySlot* r = _rows[i].Get()) r->gameObject()->SetActive(false);
}

// Returns the row for an index, drawn and active, creating pool rows up to that index when needed.
// Null comes back for an index outside the items, when no row can be created, or when the pooled
// row no longer exists.
RankingDisplaySlot* RaceTowerRankingPanel::OnGetItemByRowColumn(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_rankingItems.size())) return nullptr;
  const size_t at = static_cast<size_t>(index);
  while (_rows.size() <= at) {
    engine::Transform* content = _loopGridView.Get();
    engine::GameObject* go = content != nullptr ? engine::Object::Instantiate(ROW_TEMPLATE, content) : nullptr;
    if (go == nullptr) return nullptr;
    // Fitted once at creation; reused rows keep that shape.
    RaceTowerScreenTemplates::FitRankingRow(*go);
    _rows.emplace_back(go->GetComponent<RankingDisplaySlot>());
  }
  RankingDisplaySlot* row = _rows[at].Get();
  if (row == nullptr) return nullptr;
  row->gameObject()->SetActive(true);
  row->Init(ToRankingItem(_rankingItems[at]));
  return row;
}

int32_t RaceTowerRankingPanel::ShownRowCount() const {
  return static_cast<int32_t>(std::count_if(_rows.begin(), _rows.end(), [](const engine::Ref<RankingDisplaySlot>& r) {
    return r.Get() != nullptr && r.Get()->gameObject()->activeSelf();
  }));
}

// ---------------------------------------------------------------- server prize slot

void RaceTowerServerPrizeSlot::OnDestroy() {
  // The item's event holds a handler bound to this slot, which must go before the slot does.
  if (ItemDisplayComponent* item = _rewardItem.Get()) item->OnItemClicked.RemoveAll(this);
  _onClaim = nullptr;
}

// Fills a pooled row that may still show another prize, so visibility is set in both directions:
// portrait, claimed mark and effect are each switched on or off on every call. Without an achiever
// the name line carries the no-ranker text and the portrait is hidden.
void RaceTowerServerPrizeSlot::Setup(const RaceTowerServerPriceDataSO& row, const std::optional<RaceTowerServerPrizeItem>& achiever,
                                     bool claimed, std::function<void()> onClaim) {
  _onClaim = std::move(onClaim);
  _priceId = row.id;
  if (engine::Text* t = _stageText.Get())
    t->SetText(LocalizationManager::GetLocalizedTextFormat(KEY_STAGE, RaceTowerUtility::GetStageNumber(row.stage)));
  if (engine::Text* t = _nameText.Get())
    t->SetText(achiever ? achiever->nick_name : LocalizationManager::GetLocalizedText(KEY_NO_RANKER));
  const auto showProfile = [this](bool shown) {
    if (engine::Image* i = _profileIconImage.Get()) i->gameObject()->SetActive(shown);
    if (engine::Image* f = _profileFrameImage.Get()) f->gameObject()->SetActive(shown);
  };
  if (achiever) {
    try {
      // Both catalogues must be there before anything is drawn; without them the row shows no
      // portrait at all rather than a stale one from the last achiever it showed.
      // The achiever's own icon and frame entries too: a picture the catalogues lack (icon or
      // frame 0 included) is an error that hides both, never the last achiever's picture.
      const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
      const ProfileCatalogue* icons = ProfileCatalogueOf(unlocks, true);
      const ProfileCatalogue* frames = ProfileCatalogueOf(unlocks, false);
      // Thrown on purpose, like the two errors below, so that one handler logs the reason and
      // hides icon and frame together.
      if (icons == nullptr || frames == nullptr) throw std::runtime_error("profile catalogues are not loaded");
      if (icons->Find(achiever->profile_icon) == nullptr)
        throw std::runtime_error("no profile icon " + std::to_string(achiever->profile_icon));
      if (frames->Find(achiever->profile_border) == nullptr)
        throw std::runtime_error("no profile frame " + std::to_string(achiever->profile_border));
      showProfile(true);
      ProfileImages::ShowIconAsync(_profileIconImage, achiever->profile_icon, PrizeSlotLogTexts()).Forget();
      ProfileImages::ShowFrameAsync(_profileFrameImage, achiever->profile_border, PrizeSlotLogTexts()).Forget();
      if (engine::Text* t = _nameText.Get()) TextUtility::ApplyNicknameColor(t, achiever->applied_pass_type);
    } catch (...) {
      RLog::LogError(std::string(RT_RANKING_PRIZE_LOG) + RLog::MessageOf(std::current_exception()));
      showProfile(false);
    }
  } else {
    showProfile(false);
  }
  if (ItemDisplayComponent* item = _rewardItem.Get()) {
    item->SetupItem(row.currencyType, row.amount);
    // A tap on the reward is meant to claim, so the item's own detail popup is switched off.
    item->SetShowDetailPopup(false);
    // Setup runs again each time the row is reused; without this removal the handlers would pile
    // up and one tap would claim several times.
    item->OnItemClicked.RemoveAll(this);
    item->OnItemClicked.Add(this, &RaceTowerServerPrizeSlot::OnClickClaim);
  }
  RtRankingShow(_claimedObject.Get(), claimed);
  // The effect marks a prize that has an achiever at its own stage and is not claimed yet.
  RtRankingShow(_vfxObject.Get(), achiever.has_value() && !claimed);
}

// The tapped currency and amount are ignored, because the callback claims every claimable prize
// and not just this row's.
void RaceTowerServerPrizeSlot::OnClickClaim(ECurrencyType, int32_t) {
  if (_onClaim) _onClaim();
}

// ---------------------------------------------------------------- server prize panel

void RaceTowerServerPrizePanel::Initialize(ServerManager* serverManager, RaceTowerManager* manager, CurrencyManager* currencyManager) {
  _serverManager = serverManager;
  _manager = manager;
  _currencyManager = currencyManager;
  PrewarmPool();
}

// Adds one hidden slot to the end of the pool, giving it the slot component if the prefab lacks
// one. Null means the list root or prefab is missing or could not be instantiated.
RaceTowerServerPrizeSlot* RaceTowerServerPrizePanel::CreateSlot() {
  engine::Transform* root = _listRoot.Get();
  if (root == nullptr || !_slotPrefab) return nullptr;
  engine::GameObject* go = engine::Object::Instantiate(*_slotPrefab, root);
  if (go == nullptr) return nullptr;
  go->SetActive(false);
  auto* slot = go->GetComponent<RaceTowerServerPrizeSlot>();
  if (slot == nullptr) slot = go->AddComponent<RaceTowerServerPrizeSlot>();
  _pool.emplace_back(slot);
  return slot;
}

void RaceTowerServerPrizePanel::PrewarmPool() {
  while (static_cast<int32_t>(_pool.size()) < _poolSize) {
    // A failed creation leaves the pool size unchanged, so without this break the loop would never
    // end.
    if (CreateSlot() == nullptr) break;
  }
}

void RaceTowerServerPrizePanel::HideAll() {
  for (const auto& slot : _pool)
    if (RaceTowerServerPrizeSlot* s = slot.Get()) s->gameObject()->SetActive(false);
}

void RaceTowerServerPrizePanel::Cleanup() {
  HideAll();
  _cache.clear();
}

// Hides the old rows, fetches the race's prizes unless they are cached, then builds. Without a
// manager, list root or prefab it returns before showing the overlay, which otherwise stays up
// until BuildSlots hides it.
engine::Task<> RaceTowerServerPrizePanel::LoadAsync(EUnitRaceType raceType) {
  // Set before anything else, since BuildSlots, CanClaimServerPrize and the claim all read the
  // race from here and not from a parameter.
  _currentRaceType = raceType;
  if (_manager == nullptr || _listRoot.Get() == nullptr || !_slotPrefab) co_return;
  HideAll();
  RtRankingShow(_loadingOverlay.Get(), true);
  if (_cache.find(raceType) == _cache.end()) {
    engine::Ref<RaceTowerServerPrizePanel> self(this);
    std::optional<RaceTowerServerPrizeResponse> response;
    if (ServerManager* server = _serverManager != nullptr ? _serverManager : FindManagerQuietly<ServerManager>()) {
      auto reply = co_await server->GetRaceTowerServerPrizeAsync(raceType);
      if (!self) co_return;
      if (reply && !reply->hasError && reply->data) response = *reply->data;
    }
    // A failed request is stored too, as an empty entry. BuildSlots then draws the rows without
    // achievers, and the race is not asked for again until Cleanup empties the cache.
    _cache[raceType] = std::move(response);
  }
  BuildSlots();
}

// A prize is claimable once someone has reached its stage or a higher one: with a single achiever
// at stage 30, the prizes for 10, 20 and 30 qualify and 40 does not. No cached reply, or one
// without prizes, means nothing is claimable. Whether it was already claimed is for the caller to
// check.
bool RaceTowerServerPrizePanel::CanClaimServerPrize(const RaceTowerServerPriceDataRaw& row) const {
  const auto it = _cache.find(_currentRaceType);
  if (it == _cache.end() || !it->second || !it->second->prizes || it->second->prizes->empty()) return false;
  const auto& prizes = *it->second->prizes;
  return std::any_of(prizes.begin(), prizes.end(), [&row](const RaceTowerServerPrizeItem& p) { return p.stage >= row.stage; });
}

// Draws every prize row of the current race from the manager's table, with the cached reply
// supplying the achievers. It is also run after a claim, to move the claimed rows and update their
// marks.
void RaceTowerServerPrizePanel::BuildSlots() {
  HideAll();
  if (_manager == nullptr) return;
  const auto cached = _cache.find(_currentRaceType);
  const RaceTowerServerPrizeResponse* response =
      cached != _cache.end() && cached->second ? &*cached->second : nullptr;
  auto rows = _manager->GetServerPriceDatas();
  // Sort groups: 0 claimable, 1 not yet reached, 2 already claimed. The claimed test comes first,
  // because a claimed prize still passes CanClaimServerPrize. With stage 10 claimed, 20 and 30
  // claimable and 40 unreached, the order is 20, 30, 40, 10.
  const auto keyOf = [this](const RaceTowerServerPriceDataSO& row) {
    if (_manager->HasClaimedServerPrize(_currentRaceType, row.id)) return 2;
    return CanClaimServerPrize(row) ? 0 : 1;
  };
  std::stable_sort(rows.begin(), rows.end(), [&keyOf](const auto& a, const auto& b) {
    const int ka = keyOf(*a);
    const int kb = keyOf(*b);
    return ka != kb ? ka < kb : a->stage < b->stage;
  });
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    // Prewarmed slots are used first; a longer table grows the pool beyond _poolSize.
    RaceTowerServerPrizeSlot* slot = i < _pool.size() ? _pool[i].Get() : CreateSlot();
    if (slot == nullptr) break;
    std::optional<RaceTowerServerPrizeItem> achiever;
    if (response != nullptr && response->prizes) {
      for (const RaceTowerServerPrizeItem& item : *response->prizes) {
        // The portrait needs an achiever at exactly this stage, unlike the claim test, which also
        // accepts higher stages.
        if (item.stage == row->stage) {
          achiever = item;
          break;
        }
      }
    }
    const bool claimed = _manager->HasClaimedServerPrize(_currentRaceType, row->id);
    slot->gameObject()->SetActive(true);
    slot->Setup(*row, achiever, claimed, [this] { ClaimAllServerPrizes(); });
  }
  RtRankingShow(_loadingOverlay.Get(), false);
}

// Claims every open prize of the current race in one go, then shows the total in one popup and
// redraws. Two prizes of 100 and 50 in the same currency appear as a single 150.
void RaceTowerServerPrizePanel::ClaimAllServerPrizes() {
  if (_manager == nullptr) return;
  CurrencyManager* wallet = _currencyManager != nullptr ? _currencyManager : FindManagerQuietly<CurrencyManager>();
  std::map<ECurrencyType, int32_t> sums;
  for (const auto& row : _manager->GetServerPriceDatas()) {
    // Skipping claimed rows, together with recording each claim below, keeps a second tap from
    // paying the same prize again.
    if (_manager->HasClaimedServerPrize(_currentRaceType, row->id) || !CanClaimServerPrize(*row)) continue;
    if (wallet != nullptr) wallet->ModifyCurrency(row->currencyType, row->amount, false, true, "ClaimAllServerPrizes");
    _manager->AddClaimedServerPrize(_currentRaceType, row->id);
    // These sums feed only the popup; the wallet was credited row by row above. The addition stops
    // at the type's limit instead of wrapping around.
    engine::AddSaturated(sums[row->currencyType], row->amount);
  }
  if (!sums.empty()) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) {
      if (auto* popup = ui->Show<RewardClaimPopupUI>())
        popup->ShowAlreadyClaimedRewards(RewardMap(sums), LocalizationManager::GetLocalizedText("congratulations"));
    }
  }
  _manager->MarkServerPrizeClaimed(_currentRaceType);
  // The red dots are refreshed once the claims are recorded, so that they reflect the new state.
  _manager->RefreshRankingTabRedDots();
  _manager->RefreshRedDots();
  BuildSlots();
}

// The ids follow pool order, which is the sorted order in which BuildSlots filled the slots.
std::vector<int32_t> RaceTowerServerPrizePanel::ShownPriceIds() const {
  std::vector<int32_t> ids;
  for (const auto& slot : _pool)
    if (const RaceTowerServerPrizeSlot* s = slot.Get(); s != nullptr && s->gameObject()->activeSelf()) ids.push_back(s->PriceId());
  return ids;
}

// ---------------------------------------------------------------- popup

void RaceTowerRankingPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  ServerManager* server = FindManagerQuietly<ServerManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (RaceTowerRankingPanel* p = _rankingPanel.Get()) p->Initialize(server);
  if (RaceTowerRankRewardPanel* p = _rankRewardPanel.Get()) p->Initialize(tower);
  if (RaceTowerServerPrizePanel* p = _serverPrizePanel.Get()) p->Initialize(server, tower, wallet);
  // Clears this popup's earlier handler before adding the new one, so binding again never makes a
  // tap act twice. Buttons the layout lacks are skipped.
  const auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get()) {
      b->onClick.RemoveAll(this);
      b->onClick.Add(this, std::move(action));
    }
  };
  bind(_closeButton, [this] { OnClickClose(); });
  // None means that the tab changes while the race stays the current one.
  bind(_rankingTabButton, [this] { ShowTab(ERaceTowerRankTab::Ranking, EUnitRaceType::None); });
  bind(_rankRewardTabButton, [this] { ShowTab(ERaceTowerRankTab::RankReward, EUnitRaceType::None); });
  bind(_serverPrizeTabButton, [this] { ShowTab(ERaceTowerRankTab::ServerPrize, EUnitRaceType::None); });
  SetupRaceTabs();
}

void RaceTowerRankingPopup::SetupRaceTabs() {
  for (size_t i = 0; i < _raceTabButtons.size() && i < RACE_COUNT; ++i) {
    engine::Button* b = _raceTabButtons[i].Get();
    if (b == nullptr) continue;
    // Buttons and races are paired by index, so the layout must list its race buttons in the order
    // of AllRaceTypes.
    const EUnitRaceType race = RaceTowerUtility::AllRaceTypes[i];
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this, race] { OnRaceTabClicked(race); });
  }
}

void RaceTowerRankingPopup::OnDestroy() {
  // Every handler captured this popup as a raw pointer, so none may outlive it.
  for (const auto* button : {&_closeButton, &_rankingTabButton, &_rankRewardTabButton, &_serverPrizeTabButton})
    if (engine::Button* b = button->Get()) b->onClick.RemoveAll(this);
  for (const auto& button : _raceTabButtons)
    if (engine::Button* b = button.Get()) b->onClick.RemoveAll(this);
}

void RaceTowerRankingPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _currentRaceType = EUnitRaceType::Human;
  bool prizeTab = false;
  // Parameters are recognised by type, not position: a race and a bool may come in either order,
  // either may be missing, and the last of each type wins. Without them the popup opens on Human
  // and the ranking tab.
  for (const std::any& p : param) {
    if (const auto* race = std::any_cast<EUnitRaceType>(&p)) _currentRaceType = *race;
    if (const auto* flag = std::any_cast<bool>(&p)) prizeTab = *flag;
  }
  RefreshRaceTabVisuals();
  RegisterRaceTabRedDots();
  if (RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>()) {
    tower->RefreshRankingTabRedDots();
    // A claimable prize for the opening race brings up the prize tab even when the caller did not
    // ask for it.
    prizeTab = prizeTab || tower->HasClaimableServerPrize(_currentRaceType);
  }
  ShowTab(prizeTab ? ERaceTowerRankTab::ServerPrize : ERaceTowerRankTab::Ranking, _currentRaceType);
}

void RaceTowerRankingPopup::Closed(const UIParams& param) {
  if (RaceTowerRankingPanel* p = _rankingPanel.Get()) p->Cleanup();
  if (RaceTowerRankRewardPanel* p = _rankRewardPanel.Get()) p->Cleanup();
  if (RaceTowerServerPrizePanel* p = _serverPrizePanel.Get()) p->Cleanup();
  UIBase::Closed(param);
}

void RaceTowerRankingPopup::RefreshRaceTabVisuals() {
  for (size_t i = 0; i < _raceTabImages.size() && i < RACE_COUNT; ++i) {
    engine::Image* image = _raceTabImages[i].Get();
    if (image == nullptr) continue;
    const auto& sprite = RaceTowerUtility::AllRaceTypes[i] == _currentRaceType ? _selectedRaceSprite : _unselectedRaceSprite;
    // Without the matching sprite the button keeps the picture it has.
    if (sprite) image->SetSprite(sprite);
  }
}

void RaceTowerRankingPopup::RegisterRaceTabRedDots() {
  for (size_t i = 0; i < _raceTabButtons.size() && i < RACE_COUNT; ++i) {
    engine::Button* b = _raceTabButtons[i].Get();
    if (b == nullptr) continue;
    // The dot kept from an earlier opening is preferred, then one already on the button, and only
    // then is a new one fitted, so reopening does not stack dots.
    RedDotComponent* dot = _raceTabRedDots[i].Get();
    if (dot == nullptr) dot = b->gameObject()->GetComponent<RedDotComponent>();
    if (dot == nullptr) dot = RedDotComponent::FitToHost(*b->gameObject());
    _raceTabRedDots[i] = dot;
    dot->SetNodeID(std::string(RaceTowerManager::RedDotKeyRankingPrefix) +
                   std::string(engine::EnumToString(RaceTowerUtility::AllRaceTypes[i])));
    // This runs on every opening, so a dot that is already registered is left alone.
    if (!dot->IsRegistered()) dot->RegisterToManager();
  }
}

// Makes one panel visible, dims the other two tab buttons and starts the load. A race passed here
// is loaded but does not become _currentRaceType; callers set that themselves.
void RaceTowerRankingPopup::ShowTab(ERaceTowerRankTab tab, EUnitRaceType raceType) {
  _currentTab = tab;
  const auto panelObject = [](auto& ref) { return ref.Get() != nullptr ? ref.Get()->gameObject() : nullptr; };
  RtRankingShow(panelObject(_rankingPanel), tab == ERaceTowerRankTab::Ranking);
  RtRankingShow(panelObject(_rankRewardPanel), tab == ERaceTowerRankTab::RankReward);
  RtRankingShow(panelObject(_serverPrizePanel), tab == ERaceTowerRankTab::ServerPrize);
  RtRankingShow(_rankingTabDim.Get(), tab != ERaceTowerRankTab::Ranking);
  RtRankingShow(_rankRewardTabDim.Get(), tab != ERaceTowerRankTab::RankReward);
  RtRankingShow(serverPrizeTabDim.Get(), tab != ERaceTowerRankTab::ServerPrize);
  // Must follow the visibility changes: the fit reads whether the ranking panel is active to
  // choose between the row-sized and the full board. It runs for the other tabs too, to give them
  // the full height.
  if (RaceTowerRankingPanel* ranking = _rankingPanel.Get()) ranking->FitListToRows();
  LoadCurrentTabAsync(raceType == EUnitRaceType::None ? _currentRaceType : raceType).Forget();
}

engine::Task<> RaceTowerRankingPopup::LoadCurrentTabAsync(EUnitRaceType raceType) {
  switch (_currentTab) {
    case ERaceTowerRankTab::Ranking:
      // Nothing of the popup is used after this wait, so no check that it still exists is needed;
      // code added behind it would need one.
      if (RaceTowerRankingPanel* p = _rankingPanel.Get()) co_await p->LoadAsync(raceType);
      break;
    case ERaceTowerRankTab::RankReward:
      if (RaceTowerRankRewardPanel* p = _rankRewardPanel.Get()) p->Build(raceType);
      break;
    case ERaceTowerRankTab::ServerPrize:
      if (RaceTowerServerPrizePanel* p = _serverPrizePanel.Get()) p->LoadAsync(raceType).Forget();
      break;
  }
}

// Selecting a race stays on the open tab and reloads it, unless that race has a prize to claim, in
// which case the prize tab opens. The race is stored before the visuals are refreshed, because
// they compare each button with it.
void RaceTowerRankingPopup::OnRaceTabClicked(EUnitRaceType raceType) {
  AudioUtils::PlayButtonClick();
  _currentRaceType = raceType;
  RefreshRaceTabVisuals();
  const RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  if (tower != nullptr && tower->HasClaimableServerPrize(raceType)) {
    ShowTab(ERaceTowerRankTab::ServerPrize, raceType);
    return;
  }
  LoadCurrentTabAsync(raceType).Forget();
}

void RaceTowerRankingPopup::OnClickClose() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
