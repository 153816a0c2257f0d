/*
 * Runs the newbie training screen: day tabs, the selected day's quest list, the milestone track
 * and the premium button. Opening stores the manager, selects the current event day, subscribes,
 * builds tabs and steps and then redraws everything through RefreshAllUI. `_selectedDay` ties the
 * tabs to the list, and a tab tap changes it and redraws just those two. Quest rows and milestone
 * steps are kept and reused, while their content is read from the manager on each refresh.
 */
#include "game/progress/quests/ui/NewbieTrainingUI.h"

#include <algorithm>
#include <map>

#include "game/ui/widgets/WidgetSetters.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/shops/IAPManager.h"
#include "game/progress/quests/NewbieTrainingManager.h"
#include "game/progress/quests/ui/NewbieTrainingQuestItemUI.h"
#include "game/progress/quests/ui/NewbieTrainingRewardComponent.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/RewardItemComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

using widgets::Show;
using widgets::ShowOwner;

namespace {

// Half-transparent label and nearly opaque tab for a day that hasn't opened yet; InitializeDayTabs
// puts both back to white once it has.
constexpr engine::Color TRAINING_LOCKED_LABEL{75.0f / 255.0f, 75.0f / 255.0f, 75.0f / 255.0f, 0.5f};
constexpr engine::Color TRAINING_LOCKED_TAB{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 0.95f};

// The training's tab and close taps: the plain click, on unscaled time, at full volume and pitch.
void PlayTrainingClick() { AudioUtils::RequestPlaySFXUnscaled(AudioUtils::BUTTON_CLICK, 1.0f, 1.0f); }


}  // namespace

void NewbieTrainingUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { OnCloseClicked(); });
  if (engine::Button* button = _premiumButton.Get()) button->onClick.Add(this, [this] { OnPremiumButtonClicked(); });
}

void NewbieTrainingUI::OnDestroy() {
  Unsubscribe();
  for (const auto* button : {&_closeButton, &_premiumButton})
    if (engine::Button* alive = button->Get()) alive->onClick.RemoveAll(this);
}

engine::Task<> NewbieTrainingUI::OpenedAsync(UIParams) {
  NewbieTrainingManager* manager = FindManagerQuietly<NewbieTrainingManager>();
  if (manager == nullptr) {
    RLog::LogError("[NewbieTrainingUI] NewbieTrainingManager를 찾을 수 없습니다.");
    co_return;
  }
  // Stored before the calls below, because each builder and refresh returns early without it. If
  // the manager is missing, the screen stays unsubscribed and unfilled.
  _manager.Reset(manager);
  _selectedDay = manager->GetCurrentEventDay();
  Subscribe();
  InitializeDayTabs();
  InitializeMilestones();
  RefreshAllUI();
}

// The closed message goes out on each closing, after this screen's own subscriptions have ended.
engine::Task<> NewbieTrainingUI::ClosedAsync(UIParams) {
  Unsubscribe();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(NewbieTrainingUIClosedMessage::Instance());
  co_return;
}

void NewbieTrainingUI::Subscribe() {
  if (_subscribed) return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // The flag stays false here, so the next opening tries again.
  if (broker == nullptr) return;
  broker->Subscribe<NewbieTrainingProgressUpdatedMessage>(this, &NewbieTrainingUI::OnProgressUpdated);
  broker->Subscribe<NewbieTrainingQuestEventData>(this, &NewbieTrainingUI::OnQuestEvent);
  broker->Subscribe<NewbieTrainingMilestoneEventData>(this, &NewbieTrainingUI::OnMilestoneEvent);
  broker->Subscribe<DailyResetMessage>(this, &NewbieTrainingUI::OnDailyReset);
  _subscribed = true;
}

void NewbieTrainingUI::Unsubscribe() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<NewbieTrainingProgressUpdatedMessage>(this);
    broker->Unsubscribe<NewbieTrainingQuestEventData>(this);
    broker->Unsubscribe<NewbieTrainingMilestoneEventData>(this);
    broker->Unsubscribe<DailyResetMessage>(this);
  }
  _subscribed = false;
}

// A new day can unlock a tab, so the tabs are set up again before the redraw. The selected day
// doesn't move: a player looking at day 2 stays there.
void NewbieTrainingUI::OnDailyReset(const DailyResetMessage&) {
  InitializeDayTabs();
  RefreshAllUI();
}

void NewbieTrainingUI::RefreshAllUI() {
  RefreshMilestones();
  RefreshMissionList();
  RefreshTabStates();
  RefreshPremiumButton();
}

// ---- day tabs ----

void NewbieTrainingUI::InitializeDayTabs() {
  // Tab i stands for the i-th available day, the same pairing RefreshTabStates uses. This runs on
  // opening and on each daily reset, so every step has to bear repeating.
  NewbieTrainingManager* manager = _manager.Get();
  if (manager == nullptr) return;
  const std::vector<int32_t> days = manager->GetAvailableDays();
  const int32_t today = manager->GetCurrentEventDay();
  for (size_t i = 0; i < _dayTabs.size(); ++i) {
    TabItem& tab = _dayTabs[i];
    engine::Button* button = tab.button.Get();
    if (button == nullptr) continue;
    // Spare tabs are hidden: with 7 tabs and 5 days, the tabs at index 5 and 6 disappear.
    if (i >= days.size()) {
      button->gameObject()->SetActive(false);
      continue;
    }
    const int32_t day = days[i];
    button->gameObject()->SetActive(true);
    if (engine::Text* text = tab.text.Get()) text->SetText(LocalizationManager::GetLocalizedText(engine::Format(DAY_KEY, day)));
    // Days after the current one are locked: on day 3, day 4 can't be tapped but day 3 and earlier
    // can.
    const bool locked = today < day;
    button->SetInteractable(!locked);
    if (engine::Text* text = tab.text.Get()) text->SetColor(locked ? TRAINING_LOCKED_LABEL : engine::Color::White());
    engine::GameObject* off = tab.offObj.Get();
    if (auto* image = off != nullptr ? off->GetComponent<engine::Image>() : nullptr)
      image->SetColor(locked ? TRAINING_LOCKED_TAB : engine::Color::White());
    if (locked) {
      Show(tab.onObj, false);
      Show(tab.offObj, true);
    }
    // Without clearing, each repeated setup would add another handler to the same tab. The day is
    // captured by value because the loop variable is gone by the time of the tap.
    button->onClick.Clear();
    button->onClick.Add(this, [this, day] { OnDayTabClicked(day); });
    const std::string node = engine::Format(DAY_RED_DOT_NODE, day);
    // The badge is looked up or made once per tab; later runs only point it at another node if the
    // tab's day has changed.
    if (!tab.redDotComponent) tab.redDotComponent.Reset(RedDotComponent::BindFirstOrNew(button->gameObject(), node));
    if (RedDotComponent* badge = tab.redDotComponent.Get()) {
      if (badge->NodeID() != node) badge->SetNodeID(node);
    }
  }
}

void NewbieTrainingUI::RefreshTabStates() {
  NewbieTrainingManager* manager = _manager.Get();
  if (manager == nullptr) return;
  const std::vector<int32_t> days = manager->GetAvailableDays();
  for (size_t i = 0; i < _dayTabs.size() && i < days.size(); ++i) {
    Show(_dayTabs[i].onObj, days[i] == _selectedDay);
    Show(_dayTabs[i].offObj, days[i] != _selectedDay);
  }
}

void NewbieTrainingUI::OnDayTabClicked(int32_t day) {
  // Tapping the selected tab does nothing, not even a sound. The new day is stored before the
  // refreshes, which both read it.
  if (day == _selectedDay) return;
  _selectedDay = day;
  RefreshMissionList();
  RefreshTabStates();
  PlayTrainingClick();
}

// ---- quest list ----

void NewbieTrainingUI::RefreshMissionList() {
  NewbieTrainingManager* manager = _manager.Get();
  if (manager == nullptr) return;
  std::vector<NewbieTrainingManager::QuestRow> quests = manager->GetQuestsByDay(_selectedDay);
  // A day without quests hides the rows instead of destroying them, so they can serve the next
  // day.
  if (quests.empty()) {
    for (auto& row : _activeMissionItems)
      if (NewbieTrainingQuestItemUI* alive = row.Get()) alive->gameObject()->SetActive(false);
    return;
  }
  // Claimable quests score 0, open ones or those without an entry 1, claimed ones 2. The stable
  // sort below keeps the manager's order among equal scores.
  const auto score = [manager](const NewbieTrainingManager::QuestRow& quest) {
    const NewbieTrainingQuestProgress* progress = manager->GetQuestProgress(quest->index);
    if (progress == nullptr) return 1;
    if (progress->isRewardClaimed) return 2;
    return progress->isCompleted ? 0 : 1;
  };
  std::stable_sort(quests.begin(), quests.end(), [&](const auto& a, const auto& b) { return score(a) < score(b); });
  // Dead references go first, so that the indices below match rows that still exist.
  std::erase_if(_activeMissionItems, [](const engine::Ref<NewbieTrainingQuestItemUI>& row) { return !row; });
  size_t shown = 0;
  for (size_t i = 0; i < quests.size(); ++i) {
    NewbieTrainingQuestItemUI* row = i < _activeMissionItems.size() ? _activeMissionItems[i].Get() : nullptr;
    if (row != nullptr) {
      row->gameObject()->SetActive(true);
    } else {
      // Without a prefab or parent no further row can be made; the rows filled so far stay, and
      // `shown` marks where they end.
      if (!_missionPrefab || !_missionListParent) break;
      engine::GameObject* created = engine::Object::Instantiate(*_missionPrefab, _missionListParent.Get());
      created->transform()->SetLocalScale({1.0f, 1.0f});
      created->transform()->SetLocalPosition({0.0f, 0.0f});
      row = created->GetComponent<NewbieTrainingQuestItemUI>();
      if (row == nullptr) continue;
      _activeMissionItems.emplace_back(row);
    }
    // Initialize binds the row to its new quest whether it is fresh or reused.
    row->Initialize(quests[i], manager).Forget();
    // Sending each row to the end in turn leaves the children in sorted order, whatever order the
    // reused rows had.
    row->transform()->SetAsLastSibling();
    shown = i + 1;
  }
  // Rows left over from a longer day are hidden: going from 7 quests to 5 switches off the rows at
  // index 5 and 6.
  for (size_t i = shown; i < _activeMissionItems.size(); ++i)
    if (NewbieTrainingQuestItemUI* alive = _activeMissionItems[i].Get()) alive->gameObject()->SetActive(false);
  // The layout is rebuilt before the scroll position is set, since a normalized position depends
  // on the content's current height.
  if (engine::Transform* list = _missionListParent.Get())
    if (auto* rect = list->gameObject()->GetComponent<engine::RectTransform>())
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void NewbieTrainingUI::ClearMissionList() {
  for (auto& row : _activeMissionItems)
    if (NewbieTrainingQuestItemUI* alive = row.Get()) engine::Object::Destroy(alive->gameObject());
  _activeMissionItems.clear();
}

// ---- premium ----

void NewbieTrainingUI::RefreshPremiumButton() {
  NewbieTrainingManager* manager = _manager.Get();
  if (!_premiumButton || manager == nullptr) return;
  // Either the completed text or the title and price are visible, never both. Until the store is
  // initialized the price shows NO_PRICE, and a later refresh replaces it.
  const bool bought = manager->IsPremiumUnlocked();
  if (engine::Text* text = _premiumBtnCompletedText.Get()) text->gameObject()->SetActive(bought);
  if (engine::Text* text = _premiumBtnTitleText.Get()) text->gameObject()->SetActive(!bought);
  if (engine::Text* text = _premiumBtnPriceText.Get()) {
    text->gameObject()->SetActive(!bought);
    if (!bought) {
      const IAPManager* iap = FindManagerQuietly<IAPManager>();
      text->SetText(iap != nullptr && iap->IsInitialized() ? iap->GetProductPrice(NewbieTrainingManager::PREMIUM_PRODUCT_ID)
                                                           : std::string(NO_PRICE));
    }
  }
}

void NewbieTrainingUI::OnPremiumButtonClicked() {
  NewbieTrainingManager* manager = _manager.Get();
  if (manager != nullptr && manager->IsPremiumUnlocked()) return;
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr) {
    RLog::LogError("[NewbieTrainingUI] IAPManager를 찾을 수 없습니다.");
    return;
  }
  // The result isn't used here; a successful purchase becomes visible when a refresh finds
  // IsPremiumUnlocked true.
  iap->PurchaseProduct(NewbieTrainingManager::PREMIUM_PRODUCT_ID, [](bool, const std::string&) {});
}

void NewbieTrainingUI::OnCloseClicked() {
  PlayTrainingClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// ---- milestone track ----

void NewbieTrainingUI::InitializeMilestones() {
  NewbieTrainingManager* manager = _manager.Get();
  // The steps are built only once: reopening finds the list filled and goes straight to refreshing
  // them.
  if (manager == nullptr || !_rewardComponents.empty() || manager->AllMilestones().empty()) return;
  // Rows with the same required points form one step, so a free and a premium row can share it.
  // The map also sorts the steps by points.
  std::map<int32_t, std::vector<NewbieTrainingRewardComponent::Row>> groups;
  for (const auto& row : manager->AllMilestones()) groups[row->requiredPoints].push_back(row);
  std::vector<int32_t> points;
  for (const auto& [value, rows] : groups) points.push_back(value);
  // Building runs from the highest step down, so the highest becomes the first child, while
  // inserting at the front keeps `_rewardComponents` ascending. For points 20, 40 and 60 the
  // children are 60, 40, 20 and the list is 20, 40, 60. The 60 step is marked final and its bar
  // starts at 40; the 20 step is marked first and starts at 0.
  for (size_t k = points.size(); k-- > 0;) {
    if (!_milestonePrefab || !_milestoneContainer) return;
    engine::GameObject* step = engine::Object::Instantiate(*_milestonePrefab, _milestoneContainer.Get());
    step->transform()->SetAsLastSibling();
    step->transform()->SetLocalScale({1.0f, 1.0f});
    step->transform()->SetLocalPosition({0.0f, 0.0f});
    auto* component = step->GetComponent<NewbieTrainingRewardComponent>();
    if (component == nullptr) continue;
    const int32_t previous = k == 0 ? 0 : points[k - 1];
    component->Setup(groups[points[k]], previous, manager, k + 1 == points.size(), k == 0);
    if (k == 0) {
      component->SetSliderWidth(100.0f);
      component->SetSliderAnchoredPositionX(-65.0f);
    }
    // The numbers count from 1 at the lowest step. The slots exist only after Setup, so naming has
    // to follow it.
    const std::string number = std::to_string(k + 1);
    for (const auto& slot : component->FreeSlots())
      if (slot) slot->gameObject()->SetName("FreeReward_" + number);
    for (const auto& slot : component->PremiumSlots())
      if (slot) slot->gameObject()->SetName("PremiumReward_" + number);
    _rewardComponents.insert(_rewardComponents.begin(), engine::Ref<NewbieTrainingRewardComponent>(component));
  }
}

// All steps get the same total and work out their own share: with steps at 20, 40 and 60 and a
// total of 50, the bars go to 1, 1 and 0.5.
void NewbieTrainingUI::RefreshMilestones() {
  NewbieTrainingManager* manager = _manager.Get();
  if (manager == nullptr) return;
  for (auto& step : _rewardComponents)
    if (NewbieTrainingRewardComponent* alive = step.Get()) alive->UpdateProgress(manager->TotalPassExp());
}

}  // namespace game
