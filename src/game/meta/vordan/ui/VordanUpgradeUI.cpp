/*
 * Runs the upgrade screen: its two tabs, the skill rows, the upgrade button and the counting
 * totals. Taps on the button only raise a counter; one coroutine at a time works it off in
 * batches, saving each batch once and rolling it back if the save is refused. Every bought level
 * starts an animation that is not awaited, so buying goes on while the numbers run. _isClosing and
 * the token of _closeCts, both renewed in Opened, stop the animations when the screen closes,
 * while the queue itself carries on to finish its batch.
 */
#include "game/meta/vordan/ui/VordanUpgradeUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/meta/skins/ui/SkinTabLayout.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/vordan/ui/VordanSkillItemUI.h"
#include "game/meta/vordan/ui/VordanSkillUpgradePopup.h"
#include "game/meta/vordan/ui/VordanSkinDetailPanel.h"
#include "game/meta/vordan/ui/VordanStatsPopupUI.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace game {

namespace {

constexpr float TOAST_SECONDS = 0.1f;

std::string TableText(std::string_view key) {
  return LocalizationManager::GetLocalizedText(LocalizationManager::DEFAULT_TABLE, key);
}

// The integer a total text shows, or the fallback when it shows none.
int32_t ShownIntOr(const engine::Text* text, int32_t fallback) {
  // A missing or empty text has no number to read.
  if (text == nullptr || text->text().empty()) return fallback;
  const std::string& shown = text->text();
  int32_t value = 0;
  auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
  // The whole text must be a number that fits: "1200" gives 1200, while "12a" or a number too
  // large for int32_t gives the fallback.
  if (error != std::errc() || end != shown.data() + shown.size()) return fallback;
  return value;
}

// The nearest integer, a half going to the even neighbour.
int32_t RoundHalfEven(float value) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(value))); }

// Waits for the tween; a cancellation stops it where it is and gives true.
engine::Task<bool> AwaitOrStop(engine::TweenPtr tween, engine::CancellationToken token) {
  // The lambda keeps its own pointer to the tween, so the tween object lives as long as the wait.
  auto finished = [tween] { return tween->IsFinished(); };
  const bool canceled = co_await engine::SuppressCancellationThrow(engine::WaitUntil(finished, token));
  if (canceled) tween->Kill(false);
  co_return canceled;
}

void ShowNumber(engine::Text* text, int32_t value) {
  if (text != nullptr) text->SetText(engine::Format("{0}", value));
}

}  // namespace

// ---------------------------------------------------------------- life

void VordanUpgradeUI::OnCreate() {
  UIBase::OnCreate();
  // Above the headquarter hub (the sub-screen layer) that opens it.
  uiPosition = eUIPosition::SubUI;
  // Kept when hidden: a batch still saving belongs to this screen's queue when it opens again.
  uiOptions.isDestroyOnHide = false;
  if (engine::Button* button = _upgradeButton.Get()) button->onClick.Add(this, [this] { OnUpgradeButtonClicked(); });
  if (engine::Button* button = _closeButton.Get())
    button->onClick.Add(this, [this] {
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
    });
  if (engine::Button* button = _statsButton.Get())
    button->onClick.Add(this, [] {
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<VordanStatsPopupUI>();
    });
  if (engine::Button* button = _upgradeTabButton.Get())
    button->onClick.Add(this, [this] { SwitchTab(EVordanTab::Upgrade); });
  if (engine::Button* button = _skinTabButton.Get()) button->onClick.Add(this, [this] { SwitchTab(EVordanTab::Skin); });
  // The skin page gets a way back to the upgrade tab without knowing this screen.
  if (VordanSkinDetailPanel* skins = _vordanSkinDetailPanel.Get()) skins->Initialize([this] { SwitchTab(EVordanTab::Upgrade); });
}

void VordanUpgradeUI::OnDisable() { StopForClosing(); }

void VordanUpgradeUI::OnDestroy() {
  StopForClosing();
  for (engine::Button* button :
       {_upgradeButton.Get(), _closeButton.Get(), _statsButton.Get(), _upgradeTabButton.Get(), _skinTabButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

// A manager that is not found is only logged; the code using these pointers has to test them.
void VordanUpgradeUI::FindManagers() {
  _vordanUpgradeManager = FindManagerQuietly<VordanUpgradeManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _vordanSkillManager = FindManagerQuietly<VordanSkillManager>();
  if (_vordanUpgradeManager == nullptr) RLog::LogError("[VordanUpgradeUI] VordanUpgradeManager를 찾을 수 없습니다.");
  if (_currencyManager == nullptr) RLog::LogError("[VordanUpgradeUI] CurrencyManager를 찾을 수 없습니다.");
  if (_vordanSkillManager == nullptr) RLog::LogError("[VordanUpgradeUI] VordanSkillManager를 찾을 수 없습니다.");
}

void VordanUpgradeUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Must be cleared before RefreshUI below, which does nothing while the screen is closing.
  _isClosing = false;
  // The queue of an earlier opening may still be saving its batch: its counters stay, so taps
  // made now join it and are bought after that batch has committed or rolled back.
  if (!_isProcessingUpgrades) _pendingUpgradeRequests = 0;
  _runningAnimationTask = engine::Task<>();
  // If the screen is opened again without having closed, the animations of the earlier opening are
  // stopped here.
  if (_closeCts) {
    _closeCts->Cancel();
    _closeCts->Dispose();
  }
  // A cancelled source stays cancelled, so each opening needs a new one.
  _closeCts.emplace();
  // The managers come first, because the skill rows, the currency bar and the redraw all read
  // them.
  FindManagers();
  BuildSkillItems();
  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get()) {
    bar->Initialize({ECurrencyType::VordanUncommon, ECurrencyType::VordanRare, ECurrencyType::VordanEpic},
                    _currencyManager, false);
    bar->Refresh();
  }
  BindBadges();
  SwitchTab(EVordanTab::Upgrade);
  RefreshUI();
}

void VordanUpgradeUI::Closed(const UIParams& param) {
  StopForClosing();
  // The sync is started on closing, not after each bought level.
  GuildManager::StartCombatPowerSync();
  UIBase::Closed(param);
}

// Closed, OnDisable and OnDestroy all come through here, so it may run several times for one
// closing. Later runs find no source left and only repeat the flag and the tween stop. The upgrade
// queue is not cancelled.
void VordanUpgradeUI::StopForClosing() {
  _isClosing = true;
  if (_closeCts) {
    // Cancelling comes before the source is dropped, so that waits holding its token end.
    _closeCts->Cancel();
    _closeCts->Dispose();
    _closeCts.reset();
  }
  KillActiveTweens();
}

engine::CancellationToken VordanUpgradeUI::CloseToken() const {
  // After closing there is no source and a default token is given; the animations therefore test
  // _isClosing as well.
  return _closeCts ? _closeCts->Token() : engine::CancellationToken();
}

void VordanUpgradeUI::BuildSkillItems() {
  // The screen is kept between openings, so the rows of the last one would otherwise stay beside
  // the new ones.
  ClearSkillItems();
  engine::Transform* container = _skillContainerParent.Get();
  if (container == nullptr || !_skillItemPrefab || _vordanSkillManager == nullptr) return;
  for (EVordanSkillType type : _vordanSkillManager->GetSkillsOrderedByUnlockLevel()) {
    engine::GameObject* row = engine::Object::Instantiate(*_skillItemPrefab, container);
    if (row == nullptr) continue;
    row->SetName(ITEM_NAME_PREFIX + engine::EnumToString(type));
    auto* item = row->GetComponent<VordanSkillItemUI>();
    if (item == nullptr) continue;
    item->Initialize(type, [this](EVordanSkillType skill) { OnSkillItemClicked(skill); });
    _skillItemUIs.emplace_back(item);
  }
}

void VordanUpgradeUI::ClearSkillItems() {
  // A row that is already gone is skipped, and the list is emptied in either case.
  for (auto& item : _skillItemUIs)
    if (VordanSkillItemUI* row = item.Get()) engine::Object::DestroyImmediate(row->gameObject());
  _skillItemUIs.clear();
}

void VordanUpgradeUI::BindBadges() {
  if (engine::Button* button = _upgradeButton.Get())
    _upgradeButtonRedDot = RedDotComponent::BindFirstOrNew(button->gameObject(), LEVEL_RED_DOT_NODE);
  if (engine::Button* button = _skinTabButton.Get()) RedDotComponent::BindFirstOrNew(button->gameObject(), SKIN_TAB_RED_DOT_NODE);
  if (engine::Button* button = _upgradeTabButton.Get())
    RedDotComponent::BindFirstOrNew(button->gameObject(), UPGRADE_TAB_RED_DOT_NODE);
}

// ---------------------------------------------------------------- drawing

void VordanUpgradeUI::SwitchTab(EVordanTab tab) {
  _currentTab = tab;
  // Both panels are set from the same comparison, so one is shown and the other hidden.
  if (engine::GameObject* panel = _upgradePanel.Get()) panel->SetActive(tab == EVordanTab::Upgrade);
  if (engine::GameObject* panel = _skinPanel.Get()) panel->SetActive(tab == EVordanTab::Skin);
  if (VordanSkinDetailPanel* skins = _vordanSkinDetailPanel.Get(); skins != nullptr && tab == EVordanTab::Skin) {
    // The page is made active before it is opened.
    skins->gameObject()->SetActive(true);
    skins->Open();
  }
  // Comes after Open, because the height is worked out from the number of skins on the page.
  FitSkinWell(tab == EVordanTab::Skin);
  // The worn skin may have changed on the other tab, so the picture is drawn again on the way
  // back.
  if (tab == EVordanTab::Upgrade) DrawVordanPicture();
  const std::pair<engine::Button*, EVordanTab> tabs[] = {{_upgradeTabButton.Get(), EVordanTab::Upgrade},
                                                         {_skinTabButton.Get(), EVordanTab::Skin}};
  for (const auto& [button, type] : tabs) {
    if (button == nullptr) continue;
    const engine::Color color = type == tab ? _activeTabColor : _inactiveTabColor;
    if (auto* image = button->GetComponent<engine::Image>()) image->SetColor(color);
    if (auto* label = button->GetComponentInChildren<engine::Text>(true)) label->SetColor(color);
  }
}

// Sizes the well to its icon rows on the skin tab and puts the built height back on the other tab.
// If a required part is missing, nothing is resized.
void VordanUpgradeUI::FitSkinWell(bool skinTab) {
  VordanSkinDetailPanel* page = _vordanSkinDetailPanel.Get();
  engine::GameObject* skinPanel = _skinPanel.Get();
  if (page == nullptr || skinPanel == nullptr) return;
  auto* body = dynamic_cast<engine::RectTransform*>(skinPanel->transform()->parent());
  auto* well = dynamic_cast<engine::RectTransform*>(page->transform()->Find("SkinListPanel"));
  auto* icons = dynamic_cast<engine::RectTransform*>(page->_skinIconContainer.Get());
  auto* grid = icons != nullptr ? icons->GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (body == nullptr || well == nullptr || icons == nullptr || grid == nullptr) return;
  // A negative height means not measured yet. It is taken once, before the first resize; later the
  // well's size would be a fitted one.
  if (_builtSkinWellHeight < 0.0f) _builtSkinWellHeight = well->sizeDelta().y;
  const float height = skinTab ? SkinTabLayout::IconRowsHeight(*icons, *grid, page->Skins().size()) : _builtSkinWellHeight;
  // The well fits its rows of icons; the panel keeps its size and place (over the headquarters'
  // doors, whose pictures it covers whole), the room the well gives up going round the skin's
  // picture above it. The icons lie on the well.
  auto* picture = dynamic_cast<engine::RectTransform*>(page->transform()->Find("SkinIconImage"));
  // The picture's height is measured once in the same way, ahead of the fitting below.
  if (picture != nullptr && _builtSkinPictureHeight < 0.0f) _builtSkinPictureHeight = picture->sizeDelta().y;
  FitPanelAroundArea(*body, *well, height);
  // The two heights keep their sum. With a well built 600 high, a picture built 300 high and rows
  // needing 400, the picture gets 300 + (600 - 400) = 500, and 500 + 400 is again 900.
  if (picture != nullptr) FitPanelAroundArea(*body, *picture, _builtSkinPictureHeight + (_builtSkinWellHeight - height));
  icons->SetSizeDelta({icons->sizeDelta().x, height});
  icons->SetAnchoredPosition(well->anchoredPosition());
}

void VordanUpgradeUI::SetUpgradeButton(bool interactable, const std::string& text) {
  engine::Button* button = _upgradeButton.Get();
  if (button == nullptr) return;
  button->SetInteractable(interactable);
  if (auto* label = button->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

void VordanUpgradeUI::RefreshUI() {
  VordanUpgradeManager* upgrades = _vordanUpgradeManager;
  // Nothing is redrawn during closing, so late results of the queue leave the screen alone.
  if (upgrades == nullptr || _isClosing) return;
  if (engine::Text* level = _currentLevelText.Get()) level->SetText(engine::Format("Lv. {0}", upgrades->CurrentLevel()));
  // The totals are written straight away, without counting. A count still running would overwrite
  // them, so whoever redraws in the middle of one has to stop it first.
  ShowNumber(_totalHealthIncreaseText.Get(), upgrades->TotalHealthIncrease());
  ShowNumber(_totalDamageReductionText.Get(), upgrades->TotalDamageReduction());
  RefreshUpgradePanel();
  DrawVordanPicture();
}

void VordanUpgradeUI::DrawVordanPicture() {
  engine::Image* picture = _vordanPicture.Get();
  if (picture == nullptr) return;
  // The picture's own sprite is remembered before it is first replaced; afterwards it could not be
  // read back from the image.
  if (_plainVordanSprite == nullptr) _plainVordanSprite = picture->sprite();
  const auto* skins = FindManagerQuietly<VordanSkinManager>();
  const std::optional<std::string> worn = skins != nullptr ? skins->GetEquippedSkinStringId() : std::nullopt;
  ResourceUtility::SpritePtr drawn = worn ? ResourceUtility::GetVordanSkinIdle(*worn) : nullptr;
  // The plain sprite returns when no skin is worn, the skin manager is not found or the skin has
  // no idle picture.
  picture->SetSprite(drawn != nullptr ? drawn : _plainVordanSprite);
}

void VordanUpgradeUI::RefreshUpgradePanel() {
  VordanUpgradeManager* upgrades = _vordanUpgradeManager;
  if (upgrades == nullptr) return;
  if (_currencyManager != nullptr) {
    VordanUpgradeManager::Row next = upgrades->GetNextUpgradeData();
    // No next row means the last level is reached, and the button is locked.
    if (!next) {
      SetUpgradeButton(false, "MAX");
    } else {
      auto data = _currencyManager->GetCurrencyData(next->costType);
      if (CostUIComponent* cost = _costUIComponent.Get(); cost != nullptr && data)
        cost->InitializeCost(data.get(), next->costValue, upgrades->GetCurrentCurrencyAmount(next->costType), false, {});
      // Short of the price the button stays usable: a tap opens the currency's detail popup.
      if (next->costType == ECurrencyType::VordanEpic) {
        SetUpgradeButton(true, LocalizationManager::GetLocalizedText("vordan_breakthrough"));
      } else if (next->costType == ECurrencyType::VordanUncommon) {
        SetUpgradeButton(true, LocalizationManager::GetLocalizedText("vordan_upgrade_button"));
      }
    }
  }
  const auto [health, reduction] = upgrades->GetNextUpgradeEffect();
  // An effect of zero or less clears the text, so no "+0" is shown.
  if (_nextHealthIncreaseGroup)
    if (engine::Text* text = _nextHealthIncreaseText.Get()) text->SetText(health > 0 ? engine::Format("+{0}", health) : "");
  if (_nextDamageReductionGroup)
    if (engine::Text* text = _nextDamageReductionText.Get())
      text->SetText(reduction > 0 ? engine::Format("+{0}", reduction) : "");
  if (engine::Text* bonus = _skillHealthBonusText.Get(); bonus != nullptr && _vordanSkillManager != nullptr)
    bonus->SetText(LocalizationManager::GetLocalizedTextFormat("vordan_health_bonus", _vordanSkillManager->TotalHealthIncreaseBonus()));
  for (auto& item : _skillItemUIs)
    if (VordanSkillItemUI* row = item.Get()) row->RefreshUI();
}

// ---------------------------------------------------------------- taps

void VordanUpgradeUI::OnSkillItemClicked(EVordanSkillType skillType) {
  // A locked skill, or a missing skill manager, leads to the toast instead of the popup.
  if (_vordanSkillManager != nullptr && _vordanSkillManager->IsSkillUnlocked(skillType)) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<VordanSkillUpgradePopup>({skillType});
    return;
  }
  ToastManager::ShowToast(TableText("skill_not_unlocked"), TOAST_SECONDS);
}

void VordanUpgradeUI::OnUpgradeButtonClicked() {
  if (_vordanUpgradeManager == nullptr || _isClosing) return;
  // The tap is counted before the check, so a queue already running finds it. Three taps in one
  // frame start one queue, which then sees three requests.
  ++_pendingUpgradeRequests;
  if (_isProcessingUpgrades) return;
  _upgradeSequenceTask = ProcessUpgradeQueueAsync();
  _upgradeSequenceTask.Forget();
}

engine::Task<> VordanUpgradeUI::ProcessUpgradeQueueAsync() {
  // The pointer is copied so that the whole run works on one manager, even if Opened looks the
  // managers up again meanwhile.
  VordanUpgradeManager* upgrades = _vordanUpgradeManager;
  // Set ahead of the first await; otherwise a second tap during that wait would start another
  // queue.
  _isProcessingUpgrades = true;
  std::exception_ptr failure;
  do {
    // The taps of this frame join the batch.
    co_await engine::NextFrame();
    // A batch left open by an earlier opening of this screen (destroyed since) ends first.
    if (upgrades->IsBatchOpen()) {
      // Batches must not overlap, since committing or rolling back one would take in the other's
      // changes.
      auto batchClosed = [upgrades] { return !upgrades->IsBatchOpen(); };
      co_await engine::WaitUntil(batchClosed);
    }
    int32_t successes = 0;
    upgrades->BeginBatchUpgrade();
    try {
      // The counter is read anew on each pass, so taps made during a purchase still join this
      // batch.
      while (_pendingUpgradeRequests > 0) {
        // The request is used up before the attempt, so a failed one is not repeated.
        --_pendingUpgradeRequests;
        // The true argument holds back the save for each level; the batch is saved once below.
        if (co_await ProcessUpgradeAsync(true)) ++successes;
      }
    } catch (...) {
      // The exception is kept rather than handled here, because co_await is not allowed in a catch
      // handler and the batch must still be closed.
      failure = std::current_exception();
    }
    // The batch stays open through its save: taps made meanwhile wait for the next batch.
    if (successes == 0) {
      // Nothing was bought, so the batch is closed without a save.
      upgrades->CommitBatchUpgrade();
    } else if (co_await upgrades->SaveVordanUpgradeProgressWithResultAsync()) {
      // The currency is saved after the upgrade progress was accepted; a refused save does not
      // reach this step.
      if (_currencyManager != nullptr) co_await _currencyManager->SaveCurrencyDataAsync();
      upgrades->CommitBatchUpgrade();
    } else {
      // One refused save undoes every level of the batch, not just the last.
      upgrades->RollbackBatchUpgrade();
      // Counts still running toward the refused totals would write them over the redraw.
      KillActiveTweens();
      RefreshUI();
      ToastManager::ShowToast(TableText("network_error"), TOAST_SECONDS);
    }
  } while (!failure && _pendingUpgradeRequests > 0);
  // Cleared before the rethrow, so that the next tap can start a new queue after an error.
  _isProcessingUpgrades = false;
  if (failure) std::rethrow_exception(failure);
}

// Buys one level and gives true if it was bought. Failures are turned into false here, so the
// queue goes on with the remaining requests.
engine::Task<bool> VordanUpgradeUI::ProcessUpgradeAsync(bool suppressSave) {
  VordanUpgradeManager* upgrades = _vordanUpgradeManager;
  if (upgrades == nullptr) co_return false;
  // More taps can be queued than levels are left: with five requests and two levels, two are
  // bought and the other three end here.
  if (!upgrades->GetNextUpgradeData()) {
    SetUpgradeButton(false, "MAX");
    co_return false;
  }
  // The starting numbers are read before the purchase and from the texts, so the count begins at
  // what the player sees, even if that still lags behind the manager's total.
  const int32_t oldHealth = ShownIntOr(_totalHealthIncreaseText.Get(), upgrades->TotalHealthIncrease());
  const int32_t oldReduction = ShownIntOr(_totalDamageReductionText.Get(), upgrades->TotalDamageReduction());
  bool upgraded = false;
  bool canceled = false;
  std::exception_ptr failure;
  try {
    upgraded = co_await upgrades->TryUpgradeAsync(suppressSave);
  } catch (const engine::OperationCanceled&) {
    // A cancellation is kept apart from real errors: it ends quietly, while the others are logged
    // and shown.
    canceled = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (canceled) {
    KillActiveTweens();
    co_return false;
  }
  if (failure) {
    RLog::LogError("[VordanUpgradeUI] 업그레이드 중 오류 발생: " + RLog::MessageOf(failure));
    ToastManager::ShowToast(TableText("network_error"), TOAST_SECONDS);
    co_return false;
  }
  if (!upgraded) co_return false;
  // Not awaited by the queue, so the next purchase does not wait for the numbers to finish.
  _runningAnimationTask = PlaySuccessAnimationAsync(oldHealth, upgrades->TotalHealthIncrease(), oldReduction,
                                                    upgrades->TotalDamageReduction(), CloseToken());
  _runningAnimationTask.Forget();
  if (!_isClosing) {
    if (engine::Text* level = _currentLevelText.Get()) level->SetText(engine::Format("Lv. {0}", upgrades->CurrentLevel()));
    // Redraws the panel alone; RefreshUI would write the new totals at once and spoil the count
    // just started.
    RefreshUpgradePanel();
  }
  ToastManager::ShowToast(TableText("vordan_upgrade_success"), TOAST_SECONDS);
  co_return true;
}

// ---------------------------------------------------------------- animations

const VordanUpgradeUI::CountAnimationState* VordanUpgradeUI::CountStateOf(const engine::Text* text) const {
  // A plain lookup, so asking about a text that never counted adds no entry.
  auto found = _countAnimations.find(text);
  return found == _countAnimations.end() ? nullptr : &found->second;
}

engine::Task<> VordanUpgradeUI::PlaySuccessAnimationAsync(int32_t oldHealth, int32_t newHealth, int32_t oldReduction,
                                                          int32_t newReduction, engine::CancellationToken token) {
  // Both tasks are created before the first await, so the two numbers run side by side and the
  // level pulse follows the slower one.
  engine::Task<> health = CountAsync(_totalHealthIncreaseText, oldHealth, newHealth, token);
  engine::Task<> reduction = CountAsync(_totalDamageReductionText, oldReduction, newReduction, token);
  co_await health;
  co_await reduction;
  // The screen may have closed or been destroyed during the counts, so this is tested again before
  // the pulse.
  if (token.IsCancellationRequested() || _isClosing || IsDestroyed()) co_return;
  co_await PulseLevelTextAsync(token);
}

engine::Task<> VordanUpgradeUI::CountAsync(engine::Ref<engine::Text> textRef, int32_t from, int32_t to,
                                           engine::CancellationToken token) {
  engine::Text* text = textRef.Get();
  if (text == nullptr) co_return;
  // On a closing screen the final number is written without animation.
  if (_isClosing) {
    ShowNumber(text, to);
    co_return;
  }
  // The pointer is used after awaits and inside the tween's callbacks, so the map must not move or
  // remove its entries while a count runs.
  CountAnimationState* state = &_countAnimations[text];
  std::shared_ptr<engine::Tweener<float>> tween = state->Tween;
  if (tween && tween->IsPlaying()) {
    // A count still running takes the new total as its target, from the value it shows now.
    state->Target = to;
    // Bought levels in quick succession share one tween: a count from 100 to 150 that shows 130
    // when the total becomes 200 simply runs on to 200.
    tween->ChangeEndValue(static_cast<float>(to));
  } else if (from < to) {
    // Finishes any scaling of this text first, so it does not stay at a size in between.
    engine::Tweens::Kill(text->transform(), true);
    state->LastInt = from;
    state->CurrentValue = static_cast<float>(from);
    state->Target = to;
    ShowNumber(text, from);
    // The time grows with the distance within limits: a step of 1 takes 0.25 seconds, a step of 10
    // takes 0.7, and from 16 on it is 1 second.
    const float duration = std::clamp(0.2f + 0.05f * static_cast<float>(to - from), 0.25f, 1.0f);
    auto read = [state] { return state->CurrentValue; };
    // The exact value is kept in the state while the text gets the rounded one. The text is looked
    // up through its reference on every write, as it may be destroyed during the count.
    auto write = [state, textRef](const float& value) {
      state->CurrentValue = value;
      const int32_t shown = RoundHalfEven(value);
      if (shown != state->LastInt) state->LastInt = shown;
      ShowNumber(textRef.Get(), shown);
    };
    tween = engine::Tweens::To<float>(read, write, static_cast<float>(to), duration);
    tween->SetEase(engine::Ease::OutQuad);
    // With this screen as its target the tween is also found by the general kill in
    // KillActiveTweens.
    tween->SetTarget(this);
    engine::Tweens::Link(*tween, this);
    tween->OnComplete([state, textRef] {
      // Writes the target from the state, not the captured value, because the target may have been
      // raised during the count.
      ShowNumber(textRef.Get(), state->Target);
      state->Tween.reset();
    });
    state->Tween = tween;
  } else {
    // An equal or lower total is shown directly; there is no counting down.
    ShowNumber(text, to);
    co_return;
  }
  const bool canceled = co_await AwaitOrStop(tween, token);
  // A count cut short jumps to its target, so no number in between stays on the kept screen. The
  // state belongs to this object, hence the test for destruction first.
  if (canceled && !IsDestroyed()) {
    // A later count may have put its own tween here, and that one must stay.
    if (state->Tween == tween) state->Tween.reset();
    ShowNumber(textRef.Get(), state->Target);
  }
}

engine::Task<> VordanUpgradeUI::PulseLevelTextAsync(engine::CancellationToken token) {
  engine::Text* text = _currentLevelText.Get();
  if (text == nullptr || _isClosing) co_return;
  engine::Transform* t = text->transform();
  // Completes an earlier pulse first; otherwise the new one could start from an enlarged text.
  engine::Tweens::Kill(t, true);
  auto pulse = engine::Tweens::Sequence();
  // The text grows to 1.2 and returns to 1.0, each in 0.2 seconds.
  pulse->Append(engine::Tweens::Scale(t, 1.2f, 0.2f));
  pulse->Append(engine::Tweens::Scale(t, 1.0f, 0.2f));
  pulse->SetTarget(this);
  engine::Tweens::Link(*pulse, this);
  co_await AwaitOrStop(pulse, token);
}

void VordanUpgradeUI::KillActiveTweens() {
  for (auto& [text, state] : _countAnimations) {
    // Stops the count without completing it; clearing the pointer makes the next count start a new
    // tween instead of extending a dead one.
    if (state.Tween) state.Tween->Kill(false);
    state.Tween.reset();
  }
  // Takes the remaining tweens that target this screen, such as the level pulse.
  engine::Tweens::Kill(this);
}

}  // namespace game
