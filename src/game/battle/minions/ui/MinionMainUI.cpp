/*
 * Connects the minion screen to the managers behind it. Opening the screen finds the managers,
 * registers the tab red dots, subscribes to currency changes and selects the gacha tab; a tab
 * change then activates one panel, deactivates the other and initialises the active one. The
 * management panel redraws by pull: a click changes state through the minion manager, and a
 * refresh then clears the slot panels and pooled icons and fills them again from that manager.
 * Icons work on a copy of the save record and drop their data and handlers when disabled, so a
 * reused icon must be initialised before it can show or report anything.
 */
#include "game/battle/minions/ui/MinionMainUI.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/Format.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/minions/MinionUtility.h"
#include "game/battle/minions/ui/MinionGachaShop.h"
#include "game/battle/minions/ui/MinionPreview.h"
#include "game/battle/minions/ui/MinionStatBoxes.h"
#include "game/battle/minions/ui/MinionUpgradeUI.h"
#include "game/battle/stage/MinionIconProvider.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/core/ReusedItems.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

namespace minion_main_ui_detail {

std::string LMain(std::string_view key) { return LocalizationManager::GetLocalizedText(key); }

void SetShownMain(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(shown);
}

}  // namespace minion_main_ui_detail

using namespace minion_main_ui_detail;  // NOLINT(google-build-using-namespace)

// SetupRedDot and OnDisable both build the id here, so the node an icon registers on is the one it
// later leaves. Id 7 gives "Lobby.Headquarter.Minion.MinionManagement.7".
std::string MinionNodeId(int32_t minionId) { return engine::Format("{0}.{1}", MINION_MANAGEMENT_NODE, minionId); }

// ---------------------------------------------------------------- equip-slot panel

void MinionInfomation::ShowPreview(int32_t minionId) {
  // Clearing comes first, so an id of 0 or below, or a panel without a renderer, ends up in the
  // unequipped state rather than keeping the previous minion.
  ClearInfo();
  if (minionId > 0 && mpRenderer) SetInfo(minionId);
}

// Needs both the player's record (level, rank, current rarity) and the static row (name key). If
// the manager or either of them is missing, the panel falls back to the empty state.
void MinionInfomation::SetInfo(int32_t minionId) {
  auto* manager = FindManagerQuietly<MinionManager>();
  const MinionSaveData* record = manager != nullptr ? manager->GetMinionSaveData(minionId) : nullptr;
  const auto row = manager != nullptr ? manager->GetMinionData(minionId) : nullptr;
  if (record == nullptr || !row) {
    ClearInfo();
    return;
  }
  if (MinionPreview* preview = mpRenderer.Get()) preview->ShowPreview(minionId);
  // The text is coloured by the record's current rarity, not by the rarity the static row starts
  // with.
  if (engine::Text* text = nameText.Get())
    text->SetText(MinionUtility::GetColoredStringByRarity(engine::Format("{0} LV.{1}", LMain(row->MinionData::name), record->level), record->currentRarity));
  UpdateStarDisplay(record->currentRank);
}

void MinionInfomation::ClearInfo() {
  if (MinionPreview* preview = mpRenderer.Get()) preview->ClearPreview();
  if (engine::Text* text = nameText.Get()) text->SetText(LMain(none));
  ClearStarDisplay();
}

// Rank counts from zero, so the star at index i is lit when i <= rank: rank 0 lights one star,
// rank 2 lights three, and 3 or more lights four. A negative rank lights none.
void MinionInfomation::UpdateStarDisplay(int32_t rank) {
  // With fewer than four images or a missing sprite the stars are left exactly as they were.
  if (starImages.size() < 4 || !starSprite || !emptyStarSprite) return;
  for (int32_t i = 0; i < 4; ++i)
    if (engine::Image* image = starImages[static_cast<size_t>(i)].Get()) image->SetSprite(i <= rank ? starSprite : emptyStarSprite);
}

void MinionInfomation::ClearStarDisplay() {
  for (size_t i = 0; i < starImages.size() && i < 4; ++i)
    if (engine::Image* image = starImages[i].Get()) image->SetSprite(emptyStarSprite);
}

// ---------------------------------------------------------------- list icon

bool MinionDisplayIcon::IsOwned() const { return _saveData && _saveData->isUnlocked; }

// Can run repeatedly on the same icon, because the management panel reuses icons from a pool. The
// old callback and click handler go first, so one click never reaches two handlers or the previous
// minion's callback.
void MinionDisplayIcon::Initialize(DataPtr baseData, const MinionSaveData* saveData, ClickCallback onClickIcon) {
  _onClickIcon = nullptr;
  if (engine::Button* button = thisIconButton.Get()) button->onClick.RemoveAll(this);
  _baseData = std::move(baseData);
  // Being a copy, this does not follow later changes to the record; the icon shows a new level or
  // equip state after the next Initialize. A null record is kept as "no save data", which counts
  // as not owned.
  _saveData = saveData != nullptr ? std::optional<MinionSaveData>(*saveData) : std::nullopt;
  _onClickIcon = std::move(onClickIcon);
  if (engine::Button* button = thisIconButton.Get()) button->onClick.Add(this, &MinionDisplayIcon::OnIconClicked);
  if (_baseData) gameObject()->SetName(engine::Format("MinionIcon_{0}", _baseData->id));
  if (_redDotManager == nullptr) _redDotManager = FindManagerQuietly<RedDotManager>();
  SetupRedDot();
  RefreshUI();
}

// Builds a two-level branch under the management node: one node for the minion and an ".Unlock"
// child below it. The dot component is attached to the minion's node, not to the child.
void MinionDisplayIcon::SetupRedDot() {
  if (_redDotManager == nullptr || !_baseData) return;
  const std::string node = MinionNodeId(_baseData->id);
  _redDotManager->AddNode(node, engine::Format("미니언 {0}", _baseData->id), MINION_MANAGEMENT_NODE);
  _redDotManager->AddNode(node + ".Unlock", engine::Format("미니언 {0} 해금", _baseData->id), node);
  if (RedDotComponent* dot = _unlockRedDot.Get()) _redDotManager->RegisterComponent(node, dot);
}

// The guard on _baseData also covers LoadIcon, LoadRarityBackground and UpdateFragmentProgress,
// which dereference it unchecked. Call those through here.
void MinionDisplayIcon::RefreshUI() {
  if (!_baseData) return;
  // A save record alone does not make a minion owned: one whose isUnlocked is false still gets the
  // locked overlay and the fragment progress.
  const bool unlocked = IsOwned();
  const bool equipped = _saveData && _saveData->isEquipped;
  SetShownMain(_lockedOverlay, !unlocked);
  SetShownMain(_equippedOverlay, equipped);
  SetShownMain(_levelOverlay, unlocked);
  SetShownMain(_starOverlay, unlocked);
  if (engine::Text* text = _levelText.Get()) text->SetText(unlocked ? engine::Format("Lv.{0}", _saveData->level) : std::string());
  LoadIcon();
  LoadRarityBackground();
  UpdateFragmentProgress();
  if (unlocked) UpdateStarDisplay(_saveData->currentRank);
  else ClearStarDisplay();
}

void MinionDisplayIcon::LoadIcon() {
  engine::Image* image = _iconImage.Get();
  if (image == nullptr) return;
  if (auto sprite = MinionIconProvider::Instance().GetIcon(_baseData->id, _baseData.get())) {
    image->SetSprite(sprite);
    image->SetEnabled(true);
  } else {
    image->SetEnabled(image->sprite() != nullptr);
  }
}

void MinionDisplayIcon::LoadRarityBackground() {
  engine::Image* image = _rarityBackground.Get();
  if (image == nullptr || FindManagerQuietly<MinionManager>() == nullptr) return;
  // An owned minion shows the rarity it has now; one not yet owned shows the rarity from its
  // static row.
  const EMinionRarity rarity = IsOwned() ? _saveData->currentRarity : _baseData->minionRarity;
  if (auto sprite = ResourceUtility::GetMinionBGImage(rarity)) {
    image->SetSprite(sprite);
    // White is the neutral tint, so the background sprite appears in its own colours whatever tint
    // the image had before.
    image->SetColor(engine::Color::White());
    image->SetEnabled(true);
  }
}

// Fragments are an ordinary currency balance, held under the type named by the minion's row.
// Without a wallet or a row the count is 0.
int32_t MinionDisplayIcon::GetCurrentFragments() const {
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  return wallet != nullptr && _baseData ? wallet->GetCurrency(_baseData->rankupCurrencyType) : 0;
}

// The unlock cost is looked up for the minion's starting rarity at the lowest rank of that rarity,
// so the player's own progress plays no part. Without a manager or a row the result is 0, which
// makes UpdateFragmentProgress hide the bar and its text.
int32_t MinionDisplayIcon::GetRequiredFragmentsForUnlock() const {
  auto* manager = FindManagerQuietly<MinionManager>();
  if (manager == nullptr || !_baseData) return 0;
  const int32_t needed = manager->GetRequiredFragmentsByStartRarity(_baseData->id, _baseData->minionRarity,
                                                                    manager->GetMinRankForRarity(_baseData->minionRarity));
  // A looked-up cost of 0 or less is replaced by 10, so once a manager and a row exist the
  // requirement is at least 1.
  return needed < 1 ? 10 : needed;
}

// Progress towards unlocking, shown while the minion is locked. Holding 4 of 10 fragments sets the
// slider to 0.4 and the text to "4/10"; holding 12 passes 1.2 to the slider and shows "12/10".
void MinionDisplayIcon::UpdateFragmentProgress() {
  const bool unlocked = IsOwned();
  const int32_t owned = GetCurrentFragments(), needed = GetRequiredFragmentsForUnlock();
  if (engine::Slider* slider = _fragmentSlider.Get()) {
    slider->gameObject()->SetActive(!unlocked && needed > 0);
    // The needed < 1 test avoids a division by zero when no requirement could be determined.
    if (!unlocked) slider->SetValue(needed < 1 ? 0.0f : static_cast<float>(owned) / static_cast<float>(needed));
  }
  if (engine::Image* image = _fragmentImage.Get(); image != nullptr && !unlocked)
    if (auto icon = ResourceUtility::GetCurrencyIcon(_baseData->rankupCurrencyType)) image->SetSprite(icon);
  if (engine::Text* text = _fragmentText.Get()) {
    text->gameObject()->SetActive(!unlocked && needed > 0);
    if (!unlocked) text->SetText(needed < 1 ? std::string() : engine::Format("{0}/{1}", owned, needed));
  }
}

// Uses the same zero-based rank as the slot panel, but walks the whole image list instead of the
// first four and also reactivates the image objects.
void MinionDisplayIcon::UpdateStarDisplay(int32_t rank) {
  if (_starImages.size() < 4 || !_starSprite || !_emptyStarSprite) return;
  for (size_t i = 0; i < _starImages.size(); ++i)
    if (engine::Image* image = _starImages[i].Get()) {
      image->gameObject()->SetActive(true);
      image->SetSprite(static_cast<int32_t>(i) <= rank ? _starSprite : _emptyStarSprite);
    }
}

void MinionDisplayIcon::ClearStarDisplay() {
  for (const auto& ref : _starImages)
    if (engine::Image* image = ref.Get()) image->SetSprite(_emptyStarSprite);
}

// The callback receives a pointer to the icon's own copy of the record, or null without one. That
// pointer lasts no longer than the copy, which OnDisable and the next Initialize replace or
// discard.
void MinionDisplayIcon::OnIconClicked() {
  if (_baseData && _onClickIcon) _onClickIcon(_baseData, _saveData ? &*_saveData : nullptr);
}

void MinionDisplayIcon::OnDisable() {
  // Unregistering must come before _baseData is reset, because the node id is built from the
  // minion's id.
  if (RedDotComponent* dot = _unlockRedDot.Get(); _redDotManager != nullptr && dot != nullptr && _baseData)
    _redDotManager->UnregisterComponent(MinionNodeId(_baseData->id), dot);
  _baseData.reset();
  _saveData.reset();
  _onClickIcon = nullptr;
  if (engine::Button* button = thisIconButton.Get()) button->onClick.RemoveAll(this);
}

// ---------------------------------------------------------------- management panel

void MinionManagement::Initialize(MinionManager* minionManager) {
  if (_manager == nullptr) _manager = minionManager;
  if (_redDotManager == nullptr) _redDotManager = FindManagerQuietly<RedDotManager>();
  if (_manager == nullptr) return;
  // Each initialisation leaves the edit mode, so returning to this tab always starts with the full
  // list.
  _isEquipState = false;
  if (engine::Button* button = _editButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &MinionManagement::OnEditButtonClicked);
  }
  if (engine::Button* button = detailPopupButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &MinionManagement::OnClickDetailButton);
  }
  UpdateEditButtonVisuals();
  Refresh();
}

// A full rebuild. Pooled icons are hidden before BuildSlots asks for icons, so they can be handed
// out again rather than new ones being created on every refresh.
void MinionManagement::Refresh() {
  RefreshDisplay();
  ClearContents();
  BuildSlots();
  ShowEliteBonus();
  if (_redDotManager != nullptr) _redDotManager->CheckMinionUpgradeAvailability();
}

void MinionManagement::ClearPreviews() {
  if (minionInfos.empty()) return;
  for (const auto& plus : _plusObjects) SetShownMain(plus, true);
  for (const auto& info : minionInfos)
    if (MinionInfomation* panel = info.Get()) panel->ClearInfo();
}

// Starts from the state with every slot empty and then fills in the equipped minions, so a slot
// that was just vacated needs no handling of its own.
void MinionManagement::RefreshDisplay() {
  ClearPreviews();
  if (_manager == nullptr) return;
  for (const MinionSaveData& record : _manager->GetEquippedMinions()) {
    // The stored slot is used as an index, so it is range-checked first: with two plus objects,
    // slots 0 and 1 pass while -1 and 2 are skipped. The panel list may have a different length
    // and gets its own check below.
    if (record.equipSlot < 0 || record.equipSlot >= static_cast<int32_t>(_plusObjects.size())) continue;
    const auto slot = static_cast<size_t>(record.equipSlot);
    SetShownMain(_plusObjects[slot], false);
    if (slot < minionInfos.size())
      if (MinionInfomation* panel = minionInfos[slot].Get()) panel->ShowPreview(record.minionId);
  }
}

// Outside the edit mode a row without a save record is still listed; its null record makes the
// icon draw itself as locked.
void MinionManagement::BuildSlots() {
  if (_manager == nullptr) return;
  for (const auto& row : _manager->GetSortedMinionData()) {
    const MinionSaveData* record = _manager->GetMinionSaveData(row->id);
    if (_isEquipState && (record == nullptr || !record->isUnlocked)) continue;
    if (MinionDisplayIcon* icon = GetOrCreateIcon())
      icon->Initialize(row, record, [this](const MinionDisplayIcon::DataPtr& data, const MinionSaveData* save) { OnClickIcon(data, save); });
  }
}

MinionDisplayIcon* MinionManagement::GetOrCreateIcon() {
  return GetOrCreateReused(_iconPool, _iconPrefab, _contentRoot.Get());
}

void MinionManagement::ClearContents() { HideReused(_iconPool); }

std::vector<MinionDisplayIcon*> MinionManagement::VisibleIcons() const {
  std::vector<MinionDisplayIcon*> icons;
  for (const auto& ref : _iconPool)
    if (MinionDisplayIcon* icon = ref.Get(); icon != nullptr && icon->gameObject()->activeSelf()) icons.push_back(icon);
  return icons;
}

// The manager's figure is already a percentage and is printed without decimals, so 12.0 becomes
// "12%".
void MinionManagement::ShowEliteBonus() {
  if (engine::Text* text = _eliteBonusText.Get(); text != nullptr && _manager != nullptr)
    text->SetText(engine::Format("{0:F0}%", _manager->GetTotalEliteBossDamageBonusPercent()));
}

// The list has to be rebuilt as well as the button, because the mode decides which minions are
// listed.
void MinionManagement::OnEditButtonClicked() {
  _isEquipState = !_isEquipState;
  UpdateEditButtonVisuals();
  Refresh();
}

void MinionManagement::UpdateEditButtonVisuals() {
  if (engine::Image* image = _editButtonImage.Get()) image->SetSprite(_isEquipState ? _editingSprite : _normalSprite);
  if (engine::Text* text = _editButtonText.Get()) text->SetText(LMain(_isEquipState ? _editingTextKey : _normalTextKey));
}

// Both arguments refer to members of the clicked icon, which its OnDisable resets. The closing
// Refresh hides and refills the icons, so it must stay last, and nothing may read baseData or
// saveData after it.
void MinionManagement::OnClickIcon(const MinionDisplayIcon::DataPtr& baseData, const MinionSaveData* saveData) {
  if (!baseData || _manager == nullptr) return;
  const int32_t id = baseData->id;
  if (_isEquipState) {
    // Passing -1 names no slot and leaves the choice to the manager. Whatever CanEquip refuses
    // goes to UnequipMinion, so a tap works as a toggle without the panel checking the equipped
    // flag itself.
    if (_manager->CanEquip(id)) _manager->EquipMinion(id, -1);
    else _manager->UnequipMinion(id);
  } else if (auto* ui = FindManagerQuietly<UIManager>()) {
    UIParams params;
    // The record is copied into the parameters, so the upgrade screen does not depend on the
    // icon's copy. A minion without a record opens the screen with an empty list.
    if (saveData != nullptr) params.emplace_back(*saveData);
    auto* screen = ui->Show<MinionUpgradeUI>(params);
    if (screen != nullptr && _manager->CanPromote(id, false)) screen->ChangeTab(1);
  }
  Refresh();
}

// A total of zero or less adds no line, so the popup can open with an empty list. Its parameters
// are positional: the lines first, then the localised title.
void MinionManagement::OnClickDetailButton() {
  AudioUtils::PlayButtonClick(1.0f);
  AllStatPopup::Lines lines;
  if (_manager != nullptr) {
    if (const float bonus = _manager->GetTotalEliteBossDamageBonusPercent(); bonus > 0.0f)
      lines.emplace_back(LMain("elite_boss_damage_bonus"), engine::Format("+{0:F0}%", bonus));
    if (const int32_t atk = _manager->GetTotalPassiveAtk(); atk > 0) lines.emplace_back(LMain("minion_passive_atk"), engine::Format("+{0}", atk));
  }
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<AllStatPopup>(UIParams{std::any(lines), std::any(LMain(statPopupTitleKey))});
}

// The buttons lose their handlers here, so enabling the object again is not enough: Initialize has
// to follow, as it does in ChangeTab.
void MinionManagement::OnDisable() {
  ClearContents();
  ClearPreviews();
  if (engine::Button* button = _editButton.Get()) button->onClick.RemoveAll(this);
  if (engine::Button* button = detailPopupButton.Get()) button->onClick.RemoveAll(this);
}

// ---------------------------------------------------------------- main screen

void MinionMainUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (minionManager == nullptr) minionManager = FindManagerQuietly<MinionManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_redDotManager == nullptr) _redDotManager = FindManagerQuietly<RedDotManager>();
  // Clears a flag that may remain from an earlier showing; left set, it would make the close
  // button ignore clicks.
  _isGachaPlaying = false;
  if (_redDotManager != nullptr) {
    if (RedDotComponent* dot = _gachaTabRedDot.Get()) _redDotManager->RegisterComponent(MINION_GACHA_NODE, dot);
    if (RedDotComponent* dot = _managementTabRedDot.Get()) _redDotManager->RegisterComponent(MINION_MANAGEMENT_NODE, dot);
    _redDotManager->CheckMinionGachaAvailability();
    _redDotManager->CheckMinionUpgradeAvailability();
  }
  // Paired with the Unsubscribe in Closed, so currency messages reach the screen only between
  // opening and closing.
  MessageBroker().Subscribe<CurrencyChangedEventData>(this, &MinionMainUI::OnCurrencyChanged);
  auto bind = [this](const engine::Ref<engine::Button>& ref, void (MinionMainUI::*handler)()) {
    if (engine::Button* button = ref.Get()) {
      // Removing before adding keeps a single handler when the screen is reopened. The close
      // button depends on this, since Closed detaches just the two tab buttons.
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, handler);
    }
  };
  bind(_GachaTab, &MinionMainUI::OnGachaTabClicked);
  bind(_ManagementTab, &MinionMainUI::OnManagementTabClicked);
  bind(_closeButton, &MinionMainUI::OnCloseButtonClicked);
  // Must come after the manager lookups above, because it hands those pointers to the panel and
  // the currency bar.
  ChangeTab(MinionTabType::MinionGacha);
  // Started without being awaited, so the screen opens without waiting for the guild server. With
  // no guild manager the step is skipped.
  if (GuildManager* guild = ServiceAccessor::Get<GuildManager>()) guild->SyncMyMinionInfoToServerAsync().Forget();
}

void MinionMainUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  MessageBroker().Unsubscribe<CurrencyChangedEventData>(this);
  if (engine::Button* button = _GachaTab.Get()) button->onClick.RemoveAll(this);
  if (engine::Button* button = _ManagementTab.Get()) button->onClick.RemoveAll(this);
}

// Also runs when the current tab is tapped again, which initialises its panel anew; on the
// management tab that ends the edit mode.
void MinionMainUI::ChangeTab(MinionTabType tab) {
  activeTab = tab;
  UpdateTabVisuals();
  MinionGachaShop* shop = _gachaShop.Get();
  MinionManagement* management = _minionManagement.Get();
  if (tab == MinionTabType::MinionManagement) {
    if (shop != nullptr) shop->gameObject()->SetActive(false);
    if (management != nullptr) {
      // Activation comes before Initialize, which attaches the button handlers that the panel's
      // OnDisable removed when it was last hidden.
      management->gameObject()->SetActive(true);
      management->Initialize(minionManager);
    }
    if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get()) bar->Initialize(managementCurrency, _currencyManager, false);
  } else if (tab == MinionTabType::MinionGacha) {
    if (shop != nullptr) shop->gameObject()->SetActive(true);
    if (management != nullptr) management->gameObject()->SetActive(false);
    if (shop != nullptr) shop->Initialize(minionManager, _currencyManager, this);
    if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get()) bar->Initialize(gachaCurrency, _currencyManager, false);
  }
  SetShownMain(_minionEliteBonusTotalRoot, tab == MinionTabType::MinionManagement);
}

void MinionMainUI::UpdateTabVisuals() {
  SetButtonVisual(_gachaTabBgImage.Get(), _gachaTabIcon.Get(), _gachaTabText.Get(), activeTab == MinionTabType::MinionGacha);
  SetButtonVisual(_managementTabBgImage.Get(), _managementTabIcon.Get(), _managementTabText.Get(), activeTab != MinionTabType::MinionGacha);
}

void MinionMainUI::SetButtonVisual(engine::Image* bg, engine::Image* icon, engine::Text* text, bool isActive) const {
  if (bg != nullptr) bg->SetColor(isActive ? _activeBgColor : _inactiveBgColor);
  if (icon != nullptr) icon->SetColor(isActive ? _activeIconColor : _inactiveIconColor);
  if (text != nullptr) text->SetColor(isActive ? _activeTextColor : _inactiveTextColor);
}

void MinionMainUI::OnCurrencyChanged(const CurrencyChangedEventData& data) {
  MinionGachaShop* shop = _gachaShop.Get();
  // A hidden shop needs no update here, since ChangeTab initialises it when its tab is opened
  // again.
  if (activeTab != MinionTabType::MinionGacha || shop == nullptr || !shop->gameObject()->activeSelf()) return;
  // Gold and the upgrade currency are also listed in the currency bar, but changes to them do not
  // redraw the shop.
  if (data.CurrencyType == ECurrencyType::MinionGachaCurrency || data.CurrencyType == ECurrencyType::Gem) shop->Refresh();
}

void MinionMainUI::OnCloseButtonClicked() {
  // Returns before the click sound, so a blocked tap is silent too.
  if (_isGachaPlaying) return;
  AudioUtils::PlayButtonClick(1.0f);
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide<MinionMainUI>();
}

// Redraws whichever panel is active. Unlike ChangeTab it does not call Initialize, so the
// management tab stays in the edit mode if it was there.
void MinionMainUI::Refresh() {
  if (MinionGachaShop* shop = _gachaShop.Get(); shop != nullptr && shop->gameObject()->activeSelf()) shop->Refresh();
  if (MinionManagement* panel = _minionManagement.Get(); panel != nullptr && panel->gameObject()->activeSelf()) panel->Refresh();
}

}  // namespace game
