#include "game/meta/vordan/ui/VordanSkinRankUpPopupUI.h"

#include <any>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/CostUIComponent.h"

namespace game {

void VordanSkinRankUpPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void VordanSkinRankUpPopupUI::OnDestroy() {
  for (engine::Button* button : {_confirmButton.Get(), _closeButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void VordanSkinRankUpPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (param.empty()) return;
  _currentSkinData = nullptr;
  if (const auto* row = std::any_cast<std::shared_ptr<const VordanSkinDataSO>>(&param[0])) _currentSkinData = *row;
  _vordanSkinManager = FindManagerQuietly<VordanSkinManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  if (engine::Button* confirm = _confirmButton.Get()) {
    confirm->onClick.RemoveAll(this);
    confirm->onClick.Add(this, [this] { RankUpAsync().Forget(); });
  }
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) {
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, [this] {
        if (_uiManager != nullptr) _uiManager->Hide<VordanSkinRankUpPopupUI>();
      });
    }
  UpdateDisplay();
}

void VordanSkinRankUpPopupUI::UpdateDisplay() {
  if (!_currentSkinData || _vordanSkinManager == nullptr) return;
  const VordanSkinDataSO& row = *_currentSkinData;
  const int32_t current = _vordanSkinManager->GetCurrentUnlockedRank(row.skinId);
  VordanSkinRow next = _vordanSkinManager->GetNextSkinData(row.skinId);
  if (!next) {
    RLog::LogError(engine::Format("nextRankData is null. currentRank={0}, nextRank={1}", current, current + 1));
    return;
  }
  if (engine::Image* icon = skinIcon.Get()) icon->SetSprite(ResourceUtility::GetVordanSkinIcon(row.skinId));
  if (engine::Image* frame = _skinRarityBackground.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePathForIconList(row.rarity))) frame->SetSprite(sprite);
  auto health = [](float value) { return LocalizationManager::GetLocalizedTextFormat("vordan_maxhp_format", value); };
  if (engine::Text* text = _currentEffectValueText.Get()) text->SetText(health(row.addMaxHp));
  if (engine::Text* text = _currentSkillValueText.Get()) text->SetText(_vordanSkinManager->GetEffectDescription(&row));
  if (engine::Text* text = _nextEffectValueText.Get()) text->SetText(health(next->addMaxHp));
  if (engine::Text* text = _nextSkillValueText.Get()) text->SetText(_vordanSkinManager->GetEffectDescription(next.get()));
  SkinScreenShared::DrawStarImages(_currentRankImages, current, starFilledSprite, starEmptySprite);
  SkinScreenShared::DrawStarImages(_nextRankImages, current + 1, starFilledSprite, starEmptySprite);
  for (engine::Image* icon : {currentSkillIcon.Get(), nextSkillIcon.Get()})
    if (icon != nullptr) icon->SetSprite(ResourceUtility::GetVordanSkinSkillIcon(row.skinId));
  if (engine::Text* text = currentSkillLevelText.Get()) text->SetText(engine::Format("Lv. {0}", row.rank));
  if (engine::Text* text = nextSkillLevelText.Get()) text->SetText(engine::Format("Lv. {0}", row.rank + 1));
  ECurrencyType type1, type2;
  int32_t amount1 = 0, amount2 = 0;
  if (_currencyManager != nullptr && _vordanSkinManager->TryGetRankUpCosts(row.skinId, type1, amount1, type2, amount2)) {
    const std::pair<CostUIComponent*, std::pair<ECurrencyType, int32_t>> slots[] = {
        {skinCostComponent.Get(), {type1, amount1}}, {materialCostComponent.Get(), {type2, amount2}}};
    for (const auto& [cost, price] : slots)
      if (cost != nullptr) {
        auto data = _currencyManager->GetCurrencyData(price.first);
        cost->InitializeCost(data.get(), price.second, _currencyManager->GetCurrency(price.first), true);
      }
    for (engine::GameObject* container : {skinCostContainer.Get(), materialCostContainer.Get()})
      if (container != nullptr) container->SetActive(true);
  }
  RefreshConfirmState();
}

void VordanSkinRankUpPopupUI::RefreshConfirmState() {
  if (engine::Button* confirm = _confirmButton.Get())
    confirm->SetInteractable(_currentSkinData && _vordanSkinManager != nullptr && _vordanSkinManager->CanRankUpSkin(_currentSkinData->skinId));
}

engine::Task<> VordanSkinRankUpPopupUI::RankUpAsync() {
  if (!_currentSkinData || _vordanSkinManager == nullptr || _currencyManager == nullptr) co_return;
  if (engine::Button* confirm = _confirmButton.Get()) confirm->SetInteractable(false);
  const bool done = co_await SkinScreenShared::PayRankUpByTextIdAsync(*_vordanSkinManager, *_currencyManager, _currentSkinData->skinId);
  if (!engine::IsAlive(this)) co_return;
  if (done && _uiManager != nullptr) _uiManager->Hide<VordanSkinRankUpPopupUI>();
  else RefreshConfirmState();
}

}  // namespace game
