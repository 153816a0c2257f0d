#include "game/social/rankings/RankingUserDetailPopup.h"

#include <algorithm>
#include <exception>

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
#include "game/services/audio/AudioUtils.h"
#include "game/social/profile/ProfileImages.h"
#include "game/social/rankings/RankingManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {
namespace {

using social_ui::SetShown;
using social_ui::TableText;

constexpr const char* DETAIL_LOG_TAG = "[RankingUserDetailPopup] ";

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
  ++_opening;
  PlayerLevelDataSO::RegisterAssetLoader();
  if (ResourceManager* resources = FindRootManager<ResourceManager>())
    _playerLevelData = resources->LoadAllResourcesInFolder<PlayerLevelDataSO>(PlayerLevelDataSO::FOLDER);
  else
    _playerLevelData.clear();
  _currentTab = PopupTabType::BasicInfo;
  UpdateTabDisplay();
  const RankingItem* item = !param.empty() ? std::any_cast<RankingItem>(&param[0]) : nullptr;
  if (item == nullptr) {
    RLog::LogError(std::string(DETAIL_LOG_TAG) + "RankingItem 파라미터가 없습니다.");
    OnCloseClicked();
    return;
  }
  _rankingItem = *item;
  _profileData.reset();
  UpdateBasicInfo();
  _pendingLoad = LoadUserDetailAsync(_rankingItem->gamerId, _opening);
}

void RankingUserDetailPopup::Closed(const UIParams& param) {
  ++_opening;  // a reply still on its way belongs to no opening now
  _rankingItem.reset();
  _profileData.reset();
  SetLoadingState(false);
  UIBase::Closed(param);
}

void RankingUserDetailPopup::OnCloseClicked() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide(this);
}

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

engine::Task<> RankingUserDetailPopup::LoadUserDetailAsync(std::string gamerId, uint64_t opening) {
  if (gamerId.empty()) {
    RLog::LogError(std::string(DETAIL_LOG_TAG) + "gamerId가 비어있습니다.");
    co_return;
  }
  SetLoadingState(true);
  try {
    RankingManager* rankings = FindRootManager<RankingManager>();
    if (rankings == nullptr) {
      RLog::LogError(std::string(DETAIL_LOG_TAG) + "RankingManager를 찾을 수 없습니다.");
    } else {
      engine::Task<std::optional<ServerResponse<RankingProfileSnapshotData>>> call =
          rankings->RequestRankingProfileSnapshotAsync(gamerId, false);
      std::optional<ServerResponse<RankingProfileSnapshotData>> reply = co_await call;
      if (IsDestroyed() || opening != _opening) co_return;  // closed or reopened meanwhile
      if (reply && !reply->hasError && reply->data) {
        if (reply->data->highest_normal_stage_id < 1) {
          ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_userdata_empty"));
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
  for (size_t i = 0; i < _equipmentSlots.size(); ++i) {
    RankingEquipmentSlot* slot = _equipmentSlots[i].Get();
    if (slot == nullptr) continue;
    const auto type = static_cast<int32_t>(i);
    slot->Initialize(static_cast<EquipmentType>(type));
    const RankingEquippedEquipmentPayload* item = nullptr;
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
    slot->SetEquipmentData(item, level, &chips);
  }
}

std::string RankingUserDetailPopup::GetNoStagesClearedText() {
  return LocalizationManager::GetLocalizedText("profile_no_stage_cleared");
}

engine::Task<> RankingUserDetailPopup::UpdateStageInfoAsync() {
  if (!_profileData) co_return;
  if (FindRootManager<StageManager>() == nullptr) {
    RLog::LogError(std::string(DETAIL_LOG_TAG) + "StageManager를 찾을 수 없습니다.");
    for (engine::Text* text : {_normalStageText.Get(), _eliteStageText.Get()})
      if (text != nullptr) text->SetText(GetNoStagesClearedText());
    co_return;
  }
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
    StageManager* stages = FindRootManager<StageManager>();
    if (stages == nullptr) co_return;
    engine::Task<std::shared_ptr<StageDataSO>> load = stages->LoadStageDataAsync(stageId);
    std::shared_ptr<StageDataSO> data = co_await load;
    if (!text) co_return;
    text->SetText(data ? LocalizationManager::GetLocalizedText(data->stageName) : GetNoStagesClearedText());
  } catch (const std::exception& e) {
    RLog::LogError(std::string(DETAIL_LOG_TAG) + "스테이지 데이터 로드 실패: " + e.what());
    if (text) text->SetText(GetNoStagesClearedText());
  }
}

int32_t RankingUserDetailPopup::GetRequiredExpForLevel(int32_t level) const {
  for (const auto& row : _playerLevelData) {
    if (row && row->playerLevel == level) return row->requiredExp;
  }
  return MISSING_LEVEL_EXP;
}

void RankingUserDetailPopup::UpdateLevelExpInfo() {
  if (!_profileData) return;
  if (engine::Text* level = _levelText.Get()) level->SetText(std::to_string(_profileData->level));
  const int32_t required = GetRequiredExpForLevel(_profileData->level + 1);
  if (engine::Text* exp = _expText.Get()) exp->SetText(engine::Format("{0:N0}/{1:N0}", _profileData->exp, required));
  if (engine::Slider* slider = _expSlider.Get()) {
    const bool measured = required >= 1 && required <= MISSING_LEVEL_EXP - 1;
    const float fill = measured ? std::clamp(static_cast<float>(_profileData->exp) / static_cast<float>(required), 0.0f, 1.0f)
                                : 1.0f;
    slider->SetValue(fill);
  }
}

void RankingUserDetailPopup::UpdateHeroSkin() {
  if (!_profileData) return;
  // The skin tables carry no animation clips or sprites yet: the plain look stands for every skin.
  if (engine::Animator* animator = _heroSkinAnimator.Get()) animator->Play(IDLE_STATE);
  if (engine::Image* weapon = _heroSkinWeapon.Get()) {
    if (_defaultWeaponSprite) weapon->SetSprite(_defaultWeaponSprite);
  }
}

void RankingUserDetailPopup::SwitchTab(PopupTabType tab) {
  if (tab == _currentTab) return;
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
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
  if (engine::Text* t = _basicInfoTabText.Get()) t->SetColor(basic ? _activeTabTextColor : _inactiveTabTextColor);
  if (engine::Text* t = _ownedSkinsTabText.Get()) t->SetColor(basic ? _inactiveTabTextColor : _activeTabTextColor);
}

void RankingUserDetailPopup::DisplayOwnedSkins() {
  if (!_profileData) return;
  // A section shows when the snapshot lists skins of its kind; the skin tables that would name
  // and draw them are not shipped, so no icon is made (an unknown skin is never shown).
  SetShown(_heroSkinSection.Get(), !_profileData->owned_hero_skins_detailed.empty());
  SetShown(_weaponSkinSection.Get(), !_profileData->owned_weapon_skins_detailed.empty());
  SetShown(_unitSkinSection.Get(), !_profileData->owned_unit_skins_detailed.empty());
  SetShown(_vordanSkinSection.Get(), !_profileData->owned_vordan_skins_detailed.empty());
}

}  // namespace game
