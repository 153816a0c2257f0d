/*
 * Fills one tappable choice from a currency and reports each toggle to whoever set it up. Setup
 * binds both buttons, draws the name, icon and frame, and stores the skin match that OnIconClick
 * later hands to SkinDetailRouting. The selected state lives in the item itself, and SetSelected
 * is the one place that changes it together with its mark once Setup has run.
 */
#include "game/meta/skins/ui/SkinSelectionSimpleItemUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

// The cache is static, so an answer outlives the item that asked for it and stays the same until
// ClearMatchCacheForTests.
SkinMatch SkinSelectionSimpleItemUI::MatchFor(ECurrencyType currency) {
  const auto it = _matchCache.find(currency);
  if (it != _matchCache.end()) return it->second;
  const SkinMatch match = SkinDetailRouting::Match(currency);
  _matchCache[currency] = match;
  return match;
}

void SkinSelectionSimpleItemUI::Setup(ECurrencyType currencyType, EChipRarityType rarity, std::function<void(bool)> onToggle) {
  _currencyType = currencyType;
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return;
  if (engine::Text* label = _label.Get())
    if (auto data = wallet->GetCurrencyData(currencyType)) label->SetText(LocalizationManager::GetLocalizedText(data->currencyName));
  _onToggle = std::move(onToggle);
  _isSelected = false;
  if (engine::Button* button = _button.Get()) {
    // Setup may run again on the same item. With two handlers left on the button, one tap would
    // toggle to true and straight back to false.
    button->onClick.Clear();
    button->onClick.Add(this, [this] { OnClick(); });
  }
  if (engine::Button* icon = _iconButton.Get()) {
    icon->onClick.Clear();
    icon->onClick.Add(this, [this] { OnIconClick(); });
  }
  if (engine::Image* icon = _itemIcon.Get()) icon->SetSprite(ResourceUtility::GetCurrencyIcon(currencyType));
  if (engine::Image* bg = _itemBg.Get()) bg->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(rarity)));
  _skinMatch = MatchFor(currencyType);
  if (engine::GameObject* mark = _selectedMark.Get()) mark->SetActive(false);
}

void SkinSelectionSimpleItemUI::OnDestroy() {
  for (engine::Button* button : {_button.Get(), _iconButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

// Does not call _onToggle, so the toggle callback can itself call SetSelected(false) without
// starting another round.
void SkinSelectionSimpleItemUI::SetSelected(bool selected) {
  _isSelected = selected;
  if (engine::GameObject* mark = _selectedMark.Get()) mark->SetActive(selected);
}

void SkinSelectionSimpleItemUI::OnClick() {
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  // The state changes before the callback runs, so IsSelected() already agrees with the value
  // passed to it.
  SetSelected(!_isSelected);
  if (_onToggle) _onToggle(_isSelected);
}

void SkinSelectionSimpleItemUI::OnIconClick() { SkinDetailRouting::OpenDetailPopup(_currencyType, _skinMatch); }

}  // namespace game
