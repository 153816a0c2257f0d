/*
 * Shows the daily shop's rows and its reset countdown. RefreshShopData destroys the old rows,
 * creates new ones from the manager's active items and then starts their entrance animation, in
 * that order, because the animation walks the fresh list. It runs on opening, on a forced refresh
 * and when the countdown reaches zero. Update drives the countdown, and a purchase in one row
 * makes the whole list update its state.
 */
#include "game/meta/shops/ui/DailyShopUI.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/shops/DailyShopManager.h"
#include "game/meta/shops/ui/DailyShopItemComponent.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"

namespace game {

void DailyShopUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* close = _closeButton.Get()) {
    close->onClick.Add(this, [this] {
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
    });
  }
  if (engine::Text* title = _shopTitleText.Get()) title->SetText(LocalizationManager::GetLocalizedText("daily_shop"));
  _dailyShopManager = FindManagerQuietly<DailyShopManager>();
}

void DailyShopUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The lookup in OnCreate may have found no manager, so it is repeated on opening; with a null
  // manager RefreshShopData builds nothing.
  if (_dailyShopManager == nullptr) _dailyShopManager = FindManagerQuietly<DailyShopManager>();
  RefreshShopData();
  // Puts the stamp back to -1, so the next Update writes the countdown at once instead of waiting
  // for a full second to pass.
  StartTimerUpdate();
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->OnPopupOpened(this, EBottomTabType::Shop);
}

void DailyShopUI::Closed(const UIParams& param) {
  CleanupShopItems();
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->OnPopupClosed(this);
  UIBase::Closed(param);
}

void DailyShopUI::OnDestroy() {
  if (_refreshSequence) _refreshSequence->Kill();
  _refreshSequence.reset();
  CleanupShopItems();
  if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveAll(this);
}

void DailyShopUI::Update() { UpdateRefreshTimer(); }

void DailyShopUI::ForceRefresh() {
  // The manager goes first because the rows are built from its ActiveShopItems.
  if (_dailyShopManager != nullptr) _dailyShopManager->RefreshShopData();
  RefreshShopData();
}

void DailyShopUI::RefreshShopData() {
  if (_dailyShopManager == nullptr) return;
  // A closed shop returns before the cleanup, so rows already in the list stay as they are.
  if (!_dailyShopManager->IsShopEnabled()) {
    if (engine::Text* timer = _refreshTimerText.Get()) timer->SetText(LocalizationManager::GetLocalizedText("shop_maintenance"));
    return;
  }
  CleanupShopItems();
  CreateShopItems();
  PlayItemsAnimation();
}

void DailyShopUI::CleanupShopItems() {
  for (const auto& held : _shopItemComponents) {
    if (DailyShopItemComponent* item = held.Get()) {
      // The row's event holds a lambda that captures this popup, so the handler is dropped before
      // the row is destroyed.
      item->OnItemPurchased.RemoveAll(this);
      engine::Object::Destroy(item->gameObject());
    }
  }
  _shopItemComponents.clear();
}

void DailyShopUI::CreateShopItems() {
  if (_dailyShopManager == nullptr || !_shopContentTransform || !_itemPrefab) return;
  for (const DailyShopManager::Row& row : _dailyShopManager->ActiveShopItems()) {
    engine::GameObject* go = engine::Object::Instantiate(*_itemPrefab, _shopContentTransform.Get());
    auto* item = go != nullptr ? go->GetComponent<DailyShopItemComponent>() : nullptr;
    if (item == nullptr) {
      // An instance without the row component is destroyed again and skipped; the remaining rows
      // are still created.
      if (go != nullptr) engine::Object::Destroy(go);
      continue;
    }
    go->SetName(ROW_NAME_PREFIX + std::to_string(row->itemID));
    item->SetupItem(row, _dailyShopManager);
    item->OnItemPurchased.Add(this, [this](int32_t) { UpdateAllItemStates(); });
    _shopItemComponents.emplace_back(item);
  }
}

void DailyShopUI::UpdateAllItemStates() {
  for (const auto& held : _shopItemComponents)
    if (DailyShopItemComponent* item = held.Get()) item->UpdateItemState();
}

void DailyShopUI::PlayItemsAnimation() {
  // A refresh can arrive while the previous entrance is still playing; its tweens would go on
  // driving the old rows and the timer's alpha.
  if (_refreshSequence) _refreshSequence->Kill();
  _refreshSequence = engine::Tweens::Sequence();
  engine::Text* timer = _refreshTimerText.Get();
  if (timer != nullptr) timer->SetAlpha(0.0f);
  float i = 0.0f;
  for (const auto& held : _shopItemComponents) {
    if (DailyShopItemComponent* item = held.Get()) {
      item->transform()->SetLocalScale({0.0f, 0.0f});
      _refreshSequence->Insert(i * _itemAnimationDelay,
                               engine::Tweens::Scale(item->transform(), 1.0f, 0.3f)->SetEase(engine::Ease::OutBack));
    }
    // Counts the list position even when a row is gone, so the later rows keep their start times.
    i += 1.0f;
  }
  if (timer != nullptr) {
    // The timer fades in when the last row has finished growing: with 4 rows and a delay of 0.15
    // the last one starts at 0.45 and takes 0.3, so the fade starts at 0.75.
    const float at = _itemAnimationDelay * (static_cast<float>(_shopItemComponents.size()) - 1.0f) + 0.3f;
    _refreshSequence->Insert(at, engine::Tweens::Fade(timer, 1.0f, 0.5f)->SetEase(engine::Ease::OutQuad));
  }
  engine::Tweens::Link(*_refreshSequence, this);
}

void DailyShopUI::UpdateRefreshTimer() {
  const float now = engine::Time::time();
  // A negative stamp means nothing has been written since opening, so the one-second limit does
  // not apply yet.
  if (_lastTimerUpdate >= 0.0f && now - _lastTimerUpdate < 1.0f) return;
  _lastTimerUpdate = now;
  engine::Text* timer = _refreshTimerText.Get();
  if (_dailyShopManager == nullptr || timer == nullptr) return;
  const engine::TimeSpan left = _dailyShopManager->TimeUntilReset();
  if (left.TotalSeconds() <= 0.0) {
    timer->SetText(LocalizationManager::GetLocalizedText("refresh_available"));
    RefreshShopData();
    return;
  }
  // Total hours rather than the hour of the day, so a wait of one day, two hours, five minutes and
  // nine seconds reads 26:05:09.
  const int64_t hours = static_cast<int64_t>(left.TotalHours());
  timer->SetText(engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, left.Minutes(), left.Seconds()));
}

}  // namespace game
