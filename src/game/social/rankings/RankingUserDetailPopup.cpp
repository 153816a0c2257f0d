/*
 * Paints one player's profile in two passes and drops late replies by number. Opened shows what
 * the ranking entry holds, then starts LoadUserDetailAsync, whose reply fills _profileData and
 * sets off the detail painters. Those painters return at once while _profileData is empty, so it
 * is the gate between the passes. _opening is raised by Opened and Closed alike, and the load
 * compares its own copy with it after waiting. The skin icons are built on a switch to their tab;
 * each section clears its old icons, looks up the rows, sorts them and instantiates the prefab per
 * row.
 */
#include "game/social/rankings/RankingUserDetailPopup.h"

#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/vordan/VordanSkinManager.h"

#include <algorithm>
#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/util/Format.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/equipment/ui/RankingEquipmentSlot.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/social/SocialUi.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/profile/ProfileImages.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/social/rankings/RankingManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {
namespace {

using social_ui::SetShown;
using social_ui::TableText;

constexpr const char* DETAIL_LOG_TAG = "[RankingUserDetailPopup] ";

// The texts are a function static, so the reference handed to the icon and frame loads, which
// nobody awaits, stays valid after the caller has returned.
const ProfileImages::LogTexts& RankingDetailLogTexts() {
  // Quiet about a missing catalogue or resource manager.
  static const ProfileImages::LogTexts texts{
      "", "", "", std::string(DETAIL_LOG_TAG) + "프로필 아이콘 로드 실패: ", std::string(DETAIL_LOG_TAG) + "프로필 프레임 로드 실패: "};
  return texts;
}


}  // namespace

void RankingUserDetailPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Gives PendingLoad a finished task to return before the first opening.
  _pendingLoad = engine::CompletedTask();
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, [this] { OnCloseClicked(); });
  if (engine::Button* b = _backgroundCloseButton.Get()) b->onClick.Add(this, [this] { OnCloseClicked(); });
  if (engine::Button* b = _basicInfoTabButton.Get())
    b->onClick.Add(this, [this] { SwitchTab(PopupTabType::BasicInfo); });
  if (engine::Button* b = _ownedSkinsTabButton.Get())
    b->onClick.Add(this, [this] { SwitchTab(PopupTabType::OwnedSkins); });
}

void RankingUserDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Raised before anything else, so a load started by an earlier opening already counts as old
  // while this one sets itself up.
  ++_opening;
  PlayerLevelDataSO::RegisterAssetLoader();
  if (ResourceManager* resources = FindManagerQuietly<ResourceManager>()) {
    _playerLevelData = resources->LoadAllResourcesInFolder<PlayerLevelDataSO>(PlayerLevelDataSO::FOLDER);
  } else {
    // Without the resource manager the table comes straight from the asset database.
    _playerLevelData.clear();
    for (auto& row : engine::AssetDatabase::Default().LoadAll<PlayerLevelDataSO>(PlayerLevelDataSO::FOLDER))
      if (row) _playerLevelData.push_back(std::move(row));
  }
  // Set directly instead of through SwitchTab, which would play the tab sound and would do nothing
  // at all when the tab is already the basic one.
  _currentTab = PopupTabType::BasicInfo;
  UpdateTabDisplay();
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // parameter ends in the same branch as a missing one. The parameter must hold a RankingItem by
  // value.
  const RankingItem* item = !param.empty() ? std::any_cast<RankingItem>(&param[0]) : nullptr;
  if (item == nullptr) {
    RLog::LogError(std::string(DETAIL_LOG_TAG) + "RankingItem 파라미터가 없습니다.");
    OnCloseClicked();
    return;
  }
  _rankingItem = *item;
  // The previous player's snapshot has to go before the new load starts; until the reply comes,
  // SwitchTab then changes panels without drawing skins from it.
  _profileData.reset();
  UpdateBasicInfo();
  // The id is passed by value, so the coroutine keeps its own copy when Closed resets _rankingItem
  // during the wait. The current number goes along as the mark of this opening.
  _pendingLoad = LoadUserDetailAsync(_rankingItem->gamerId, _opening);
}

void RankingUserDetailPopup::Closed(const UIParams& param) {
  ++_opening;  // a reply still on its way belongs to no opening now
  _rankingItem.reset();
  _profileData.reset();
  ClearAllSkinIcons();
  SetLoadingState(false);
  UIBase::Closed(param);
}

void RankingUserDetailPopup::OnCloseClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// Works from the ranking entry alone, before any reply. The attack power shown here is
// provisional: UpdateDetailInfo overwrites the same text with the snapshot's value.
void RankingUserDetailPopup::UpdateBasicInfo() {
  if (!_rankingItem) return;
  if (engine::Text* name = _nicknameText.Get()) {
    name->SetText(_rankingItem->nick_name);
    TextUtility::ApplyNicknameColor(name, _rankingItem->applied_pass_type);
  }
  if (engine::Text* id = _gamerIdText.Get()) id->SetText("ID: " + _rankingItem->gamerId);
  if (engine::Text* power = _combatPowerText.Get()) power->SetText(engine::Format("{0:N0}", _rankingItem->atk));
  ProfileImages::ShowIconAsync(_profileIconImage, _rankingItem->profile_icon, RankingDetailLogTexts()).Forget();
  ProfileImages::ShowFrameAsync(_profileFrameImage, _rankingItem->profile_border, RankingDetailLogTexts()).Forget();
}

void RankingUserDetailPopup::SetLoadingState(bool loading) { SetShown(_loadingIndicator.Get(), loading); }

// Failures leave the popup open with the entry's data: an empty id, a missing ranking manager or
// an exception is logged, while an absent reply, a reply with an error or one without data passes
// silently.
engine::Task<> RankingUserDetailPopup::LoadUserDetailAsync(std::string gamerId, uint64_t opening) {
  if (gamerId.empty()) {
    RLog::LogError(std::string(DETAIL_LOG_TAG) + "gamerId가 비어있습니다.");
    co_return;
  }
  SetLoadingState(true);
  try {
    RankingManager* rankings = FindManagerQuietly<RankingManager>();
    if (rankings == nullptr) {
      RLog::LogError(std::string(DETAIL_LOG_TAG) + "RankingManager를 찾을 수 없습니다.");
    } else {
      engine::Task<std::optional<ServerResponse<RankingProfileSnapshotData>>> call =
          rankings->RequestRankingProfileSnapshotAsync(gamerId, false);
      std::optional<ServerResponse<RankingProfileSnapshotData>> reply = co_await call;
      // Example: opened as 1, closed as 2, reopened as 3; the reply asked for by 1 fails the test.
      // It leaves the loading indicator alone, because Closed has hidden it or a newer load is
      // using it.
      if (IsDestroyed() || opening != _opening) co_return;  // closed or reopened meanwhile
      if (reply && !reply->hasError && reply->data) {
        if (reply->data->highest_normal_stage_id < 1) {
          ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_userdata_empty"));
          // Hidden here because the early return skips the call at the end of the method.
          SetLoadingState(false);
          OnCloseClicked();
          co_return;
        }
        _profileData = reply->data;
        UpdateDetailInfo();
      }
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string(DETAIL_LOG_TAG) + "데이터 로드 중 오류: " + e.what());
  }
  // An exception thrown out of the wait jumps over the earlier test, so the opening is compared
  // again before the indicator is touched.
  if (IsDestroyed() || opening != _opening) co_return;
  SetLoadingState(false);
}

void RankingUserDetailPopup::UpdateDetailInfo() {
  if (!_profileData) return;
  if (engine::Text* power = _combatPowerText.Get()) power->SetText(engine::Format("{0:N0}", _profileData->atk));
  UpdateStageInfoAsync().Forget();
  UpdateLevelExpInfo();
  UpdateHeroSkin();
  UpdateEquipmentSlots();
}

void RankingUserDetailPopup::UpdateEquipmentSlots() {
  if (!_profileData) return;
  // The position in the list is the equipment type: the slot at index 2 takes the entries whose
  // equipmentType is 2. An unassigned slot is skipped but still uses up its index, so the order of
  // the list must match the enum.
  for (size_t i = 0; i < _equipmentSlots.size(); ++i) {
    RankingEquipmentSlot* slot = _equipmentSlots[i].Get();
    if (slot == nullptr) continue;
    const auto type = static_cast<int32_t>(i);
    slot->Initialize(static_cast<EquipmentType>(type));
    const RankingEquippedEquipmentPayload* item = nullptr;
    // The first entry of the type wins, for the item as for the enhancement level below, whereas
    // chips are collected from all matching entries. Without a match the slot gets a null item and
    // level 0.
    for (const auto& entry : _profileData->equipped_equipments)
      if (entry.equipmentType == type) {
        item = &entry;
        break;
      }
    int32_t level = 0;
    for (const auto& entry : _profileData->equipment_enhancements)
      if (entry.equipmentType == type) {
        level = entry.enhancementLevel;
        break;
      }
    std::vector<RankingEquippedChipPayload> chips;
    for (const auto& entry : _profileData->equipped_chips)
      if (entry.equipmentType == type) chips.push_back(entry);
    // The item points into _profileData and the chip list dies at the end of this pass, so neither
    // pointer may be relied on after the snapshot is reset or the pass is over.
    slot->SetEquipmentData(item, level, &chips);
  }
}

std::string RankingUserDetailPopup::GetNoStagesClearedText() {
  return LocalizationManager::GetLocalizedText("profile_no_stage_cleared");
}

engine::Task<> RankingUserDetailPopup::UpdateStageInfoAsync() {
  if (!_profileData) co_return;
  if (FindManagerQuietly<StageManager>() == nullptr) {
    RLog::LogError(std::string(DETAIL_LOG_TAG) + "StageManager를 찾을 수 없습니다.");
    for (engine::Text* text : {_normalStageText.Get(), _eliteStageText.Get()})
      if (text != nullptr) text->SetText(GetNoStagesClearedText());
    co_return;
  }
  // Copied before the first wait, since Closed may reset _profileData while the normal stage is
  // loading. The elite stage is loaded after the normal one has finished, not beside it.
  const int32_t elite = _profileData->highest_elite_stage_id;
  engine::Task<> normal = UpdateStageDisplayAsync(_normalStageText, _profileData->highest_normal_stage_id);
  co_await normal;
  if (IsDestroyed()) co_return;
  engine::Task<> eliteShown = UpdateStageDisplayAsync(_eliteStageText, elite);
  co_await eliteShown;
}

engine::Task<> RankingUserDetailPopup::UpdateStageDisplayAsync(engine::Ref<engine::Text> text, int32_t stageId) {
  if (!text) co_return;
  if (stageId <= 0) {
    text->SetText(GetNoStagesClearedText());
    co_return;
  }
  try {
    // Looked up again although the caller has tested it: the elite stage gets here after a wait.
    StageManager* stages = FindManagerQuietly<StageManager>();
    if (stages == nullptr) co_return;
    engine::Task<std::shared_ptr<StageDataSO>> load = stages->LoadStageDataAsync(stageId);
    std::shared_ptr<StageDataSO> data = co_await load;
    // The text may have been destroyed during the load, so the reference is tested again before
    // use, and once more in the handler.
    if (!text) co_return;
    text->SetText(data ? LocalizationManager::GetLocalizedText(data->stageName) : GetNoStagesClearedText());
  } catch (const std::exception& e) {
    RLog::LogError(std::string(DETAIL_LOG_TAG) + "스테이지 데이터 로드 실패: " + e.what());
    if (text) text->SetText(GetNoStagesClearedText());
  }
}

// Scans from the front and takes the first row with this level, passing over null rows; the table
// needs no particular order.
int32_t RankingUserDetailPopup::GetRequiredExpForLevel(int32_t level) const {
  for (const auto& row : _playerLevelData) {
    if (row && row->playerLevel == level) return row->requiredExp;
  }
  return MISSING_LEVEL_EXP;
}

void RankingUserDetailPopup::UpdateLevelExpInfo() {
  if (!_profileData) return;
  if (engine::Text* level = _levelText.Get()) level->SetText(std::to_string(_profileData->level));
  // The bar measures progress towards the next level, so a player at level 10 is compared with the
  // row for level 11.
  const int32_t required = GetRequiredExpForLevel(_profileData->level + 1);
  // The last level (no row for the next one) reads against the largest 32-bit value, bar full.
  if (engine::Text* exp = _expText.Get()) exp->SetText(engine::Format("{0:N0}/{1:N0}", _profileData->exp, required));
  if (engine::Slider* slider = _expSlider.Get()) {
    // With 300 of 1,200 the fill is 0.25, and 1,500 of 1,200 is clamped to 1. A requirement of
    // zero or less counts as unmeasured too, which keeps the division away from zero.
    const bool measured = required >= 1 && required <= MISSING_LEVEL_EXP - 1;
    const float fill = measured ? std::clamp(static_cast<float>(_profileData->exp) / static_cast<float>(required), 0.0f, 1.0f)
                                : 1.0f;
    slider->SetValue(fill);
  }
}

void RankingUserDetailPopup::UpdateHeroSkin() {
  if (!_profileData || FindManagerQuietly<SkinManager>() == nullptr) return;
  if (engine::Animator* animator = _heroSkinAnimator.Get()) {
    const int32_t hero = _profileData->equipped_hero_skin_id;
    // The idle state serves two cases: no hero skin equipped (an id below 1) and an id for which
    // HeroSkinStateOf has no state.
    animator->Play(hero >= 1 ? BaseTopRankSlot::HeroSkinStateOf(hero).value_or(IDLE_STATE) : std::string(IDLE_STATE));
  }
  if (engine::Image* weapon = _heroSkinWeapon.Get()) {
    const int32_t id = _profileData->equipped_weapon_skin_id;
    // A weapon skin whose sprite can't be found is treated like no weapon skin: both fall back to
    // the default sprite.
    std::shared_ptr<const engine::Sprite> sprite = id > 0 ? BaseTopRankSlot::WeaponSkinSpriteOf(id) : nullptr;
    if (sprite) weapon->SetSprite(sprite);
    else if (_defaultWeaponSprite) weapon->SetSprite(_defaultWeaponSprite);
  }
}

void RankingUserDetailPopup::SwitchTab(PopupTabType tab) {
  if (tab == _currentTab) return;
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  // Must be set before UpdateTabDisplay, which takes the tab from this field and not from a
  // parameter.
  _currentTab = tab;
  UpdateTabDisplay();
  if (!_profileData) return;
  if (tab == PopupTabType::BasicInfo) UpdateHeroSkin();
  else DisplayOwnedSkins();
}

void RankingUserDetailPopup::UpdateTabDisplay() {
  const bool basic = _currentTab == PopupTabType::BasicInfo;
  SetShown(_basicInfoPanel.Get(), basic);
  SetShown(_ownedSkinsPanel.Get(), !basic);
  if (engine::Image* i = _basicInfoTabButtonImage.Get()) i->SetSprite(basic ? _tabOnSprite : _tabOffSprite);
  if (engine::Image* i = _ownedSkinsTabButtonImage.Get()) i->SetSprite(basic ? _tabOffSprite : _tabOnSprite);
  if (engine::Text* t = _basicInfoTabText.Get()) t->SetColor(basic ? _activeTabTextColor : _inactiveTabTextColor);
  if (engine::Text* t = _ownedSkinsTabText.Get()) t->SetColor(basic ? _inactiveTabTextColor : _activeTabTextColor);
}

namespace {

using SkinIcons = std::vector<engine::Ref<RankingOwnedSkinIconUI>>;

// Destroys the whole game object, not just the icon component. Icons that are already gone are
// skipped, and the list ends up empty either way.
void ClearSkinIcons(SkinIcons& icons) {
  for (auto& icon : icons) {
    if (icon) engine::Object::Destroy(icon->gameObject());
  }
  icons.clear();
}

// Highest rarity first, then highest rank; equal keys keep the snapshot's order.
template <class Row>
void SortByRarityThenRank(std::vector<std::pair<Row, int32_t>>& rows, ESkinRarity (*rarityOf)(const Row&)) {
  // As (rarity, rank), the rows (3, 1), (2, 9), (3, 4) become (3, 4), (3, 1), (2, 9): rank counts
  // only within one rarity. Two equal rows compare false both ways, as the sort requires.
  std::stable_sort(rows.begin(), rows.end(), [rarityOf](const auto& a, const auto& b) {
    const auto ra = static_cast<int32_t>(rarityOf(a.first));
    const auto rb = static_cast<int32_t>(rarityOf(b.first));
    if (ra != rb) return ra > rb;
    return a.second > b.second;
  });
}

// Copies the template into the container for each row and initialises it.
template <class Row, class Init>
void MakeIcons(SkinIcons& icons, const engine::GameObjectTemplate& prefab, engine::GameObject* container,
               const std::vector<std::pair<Row, int32_t>>& rows, Init init) {
  for (const auto& [row, rank] : rows) {
    engine::GameObject* go =
        engine::Object::Instantiate(prefab, container != nullptr ? container->transform() : nullptr);
    auto* icon = go->GetComponent<RankingOwnedSkinIconUI>();
    // A prefab copy without the icon component is destroyed at once, so it neither stays in the
    // container nor enters the list; the list can therefore be shorter than the rows.
    if (icon == nullptr) {
      engine::Object::Destroy(go);
      continue;
    }
    init(*icon, row, rank);
    icons.emplace_back(icon);
  }
}

// The unit or Vordan skin section: shown exactly when the list has entries; the icons need the
// kind's skin manager (without it the section stays shown, empty).
template <class Row, class Manager, class Init>
void DisplayManagedSkins(SkinIcons& icons, engine::GameObject* section, engine::GameObject* container,
                         const std::shared_ptr<const engine::GameObjectTemplate>& prefab,
                         const std::vector<RankingOwnedSkinPayload>& owned, const Manager* manager,
                         ESkinRarity (*rarityOf)(const Row&), Init init) {
  ClearSkinIcons(icons);
  SetShown(section, !owned.empty());
  if (owned.empty() || !prefab || manager == nullptr) return;
  std::vector<std::pair<Row, int32_t>> rows;
  for (const auto& entry : owned) {
    // Ids the manager has no data for are dropped. The section was shown by the raw list, so it
    // can be visible with fewer icons than entries, or none.
    if (Row row = manager->GetSkinData(entry.skinId)) rows.emplace_back(row, entry.rank);
  }
  SortByRarityThenRank<Row>(rows, rarityOf);
  MakeIcons(icons, *prefab, container, rows, init);
}

}  // namespace

void RankingUserDetailPopup::ClearAllSkinIcons() {
  ClearSkinIcons(_heroSkinIcons);
  ClearSkinIcons(_weaponSkinIcons);
  ClearSkinIcons(_unitSkinIcons);
  ClearSkinIcons(_vordanSkinIcons);
}

void RankingUserDetailPopup::DisplayOwnedSkins() {
  if (!_profileData) return;
  SkinManager* skins = FindManagerQuietly<SkinManager>();
  // Hero and weapon skins share SkinManager and differ in their widgets, list and the final
  // initialise call, which the flag selects. Without the manager each lookup gives null, so the
  // section is shown without icons.
  auto heroOrWeapon = [&](SkinIcons& icons, engine::GameObject* section, engine::GameObject* container,
                          const std::shared_ptr<const engine::GameObjectTemplate>& prefab,
                          const std::vector<RankingOwnedSkinPayload>& owned, bool hero) {
    ClearSkinIcons(icons);
    SetShown(section, !owned.empty());
    if (owned.empty() || !prefab) return;
    std::vector<std::pair<SkinRow, int32_t>> rows;
    for (const auto& entry : owned) {
      if (SkinRow row = skins != nullptr ? skins->GetSkinData(entry.skinId) : nullptr) rows.emplace_back(row, entry.rank);
    }
    SortByRarityThenRank<SkinRow>(rows, [](const SkinRow& r) { return r->SkinRarity(); });
    MakeIcons(icons, *prefab, container, rows, [hero](RankingOwnedSkinIconUI& icon, const SkinRow& row, int32_t rank) {
      if (hero) icon.InitializeHeroSkin(row, rank);
      else icon.InitializeWeaponSkin(row, rank);
    });
  };
  heroOrWeapon(_heroSkinIcons, _heroSkinSection.Get(), _heroSkinContainer.Get(), _heroSkinIconPrefab,
               _profileData->owned_hero_skins_detailed, true);
  heroOrWeapon(_weaponSkinIcons, _weaponSkinSection.Get(), _weaponSkinContainer.Get(), _weaponSkinIconPrefab,
               _profileData->owned_weapon_skins_detailed, false);

  // The row type is spelled out so that the rarity lambda can convert to the plain function
  // pointer the template expects; such a lambda can't capture anything. The manager type is
  // deduced from the argument.
  DisplayManagedSkins<UnitSkinRow>(
      _unitSkinIcons, _unitSkinSection.Get(), _unitSkinContainer.Get(), _unitSkinIconPrefab,
      _profileData->owned_unit_skins_detailed, FindManagerQuietly<UnitSkinManager>(),
      [](const UnitSkinRow& r) { return r->skinRarity; },
      [](RankingOwnedSkinIconUI& icon, const UnitSkinRow& row, int32_t rank) { icon.InitializeUnitSkin(row, rank); });
  DisplayManagedSkins<VordanSkinRow>(
      _vordanSkinIcons, _vordanSkinSection.Get(), _vordanSkinContainer.Get(), _vordanSkinIconPrefab,
      _profileData->owned_vordan_skins_detailed, FindManagerQuietly<VordanSkinManager>(),
      [](const VordanSkinRow& r) { return r->rarity; },
      [](RankingOwnedSkinIconUI& icon, const VordanSkinRow& row, int32_t rank) { icon.InitializeVordanSkin(row, rank); });
}

}  // namespace game
