/*
 * Shows the punch-king ranking, current or of a past season, with the player's own row and a
 * second tab listing the reward of each rank band. Opened picks the source: a
 * PunchKingPrevRankingInfo as first parameter is shown directly, otherwise the server is asked,
 * and the reward tab is loaded after either. Rows are made from prefabs and recorded in two lists,
 * one per tab, which serve both to destroy them and to measure how tall the panel must be. Code
 * that resumes after a wait first checks that its popup or row still exists. Closing and
 * destruction share one cleanup, which therefore has to tolerate running twice.
 */
#include "game/modes/punch_king/ui/PunchKingRankingPopup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/punch_king/ui/PunchKingRankRewardPopupUI.h"
#include "game/modes/punch_king/ui/PunchKingScreenHelpers.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerManager.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/LayoutHelpers.h"

namespace game {

namespace {

constexpr const char* PK_RANK_LOG = "[PunchKingRankingPopup] ";
constexpr const char* PK_SLOT_LOG = "[PunchKingRankingSlot] ";


// Hiding leaves the old wording in place, since the value is written only when the text is shown.
void ShowRankStatus(const engine::Ref<engine::Text>& text, bool shown, const std::string& value = {}) {
  engine::Text* t = text.Get();
  if (t == nullptr) return;
  if (shown) t->SetText(value);
  t->gameObject()->SetActive(shown);
}

// The whole text has to be a number: "1203" gives 1203, while an empty text, one too large for 32
// bits, or "12a" gives 0. In the last case from_chars stops at the "a" without an error, which is
// why the end position is compared too.
int32_t SkinIdOf(const std::string& text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// ---------------------------------------------------------------- a row

void PunchKingRankingSlot::Setup(const std::optional<PunchKingRankingResult>& data) {
  // Stored before the empty check, so a row set up without data also forgets its former player and
  // a tap on it opens nothing.
  _currentData = data;
  if (!data) {
    gameObject()->SetActive(false);
    return;
  }
  if (engine::Text* name = _playerNameText.Get()) {
    name->SetText(data->nick_name);
    TextUtility::ApplyNicknameColor(name, data->applied_pass_type);
  }
  punch_king_ui::SetText(_damageText, engine::Format("{0:N0}", data->max_damage));
  punch_king_ui::SetText(_rankText, std::to_string(data->rank));
  SetTopRankingImage(data->rank);
  // Both pictures load on their own, so Setup may return before they are there.
  LoadProfileImageAsync(false, data->profile_icon).Forget();
  LoadProfileImageAsync(true, data->profile_border).Forget();
}

void PunchKingRankingSlot::SetTopRankingImage(int32_t rank) {
  engine::Image* medal = _topRankingImage.Get();
  if (medal == nullptr) return;
  // A medal needs a rank from 1 to 3 and a sprite for it: with two sprites assigned, rank 3 shows
  // none. The lower bound also protects the index rank - 1 below.
  const bool shown = rank >= 1 && rank <= 3 && _topRankingSprites.size() >= static_cast<size_t>(rank);
  if (shown) medal->SetSprite(_topRankingSprites[static_cast<size_t>(rank - 1)]);
  medal->gameObject()->SetActive(shown);
}

// One routine serves both pictures; `frame` picks the image, the catalogue and the log wording.
// Failures end here as log lines, because the caller does not wait for the task.
engine::Task<> PunchKingRankingSlot::LoadProfileImageAsync(bool frame, int32_t index) {
  engine::Ref<PunchKingRankingSlot> self(this);
  // A layout without this image needs no load at all.
  if (!(frame ? _profileFrameImage : _profileIconImage)) co_return;
  try {
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) {
      RLog::LogError(std::string(PK_SLOT_LOG) + "ResourceManager를 찾을 수 없습니다");
      co_return;
    }
    const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
    const ProfileCatalogue* catalogue = nullptr;
    if (unlocks != nullptr) {
      // The casts to the common base give both branches of the conditional one type.
      catalogue = frame ? static_cast<const ProfileCatalogue*>(unlocks->GetProfileFrameData())
                        : static_cast<const ProfileCatalogue*>(unlocks->GetProfileIconData());
    }
    if (catalogue == nullptr) {
      RLog::LogError(std::string(PK_SLOT_LOG) + (frame ? "ProfileFrameData 로드 실패" : "ProfileIconData 로드 실패"));
      co_return;
    }
    const ProfileCatalogueEntry* entry = catalogue->Find(index);
    // An index the catalogue does not know leaves the present picture, without a log line.
    if (entry == nullptr) co_return;
    std::shared_ptr<const engine::Sprite> sprite = entry->sprite;
    // A sprite the entry already holds is used without waiting; only an entry with nothing but a
    // path is loaded.
    if (!sprite && !entry->path.empty()) sprite = co_await resources->LoadResourceAsync<engine::Sprite>(entry->path);
    // The row may have been destroyed during the load, so this check comes before a member is
    // touched.
    if (!self || !sprite) co_return;
    if (engine::Image* image = (frame ? _profileFrameImage : _profileIconImage).Get()) image->SetSprite(sprite);
  } catch (...) {
    RLog::LogError(std::string(PK_SLOT_LOG) + (frame ? "프로필 프레임 로드 중 오류: " : "프로필 아이콘 로드 중 오류: ") +
                   RLog::MessageOf(std::current_exception()));
  }
}

void PunchKingRankingSlot::OnPointerClick(engine::PointerEventData& /*e*/) { OpenUserDetailPopup(); }

void PunchKingRankingSlot::OpenUserDetailPopup() {
  const FirebaseRemoteConfigManager* remote = FindManagerQuietly<FirebaseRemoteConfigManager>();
  // The detail popup needs the remote config manager, its switch turned on and a row with data. If
  // one is lacking, the tap does nothing.
  if (remote == nullptr || !remote->UserRankDetailPopupEnable() || !_currentData) return;
  RankingItem item;
  item.gamerId = _currentData->gamerId;
  item.nick_name = _currentData->nick_name;
  item.profile_border = _currentData->profile_border;
  item.profile_icon = _currentData->profile_icon;
  item.rank = _currentData->rank;
  // The attack value is clamped to the 32-bit field instead of wrapping: 3000000000 becomes
  // 2147483647.
  item.atk = engine::SaturateToInt32(_currentData->atk);
  item.applied_pass_type = _currentData->applied_pass_type;
  ScreenTypeRegistry::Show(ScreenNames::RANKING_USER_DETAIL_POPUP, {item});
}

// ---------------------------------------------------------------- the popup

RankingItem PunchKingRankingPopup::ToRankingItem(const PunchKingRankingResult& row) {
  // Carries no damage: max_damage stays behind, and the attack is clamped to 32 bits. Skin ids
  // arrive as text, and an unreadable one becomes 0.
  RankingItem item;
  item.gamerId = row.gamerId;
  item.nick_name = row.nick_name;
  item.profile_border = row.profile_border;
  item.profile_icon = row.profile_icon;
  item.rank = row.rank;
  item.applied_pass_type = row.applied_pass_type;
  item.atk = engine::SaturateToInt32(row.atk);
  item.equip_body = SkinIdOf(row.equip_body);
  item.equip_weapon = SkinIdOf(row.equip_weapon);
  return item;
}

void PunchKingRankingPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = false;
  uiOptions.isDestroyOnHide = true;
  // Only logged, since SetTopRanker skips a rank that has no slot.
  if (_topRankSlots.empty()) RLog::LogError("TopRankSlots 배열이 할당되지 않았습니다.");
  punch_king_ui::ShowObject(_rulesPanel, false);
  // Both pages are set explicitly, so the state saved in the layout does not matter.
  punch_king_ui::ShowObject(_rankingTabContent, true);
  punch_king_ui::ShowObject(_rewardTabContent, false);
  AnimateTabIndicator(TabType::Ranking);
  if (engine::Button* rules = _rulesButton.Get()) rules->gameObject()->SetActive(true);
  // Placeholders until OpenAsync hides or replaces them.
  ShowRankStatus(_rankingStatusText, true, punch_king_ui::Localized("loading"));
  ShowRankStatus(_myRankingStatusText, true, punch_king_ui::Localized("loading_my_ranking"));
}

// One table serves binding and unbinding, so a button added here is also released by CleanUp.
void PunchKingRankingPopup::BindButtons(bool bind) {
  const auto wire = [this, bind](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
    engine::Button* b = button.Get();
    if (b == nullptr) return;
    // Removing first means that binding again still leaves one handler per button.
    b->onClick.RemoveAll(this);
    if (bind) b->onClick.Add(this, std::move(handler));
  };
  wire(_closeButton, [this] { OnCloseButtonClicked(); });
  wire(_rulesButton, [this] { ShowRulesPanel(); });
  wire(_rulesPanelCloseButton, [this] { HideRulesPanel(); });
  wire(_rulesPanelBackground, [this] { HideRulesPanel(); });
  wire(_rankingTabButton, [this] { SwitchTab(TabType::Ranking); });
  wire(_rewardTabButton, [this] { SwitchTab(TabType::Reward); });
}

void PunchKingRankingPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  BindButtons(true);
  // Cleared first, so rows from an earlier opening cannot pass for this one's.
  _useOverrideRankingData = false;
  _overrideRankingResult.reset();
  _overrideMyRankInfo.reset();
  if (!param.empty()) {
    // The pointer form of any_cast yields null for another type instead of throwing; such a
    // parameter is ignored and the current ranking is loaded.
    if (const auto* previous = std::any_cast<PunchKingPrevRankingInfo>(&param[0])) {
      _overrideRankingResult = previous->rankingResult;
      _overrideMyRankInfo = previous->myRankInfo;
      _useOverrideRankingData = true;
    }
  }
  OpenAsync().Forget();
}

engine::Task<> PunchKingRankingPopup::OpenAsync() {
  engine::Ref<PunchKingRankingPopup> self(this);
  if (_useOverrideRankingData) {
    ShowRankStatus(_rankingStatusText, false);
    ShowRankStatus(_myRankingStatusText, false);
    // The order matters here. BuildRankingUI empties the list of created rows, and
    // SetMyRankingSlot adds the player's row to that same list; the other way round, the player's
    // row would be destroyed right after it was made.
    BuildRankingUI(_overrideRankingResult);
    SetMyRankingSlot(_overrideMyRankInfo);
  } else {
    co_await LoadRankingDataAsync();
  }
  // Runs whether or not the ranking could be loaded, because the reward rows come from shipped
  // data. The check is needed since the popup may have closed during the request.
  if (self) self.Get()->LoadRewardTabData();
}

engine::Task<> PunchKingRankingPopup::LoadRankingDataAsync() {
  engine::Ref<PunchKingRankingPopup> self(this);
  ShowRankStatus(_rankingStatusText, true, punch_king_ui::Localized("loading"));
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) {
    RLog::LogError(std::string(PK_RANK_LOG) + "ServerManager를 찾을 수 없습니다.");
    ShowRankingError();
    co_return;
  }
  std::optional<ServerResponse<PunchKingGetRankResponse>> reply = co_await server->GetPunchKingRankingAsync();
  if (!self) co_return;
  // No reply, a refusal and a reply without data all end in the same error text.
  if (!reply || reply->hasError || !reply->data) {
    ShowRankingError();
    co_return;
  }
  try {
    // Kept in the member, so the rows read below stay valid until CleanUp.
    _rankingResponse = *reply->data;
    BuildRankingUI(_rankingResponse->rankingResult);
    SetMyRankingSlot(_rankingResponse->myRankInfo);
    // The loading text goes only once the rows stand; an exception before this point turns it into
    // the error text.
    ShowRankStatus(_rankingStatusText, false);
  } catch (...) {
    RLog::LogError(std::string(PK_RANK_LOG) + "랭킹 데이터 로딩 실패: " + RLog::MessageOf(std::current_exception()));
    if (self) ShowRankingError();
  }
}

void PunchKingRankingPopup::ShowRankingError() { ShowRankStatus(_rankingStatusText, true, punch_king_ui::Localized("ranking_load_failed")); }

void PunchKingRankingPopup::BuildRankingUI(const std::optional<std::vector<PunchKingRankingResult>>& rows) {
  // Removes the player's own row too, which is recorded in the same list.
  punch_king_ui::DestroyAll(_createdRankingSlots);
  if (!rows) return;
  for (const PunchKingRankingResult& row : *rows) {
    // Caught row by row, so one that fails is logged and the rest still appear.
    try {
      // The first three appear twice, on their stand and in the list. Ranks below 1 pass this test
      // but are turned away by SetTopRanker.
      if (row.rank <= 3) SetTopRanker(row);
      CreateRankingSlot(row);
    } catch (...) {
      RLog::LogError(engine::Format("[PunchKingRankingPopup] 랭킹 슬롯 생성 실패 (Rank: {0}): {1}", row.rank,
                                    RLog::MessageOf(std::current_exception())));
    }
  }
  // Comes after the loop because the panel's height depends on the finished rows.
  FitToShownTab();
}

void PunchKingRankingPopup::CreateRankingSlot(const PunchKingRankingResult& row) {
  engine::Transform* parent = _rankingScrollContent.Get();
  if (parent == nullptr || !_rankingSlotPrefab) return;
  engine::GameObject* go = engine::Object::Instantiate(*_rankingSlotPrefab, parent);
  if (go == nullptr) return;
  // Recorded before Setup, so a row whose setup throws is still destroyed later.
  _createdRankingSlots.emplace_back(go);
  if (auto* slot = go->GetComponent<PunchKingRankingSlot>()) slot->Setup(row);
}

void PunchKingRankingPopup::SetTopRanker(const PunchKingRankingResult& row) {
  // Rank 1 belongs to slot 0. Rank 0 is excluded by the first test, since rank - 1 would otherwise
  // wrap to a huge index.
  if (row.rank < 1 || row.rank > 3 || static_cast<size_t>(row.rank) > _topRankSlots.size()) return;
  BaseTopRankSlot* slot = _topRankSlots[static_cast<size_t>(row.rank - 1)].Get();
  if (slot == nullptr) return;
  slot->Init(ToRankingItem(row));
}

void PunchKingRankingPopup::SetMyRankingSlot(const std::optional<PunchKingMyRankInfo>& info) {
  // The manager is only required to exist; nothing is read from it here.
  if (FindManagerQuietly<PunchKingDungeonManager>() == nullptr) {
    RLog::LogError(std::string(PK_RANK_LOG) + "PunchKingDungeonManager가 null입니다.");
    ShowRankStatus(_myRankingStatusText, true, punch_king_ui::Localized("ranking_data_failed"));
    return;
  }
  // A rank of 0 or less counts as not ranked, the same as no information.
  if (!info || info->rank <= 0) {
    ShowRankStatus(_myRankingStatusText, true, punch_king_ui::Localized("my_ranking_not_found"));
    return;
  }
  if (!_myPunchKingRankDisplaySlotPrefab) {
    RLog::LogError(std::string(PK_RANK_LOG) + "MyPunchKingRankDisplaySlotPrefab이 Inspector에서 할당되지 않았습니다.");
    ShowRankStatus(_myRankingStatusText, true, "UI 설정 오류");
    return;
  }
  engine::Transform* parent = _myRankingTransform.Get();
  if (parent == nullptr) {
    RLog::LogError(std::string(PK_RANK_LOG) + "MyRankingTransform이 설정되지 않았습니다.");
    return;
  }
  try {
    // Only rank and damage come from the reply. Name, pictures, attack and pass type are the
    // client's present values, also when a past season is shown.
    PunchKingRankingResult mine;
    mine.rank = info->rank;
    mine.max_damage = info->damage;
    const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
    mine.gamerId = player != nullptr && !player->UserID().empty() ? player->UserID() : "Unknown";
    mine.nick_name = player != nullptr && !player->UserNickname().empty() ? player->UserNickname() : "Player";
    mine.profile_border = player != nullptr ? player->EquippedFrameIndex() : 1;
    mine.profile_icon = player != nullptr ? player->EquippedIconIndex() : 1;
    // nearbyint rounds halves to the even neighbour in the default rounding mode: 100.5 gives 100
    // and 101.5 gives 102.
    if (const DamageCalculationManager* attack = FindManagerQuietly<DamageCalculationManager>())
      mine.atk = static_cast<int64_t>(std::nearbyint(attack->BaseAttackPower()));
    if (const MembershipManager* membership = FindManagerQuietly<MembershipManager>())
      mine.applied_pass_type = membership->GetAppliedPassType();
    ShowRankStatus(_myRankingStatusText, false);
    engine::GameObject* go = engine::Object::Instantiate(*_myPunchKingRankDisplaySlotPrefab, parent);
    if (go == nullptr) return;
    auto* slot = go->GetComponent<PunchKingRankingSlot>();
    if (slot == nullptr) {
      RLog::LogError(std::string(PK_RANK_LOG) + "PunchKingRankingSlot 컴포넌트를 찾을 수 없습니다.");
      // Not recorded yet at this point, so cleanup would not find it; it has to be destroyed on
      // the spot.
      engine::Object::Destroy(go);
      return;
    }
    // Shares the list with the ranking rows, so the next rebuild or CleanUp removes it. RowsHeight
    // leaves it out as long as its parent is not the scroll list.
    _createdRankingSlots.emplace_back(go);
    slot->Setup(mine);
  } catch (...) {
    RLog::LogError(std::string(PK_RANK_LOG) + "내 랭킹 슬롯 생성 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
    ShowRankStatus(_myRankingStatusText, true, "랭킹 표시 오류");
  }
}

// The ranking reward rows in the file's order, read straight from the shipped text; none (logged
// only on an error) when the file is missing or reads empty.
std::vector<PunchKingRankingData> PunchKingRankingPopup::GetRankingRewardData() {
  std::vector<PunchKingRankingData> rows;
  try {
    std::shared_ptr<engine::TextAsset> asset =
        engine::AssetDatabase::Default().Load<engine::TextAsset>(PunchKingDungeonManager::JSON_PATH_RANKING);
    if (asset) {
      // The text is taken without its byte order mark, which JSON does not allow at the start.
      std::optional<PunchKingRankingDataWrapper> wrapper =
          engine::json::FromJsonText<PunchKingRankingDataWrapper>(asset->textWithoutBom());
      if (wrapper) rows = std::move(wrapper->datas);
    }
  } catch (...) {
    RLog::LogError(std::string(PK_RANK_LOG) + "랭킹 보상 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
    rows.clear();
  }
  return rows;
}

void PunchKingRankingPopup::LoadRewardTabData() {
  punch_king_ui::DestroyAll(_createdRewardSlots);
  if (FindManagerQuietly<PunchKingDungeonManager>() == nullptr) return;
  std::vector<PunchKingRankingData> rows = GetRankingRewardData();
  engine::Transform* parent = _rewardScrollContent.Get();
  for (size_t i = 0; i < rows.size(); ++i) {
    // Each band needs the following band's cutline to know where it ends. With cutlines 1, 2 and
    // 10 the rows receive 2, 10 and 0, the 0 telling that no band follows.
    const int32_t next = i + 1 < rows.size() ? rows[i + 1].rankingCutline : 0;
    if (parent == nullptr || !_rewardSlotPrefab) continue;
    engine::GameObject* go = engine::Object::Instantiate(*_rewardSlotPrefab, parent);
    if (go == nullptr) continue;
    _createdRewardSlots.emplace_back(go);
    // The pointer leads into the local vector and is valid only during this call; Init reads it
    // and does not keep it.
    if (auto* slot = go->GetComponent<PunchKingRankRewardSlot>()) slot->Init(&rows[i], next);
  }
  FitToShownTab();
}

namespace {

// The list's room when it holds no row yet: one row's height, with room for its status line.
constexpr float EMPTY_LIST_HEIGHT = 150.0f;

// The height the rows of `list` among `created` take stacked (its spacing and padding included).
float RowsHeight(const engine::Transform& list, const std::vector<engine::Ref<engine::GameObject>>& created) {
  float height = 0.0f;
  size_t rows = 0;
  for (const auto& ref : created) {
    const engine::GameObject* row = ref.Get();
    // Counts direct children of this list only, which excludes the player's own row when it sits
    // elsewhere, and rows already destroyed.
    if (row == nullptr || row->transform()->parent() != &list) continue;
    if (const auto* rect = row->GetComponent<engine::RectTransform>()) {
      height += rect->sizeDelta().y;
      ++rows;
    }
  }
  const auto* layout = list.GetComponent<engine::VerticalLayoutGroup>();
  if (layout == nullptr) return height;
  // There is one gap fewer than there are rows. Three rows of 100 with a spacing of 10 and a
  // padding of 5 at top and bottom take 300 + 20 + 10 = 330.
  if (rows > 1) height += layout->spacing * static_cast<float>(rows - 1);
  return height + layout->padding.top + layout->padding.bottom;
}

}  // namespace

// Shrinks or grows the panel so that the shown tab's list fits its rows. Call it after rows are
// created or the tab changes; if the panel or either list is not found, the layout stays as it is.
void PunchKingRankingPopup::FitToShownTab() {
  engine::GameObject* page = _rankingTabContent.Get();
  auto* box = page != nullptr ? dynamic_cast<engine::RectTransform*>(page->transform()->parent()) : nullptr;
  auto* rankingList = dynamic_cast<engine::RectTransform*>(_rankingScrollContent.Get());
  auto* rewardList = dynamic_cast<engine::RectTransform*>(_rewardScrollContent.Get());
  if (box == nullptr || rankingList == nullptr || rewardList == nullptr) return;
  // Measured once, before the first fit alters the sizes. Measuring again later would take a
  // shrunken list for the full one, and the panel could not grow back.
  if (_fullRankingListHeight <= 0.0f) _fullRankingListHeight = rankingList->sizeDelta().y;
  if (_fullRewardListHeight <= 0.0f) _fullRewardListHeight = rewardList->sizeDelta().y;
  const bool ranking = _currentTab == TabType::Ranking;
  // The hidden tab's page lies over the shown one: it goes back to its full room first, so the
  // panel is fitted to the shown tab alone.
  if (ranking) {
    FitPanelAroundArea(*box, *rewardList, _fullRewardListHeight);
    // With a full height of 900, rows taking 400 give 400, no rows give the minimum of 150, and
    // rows taking 1200 give 900. std::clamp requires the full height to be no less than that
    // minimum.
    FitPanelAroundArea(*box, *rankingList,
                       std::clamp(RowsHeight(*rankingList, _createdRankingSlots), EMPTY_LIST_HEIGHT, _fullRankingListHeight));
  } else {
    // The same two steps with the roles exchanged: the ranking list gets its full room first, then
    // the panel is fitted to the reward rows.
    FitPanelAroundArea(*box, *rankingList, _fullRankingListHeight);
    FitPanelAroundArea(*box, *rewardList,
                       std::clamp(RowsHeight(*rewardList, _createdRewardSlots), EMPTY_LIST_HEIGHT, _fullRewardListHeight));
  }
}

void PunchKingRankingPopup::SwitchTab(TabType tab) {
  // A tap on the tab already shown neither refits the panel nor restarts the indicator.
  if (tab == _currentTab) return;
  _currentTab = tab;
  punch_king_ui::ShowObject(_rankingTabContent, tab == TabType::Ranking);
  punch_king_ui::ShowObject(_rewardTabContent, tab == TabType::Reward);
  // Has to follow the change of _currentTab, which decides the list the panel is fitted to.
  FitToShownTab();
  AnimateTabIndicator(tab);
  if (engine::Button* rules = _rulesButton.Get()) rules->gameObject()->SetActive(tab == TabType::Ranking);
}

void PunchKingRankingPopup::AnimateTabIndicator(TabType tab) {
  // The running animation is stopped first, so two of them do not pull the same scale in different
  // directions.
  if (_tabIndicatorTween) _tabIndicatorTween->Kill();
  _tabIndicatorTween.reset();
  engine::Image* indicator = _tabIndicatorImage.Get();
  if (indicator == nullptr) return;
  engine::Transform* t = indicator->transform();
  const engine::Vector2 scale = t->localScale();
  // The indicator is mirrored rather than moved: its x scale goes to 1 for the ranking tab and to
  // -1 for the reward tab, while y keeps its value.
  _tabIndicatorTween = engine::Tweens::Scale(t, {tab == TabType::Ranking ? 1.0f : -1.0f, scale.y}, TAB_ANIMATION_DURATION);
  _tabIndicatorTween->SetEase(engine::Ease::OutQuad).SetUpdate(true);
}

void PunchKingRankingPopup::ShowRulesPanel() { punch_king_ui::ShowObject(_rulesPanel, true); }
void PunchKingRankingPopup::HideRulesPanel() { punch_king_ui::ShowObject(_rulesPanel, false); }

void PunchKingRankingPopup::OnCloseButtonClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void PunchKingRankingPopup::CleanUp() {
  // An exception stays in here, so Closed still reaches its base hook and nothing escapes from
  // OnDestroy.
  try {
    BindButtons(false);
    // The tween works on the indicator's transform, which goes away with the popup.
    if (_tabIndicatorTween) _tabIndicatorTween->Kill();
    _tabIndicatorTween.reset();
    punch_king_ui::DestroyAll(_createdRankingSlots);
    punch_king_ui::DestroyAll(_createdRewardSlots);
    _rankingResponse.reset();
    _useOverrideRankingData = false;
    _overrideRankingResult.reset();
    _overrideMyRankInfo.reset();
    ShowRankStatus(_rankingStatusText, false);
    ShowRankStatus(_myRankingStatusText, false);
  } catch (...) {
    RLog::LogError(std::string(PK_RANK_LOG) + "UI 정리 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
  }
}

void PunchKingRankingPopup::Closed(const UIParams& param) {
  // Handlers and rows go before the base class handles the close.
  CleanUp();
  UIBase::Closed(param);
}

// Repeats the cleanup for a popup destroyed without a close; after a normal close it finds the
// data already reset.
void PunchKingRankingPopup::OnDestroy() { CleanUp(); }

}  // namespace game
