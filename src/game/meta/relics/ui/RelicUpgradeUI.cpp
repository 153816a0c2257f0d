/*
 * Runs the relic screen by swapping three modules behind one interface: SelectTab points
 * _activeModule at the unlock, level-up or rank-up module, and Refresh redraws the widgets from
 * that module and the current _relic and _record. Opening, navigating and finishing an upgrade
 * first load that pair and then select a tab, while a currency change reloads it and refreshes in
 * place. The modules hold no state beyond the manager pointer, so costs, stats and permission are
 * worked out anew from the record they are handed. Selecting a tab other than level-up also starts
 * a cancellable scroll intro, which has to be cancelled before the list changes or the screen
 * closes.
 */
#include "game/meta/relics/ui/RelicUpgradeUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/battle/minions/ui/MinionStatBoxes.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/relics/ui/RelicResultPopup.h"
#include "game/meta/relics/ui/RelicUtility.h"
#include "game/meta/relics/ui/RelicWidgets.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/StarRatingComponent.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

namespace {

std::string L(std::string_view key) { return LocalizationManager::GetLocalizedText(key); }
std::string Plus(int32_t value) { return engine::Format("+{0}", value); }

// The current text stays empty because an unlock has no earlier value to compare with; the gained
// value goes in the second slot.
RelicStatGroup UnlockGroup(std::string header, std::string value) {
  RelicStatGroup group;
  group.Header = std::move(header);
  group.IsUnlockState = true;
  group.Stats[""] = {"", std::move(value)};
  return group;
}

RelicStatGroup UpgradeGroup(std::string header, std::string current, std::string next) {
  RelicStatGroup group;
  group.Header = std::move(header);
  group.ColorizeNext = true;
  group.Stats[""] = {std::move(current), std::move(next)};
  return group;
}

bool IsLegendaryOrAbove(const RelicData& relic) { return relic.grade == ERelicGrade::Legendary || relic.grade == ERelicGrade::Mythic; }

}  // namespace

// ---------------------------------------------------------------- level box

void RelicLevelBox::SetLevel(int32_t currentLevel, int32_t nextLevel, bool isMax) {
  // Both displays live in one box, so SetLevel and SetRank each switch the other's part off;
  // otherwise the old part would stay visible after a tab change.
  if (engine::GameObject* part = _levelUpPart.Get()) part->SetActive(true);
  if (engine::GameObject* part = _rankUpPart.Get()) part->SetActive(false);
  if (engine::Text* header = _headerText.Get()) header->SetText(L("minion_levelup"));
  if (engine::Text* text = _currentLevelText.Get()) text->SetText(Plus(currentLevel));
  // At the maximum nextLevel is ignored and the coloured max label takes its place. Level 4 of a
  // relic that can still grow shows "+4" and "+5".
  if (engine::Text* text = _nextLevelText.Get())
    text->SetText(isMax ? TextUtility::ColorText(L("max_level"), "F94E4E") : TextUtility::ColorText(Plus(nextLevel), "FDE64A"));
}

void RelicLevelBox::SetRank(int32_t currentRank, int32_t nextRank, bool isMax) {
  if (engine::GameObject* part = _levelUpPart.Get()) part->SetActive(false);
  if (engine::GameObject* part = _rankUpPart.Get()) part->SetActive(true);
  if (engine::Text* header = _headerText.Get()) header->SetText(L("minion_upgrade"));
  if (StarRatingComponent* stars = _currentStars.Get()) stars->SetRank(currentRank);
  // At the maximum both star rows show the same rank.
  if (StarRatingComponent* stars = _nextStars.Get()) stars->SetRank(isMax ? currentRank : nextRank);
}

// ---------------------------------------------------------------- modules

void RelicUpgradeModuleBase::FillCosts(MinionCostBox& box, ECurrencyType first, int32_t firstAmount, ECurrencyType second,
                                       int32_t secondAmount) {
  // Without a wallet the box is still filled, with null currency data and an owned amount of 0.
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  auto data = [wallet](ECurrencyType type) -> MinionCostBox::CurrencyPtr {
    if (wallet == nullptr || type == ECurrencyType::None) return nullptr;
    return wallet->GetCurrencyData(type);
  };
  // None is filtered out here as well as in the data lambda, so the wallet is never asked about a
  // currency that does not exist.
  auto owned = [wallet](ECurrencyType type) { return wallet != nullptr && type != ECurrencyType::None ? wallet->GetCurrencyAmount(type) : 0; };
  auto secondData = second == ECurrencyType::None ? nullptr : data(second);
  box.Initialize(data(first), firstAmount, owned(first), secondData, secondAmount, owned(second));
}

void RelicUnlockModule::ApplyToLevelBox(RelicLevelBox& box, const RelicData&, const RelicSaveData&) {
  box.gameObject()->SetActive(true);
  // Unlocking is drawn as a step from rank 0 to rank 1, whatever the record holds.
  box.SetRank(0, 1, false);
}

void RelicUnlockModule::ApplyToCostBox(MinionCostBox& box, const RelicData& relic, const RelicSaveData&) {
  // The price of an unlock is the fragment amount in the rank 1 row of the relic's grade. Any
  // second currency in that row is not shown here, hence the None below.
  const RelicRankupDataData* row = _relicManager->GetRankupData(relic.grade, 1);
  if (row == nullptr) {
    box.Initialize(nullptr, 0, 0, nullptr, 0, 0);
    return;
  }
  FillCosts(box, relic.rankupCurrency, row->fragmentAmount, ECurrencyType::None, 0);
}

// Lists what the relic gives at rank 1 and level 1. A numeric stat is left out when its row is
// missing or its value is not positive, so the result can be empty.
std::vector<RelicStatGroup> RelicUnlockModule::GetStatGroups(const RelicData& relic, const RelicSaveData&) {
  std::vector<RelicStatGroup> groups;
  if (const RelicRankupDataData* row = _relicManager->GetRankupData(relic.grade, 1); row && row->atk > 0)
    groups.push_back(UnlockGroup(L("ui_attack"), Plus(row->atk)));
  // Rare relics have no level-up tab, and their race attack, which comes from the level table, is
  // left out here too.
  if (relic.grade != ERelicGrade::Rare)
    if (const RelicUpgradeDataData* row = _relicManager->GetUpgradeData(1); row && row->typeATK > 0)
      groups.push_back(UnlockGroup(L(RelicUtility::GetRaceAtkKey(relic.raceType)), Plus(row->typeATK)));
  // F0 prints the bonus without decimals, so 12.0 becomes "12" before it is put into the unit
  // text.
  if (const float bonus = relic.GetUnitDamageBonus(1); bonus > 0.0f)
    groups.push_back(UnlockGroup(L("quest_guide_4"), RelicUtility::UnitDamageText(relic.unitType, engine::Format("{0:F0}", bonus))));
  if (relic.grade == ERelicGrade::Mythic && relic.skillType != ERelicSkillType::None)
    if (const RelicSkillDataData* row = _relicManager->GetRelicSkillData(relic.skillType, 1))
      groups.push_back(UnlockGroup(L("relic_skill"), RelicUtility::SkillLine(*row)));
  return groups;
}

bool RelicUnlockModule::CanExecute(const RelicSaveData* record) {
  // The null test comes first because the screen may pass no record, and an owned relic is refused
  // before its price is looked at.
  return record != nullptr && !record->isOwned && _relicManager->CanAffordUnlock(record->relicId);
}

engine::Task<bool> RelicUnlockModule::ExecuteAsync(const RelicSaveData* record) {
  // The condition is tested again at execution instead of relying on the button state; if it
  // fails, the manager is not called and the result is false.
  co_return CanExecute(record) && _relicManager->AcquireRelic(record->relicId);
}

void RelicLevelUpModule::ApplyToLevelBox(RelicLevelBox& box, const RelicData& relic, const RelicSaveData& record) {
  box.gameObject()->SetActive(true);
  const bool max = _relicManager->IsMaxEnhance(relic.id);
  // At the maximum the next level repeats the current one, so no level beyond the table is passed
  // on.
  box.SetLevel(record.enhanceLevel, max ? record.enhanceLevel : record.enhanceLevel + 1, max);
}

void RelicLevelUpModule::ApplyToCostBox(MinionCostBox& box, const RelicData& relic, const RelicSaveData& record) {
  // The maximum is tested before the row lookup so that a finished relic gets the box's max
  // display and not the empty box used for a missing row.
  if (_relicManager->IsMaxEnhance(relic.id)) {
    box.InitializeMax();
    return;
  }
  // Upgrade rows are keyed by the level being reached: at level 4 the price comes from row 5.
  const RelicUpgradeDataData* row = _relicManager->GetUpgradeData(record.enhanceLevel + 1);
  if (row == nullptr) {
    box.Initialize(nullptr, 0, 0, nullptr, 0, 0);
    return;
  }
  FillCosts(box, row->fragment, row->fragmentAmount, row->currencyType, row->currencyAmount);
}

std::vector<RelicStatGroup> RelicLevelUpModule::GetStatGroups(const RelicData& relic, const RelicSaveData& record) {
  const bool max = _relicManager->IsMaxEnhance(relic.id);
  const RelicUpgradeDataData* now = _relicManager->GetUpgradeData(record.enhanceLevel);
  // next stays null at the maximum, which makes following 0 below; the max label then replaces
  // that number.
  const RelicUpgradeDataData* next = max ? nullptr : _relicManager->GetUpgradeData(record.enhanceLevel + 1);
  const int32_t current = now ? now->typeATK : 0, following = next ? next->typeATK : 0;
  // With no race attack now or at the next level there is nothing to compare, so no box is made. A
  // current value of 0 with a next value of 3 still gives "+0" and "+3".
  if (current <= 0 && following <= 0) return {};
  return {UpgradeGroup(L(RelicUtility::GetRaceAtkKey(relic.raceType)), Plus(current), max ? L("ui_max") : Plus(following))};
}

bool RelicLevelUpModule::CanExecute(const RelicSaveData* record) {
  // Besides the manager's consent, a row for the next level must exist, since that row supplies
  // the cost shown to the player.
  return record != nullptr && record->isOwned && _relicManager->CanEnhance(record->relicId) &&
         _relicManager->GetUpgradeData(record->enhanceLevel + 1) != nullptr;
}

engine::Task<bool> RelicLevelUpModule::ExecuteAsync(const RelicSaveData* record) {
  co_return CanExecute(record) && _relicManager->EnhanceRelic(record->relicId);
}

void RelicRankUpModule::ApplyToLevelBox(RelicLevelBox& box, const RelicData& relic, const RelicSaveData& record) {
  box.gameObject()->SetActive(true);
  const bool max = _relicManager->IsMaxRank(relic.id);
  box.SetRank(record.currentRank, max ? record.currentRank : record.currentRank + 1, max);
}

void RelicRankUpModule::ApplyToCostBox(MinionCostBox& box, const RelicData& relic, const RelicSaveData& record) {
  if (_relicManager->IsMaxRank(relic.id)) {
    box.InitializeMax();
    return;
  }
  // Rank-up rows are keyed by grade and by the rank being reached: a relic at rank 2 pays the
  // price in its grade's row 3.
  const RelicRankupDataData* row = _relicManager->GetRankupData(relic.grade, record.currentRank + 1);
  if (row == nullptr) {
    box.Initialize(nullptr, 0, 0, nullptr, 0, 0);
    return;
  }
  FillCosts(box, relic.rankupCurrency, row->fragmentAmount, row->currencyType, row->currencyAmount);
}

// Builds up to three groups: attack for every grade, unit damage from Legendary upwards, and the
// skill preview for Mythic relics that have a skill.
std::vector<RelicStatGroup> RelicRankUpModule::GetStatGroups(const RelicData& relic, const RelicSaveData& record) {
  std::vector<RelicStatGroup> groups;
  const bool max = _relicManager->IsMaxRank(relic.id);
  const int32_t rank = record.currentRank;
  const RelicRankupDataData* now = _relicManager->GetRankupData(relic.grade, rank);
  const RelicRankupDataData* next = max ? nullptr : _relicManager->GetRankupData(relic.grade, rank + 1);
  // This group is added even when rows are missing: a missing current row reads "+0", and a
  // missing next row below the maximum leaves the next text empty.
  groups.push_back(UpgradeGroup(L("ui_attack"), now ? Plus(now->atk) : "+0", max ? L("ui_max") : next ? Plus(next->atk) : ""));
  if (IsLegendaryOrAbove(relic)) {
    // The lambda captures relic by reference, which holds because it is used only inside this
    // call.
    auto text = [&relic](int32_t r) { return RelicUtility::UnitDamageText(relic.unitType, engine::Format("{0:F0}", relic.GetUnitDamageBonus(r))); };
    groups.push_back(UpgradeGroup(L("quest_guide_4"), text(rank), max ? L("ui_max") : text(rank + 1)));
  }
  if (relic.grade == ERelicGrade::Mythic && relic.skillType != ERelicSkillType::None) {
    // The two lists are compared to tell what the next rank adds. If the current list has rows of
    // rank 1 and 3 and the following one has 1, 3 and 4, the preview shows three lines and only
    // the last is in the highlight colour.
    const std::vector<RelicSkillDataData> current = _relicManager->GetRelicSkillDataList(relic.skillType, rank);
    const std::vector<RelicSkillDataData> following =
        max ? std::vector<RelicSkillDataData>{} : _relicManager->GetRelicSkillDataList(relic.skillType, rank + 1);
    std::vector<std::string> lines;
    for (const RelicSkillDataData& row : current)
      if (!row.skllDesc.empty()) lines.push_back(TextUtility::ColorText(RelicUtility::SkillLine(row), "FFFFFF"));
    for (const RelicSkillDataData& row : following) {
      // Rows are matched by their rank and not by their text, so a row already listed as current
      // is not repeated.
      const bool known = std::any_of(current.begin(), current.end(), [&row](const RelicSkillDataData& c) { return c.rank == row.rank; });
      if (!known && !row.skllDesc.empty()) lines.push_back(TextUtility::ColorText(RelicUtility::SkillLine(row), "FDE64A"));
    }
    // The optional is set only with at least one line, because its mere presence switches the stat
    // box to the preview list.
    if (!lines.empty()) {
      RelicStatGroup group;
      group.Header = L("relic_skill");
      group.UnlockPreviewDescs = std::move(lines);
      groups.push_back(std::move(group));
    }
  }
  return groups;
}

bool RelicRankUpModule::CanExecute(const RelicSaveData* record) {
  return record != nullptr && record->isOwned && _relicManager->CanRankUp(record->relicId);
}

engine::Task<bool> RelicRankUpModule::ExecuteAsync(const RelicSaveData* record) {
  co_return CanExecute(record) && _relicManager->RankUpRelic(record->relicId);
}

// ---------------------------------------------------------------- the screen

void RelicUpgradeUI::OnCreate() {
  UIBase::OnCreate();
  // Gives a button its badge, reusing one found among its children and otherwise creating one. A
  // missing button yields an empty reference, which the later Get() checks skip.
  auto badge = [](const engine::Ref<engine::Button>& button) -> engine::Ref<RedDotComponent> {
    engine::Button* b = button.Get();
    if (b == nullptr) return {};
    RedDotComponent* dot = b->gameObject()->GetComponentInChildren<RedDotComponent>(true);
    if (dot == nullptr) {
      dot = RedDotComponent::FitToHost(*b->gameObject());
      // This screen sets the dot's state itself, in Refresh and Closed.
      dot->_autoRegister = false;
    }
    return engine::Ref<RedDotComponent>(dot);
  };
  _upgradeBadge = badge(_upgradeButton);
  _levelUpBadge = badge(_levelUpTabButton);
  _rankUpBadge = badge(_rankUpTabButton);
}

void RelicUpgradeUI::BindButtons(bool bind) {
  // The table holds pointers to the member references, so adding a button to the screen means
  // adding one pair here for both binding and unbinding.
  const std::pair<engine::Ref<engine::Button>*, void (RelicUpgradeUI::*)()> buttons[] = {
      {&_upgradeButton, &RelicUpgradeUI::OnUpgradeClicked},     {&_closeButton, &RelicUpgradeUI::OnCloseClicked},
      {&_levelUpTabButton, &RelicUpgradeUI::OnLevelUpTabClicked}, {&_rankUpTabButton, &RelicUpgradeUI::OnRankUpTabClicked},
      {&_previousButton, &RelicUpgradeUI::OnPreviousClicked},   {&_nextButton, &RelicUpgradeUI::OnNextClicked}};
  for (const auto& [ref, handler] : buttons)
    if (engine::Button* button = ref->Get()) {
      // Removing first keeps a repeated bind from calling a handler twice per click; with bind
      // false the removal is all that happens.
      button->onClick.RemoveAll(this);
      if (bind) button->onClick.Add(this, handler);
    }
}

void RelicUpgradeUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (_relicManager == nullptr) _relicManager = FindManagerQuietly<RelicManager>();
  if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
  // The modules are built once and kept across openings. Without a RelicManager they stay null,
  // SelectTab then sets a null _activeModule, and Refresh does nothing.
  if (_relicManager != nullptr && !_unlockModule) {
    _unlockModule = std::make_unique<RelicUnlockModule>(_relicManager);
    _levelUpModule = std::make_unique<RelicLevelUpModule>(_relicManager);
    _rankUpModule = std::make_unique<RelicRankUpModule>(_relicManager);
  }
  _record.reset();
  _relic.reset();
  _navigation.reset();
  _currentIndex = 0;
  if (!param.empty())
    if (const auto* record = std::any_cast<std::shared_ptr<RelicSaveData>>(&param[0]); record != nullptr && *record) {
      _record = *record;
      if (_relicManager != nullptr)
        if (const RelicData* relic = _relicManager->GetRelicData(_record->relicId)) _relic = *relic;
    }
  if (param.size() > 1)
    if (const auto* ids = std::any_cast<std::vector<int32_t>>(&param[1])) {
      _navigation = *ids;
      if (_record) {
        // The starting position is found by id: with ids {7, 9, 12} and record 9 the index is 1.
        // An id not in the list starts at 0.
        auto it = std::find(ids->begin(), ids->end(), _record->relicId);
        _currentIndex = it == ids->end() ? 0 : static_cast<int32_t>(it - ids->begin());
      }
    }
  BindButtons(true);
  if (!_subscribed) {
    MessageBroker().Subscribe<CurrencyChangedEventData>(this, &RelicUpgradeUI::OnCurrencyChanged);
    _subscribed = true;
  }
  // Passing true makes an opening without a record count as owned, so the unlock tab is not
  // chosen; Refresh still draws nothing until a record and a relic are set.
  SelectTab(ChooseTab(true));
}

void RelicUpgradeUI::Closed(const UIParams& param) {
  CancelScrollIntro();
  BindButtons(false);
  if (_subscribed) {
    MessageBroker().Unsubscribe<CurrencyChangedEventData>(this);
    _subscribed = false;
  }
  DestroyStatBoxes();
  for (const auto* badge : {&_upgradeBadge, &_levelUpBadge, &_rankUpBadge})
    if (RedDotComponent* dot = badge->Get()) dot->SetRedDotActive(false);
  // Clearing the module and the data makes a later Refresh or UpgradeAsync return at its first
  // check. The module objects themselves stay for the next opening.
  _activeModule = nullptr;
  _record.reset();
  _relic.reset();
  _navigation.reset();
  UIBase::Closed(param);
}

// Picks the tab for a newly loaded relic: unlock when not owned, rank-up for Rare, otherwise
// rank-up if it can be done now and level-up if not. The argument matters only when there is no
// record.
RelicUpgradeUI::UpgradeTab RelicUpgradeUI::ChooseTab(bool missingCountsOwned) const {
  const bool owned = _record ? _record->isOwned : missingCountsOwned;
  if (!owned) return UpgradeTab::Unlock;
  if (_relic && _relic->grade == ERelicGrade::Rare) return UpgradeTab::RankUp;
  return _relic && _relicManager != nullptr && _relicManager->CanRankUp(_relic->id) ? UpgradeTab::RankUp : UpgradeTab::LevelUp;
}

void RelicUpgradeUI::ChangeTab(int32_t index) {
  if (!Owned()) return;
  if (index == 0 && _relic && _relic->grade == ERelicGrade::Rare) return;
  // The index is a tab position and not an UpgradeTab value: 1 means rank-up here, whereas
  // UpgradeTab::RankUp is 2.
  SelectTab(index == 1 ? UpgradeTab::RankUp : UpgradeTab::LevelUp);
}

void RelicUpgradeUI::SelectTab(UpgradeTab tab) {
  // The order matters: the old intro must stop before the list is rebuilt, and Refresh must create
  // the new boxes before the new intro scrolls them.
  CancelScrollIntro();
  _currentTab = tab;
  // The casts give the three branches of the conditional one common pointer type; the module
  // classes are siblings and do not convert to each other.
  _activeModule = tab == UpgradeTab::Unlock   ? static_cast<RelicUpgradeModuleBase*>(_unlockModule.get())
                  : tab == UpgradeTab::RankUp ? static_cast<RelicUpgradeModuleBase*>(_rankUpModule.get())
                                              : static_cast<RelicUpgradeModuleBase*>(_levelUpModule.get());
  Refresh();
  if (tab != UpgradeTab::LevelUp) {
    _scrollCts.emplace();
    ScrollIntroAsync(_scrollCts->Token()).Forget();
  }
}

void RelicUpgradeUI::DestroyStatBoxes() {
  for (const auto& ref : _statBoxes)
    if (MinionStatBox* box = ref.Get()) engine::Object::Destroy(box->gameObject());
  _statBoxes.clear();
}

void RelicUpgradeUI::Refresh() {
  // A non-null module also means _relicManager is set, since modules are built only with one; the
  // manager calls further down rely on this.
  if (_activeModule == nullptr || !_relic || !_record) return;
  const RelicData& relic = *_relic;
  const RelicSaveData& record = *_record;
  if (RelicLevelBox* box = _levelBox.Get()) _activeModule->ApplyToLevelBox(*box, relic, record);
  if (MinionCostBox* box = _costBox.Get()) _activeModule->ApplyToCostBox(*box, relic, record);
  // The boxes are rebuilt from scratch on every refresh, because the number and kind of groups
  // differ between tabs, grades and ranks.
  DestroyStatBoxes();
  if (engine::RectTransform* container = _statBoxContainer.Get(); container != nullptr && _statBoxTemplate) {
    for (const RelicStatGroup& group : _activeModule->GetStatGroups(relic, record)) {
      auto* box = engine::Object::Instantiate<MinionStatBox>(*_statBoxTemplate, container);
      if (box == nullptr) continue;
      group.ApplyTo(*box);
      _statBoxes.emplace_back(box);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
  }
  if (RelicIcon* icon = _relicIcon.Get()) icon->SetSprite(RelicUtility::GetRelicIcon(&relic));
  if (engine::Text* name = _nameText.Get()) {
    name->SetText(L(relic.nameKey));
    name->SetColor(RelicUtility::GetColorByRelicGrade(relic.grade));
  }
  const bool owned = Owned();
  // A relic not yet owned is shown with one star, the rank that unlocking gives.
  if (StarRatingComponent* stars = _starRating.Get()) stars->SetRank(owned ? record.currentRank : 1);
  const bool navigable = _navigation && _navigation->size() > 1;
  if (engine::Button* b = _previousButton.Get()) b->gameObject()->SetActive(navigable);
  if (engine::Button* b = _nextButton.Get()) b->gameObject()->SetActive(navigable);

  const bool rare = relic.grade == ERelicGrade::Rare;
  const bool unlockTab = _currentTab == UpgradeTab::Unlock;
  if (engine::Button* b = _levelUpTabButton.Get()) b->gameObject()->SetActive(!unlockTab && !rare);
  if (engine::Button* b = _rankUpTabButton.Get()) b->gameObject()->SetActive(!unlockTab);
  // The text stands between two choices, so it is hidden for Rare relics, which have a single tab,
  // and once the rank is at its maximum.
  if (engine::GameObject* orText = _orText.Get())
    orText->SetActive(_currentTab == UpgradeTab::RankUp && !rare && !_relicManager->IsMaxRank(relic.id));
  // On the unlock tab both tab buttons are hidden, so their backgrounds keep their colours.
  if (!unlockTab) {
    const bool levelUp = _currentTab == UpgradeTab::LevelUp;
    if (engine::Image* bg = _levelUpTabBackground.Get()) bg->SetColor(levelUp ? _activeColor : _inactiveColor);
    if (engine::Image* bg = _rankUpTabBackground.Get()) bg->SetColor(levelUp ? _inactiveColor : _activeColor);
  }
  const bool canExecute = _activeModule->CanExecute(&record);
  if (engine::Button* b = _upgradeButton.Get()) b->SetInteractable(canExecute);
  if (engine::Text* label = _upgradeButtonText.Get()) {
    label->SetText(L(unlockTab ? _unlockLabelKey : _currentTab == UpgradeTab::RankUp ? _rankUpLabelKey : _levelUpLabelKey));
    label->SetColor(canExecute ? _activeColor : _inactiveColor);
  }
  // The tab badges show what is possible on their own tab even while the other one is open. The
  // badge on the main button follows the open tab: with rank-up open and only a level-up possible,
  // it stays off.
  const bool unlockable = !owned && _relicManager->CanAffordUnlock(relic.id);
  const bool rankable = owned && _relicManager->CanRankUp(relic.id);
  const bool enhanceable = owned && _relicManager->CanEnhance(relic.id);
  if (RedDotComponent* dot = _levelUpBadge.Get()) dot->SetRedDotActive(enhanceable);
  if (RedDotComponent* dot = _rankUpBadge.Get()) dot->SetRedDotActive(rankable);
  if (RedDotComponent* dot = _upgradeBadge.Get())
    dot->SetRedDotActive(unlockTab ? unlockable : _currentTab == UpgradeTab::RankUp ? rankable : enhanceable);
}

void RelicUpgradeUI::ReadRecord(int32_t relicId) {
  std::shared_ptr<RelicSaveData> record = _relicManager != nullptr ? _relicManager->GetSaveData(relicId) : nullptr;
  if (!record) {
    // A relic without save data gets a placeholder carrying its id, so the rest of the screen has
    // a record to work with and need not treat a missing one separately.
    record = std::make_shared<RelicSaveData>();
    record->relicId = relicId;
  }
  _record = record;
  // Resetting first means that an unknown id leaves _relic empty, instead of pairing the new
  // record with the previous relic's data.
  _relic.reset();
  if (_relicManager != nullptr)
    if (const RelicData* relic = _relicManager->GetRelicData(relicId)) _relic = *relic;
}

// The index must lie within the list; the two arrow handlers ensure this by wrapping with the
// modulo.
void RelicUpgradeUI::NavigateTo(int32_t index) {
  if (!_navigation || _navigation->empty()) return;
  _currentIndex = index;
  ReadRecord((*_navigation)[static_cast<size_t>(index)]);
  SelectTab(ChooseTab(false));
}

void RelicUpgradeUI::OnPreviousClicked() {
  if (!_navigation || _navigation->size() <= 1) return;
  const auto count = static_cast<int32_t>(_navigation->size());
  // Adding count first keeps the left side from going negative, as % in C++ keeps the sign. With 3
  // relics and index 0 this is (3 + 0 - 1) % 3 = 2, the last one.
  NavigateTo((count + _currentIndex - 1) % count);
}

void RelicUpgradeUI::OnNextClicked() {
  if (!_navigation || _navigation->size() <= 1) return;
  // Wraps from the last to the first: with 3 relics and index 2 this is 3 % 3 = 0.
  NavigateTo((_currentIndex + 1) % static_cast<int32_t>(_navigation->size()));
}

void RelicUpgradeUI::OnLevelUpTabClicked() {
  // Clicking the open tab does nothing, which spares a rebuild of the stat boxes; the same test
  // for rank-up also keeps its scroll intro from restarting.
  if (_currentTab != UpgradeTab::LevelUp) SelectTab(UpgradeTab::LevelUp);
}

void RelicUpgradeUI::OnRankUpTabClicked() {
  if (_currentTab != UpgradeTab::RankUp) SelectTab(UpgradeTab::RankUp);
}

void RelicUpgradeUI::OnCloseClicked() {
  AudioUtils::PlayButtonClick();
  if (_uiManager != nullptr) _uiManager->Hide(this);
}

void RelicUpgradeUI::OnUpgradeClicked() {
  AudioUtils::RequestPlaySFXUnscaled("upgrade", 1.0f, 1.0f);
  UpgradeAsync().Forget();
}

engine::Task<> RelicUpgradeUI::UpgradeAsync() {
  if (_activeModule == nullptr || !_record || !_relic) co_return;
  // Module and tab are copied before the co_await, because the player may change the tab or the
  // relic while the action runs.
  RelicUpgradeModuleBase* module = _activeModule;
  const UpgradeTab tab = _currentTab;
  const bool wasLevelUp = tab == UpgradeTab::LevelUp;
  std::optional<std::vector<RelicStatGroup>> before;
  // The old values must be read before ExecuteAsync, since afterwards the manager may already hold
  // the new level or rank. An unlock shows no popup and needs none.
  if (tab != UpgradeTab::Unlock) before = module->GetStatGroups(*_relic, *_record);
  // This copy keeps the record alive during the await: ExecuteAsync works on the raw pointer, and
  // a currency change in the meantime replaces _record.
  const std::shared_ptr<RelicSaveData> record = _record;
  const bool done = co_await module->ExecuteAsync(record.get());
  // IsDestroyed has to be asked first after the await, before other members are touched. A refused
  // action ends here with the screen as it was.
  if (IsDestroyed() || !done) co_return;
  if (tab != UpgradeTab::Unlock) {
    if (_uiManager != nullptr) _uiManager->Show<RelicResultPopup>({RelicResultPayload{wasLevelUp, record->relicId, before}});
    ReadRecord(record->relicId);
    // The player stays on the tab used, even if the relic has just reached its maximum there.
    SelectTab(tab);
    co_return;
  }
  ReadRecord(record->relicId);
  // This is the choice ChooseTab makes for an owned relic, but it does not look at isOwned in the
  // record just read.
  const bool rankUp = (_relic && _relic->grade == ERelicGrade::Rare) || (_relicManager != nullptr && _relicManager->CanRankUp(record->relicId));
  SelectTab(rankUp ? UpgradeTab::RankUp : UpgradeTab::LevelUp);
}

void RelicUpgradeUI::OnCurrencyChanged(const CurrencyChangedEventData&) {
  if (!_relic || _relic->id < 0) return;
  ReadRecord(_relic->id);
  // Refresh is used and not SelectTab, so the open tab stays and the scroll intro does not start
  // again.
  Refresh();
}

// ---------------------------------------------------------------- the scroll intro

void RelicUpgradeUI::CancelScrollIntro() {
  if (engine::ScrollRect* scroll = _scrollRect.Get()) {
    // The tween is killed before the source is looked at: its kill callback may itself dispose and
    // reset _scrollCts, and the test below then finds it empty.
    engine::Tweens::Kill(scroll);
    scroll->onValueChanged.RemoveAll(this);
  }
  if (_scrollCts) {
    _scrollCts->Cancel();
    _scrollCts->Dispose();
    _scrollCts.reset();
  }
  _autoScrolling = false;
}

engine::Task<> RelicUpgradeUI::ScrollIntroAsync(engine::CancellationToken token) {
  engine::ScrollRect* scroll = _scrollRect.Get();
  if (scroll == nullptr) co_return;
  scroll->SetVerticalNormalizedPosition(1.0f);
  // The listener is added only after the jump to the top and one frame's wait, so that jump is not
  // taken for the player's scrolling.
  co_await engine::NextFrame();
  // The frame wait takes no token, so a tab change or close during it has to be noticed here.
  if (IsDestroyed() || token.IsCancellationRequested() || !_scrollRect) co_return;
  scroll = _scrollRect.Get();
  scroll->onValueChanged.Add(this, [this](engine::Vector2) {
    // A change while _autoScrolling is false did not come from the tween, so it counts as the
    // player's touch and ends the intro, including a delay still running.
    if (!_autoScrolling) CancelScrollIntro();
  });
  const auto delayMs = static_cast<int32_t>(_scrollIntroDelay * 1000.0f);
  // A cancelled delay is reported as true instead of being thrown. With the default delay of 1.0
  // the wait is 1000 ms.
  if (co_await engine::SuppressCancellationThrow(engine::Delay(delayMs, engine::DelayType::Scaled, token))) co_return;
  if (IsDestroyed() || !_scrollRect) co_return;
  scroll = _scrollRect.Get();
  // This must be set before the tween moves the list; otherwise the listener would take the
  // tween's first step for the player's and cancel it.
  _autoScrolling = true;
  engine::ScrollRect* target = scroll;
  auto tween = engine::Tweens::To<float>([target] { return target->verticalNormalizedPosition(); },
                                         [target](const float& v) { target->SetVerticalNormalizedPosition(v); }, 0.0f,
                                         _scrollIntroDuration);
  tween->SetEase(engine::Ease::OutQuad);
  tween->SetTarget(scroll);
  // Runs on completion and on kill, possibly both for one tween, so it tests _scrollCts before
  // disposing it. Resetting it also makes IsScrollIntroRunning return false.
  auto finish = [this] {
    _autoScrolling = false;
    if (engine::ScrollRect* s = _scrollRect.Get()) s->onValueChanged.RemoveAll(this);
    if (_scrollCts) {
      _scrollCts->Dispose();
      _scrollCts.reset();
    }
  };
  tween->OnComplete(finish);
  tween->OnKill(finish);
  // The callbacks capture this and a raw ScrollRect pointer, so the tween is tied to the screen's
  // game object and should not outlast it.
  engine::Tweens::Link(*tween, gameObject());
}

}  // namespace game
