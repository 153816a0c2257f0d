/*
 * Drives the screen that levels up, promotes or unlocks one minion, with _upgradeMode choosing
 * among the three. RefreshUI destroys the spawned boxes and rebuilds them from the manager's live
 * record, so handlers set the mode and the cache flag first and refresh last. Opening binds the
 * buttons and the currency message, and closing undoes both. A press of the upgrade button runs
 * the coroutine for the current mode, which checks, asks the manager to make the change, reports
 * it by popup or toast, and refreshes. Computed stat rows are cached across refreshes until a
 * change marks them stale.
 */
#include "game/battle/minions/ui/MinionUpgradeUI.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/minions/MinionUtility.h"
#include "game/battle/minions/ui/MinionMainUI.h"
#include "game/battle/minions/ui/MinionPreview.h"
#include "game/battle/minions/ui/MinionStatBoxes.h"
#include "game/battle/minions/ui/MinionUpgradeWidgets.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

namespace minion_upgrade_ui_detail {

std::string LUpg(std::string_view key) { return LocalizationManager::GetLocalizedText(key); }
std::string Plus(int32_t v) { return engine::Format("+{0}", v); }
std::string Percent(int32_t v) { return engine::Format("+{0}%", v); }
// One optional decimal: 12.5 gives "+12.5%" and 12 gives "+12%".
std::string Bonus(float v) { return engine::Format("+{0:0.#}%", v); }

// Builds a single-entry map for one stat box. An empty label makes the box print the values
// without a stat name.
MinionResultPayload::StatMap OneRow(const std::string& label, std::string before, std::string after) {
  return {{label, {std::move(before), std::move(after)}}};
}

}  // namespace minion_upgrade_ui_detail

using namespace minion_upgrade_ui_detail;  // NOLINT(google-build-using-namespace)

// Copies the manager's live record over _curMinionData and returns a pointer into that member. The
// next call rewrites the same storage, so values that must survive a change, such as the level
// before an upgrade, have to be copied out first. Without a manager or a live record the last copy
// is returned, and null when no minion was ever set.
const MinionSaveData* MinionUpgradeUI::Record() {
  if (!_curMinionData || _minionManager == nullptr) return _curMinionData ? &*_curMinionData : nullptr;
  if (const MinionSaveData* live = _minionManager->GetMinionSaveData(_curMinionData->minionId)) _curMinionData = *live;
  return &*_curMinionData;
}

std::vector<MinionStatBox*> MinionUpgradeUI::StatBoxes() const {
  std::vector<MinionStatBox*> boxes;
  for (const auto& ref : _activeStatBoxes)
    if (MinionStatBox* box = ref.Get()) boxes.push_back(box);
  return boxes;
}

void MinionUpgradeUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (_minionManager == nullptr) _minionManager = FindManagerQuietly<MinionManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_redDotManager == nullptr) _redDotManager = FindManagerQuietly<RedDotManager>();
  if (!param.empty())
    if (const auto* record = std::any_cast<MinionSaveData>(&param[0])) _curMinionData = *record;
  auto bind = [this](const engine::Ref<engine::Button>& ref, void (MinionUpgradeUI::*handler)()) {
    if (engine::Button* button = ref.Get()) {
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, handler);
    }
  };
  bind(upgradeTab, &MinionUpgradeUI::OnUpgradeTabClicked);
  bind(rankupTab, &MinionUpgradeUI::OnRankupTabClicked);
  bind(upgradeButton, &MinionUpgradeUI::OnUpgradeButtonClicked);
  bind(closeButton, &MinionUpgradeUI::OnCloseButtonClicked);
  bind(prevMinionButton, &MinionUpgradeUI::OnPrevMinionButtonClicked);
  bind(nextMinionButton, &MinionUpgradeUI::OnNextMinionButtonClicked);
  MessageBroker().Subscribe<CurrencyChangedEventData>(this, &MinionUpgradeUI::OnCurrencyChanged);
  const MinionSaveData* record = Record();
  // A locked minion starts in Unlock mode, anything else at level-up, whichever tab was open
  // before.
  _upgradeMode = record != nullptr && !record->isUnlocked ? UpgradeMode::Unlock : UpgradeMode::LevelUp;
  RefreshUI();
}

// Unsubscribes before clearing, since the currency handler rebuilds the content and would fill a
// closed screen again.
void MinionUpgradeUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  for (const auto* ref : {&upgradeTab, &rankupTab, &upgradeButton, &closeButton, &prevMinionButton, &nextMinionButton})
    if (engine::Button* button = ref->Get()) button->onClick.RemoveAll(this);
  MessageBroker().Unsubscribe<CurrencyChangedEventData>(this);
  ClearContent();
  ClearCache();
}

void MinionUpgradeUI::ClearCache() {
  _cachedLevelUpData.reset();
  _cachedRankUpData.reset();
  _cacheInvalidated = true;
}

// Drops both row caches once after the flag was raised, then lowers it. It has to run before a
// cache is read; a tab switch or a currency change raises no flag, so a refresh from those reuses
// the rows.
void MinionUpgradeUI::TakeCachedRows() {
  if (!_cacheInvalidated) return;
  _cachedLevelUpData.reset();
  _cachedRankUpData.reset();
  _cacheInvalidated = false;
}

// Destroys the spawned boxes and forgets them, which the Add methods count on: _activeLevelBox and
// _activeSkillBox hold one box each, so adding a second without clearing would leave the first on
// the screen with nothing pointing to it.
void MinionUpgradeUI::ClearContent() {
  if (MinionPreview* preview = minionDisplay.Get()) preview->ClearPreview();
  if (MinionLevelBox* box = _activeLevelBox.Get()) engine::Object::Destroy(box->gameObject());
  _activeLevelBox = {};
  for (const auto& ref : _activeStatBoxes)
    if (MinionStatBox* box = ref.Get()) engine::Object::Destroy(box->gameObject());
  _activeStatBoxes.clear();
  if (MinionSkillBox* box = _activeSkillBox.Get()) engine::Object::Destroy(box->gameObject());
  _activeSkillBox = {};
}

// Clearing comes before the record check, so without a minion the content ends up empty. The
// caller has to settle the mode beforehand, as the tabs, boxes and scroll position all follow it.
void MinionUpgradeUI::RefreshUI() {
  ClearContent();
  const MinionSaveData* record = Record();
  if (record == nullptr) return;
  SetMinionInfo();
  if (MinionPreview* preview = minionDisplay.Get()) preview->ShowPreview(record->minionId);
  UpdateBottomTabVisuals();
  if (_upgradeMode == UpgradeMode::RankUp) SetupRankUpUI();
  else if (_upgradeMode == UpgradeMode::Unlock) SetupUnlockUI();
  else SetupLevelUpUI();
  SetScrollPositionAsync().Forget();
  UpdateUpgradeButtonRedDot();
}

// Sets the scroll after the new content has been laid out: the layout is forced now and the
// position written a frame later. The object can be destroyed during that wait, hence the check
// before members are read again. Unlock mode goes to 0, the other two to the opposite end at 1.
engine::Task<> MinionUpgradeUI::SetScrollPositionAsync() {
  if (engine::Transform* parent = content.Get())
    if (auto* rect = dynamic_cast<engine::RectTransform*>(parent)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  co_await engine::NextFrame();
  if (IsDestroyed()) co_return;
  if (engine::ScrollRect* scroll = _scrollRect.Get())
    scroll->SetVerticalNormalizedPosition(_upgradeMode == UpgradeMode::Unlock ? 0.0f : 1.0f);
}

void MinionUpgradeUI::SetMinionInfo() {
  if (_minionManager == nullptr || !_curMinionData) return;
  const MinionSaveData* record = _minionManager->GetMinionSaveData(_curMinionData->minionId);
  const auto row = _minionManager->GetMinionData(_curMinionData->minionId);
  if (record == nullptr || !row) return;
  if (engine::Text* text = minionNameText.Get()) text->SetText(LUpg(row->MinionData::name));
  if (engine::Text* text = minionGradeText.Get()) text->SetText(MinionUtility::GetLocalizedRarity(record->currentRarity));
  if (engine::Image* image = minionGradeBG.Get()) image->SetSprite(MinionUtility::GetMinionLevelFrameSprtie(record->currentRarity));
  if (engine::Image* image = minionRaceBG.Get()) image->SetSprite(MinionUtility::GetFrameByRaceType(row->raceType));
  if (engine::Text* text = minionRaceText.Get()) text->SetText(MinionUtility::GetRaceType(row->raceType));
}

void MinionUpgradeUI::SetButtonVisual(engine::Image* bg, engine::Image* icon, engine::Text* text, bool isActive) const {
  if (bg != nullptr) bg->SetColor(isActive ? _activeBgColor : _inactiveBgColor);
  if (icon != nullptr) icon->SetColor(isActive ? _activeIconColor : _inactiveIconColor);
  if (text != nullptr) text->SetColor(isActive ? _activeTextColor : _inactiveTextColor);
}

void MinionUpgradeUI::UpdateBottomTabVisuals() {
  const bool shown = _upgradeMode != UpgradeMode::Unlock;
  if (engine::Button* tab = upgradeTab.Get()) tab->gameObject()->SetActive(shown);
  if (engine::Button* tab = rankupTab.Get()) tab->gameObject()->SetActive(shown);
  if (!shown) return;
  SetButtonVisual(upgradeTabBgImage.Get(), upgradeTabIcon.Get(), upgradeTabText.Get(), _upgradeMode == UpgradeMode::LevelUp);
  SetButtonVisual(rankupTabBgImage.Get(), rankupTabIcon.Get(), rankupTabText.Get(), _upgradeMode == UpgradeMode::RankUp);
}

MinionLevelBox* MinionUpgradeUI::AddLevelBox() {
  if (!minionLevelBoxPrefab) return nullptr;
  auto* box = engine::Object::Instantiate<MinionLevelBox>(*minionLevelBoxPrefab, content.Get());
  _activeLevelBox = box;
  return box;
}

MinionStatBox* MinionUpgradeUI::AddStatBox() {
  if (!minionStatBoxPrefab) return nullptr;
  auto* box = engine::Object::Instantiate<MinionStatBox>(*minionStatBoxPrefab, content.Get());
  if (box != nullptr) _activeStatBoxes.emplace_back(box);
  return box;
}

MinionSkillBox* MinionUpgradeUI::AddSkillBox() {
  if (!minionSkillBoxPrefab) return nullptr;
  auto* box = engine::Object::Instantiate<MinionSkillBox>(*minionSkillBoxPrefab, content.Get());
  _activeSkillBox = box;
  return box;
}

// Shows the current level against the next one, or a max layout when the table has no next row.
// For a record at level 50 in a table ending there, GetUpgradeData(51) gives nothing, the level
// box gets 50 twice and the cost box shows its max text.
void MinionUpgradeUI::SetupLevelUpUI() {
  if (engine::Text* text = upButtonText.Get()) text->SetText(LUpg(levelUpButtonKey));
  const MinionSaveData* record = Record();
  if (record == nullptr || _minionManager == nullptr || !_minionManager->GetMinionData(record->minionId)) return;
  const auto cur = _minionManager->GetUpgradeData(record->level);
  if (!cur) return;
  const auto next = _minionManager->GetUpgradeData(record->level + 1);
  if (!next) {
    if (MinionLevelBox* box = AddLevelBox()) box->SetLevel(record->level, record->level, true);
    if (MinionStatBox* box = AddStatBox())
      box->Initialize(LUpg(passiveATKKey), OneRow("", std::to_string(cur->atkInc), LUpg(uiMaxKey)), true, true);
    if (MinionCostBox* costs = _costBox.Get()) costs->InitializeMax();
    return;
  }
  if (MinionLevelBox* box = AddLevelBox()) box->SetLevel(record->level, record->level + 1, false);
  TakeCachedRows();
  // With attack values of 10 now and 12 next, this gives one box with "+10" and "+12"; the empty
  // label leaves out a stat name.
  if (!_cachedLevelUpData) _cachedLevelUpData = StatRows{std::make_pair(LUpg(passiveATKKey), OneRow("", Plus(cur->atkInc), Plus(next->atkInc)))};
  for (const auto& [header, stats] : *_cachedLevelUpData)
    if (MinionStatBox* box = AddStatBox()) box->Initialize(header, stats, true, false);
  MinionCostBox* costs = _costBox.Get();
  if (costs == nullptr) return;
  // A currency type of -1 in the table stands for no cost of that kind.
  const bool noMain = static_cast<int32_t>(next->currencyType) == -1, noPiece = static_cast<int32_t>(next->fragment) == -1;
  if (noMain && noPiece) return;
  auto data = [this](ECurrencyType type, bool none) -> MinionCostBox::CurrencyPtr {
    return none || _currencyManager == nullptr ? nullptr : _currencyManager->GetCurrencyData(type);
  };
  auto owned = [this](ECurrencyType type, bool none) { return none || _currencyManager == nullptr ? 0 : _currencyManager->GetCurrency(type); };
  costs->Initialize(data(next->currencyType, noMain), next->currencyAmount, owned(next->currencyType, noMain),
                    data(next->fragment, noPiece), next->fragmentAmount, owned(next->fragment, noPiece));
}

// Compares the current grade with the next promotion, or shows the current one as final when the
// manager returns no valid next grade.
void MinionUpgradeUI::SetupRankUpUI() {
  if (engine::Text* text = upButtonText.Get()) text->SetText(LUpg(rankUpButtonKey));
  const MinionSaveData* record = Record();
  const auto row = record != nullptr && _minionManager != nullptr ? _minionManager->GetMinionData(record->minionId) : nullptr;
  if (!row) {
    RLog::LogError(engine::Format("[MinionUpgradeUI] 미니언 데이터 없음: {0}", _currentMinionId()));
    return;
  }
  const int32_t id = record->minionId, curRank = record->currentRank;
  // A locked minion is treated as having the table's starting rarity rather than the one in its
  // record.
  const EMinionRarity curRarity = record->isUnlocked ? record->currentRarity : row->minionRarity;
  MinionGradeInfo curGrade = _minionManager->GetGradeInfo(id, curRarity, curRank);
  // The exact rank may have no grade row; the lowest rank of the same rarity is then used instead.
  if (!curGrade.IsValid()) curGrade = _minionManager->GetGradeInfo(id, curRarity, _minionManager->GetMinRankForRarity(curRarity));
  const MinionSaveData copy = *record;
  const auto [nextRarity, nextRank, nextGrade] = _minionManager->GetNextPromotionInfoForUI(id, copy);
  const EMinionRarity shownRarity = curGrade.IsValid() ? curGrade.minionRarity : row->minionRarity;
  MinionCostBox* costs = _costBox.Get();
  if (nextGrade.IsValid()) {
    if (MinionLevelBox* box = AddLevelBox()) box->SetRank(shownRarity, curRank, nextGrade.minionRarity, nextRank, false);
    TakeCachedRows();
    if (!_cachedRankUpData) {
      // Without a valid current grade the comparison starts from zero, so a next inheritance of 20
      // reads "+0%" against "+20%".
      const int32_t curAtk = curGrade.IsValid() ? curGrade.atkInheritance : 0;
      const float curBonus = curGrade.IsValid() ? curGrade.eliteBossDmgBonus : 0.0f;
      StatRows rows{std::make_pair(LUpg(successionKey), OneRow("", Percent(curAtk), Percent(nextGrade.atkInheritance)))};
      // The boss bonus gets a box only when it changes: 5 to 7.5 adds "+5%" against "+7.5%", 5 to
      // 5 adds nothing.
      if (curBonus != nextGrade.eliteBossDmgBonus)
        rows.emplace_back(LUpg(eliteBossDmgBonusKey), OneRow("", Bonus(curBonus), Bonus(nextGrade.eliteBossDmgBonus)));
      _cachedRankUpData = std::move(rows);
    }
    for (const auto& [header, stats] : *_cachedRankUpData)
      if (MinionStatBox* box = AddStatBox()) box->Initialize(header, stats, true, false);
    if (MinionSkillBox* box = AddSkillBox()) box->Initialize(id, shownRarity, nextGrade.minionRarity);
    if (costs != nullptr && _currencyManager != nullptr) {
      const ECurrencyType piece = _minionManager->GetFragmentCurrencyType(id);
      // Promotion costs one currency, the minion's own fragment; the null second cost hides that
      // row.
      costs->Initialize(_currencyManager->GetCurrencyData(piece), nextGrade.fragmentCost, _currencyManager->GetCurrency(piece), nullptr, 0, 0);
    }
    return;
  }
  if (MinionLevelBox* box = AddLevelBox()) box->SetRank(shownRarity, curRank, shownRarity, curRank, true);
  if (curGrade.IsValid()) {
    if (MinionStatBox* box = AddStatBox())
      box->Initialize(LUpg(successionKey), OneRow("", Percent(curGrade.atkInheritance), LUpg(uiMaxKey)), true, true);
    if (MinionStatBox* box = AddStatBox())
      box->Initialize(LUpg(eliteBossDmgBonusKey), OneRow("", Bonus(curGrade.eliteBossDmgBonus), LUpg(uiMaxKey)), true, true);
  }
  if (MinionSkillBox* box = AddSkillBox()) box->Initialize(id, shownRarity, shownRarity);
  if (costs != nullptr) costs->InitializeMax();
}

// Previews what the minion starts with, taken from the table's starting rarity and level 1 instead
// of the record. The level row and the grade are both needed; if either is missing, an error is
// logged and no boxes appear.
void MinionUpgradeUI::SetupUnlockUI() {
  if (engine::Text* text = upButtonText.Get()) text->SetText(LUpg(unlockButtonKey));
  const MinionSaveData* record = Record();
  const auto row = record != nullptr && _minionManager != nullptr ? _minionManager->GetMinionData(record->minionId) : nullptr;
  if (!row) {
    RLog::LogError(engine::Format("[MinionUpgradeUI] 미니언 데이터 없음: {0}", _currentMinionId()));
    return;
  }
  const int32_t id = row->id;
  const EMinionRarity start = row->minionRarity;
  const auto levelRow = _minionManager->GetUpgradeData(1);
  // The grade tables may begin at rank 1: the starting grade is then the rarity's lowest rank.
  MinionGradeInfo grade = _minionManager->GetGradeInfo(id, start, 0);
  if (!grade.IsValid()) grade = _minionManager->GetGradeInfo(id, start, _minionManager->GetMinRankForRarity(start));
  if (!levelRow || !grade.IsValid()) {
    RLog::LogError(engine::Format("[MinionUpgradeUI] 초기 데이터를 찾을 수 없음: {0}", id));
    return;
  }
  // Stats that start at zero get no box. This one passes its name as the row label; the two below
  // leave the label empty and show just the value.
  if (grade.atkInheritance >= 1)
    if (MinionStatBox* box = AddStatBox())
      box->InitializeUnlockState(LUpg(successionKey), OneRow(LUpg(successionKey), "", Percent(grade.atkInheritance)));
  if (grade.eliteBossDmgBonus > 0.0f)
    if (MinionStatBox* box = AddStatBox())
      box->InitializeUnlockState(LUpg(eliteBossDmgBonusKey), OneRow("", "", Bonus(grade.eliteBossDmgBonus)));
  if (levelRow->atkInc > 0)
    if (MinionStatBox* box = AddStatBox()) box->InitializeUnlockState(LUpg(passiveATKKey), OneRow("", "", Plus(levelRow->atkInc)));
  if (MinionSkillBox* box = AddSkillBox()) box->Initialize(id, start, start);
  if (MinionCostBox* costs = _costBox.Get(); costs != nullptr && _currencyManager != nullptr) {
    const ECurrencyType piece = _minionManager->GetFragmentCurrencyType(id);
    costs->Initialize(_currencyManager->GetCurrencyData(piece),
                      _minionManager->GetRequiredFragmentsByStartRarity(id, start, _minionManager->GetMinRankForRarity(start)),
                      _currencyManager->GetCurrency(piece), nullptr, 0, 0);
  }
}

// Does nothing when this tab is already open or the live record is still locked.
void MinionUpgradeUI::OnUpgradeTabClicked() {
  const MinionSaveData* record = Record();
  if (_upgradeMode == UpgradeMode::LevelUp || record == nullptr || !record->isUnlocked) return;
  _upgradeMode = UpgradeMode::LevelUp;
  RefreshUI();
}

void MinionUpgradeUI::OnRankupTabClicked() {
  const MinionSaveData* record = Record();
  if (_upgradeMode == UpgradeMode::RankUp || record == nullptr || !record->isUnlocked) return;
  _upgradeMode = UpgradeMode::RankUp;
  RefreshUI();
}

// Selects a tab by number. 0 and 1 are cast straight to UpgradeMode, so its enumerators must keep
// matching those values; another number leaves the mode alone and still refreshes.
void MinionUpgradeUI::ChangeTab(int32_t mode) {
  const MinionSaveData* record = Record();
  if (record == nullptr || !record->isUnlocked) return;
  if (mode == 0 || mode == 1) _upgradeMode = static_cast<UpgradeMode>(mode);
  RefreshUI();
}

// Finds the current minion in the sorted list and steps around its ends: with 5 minions, index 0
// and step -1 give (0 - 1 + 5) % 5 = 4, and index 4 with step 1 gives 0. Adding count keeps the
// dividend from going negative for steps down to -count. Locked neighbours are returned as well;
// one without a record gives nothing.
std::optional<MinionSaveData> MinionUpgradeUI::Neighbour(int step) {
  if (_minionManager == nullptr || !_curMinionData) return std::nullopt;
  const auto rows = _minionManager->GetSortedMinionData();
  const int32_t count = static_cast<int32_t>(rows.size());
  for (int32_t i = 0; i < count; ++i)
    if (rows[static_cast<size_t>(i)]->id == _curMinionData->minionId) {
      const auto& other = rows[static_cast<size_t>((i + step + count) % count)];
      const MinionSaveData* record = _minionManager->GetMinionSaveData(other->id);
      return record != nullptr ? std::optional<MinionSaveData>(*record) : std::nullopt;
    }
  return std::nullopt;
}

std::optional<MinionSaveData> MinionUpgradeUI::GetPreviousUnlockedMinion() { return Neighbour(-1); }
std::optional<MinionSaveData> MinionUpgradeUI::GetNextUnlockedMinion() { return Neighbour(1); }

// Switches to another minion and picks the mode that suits it: Unlock while locked, RankUp if it
// can be promoted now, else LevelUp. The manager is used unchecked because a record from Neighbour
// implies that it exists. The cache flag is needed since the cached rows belong to the minion
// being left.
void MinionUpgradeUI::StepTo(std::optional<MinionSaveData> record) {
  if (!record) return;
  _curMinionData = std::move(record);
  _cacheInvalidated = true;
  if (!_curMinionData->isUnlocked) _upgradeMode = UpgradeMode::Unlock;
  else if (_minionManager->CanPromote(_curMinionData->minionId, false)) _upgradeMode = UpgradeMode::RankUp;
  else _upgradeMode = UpgradeMode::LevelUp;
  RefreshUI();
}

void MinionUpgradeUI::OnPrevMinionButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  StepTo(GetPreviousUnlockedMinion());
}

void MinionUpgradeUI::OnNextMinionButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  StepTo(GetNextUnlockedMinion());
}

// Rebuilds the whole screen so that costs and red dots follow the new balance; the stat rows come
// from the cache unless marked stale.
void MinionUpgradeUI::OnCurrencyChanged(const CurrencyChangedEventData&) { RefreshUI(); }

void MinionUpgradeUI::OnCloseButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The main screen, if open, is refreshed before this one is hidden, so it does not reappear with
  // values from before an upgrade.
  if (auto* main = dynamic_cast<MinionMainUI*>(ui->IsOpened(typeid(MinionMainUI)))) main->Refresh();
  ui->Hide<MinionUpgradeUI>();
}

void MinionUpgradeUI::OnUpgradeButtonClicked() {
  AudioUtils::RequestPlaySFXUnscaled("upgrade", 1.0f, 1.0f);
  TryUpgrade().Forget();
}

engine::Task<> MinionUpgradeUI::TryUpgrade() {
  if (_upgradeMode == UpgradeMode::RankUp) co_await TryRankUp();
  else if (_upgradeMode == UpgradeMode::Unlock) co_await TryUnlock();
  else co_await TryLevelUp();
}

// Runs without suspending, as UnlockMinion is a plain call; the task form lets TryUpgrade await it
// like the other two.
engine::Task<> MinionUpgradeUI::TryUnlock() {
  const MinionSaveData* record = Record();
  const auto row = record != nullptr && _minionManager != nullptr ? _minionManager->GetMinionData(record->minionId) : nullptr;
  if (!row) {
    RLog::LogError(engine::Format("[MinionUpgradeUI] 미니언 데이터 없음: {0}", _currentMinionId()));
    co_return;
  }
  if (!_minionManager->CanUnlockMinion(row->id, true)) co_return;
  _minionManager->UnlockMinion(row->id);
  ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat(LocalizationManager::Table{"LocalizationTables"}, "skin_unlock_success",
                                                                      LUpg(row->MinionData::name)),
                          0.1f, ToastType::Default);
  // Pulls the unlocked state into _curMinionData. The mode must leave Unlock before the refresh,
  // or the tabs would stay hidden and the unlock layout would be built again.
  Record();
  _upgradeMode = UpgradeMode::LevelUp;
  _cacheInvalidated = true;
  RefreshUI();
}

engine::Task<> MinionUpgradeUI::TryLevelUp() {
  const MinionSaveData* record = Record();
  const auto row = record != nullptr && _minionManager != nullptr ? _minionManager->GetMinionData(record->minionId) : nullptr;
  if (!row) {
    RLog::LogError(engine::Format("[MinionUpgradeUI] 미니언 데이터 없음: {0}", _currentMinionId()));
    co_return;
  }
  // Taken before the await, because Record() rewrites the record in place and the popup needs the
  // old level.
  const int32_t id = row->id, levelBefore = record->level;
  if (!_minionManager->GetUpgradeData(levelBefore + 1)) {
    ToastManager::ShowToast(LUpg(maxLevelupToastKey), 0.5f, ToastType::Default);
    co_return;
  }
  if (!_minionManager->CanLevelUp(id, true)) co_return;
  const bool ok = co_await _minionManager->LevelUpAsync(id);
  // The screen can be destroyed while the request runs, and no member may be touched after that. A
  // failed level-up ends here without popup or refresh.
  if (!ok || IsDestroyed()) co_return;
  // Not null here: _curMinionData was set before the await, and the methods of this class replace
  // it but do not empty it.
  record = Record();
  MinionResultPayload payload;
  payload.IsLevelUp = true;
  payload.MinionId = id;
  payload.LevelBefore = levelBefore;
  payload.LevelAfter = record->level;
  payload.CurrentRarity = payload.NextRarity = record->currentRarity;
  const auto before = _minionManager->GetUpgradeData(levelBefore), after = _minionManager->GetUpgradeData(record->level);
  if (before && after) payload.StatGroups.push_back({passiveATKKey, OneRow(LUpg(uiAttackKey), Plus(before->atkInc), Plus(after->atkInc))});
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<MinionResultPopup>({payload});
  _cacheInvalidated = true;
  RefreshUI();
}

// Follows the same steps as TryLevelUp, with the old level, rank and rarity taken from a copy so
// the popup can compare them with the record after PromoteAsync.
engine::Task<> MinionUpgradeUI::TryRankUp() {
  const MinionSaveData* record = Record();
  const auto row = record != nullptr && _minionManager != nullptr ? _minionManager->GetMinionData(record->minionId) : nullptr;
  if (!row) {
    RLog::LogError(engine::Format("[MinionUpgradeUI] 미니언 데이터 없음: {0}", _currentMinionId()));
    co_return;
  }
  const int32_t id = row->id;
  const MinionSaveData copy = *record;
  if (!std::get<2>(_minionManager->GetNextPromotionInfo(id, copy))) {
    ToastManager::ShowToast(LUpg(maxRankupToastKey), 0.5f, ToastType::Default);
    co_return;
  }
  if (!_minionManager->CanPromote(id, true)) co_return;
  const int32_t levelBefore = copy.level, rankBefore = copy.currentRank;
  const EMinionRarity rarityBefore = copy.currentRarity;
  const bool ok = co_await _minionManager->PromoteAsync(id);
  if (!ok || IsDestroyed()) co_return;
  record = Record();
  MinionResultPayload payload;
  payload.IsLevelUp = false;
  payload.MinionId = id;
  payload.LevelBefore = levelBefore;
  payload.LevelAfter = record->level;
  payload.CurrentRarity = rarityBefore;
  payload.NextRarity = record->currentRarity;
  MinionGradeInfo before = _minionManager->GetGradeInfo(id, rarityBefore, rankBefore);
  // Falls back to the rarity's lowest rank just as SetupRankUpUI does, so popup and screen start
  // from the same values.
  if (!before.IsValid()) before = _minionManager->GetGradeInfo(id, rarityBefore, _minionManager->GetMinRankForRarity(rarityBefore));
  const MinionGradeInfo after = _minionManager->GetGradeInfo(id, record->currentRarity, record->currentRank);
  if (before.IsValid() && after.IsValid()) {
    payload.StatGroups.push_back({successionKey, OneRow("", Percent(before.atkInheritance), Percent(after.atkInheritance))});
    if (before.eliteBossDmgBonus != after.eliteBossDmgBonus)
      payload.StatGroups.push_back({eliteBossDmgBonusKey, OneRow("", Bonus(before.eliteBossDmgBonus), Bonus(after.eliteBossDmgBonus))});
  }
  std::vector<MinionManager::SkillPtr> skills;
  _minionManager->GetUnlockedSkillData(row->skillType, record->currentRarity, skills);
  // Picks the first unlocked skill whose rarity equals the rarity now held; if none matches,
  // UnlockedSkill is left unset.
  for (const auto& skill : skills)
    if (skill->skillRarity == record->currentRarity) {
      payload.UnlockedSkill = skill;
      break;
    }
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<MinionResultPopup>({payload});
  // Raised before the refresh so the stat rows are computed for the new grade rather than taken
  // from the cache.
  _cacheInvalidated = true;
  RefreshUI();
}

// Hangs a tab node under the minion's node and a button node under the tab node, then lights the
// dots for the current mode. It runs at the end of a refresh, so the components are registered
// again for whichever minion is shown.
void MinionUpgradeUI::UpdateUpgradeButtonRedDot() {
  const MinionSaveData* record = Record();
  if (_redDotManager == nullptr || record == nullptr || _minionManager == nullptr) return;
  const int32_t id = record->minionId;
  const std::string node = MinionNodeId(id), tabNode = node + ".PromoteTab", buttonNode = tabNode + ".PromoteButton";
  RedDotComponent* tabDot = _rankupTabRedDot.Get();
  RedDotComponent* buttonDot = _upgradeButtonRedDot.Get();
  if (tabDot != nullptr) {
    _redDotManager->AddNode(tabNode, engine::Format("미니언 {0} 승급 탭", id), node);
    _redDotManager->RegisterComponent(tabNode, tabDot);
    // Starts dark; of the paths below, just the promotable one lights it.
    tabDot->SetRedDotActive(false);
  }
  if (buttonDot != nullptr) {
    _redDotManager->AddNode(buttonNode, engine::Format("미니언 {0} 랭크업 버튼", id), tabNode);
    _redDotManager->RegisterComponent(buttonNode, buttonDot);
  }
  auto set = [](RedDotComponent* dot, bool on) {
    if (dot != nullptr) dot->SetRedDotActive(on);
  };
  if (_upgradeMode == UpgradeMode::Unlock && _minionManager->CanUnlockMinion(id, false)) {
    set(buttonDot, true);
    return;
  }
  // A promotable minion seen on the level-up tab has its tab dot on and its button dot off,
  // pointing to the other tab; on the promotion tab both are on. In Unlock mode the tab dot stays
  // dark.
  if (_minionManager->CanPromote(id, false)) {
    set(buttonDot, _upgradeMode == UpgradeMode::RankUp);
    if (_upgradeMode != UpgradeMode::Unlock) set(tabDot, true);
    return;
  }
  set(buttonDot, false);
}

}  // namespace game
