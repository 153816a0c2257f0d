/*
 * Shows the details of one currency item or one profile icon: picture, name, quantity,
 * description, the ways to get it and, for random chips and random equipment, the drop chances.
 * Opened first undoes what the last opening left behind, then ReadParams stores the numbers and
 * picks the display path by the type of the first parameter. The currency path keeps its row in
 * _currentCurrencyData, which the Update methods read; the profile path clears that row and fills
 * the same widgets directly. Both paths end in a vertical shift of the content, tracked in
 * _absentPathsShift.
 */
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/CurrencyUtils.h"
#include "game/meta/currency/DropDataManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/AcquisitionPathDisplayComponent.h"
#include "game/ui/widgets/items/ItemDropRateSlot.h"
#include "game/ui/widgets/animation/PopupOpening.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/UIParamValues.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

namespace {

constexpr engine::Color DETAIL_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color DETAIL_CLEAR{1.0f, 1.0f, 1.0f, 0.0f};

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

// The rarity weights of a drop table row, lowest rarity first.
template <class Row>
std::array<int32_t, 7> WeightsOf(const Row& row) {
  // UpdateDropRates casts the position in this array to EChipRarityType, so the order here must
  // follow that enum.
  return {row.commonWeight, row.uncommonWeight, row.rareWeight,   row.epicWeight,
          row.legendaryWeight, row.mysticWeight, row.specialWeight};
}

}  // namespace

bool ItemDetailPopupUI::IsArkCurrency(ECurrencyType type) { return CurrencyManager::IsArkCurrency(type); }

std::string ItemDetailPopupUI::LookupTableText(const std::string& key) {
  std::string text = LocalizationManager::GetLocalizedText(LOCALIZATION_TABLE, key);
  // A key without a text in the table is shown as it is, so the field does not turn up blank.
  return text.empty() ? key : text;
}

void ItemDetailPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* button = _backgroundButton.Get()) {
    // The handler is a lambda, so it is removed by its owner, here and in OnDestroy, and not by
    // naming a method.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { ClosePopup(); });
  }
  PopupOpening::Reset(_dimBackground.Get(), _popupContainer.Get());
}

void ItemDetailPopupUI::OnDestroy() {
  // The opening sequence works on the dim background and the container, so it must not run on once
  // the popup goes.
  PopupOpening::Stop(_showSequence);
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.RemoveAll(this);
}

void ItemDetailPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // UpdateDropRates fills only as many slots as it needs and hides none, so the ones used last
  // time are switched off here.
  for (const auto& slot : _itemDropRateSlotList)
    if (ItemDropRateSlot* s = slot.Get()) s->gameObject()->SetActive(false);
  // StretchContentSize adds to the current height; without this reset the panel would grow with
  // every opening that shows drop chances.
  SetHeight(_defaultHeight);
  // ReadParams writes these only when numbers are passed, so old values would otherwise appear
  // beside the next item.
  _displayQuantity.reset();
  _costCurrent.reset();
  _costRequired.reset();
  ReadParams(param);
  PlayShowAnimation();
}

void ItemDetailPopupUI::Closed(const UIParams& param) {
  PopupOpening::Stop(_showSequence);
  UIBase::Closed(param);
}

void ItemDetailPopupUI::ReadParams(const UIParams& param) {
  if (param.empty()) return;
  // (…, quantity) or (…, current, required); other values in those places are ignored.
  const int32_t* first = UIParamAt<int32_t>(param, 1);
  const int32_t* second = UIParamAt<int32_t>(param, 2);
  // The numbers are stored before the item is chosen below, because showing it draws the quantity
  // at once. A single 5 is a quantity of 5; the pair 3 and 10 is a cost with 3 held of 10
  // required.
  if (first && second) {
    _displayQuantity = *first;
    _costCurrent = *first;
    _costRequired = *second;
  } else if (first) {
    _displayQuantity = *first;
  }
  if (const auto* icon = UIParamAt<const ProfileCatalogueEntry*>(param, 0)) {
    // For a profile icon, place 1 can hold the rarity frame instead of a quantity; without one the
    // frame is hidden.
    const auto* frame = UIParamAt<std::shared_ptr<const engine::Sprite>>(param, 1);
    if (*icon != nullptr) ShowProfileIconDetail(**icon, frame != nullptr ? *frame : nullptr);
  } else if (const auto* type = UIParamAt<ECurrencyType>(param, 0)) {
    ShowItemDetail(*type);
  } else if (const auto* row = UIParamAt<CurrencyDataPtr>(param, 0)) {
    ShowItemDetail(*row);
  } else if (const auto* mutableRow = UIParamAt<std::shared_ptr<CurrencyDataSO>>(param, 0)) {
    ShowItemDetail(CurrencyDataPtr(*mutableRow));
  }
}

void ItemDetailPopupUI::ShowItemDetail(ECurrencyType type) {
  CurrencyManager* currencies = FindRootManager<CurrencyManager>();
  // A missing manager gives a null row too, so it ends in the same error path as an unknown type.
  CurrencyDataPtr row = currencies ? currencies->GetCurrencyData(type) : nullptr;
  if (!row) {
    RLog::LogError("통화 데이터를 찾을 수 없습니다: " + engine::EnumToString(type));
    // A reused popup must not go on showing the item it showed last.
    ClearItemDisplay();
    return;
  }
  ShowItemDetail(std::move(row));
}

void ItemDetailPopupUI::ShowItemDetail(CurrencyDataPtr currencyData) {
  _currentCurrencyData = std::move(currencyData);
  UpdateItemDisplay();
}

void ItemDetailPopupUI::UpdateItemDisplay() {
  if (!_currentCurrencyData) return;
  UpdateItemIcon();
  UpdateItemName();
  UpdateItemQuantity(false);
  UpdateItemDescription();
  // Must run before UpdateDropRates: this step moves the content to centre it, and the drop
  // chances move it back to its laid-out place when they need the room.
  UpdateAcquisitionPaths();
  UpdateDropRates();
}

void ItemDetailPopupUI::ClearItemDisplay() {
  _currentCurrencyData.reset();
  if (engine::Image* icon = _itemIcon.Get()) {
    icon->SetSprite(nullptr);
    icon->SetColor(DETAIL_CLEAR);  // no picture, no bare box in its place
  }
  if (engine::Image* frame = _itemRarityIcon.Get()) frame->gameObject()->SetActive(false);
  if (RarityLabelComponent* label = _itemRarityLabel.Get()) label->gameObject()->SetActive(false);
  SetText(_itemNameText, {});
  SetText(_itemQuantityText, {});
  SetText(_itemDescriptionText, {});
  DestroyAcquisitionRows();
}

void ItemDetailPopupUI::UpdateItemIcon() {
  engine::Image* icon = _itemIcon.Get();
  if (!icon || !_currentCurrencyData) return;
  const CurrencyDataSO& row = *_currentCurrencyData;
  if (!row.iconPath.empty()) {
    if (auto sprite = LoadSpriteDirect(row.iconPath)) {
      icon->SetSprite(std::move(sprite));
      icon->SetColor(DETAIL_WHITE);
      ResourceUtility::ApplyCurrencyIconScale(icon, &row);
    }
    if (RarityLabelComponent* label = _itemRarityLabel.Get()) {
      label->gameObject()->SetActive(true);
      label->Initialize(row.rarity);
    }
  }
  if (engine::Image* frame = _itemRarityIcon.Get()) {
    frame->gameObject()->SetActive(true);
    frame->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(row.rarity)));
  }
}

void ItemDetailPopupUI::UpdateItemName() {
  if (_currentCurrencyData) SetText(_itemNameText, LocalizationManager::GetLocalizedText(_currentCurrencyData->currencyName));
}

void ItemDetailPopupUI::UpdateItemQuantity(bool /*isCost*/) {
  engine::Text* text = _itemQuantityText.Get();
  if (!text || !_currentCurrencyData) return;
  const ECurrencyType type = _currentCurrencyData->currencyType;
  int32_t quantity = 0;
  // A quantity passed by the caller wins over the player's balance. Without one, ark currencies
  // are read from ArkManager and the others from CurrencyManager; if that manager is absent the
  // text stays as it was.
  if (_displayQuantity) {
    quantity = *_displayQuantity;
  } else if (IsArkCurrency(type)) {
    ArkManager* ark = FindRootManager<ArkManager>();
    if (!ark) return;
    quantity = ark->GetCurrency(type);
  } else {
    CurrencyManager* currencies = FindRootManager<CurrencyManager>();
    if (!currencies) return;
    quantity = currencies->GetCurrency(type);
  }
  // A required amount of zero or less is not treated as a cost and falls through to the plain
  // quantity. With 3 of 10 the text ends in "3/10" with the 3 in COLOR_SHORT; with 10 of 10 the
  // first number takes COLOR_ENOUGH. A negative current amount is shown as 0.
  if (_costCurrent && _costRequired && *_costRequired > 0) {
    const int32_t current = std::max(*_costCurrent, 0);
    const int32_t required = std::max(*_costRequired, 0);
    text->SetText(LocalizationManager::GetLocalizedText("ui_required") + ": <color=" +
                  (current >= required ? COLOR_ENOUGH : COLOR_SHORT) + ">" + std::to_string(current) + "</color>/" +
                  std::to_string(required));
    return;
  }
  std::string label = LocalizationManager::GetLocalizedText("ui_quantity");
  if (label.empty()) label = QUANTITY_FALLBACK_TEXT;
  text->SetText(label + ": " + std::to_string(quantity));
}

void ItemDetailPopupUI::UpdateItemDescription() {
  if (!_itemDescriptionText || !_currentCurrencyData) return;
  const std::string& key = _currentCurrencyData->description;
  // An item without a description key gets the fixed text, while a key that has no translation is
  // shown itself.
  SetText(_itemDescriptionText, key.empty() ? std::string(NO_DESCRIPTION_TEXT) : LookupTableText(key));
}

void ItemDetailPopupUI::DestroyAcquisitionRows() {
  engine::Transform* container = _acquisitionPathScrollContent.Get();
  if (!container) return;
  // Goes from the last child to the first, so the remaining indices stay valid even if a destroyed
  // child leaves the container at once. Every child goes, not only rows made by this class.
  for (int32_t i = container->childCount() - 1; i >= 0; --i) engine::Object::Destroy(container->GetChild(i)->gameObject());
}

void ItemDetailPopupUI::UpdateAcquisitionPaths() {
  engine::Transform* container = _acquisitionPathScrollContent.Get();
  if (!container || !_acquisitionPathPrefab || !_currentCurrencyData) return;
  DestroyAcquisitionRows();
  const auto& paths = _currentCurrencyData->acquisitionPaths;
  const auto& routes = _currentCurrencyData->acquisitionRouteTypes;
  // The new rows are collected here and not read back from the container, so the height measured
  // afterwards counts just the rows of this pass.
  std::vector<AcquisitionPathDisplayComponent*> listed;
  // Paths and routes are paired by position and the longer list is cut: three paths with two
  // routes give two rows.
  for (size_t i = 0; i < routes.size() && i < paths.size(); ++i)
    if (AcquisitionPathDisplayComponent* path = CreateAcquisitionRow(*container)) {
      path->SetupPath(paths[i], routes[i]);
      listed.push_back(path);
    }
  CentreOverListedPaths(listed);
}

void ItemDetailPopupUI::CentreOverListedPaths(const std::vector<AcquisitionPathDisplayComponent*>& listed) {
  auto* paths = dynamic_cast<engine::RectTransform*>(_acquisitionPathScrollContent.Get());
  if (paths == nullptr) return;
  std::vector<const engine::RectTransform*> rows;
  for (const AcquisitionPathDisplayComponent* path : listed) rows.push_back(path->GetComponent<engine::RectTransform>());
  const auto* column = paths->GetComponent<engine::VerticalLayoutGroup>();
  const float used = StackedRowsHeight(rows, column != nullptr ? column->spacing : 0.0f);
  // Half of the height the rows leave unused becomes the shift: an area of 300 with rows taking
  // 100 gives -100. Rows that fill or exceed the area give no shift.
  ShiftContent(-std::max(0.0f, paths->sizeDelta().y - used) / 2.0f);
}

void ItemDetailPopupUI::ShiftContent(float wanted) {
  auto* paths = dynamic_cast<engine::RectTransform*>(_acquisitionPathScrollContent.Get());
  if (paths == nullptr) return;
  // The wanted value is the total offset from the laid-out place, not a step. Going from -100 to
  // -40 moves the parts by 60, and asking for -40 again moves nothing, so repeated refreshes do
  // not make the content drift.
  const float delta = wanted - _absentPathsShift;
  if (delta == 0.0f) return;
  _absentPathsShift = wanted;
  std::vector<engine::RectTransform*> parts{paths};
  const auto add = [&parts, paths](engine::Component* part) {
    auto* rect = part != nullptr ? part->GetComponent<engine::RectTransform>() : nullptr;
    // Only siblings of the path area are moved. A part nested inside another moved part already
    // travels with it and would be shifted twice.
    if (rect != nullptr && rect->parent() == paths->parent()) parts.push_back(rect);
  };
  add(_itemIcon.Get());
  add(_itemRarityIcon.Get());
  add(_itemRarityLabel.Get());
  add(_itemNameText.Get());
  add(_itemQuantityText.Get());
  add(_itemDescriptionText.Get());
  for (engine::RectTransform* rect : parts) rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{0.0f, delta});
}

AcquisitionPathDisplayComponent* ItemDetailPopupUI::CreateAcquisitionRow(engine::Transform& container) {
  if (!_acquisitionPathPrefab) return nullptr;
  engine::GameObject* row = engine::Object::Instantiate(*_acquisitionPathPrefab, &container);
  auto* path = row ? row->GetComponent<AcquisitionPathDisplayComponent>() : nullptr;
  if (!path) RLog::LogError("AcquisitionPathDisplayComponent를 찾을 수 없습니다");
  return path;
}

void ItemDetailPopupUI::ShowProfileIconDetail(const ProfileCatalogueEntry& iconData,
                                              std::shared_ptr<const engine::Sprite> rarityFrame) {
  // Not a currency: a later refresh must not redraw the previous item over the icon.
  _currentCurrencyData.reset();
  if (engine::Image* icon = _itemIcon.Get()) {
    // The entry's own sprite is preferred; the path is loaded only when there is none.
    icon->SetSprite(iconData.sprite != nullptr ? iconData.sprite : ResourceUtility::LoadSprite(iconData.path));
    icon->SetColor(DETAIL_WHITE);
  }
  SetText(_itemNameText, LocalizationManager::GetLocalizedText(iconData.nameKey));
  SetText(_itemDescriptionText, LocalizationManager::GetLocalizedText(iconData.unlockDescriptionKey));
  std::string label = LocalizationManager::GetLocalizedText("ui_quantity");
  if (label.empty()) label = QUANTITY_FALLBACK_TEXT;
  // A profile icon is always shown as a single piece, whatever numbers came with the parameters.
  SetText(_itemQuantityText, label + ": 1");
  if (RarityLabelComponent* rarity = _itemRarityLabel.Get()) rarity->gameObject()->SetActive(false);
  if (engine::Image* frame = _itemRarityIcon.Get()) {
    // The null test has to come before the next line, which moves the frame away.
    frame->gameObject()->SetActive(rarityFrame != nullptr);
    frame->SetSprite(std::move(rarityFrame));
  }
  engine::Transform* container = _acquisitionPathScrollContent.Get();
  if (!container) return;
  DestroyAcquisitionRows();
  std::vector<AcquisitionPathDisplayComponent*> listed;
  // This is the one unlock condition that gets a route row here; for the others the list stays
  // empty and the content is centred over the unused area.
  if (iconData.unlockCondition == EProfileUnlockCondition::HordeTierUnlocked)
    if (AcquisitionPathDisplayComponent* path = CreateAcquisitionRow(*container)) {
      path->SetupPath("route_swarm", EAcquisitionRouteType::Swarm);
      listed.push_back(path);
    }
  CentreOverListedPaths(listed);
}

void ItemDetailPopupUI::UpdateDropRates() {
  // Dereferenced without a check: UpdateItemDisplay, the caller, returns early when there is no
  // row.
  const CurrencyDataSO& row = *_currentCurrencyData;
  DropDataManager* drops = FindRootManager<DropDataManager>();
  if (!drops) return;
  const std::string name = engine::EnumToString(row.currencyType);
  std::array<int32_t, 7> weights{};
  std::optional<int32_t> tier;
  // The prefix of the type's name selects the table, and the full name is the key within it. Other
  // items leave here with no slots filled and the panel at its default height.
  if (CurrencyUtils::NameBeginsWith(row.currencyType, "RandomChip")) {
    const ChipDropDataData* entry = drops->GetChipDropData(name);
    if (!entry) return;
    weights = WeightsOf(*entry);
  } else if (CurrencyUtils::NameBeginsWith(row.currencyType, "RandomEquipment")) {
    const EquipmentDropDataData* entry = drops->GetEquipmentDropData(name);
    if (!entry) return;
    weights = WeightsOf(*entry);
    // Only equipment sets a tier, and its presence later selects the UseSlot call that takes one.
    tier = entry->tier;
  } else {
    return;
  }
  // Summed in 64 bits, because seven 32-bit weights could overflow a 32-bit total.
  int64_t total = 0;
  for (int32_t w : weights) total += w;
  int32_t used = 0;
  // A row whose weights do not add up to a positive total has no chances to show.
  for (size_t r = 0; total > 0 && r < weights.size() && static_cast<size_t>(used) < _itemDropRateSlotList.size(); ++r) {
    // Rarities without a weight take no slot, so r and used can drift apart. Weights of 70, 0 and
    // 30 with the rest zero put a rate of 0.7 for rarity 0 in the first slot and 0.3 for rarity 2
    // in the second.
    if (weights[r] <= 0) continue;
    ItemDropRateSlot* slot = _itemDropRateSlotList[static_cast<size_t>(used)].Get();
    if (!slot) continue;
    const float rate = static_cast<float>(static_cast<double>(weights[r]) / static_cast<double>(total));
    const auto rarity = static_cast<EChipRarityType>(r);
    if (tier)
      slot->UseSlot(*tier, row.iconPath, rate, rarity);
    else
      slot->UseSlot(row.iconPath, rate, rarity);
    ResourceUtility::ApplyCurrencyIconScale(slot->IconImage(), &row);
    ++used;
  }
  StretchContentSize(used);
}

void ItemDetailPopupUI::StretchContentSize(int32_t dropSlotIndex) {
  engine::RectTransform* content = _contentRect.Get();
  if (!content) return;
  // The drop chances take the panel's foot: what stands above them keeps its laid-out place.
  ShiftContent(0.0f);
  // The integer division adds one _dropRateHeight at first and another for each four slots filled:
  // 3 slots add one, 5 add two.
  SetHeight(content->sizeDelta().y + _dropRateHeight * static_cast<float>(dropSlotIndex / 4 + 1));
}

void ItemDetailPopupUI::SetHeight(float height) {
  if (engine::RectTransform* content = _contentRect.Get()) content->SetSizeDelta({content->sizeDelta().x, height});
}

void ItemDetailPopupUI::ClosePopup() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide(this);
}

void ItemDetailPopupUI::PlayShowAnimation() {
  // The running sequence is kept in _showSequence so that Closed and OnDestroy can stop it midway.
  PopupOpening::Start(_showSequence, _dimBackground.Get(), _popupContainer.Get(), _animationDuration);
}

}  // namespace game
