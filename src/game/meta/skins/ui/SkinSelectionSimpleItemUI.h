#pragma once
// One choice of the skin selection popup: the currency's name, icon and rarity frame, and a
// selected mark. A tap on the choice plays "BottomTab" and toggles it; a tap on its icon opens the
// detail popup of the skin the currency belongs to (hero, weapon, unit or Vordan skin, in that
// order). Which kinds a currency belongs to is worked out once per currency for the process.

#include <functional>
#include <map>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/skins/ui/SkinDetailRouting.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class SkinSelectionSimpleItemUI : public engine::Component {
 public:
  engine::Ref<engine::Text> _label;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Image> _itemBg;
  engine::Ref<engine::GameObject> _selectedMark;
  engine::Ref<engine::Button> _iconButton;

  void Setup(ECurrencyType currencyType, EChipRarityType rarity, std::function<void(bool)> onToggle);
  void SetSelected(bool selected);
  bool IsSelected() const { return _isSelected; }
  ECurrencyType CurrencyType() const { return _currencyType; }
  const SkinMatch& Match() const { return _skinMatch; }
  void OnClick();
  void OnIconClick();
  static SkinMatch MatchFor(ECurrencyType currency);
  static void ClearMatchCacheForTests() { _matchCache.clear(); }

 protected:
  void OnDestroy() override;

 private:
  ECurrencyType _currencyType = ECurrencyType::None;
  bool _isSelected = false;
  std::function<void(bool)> _onToggle;
  SkinMatch _skinMatch;
  static inline std::map<ECurrencyType, SkinMatch> _matchCache;
};

}  // namespace game
