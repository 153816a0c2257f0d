/*
 * Draws one slot of a lucky event, either a plain reward or a skin box whose content the player
 * chooses, and remembers that choice in the preferences. Setup stores the slot's values and calls
 * UpdateVisuals, which for a skin box reads the saved choice, checks it against the shop's box and
 * draws the chosen skin or the still unopened box. A click on a skin box opens the selection
 * popup, then saves the choice, redraws and raises OnSkinSelected. Saving, reading and clearing
 * all depend on the same key of prefix and slot index.
 */
#include "game/events/kit/ui/LuckySlotItemUI.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/ShopManager.h"
#include "game/meta/skins/SkinSelectionPopup.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/ui/widgets/items/RewardCells.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

void LuckySlotSetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Each missing piece, be it the wallet, the currency's data or the sprite, leaves the frame as it
// was.
void LuckySlotApplyFrame(engine::Image* frame, ECurrencyType type) {
  if (frame == nullptr) return;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  const auto data = wallet != nullptr ? wallet->GetCurrencyData(type) : nullptr;
  if (data == nullptr) return;
  if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(data->rarity))) frame->SetSprite(sprite);
}

// Unlike the frame, an icon without a sprite is hidden.
void LuckySlotApplyIcon(engine::Image* icon, ECurrencyType type) {
  if (icon == nullptr) return;
  auto sprite = ResourceUtility::GetCurrencyIcon(type);
  icon->SetSprite(sprite);
  icon->gameObject()->SetActive(sprite != nullptr);
}

}  // namespace

void LuckySlotItemUI::Awake() {
  // Added once here and not in Setup, which can run many times on the same slot; the handler reads
  // the current fields when clicked.
  if (_itemButton) _itemButton->onClick.Add(this, [this] { OnItemClicked(); });
}

void LuckySlotItemUI::OnDestroy() {
  if (_itemButton) _itemButton->onClick.RemoveAll(this);
}

void LuckySlotItemUI::Setup(const LuckySlot& row) {
  Setup(row.slotIndex, row.rewardType, row.rewardAmount, row.isSkinBox, row.rewardBoxId, row.skinBoxName);
}

void LuckySlotItemUI::Setup(int32_t slotIndex, ECurrencyType rewardType, int32_t rewardAmount, bool isSkinBox,
                            int32_t rewardBoxId, const std::string& skinBoxName) {
  _slotIndex = slotIndex;
  _rewardType = rewardType;
  _rewardAmount = rewardAmount;
  _isSkinBox = isSkinBox;
  _rewardBoxId = rewardBoxId;
  _skinBoxName = skinBoxName;
  // Forgets the former slot's choice before drawing; -1 stands for no skin. UpdateVisuals then
  // restores a choice only from the key of the new index.
  _hasSelection = false;
  _selectedSkin = -1;
  UpdateVisuals();
}

// Prefix "roll" and slot 3 give "roll_slot_3". ClearSelection builds the same text by itself, so
// the two must change together.
std::string LuckySlotItemUI::GetSelectionKey() const { return _keyPrefix + "_slot_" + std::to_string(_slotIndex); }

bool LuckySlotItemUI::IsSelectionInCurrentBox(int32_t skin) const {
  // What cannot be checked (no shop, no box id, a box the shop does not know) keeps the choice:
  // only a box that is known and no longer lists the skin drops it.
  ShopManager* shops = FindManagerQuietly<ShopManager>();
  ShopManager::BoxPtr box;
  // The order matters: the shop is asked only once it is known to exist and the box id is
  // positive.
  if (shops == nullptr || _rewardBoxId <= 0 || !shops->TryGetSkinSelectionBox(_rewardBoxId, box) || box == nullptr)
    return true;
  return shops->BoxOffersSkin(box, skin);
}

void LuckySlotItemUI::UpdateVisuals() {
  // A plain reward also hides everything a skin box may have shown, since the slot can be set up
  // as either.
  if (!_isSkinBox) {
    LuckySlotSetShown(_selectionBadge, false);
    if (_selectionBoxIcon) _selectionBoxIcon->gameObject()->SetActive(false);
    LuckySlotSetShown(_selectionRequiredVFX, false);
    LuckySlotApplyIcon(_itemIcon.Get(), _rewardType);
    // A slot laid out as a named tile names its reward.
    RewardCells::NameTile(_itemIcon.Get(), _rewardType);
    if (_amountText) {
      _amountText->SetText(std::to_string(_rewardAmount));
      _amountText->gameObject()->SetActive(true);
    }
    LuckySlotApplyFrame(_rarityBackground.Get(), _rewardType);
    return;
  }
  int32_t stored = -1;
  // The preferences are read on each redraw of a skin box, so a choice saved elsewhere under this
  // key is picked up too.
  if (TryGetSavedSelection(GetSelectionKey(), stored)) {
    if (IsSelectionInCurrentBox(stored)) {
      _selectedSkin = stored;
      _hasSelection = true;
    } else {
      // Deleted as well as ignored, so that the outdated choice is not found again by the next
      // redraw.
      engine::Prefs::Default().DeleteKey(GetSelectionKey());
      engine::Prefs::Default().Save();
    }
  }
  if (_hasSelection) {
    LuckySlotSetShown(_selectionRequiredVFX, false);
    LuckySlotSetShown(_selectionBadge, false);
    if (_selectionBoxIcon) _selectionBoxIcon->gameObject()->SetActive(false);
    ApplyChosenSkinIcon();
    if (_amountText) {
      // A chosen skin counts as one piece, whatever _rewardAmount says.
      _amountText->SetText("1");
      _amountText->gameObject()->SetActive(true);
    }
    // Skins are values of ECurrencyType kept as int32_t, so the cast gives back the currency whose
    // rarity picks the frame.
    LuckySlotApplyFrame(_rarityBackground.Get(), static_cast<ECurrencyType>(_selectedSkin));
    return;
  }
  // Nothing is chosen yet: the slot asks for a selection and hides the item icon and amount, which
  // have nothing to show.
  LuckySlotSetShown(_selectionRequiredVFX, true);
  if (_itemIcon) _itemIcon->gameObject()->SetActive(false);
  if (_amountText) _amountText->gameObject()->SetActive(false);
  LuckySlotSetShown(_selectionBadge, true);
  // The box still to be opened: its kind's icon and the frame of its rarity; hidden for a box the
  // shop does not know.
  ShopManager::BoxPtr box;
  ShopManager* shops = _rewardBoxId > 0 ? FindManagerQuietly<ShopManager>() : nullptr;
  const bool known = shops != nullptr && shops->TryGetSkinSelectionBox(_rewardBoxId, box) && box != nullptr;
  if (engine::Image* icon = _selectionBoxIcon.Get()) {
    if (known) icon->SetSprite(ResourceUtility::GetSelectionBoxIcon(box->boxType));
    // Needs both a known box and a sprite; testing known alone would show an empty image when the
    // box kind has no icon.
    icon->gameObject()->SetActive(known && icon->sprite() != nullptr);
  }
  if (known && _rarityBackground)
    if (auto frame = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(box->boxRarity)))
      _rarityBackground->SetSprite(frame);
}

void LuckySlotItemUI::ApplyChosenSkinIcon() {
  engine::Image* icon = _itemIcon.Get();
  if (icon == nullptr) return;
  const auto skin = static_cast<ECurrencyType>(_selectedSkin);
  // A unit-skin box shows the unit skin's own icon; any other box, or a skin without a unit-skin
  // group, the skin's currency icon.
  ShopManager::BoxPtr box;
  ShopManager* shops = _rewardBoxId > 0 ? FindManagerQuietly<ShopManager>() : nullptr;
  // The box type can be read only after the lookup has succeeded, hence its place at the end of
  // the condition.
  if (_unitSkinIcons && shops != nullptr && shops->TryGetSkinSelectionBox(_rewardBoxId, box) && box != nullptr &&
      box->boxType == ESelectionBoxType::UnitSkin) {
    const UnitSkinManager* units = FindManagerQuietly<UnitSkinManager>();
    const auto group = units != nullptr ? units->GetSkinGroupByCurrencyType(skin) : std::nullopt;
    // The first entry stands for the whole group; an empty group or a null entry falls through to
    // the currency icon below.
    if (group && !group->empty() && group->front() != nullptr) {
      auto sprite = ResourceUtility::GetUnitSkinIcon(group->front()->unitSkinId);
      icon->SetSprite(sprite);
      icon->gameObject()->SetActive(sprite != nullptr);
      return;
    }
  }
  LuckySlotApplyIcon(icon, skin);
}

void LuckySlotItemUI::ShowHighlight() { LuckySlotSetShown(_highlightVFX, true); }
void LuckySlotItemUI::HideHighlight() { LuckySlotSetShown(_highlightVFX, false); }
bool LuckySlotItemUI::IsHighlighted() const { return _highlightVFX && _highlightVFX->activeSelf(); }
void LuckySlotItemUI::ShowSelectionRequiredVFX() { LuckySlotSetShown(_selectionRequiredVFX, true); }
void LuckySlotItemUI::HideSelectionRequiredVFX() { LuckySlotSetShown(_selectionRequiredVFX, false); }

void LuckySlotItemUI::OnItemClicked() {
  if (_isSkinBox) {
    ShowSkinSelectionAsync().Forget();
    return;
  }
  RewardCells::ShowDetailPopup(_rewardType, _rewardAmount);
}

// Returns the chosen skin, or none when the slot is no skin box, the popup cannot be shown or the
// player chooses nothing. A click drops the result, while another caller can await it.
engine::Task<std::optional<ECurrencyType>> LuckySlotItemUI::ShowSkinSelectionAsync() {
  if (!_isSkinBox) co_return std::nullopt;
  UIManager* ui = FindManagerQuietly<UIManager>();
  SkinSelectionPopup* popup = ui != nullptr ? ui->Show<SkinSelectionPopup>() : nullptr;
  if (popup == nullptr) co_return std::nullopt;
  // Taken before the wait, because the slot may be set up with another index meanwhile and the
  // choice belongs to the slot that asked.
  const std::string key = GetSelectionKey();
  const std::optional<ECurrencyType> chosen = co_await popup->ShowAndGetSelectionAsync(_rewardBoxId, _slotIndex);
  // A slot destroyed during the wait still returns the choice but saves nothing and raises no
  // event, as its members may no longer be used.
  if (!chosen || IsDestroyed()) co_return chosen;
  // Saved before the redraw, since UpdateVisuals reads the stored choice and an older one would
  // replace the new. The event comes last, so listeners find the choice stored and drawn.
  SaveSelection(key, *chosen);
  _selectedSkin = static_cast<int32_t>(*chosen);
  _hasSelection = true;
  UpdateVisuals();
  OnSkinSelected.Invoke(_slotIndex, *chosen);
  co_return chosen;
}

bool LuckySlotItemUI::TryGetSavedSelection(const std::string& key, int32_t& skin) {
  // Set at the start, so each failing path leaves -1 in the output.
  skin = -1;
  const std::string text = engine::Prefs::Default().GetString(key, "");
  if (text.empty()) return false;
  const auto parsed = engine::EnumTryParse<ECurrencyType>(text);
  // Text that names no currency counts as no choice; its key is left in place.
  if (!parsed) return false;
  skin = static_cast<int32_t>(*parsed);
  return true;
}

void LuckySlotItemUI::SaveSelection(const std::string& key, ECurrencyType skin) {
  // Stored as the enum's name, the form TryGetSavedSelection parses.
  engine::Prefs::Default().SetString(key, engine::EnumToString(skin));
  engine::Prefs::Default().Save();
}

void LuckySlotItemUI::ClearSelection(int32_t slotIndex, const std::string& keyPrefix) {
  const std::string key = keyPrefix + "_slot_" + std::to_string(slotIndex);
  // With nothing stored it returns before the delete and the save. Only the preference is removed:
  // a slot on screen keeps its choice in its fields until Setup resets them.
  if (engine::Prefs::Default().GetString(key, "").empty()) return;
  engine::Prefs::Default().DeleteKey(key);
  engine::Prefs::Default().Save();
}

}  // namespace game
