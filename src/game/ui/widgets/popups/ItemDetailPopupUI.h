#pragma once
// The detail popup of one item: icon on its rarity frame, rarity label, name, the amount owned
// (or a given quantity, or owned against required for a cost), description, the places to obtain
// it and, for an unopened random chip or equipment box, the chance of each rarity.
//
// Open values: (ECurrencyType), (type, quantity), (type, current, required), or a
// CurrencyDataSO row in place of the type with the same optional ints; or a profile icon
// (const ProfileCatalogueEntry*) with an optional rarity frame sprite. The popup is kept and
// reused: every opening starts from the default height, hidden drop-chance slots and no
// quantity override. A type without a currency row logs an error and opens an empty popup —
// never the previous item's content.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tween/Sequence.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Sprite;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AcquisitionPathDisplayComponent;
class ItemDropRateSlot;
struct ProfileCatalogueEntry;
class RarityLabelComponent;

class ItemDetailPopupUI : public UIBase {
 public:
  using CurrencyDataPtr = std::shared_ptr<const CurrencyDataSO>;
  static constexpr const char* LOCALIZATION_TABLE = "LocalizationTables";
  static constexpr const char* NO_DESCRIPTION_TEXT = "설명이 없습니다.";
  static constexpr const char* QUANTITY_FALLBACK_TEXT = "개수";
  static constexpr const char* COLOR_ENOUGH = "#00FF00";
  static constexpr const char* COLOR_SHORT = "#FF0000";

  // ---- layout ----
  engine::Ref<engine::RectTransform> _contentRect;
  float _defaultHeight = 900.0f;
  float _dropRateHeight = 180.0f;
  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::Image> _dimBackground;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Image> _itemRarityIcon;
  engine::Ref<engine::Text> _itemNameText;
  engine::Ref<engine::Text> _itemDescriptionText;
  engine::Ref<engine::Text> _itemQuantityText;
  engine::Ref<RarityLabelComponent> _itemRarityLabel;
  std::vector<engine::Ref<ItemDropRateSlot>> _itemDropRateSlotList;
  engine::Ref<engine::Transform> _acquisitionPathScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _acquisitionPathPrefab;
  float _animationDuration = 0.3f;

  // The row of the type from the currency manager; without a row an error is logged and the
  // popup is emptied.
  void ShowItemDetail(ECurrencyType type);
  virtual void ShowItemDetail(CurrencyDataPtr currencyData);
  virtual void UpdateItemDisplay();
  virtual void UpdateItemQuantity(bool isCost);
  virtual void UpdateItemIcon();
  virtual void UpdateItemName();
  virtual void UpdateItemDescription();
  virtual void UpdateAcquisitionPaths();
  virtual void ClosePopup();

  // Adds one drop-chance row height per started group of four slots (0-3: one, 4-7: two).
  void StretchContentSize(int32_t dropSlotIndex);
  // A profile icon: its picture, name and unlock text, a quantity of 1, the given frame (hidden
  // without one) and, for an icon of a horde tier, the one obtain place that leads to the horde.
  void ShowProfileIconDetail(const ProfileCatalogueEntry& iconData, std::shared_ptr<const engine::Sprite> rarityFrame);
  void SetHeight(float height);
  static bool IsArkCurrency(ECurrencyType type);
  // The key's entry in the popup's string table; the key itself when the entry is missing or empty.
  static std::string LookupTableText(const std::string& key);

  const CurrencyDataPtr& CurrentCurrencyData() const { return _currentCurrencyData; }
  std::optional<int32_t> DisplayQuantity() const { return _displayQuantity; }

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ReadParams(const UIParams& param);
  void UpdateDropRates();
  // The content of no item: every text empty, no icon, frame or label, no obtain places.
  void ClearItemDisplay();
  void DestroyAcquisitionRows();
  AcquisitionPathDisplayComponent* CreateAcquisitionRow(engine::Transform& container);
  // The places to obtain the item take the top of their room; the item's picture, name,
  // quantity, description and the places move down by half the room the listed places leave, so
  // the panel's content stands in its middle instead of over a bare foot.
  void CentreOverListedPaths(const std::vector<AcquisitionPathDisplayComponent*>& listed);
  // Moves those parts to `wanted` under their laid-out height (0: their laid-out place).
  void ShiftContent(float wanted);
  void PlayShowAnimation();

  CurrencyDataPtr _currentCurrencyData;
  std::optional<int32_t> _displayQuantity;
  std::optional<int32_t> _costCurrent;
  std::optional<int32_t> _costRequired;
  engine::SequencePtr _showSequence;
  float _absentPathsShift = 0.0f;
};

}  // namespace game
