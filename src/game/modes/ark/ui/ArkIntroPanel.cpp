/*
 * Fills and runs an intro panel with a countdown, reward preview and ban lists, plus a popup that
 * shows the current season's bans. OpenPanel stores the ban lists its caller passes, fills the
 * widgets at once and leaves activation to a delayed coroutine, while the popup reads its lists
 * from the season record each time it opens. Both use the same slot-filling helper, which reuses
 * the children already in a container and creates none. After opening, Update drives only the
 * countdown; rewards and bans stay as they were filled until the next OpenPanel. Managers are
 * looked up at each use, and a missing one skips the work that needs it.
 */
#include "game/modes/ark/ui/ArkIntroPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/ArkRankingInfoPopup.h"
#include "game/modes/ark/ui/ArkUnitSlotUI.h"
#include "game/server/records/ArkRecords.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

namespace {

// Hides every child, then hands child i (shown) to fill with entry i.
template <class T, class Fill>
void FillBanSlots(engine::Transform* container, const std::vector<T>& entries, Fill fill) {
  if (container == nullptr) return;
  const int32_t children = container->childCount();
  // Hiding all children first clears slots left from a longer list. With 5 children, 3 entries
  // leave the last 2 hidden, and of 7 entries the last 2 are not shown.
  for (int32_t i = 0; i < children; ++i) container->GetChild(i)->gameObject()->SetActive(false);
  for (int32_t i = 0; i < children && i < static_cast<int32_t>(entries.size()); ++i) {
    engine::GameObject* child = container->GetChild(i)->gameObject();
    child->SetActive(true);
    // A child without an ArkBanSlot still uses up its entry: it is shown unfilled, and the next
    // entry goes to the next child.
    if (auto* slot = child->GetComponent<ArkBanSlot>()) fill(*slot, entries[static_cast<size_t>(i)]);
  }
}

}  // namespace

void ArkBanList::FillUnits(engine::Transform* container, const std::vector<std::string>& units) {
  FillBanSlots(container, units, [](ArkBanSlot& slot, const std::string& unit) { slot.SetupUnit(unit); });
}

void ArkBanList::FillModules(engine::Transform* container, const std::vector<int32_t>& moduleIds) {
  FillBanSlots(container, moduleIds, [](ArkBanSlot& slot, int32_t id) { slot.SetupModule(id); });
}

// ---- intro panel ----

void ArkIntroPanel::OpenPanel(std::optional<std::vector<std::string>> bannedUnits,
                              std::optional<std::vector<int32_t>> bannedModuleIds) {
  _currentBannedUnits = bannedUnits.value_or(std::vector<std::string>{});
  _currentBannedModuleIds = bannedModuleIds.value_or(std::vector<int32_t>{});
  // Computed seconds are never below 0, so -1 matches none of them and the next countdown update
  // must write the text.
  _lastCountdownSeconds = -1;
  Setup();
  SetupBanInfo();
  PlayOpenUI().Forget();
}

void ArkIntroPanel::Setup() {
  // Both ban groups stay invisible until SetupBanInfo has filled them and sets alpha back to 1, so
  // Setup has to be followed by that call.
  if (engine::CanvasGroup* group = _bannedUnitsCanvasGroup.Get()) group->SetAlpha(0.0f);
  if (engine::CanvasGroup* group = _bannedModulesCanvasGroup.Get()) group->SetAlpha(0.0f);
  if (engine::Button* button = _arkInfoButton.Get()) {
    // Setup runs on every OpenPanel; removing this panel's handlers first keeps one click from
    // opening the popup several times.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OpenRulePopup(); });
  }
  if (engine::Button* button = _rewardListButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OpenRewardListPopup(); });
  }
  SetupRewardDisplay();
}

void ArkIntroPanel::SetupBanInfo() {
  ArkBanList::FillUnits(_bannedUnitsContainer.Get(), _currentBannedUnits);
  ArkBanList::FillModules(_bannedModulesContainer.Get(), _currentBannedModuleIds);
  if (engine::CanvasGroup* group = _bannedUnitsCanvasGroup.Get()) group->SetAlpha(1.0f);
  if (engine::CanvasGroup* group = _bannedModulesCanvasGroup.Get()) group->SetAlpha(1.0f);
}

std::vector<std::pair<ECurrencyType, int32_t>> ArkIntroPanel::RewardPreview() {
  std::vector<std::pair<ECurrencyType, int32_t>> sums;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return sums;
  for (const auto& row : ark->GetArkStageRewardList()) {
    if (!row || row->currencyType == ECurrencyType::RefineCurrency || row->currencyType == ECurrencyType::ArkCurrency)
      continue;
    // The linear search over a vector keeps first-seen order, which a map would lose. Rows A 100,
    // B 5, A 50 give A 150, B 5.
    auto found = std::find_if(sums.begin(), sums.end(), [&row](const auto& s) { return s.first == row->currencyType; });
    if (found == sums.end()) {
      sums.emplace_back(row->currencyType, row->amount);
    } else {
      // The saturating add holds a large total at the integer limit instead of letting it
      // overflow.
      engine::AddSaturated(found->second, row->amount);
    }
  }
  return sums;
}

void ArkIntroPanel::SetupRewardDisplay() {
  for (const auto& ref : _itemDisplayComponent)
    if (ItemDisplayComponent* item = ref.Get()) item->gameObject()->SetActive(false);
  if (_itemDisplayComponent.empty()) return;
  const auto sums = RewardPreview();
  // Sums and widgets are paired by index, so currencies beyond the last widget are left out, and a
  // dead widget reference drops its currency rather than passing it on.
  for (size_t k = 0; k < sums.size() && k < _itemDisplayComponent.size(); ++k) {
    ItemDisplayComponent* item = _itemDisplayComponent[k].Get();
    if (item == nullptr) continue;
    item->gameObject()->SetActive(true);
    item->SetupItem(sums[k].first, sums[k].second);
  }
}

engine::Task<> ArkIntroPanel::PlayOpenUI() {
  // The panel may be destroyed during the delay, so members are touched again only after this
  // reference has been checked. The delay is unscaled and also elapses while time scale is 0.
  engine::Ref<ArkIntroPanel> self(this);
  co_await engine::Delay(_openUIActiveDelay, engine::DelayType::Unscaled);
  if (!self) co_return;
  gameObject()->SetActive(true);
}

void ArkIntroPanel::OpenRulePopup() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkRulePanelPopup>();
}

void ArkIntroPanel::OpenRewardListPopup() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkRewardListPopup>();
}

void ArkIntroPanel::Update() { UpdateCountdown(); }

void ArkIntroPanel::UpdateCountdown() {
  engine::Text* text = _countdownText.Get();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (text == nullptr || ark == nullptr) return;
  engine::TimeSpan span = ark->GetTimeUntilStart();
  // A span of exactly zero counts as started and switches to the remaining time.
  const bool beforeStart = span.Ticks() > 0;
  if (!beforeStart) span = ark->GetTimeRemaining();
  // The caption is set before the early return below, so it changes at the season's start even if
  // the seconds happen to match.
  if (engine::Text* caption = UITemplates::CaptionOf(text))
    caption->SetText(LocalizationManager::GetLocalizedText(beforeStart ? "timer_starts_in_caption"
                                                                       : "timer_ends_in_caption"));
  // Floored, then clamped: 59.9 gives 59, and -0.5 floors to -1 and becomes 0. The text is
  // rewritten only when this whole second changes.
  const int32_t seconds = static_cast<int32_t>(std::max<double>(0.0, std::floor(span.TotalSeconds())));
  if (seconds == _lastCountdownSeconds) return;
  _lastCountdownSeconds = seconds;
  text->SetText(FormatCountdown(span));
}

std::string ArkIntroPanel::FormatCountdown(engine::TimeSpan span) {
  if (span.Ticks() < 0) span = engine::TimeSpan();
  // The largest unit picks the format: 26 h 3 min gives 1, 2, 3 without seconds, 90 min gives 1,
  // 30, 0, and 45 s gives 0, 45. A negative span reads as zero.
  if (span.TotalDays() >= 1.0)
    return LocalizationManager::GetLocalizedTextFormat("shop_countdown_days_hours_minutes", span.Days(), span.Hours(),
                                                       span.Minutes());
  if (span.TotalHours() >= 1.0)
    return LocalizationManager::GetLocalizedTextFormat("shop_countdown_hours_minutes_seconds",
                                                       static_cast<int32_t>(span.TotalHours()), span.Minutes(),
                                                       span.Seconds());
  return LocalizationManager::GetLocalizedTextFormat("shop_countdown_minutes_seconds", span.Minutes(), span.Seconds());
}

// ---- rule popup ----

void ArkRulePanelPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void ArkRulePanelPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  Setup();
}

void ArkRulePanelPopup::Setup() {
  // The loop goes over pointers because a braced list of the references themselves would copy
  // them.
  for (const auto* ref : {&_closeButton, &_backgroundCloseButton}) {
    if (engine::Button* button = ref->Get()) {
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, [this] { OnClickCloseUI(); });
    }
  }
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  const ArkSeasonData* season = ark != nullptr ? ark->CurrentSeasonData() : nullptr;
  // The close buttons are wired before this return, so the popup can be closed even without a
  // season.
  if (season == nullptr) return;
  // A season record whose list is absent counts as an empty list, which hides every slot.
  ArkBanList::FillUnits(_bannedUnitsContainer.Get(), season->bannedUnits.value_or(std::vector<std::string>{}));
  ArkBanList::FillModules(_bannedModulesContainer.Get(), season->bannedModuleIds.value_or(std::vector<int32_t>{}));
}

void ArkRulePanelPopup::OnClickCloseUI() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<ArkRulePanelPopup>();
}

}  // namespace game
