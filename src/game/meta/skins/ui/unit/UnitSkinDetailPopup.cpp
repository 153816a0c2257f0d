/*
 * Shows the details of one unit skin, picked by a currency it costs and, on request, at another
 * rank. Opened reads the currency and then the rank from its parameters, settles on a row and
 * calls Redraw. Two rows can be in play: _currentSkinData gives the name, portrait and body
 * picture, while BonusRow gives the damage bonuses and skill description at the overriding rank.
 * The chosen row is kept between openings, so one that picks nothing new shows the earlier skin
 * again.
 */
#include "game/meta/skins/ui/unit/UnitSkinDetailPopup.h"

#include <algorithm>
#include <exception>
#include <tuple>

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
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"

namespace game {

void UnitSkinDetailPopup::Start() {
  // The UI manager is looked up at the click, and the handler captures nothing from the popup.
  if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, [] {
      if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide<UnitSkinDetailPopup>();
    });
}

void UnitSkinDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Cleared before the parameters are read, so a rank from an earlier opening cannot carry over
  // into one that passes none.
  _overrideRank = 0;
  _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  if (_unitSkinManager == nullptr) {
    RLog::LogError("[UnitSkinDetailPopup] UnitSkinManager is null");
    return;
  }
  if (!param.empty())
    if (const auto* currency = std::any_cast<ECurrencyType>(&param[0])) {
      _openedCurrencyType = *currency;
      TrySelectSkinByCurrency(*currency);
      ShowCurrencyRarity(*currency);
    }
  // The rank counts only when it is exactly an int32_t and above zero; otherwise _overrideRank
  // stays 0, which means no override.
  if (param.size() >= 2)
    if (const auto* rank = std::any_cast<int32_t>(&param[1]); rank != nullptr && *rank > 0) _overrideRank = *rank;
  // Reached without a row when no currency was given or no skin costs it, and none was kept from
  // before; the first picked skin then stands in.
  if (!_currentSkinData) {
    const std::vector<UnitSkinRow> picked = _unitSkinManager->GetPickedSkinsFromGroups();
    if (!picked.empty()) _currentSkinData = picked.front();
  }
  Redraw();
}

void UnitSkinDetailPopup::TrySelectSkinByCurrency(ECurrencyType currency) {
  if (_unitSkinManager == nullptr) _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  if (_unitSkinManager == nullptr) return;
  try {
    std::vector<UnitSkinRow> matching;
    // A row qualifies if either of its costs uses the currency, so several ranks of one skin can
    // be candidates.
    for (const UnitSkinRow& row : _unitSkinManager->GetAllSkinsData())
      if (row && (row->costType1 == currency || row->costType2 == currency)) matching.push_back(row);
    if (matching.empty()) return;
    UnitSkinRow best;
    // Rank 1 rows come first, ordered by skin id and then by row id. Of ("a", 7), ("a", 3) and
    // ("b", 1), the row ("a", 3) wins.
    for (const UnitSkinRow& row : matching)
      if (row->skinRank == 1 && (!best || std::tie(row->unitSkinId, row->id) < std::tie(best->unitSkinId, best->id))) best = row;
    // Without a rank 1 row, the lowest rank wins and the row id breaks ties: of (3, 10), (2, 12)
    // and (2, 11), given as rank and id, (2, 11) is taken. The list is not empty here, so a row is
    // always found.
    if (!best)
      for (const UnitSkinRow& row : matching)
        if (!best || std::tie(row->skinRank, row->id) < std::tie(best->skinRank, best->id)) best = row;
    _currentSkinData = best;
  } catch (...) {
    // A failed search just stops: the popup keeps the row it showed.
  }
}

// The rarity is that of the currency, not of the skin. If the wallet, label or currency data is
// missing, label and frame stay as they were; the frame also stays when its sprite does not load.
void UnitSkinDetailPopup::ShowCurrencyRarity(ECurrencyType currency) {
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  RarityLabelComponent* label = _rarityLabel.Get();
  if (wallet == nullptr || label == nullptr) return;
  const auto data = wallet->GetCurrencyData(currency);
  if (!data) return;
  label->Initialize(data->rarity);
  if (auto frame = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(data->rarity)))
    if (engine::Image* background = _skinRarityBackground.Get()) background->SetSprite(frame);
}

// Looks for the same skin at the overriding rank: with a row of rank 1 and an override of 3, it
// returns that skin's rank 3 row, or the current row if there is none. The result is null only
// when no skin is selected, and Redraw relies on that.
UnitSkinRow UnitSkinDetailPopup::BonusRow() const {
  if (!_currentSkinData || _overrideRank <= 0 || _overrideRank == _currentSkinData->skinRank || _unitSkinManager == nullptr)
    return _currentSkinData;
  for (const UnitSkinRow& row : _unitSkinManager->GetAllSkinsData())
    if (row && row->unitSkinId == _currentSkinData->unitSkinId && row->skinRank == _overrideRank) return row;
  return _currentSkinData;
}

void UnitSkinDetailPopup::Redraw() {
  if (!_currentSkinData) return;
  const UnitSkinDataSO& row = *_currentSkinData;
  // The text key is built from the skin id alone, so all ranks of a skin share one name.
  const std::string name = LocalizationManager::GetLocalizedText(row.unitSkinId + "_name");
  for (engine::Text* text : {_skinNameText.Get(), _skinNameText2.Get()})
    if (text != nullptr) text->SetText(name);
  if (engine::Image* unit = _skillImage.Get())
    unit->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(row.targetUnit)));
  if (engine::Image* icon = _skinIconImage.Get())
    if (auto* wallet = FindManagerQuietly<CurrencyManager>())
      if (auto data = wallet->GetCurrencyData(_openedCurrencyType)) {
        icon->SetSprite(ResourceUtility::LoadSprite(data->iconPath));
        ResourceUtility::ApplyCurrencyIconScale(icon, data.get());
      }
  if (engine::Image* body = _skinFullBodyImage.Get()) body->SetSprite(ResourceUtility::GetUnitSkinIdle(row.unitSkinId));
  const UnitSkinRow bonus = BonusRow();
  // An overriding rank wins, then the owned rank if it is at least 1, then the row's own. For a
  // row of rank 1 owned at rank 4, an override of 2 shows "Lv.2" and no override shows "Lv.4"; if
  // the skin is not owned, it shows "Lv.1".
  int32_t level = row.skinRank;
  if (_overrideRank > 0) level = _overrideRank;
  else if (const int32_t owned = _unitSkinManager->GetCurrentUnlockedRank(row.unitSkinId); owned >= 1) level = owned;
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("critical_damage_format"), bonus->effectValue1,
                                           _criticalDamageLabelText.Get(), _criticalDamageValueText.Get());
  const TextUtility::FormatArgs race{engine::FormatArg(TextUtility::GetRaceTypeName(bonus->effectType2))};
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("unitskin_effect"), bonus->effectValue2,
                                           _raceDamageLabelText.Get(), _raceDamageValueText.Get(), &race);
  if (engine::Text* levelText = _skillLevelText.Get()) levelText->SetText(engine::Format("Lv.{0}", level));
  // Described from the bonus row, so the text follows an overriding rank just as the two damage
  // values do.
  if (engine::Text* description = _skillDescriptionText.Get()) description->SetText(_unitSkinManager->GetEffectDescription(*bonus));
}

}  // namespace game
