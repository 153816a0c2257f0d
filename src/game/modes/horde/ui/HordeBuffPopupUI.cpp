/*
 * Shows the day's horde buffs in a popup and lets the player draw personal ones, after a rewarded
 * ad where an ad service exists. ShowBuffPopup binds the buttons, sets the title and builds one
 * row per buff. A click on refresh leads through the ad callbacks to ProcessRefreshComplete or
 * OnRefreshFailed; the first asks the horde manager for the draw and rebuilds the rows. The
 * _isProcessingRefresh flag keeps a second request out while an ad is pending.
 */
#include "game/modes/horde/ui/HordeBuffPopupUI.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/util/RLog.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/horde/ui/HordeScreenHelpers.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

void HordeBuffItemComponent::SetupBuffItem(const HordeDailyBuff& buff) {
  if (!buff.buffData) return;
  horde_ui::SetText(_buffNameText, buff.GetBuffNameWithLevel());
  horde_ui::SetText(_buffDescText, buff.GetFormattedDescription());
  horde_ui::ShowBuffIcon(_buffIcon.Get(), buff.buffId, LOG_TAG);
}

HordeDungeonManager* HordeBuffPopupUI::Manager() { return FindManagerQuietly<HordeDungeonManager>(); }

void HordeBuffPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = false;
  uiOptions.isDestroyOnHide = true;
}

void HordeBuffPopupUI::Start() { SetupUI(); }

// Called from both Start and ShowBuffPopup, as either may come first. The flag keeps the listeners
// from being added twice, which would run each click twice.
void HordeBuffPopupUI::SetupUI() {
  if (_bound) return;
  _bound = true;
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, [this] { OnCloseButtonClicked(); });
  if (engine::Button* b = _backgroundCloseButton.Get()) b->onClick.Add(this, [this] { OnCloseButtonClicked(); });
  if (engine::Button* b = _refreshButton.Get()) b->onClick.Add(this, [this] { OnRefreshButtonClicked(); });
}

// Listeners were added under this object as owner and are removed by it, so the buttons hold no
// callback to a destroyed popup.
void HordeBuffPopupUI::OnDestroy() {
  for (engine::Button* b : {_closeButton.Get(), _backgroundCloseButton.Get(), _refreshButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void HordeBuffPopupUI::Closed(const UIParams& param) {
  ClearBuffItems();
  UIBase::Closed(param);
}

void HordeBuffPopupUI::CloseUI() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void HordeBuffPopupUI::ShowBuffPopup(const std::string& themeName, const std::vector<HordeDailyBuff>& buffs) {
  if (buffs.empty()) {
    CloseUI();
    return;
  }
  SetupUI();
  // The key's text carries the theme's name as {0}.
  horde_ui::SetText(_titleText, LocalizationManager::GetLocalizedTextFormat("buff_list_title", themeName));
  // Old rows go first, or showing the popup again would list the buffs twice.
  ClearBuffItems();
  CreateBuffItems(buffs);
  UpdateRefreshButtonState();
}

void HordeBuffPopupUI::ClearBuffItems() {
  // A row object may already be gone, so each reference is checked before it is destroyed.
  for (const engine::Ref<HordeBuffItemComponent>& row : _buffItemComponents)
    if (HordeBuffItemComponent* item = row.Get()) engine::Object::Destroy(item->gameObject());
  _buffItemComponents.clear();
}

void HordeBuffPopupUI::CreateBuffItems(const std::vector<HordeDailyBuff>& buffs) {
  engine::Transform* container = _buffItemsContainer.Get();
  if (!_buffItemPrefab || container == nullptr) {
    RLog::LogError(std::string(LOG_TAG) + "버프 아이템 프리팹 또는 컨테이너가 null입니다!");
    return;
  }
  for (const HordeDailyBuff& buff : buffs) {
    if (!buff.buffData) continue;
    engine::GameObject* row = engine::Object::Instantiate(*_buffItemPrefab, container);
    auto* item = row->GetComponent<HordeBuffItemComponent>();
    if (item == nullptr) {
      RLog::LogError(std::string(LOG_TAG) + "버프 아이템 프리팹에 HordeBuffItemComponent가 없습니다!");
      // The row is already in the container at this point, so it has to be destroyed or an
      // unfilled row would stay visible.
      engine::Object::Destroy(row);
      continue;
    }
    item->SetupBuffItem(buff);
    _buffItemComponents.emplace_back(item);
  }
}

void HordeBuffPopupUI::UpdateRefreshButtonState() {
  engine::GameObject* object = _refreshButtonObject.Get();
  if (object == nullptr) return;
  const HordeDungeonManager* horde = Manager();
  // Hides the button when there is no draw left today, no server time or no manager, and while an
  // ad is pending.
  object->SetActive(horde != nullptr && horde->CanRefreshPersonalBuffs() && !_isProcessingRefresh);
}

void HordeBuffPopupUI::OnRefreshButtonClicked() {
  const HordeDungeonManager* horde = Manager();
  if (_isProcessingRefresh || horde == nullptr || !horde->CanRefreshPersonalBuffs()) return;
  IRewardedAdManager* ads = nullptr;
  if (!ServiceAccessor::TryGet<IRewardedAdManager>(ads) || ads == nullptr) {
    // A build without an ad service re-draws at once, with no ad to watch.
    ProcessRefreshComplete();
    return;
  }
  // Set before the ad is requested: if a callback ran inside that call, setting it afterwards
  // would leave the button hidden.
  _isProcessingRefresh = true;
  UpdateRefreshButtonState();
  // The popup can be closed while the ad plays, so the callbacks hold a reference they can test
  // and not a bare pointer.
  engine::Ref<HordeBuffPopupUI> self(this);
  ads->ShowRewardedAd(
      AD_PLACEMENT,
      [self] {
        if (HordeBuffPopupUI* popup = self.Get()) popup->ProcessRefreshComplete();
      },
      [self] {
        if (HordeBuffPopupUI* popup = self.Get()) popup->OnRefreshFailed();
      });
}

void HordeBuffPopupUI::ProcessRefreshComplete() {
  // Cleared before the early return, so a missing manager can't leave the popup locked.
  _isProcessingRefresh = false;
  HordeDungeonManager* horde = Manager();
  if (horde == nullptr) return;
  // The manager checks the day again, so the draw can still be refused after the ad. The old rows
  // then stay and the failure toast appears.
  const bool refreshed = horde->RefreshPersonalBuffs();
  if (refreshed) {
    ClearBuffItems();
    if (horde->CurrentDailyBuffs) CreateBuffItems(*horde->CurrentDailyBuffs);
  }
  UpdateRefreshButtonState();
  ToastManager::ShowToast(horde_ui::Localized(refreshed ? "horde_buff_refresh_success" : "horde_buff_refresh_failed"));
}

// No draw is made here, so the day's draw is not used up and the button can come back for another
// try.
void HordeBuffPopupUI::OnRefreshFailed() {
  _isProcessingRefresh = false;
  UpdateRefreshButtonState();
  ToastManager::ShowToast(horde_ui::Localized("ad_watch_failed"));
}

}  // namespace game
