/*
 * Fills the gacha panels from the gacha manager's state and turns their button clicks into draws.
 * Initialize binds the buttons, subscribes to results and messages and paints both panels; from
 * then on currency and countdown messages repaint them through UpdateUI and UpdateAdGachaUI.
 * Managers are looked up on each use and a missing one ends the step quietly. The draws are
 * coroutines, so the section may be destroyed while they wait, and they check for that before
 * touching it again. Result and button subscriptions last until OnDestroy, the broker ones only
 * until Cleanup.
 */
#include "game/meta/gacha/ui/GachaUI.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/gacha/GachaManager.h"
#include "game/meta/gacha/ui/GachaEffectPopup.h"
#include "game/meta/gacha/ui/GachaProbabilityPopup.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/Installer.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

void GachaUI::Awake() { BindButtonsOnce(); }

void GachaUI::BindButtonsOnce() {
  // Made once; a layout that fills the references after the component was added is bound at
  // the first Initialize.
  if (_buttonsBound || !_rareSingleGachaButton) return;
  // The rare single button stands for the whole layout. A reference that is still empty at this
  // moment is skipped by bind and gets no handler later, so a layout must fill every button before
  // this one counts as present.
  _buttonsBound = true;
  // Each handler is added with this as its owner, which is what lets OnDestroy take them off again
  // with RemoveAll(this).
  const auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get()) b->onClick.Add(this, std::move(action));
  };
  bind(_rareSingleGachaButton, [this] { OnGachaButtonClicked(EGachaType::Rare, 1); });
  bind(_rareTenGachaButton, [this] { OnGachaButtonClicked(EGachaType::Rare, 10); });
  bind(_rareAdGachaButton, [this] { OnAdGachaButtonClicked(EGachaType::Rare); });
  bind(_rareProbabilityButton, [this] { OnProbabilityButtonClicked(EGachaType::Rare); });
  bind(_epicSingleGachaButton, [this] { OnGachaButtonClicked(EGachaType::Epic, 1); });
  bind(_epicTenGachaButton, [this] { OnGachaButtonClicked(EGachaType::Epic, 10); });
  bind(_epicAdGachaButton, [this] { OnAdGachaButtonClicked(EGachaType::Epic); });
  bind(_epicProbabilityButton, [this] { OnProbabilityButtonClicked(EGachaType::Epic); });
}

// The result handler, the broker handlers and the click lambdas all hold a bare this, so each has
// to go before the component does.
void GachaUI::OnDestroy() {
  UnsubscribeResult();
  Cleanup();
  for (engine::Button* b : {_rareSingleGachaButton.Get(), _rareTenGachaButton.Get(), _rareAdGachaButton.Get(),
                            _rareProbabilityButton.Get(), _epicSingleGachaButton.Get(), _epicTenGachaButton.Get(),
                            _epicAdGachaButton.Get(), _epicProbabilityButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void GachaUI::SubscribeResult() {
  // One subscription, however often the shop opens.
  if (_resultSubscribed) return;
  // The flag is set only when the manager was found, so a section opened too early tries again at
  // its next Initialize.
  if (GachaManager* gacha = FindManagerQuietly<GachaManager>()) {
    gacha->OnGachaResult.Add(this, &GachaUI::OnGachaResult);
    _resultSubscribed = true;
  }
}

void GachaUI::UnsubscribeResult() {
  if (!_resultSubscribed) return;
  // The manager may already be gone at shutdown. The flag is cleared either way, because there is
  // then nothing left to remove from.
  if (GachaManager* gacha = FindManagerQuietly<GachaManager>()) gacha->OnGachaResult.Remove(this, &GachaUI::OnGachaResult);
  _resultSubscribed = false;
}

void GachaUI::Initialize() {
  BindButtonsOnce();
  SubscribeResult();
  // Icons come before the panels because the price step reads _currencyIcons; in the other order
  // the first opening would show prices without their sprites.
  LoadIcons();
  UpdateGachaUI(EGachaType::Rare);
  UpdateGachaUI(EGachaType::Epic);
  RebuildLayoutAsync().Forget();
  // Drops the broker subscriptions of an earlier Initialize, so that a second call without a
  // closing in between does not leave each message handled twice.
  Cleanup();
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr) {
    _messageBroker->Subscribe<AdGachaCountdownData>(this, &GachaUI::OnAdGachaCountdownUpdate);
    _messageBroker->Subscribe<CurrencyChangedEventData>(this, &GachaUI::OnCurrencyChange);
  }
}

// Only the broker messages end here. The result subscription stays, so a draw still running when
// the shop closes can deliver its chips. A second call finds a null broker and does nothing.
void GachaUI::Cleanup() {
  if (_messageBroker == nullptr) return;
  // The broker is asked for again: at shutdown the section may outlive the one it subscribed to.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>(); broker == _messageBroker) {
    broker->Unsubscribe<AdGachaCountdownData>(this);
    broker->Unsubscribe<CurrencyChangedEventData>(this);
  }
  _messageBroker = nullptr;
}

void GachaUI::UpdateUI() {
  UpdateGachaUI(EGachaType::Rare);
  UpdateGachaUI(EGachaType::Epic);
}

void GachaUI::LoadIcons() {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return;
  try {
    for (ECurrencyType type : {ECurrencyType::Gem, ECurrencyType::RareGachaKey, ECurrencyType::EpicGachaKey,
                               ECurrencyType::Relic_Gacha_ticket}) {
      auto data = wallet->GetCurrencyData(type);
      // A currency without data, path or sprite is left out of the map, or keeps the sprite of an
      // earlier load. UpdateGachaUI copes with a missing entry by falling back to the gem icon.
      if (data == nullptr || data->iconPath.empty()) continue;
      if (auto sprite = ResourceUtility::LoadSprite(data->iconPath)) _currencyIcons[type] = sprite;
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[GachaUI] 재화 아이콘 로드 실패: ") + e.what());
  }
}

// Resolves the references afresh at each call, so the raw pointers are meant for immediate use and
// must not be kept across a wait. Any type other than Epic yields the rare panel. The values are
// matched to Panel by position, so both lists must follow the order of its fields.
GachaUI::Panel GachaUI::PanelOf(EGachaType type) const {
  if (type == EGachaType::Epic)
    return {_epicSingleGachaButton.Get(), _epicTenGachaButton.Get(), _epicAdGachaButton.Get(), _epicSingleButtonText.Get(),
            _epicTenButtonText.Get(), _epicSingleCostText.Get(), _epicTenCostText.Get(), _epicSingleCostIcon.Get(),
            _epicTenCostIcon.Get(), _epicGuaranteedText.Get(), _epicAdCountdownPanel.Get(), _epicAdCountdownText.Get(),
            _epicGachaNameText.Get()};
  return {_rareSingleGachaButton.Get(), _rareTenGachaButton.Get(), _rareAdGachaButton.Get(), _rareSingleButtonText.Get(),
          _rareTenButtonText.Get(), _rareSingleCostText.Get(), _rareTenCostText.Get(), _rareSingleCostIcon.Get(),
          _rareTenCostIcon.Get(), _rareGuaranteedText.Get(), _rareAdCountdownPanel.Get(), _rareAdCountdownText.Get(),
          _rareGachaNameText.Get()};
}

void GachaUI::UpdateGachaUI(EGachaType type) {
  GachaManager* gacha = FindManagerQuietly<GachaManager>();
  if (gacha == nullptr || FindManagerQuietly<CurrencyManager>() == nullptr) return;
  const auto row = gacha->GachaConfigs().find(type);
  // Without a config row the panel keeps the texts it had, and its ad part is not refreshed
  // either.
  if (row == gacha->GachaConfigs().end() || row->second == nullptr) return;
  const Panel panel = PanelOf(type);
  if (panel.name != nullptr) panel.name->SetText(LocalizationManager::GetLocalizedText(row->second->gachaTypeName));
  if (panel.singleText != nullptr) panel.singleText->SetText(LocalizationManager::GetLocalizedTextFormat("gacha_draw_count_format", {1}));
  if (panel.tenText != nullptr) panel.tenText->SetText(LocalizationManager::GetLocalizedTextFormat("gacha_draw_count_format", {10}));
  // Writes one price. The cost pair holds the currency first and the amount second. If that
  // currency has no icon, the gem icon is tried, and shown follows it so that the scale fits the
  // sprite really displayed. If the gem icon is missing too, the amount is written and the old
  // sprite stays.
  const auto price = [&](int32_t count, engine::Text* text, engine::Image* icon) {
    if (text == nullptr || icon == nullptr) return;
    const auto cost = gacha->CalculateGachaCost(type, count);
    text->SetText(std::to_string(cost.second));
    ECurrencyType shown = cost.first;
    auto found = _currencyIcons.find(shown);
    if (found == _currencyIcons.end()) {
      shown = ECurrencyType::Gem;
      found = _currencyIcons.find(shown);
    }
    if (found == _currencyIcons.end()) return;
    icon->SetSprite(found->second);
    ResourceUtility::ApplyCurrencyIconScale(icon, shown);
  };
  price(1, panel.singleCost, panel.singleIcon);
  price(10, panel.tenCost, panel.tenIcon);
  if (panel.guaranteed != nullptr)
    panel.guaranteed->SetText(LocalizationManager::GetLocalizedTextFormat(
        "gacha_guaranteed_text", {gacha->GetRemainingCountForGuaranteed(type),
                                  LocalizationManager::GetLocalizedText(gacha->GetGuaranteedRarityName(type))}));
  UpdateAdGachaUI(type);
}

void GachaUI::UpdateAdGachaUI(EGachaType type) {
  GachaManager* gacha = FindManagerQuietly<GachaManager>();
  const Panel panel = PanelOf(type);
  if (gacha == nullptr || panel.ad == nullptr || panel.countdownPanel == nullptr) return;
  const bool available = gacha->CanUseAdGacha(type);
  // The ad button and the countdown panel are always set to opposite states, so the player sees
  // exactly one of them. The text is written only while the countdown is the visible one.
  panel.ad->gameObject()->SetActive(available);
  panel.countdownPanel->SetActive(!available);
  if (!available && panel.countdownText != nullptr) panel.countdownText->SetText(FormatCountdownTime(gacha->GetTimeToNextAdGacha(type)));
}

std::string GachaUI::FormatCountdownTime(int32_t seconds) {
  if (seconds < 1) return "00:00:00";
  // Hours are not wrapped into days: 3661 seconds give 01:01:01 and 90000 seconds give 25:00:00.
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

void GachaUI::OnAdGachaCountdownUpdate(const AdGachaCountdownData& message) {
  // The filter is needed because PanelOf maps every other type to the rare panel, which would then
  // show a foreign countdown.
  if (message.gachaType == EGachaType::Rare || message.gachaType == EGachaType::Epic) UpdateAdGachaUI(message.gachaType);
}

void GachaUI::OnCurrencyChange(const CurrencyChangedEventData& message) {
  // These are the same four currencies that LoadIcons loads. Both panels are repainted, since a
  // change of gems can concern either one.
  switch (message.CurrencyType) {
    case ECurrencyType::Gem:
    case ECurrencyType::RareGachaKey:
    case ECurrencyType::EpicGachaKey:
    case ECurrencyType::Relic_Gacha_ticket: UpdateUI(); break;
    default: break;
  }
}

void GachaUI::OnGachaButtonClicked(EGachaType type, int32_t count) { PaidDrawAsync(type, count).Forget(); }

engine::Task<> GachaUI::PaidDrawAsync(EGachaType type, int32_t count) {
  GachaManager* gacha = FindManagerQuietly<GachaManager>();
  if (gacha == nullptr) co_return;
  AudioUtils::PlayButtonClick();
  UIManager* ui = FindManagerQuietly<UIManager>();
  // A refused draw leads to the gem shop, before the effect popup is opened and without asking the
  // manager to draw.
  if (!gacha->CanDrawGacha(type, count)) {
    if (ui != nullptr) ui->Show<GemShopPopup>();
    co_return;
  }
  // The popup is only the show around the draw. If it fails to open, the draw still goes on, and
  // OnGachaResult opens a popup with the chips when it finds none.
  try {
    if (ui != nullptr) ui->Show<GachaEffectPopup>({type});
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[GachaUI] 뽑기 결과창 표시 실패: ") + e.what());
  }
  // Only 1 and 10 have a draw method. Any other count leaves ok false and ends in the failure
  // branch.
  bool ok = false;
  if (count == 1) ok = co_await gacha->DrawSingleGachaAsync(type);
  else if (count == 10) ok = co_await gacha->DrawTenGachaAsync(type);
  // The wait may have outlived this component. Past this point its members are used, so the check
  // has to come first.
  if (IsDestroyed()) co_return;
  if (ok) {
    UpdateUI();
  } else if (UIManager* now = FindManagerQuietly<UIManager>()) {
    // The UI manager is asked for again after the wait, and the popup may have been closed
    // meanwhile; then there is nothing to switch to the failed state.
    if (auto* effect = dynamic_cast<GachaEffectPopup*>(now->IsOpened<GachaEffectPopup>())) effect->InitializeFailed();
  }
}

void GachaUI::OnAdGachaButtonClicked(EGachaType type) { AdDrawAsync(type).Forget(); }

// Unlike a paid draw, this opens no effect popup beforehand; on success OnGachaResult shows one if
// none is open. The repaint afterwards swaps the ad button for the countdown once the manager
// reports the ad draw as used.
engine::Task<> GachaUI::AdDrawAsync(EGachaType type) {
  GachaManager* gacha = FindManagerQuietly<GachaManager>();
  if (gacha == nullptr) co_return;
  const bool ok = co_await gacha->DrawAdGachaAsync(type);
  if (IsDestroyed()) co_return;
  if (ok) {
    UpdateUI();
  } else if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    if (auto* effect = dynamic_cast<GachaEffectPopup*>(ui->IsOpened<GachaEffectPopup>())) effect->InitializeFailed();
  }
}

void GachaUI::OnProbabilityButtonClicked(EGachaType type) {
  AudioUtils::PlayButtonClick();
  GachaProbabilityPopup::ShowProbabilityPopup(type);
}

// Feeds the chips to the effect popup that PaidDrawAsync opened, or opens one that starts with
// them. An empty result is ignored, so it never reaches an open popup.
void GachaUI::OnGachaResult(EGachaType type, const ChipList& chips) {
  if (chips.empty()) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* effect = dynamic_cast<GachaEffectPopup*>(ui->IsOpened<GachaEffectPopup>())) effect->Initialize(chips);
  else ui->Show<GachaEffectPopup>({type, chips});
}

engine::Task<> GachaUI::RebuildLayoutAsync() {
  // Waits a frame so that the texts set by Initialize are in place before the sizes are computed.
  co_await engine::NextFrame();
  if (IsDestroyed()) co_return;
  for (engine::RectTransform* box : {_rareGuaranteedBox.Get(), _epicGuaranteedBox.Get(), _relicGuaranteedBox.Get()}) {
    if (box == nullptr) continue;
    for (int32_t i = 0; i < box->childCount(); ++i) {
      engine::Transform* child = box->GetChild(i);
      // Rebuilds from the inside out: grandchildren, children, the box, and at last the whole
      // section. An outer layout takes its size from the inner ones, so the reverse order would
      // measure old sizes.
      for (int32_t j = 0; j < child->childCount(); ++j)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(child->GetChild(j))) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
      if (auto* rect = dynamic_cast<engine::RectTransform*>(child)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
  }
  if (auto* self = gameObject()->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(self);
}

}  // namespace game
