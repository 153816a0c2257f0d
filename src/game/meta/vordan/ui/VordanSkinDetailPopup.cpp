/*
 * Turns an opening currency and optional rank into one skin row and draws it. Opened resolves the
 * manager, then the selection, then the rank override, and ShowSkin draws last because it reads
 * all three. The selected row outlives a single opening, while the override is cleared at each
 * one. Name and pictures come from the selected row; bonus and skill text come from ShownRow,
 * which may be another rank of the same skin.
 */
#include "game/meta/vordan/ui/VordanSkinDetailPopup.h"

#include <any>
#include <exception>
#include <tuple>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"

namespace game {

void VordanSkinDetailPopup::OnCreate() {
  UIBase::OnCreate();
  // Set after the base call, so this value is the one that stands.
  uiPosition = eUIPosition::Popup;
}

void VordanSkinDetailPopup::Start() {
  if (engine::Button* close = _closeButton.Get())
    close->onClick.Add(this, [] {
      // The manager is looked up at click time, so the handler holds no pointer that could go
      // stale; without a manager the click does nothing.
      if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide<VordanSkinDetailPopup>();
    });
}

void VordanSkinDetailPopup::OnDestroy() {
  if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveAll(this);
}

void VordanSkinDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Cleared before anything can return early, so a rank from the previous opening cannot carry
  // over to one that passes none.
  _overrideRank = 0;
  _vordanSkinManager = FindManagerQuietly<VordanSkinManager>();
  if (_vordanSkinManager == nullptr) {
    RLog::LogError("[VordanSkinDetailPopup] VordanSkinManager is null");
    return;
  }
  if (!param.empty())
    if (const auto* currency = std::any_cast<ECurrencyType>(&param[0])) {
      // Kept for ShowSkin, which prefers this currency's icon to the skin's own.
      _openedCurrencyType = *currency;
      SelectSkinByCurrency(*currency);
      auto* wallet = FindManagerQuietly<CurrencyManager>();
      RarityLabelComponent* label = _rarityLabel.Get();
      // The currency data is fetched only when both the wallet and the label exist, so the frame
      // sprite also depends on the label. A frame sprite that fails to load leaves the old one in
      // place.
      if (auto data = wallet != nullptr && label != nullptr ? wallet->GetCurrencyData(*currency) : nullptr) {
        label->Initialize(data->rarity);
        if (engine::Image* frame = _skinRarityBackground.Get())
          if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(data->rarity))) frame->SetSprite(sprite);
      }
    }
  // The pointer form of any_cast gives null instead of throwing when the type differs, so a rank
  // that is not an int32_t is ignored, as is 0 or less.
  if (param.size() >= 2)
    if (const auto* rank = std::any_cast<int32_t>(&param[1]); rank != nullptr && *rank > 0) _overrideRank = *rank;
  if (!_currentSkinData) {
    const auto picked = _vordanSkinManager->GetPickedSkinsFromGroups();
    if (!picked.empty()) _currentSkinData = picked.front();
  }
  ShowSkin();
}

// Collects the rows that cost this currency, then picks in two passes: rank-1 rows by skin id and
// then row id, and only if there are none, the lowest rank and then row id. Skin ids compare as
// text, so "skin_10" comes before "skin_2". The member is assigned last, so an exception on the
// way leaves it untouched.
void VordanSkinDetailPopup::SelectSkinByCurrency(ECurrencyType currency) {
  try {
    std::vector<VordanSkinRow> matching;
    for (const VordanSkinRow& row : _vordanSkinManager->GetAllSkinsData())
      if (row && (row->costType1 == currency || row->costType2 == currency)) matching.push_back(row);
    VordanSkinRow best;
    for (const VordanSkinRow& row : matching)
      if (row->rank == 1 && (!best || std::tie(row->skinId, row->id) < std::tie(best->skinId, best->id))) best = row;
    if (!best)
      for (const VordanSkinRow& row : matching)
        if (!best || std::tie(row->rank, row->id) < std::tie(best->rank, best->id)) best = row;
    if (best) _currentSkinData = best;
  } catch (const std::exception&) {
    // The previous selection stays.
  }
}

// Gives the row whose numbers are shown. With a rank-1 row selected and an override of 3, it
// searches for the rank-3 row of the same skin id; if none exists, the selected row is returned.
// The result is null only when nothing is selected, which ShowSkin rules out before calling.
std::shared_ptr<const VordanSkinDataSO> VordanSkinDetailPopup::ShownRow() const {
  if (!_currentSkinData || _overrideRank <= 0 || _overrideRank == _currentSkinData->rank) return _currentSkinData;
  for (const VordanSkinRow& row : _vordanSkinManager->GetAllSkinsData())
    if (row && row->skinId == _currentSkinData->skinId && row->rank == _overrideRank) return row;
  return _currentSkinData;
}

void VordanSkinDetailPopup::ShowSkin() {
  if (!_currentSkinData) return;
  const VordanSkinDataSO& row = *_currentSkinData;
  const std::string name = LocalizationManager::GetLocalizedText(row.skinId + "_name");
  for (engine::Text* text : {_skinNameText.Get(), _skinNameText2.Get()})
    if (text != nullptr) text->SetText(name);
  if (engine::Image* skill = _skillImage.Get()) skill->SetSprite(ResourceUtility::GetVordanSkinSkillIcon(row.skinId));
  if (engine::Image* icon = _skinIconImage.Get()) {
    auto* wallet = FindManagerQuietly<CurrencyManager>();
    auto data = wallet != nullptr ? wallet->GetCurrencyData(_openedCurrencyType) : nullptr;
    auto sprite = data ? ResourceUtility::GetCurrencyIcon(_openedCurrencyType) : nullptr;
    // The skin's icon stands in when the currency has no data or no icon.
    icon->SetSprite(sprite ? sprite : ResourceUtility::GetVordanSkinIcon(row.skinId));
  }
  if (engine::Image* main = _skinMainImage.Get()) main->SetSprite(ResourceUtility::GetVordanSkinIdle(row.skinId));
  const VordanSkinRow shown = ShownRow();
  if (engine::Text* desc = _maxHpBonusDesc.Get()) desc->SetText(LocalizationManager::GetLocalizedText("vordan_maxhp_format2"));
  if (engine::Text* value = _maxHpBonusValue.Get()) value->SetText(engine::Format("+{0:F0}", shown->addMaxHp));
  int32_t level = row.rank;
  // An override wins, then the unlocked rank if it is at least 1, then the row's own rank. With no
  // override, a rank-1 row and unlocked rank 4, the text shows level 4.
  if (_overrideRank >= 1) level = _overrideRank;
  else if (const int32_t owned = _vordanSkinManager->GetCurrentUnlockedRank(row.skinId); owned >= 1) level = owned;
  if (engine::Text* text = _skillLevelText.Get()) text->SetText(LocalizationManager::GetLocalizedTextFormat("level_format", level));
  if (engine::Text* text = _skillDescriptionText.Get()) text->SetText(_vordanSkinManager->GetEffectDescription(shown.get()));
}

}  // namespace game
