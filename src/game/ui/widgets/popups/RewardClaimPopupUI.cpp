/*
 * Lists granted rewards as tiles in a popup sized to their number, plays their entrance, and can
 * credit them through the currency or treasure box manager. The show operations all end in
 * Present, which stores the data, sets the texts and rebuilds the tiles; the rebuild then sizes
 * the layout and queues a scroll reset. Opened reads its parameters before starting the animation,
 * because the animation collects the tiles that exist at that moment. Showing credits nothing: the
 * two claim methods are separate steps that work on the stored rewards. Closed stops the animation
 * before it destroys the tiles.
 */
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

#include <algorithm>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/AppMessages.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/CurrencyUtils.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/chips/ui/ChipDescriptionPopup.h"
#include "game/meta/equipment/ui/EquipmentResultDetailPopup.h"
#include "game/modes/ark/ui/modules/ArkModuleDetailPopup.h"
#include "game/modes/ark/ui/modules/ArkModuleIconSlot.h"
#include "game/modes/ark/ui/ArkScreenTemplates.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/animation/PopupOpening.h"
#include "game/ui/widgets/UIParamValues.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

// Changes the height alone and keeps the width; a null rect is ignored.
void SetHeight(engine::RectTransform* rect, float height) {
  if (rect) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

// The largest scale, up to `most`, at which n cells of the grid fit a width x height view in
// some number of columns: a short list grows to fill the panel instead of standing small in it.
// Below 1 when they do not fit even at their own size (the list then scrolls).
float FillingScale(int32_t n, const engine::GridLayoutGroup& grid, float width, float height, float most) {
  // Each column count is tried with its rows rounded up, and the tighter of the two directions
  // decides its scale. Five 100 x 100 cells with spacing 10 in a 640 x 210 view: three columns
  // need 320 x 210 and give 1.0, five columns need 540 x 100 and give about 1.19, so 1.19 wins
  // unless `most` is lower.
  float best = 0.0f;
  for (int32_t columns = 1; columns <= std::max(1, n); ++columns) {
    const int32_t rows = (n + columns - 1) / columns;
    const float across = static_cast<float>(columns) * grid.cellSize.x + static_cast<float>(columns - 1) * grid.spacing.x;
    const float down = static_cast<float>(rows) * grid.cellSize.y + static_cast<float>(std::max(0, rows - 1)) * grid.spacing.y;
    best = std::max(best, std::min(width / across, height / down));
  }
  return std::min(best, most);
}

// Accepts a RewardMap or a plain sorted map. The first is returned in place and points into
// `param`; the second is copied into `converted`, so the caller must keep that object alive as
// long as it uses the pointer. Null when the value is neither.
const RewardMap* RewardMapAt(const UIParams& param, std::size_t index, RewardMap& converted) {
  if (const auto* map = UIParamAt<RewardMap>(param, index)) return map;
  if (const auto* sorted = UIParamAt<std::map<ECurrencyType, int32_t>>(param, index)) {
    converted = RewardMap(*sorted);
    return &converted;
  }
  return nullptr;
}

// A granted chip, equipment or module opens its detail through the UI manager; without one the
// tap is logged and opens nothing.
bool UIManagerForDetail() {
  if (FindManagerQuietly<UIManager>() != nullptr) return true;
  RLog::LogError("UIManager를 찾을 수 없습니다");
  return false;
}

// A missing value or one of another type gives an empty callback, which ClosePopup tests before
// calling.
RewardClaimPopupUI::OnCloseCallback CallbackAt(const UIParams& param, std::size_t index) {
  if (const auto* cb = UIParamAt<RewardClaimPopupUI::OnCloseCallback>(param, index)) return *cb;
  return {};
}

}  // namespace

// ---- life ----

void RewardClaimPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* button = _backgroundButton.Get()) {
    // Removing before adding leaves exactly one listener for this handler, so one tap closes once.
    button->onClick.Remove(this, &RewardClaimPopupUI::OnBackgroundClicked);
    button->onClick.Add(this, &RewardClaimPopupUI::OnBackgroundClicked);
  }
  PopupOpening::Reset(_dimBackground.Get(), _popupContainer.Get());
}

void RewardClaimPopupUI::OnDestroy() {
  // The sequence holds tweens on the tiles' transforms and canvas groups, so it is stopped before
  // ClearEntries destroys them.
  PopupOpening::Stop(_showSequence);
  ClearEntries();
  if (engine::Button* button = _backgroundButton.Get())
    button->onClick.Remove(this, &RewardClaimPopupUI::OnBackgroundClicked);
}

void RewardClaimPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (UIManager* ui = FindRootManager<UIManager>()) {
    // The flag is set only when this popup itself hid the blocker, so Closed brings back nothing
    // that was not showing before. A second opening without a close finds the blocker hidden
    // already and leaves the flag as it is.
    if (ui->IsOpened<TutorialBlockerUI>()) {
      ui->Hide<TutorialBlockerUI>();
      _shouldRestoreTutorialBlocker = true;
    }
  }
  // An opening without parameters keeps the tiles that an earlier show call built, and the
  // animation plays over those.
  if (!param.empty()) ReadParams(param);
  PlayShowAnimation();
}

void RewardClaimPopupUI::Closed(const UIParams& param) {
  PopupOpening::Stop(_showSequence);
  ClearEntries();
  if (_shouldRestoreTutorialBlocker) {
    // Cleared before the blocker is shown again, so one hiding is answered by one restore.
    _shouldRestoreTutorialBlocker = false;
    if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<TutorialBlockerUI>();
  }
  UIBase::Closed(param);
}

void RewardClaimPopupUI::ReadParams(const UIParams& param) {
  // Lives until the end of this method, so a converted map stays valid through the show call;
  // Present takes its own copy.
  RewardMap converted;
  const RewardMap* rewards = RewardMapAt(param, 0, converted);
  if (!rewards) return;
  const int32_t* stageID = UIParamAt<int32_t>(param, 1);
  const ETreasureBoxType* boxType = UIParamAt<ETreasureBoxType>(param, 2);
  // The treasure box form is recognised by the types at [1] and [2] as well as by the count.
  // {rewards, title, description, callback} also has four values, but its text at [1] is no
  // int32_t, so it takes the last branch. A value missing at the end becomes an empty text or an
  // empty callback.
  if (param.size() >= 4 && stageID && boxType) {
    ShowTreasureBoxRewards(*rewards, *stageID, *boxType, UIParamTextAt(param, 3).value_or(std::string()),
                           UIParamTextAt(param, 4).value_or(std::string()), CallbackAt(param, 5));
  } else if (param.size() == 1) {
    ShowRewards(*rewards, DEFAULT_TITLE);
  } else {
    ShowRewards(*rewards, UIParamTextAt(param, 1).value_or(std::string()),
                UIParamTextAt(param, 2).value_or(std::string()), CallbackAt(param, 3));
  }
}

// ---- show operations ----

void RewardClaimPopupUI::Present(const RewardMap& rewards, std::vector<Chip> chips, std::vector<Equipment> equipments,
                                 ModuleList modules, const std::string& title, const std::string& description,
                                 OnCloseCallback onClose) {
  // Rewards, opened items, texts and callback are replaced together, so nothing of the previous
  // showing is mixed in; callers without opened items pass empty lists. The entries come last
  // because they are built from these fields.
  _rewards = rewards;
  _generatedChips = std::move(chips);
  _generatedEquipments = std::move(equipments);
  _generatedModules = std::move(modules);
  _popupTitle = title;
  _popupDescription = description;
  _onCloseCallback = std::move(onClose);
  ApplyTexts();
  RebuildEntries();
}

// Lists the map alone. A random chip or equipment type in it gets no tile, since no opened items
// are passed to stand for it; the overloads below take those items.
void RewardClaimPopupUI::ShowAlreadyClaimedRewards(const RewardMap& rewards, const std::string& title,
                                                   const std::string& description, OnCloseCallback onClose) {
  Present(rewards, {}, {}, {}, title, description, std::move(onClose));
}

void RewardClaimPopupUI::ShowAlreadyClaimedRewards(const RewardMap& rewards, std::vector<Chip> grantedChips,
                                                   std::vector<Equipment> grantedEquipments, const std::string& title,
                                                   const std::string& description, OnCloseCallback onClose) {
  Present(rewards, std::move(grantedChips), std::move(grantedEquipments), {}, title, description, std::move(onClose));
}

void RewardClaimPopupUI::ShowAlreadyClaimedRewards(const RewardMap& rewards, std::vector<Chip> grantedChips,
                                                   std::vector<Equipment> grantedEquipments, ModuleList grantedModules,
                                                   const std::string& title, const std::string& description,
                                                   OnCloseCallback onClose) {
  Present(rewards, std::move(grantedChips), std::move(grantedEquipments), std::move(grantedModules), title,
          description, std::move(onClose));
}

// The caller's title is ignored here in favour of the localized purchase text. The overload that
// takes granted items shows the title it is given.
void RewardClaimPopupUI::ShowPurchaseCompletionRewards(const RewardMap& rewards, const std::string& /*title*/,
                                                       const std::string& description, OnCloseCallback onClose) {
  Present(rewards, {}, {}, {}, LocalizationManager::GetLocalizedText("purchase_completed"), description,
          std::move(onClose));
}

void RewardClaimPopupUI::ShowPurchaseCompletionRewards(const RewardMap& rewards, std::vector<Chip> grantedChips,
                                                       std::vector<Equipment> grantedEquipments,
                                                       const std::string& title, const std::string& description,
                                                       OnCloseCallback onClose) {
  Present(rewards, std::move(grantedChips), std::move(grantedEquipments), {}, title, description, std::move(onClose));
}

void RewardClaimPopupUI::ShowRewards(const RewardMap& rewards, const std::string& title, const std::string& description,
                                     OnCloseCallback onClose) {
  Present(rewards, {}, {}, {}, title, description, std::move(onClose));
}

void RewardClaimPopupUI::ShowTreasureBoxRewards(const RewardMap& rewards, int32_t stageID, ETreasureBoxType boxType,
                                                const std::string& title, const std::string& description,
                                                OnCloseCallback onClose) {
  // Kept for a later ClaimTreasureBoxRewards, which takes no arguments and finds its box through
  // these two fields. Present does not touch them.
  _stageID = stageID;
  _boxType = boxType;
  Present(rewards, {}, {}, {}, title, description, std::move(onClose));
}

void RewardClaimPopupUI::ApplyTexts() {
  if (engine::Text* title = _popupTitleText.Get()) title->SetText(_popupTitle);
  if (engine::Text* description = _popupDescriptionText.Get()) {
    // The description is a localization key, while the title is set just as it was passed. An
    // empty description switches its whole object off, so no text of an earlier showing remains
    // visible.
    const bool shown = !_popupDescription.empty();
    description->gameObject()->SetActive(shown);
    if (shown) description->SetText(LocalizationManager::GetLocalizedText(_popupDescription));
  }
}

// ---- entries ----

bool RewardClaimPopupUI::IsRandomChip(ECurrencyType type) { return CurrencyUtils::IsRandomChip(type); }
bool RewardClaimPopupUI::IsRandomEquipment(ECurrencyType type) { return CurrencyUtils::IsRandomEquipment(type); }

std::shared_ptr<const CurrencyDataSO> RewardClaimPopupUI::GetCurrencyData(ECurrencyType type) const {
  // Null without a currency manager; the tile is then set up without a row.
  CurrencyManager* currencies = FindRootManager<CurrencyManager>();
  return currencies ? currencies->GetCurrencyData(type) : nullptr;
}

void RewardClaimPopupUI::ClearEntries() {
  // The lists hold Refs, so a tile that was already destroyed elsewhere resolves to null and is
  // skipped. The click listener goes before the tile does, so a dying tile cannot call back into
  // this popup.
  for (const auto& tile : _itemDisplayComponents) {
    if (ItemDisplayComponent* display = tile.Get()) {
      display->OnItemClicked.Remove(this, &RewardClaimPopupUI::OnRewardItemClicked);
      engine::Object::Destroy(display->gameObject());
    }
  }
  for (const auto& entry : _otherComponents)
    if (engine::GameObject* go = entry.Get()) engine::Object::Destroy(go);
  _itemDisplayComponents.clear();
  _otherComponents.clear();
}

void RewardClaimPopupUI::RebuildEntries() {
  engine::RectTransform* content = _rewardScrollContent.Get();
  if (!content || !_itemDisplayPrefab) return;
  // Old tiles are removed before new ones are made, so showing a second list replaces the first
  // instead of extending it.
  ClearEntries();
  // A list rebuilt during the entrance is laid out at once: its grid is not held for it.
  if (auto* grid = content->gameObject()->GetComponent<engine::GridLayoutGroup>()) grid->SetEnabled(true);
  for (const auto& [type, amount] : _rewards) {
    // Unopened random boxes are listed as the chips and equipment they opened into.
    if (amount < 1 || IsRandomChip(type) || IsRandomEquipment(type)) continue;
    engine::GameObject* go = engine::Object::Instantiate(*_itemDisplayPrefab, content);
    auto* display = go ? go->GetComponent<ItemDisplayComponent>() : nullptr;
    if (!display) continue;
    display->SetupItem(type, amount, GetCurrencyData(type));
    display->OnItemClicked.Add(this, &RewardClaimPopupUI::OnRewardItemClicked);
    _itemDisplayComponents.emplace_back(display);
  }
  AddChipEntries();
  AddEquipmentEntries();
  AddModuleEntries();
  // Must follow all the Add calls: the size, the scale and the lone-reward name depend on the
  // final number of tiles.
  ApplyLayoutSize();
  // The task gets a Ref and not a bare pointer, because the popup may be gone by the next frame.
  ResetScrollPositionAsync(engine::Ref<RewardClaimPopupUI>(this)).Forget();
}

// The chip and equipment tiles show display copies of the opened items: nothing a tile does
// reaches the owned chip or item. An equipment tile opens the item's reward detail.
void RewardClaimPopupUI::AddChipEntries() {
  if (_generatedChips.empty()) return;
  for (const Chip& chip : _generatedChips) {
    if (!_chipItemPrefab) {
      RLog::LogError("칩 아이템 프리팹이 설정되지 않았습니다");
      continue;
    }
    engine::GameObject* go = engine::Object::Instantiate(*_chipItemPrefab, _rewardScrollContent.Get());
    auto* cell = go != nullptr ? go->GetComponent<ChipInventoryItem>() : nullptr;
    if (cell == nullptr) {
      RLog::LogError("ChipInventoryItem 컴포넌트를 찾을 수 없습니다");
      continue;
    }
    cell->Initialize(std::make_shared<Chip>(chip), true);
    WidgetTemplates::DressChipAsItemTile(*cell);
    cell->OnChipClicked.Add(this, [](ChipInventoryItem* tapped) {
      if (UIManagerForDetail()) ChipDescriptionPopup::ShowForCell(tapped);
    });
    // _otherComponents drives the clean-up, the tile count and the entrance, so a cell is recorded
    // once it is complete. These tiles follow the currency tiles in all three.
    _otherComponents.emplace_back(go);
  }
}

void RewardClaimPopupUI::AddEquipmentEntries() {
  if (_generatedEquipments.empty()) return;
  for (const Equipment& equipment : _generatedEquipments) {
    if (!_equipmentItemPrefab) {
      RLog::LogError("장비 아이템 프리팹이 설정되지 않았습니다");
      continue;
    }
    engine::GameObject* go = engine::Object::Instantiate(*_equipmentItemPrefab, _rewardScrollContent.Get());
    auto* cell = go != nullptr ? go->GetComponent<EquipmentInventoryItem>() : nullptr;
    if (cell == nullptr) {
      RLog::LogError("EquipmentInventoryItem 컴포넌트를 찾을 수 없습니다");
      continue;
    }
    cell->Initialize(std::make_shared<Equipment>(equipment), false);
    // GradeColor takes the chip rarity enum, so the equipment rarity is carried over by its
    // number. The colours match only while both enums number their grades alike.
    WidgetTemplates::DressAsItemTile(
        *go, cell->_rarityBackground.Get(), cell->_itemIcon.Get(), cell->_tierText.Get(),
        WidgetTemplates::GradeKindName(equipment.GetRarityDisplayName(), equipment.GetTypeDisplayName()),
        ItemDisplayComponent::GradeColor(static_cast<EChipRarityType>(static_cast<int32_t>(equipment.rarity))),
        equipment.GetTypeDisplayName());
    cell->OnItemClicked.Add(this, [](std::shared_ptr<Equipment> item) {
      if (UIManagerForDetail()) EquipmentResultDetailPopup::ShowFor(std::move(item));
    });
    _otherComponents.emplace_back(go);
  }
}

void RewardClaimPopupUI::AddModuleEntries() {
  // Looked up only when there are modules to show and no prefab is set, then kept for later lists.
  if (!_arkModuleIconPrefab && !_generatedModules.empty())
    _arkModuleIconPrefab = engine::Templates::Find(ArkScreenTemplates::MODULE_ICON_PATH);
  for (const auto& module : _generatedModules) {
    // Null modules are passed over without a log; a missing prefab or slot is logged for each
    // module it affects.
    if (!module) continue;
    if (!_arkModuleIconPrefab) {
      RLog::LogError("아크 모듈 아이콘 프리팹이 설정되지 않았습니다");
      continue;
    }
    engine::GameObject* go = engine::Object::Instantiate(*_arkModuleIconPrefab, _rewardScrollContent.Get());
    auto* slot = go != nullptr ? go->GetComponent<ArkModuleIconSlot>() : nullptr;
    if (slot == nullptr) {
      RLog::LogError("ArkModuleIconSlot 컴포넌트를 찾을 수 없습니다");
      // Removed at once, so a clone without a slot does not take a cell in the grid while being
      // absent from the tile count.
      if (go != nullptr) engine::Object::DestroyImmediate(go);
      continue;
    }
    slot->Init(module, true, [](const ArkModuleIconSlot::ModulePtr& tapped) {
      if (UIManagerForDetail()) ArkModuleDetailPopup::Open(tapped);
    });
    _otherComponents.emplace_back(go);
  }
}

void RewardClaimPopupUI::ApplyLayoutSize() {
  const size_t n = _itemDisplayComponents.size() + _otherComponents.size();
  // The limit itself still counts as small: with a threshold of 5, five tiles use the small
  // heights and six the large ones.
  const bool large = n > static_cast<size_t>(_itemCountThreshold);
  const float panelHeight = large ? _largePopupHeight : _smallPopupHeight;
  SetHeight(_popupContainer.Get(), panelHeight);
  const float viewHeight = large ? _largeScrollHeight : _smallScrollHeight;
  if (engine::ScrollRect* scroll = _rewardScrollRect.Get())
    SetHeight(scroll->gameObject()->GetComponent<engine::RectTransform>(), viewHeight);
  // The content is as tall as its rows and at least the view, so a short list stands in the
  // middle of the panel (its grid centres the rows) and a long one scrolls.
  engine::RectTransform* content = _rewardScrollContent.Get();
  // Without a grid only the panel and the scroll view are resized; scaling, name line and glow all
  // depend on the grid's cell sizes.
  const auto* grid = content ? content->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (grid == nullptr) return;
  // A lone reward names itself under its tile, in the room its name takes at the view's foot.
  ItemDisplayComponent* lone = n == 1 && _itemDisplayComponents.size() == 1 ? _itemDisplayComponents[0].Get() : nullptr;
  // A lone chip, equipment or module is not among the item displays, so `lone` stays null, the
  // name is empty and no room is reserved for it.
  const std::string loneName = lone != nullptr ? ItemDisplayComponent::ItemName(lone->GetCurrencyData().get()) : std::string();
  const float nameRoom = loneName.empty() ? 0.0f : LONE_NAME_ROOM;
  // A list that fits the view at its own size is drawn larger, as large as still fits (the
  // content is scaled about its top middle and laid out in the view's size over that scale).
  const auto* viewport = content->parent() != nullptr ? dynamic_cast<engine::RectTransform*>(content->parent()) : nullptr;
  // The visible width is that of the content's parent; the content's own width stands in when the
  // parent is no RectTransform.
  const float viewWidth = viewport != nullptr ? viewport->rect().width : content->rect().width;
  const float padX = grid->padding.left + grid->padding.right;
  const float padY = grid->padding.top + grid->padding.bottom;
  // A named lone tile may grow past MAX_TILE_SCALE if the view has the height for it: 400 of view
  // less 60 for the name over a 100 high cell allows 3.4.
  const float most = nameRoom > 0.0f ? std::max(MAX_TILE_SCALE, (viewHeight - nameRoom) / grid->cellSize.y) : MAX_TILE_SCALE;
  // The factor just under 1 leaves slack against float rounding, because the column count below
  // truncates and 2.9999 columns would become 2. An empty list keeps its own size and avoids
  // scaling by nothing.
  float scale =
      n == 0 ? 1.0f : FillingScale(static_cast<int32_t>(n), *grid, viewWidth - padX, viewHeight - padY - nameRoom, most) * 0.999f;
  // Tiles are never drawn smaller than their own size; a list that does not fit scrolls instead.
  if (scale < 1.0f) scale = 1.0f;
  content->SetLocalScale({scale, scale});
  // For a content stretched to its parent, the size delta is the difference from the parent's
  // width. At view width 600 and scale 1.5 the delta is -200, so the content lays out 400 wide and
  // is drawn 600 wide.
  content->SetSizeDelta({viewWidth / scale - viewWidth, content->sizeDelta().y});
  const float width = viewWidth / scale - padX;
  // N columns have only N - 1 gaps, so one spacing is added before dividing: width 320 with cells
  // of 100 and spacing 10 gives 330 / 110 = 3. One column is the minimum even in a narrower view.
  // Rows round up, so seven tiles in three columns take three rows.
  const int32_t columns = std::max(1, static_cast<int32_t>((width + grid->spacing.x) / (grid->cellSize.x + grid->spacing.x)));
  const int32_t rows = (static_cast<int32_t>(n) + columns - 1) / columns;
  // Measured in the content's own units, before scaling. That is why the view's height is divided
  // by the scale wherever the two are compared.
  const float needed = static_cast<float>(rows) * grid->cellSize.y + static_cast<float>(std::max(0, rows - 1)) * grid->spacing.y + padY;
  // The rows stand in the middle of the view over the name's room.
  SetHeight(content, std::max((viewHeight - nameRoom) / scale, needed));
  // Room is reserved only when a name was read from `lone`, so a positive nameRoom means `lone` is
  // set and can be used below without a test. In other cases the line is switched off, which also
  // hides the name of an earlier lone reward.
  if (engine::Text* name = _rewardNameText.Get()) {
    name->gameObject()->SetActive(nameRoom > 0.0f);
    if (nameRoom > 0.0f) {
      // The tile gives its own name up to the line under it and draws its icon larger.
      if (engine::Text* own = lone->_itemNameText.Get()) name->SetColor(own->color());
      lone->SetShowNameText(false);
      name->SetText(loneName);
      if (auto* rect = name->rectTransform())
        rect->SetAnchoredPosition({0.0f, -(LIST_TOP + viewHeight - nameRoom + LONE_NAME_DROP)});
    }
  }
  // The rows of a list that fits stand in their light, as large as the panel holds round them.
  if (engine::Image* glow = _rewardGlow.Get()) {
    // Both sides are in unscaled content units, and the half unit absorbs rounding. A list that
    // has to scroll, or an empty one, gets no glow.
    const bool fits = n > 0 && needed <= (viewHeight - nameRoom) / scale + 0.5f;
    glow->gameObject()->SetActive(fits);
    const float middle = LIST_TOP + (viewHeight - nameRoom) / 2.0f;
    // Twice the distance from the rows' middle to the nearer panel edge, less the frame's rim, so
    // the square stays inside the frame. With the middle at 300 in a 700 high panel and a rim of
    // 20, the side is 2 * (300 - 20) = 560.
    const float side = 2.0f * (std::min(middle, panelHeight - middle) - UiStyle::POPUP_FRAME_RIM);
    if (auto* rect = glow->GetComponent<engine::RectTransform>()) {
      rect->SetSizeDelta({side, side});
      rect->SetAnchoredPosition({0.0f, -middle});
    }
  }
}

engine::Task<> RewardClaimPopupUI::ResetScrollPositionAsync(engine::Ref<RewardClaimPopupUI> popup) {
  co_await engine::NextFrame();
  // Resolved only after the wait, since the popup can be destroyed or hidden within that frame;
  // either case ends the task quietly.
  RewardClaimPopupUI* self = popup.Get();
  if (!self || !self->gameObject()->activeInHierarchy()) co_return;
  engine::ScrollRect* scroll = self->_rewardScrollRect.Get();
  if (!scroll) co_return;
  if (engine::RectTransform* content = self->_rewardScrollContent.Get())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  // Set after the forced rebuild, because a normalized position is relative to the content's
  // height and would be off against an outdated one.
  scroll->SetVerticalNormalizedPosition(1.0f);
}

void RewardClaimPopupUI::OnRewardItemClicked(ECurrencyType type, int32_t amount) {
  // The detail popup reads these values as type and quantity, so it shows the amount of this
  // reward and not the amount owned.
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<ItemDetailPopupUI>({type, amount});
}

// ---- opening animation ----

void RewardClaimPopupUI::PlayShowAnimation() {
  engine::RectTransform* panel = _popupContainer.Get();
  engine::SequencePtr sequence = PopupOpening::Start(_showSequence, _dimBackground.Get(), panel, _animationDuration);
  if (panel) panel->gameObject()->SetActive(true);
  AudioUtils::RequestPlaySFX(OPEN_SOUND, 1.0f, 1.0f);

  // Collected in the order of the lists, currency tiles first, which is also the order in which
  // they appear. Tiles already destroyed are left out, so they cause no gap in the timing.
  std::vector<engine::GameObject*> entries;
  for (const auto& tile : _itemDisplayComponents)
    if (ItemDisplayComponent* display = tile.Get()) entries.push_back(display->gameObject());
  for (const auto& other : _otherComponents)
    if (engine::GameObject* go = other.Get()) entries.push_back(go);

  // Has to run before the loop: it forces the layout and then holds the grid, so the positions
  // read below are the tiles' final places.
  HoldGridDuring(*sequence, !entries.empty());
  for (size_t k = 0; k < entries.size(); ++k) {
    engine::GameObject* go = entries[k];
    engine::Transform* t = go->transform();
    auto* group = go->GetComponent<engine::CanvasGroup>();
    if (!group) group = go->AddComponent<engine::CanvasGroup>();
    const engine::Vector2 rest = t->localPosition();
    // Tiles start once the panel's own animation time has passed, one delay apart: with 0.3 for
    // the panel and 0.05 per tile, the third (k = 2) starts at 0.4.
    const float at = _animationDuration + static_cast<float>(k) * _itemAnimationDelay;
    engine::Ref<engine::Transform> entry(t);
    engine::Ref<engine::CanvasGroup> alpha(group);
    // The starting pose is inserted ahead of the tweens for the same moment, so they begin from a
    // shrunken, transparent tile below its place. Refs are captured because a tile may be gone
    // when its moment comes.
    sequence->InsertCallback(at, [entry, alpha, rest] {
      if (engine::Transform* e = entry.Get()) {
        e->SetLocalPosition({rest.x, rest.y - ITEM_DROP_DISTANCE});
        e->SetLocalScale({0.0f, 0.0f});
      }
      if (engine::CanvasGroup* g = alpha.Get()) g->SetAlpha(0.0f);
      AudioUtils::PlaySFXUnscaled(ITEM_APPEAR_SOUND, 1.0f, 1.0f).Forget();
    });
    // OutBack overshoots full size slightly before settling, which gives the tile its pop; the
    // move and the fade begin at the same moment.
    sequence->Insert(at, engine::Tweens::Scale(t, 1.0f, ITEM_GROW_DURATION)->SetEase(engine::Ease::OutBack));
    sequence->Insert(at, engine::Tweens::LocalMove(t, rest, ITEM_GROW_DURATION)->SetEase(engine::Ease::OutQuad));
    sequence->Insert(at, engine::Tweens::Fade(group, 1.0f, ITEM_FADE_DURATION));
  }
}

// The content's grid places its entries every frame: for as long as the entries rise into their
// places it is held, or it would pin them there and only their growth and fade would show. Their
// places are the grid's own, laid out once before it is held; it lays out again when the entrance
// ends or is stopped, and whenever the list is rebuilt.
void RewardClaimPopupUI::HoldGridDuring(engine::Sequence& sequence, bool hold) {
  engine::RectTransform* content = _rewardScrollContent.Get();
  auto* grid = content != nullptr ? content->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (grid == nullptr) return;
  // An entrance that was cut short may have left the grid disabled, and the forced rebuild below
  // needs it enabled to place the tiles. With no tiles to animate it simply stays on.
  grid->SetEnabled(true);
  if (!hold) return;
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  grid->SetEnabled(false);
  engine::Ref<engine::GridLayoutGroup> held(grid);
  const auto release = [held] {
    if (engine::GridLayoutGroup* g = held.Get()) g->SetEnabled(true);
  };
  // Registered for both endings, since a stopped sequence may never complete and the grid would
  // stay disabled. Releasing twice does no harm, and the Ref covers a grid destroyed in the
  // meantime.
  sequence.OnComplete(release);
  sequence.OnKill(release);
}

// ---- closing and granting ----

void RewardClaimPopupUI::ClosePopup() {
  // The callback runs first, while the popup is still open and its rewards are still stored; the
  // message follows, and the hide comes last.
  if (_onCloseCallback) _onCloseCallback();
  MessageBroker().PublishSafe(RewardPopupClosedMessage::Instance());
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<RewardClaimPopupUI>();
}

void RewardClaimPopupUI::OnBackgroundClicked() {
  ClosePopup();
  AudioUtils::PlayButtonClick(1.0f);
}

void RewardClaimPopupUI::ClaimRewards() {
  CurrencyManager* currencies = FindRootManager<CurrencyManager>();
  // Nothing is credited for an empty list or without a currency manager.
  if (_rewards.empty() || !currencies) return;
  // A copy: a credit may publish changes whose handlers show other rewards on this popup.
  const RewardMap rewards = _rewards;
  for (const auto& [type, amount] : rewards) {
    if (amount < 1) continue;
    // Ordinary currencies are only credited. A random type goes through the overload that also
    // hands back what it opened into, and those items join the generated lists from which the chip
    // and equipment tiles are built.
    if (!IsRandomChip(type) && !IsRandomEquipment(type)) {
      currencies->ModifyCurrency(type, amount, false, true, "ClaimRewards");
      continue;
    }
    // Fresh for each reward type, so the items of one box are not appended again with the next.
    CurrencyManager::CurrencyMap kits;
    std::vector<Chip> chips;
    std::vector<Equipment> equipments;
    if (currencies->ModifyCurrency(type, amount, kits, chips, equipments, false, false, "ClaimRewards")) {
      // Appended and not assigned, because several random types in one claim each add their own
      // items. A credit that fails adds nothing.
      _generatedChips.insert(_generatedChips.end(), chips.begin(), chips.end());
      _generatedEquipments.insert(_generatedEquipments.end(), equipments.begin(), equipments.end());
    }
  }
}

void RewardClaimPopupUI::ClaimTreasureBoxRewards() {
  if (_rewards.empty()) return;
  TreasureBoxManager* boxes = FindManagerQuietly<TreasureBoxManager>();
  if (boxes == nullptr) {
    // Without a treasure box manager the listed rewards are credited directly, and the stage and
    // box type play no part.
    ClaimRewards();
    return;
  }
  TreasureBoxManager::RewardMap claimed;
  // A refused or empty claim leaves the stored rewards and the tiles as they were.
  if (!boxes->ClaimTreasureBoxReward(_stageID, _boxType, claimed) || claimed.empty()) return;
  // The list is replaced by what the box manager reports as claimed, which may differ from what
  // was shown before, and the tiles are rebuilt from it.
  _rewards = RewardMap(claimed);
  RebuildEntries();
}

}  // namespace game
