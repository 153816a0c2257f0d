#pragma once
// The detail popup of a unit skin, opened with a unit-skin currency (parameter 0) and optionally a
// rank (parameter 1, above 0): the name, the currency's rarity, the full-body picture, the unit,
// the critical and race damage bonuses, the skill level and text. The row for a currency is the rank-1 row using it (first unit skin id in text
// order), else its lowest-rank row; a currency that matches nothing keeps the row shown before.

#include <cstdint>
#include <memory>

#include "engine/object/Ref.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class RarityLabelComponent;

class UnitSkinDetailPopup : public UIBase {
 public:
  engine::Ref<engine::Text> _skinNameText;
  engine::Ref<engine::Text> _skinNameText2;
  engine::Ref<engine::Text> _criticalDamageLabelText;
  engine::Ref<engine::Text> _criticalDamageValueText;
  engine::Ref<engine::Text> _raceDamageLabelText;
  engine::Ref<engine::Text> _raceDamageValueText;
  engine::Ref<RarityLabelComponent> _rarityLabel;
  engine::Ref<engine::Image> _skinIconImage;
  engine::Ref<engine::Image> _skinRarityBackground;
  engine::Ref<engine::Image> _skinFullBodyImage;
  engine::Ref<engine::Image> _skillImage;
  engine::Ref<engine::Text> _skillLevelText;
  engine::Ref<engine::Text> _skillDescriptionText;
  engine::Ref<engine::Button> _closeButton;

  void Opened(const UIParams& param) override;
  void TrySelectSkinByCurrency(ECurrencyType currency);
  const UnitSkinRow& CurrentSkinData() const { return _currentSkinData; }

 protected:
  void Start() override;

 private:
  void Redraw();
  // The opened currency's rarity on the label and, when its frame loads, on the background.
  void ShowCurrencyRarity(ECurrencyType currency);
  UnitSkinRow BonusRow() const;

  UnitSkinRow _currentSkinData;
  ECurrencyType _openedCurrencyType = static_cast<ECurrencyType>(-1);
  int32_t _overrideRank = 0;
  UnitSkinManager* _unitSkinManager = nullptr;
};

}  // namespace game
