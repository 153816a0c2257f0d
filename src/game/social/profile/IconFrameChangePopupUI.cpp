/*
 * Runs the icon and frame chooser as one list rebuilt from the catalogue of the current tab.
 * Opening, switching tabs and equipping each start RefreshListAsync, which creates the cells one
 * at a time and can be overtaken by a newer refresh while it awaits one. When the list is
 * complete, the status line and equip button move under it and the equipped cell is selected
 * through the same handler as a tap.
 */
#include "game/social/profile/IconFrameChangePopupUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/SocialUi.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/social/profile/ProfileImages.h"
#include "game/social/profile/ProfileIconFrameItemUI.h"
#include "game/social/profile/ProfilePopupUI.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"

namespace game {
namespace {

using social_ui::SetShown;
using social_ui::TableText;

// The table's text of the key, or the fallback when it has none.
std::string IconFrameTextOr(const std::string& key, const char* fallback) {
  // An empty result and the key handed back both count as no text. "profile_equipped" coming back
  // unchanged therefore shows "Equipped".
  if (key.empty()) return fallback;
  const std::string text = TableText(key);
  return text.empty() || text == key ? std::string(fallback) : text;
}

}  // namespace

void IconFrameChangePopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Gives PendingRefresh a finished task to return before the first Opened.
  _pendingRefresh = engine::CompletedTask();
  _playerDataManager = FindManagerQuietly<PlayerDataManager>();
  _contentUnlockManager = FindManagerQuietly<ContentUnlockManager>();
  auto bind = [this](engine::Button* button, std::function<void()> action) {
    social_ui::Rebind(button, this, std::move(action));
  };
  bind(iconTabButton.Get(), [this] { OnTabButtonClicked(true); });
  bind(frameTabButton.Get(), [this] { OnTabButtonClicked(false); });
  bind(equipButton.Get(), [this] { OnEquipButtonClicked(); });
  bind(closeButton.Get(), [this] { OnCloseButtonClicked(); });
  bind(backgroundButton.Get(), [this] { OnCloseButtonClicked(); });
  if (equipButton) SetShown(equipButton->gameObject(), false);
}

void IconFrameChangePopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  social_ui::PopCard(contentRoot.Get());
  // The tab must be set before the two calls below, since both read it; each opening starts on
  // icons.
  _isIconMode = true;
  UpdateTabVisuals();
  _pendingRefresh = RefreshListAsync();
}

void IconFrameChangePopupUI::Closed(const UIParams& param) {
  ClearItemList();
  UIBase::Closed(param);
}

void IconFrameChangePopupUI::UpdateTabVisuals() {
  if (engine::Image* indicator = tabIndicatorImage.Get()) {
    const engine::Vector2 scale = indicator->transform()->localScale();
    engine::TweenPtr flip =
        engine::Tweens::Scale(indicator->transform(), engine::Vector2{_isIconMode ? 1.0f : -1.0f, scale.y}, 0.2f);
    // Unscaled time keeps the flip running while game time is slowed or paused. The x scale ends
    // at 1 for icons and -1 for frames, which mirrors the indicator, and y stays as it was.
    flip->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
    engine::Tweens::Link(*flip, indicator->gameObject());
  }
  if (equipButton) SetShown(equipButton->gameObject(), false);
  if (engine::Text* status = statusText.Get()) {
    status->SetText("");
    SetShown(status, false);
  }
}

void IconFrameChangePopupUI::OnTabButtonClicked(bool iconMode) {
  // Tapping the open tab keeps the list and the selection.
  if (iconMode == _isIconMode) return;
  _isIconMode = iconMode;
  // The selected item's index belongs to the old tab's catalogue, so it must not survive the
  // switch.
  _selectedItem = nullptr;
  UpdateTabVisuals();
  _pendingRefresh = RefreshListAsync();
}

void IconFrameChangePopupUI::ClearItemList() {
  for (const auto& ref : _itemList) {
    if (ProfileIconFrameItemUI* cell = ref.Get()) engine::Object::Destroy(cell->gameObject());
  }
  _itemList.clear();
  _selectedItem = nullptr;
}

engine::Task<> IconFrameChangePopupUI::RefreshListAsync() {
  // The number identifies this build; a later call raises the counter, and the comparison after
  // the await notices it.
  const uint64_t refresh = ++_refreshes;
  ClearItemList();
  // Held for the whole build, so a tab switch during an await cannot mix icon and frame lookups.
  const bool icons = _isIconMode;
  ContentUnlockManager* unlocks = _contentUnlockManager;
  PlayerDataManager* player = _playerDataManager;
  const ProfileCatalogue* catalogue = ProfileCatalogueOf(unlocks, icons);
  if (catalogue == nullptr || player == nullptr || !itemPrefab || !contentParent) co_return;
  const int32_t equipped = icons ? player->EquippedIconIndex() : player->EquippedFrameIndex();
  const std::vector<ProfileCatalogueEntry> entries = catalogue->Entries();
  for (const ProfileCatalogueEntry& entry : entries) {
    const bool unlocked = icons ? unlocks->IsProfileIconUnlocked(entry.index) : unlocks->IsProfileFrameUnlocked(entry.index);
    engine::GameObject* go = engine::Object::Instantiate(*itemPrefab, contentParent.Get());
    auto* cell = go->GetComponent<ProfileIconFrameItemUI>();
    if (cell == nullptr) cell = go->AddComponent<ProfileIconFrameItemUI>();
    // The cell may be destroyed during the await, so later code goes through this reference and
    // not the raw pointer.
    engine::Ref<ProfileIconFrameItemUI> ref(cell);
    engine::Task<> init = cell->InitializeAsync(entry.index, entry.sprite, entry.path, unlocked, entry.index == equipped,
                                                entry.unlockDescriptionKey, entry.nameKey,
                                                [this](ProfileIconFrameItemUI* item) { OnItemClicked(item); });
    co_await init;
    // Must come before the counter test, which reads a member of this popup.
    if (IsDestroyed()) co_return;
    if (refresh != _refreshes) {  // a later refresh owns the list now
      // This cell is not in _itemList yet, so the newer refresh's ClearItemList could not reach
      // it; it has to be destroyed here.
      if (ref) engine::Object::Destroy(ref->gameObject());
      co_return;
    }
    if (ref) _itemList.push_back(ref);
  }
  // Placed after the loop because the row count depends on the finished list.
  PlaceFootUnderRows();
  for (const auto& ref : _itemList) {
    if (ref && ref->IsEquipped()) {
      OnItemClicked(ref.Get());
      break;
    }
  }
}

// Works out where the filled rows end from the grid's settings and the number of cells. List,
// status line and button are compared by anchored position, so this relies on them sharing a
// parent frame and on centred pivots.
void IconFrameChangePopupUI::PlaceFootUnderRows() {
  engine::Transform* parent = contentParent.Get();
  auto* list = parent != nullptr ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;
  const auto* grid = parent != nullptr ? parent->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (list == nullptr || grid == nullptr || _itemList.empty()) return;
  const float pitchX = grid->cellSize.x + grid->spacing.x;
  // One spacing is added to the width because the last column needs none after it. Width 500 with
  // cells of 100 and spacing 10 gives 510 / 110, so 4 columns; the minimum of 1 protects the
  // division below.
  const int32_t columns = grid->constraint == engine::GridConstraint::FixedColumnCount
                              ? std::max(1, grid->constraintCount)
                              : std::max(1, static_cast<int32_t>((list->sizeDelta().x + grid->spacing.x) / pitchX));
  // Rounds up, so a partly filled row counts: 10 cells in 4 columns give 13 / 4 = 3 rows.
  const auto rows = static_cast<float>((static_cast<int32_t>(_itemList.size()) + columns - 1) / columns);
  // Starts at the list's top edge and subtracts the rows and the gaps between them. At position 0
  // with height 600, three rows of 100 and spacing 10 end at 300 - 300 - 20 = -20.
  const float rowsBottom = list->anchoredPosition().y + list->sizeDelta().y / 2.0f - rows * grid->cellSize.y -
                           (rows - 1.0f) * grid->spacing.y;
  constexpr float FOOT_GAP = 30.0f;
  const auto place = [&](engine::Component* part) {
    auto* rect = part != nullptr ? part->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    // Half the part's height is subtracted so that its top edge, not its centre, keeps the gap.
    // With rows ending at -20, a part 60 high is centred at -80 and its top lies at -50.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, rowsBottom - FOOT_GAP - rect->sizeDelta().y / 2.0f});
  };
  place(statusText.Get());
  place(equipButton.Get());
}

void IconFrameChangePopupUI::OnItemClicked(ProfileIconFrameItemUI* item) {
  if (item == nullptr) return;
  // Deselecting comes first, so tapping the selected cell again leaves it selected.
  if (ProfileIconFrameItemUI* previous = _selectedItem.Get()) previous->SetSelected(false);
  _selectedItem = item;
  item->SetSelected(true);
  if (equipButton) SetShown(equipButton->gameObject(), item->IsUnlocked() && !item->IsEquipped());
  engine::Text* status = statusText.Get();
  if (status == nullptr) return;
  // Equipped is tested before unlocked. An unlocked cell that is not equipped needs no status, as
  // the equip button shows instead; a locked one shows its unlock description, or "Locked" without
  // one.
  if (item->IsEquipped()) {
    status->SetText(IconFrameTextOr("profile_equipped", "Equipped"));
  } else if (item->IsUnlocked()) {
    SetShown(status, false);
    return;
  } else {
    status->SetText(IconFrameTextOr(item->UnlockDescriptionKey(), "Locked"));
  }
  SetShown(status, true);
}

void IconFrameChangePopupUI::OnEquipButtonClicked() {
  ProfileIconFrameItemUI* item = _selectedItem.Get();
  PlayerDataManager* player = _playerDataManager;
  // Repeats the condition that shows the button, because this public handler can also be called
  // directly.
  if (item == nullptr || player == nullptr || !item->IsUnlocked() || item->IsEquipped()) return;
  if (_isIconMode) player->ChangeEquippedIcon(item->ItemIndex()).Forget();
  else player->ChangeEquippedFrame(item->ItemIndex()).Forget();
  _pendingRefresh = RefreshListAsync();
}

void IconFrameChangePopupUI::OnCloseButtonClicked() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  ui->Hide(this);
  // An open profile popup is hidden and shown again so that it goes through its opening once more;
  // one that is not open stays closed.
  if (ui->IsOpened<ProfilePopupUI>() != nullptr) {
    ui->Hide<ProfilePopupUI>();
    ui->Show<ProfilePopupUI>();
  }
}

}  // namespace game
