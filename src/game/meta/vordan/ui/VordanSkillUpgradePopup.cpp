/*
 * Shows one skill's current and next level, effect and price, and buys the next level. Opened
 * takes the skill from the first parameter, finds the managers, draws through RefreshUI and scales
 * the panel in. A tap on the upgrade button runs UpgradeAsync, which waits for the skill manager,
 * pulses the next-level text and redraws both the popup and the Vordan screen if that is open.
 * Closing shrinks the panel before hiding it. _isUpgrading and _isClosing keep a second tap from
 * starting either flow twice, and both coroutines hold a Ref to the popup because it may be gone
 * when they resume.
 */
#include "game/meta/vordan/ui/VordanSkillUpgradePopup.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/meta/vordan/ui/VordanSkillItemUI.h"
#include "game/meta/vordan/ui/VordanUpgradeUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

namespace {

// Keeps the six colour digits and drops the alpha, as the "<color=#...>" tags below are written
// with RGB only.
std::string RgbHex(const engine::Color& color) { return color.ToHex().substr(0, 6); }

}  // namespace

std::string VordanSkillUpgradePopup::TableText(std::string_view key) {
  return LocalizationManager::GetLocalizedText(LocalizationManager::DEFAULT_TABLE, key);
}

void VordanSkillUpgradePopup::OnCreate() {
  UIBase::OnCreate();
  // On the Vordan screen's layer (the sub-screen layer of the headquarter hub), above it.
  uiPosition = eUIPosition::SubUI;
  uiOptions.isDestroyOnHide = true;
  if (engine::Button* upgrade = _upgradeButton.Get()) upgrade->onClick.Add(this, [this] { OnUpgradeButtonClicked(); });
  if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, [this] { OnCloseButtonClicked(); });
  if (engine::Button* background = _backgroundButton.Get())
    background->onClick.Add(this, [this] { OnCloseButtonClicked(); });
}

void VordanSkillUpgradePopup::OnDestroy() {
  // The cost icon is in this list although OnCreate does not wire it: RefreshUI adds its handler.
  for (engine::Button* button : {_upgradeButton.Get(), _closeButton.Get(), _backgroundButton.Get(), _costCurrencyIcon.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
  if (engine::Transform* root = AnimationRoot()) engine::Tweens::Kill(root);
}

// Opening, closing and cleanup all get their target here, so they act on the same transform, the
// popup's own when no separate root is set.
engine::Transform* VordanSkillUpgradePopup::AnimationRoot() {
  if (engine::Transform* root = _animationRoot.Get()) return root;
  return transform();
}

void VordanSkillUpgradePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Cleared on each opening; left set, it would make OnCloseButtonClicked ignore every tap.
  _isClosing = false;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a missing
  // parameter and one of another type both end in the error branch. The value must be stored as
  // EVordanSkillType itself; a plain int does not match.
  const EVordanSkillType* skill = param.empty() ? nullptr : std::any_cast<EVordanSkillType>(&param.front());
  if (skill == nullptr) {
    RLog::LogError("[VordanSkillUpgradePopup] 스킬 타입이 전달되지 않았습니다.");
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
    return;
  }
  _currentSkillType = *skill;
  if (engine::Button* upgrade = _upgradeButton.Get())
    _upgradeButtonRedDot = RedDotComponent::BindFirstOrNew(upgrade->gameObject(), VordanSkillItemUI::RedDotNodeOf(*skill));
  _vordanSkillManager = FindManagerQuietly<VordanSkillManager>();
  // A missing manager is logged but does not stop the opening: RefreshUI draws nothing without the
  // skill manager, and without the wallet it counts the held amount as 0.
  if (_vordanSkillManager == nullptr) RLog::LogError("[VordanSkillUpgradePopup] VordanSkillManager를 찾을 수 없습니다.");
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_currencyManager == nullptr) RLog::LogError("[VordanSkillUpgradePopup] CurrencyManager를 찾을 수 없습니다.");
  RefreshUI();
  if (engine::Transform* root = AnimationRoot()) {
    // Ends any tween still running on the root before the scale is reset to zero, so two tweens do
    // not drive it at once. Unscaled time lets the popup open while the game's time is stopped.
    engine::Tweens::Kill(root);
    root->SetLocalScale({0.0f, 0.0f});
    engine::Tweens::Scale(root, 1.0f, OPEN_SECONDS)->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Unscaled);
  }
}

void VordanSkillUpgradePopup::Closed(const UIParams& param) {
  // The success pulse has the popup itself as its target, while the opening and closing tweens run
  // on the root; each needs its own Kill.
  engine::Tweens::Kill(this);
  if (engine::Transform* root = AnimationRoot()) engine::Tweens::Kill(root);
  if (engine::Text* next = _nextLevelText.Get()) engine::Tweens::Kill(next->transform());
  UIBase::Closed(param);
}

// An empty text changes only the button's state and keeps its label, which UpgradeAsync uses when
// it blocks the button at the start of a purchase.
void VordanSkillUpgradePopup::SetUpgradeButtonState(bool interactable, const std::string& text) {
  engine::Button* button = _upgradeButton.Get();
  if (button == nullptr) return;
  button->SetInteractable(interactable);
  if (text.empty()) return;
  if (auto* label = button->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

void VordanSkillUpgradePopup::RefreshUI() {
  VordanSkillManager* skills = _vordanSkillManager;
  if (skills == nullptr) return;
  const int32_t level = skills->GetSkillLevel(_currentSkillType);
  VordanSkillManager::UpgradeRow next = skills->GetNextUpgradeRequirement(_currentSkillType);
  // A null requirement marks the last level; next must not be dereferenced while this is true.
  const bool atTop = next == nullptr;
  if (engine::Text* current = _currentLevelText.Get())
    current->SetText(LocalizationManager::GetLocalizedTextFormat("level_format", level));
  if (engine::Text* nextText = _nextLevelText.Get())
    nextText->SetText(atTop ? TableText("max_level") : LocalizationManager::GetLocalizedTextFormat("level_format", level + 1));

  VordanSkillManager::SkillRow row = skills->GetSkillSystemData(_currentSkillType);
  if (engine::Text* description = _skillDescriptionText.Get(); description != nullptr && row) {
    const float effect = skills->GetSkillEffectValue(_currentSkillType);
    // Values are shown without decimals. An effect of 10 with 12 to follow reads "10 >> 12" in the
    // change colour; at the last level only "10" is shown, uncoloured.
    const std::string value =
        atTop ? engine::Format("{0:F0}", effect)
              : engine::Format("<color=#{0}>{1:F0} >> {2:F0}</color>", RgbHex(_valueChangeColor), effect,
                               skills->GetNextSkillEffectValue(_currentSkillType));
    // Fetched unformatted so that "{0}" is still there to replace. The search goes on behind each
    // inserted value, so inserted text is never searched again.
    std::string text = LocalizationManager::GetLocalizedText(row->skillDescription);
    // A plain replacement, not a format: the description may hold other braces.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
      text.replace(at, 3, value);
    description->SetText(text);
  }
  if (engine::Text* bonus = _healthBonusText.Get()) {
    // The sum of 1 to level: level 3 gives (3 + 9) / 2 = 6, level 4 gives (4 + 16) / 2 = 10. The
    // sum in brackets is even for every level, so halving leaves no fraction.
    const float share = static_cast<float>(level + level * level) / 2.0f;
    bonus->SetText(LocalizationManager::GetLocalizedTextFormat("vordan_health_bonus", share));
  }

  // Has to return before the price part, which reads next.
  if (atTop) {
    SetUpgradeButtonState(false, TableText("max_level"));
    if (engine::Text* cost = _costText.Get()) cost->SetText(TableText("max_level"));
    return;
  }
  CurrencyManager* wallet = _currencyManager;
  if (engine::Button* icon = _costCurrencyIcon.Get(); icon != nullptr && wallet != nullptr) {
    auto data = wallet->GetCurrencyData(next->costType);
    // Without an icon path or a loadable sprite the icon keeps the picture it has.
    if (data && !data->iconPath.empty())
      if (auto* image = icon->GetComponent<engine::Image>())
        if (auto sprite = ResourceUtility::LoadSprite(data->iconPath)) {
          image->SetSprite(sprite);
          ResourceUtility::ApplyCurrencyIconScale(image, data.get());
        }
  }
  const ECurrencyType costType = next->costType;
  const int32_t held = wallet != nullptr ? wallet->GetCurrency(costType) : 0;
  const int32_t cost = next->costValue;
  if (engine::Button* icon = _costCurrencyIcon.Get()) {
    // RefreshUI runs again after each purchase attempt, so the old handler goes first; otherwise
    // one tap would open several detail popups.
    icon->onClick.RemoveAll(this);
    // The currency is captured by value because next is local to this refresh; the amount is read
    // at the tap, so it is current even if the wallet changed since the last redraw.
    icon->onClick.Add(this, [this, costType] {
      const int32_t owned = _currencyManager != nullptr ? _currencyManager->GetCurrency(costType) : 0;
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ItemDetailPopupUI>({costType, owned});
    });
  }
  if (engine::Text* costText = _costText.Get()) {
    // Only the held amount is coloured: with 50 held and a cost of 80, "50" takes the insufficient
    // colour and "/80" keeps the label's own, set to white below.
    costText->SetText(engine::Format("<color=#{0}>{1}</color>/{2}",
                                     RgbHex(held < cost ? _insufficientColor : _sufficientColor), held, cost));
    costText->SetColor(engine::Color::White());
  }
  // Holding exactly the cost is enough. A running upgrade keeps the button disabled whatever the
  // wallet holds.
  const bool canPay = held >= cost && !_isUpgrading;
  SetUpgradeButtonState(canPay, LocalizationManager::GetLocalizedText(canPay ? "ui_enhance" : "insufficient_currency"));
}

void VordanSkillUpgradePopup::OnUpgradeButtonClicked() { UpgradeAsync().Forget(); }

engine::Task<> VordanSkillUpgradePopup::UpgradeAsync() {
  if (_isUpgrading || _vordanSkillManager == nullptr) co_return;
  engine::Ref<VordanSkillUpgradePopup> self(this);
  _isUpgrading = true;
  SetUpgradeButtonState(false, "");
  // The exception is kept and logged after the block, so a refused, a failed and a successful
  // upgrade all reach the same reset at the end.
  std::exception_ptr failure;
  try {
    const bool upgraded = co_await _vordanSkillManager->TryUpgradeSkillAsync(_currentSkillType);
    if (!upgraded) {
      ToastManager::ShowToast(TableText("skill_upgrade_failed"), 0.1f);
    } else if (self) {
      co_await PlaySuccessAnimationAsync();
      // The pulse is a second wait, so the popup is checked again; the screen behind it is
      // refreshed and the toast shown even if the popup went away meanwhile.
      if (self) RefreshUI();
      if (UIManager* ui = FindManagerQuietly<UIManager>())
        if (auto* screen = dynamic_cast<VordanUpgradeUI*>(ui->IsOpened<VordanUpgradeUI>())) screen->RefreshUI();
      ToastManager::ShowToast(TableText("skill_upgrade_complete"), 0.1f);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[VordanSkillUpgradePopup] 강화 중 오류 발생: " + RLog::MessageOf(failure));
  // Members may be touched only after this check.
  if (!self) co_return;
  // Must be cleared before RefreshUI, which would otherwise leave the button disabled.
  _isUpgrading = false;
  RefreshUI();
}

// Grows the next-level text to 1.3 and back within 0.4 seconds and returns when that is over, or
// at once without the text.
engine::Task<> VordanSkillUpgradePopup::PlaySuccessAnimationAsync() {
  engine::Text* next = _nextLevelText.Get();
  if (next == nullptr) co_return;
  engine::Transform* t = next->transform();
  engine::Tweens::Kill(t);
  auto pulse = engine::Tweens::Sequence();
  pulse->Append(engine::Tweens::Scale(t, 1.3f, 0.2f));
  pulse->Append(engine::Tweens::Scale(t, 1.0f, 0.2f));
  // Lets Closed stop the pulse through Kill(this).
  pulse->SetTarget(this);
  co_await engine::Tweens::WaitForCompletion(pulse);
}

void VordanSkillUpgradePopup::OnCloseButtonClicked() {
  // The close button and the background both come here; a second tap during the shrink is ignored.
  if (_isClosing) return;
  CloseAsync().Forget();
}

engine::Task<> VordanSkillUpgradePopup::CloseAsync() {
  engine::Ref<VordanSkillUpgradePopup> self(this);
  _isClosing = true;
  if (engine::Transform* root = AnimationRoot()) {
    // Stops an opening tween that may still be growing the same root.
    engine::Tweens::Kill(root);
    auto shrink = engine::Tweens::Scale(root, 0.0f, CLOSE_SECONDS);
    shrink->SetEase(engine::Ease::InBack).SetUpdate(engine::TweenTime::Unscaled);
    co_await engine::Tweens::WaitForCompletion(shrink);
  }
  // The popup may have been destroyed during the shrink, so it is checked before it is passed to
  // Hide.
  if (!self) co_return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
