#pragma once
// One reward or cost tile: an item kind and an amount, drawn as the item's icon on its rarity
// frame with the item's localised name (in its grade's colour) and the amount (a plain integer)
// under it. A tap raises OnItemClicked and, unless the
// tile is set not to, opens the item's detail popup (the skin-box detail popup for skin boxes)
// with the type and the amount. Every layout reference may be absent; each step skips what is
// missing. Missing currency data or sprites leave the icon and frame as they were.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "engine/util/Event.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UiStyle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The parts of a tile that names its item, stacked from the tile's foot: the foot row (a count or
// label; `footHeight` keeps room for a row of the tile's own when there is no `foot`), the name in
// one line or two, its letters `nameMinDrawnFontSize` as drawn, and the icon in the room left.
// A tile too small for `fullName` names its item by `shortName` (the one word a small tile has
// room for: "Ticket", "Key"); both empty: the name line's own text is the full name.
struct TileParts {
  engine::RectTransform* tile = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* foot = nullptr;
  engine::Text* name = nullptr;
  float footHeight = 0.0f;
  float margin = 6.0f;
  // The frame's rim: every part keeps this far from each edge of the tile, so the count, the
  // name and the icon read inside the frame's well rather than over its border (never less than
  // `margin`).
  float footInset = 0.0f;
  // The room a shown count keeps over that rim, as drawn (UiStyle::TILE_FOOT_ROOM); a tile too
  // small to keep it and show its name gives it up before the name.
  float footRoom = UiStyle::TILE_FOOT_ROOM;
  float iconMinShare = 0.3f;  // of the well's height (the tile's inside its rim), kept beside a name
  float iconMaxSide = 140.0f;
  float nameMinDrawnFontSize = 35.0f;
  bool showName = true;
  // A hidden foot keeps its row (for a screen that writes the amount there itself) unless told
  // not to: a tile that names a kind of reward with no amount gives that row to its name and icon.
  bool hiddenFootKeepsRow = true;
  std::string fullName;
  std::string shortName;
  // A mark that names nothing by itself (a chip's kind picto, `nameLeadIcon` on its box
  // `nameLead`; either may be none): it stands at the left of the name's line, one line tall, so
  // the name captions it, and the name then takes a single line. Without a name it keeps the foot
  // row's left end.
  engine::RectTransform* nameLead = nullptr;
  engine::RectTransform* nameLeadIcon = nullptr;
};
// Stacks the parts for a tile drawn at `drawnScale`; a name that takes more than two lines or
// would leave the icon too little room gives way to the short name, and that failing too, is
// hidden. Returns whether a name shows.
bool StackTileParts(const TileParts& parts, float drawnScale);
// A tile's scale against its canvas (1 for a tile drawn at its layout size).
float DrawnScaleOf(const engine::Transform& tile);

// A cell of another kind dressed as a named item tile keeps its parts stacked for the scale it is
// drawn at.
class NamedTileLayout : public engine::Component {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _foot;
  engine::Ref<engine::Text> _name;
  float _footHeight = 0.0f;
  float _margin = 6.0f;
  float _footInset = 0.0f;
  float _iconMinShare = 0.3f;
  float _iconMaxSide = 140.0f;
  float _nameMinDrawnFontSize = 35.0f;
  std::string _fullName;
  std::string _shortName;
  engine::Ref<engine::RectTransform> _nameLead;
  engine::Ref<engine::RectTransform> _nameLeadIcon;

  void Arrange();

 protected:
  void LateUpdate() override;

 private:
  float _arrangedScale = 0.0f;
  engine::Vector2 _arrangedSize;
};

class ItemDisplayComponent : public engine::Component {
 public:
  using CurrencyDataPtr = std::shared_ptr<const CurrencyDataSO>;

  // ---- layout ----
  engine::Ref<engine::Button> _itemButton;
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Text> _itemCountText;
  engine::Ref<engine::GameObject> _doubleRewardOverlay;
  engine::Ref<engine::Image> _itemRarityBackground;
  // The item's name from the currency table, tinted by its grade; hidden for an item the table
  // or the texts do not name, or when the tile is drawn too small to read it.
  engine::Ref<engine::Text> _itemNameText;
  bool _showNameText = true;
  // With a name line the tile stacks its parts itself, from its foot: the count, the name (one or
  // two lines, its letters at least this size as drawn), the icon in the room left above.
  float _nameMinDrawnFontSize = 35.0f;
  float _partsMargin = 6.0f;
  // The frame's rim, kept clear on every side of the parts (TileParts::footInset).
  float _footInset = 0.0f;
  // The least share of the tile's height the icon keeps beside a name.
  float _iconMinShare = 0.3f;
  bool _showDetailPopupOnClick = true;
  bool _showCountText = true;
  // Whether a hidden count keeps its row at the tile's foot (TileParts::hiddenFootKeepsRow).
  bool _hiddenCountKeepsRow = true;
  float _doubleIconPopUpScale = 1.2f;
  float _doubleIconPopUpDuration = 0.18f;
  float _doubleIconReturnDuration = 0.12f;

  // Raised by an accepted tap / whenever the detail popup is about to open: (type, amount).
  engine::Event<ECurrencyType, int32_t> OnItemClicked;
  engine::Event<ECurrencyType, int32_t> OnItemDetailRequested;

  void SetupItem(ECurrencyType type, int32_t amount, CurrencyDataPtr currencyData);
  // The currency data comes from the currency manager.
  void SetupItem(ECurrencyType type, int32_t amount);
  // The currency manager's row of the type; none without the manager or the row.
  static CurrencyDataPtr LoadCurrencyData(ECurrencyType type);

  void UpdateUI();
  void UpdateAmount(int32_t newAmount);
  // Animated from previousAmount (the amount shown now when none) unless animate is false or
  // the tile has no amount text.
  void UpdateAmount(int32_t newAmount, bool animate, std::optional<int32_t> previousAmount = std::nullopt);
  void UpdateAmountAnimated(int32_t newAmount, int32_t previousAmount);

  ECurrencyType GetCurrencyType() const { return _currencyType; }
  int32_t GetAmount() const { return _amount; }
  const CurrencyDataPtr& GetCurrencyData() const { return _currencyData; }
  bool IsInteractable() const { return _isInteractable; }

  void SetInteractable(bool interactable);
  void SetShowDetailPopup(bool show) { _showDetailPopupOnClick = show; }
  void SetShowCountText(bool show);
  void SetShowNameText(bool show);
  // Stacks count, name and icon for the scale the tile is drawn at; a name that would not fit in
  // two readable lines, or would leave the icon too little room, is not shown.
  void ArrangeParts();
  float DrawnScale() const { return DrawnScaleOf(*transform()); }
  bool IsNameShown() const;
  // Sizes `name` to `width` and the height its words take at its font size; returns that height,
  // or a negative value when they take more than `maxLines` lines or break inside a word.
  static float FitNameBox(engine::Text& name, float width, int32_t maxLines);
  // The item's name and the short one a small tile shows in its place ("" where the texts lack
  // it): the row's name key, and that key with SHORT_NAME_SUFFIX.
  static std::string ItemName(const CurrencyDataSO* data);
  static std::string ShortItemName(const CurrencyDataSO* data);
  static constexpr const char* SHORT_NAME_SUFFIX = "_short";
  // The grade colour an item's name is written in.
  static engine::Color GradeColor(EChipRarityType rarity);
  void SetDoubleRewardDisplay(bool show);

  void ShowDetailPopup() { ShowItemDetailPopup(_currencyType); }
  void ShowItemDetailPopup(ECurrencyType type);

  // Shows the double-reward badge and bounces it once on unscaled time; completes at once
  // without a badge.
  engine::Task<> PlayDoubleIconBounceAsync();

  // The tap handling of the tile's button (public so layouts and tests can drive it).
  void OnItemButtonClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void DrawIcon();
  void DrawAmount();
  void DrawName();

  ECurrencyType _currencyType = ECurrencyType::None;
  int32_t _amount = 0;
  CurrencyDataPtr _currencyData;
  bool _isInteractable = true;
  float _arrangedScale = 0.0f;
  engine::Vector2 _arrangedSize;
  float _iconMaxSide = 0.0f;
  std::string _name;
  std::string _shortName;
};

}  // namespace game
