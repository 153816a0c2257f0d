/*
 * Fills and closes the popup that lists the draw rates of one Ark gacha. Opening stores the gacha
 * type and fetches its configuration row through ArkManager, and Refresh writes the title and the
 * rates from those two fields. Both close buttons lead to Close, which hides the popup through
 * UIManager.
 */
#include "game/modes/ark/ui/gacha/ArkGachaRatePopup.h"

#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/UIParamValues.h"

namespace game {

namespace {

void ArkGachaRateBind(const engine::Ref<engine::Button>& ref, ArkGachaRatePopup* owner) {
  engine::Button* button = ref.Get();
  if (button == nullptr) return;
  // Opened binds again at each opening, so the owner's earlier handler goes first; otherwise one
  // click would run Close several times.
  button->onClick.RemoveAll(owner);
  button->onClick.Add(owner, [owner] { owner->Close(); });
}

void ArkGachaRateSet(const engine::Ref<engine::Text>& ref, int32_t weight) {
  if (engine::Text* text = ref.Get()) text->SetText(ArkGachaRatePopup::FormatRate(weight));
}

}  // namespace

// The weight is printed as a whole percentage and isn't divided by the sum of the weights: 12
// gives "12.00%".
std::string ArkGachaRatePopup::FormatRate(int32_t weight) { return engine::Format("{0}.00%", weight); }

void ArkGachaRatePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void ArkGachaRatePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  ArkGachaRateBind(_closeButton, this);
  ArkGachaRateBind(_backgroundCloseButton, this);
  if (const auto* type = UIParamAt<ArkGachaType>(param, 0)) {
    _gachaType = *type;
    // Cleared before the lookup, so without an ArkManager the row can't belong to another type
    // than the title.
    _arkGachaConfigData = nullptr;
    if (ArkManager* ark = FindManagerQuietly<ArkManager>())
      _arkGachaConfigData = ark->GetArkGachaConfigs(_gachaType == ArkGachaType::Normal ? 0 : 1);
  }
  Refresh();
}

void ArkGachaRatePopup::Refresh() {
  if (engine::Text* title = _titleText.Get())
    title->SetText(LocalizationManager::GetLocalizedText(_gachaType == ArkGachaType::Normal
                                                             ? "ark_normal_gacha_rate_popup_title"
                                                             : "ark_special_gacha_rate_popup_title"));
  // The title needs no row, so it is set before this exit; the rate texts then keep what they
  // show.
  if (!_arkGachaConfigData) return;
  const ArkGachaConfigDataSO& config = *_arkGachaConfigData;
  ArkGachaRateSet(_normalRateText, config.commonWeight);
  ArkGachaRateSet(_chainRateText, config.chainWeight);
  ArkGachaRateSet(_comboRateText, config.comboWeight);
  ArkGachaRateSet(_promotionRateText, config.promotionWeight);
  ArkGachaRateSet(_moduleRateText, config.moduleWeight);
}

void ArkGachaRatePopup::Close() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
