/*
 * Shows what one more level of attack or health brings and sells it for gold or gems. Opening the
 * popup fixes the mode first, then binds the buttons and fills in the numbers; the mode decides
 * which level is read, which price is asked and which stat is raised. Both purchase buttons end in
 * `Purchase`, which refreshes the same numbers afterwards. The running count-up tweens are kept in
 * a map with one entry per text, so they can be replaced on a refresh and stopped on closing.
 */
#include "game/modes/ark/ui/ArkUpgradePopup.h"

#include <cmath>
#include <cstdlib>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/UIParamValues.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void ArkUpgradePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void ArkUpgradePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  const bool* mode = UIParamAt<bool>(param, 0);
  // Must be set before `Setup`, which already reads levels and prices by mode. A null result of
  // the lookup selects attack mode.
  _isAtkMode = mode == nullptr || *mode;
  Setup();
}

void ArkUpgradePopup::Closed(const UIParams& param) {
  // Stopped before the base class closes the popup, so that no count-up goes on writing into its
  // texts.
  StopNumberAnimations();
  UIBase::Closed(param);
}

// Runs on every opening. `bind` therefore drops this popup's old handlers first; otherwise a
// second opening would make one tap buy twice.
void ArkUpgradePopup::Setup() {
  auto bind = [this](const engine::Ref<engine::Button>& ref, std::function<void()> handler) {
    if (engine::Button* button = ref.Get()) {
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, std::move(handler));
    }
  };
  auto close = [] {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<ArkUpgradePopup>();
  };
  bind(_closeButton, close);
  bind(_backgroundCloseButton, close);
  bind(_normalPurchaseButton, [this] { OnClickNormalPurchaseButton(); });
  bind(_specialPurchaseButton, [this] { OnClickSpecialPurchaseButton(); });
  if (RedDotComponent* badge = _normalButtonRedDot.Get()) badge->SetNodeID("Lobby.Ark.NormalUpgrade");
  if (RedDotComponent* badge = _specialButtonRedDot.Get()) badge->SetNodeID("Lobby.Ark.SpecialUpgrade");
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckArkUpgradeAvailability();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  CurrencyManager* currencies = FindManagerQuietly<CurrencyManager>();
  if (TopCurrencyBoxComponent* box = _topCurrencyBox.Get(); box != nullptr && ark != nullptr && currencies != nullptr) {
    box->Initialize({ECurrencyType::ArkGold, ECurrencyType::ArkGem}, currencies, true);
  }
  UpdateUpgradeInfo();
}

// Reads everything afresh from the manager, so it must run after a level change to show it.
// Without a manager the texts stay as they are.
void ArkUpgradePopup::UpdateUpgradeInfo() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  const int32_t level = _isAtkMode ? ark->GetCurrentAtkTotalLevel() : ark->GetCurrentHpTotalLevel();
  if (engine::Text* text = _beforeLevelText.Get()) text->SetText(std::to_string(level));
  if (engine::Text* text = _beforeAttackText.Get()) text->SetText(engine::Format("{0:F0}", ark->GetArkBaseAttackPower()));
  if (engine::Text* text = _beforeHealthText.Get()) text->SetText(engine::Format("{0:F0}", ark->GetArkVordanHP()));
  CountTo(_afterLevelText, static_cast<float>(level + 1));
  // In attack mode at level 5 with no module bonus this counts to 20 × 5 + 100 = 200, beside a
  // level text counting to 6.
  CountTo(_afterAttackText, 20.0f * static_cast<float>(level) + 100.0f + ark->GetModuleAttackBonus());
  CountTo(_afterHealthText, 20.0f * static_cast<float>(level) + 1000.0f + ark->GetModuleHealthBonus());
  const std::pair<engine::Button*, bool> prices[] = {{_normalPurchaseButton.Get(), false}, {_specialPurchaseButton.Get(), true}};
  for (const auto& [button, premium] : prices) {
    if (button == nullptr) continue;
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true))
      label->SetText(std::to_string(ark->GetUpgradeCost(_isAtkMode, premium)));
    // The buttons stay tappable when the currency is short, because that tap opens the currency's
    // detail.
    button->SetInteractable(true);
  }
}

// Animates a text from the number it currently shows to the target, and registers the tween under
// that text.
void ArkUpgradePopup::CountTo(const engine::Ref<engine::Text>& ref, float target) {
  engine::Text* text = ref.Get();
  if (text == nullptr) return;
  // An older tween on the same text is killed first, since two would write to it in turn. Its last
  // number stays in the text, so a quick second purchase counts on from there.
  if (auto running = _textTweens.find(text); running != _textTweens.end()) {
    if (running->second) running->second->Kill();
    _textTweens.erase(running);
  }
  char* end = nullptr;
  const std::string& shown = text->text();
  float from = std::strtof(shown.c_str(), &end);
  // A text that is empty or does not start with a number has no starting point; it begins at the
  // target and shows no counting.
  if (shown.empty() || end == shown.c_str()) from = target;
  // The setter holds a weak reference and checks it on each step, so it skips the write once the
  // text is gone. The shared `value` gives getter and setter one number that outlives this call.
  engine::Ref<engine::Text> weak(text);
  auto value = std::make_shared<float>(from);
  auto tween = engine::Tweens::To<float>([value] { return *value; },
                                         [value, weak](const float& v) {
                                           *value = v;
                                           if (engine::Text* t = weak.Get()) t->SetText(engine::Format("{0:0}", v));
                                         },
                                         target, NUMBER_ANIMATION_DURATION);
  // Puts the start value on screen at once, in the same whole-number format as the steps.
  text->SetText(engine::Format("{0:0}", from));
  engine::Tweens::Link(*tween, text->gameObject());
  _textTweens[text] = tween;
}

void ArkUpgradePopup::StopNumberAnimations() {
  for (auto& [text, tween] : _textTweens)
    if (tween) tween->Kill();
  _textTweens.clear();
}

void ArkUpgradePopup::OnClickNormalPurchaseButton() { Purchase(false); }

void ArkUpgradePopup::OnClickSpecialPurchaseButton() { Purchase(true); }

// Nothing is raised unless the payment succeeds. The refresh comes after `UpgradeStat`, so that it
// reads the new level and the next price.
void ArkUpgradePopup::Purchase(bool isPremium) {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  const ECurrencyType currency = isPremium ? ECurrencyType::ArkGem : ECurrencyType::ArkGold;
  const int32_t price = ark->GetUpgradeCost(_isAtkMode, isPremium);
  const int32_t held = ark->GetCurrency(currency);
  // Holding exactly the price is enough. With a price of 300, holding 299 opens the detail with
  // 299 and 300, and nothing is spent.
  if (held < price) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ItemDetailPopupUI>({currency, held, price});
    return;
  }
  if (!ark->SpendCurrency(currency, price)) return;
  ark->UpgradeStat(_isAtkMode, isPremium);
  UpdateUpgradeInfo();
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_upgrade"));
  // Both the currency and the level have just changed, so the upgrade badges are checked again.
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckArkUpgradeAvailability();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(ArkStatUpgradedMessage::Instance());
}

}  // namespace game
