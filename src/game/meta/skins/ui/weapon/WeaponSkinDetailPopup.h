#pragma once
// The detail popup of a weapon skin, opened with its skin currency (parameter 0) and optionally a
// rank whose hero-damage bonus it shows (parameter 1, above 0): the name, the currency's
// description, the weapon picture and the bonus. Name and picture always come from the identified
// row; a currency that matches no weapon skin shows the first weapon skin of the list.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct CurrencyDataSO;

class WeaponSkinDetailPopup : public UIBase {
 public:
  engine::Ref<engine::Text> _skinNameText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Text> _heroDamageLabelText;
  engine::Ref<engine::Text> _heroDamageValueText;
  engine::Ref<engine::Image> _weaponImage;
  engine::Ref<engine::Button> _closeButton;

  void Opened(const UIParams& param) override;
  const SkinRow& CurrentSkinData() const { return _currentSkinData; }

 protected:
  void Start() override;

 private:
  void LoadWeaponSkinsData();
  void Redraw();

  std::vector<SkinRow> _weaponSkins;
  int32_t _currentSkinIndex = 0;
  SkinRow _currentSkinData;
  std::shared_ptr<const CurrencyDataSO> _currencyData;
  int32_t _overrideRank = 0;
};

}  // namespace game
