/*
 * Fills the rank-up popup from one skin row and runs the paid rank-up behind its confirm button.
 * Opening stores the row, looks up the managers and binds the buttons, then draws everything in
 * one pass, which ends by deciding whether confirm can be pressed. Confirming starts a coroutine
 * that blocks further presses, awaits the payment and then either hides the popup or works out the
 * button state again. The manager lookups may yield null, so the pointers are checked before use.
 */
#include "game/meta/skins/ui/UnitSkinRankUpPopupUI.h"

#include <any>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/CostUIComponent.h"

namespace game {

void UnitSkinRankUpPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void UnitSkinRankUpPopupUI::OnDestroy() {
  // The handlers capture this as a raw pointer, so they come off the buttons before the popup goes
  // away.
  for (engine::Button* button : {_confirmButton.Get(), _closeButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void UnitSkinRankUpPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (param.empty()) return;
  // Cleared first so that a parameter of another type cannot leave the row of an earlier opening
  // in place: the pointer form of any_cast yields null on a mismatch instead of throwing.
  _currentSkinData = nullptr;
  if (const auto* row = std::any_cast<std::shared_ptr<const UnitSkinDataSO>>(&param[0])) _currentSkinData = *row;
  _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  if (engine::Button* confirm = _confirmButton.Get()) {
    // Handlers are added anew on each opening with a parameter, so the earlier ones go first;
    // otherwise a second opening would leave two rank-up handlers on one tap.
    confirm->onClick.RemoveAll(this);
    confirm->onClick.Add(this, [this] { RankUpAsync().Forget(); });
  }
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) {
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, [this] {
        if (_uiManager != nullptr) _uiManager->Hide<UnitSkinRankUpPopupUI>();
      });
    }
  UpdateDisplay();
}

void UnitSkinRankUpPopupUI::UpdateDisplay() {
  if (!_currentSkinData || _unitSkinManager == nullptr) return;
  const UnitSkinDataSO& row = *_currentSkinData;
  const int32_t current = _unitSkinManager->GetUnlockedSkinRank(row.unitSkinId);
  UnitSkinRow next = _unitSkinManager->GetNextSkinData(row.unitSkinId);
  if (!next) {
    RLog::LogError(engine::Format("nextRankData is null. currentRank={0}, nextRank={1}", current, current + 1));
    return;
  }
  if (engine::Image* icon = skinIcon.Get()) icon->SetSprite(ResourceUtility::GetUnitSkinIcon(row.unitSkinId));
  // The frame follows the rarity of the first cost currency. When the currency or its sprite
  // cannot be found, the frame keeps what it shows.
  if (engine::Image* frame = skinBGImage.Get(); frame != nullptr && _currencyManager != nullptr)
    if (auto currency = _currencyManager->GetCurrencyData(row.costType1))
      if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(currency->rarity))) frame->SetSprite(sprite);
  const std::string race = TextUtility::GetRaceTypeName(row.effectType2);
  // Both columns share these two formats, so current and next differ only in the number put in;
  // the race name is taken from the picked row for both.
  auto critical = [](float value) { return LocalizationManager::GetLocalizedTextFormat("critical_damage_format", value); };
  auto raceBonus = [&race](float value) { return LocalizationManager::GetLocalizedTextFormat("unitskin_effect", race, value); };
  if (engine::Text* text = _currentEffectValue1Text.Get()) text->SetText(critical(row.effectValue1));
  if (engine::Text* text = _currentEffectValue2Text.Get()) text->SetText(raceBonus(row.effectValue2));
  if (engine::Text* text = _nextEffectValue1Text.Get()) text->SetText(critical(next->effectValue1));
  if (engine::Text* text = _nextEffectValue2Text.Get()) text->SetText(raceBonus(next->effectValue2));
  // The star counts come from the manager's unlocked rank: at rank 2 the two rows are given 2 and
  // 3.
  SkinScreenShared::DrawStarImages(_currentRankImages, current, starFilledSprite, starEmptySprite);
  SkinScreenShared::DrawStarImages(_nextRankImages, current + 1, starFilledSprite, starEmptySprite);
  for (engine::Image* icon : {currentSkillIcon.Get(), nextSkillIcon.Get()})
    if (icon != nullptr) icon->SetSprite(ResourceUtility::GetUnitSkinIcon(row.unitSkinId));
  if (engine::Text* text = currentSkillLevelText.Get()) text->SetText(engine::Format("Lv. {0}", row.skinRank));
  if (engine::Text* text = nextSkillLevelText.Get()) text->SetText(engine::Format("Lv. {0}", row.skinRank + 1));
  ECurrencyType type1 = ECurrencyType::None, type2 = ECurrencyType::None;
  int32_t amount1 = 0, amount2 = 0;
  if (_currencyManager != nullptr && _unitSkinManager->TryGetRankUpCosts(row.unitSkinId, type1, amount1, type2, amount2)) {
    if (CostUIComponent* cost = skinCostComponent.Get()) {
      auto data = _currencyManager->GetCurrencyData(type1);
      cost->InitializeCost(data.get(), amount1, _currencyManager->GetCurrency(type1), true);
    }
    // A second currency with amount 0, or type None with whatever amount, hides the container and
    // leaves its cost widget unfilled.
    const bool material = type2 != ECurrencyType::None && amount2 >= 1;
    if (engine::GameObject* container = materialCostContainer.Get()) container->SetActive(material);
    if (CostUIComponent* cost = materialCostComponent.Get(); cost != nullptr && material) {
      auto data = _currencyManager->GetCurrencyData(type2);
      cost->InitializeCost(data.get(), amount2, _currencyManager->GetCurrency(type2), true);
    }
  }
  RefreshConfirmState();
}

void UnitSkinRankUpPopupUI::RefreshConfirmState() {
  // The null checks stand first because the skin id is read through the row; with the row or the
  // manager missing, the button is off.
  if (engine::Button* confirm = _confirmButton.Get())
    confirm->SetInteractable(_currentSkinData && _unitSkinManager != nullptr && _unitSkinManager->CanRankUpSkin(_currentSkinData->unitSkinId));
}

engine::Task<> UnitSkinRankUpPopupUI::RankUpAsync() {
  if (!_currentSkinData || _unitSkinManager == nullptr || _currencyManager == nullptr) co_return;
  // Switched off before the await so that a second tap cannot start another payment while the
  // first is running.
  if (engine::Button* confirm = _confirmButton.Get()) confirm->SetInteractable(false);
  const bool done = co_await SkinScreenShared::PayRankUpByTextIdAsync(*_unitSkinManager, *_currencyManager, _currentSkinData->unitSkinId);
  // The popup may have been destroyed during the await, so no member is touched until this check
  // passes.
  if (!engine::IsAlive(this)) co_return;
  // An unsuccessful payment keeps the popup open, and the button disabled above gets its state
  // back from the manager's answer.
  if (done && _uiManager != nullptr) _uiManager->Hide<UnitSkinRankUpPopupUI>();
  else RefreshConfirmState();
}

}  // namespace game
