/*
 * Runs the profile card: it fills the header from the player data and shows one of two cell lists,
 * icons or frames. _isIconTab decides which list, panel, manager query and preference key the
 * other methods use, so it is set before any of them runs. Opening the card, changing tab and
 * equipping all redraw the header and then refresh the list, which is built on first use and only
 * updated after that. The refresh ends by selecting the equipped cell through the same handler as
 * a tap. Async steps check after their waits that the popup or its widgets still exist.
 */
#include "game/social/profile/ProfilePopupUI.h"

#include <algorithm>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/SocialUi.h"
#include "game/social/profile/NicknameChangePopupUI.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/social/profile/IconFrameChangePopupUI.h"
#include "game/social/profile/ProfileIconFrameItemUI.h"
#include "game/social/profile/ProfileImages.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/LayoutHelpers.h"

namespace game {
namespace {

using social_ui::SetShown;

constexpr const char* PROFILE_LOG_TAG = "[ProfilePopupUI] ";

// All texts stay empty, so missing services and failed loads are silent here. needsResourceManager
// keeps its default of true, so without a resource manager neither picture is changed.
const ProfileImages::LogTexts& ProfilePopupLogTexts() {
  static const ProfileImages::LogTexts texts{};
  return texts;
}

std::string ProfileNoStageText() { return LocalizationManager::GetLocalizedText("profile_no_stage_cleared"); }

// Reuses a badge already found under the button and fits a new one only when there is none, so
// binding again does not stack badges. Returns null only for a missing button.
RedDotComponent* BindProfileTabBadge(engine::Button* button, const char* node) {
  if (button == nullptr) return nullptr;
  auto* badge = button->GetComponentInChildren<RedDotComponent>(true);
  if (badge == nullptr) badge = RedDotComponent::FitToHost(*button->gameObject());
  badge->SetNodeID(node);
  return badge;
}

// The cell's first-unlock badge follows its local key (1 = unlocked and not seen yet).
void RecheckFirstUnlockBadge(bool icons, int32_t index) {
  RedDotManager* dots = FindManagerQuietly<RedDotManager>();
  if (dots == nullptr) return;
  if (icons)
    dots->CheckProfileIconFirstUnlock(index);
  else
    dots->CheckProfileFrameFirstUnlock(index);
}

}  // namespace

void ProfilePopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Gives PendingRefresh() a finished task to return before the first tab is selected.
  _pendingRefresh = engine::CompletedTask();
  _playerDataManager = FindManagerQuietly<PlayerDataManager>();
  _contentUnlockManager = FindManagerQuietly<ContentUnlockManager>();
  auto bind = [this](engine::Button* button, std::function<void()> action) {
    social_ui::Rebind(button, this, std::move(action));
  };
  bind(changeNicknameButton.Get(), [this] { OnChangeNicknameButtonClicked(); });
  bind(userIDCopyButton.Get(), [this] { OnUserIDCopyButtonClicked(); });
  bind(closeButton.Get(), [this] { OnCloseButtonClicked(); });
  bind(backgroundButton.Get(), [this] { OnCloseButtonClicked(); });
  bind(profileTabButton.Get(), [this] { OnProfileTabClicked(); });
  bind(frameTabButton.Get(), [this] { OnFrameTabClicked(); });
  bind(equipButton.Get(), [this] { OnEquipButtonClicked(); });
  bind(iconFrameChangeButton.Get(), [] {
    AudioUtils::PlayButtonClick();
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<IconFrameChangePopupUI>();
  });
  // Hidden until OnItemClicked finds a selected cell that is unlocked and not equipped.
  if (equipButton) SetShown(equipButton->gameObject(), false);
  _profileTabRedDot = BindProfileTabBadge(profileTabButton.Get(), ICON_TAB_NODE);
  _frameTabRedDot = BindProfileTabBadge(frameTabButton.Get(), FRAME_TAB_NODE);
}

// Opening starts on the icon tab, whichever tab was shown last. It calls SelectTab directly, so
// the tab sound played by the button handlers is not heard.
void ProfilePopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  social_ui::PopCard(contentRoot.Get());
  SelectTab(true);
}

void ProfilePopupUI::SelectTab(bool icons) {
  // Must come first: both calls below read the flag to choose their page and list.
  _isIconTab = icons;
  UpdateTabVisuals();
  _pendingRefresh = RefreshListAsync();
}

void ProfilePopupUI::UpdateTabVisuals() {
  // The old selection may belong to the other tab; RefreshListAsync selects a cell again once its
  // list is ready.
  _selectedItem = nullptr;
  DisplayProfileInfoAsync().Forget();
  SetShown(profileTabIndicator.Get(), _isIconTab);
  SetShown(frameTabIndicator.Get(), !_isIconTab);
  if (engine::Text* t = profileTabButtonText.Get()) t->SetColor(_isIconTab ? engine::Color::White() : _dimmedColor);
  if (engine::Text* t = frameTabButtonText.Get()) t->SetColor(_isIconTab ? _dimmedColor : engine::Color::White());
  SetShown(profilePanel.Get(), _isIconTab);
  SetShown(framePanel.Get(), !_isIconTab);
}

// Also callable on its own, without redrawing the rest of the card. An empty nickname shows the
// localized default, and without a MembershipManager the colour is applied for pass type 0.
void ProfilePopupUI::RefreshNickname() {
  PlayerDataManager* player = _playerDataManager;
  engine::Text* name = nicknameText.Get();
  if (player == nullptr || name == nullptr) return;
  name->SetText(player->UserNickname().empty() ? LocalizationManager::GetLocalizedText("profile_default_nickname")
                                               : player->UserNickname());
  const MembershipManager* membership = FindManagerQuietly<MembershipManager>();
  TextUtility::ApplyNicknameColor(name, membership != nullptr ? membership->GetAppliedPassType() : 0);
}

engine::Task<> ProfilePopupUI::DisplayProfileInfoAsync() {
  PlayerDataManager* player = _playerDataManager;
  if (player == nullptr) co_return;
  // Both indices are read before the first wait, so the icon and the frame come from the same
  // moment even if the player equips something while the icon loads.
  const int32_t iconIndex = player->EquippedIconIndex();
  const int32_t frameIndex = player->EquippedFrameIndex();
  engine::Task<> icon = ProfileImages::ShowIconAsync(iconImage, iconIndex, ProfilePopupLogTexts());
  co_await icon;
  engine::Task<> frame = ProfileImages::ShowFrameAsync(frameImage, frameIndex, ProfilePopupLogTexts());
  co_await frame;
  // The image loads may outlast the popup; its members must not be used after it is destroyed.
  if (IsDestroyed()) co_return;
  RefreshNickname();
  if (engine::Text* id = userIDText.Get()) id->SetText(player->UserID().empty() ? "--------" : player->UserID());
  if (engine::Text* power = attackPowerText.Get()) power->SetText(std::to_string(player->GetCurrentAttackPower()));
  const int32_t normal = player->GetHighestClearedNormalStageID();
  const int32_t elite = player->GetHighestClearedEliteStageID();
  // The two stage lines are handled as a pair: if either widget is missing, neither is written.
  if (highestNormalStageText && highestEliteStageText) {
    if (FindManagerQuietly<StageManager>() == nullptr) {
      RLog::LogError(std::string(PROFILE_LOG_TAG) + "StageManager를 찾을 수 없습니다.");
      highestNormalStageText->SetText(ProfileNoStageText());
      highestEliteStageText->SetText(ProfileNoStageText());
    } else {
      engine::Task<> n = ShowStageAsync(highestNormalStageText, normal);
      co_await n;
      engine::Task<> e = ShowStageAsync(highestEliteStageText, elite);
      co_await e;
    }
  }
  if (IsDestroyed()) co_return;
  if (engine::Text* level = playerLevelText.Get()) level->SetText(std::to_string(player->CurrentLevel()));
  if (expText && expSlider) {
    const int32_t required = player->RequiredExpForNextLevel();
    expText->SetText(engine::Format("{0} / {1}", player->CurrentExp(), required));
    // The guard avoids dividing by zero when no further experience is required. With 150 of 600
    // the text reads "150 / 600" and the slider stands at 0.25; with a requirement of 0 the slider
    // stays at 0.
    expSlider->SetValue(required < 1 ? 0.0f : static_cast<float>(player->CurrentExp()) / static_cast<float>(required));
  }
}

// Writes the localized stage name, or the "no stage" text when the id is below 1, the stage has no
// data or the load throws. The text is held as a Ref and tested again after the load, since it can
// be destroyed meanwhile.
engine::Task<> ProfilePopupUI::ShowStageAsync(engine::Ref<engine::Text> text, int32_t stageId) {
  if (!text) co_return;
  if (stageId < 1) {
    text->SetText(ProfileNoStageText());
    co_return;
  }
  try {
    StageManager* stages = FindManagerQuietly<StageManager>();
    if (stages == nullptr) co_return;
    engine::Task<std::shared_ptr<StageDataSO>> load = stages->LoadStageDataAsync(stageId);
    std::shared_ptr<StageDataSO> data = co_await load;
    if (text) text->SetText(data ? LocalizationManager::GetLocalizedText(data->stageName) : ProfileNoStageText());
  } catch (const std::exception& e) {
    RLog::LogError(std::string(PROFILE_LOG_TAG) + "스테이지 데이터 로드 실패: " + e.what());
    if (text) text->SetText(ProfileNoStageText());
  }
}

engine::Task<> ProfilePopupUI::RefreshListAsync() {
  // Remembers the tab this refresh was started for, because _isIconTab can change while the cells
  // are being built.
  const bool icons = _isIconTab;
  bool& built = icons ? _iconListBuilt : _frameListBuilt;
  if (!built) {
    // Set before the wait, so returning to this tab during the build does not create the cells
    // twice. That second refresh works on the cells added so far, and the first one covers the
    // full list when the build ends.
    built = true;
    engine::Task<> build = CreateItemsAsync(icons);
    co_await build;
    if (IsDestroyed()) co_return;
  }
  if (icons != _isIconTab) co_return;  // the tab changed meanwhile; its own refresh takes over
  // The order matters: SelectEquippedItem searches by the equipped flags that RefreshAllItems has
  // just written. The last call fits the foot row even when no cell is equipped and OnItemClicked
  // therefore never ran.
  FitListToRows();
  RefreshAllItems();
  SelectEquippedItem();
  FitFootRow();
}

// Sizes the row that is the equip button's parent. If the button sits directly on the card, that
// parent is the card itself, and the method leaves it alone.
void ProfilePopupUI::FitFootRow() {
  engine::Button* equip = equipButton.Get();
  auto* card = contentRoot ? contentRoot->GetComponent<engine::RectTransform>() : nullptr;
  auto* row = equip != nullptr ? dynamic_cast<engine::RectTransform*>(equip->transform()->parent()) : nullptr;
  if (card == nullptr || row == nullptr || row == card) return;
  const engine::Text* status = statusText.Get();
  // An active status line with empty text counts as hidden. The row gets FOOT_ROW_HEIGHT (110)
  // when either widget shows and 0 otherwise.
  const bool shows = equip->gameObject()->activeSelf() ||
                     (status != nullptr && status->gameObject()->activeSelf() && !status->text().empty());
  FitPanelAroundArea(*card, *row, shows ? FOOT_ROW_HEIGHT : 0.0f);
}

void ProfilePopupUI::FitListToRows() {
  engine::GameObject* shownPage = (_isIconTab ? profilePanel : framePanel).Get();
  engine::GameObject* otherPage = (_isIconTab ? framePanel : profilePanel).Get();
  engine::Transform* shownContent = (_isIconTab ? profileContent : frameContent).Get();
  auto* card = contentRoot ? contentRoot->GetComponent<engine::RectTransform>() : nullptr;
  auto* page = shownPage != nullptr ? shownPage->GetComponent<engine::RectTransform>() : nullptr;
  auto* grid = shownContent != nullptr ? shownContent->GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (card == nullptr || page == nullptr || grid == nullptr) return;
  // An empty list still gets the height of one cell. With cells 180 high, a preferred height of 0
  // gives 180, 560 stays 560, and 1400 is cut to LIST_MAX_HEIGHT, 1000.
  const float rows = std::max(grid->PreferredSize(1), grid->cellSize.y);
  FitPanelAroundArea(*card, *page, std::min(rows, LIST_MAX_HEIGHT));
  // The two pages lie on one place: the hidden one and both lists take the shown page's room.
  auto* other = otherPage != nullptr ? otherPage->GetComponent<engine::RectTransform>() : nullptr;
  if (other != nullptr) {
    other->SetAnchoredPosition(page->anchoredPosition());
    other->SetSizeDelta(page->sizeDelta());
  }
  for (engine::Transform* list : {profileContent.Get(), frameContent.Get()})
    if (auto* rect = dynamic_cast<engine::RectTransform*>(list)) rect->SetSizeDelta(page->sizeDelta());
}

// Builds the cells of one tab, one after another, waiting for each cell's setup. The icons
// parameter is used throughout instead of _isIconTab, since the shown tab may change during those
// waits.
engine::Task<> ProfilePopupUI::CreateItemsAsync(bool icons) {
  ContentUnlockManager* unlocks = _contentUnlockManager;
  const ProfileCatalogue* catalogue = ProfileCatalogueOf(unlocks, icons);
  PlayerDataManager* player = _playerDataManager;
  if (catalogue == nullptr || player == nullptr) co_return;
  const int32_t equipped = icons ? player->EquippedIconIndex() : player->EquippedFrameIndex();
  auto unlocked = [unlocks, icons](int32_t id) {
    return icons ? unlocks->IsProfileIconUnlocked(id) : unlocks->IsProfileFrameUnlocked(id);
  };
  std::vector<ProfileCatalogueEntry> ordered = catalogue->Entries();  // copies: the catalogue may rebuild meanwhile
  // Unlocked entries come first, then lower order values; equal ones keep their catalogue order.
  // Locked order 1, unlocked order 3 and unlocked order 2 become 2, 3, 1. The sort happens only at
  // build time, so a later unlock changes a cell's look but not its place.
  std::stable_sort(ordered.begin(), ordered.end(), [&](const ProfileCatalogueEntry& a, const ProfileCatalogueEntry& b) {
    const bool ua = unlocked(a.index), ub = unlocked(b.index);
    if (ua != ub) return ua;
    return a.order < b.order;
  });
  const std::shared_ptr<const engine::GameObjectTemplate> prefab = icons ? profileItemPrefab : frameItemPrefab;
  engine::Transform* parent = icons ? profileContent.Get() : frameContent.Get();
  // Both tabs' prefabs and containers are required, even though only one pair is used here.
  if (!profileItemPrefab || !frameItemPrefab || !profileContent || !frameContent) co_return;
  auto& list = icons ? _profileItemList : _frameItemList;
  for (const ProfileCatalogueEntry& entry : ordered) {
    engine::GameObject* go = engine::Object::Instantiate(*prefab, parent);
    auto* cell = go->GetComponent<ProfileIconFrameItemUI>();
    if (cell == nullptr) cell = go->AddComponent<ProfileIconFrameItemUI>();
    // Taken before the wait so that a cell destroyed during its setup is noticed and skipped,
    // instead of being reached through the raw pointer.
    engine::Ref<ProfileIconFrameItemUI> ref(cell);
    engine::Task<> init = cell->InitializeAsync(entry.index, entry.sprite, entry.path, unlocked(entry.index),
                                                entry.index == equipped, entry.unlockDescriptionKey, entry.nameKey,
                                                [this](ProfileIconFrameItemUI* item) { OnItemClicked(item); });
    co_await init;
    if (IsDestroyed()) co_return;
    if (!ref) continue;
    // The node id carries the entry's index: icon 12 gets "Lobby.Profile.Icon_12".
    ref->SetRedDotNode(engine::Format(icons ? "Lobby.Profile.Icon_{0}" : "Lobby.Profile.Frame_{0}", entry.index));
    RecheckFirstUnlockBadge(icons, entry.index);
    // A cell joins the list only after its setup, so a refresh running meanwhile never meets a
    // half-initialized one.
    list.push_back(ref);
  }
}

// Rereads the unlocked and equipped state of the shown tab's existing cells from the managers; it
// neither adds nor reorders cells. The other tab is brought up to date when it is selected.
void ProfilePopupUI::RefreshAllItems() {
  ContentUnlockManager* unlocks = _contentUnlockManager;
  PlayerDataManager* player = _playerDataManager;
  if (unlocks == nullptr || player == nullptr) return;
  for (const auto& ref : _isIconTab ? _profileItemList : _frameItemList) {
    ProfileIconFrameItemUI* cell = ref.Get();
    if (cell == nullptr) continue;
    if (_isIconTab)
      cell->RefreshItem(unlocks->IsProfileIconUnlocked(cell->ItemIndex()), cell->ItemIndex() == player->EquippedIconIndex());
    else
      cell->RefreshItem(unlocks->IsProfileFrameUnlocked(cell->ItemIndex()),
                        cell->ItemIndex() == player->EquippedFrameIndex());
  }
}

void ProfilePopupUI::SelectEquippedItem() {
  for (const auto& ref : _isIconTab ? _profileItemList : _frameItemList) {
    if (ref && ref->IsEquipped()) {
      // Going through the tap handler also sets the equip button, the status line and the
      // first-unlock mark.
      OnItemClicked(ref.Get());
      return;
    }
  }
}

// Selects a cell, whether tapped or chosen by SelectEquippedItem. The button and status follow its
// state: equipped shows the equipped text, locked shows how to unlock it, and unlocked but not
// equipped shows only the button.
void ProfilePopupUI::OnItemClicked(ProfileIconFrameItemUI* item) {
  if (item == nullptr) return;
  const std::string key = engine::Format(_isIconTab ? ICON_FIRST_UNLOCK_KEY : FRAME_FIRST_UNLOCK_KEY, item->ItemIndex());
  engine::Prefs& prefs = engine::Prefs::Default();
  // Only 1 (unlocked, not seen) moves on to 2 (seen); 0 and 2 are left alone, so a locked cell can
  // be tapped without using up its later badge. The key is written before the recheck, because the
  // badge follows it.
  if (prefs.GetInt(key, 0) == 1) {
    prefs.SetInt(key, 2);
    prefs.Save();
    RecheckFirstUnlockBadge(_isIconTab, item->ItemIndex());
  }
  // The old cell is cleared before the new one is marked, so tapping the selected cell again
  // leaves it selected.
  if (ProfileIconFrameItemUI* previous = _selectedItem.Get()) previous->SetSelected(false);
  _selectedItem = item;
  item->SetSelected(true);
  if (equipButton) SetShown(equipButton->gameObject(), item->IsUnlocked() && !item->IsEquipped());
  if (engine::Text* status = statusText.Get()) {
    if (item->IsEquipped()) {
      status->SetText(LocalizationManager::GetLocalizedText("profile_equipped"));
      SetShown(status, true);
    } else if (!item->IsUnlocked()) {
      status->SetText(LocalizationManager::GetLocalizedText(item->UnlockDescriptionKey()));
      SetShown(status, true);
    } else {
      SetShown(status, false);
    }
  }
  FitFootRow();
}

void ProfilePopupUI::OnEquipButtonClicked() {
  ProfileIconFrameItemUI* item = _selectedItem.Get();
  PlayerDataManager* player = _playerDataManager;
  if (item == nullptr || player == nullptr || !item->IsUnlocked() || item->IsEquipped()) return;
  // The change is requested before the refresh below, which reads the equipped index back from the
  // player data to mark the cells.
  if (_isIconTab) player->ChangeEquippedIcon(item->ItemIndex()).Forget();
  else player->ChangeEquippedFrame(item->ItemIndex()).Forget();
  UpdateTabVisuals();
  _pendingRefresh = RefreshListAsync();
}

void ProfilePopupUI::OnProfileTabClicked() {
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  SelectTab(true);
}

void ProfilePopupUI::OnFrameTabClicked() {
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  SelectTab(false);
}

void ProfilePopupUI::OnUserIDCopyButtonClicked() {
  PlayerDataManager* player = _playerDataManager;
  // Without an id nothing is copied and no toast appears, so the clipboard keeps its content.
  if (player == nullptr || player->UserID().empty()) return;
  engine::Application::SetClipboardText(player->UserID());
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("profile_userid_copied"));
}

void ProfilePopupUI::OnChangeNicknameButtonClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<NicknameChangePopupUI>();
}

// Shared by the close button and the background behind the card.
void ProfilePopupUI::OnCloseButtonClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
