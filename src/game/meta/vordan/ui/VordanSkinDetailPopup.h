#pragma once
// The read-only detail popup of one Vordan skin, opened with a skin currency (parameter 0) and
// optionally a rank (parameter 1, above 0): the name, the pictures, the maximum-health bonus, the
// skill level and text. The skin of a currency is the rank-1 row using it (either cost) with the
// smallest skin id, else its lowest-rank row; a currency that matches nothing keeps the skin shown
// before (or the first picked skin). A rank override shows that rank's bonus, skill text and level.
// Opened by the skin selection list, the skin box detail popup and the ranking profile.

#include <cstdint>
#include <memory>

#include "engine/object/Ref.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct VordanSkinDataSO;
class RarityLabelComponent;
class VordanSkinManager;

class VordanSkinDetailPopup : public UIBase {
 public:
  engine::Ref<engine::Text> _skinNameText;
  engine::Ref<engine::Text> _skinNameText2;
  engine::Ref<engine::Text> _maxHpBonusDesc;
  engine::Ref<engine::Text> _maxHpBonusValue;
  engine::Ref<RarityLabelComponent> _rarityLabel;
  engine::Ref<engine::Image> _skinIconImage;
  engine::Ref<engine::Image> _skinRarityBackground;
  engine::Ref<engine::Image> _skinMainImage;
  engine::Ref<engine::Image> _skillImage;
  engine::Ref<engine::Text> _skillLevelText;
  engine::Ref<engine::Text> _skillDescriptionText;
  engine::Ref<engine::Button> _closeButton;

  void Opened(const UIParams& param) override;
  const std::shared_ptr<const VordanSkinDataSO>& CurrentSkinData() const { return _currentSkinData; }

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SelectSkinByCurrency(ECurrencyType currency);
  std::shared_ptr<const VordanSkinDataSO> ShownRow() const;
  void ShowSkin();

  VordanSkinManager* _vordanSkinManager = nullptr;
  std::shared_ptr<const VordanSkinDataSO> _currentSkinData;
  ECurrencyType _openedCurrencyType = ECurrencyType::None;
  int32_t _overrideRank = 0;
};

}  // namespace game
