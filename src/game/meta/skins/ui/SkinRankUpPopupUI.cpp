/*
 * Runs the rank-up dialog for one skin, with the family's frame and effect drawing left to virtual
 * methods. Opened resolves the row, the source and the managers before it binds the buttons and
 * calls UpdateDisplay, which draws both ranks, the costs and the confirm state. Confirm starts
 * RankUpAsync, which pays through SkinScreenShared and then hides the popup or works out the
 * button's state again. The source and manager pointers are fetched on opening and may be null, so
 * the steps check them first.
 */
#include "game/meta/skins/ui/SkinRankUpPopupUI.h"

#include <typeinfo>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/CostUIComponent.h"

namespace game {

void SkinRankUpPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void SkinRankUpPopupUI::OnDestroy() {
  for (engine::Button* button : {_confirmButton.Get(), _closeButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void SkinRankUpPopupUI::HideSelf() {
  // typeid of the dereferenced pointer yields the object's dynamic type, so the derived family
  // popup is hidden and not this base.
  if (_uiManager != nullptr) _uiManager->Hide(typeid(*this));
}

void SkinRankUpPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (param.empty()) return;
  _currentSkinData = RowFromParam(param[0]);
  _source = Source();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  if (engine::Button* confirm = _confirmButton.Get()) {
    // Opened runs each time the popup is shown. Without this removal a second opening would leave
    // two confirm listeners, and one tap would start two rank-ups.
    confirm->onClick.RemoveAll(this);
    confirm->onClick.Add(this, [this] { RankUpAsync().Forget(); });
  }
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) {
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, [this] { HideSelf(); });
    }
  UpdateDisplay();
}

void SkinRankUpPopupUI::UpdateDisplay() {
  if (!_currentSkinData || _source == nullptr) return;
  const SkinSourceRow& row = _currentSkinData;
  const int32_t current = _source->UnlockedRank(row.textId);
  const SkinSourceRow next = _source->NextRank(row.textId);
  // With no rank above the current one there is nothing to compare, so it stops before drawing.
  if (!next) {
    RLog::LogError(engine::Format("nextRankData is null. currentRank={0}, nextRank={1}", current, current + 1));
    return;
  }
  if (engine::Image* icon = skinIcon.Get()) icon->SetSprite(_source->IconSprite(row.textId));
  DrawFrame(row);
  DrawEffects(row, next);
  // At an unlocked rank of 2 the left row lights two stars and the right row three.
  SkinScreenShared::DrawStarImages(_currentRankImages, current, starFilledSprite, starEmptySprite);
  SkinScreenShared::DrawStarImages(_nextRankImages, current + 1, starFilledSprite, starEmptySprite);
  for (engine::Image* icon : {currentSkillIcon.Get(), nextSkillIcon.Get()})
    if (icon != nullptr) icon->SetSprite(_source->SkillIconSprite(row.textId));
  if (engine::Text* text = currentSkillLevelText.Get()) text->SetText(engine::Format("Lv. {0}", row.rank));
  if (engine::Text* text = nextSkillLevelText.Get()) text->SetText(engine::Format("Lv. {0}", row.rank + 1));
  FillCosts(row);
  RefreshConfirmState();
}

void SkinRankUpPopupUI::FillCosts(const SkinSourceRow& row) {
  ECurrencyType type1 = ECurrencyType::None, type2 = ECurrencyType::None;
  int32_t amount1 = 0, amount2 = 0;
  // _source is used here without a check; UpdateDisplay has already returned when it is null.
  if (_currencyManager == nullptr || !_source->TryGetRankUpCosts(row.textId, type1, amount1, type2, amount2)) return;
  auto fill = [this](CostUIComponent* cost, ECurrencyType type, int32_t amount) {
    if (cost == nullptr) return;
    auto data = _currencyManager->GetCurrencyData(type);
    cost->InitializeCost(data.get(), amount, _currencyManager->GetCurrency(type), true);
  };
  fill(skinCostComponent.Get(), type1, amount1);
  // A second cost with a set type but amount 0 hides the material slot, unless the family shows
  // both slots.
  const bool material = ShowsBothCosts() || (type2 != ECurrencyType::None && amount2 >= 1);
  if (engine::GameObject* container = materialCostContainer.Get()) container->SetActive(material);
  if (material) fill(materialCostComponent.Get(), type2, amount2);
  if (ShowsBothCosts())
    if (engine::GameObject* container = skinCostContainer.Get()) container->SetActive(true);
}

void SkinRankUpPopupUI::RefreshConfirmState() {
  if (engine::Button* confirm = _confirmButton.Get())
    confirm->SetInteractable(_currentSkinData && _source != nullptr && _source->CanRankUpSkin(_currentSkinData.textId));
}

engine::Task<> SkinRankUpPopupUI::RankUpAsync() {
  if (!_currentSkinData || _source == nullptr || _currencyManager == nullptr) co_return;
  // Disabled before the wait, so that a second tap cannot start another payment while the first is
  // under way.
  if (engine::Button* confirm = _confirmButton.Get()) confirm->SetInteractable(false);
  const bool done = co_await SkinScreenShared::PayRankUpByTextIdAsync(*_source, *_currencyManager, _currentSkinData.textId);
  // The popup can be destroyed during the wait, so this test comes before any member is touched
  // again.
  if (!engine::IsAlive(this)) co_return;
  // After a failure, confirm is not simply switched back on: RefreshConfirmState asks the source
  // again whether the rank-up is possible.
  if (done && _uiManager != nullptr) HideSelf();
  else RefreshConfirmState();
}

}  // namespace game
