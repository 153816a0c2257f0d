/*
 * Fills the horde ranking's player rows, band headers and reward bands from the data handed to
 * their Init methods. Texts and highlights are set at once, while portraits and the reward icon
 * are loaded by tasks that Init starts without waiting for. Slots may be filled again, so Init
 * replaces the earlier content, and a reward band destroys its old items before it makes new ones.
 * A row also keeps its data so that a later tap can open the player's details.
 */
#include "game/social/rankings/HordeRankingSlots.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/modes/horde/ui/HordeScreenHelpers.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/social/profile/ProfileImages.h"
#include "game/social/rankings/RankingDisplaySlot.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/RankingUIHelper.h"

namespace game {

namespace {

// The texts are built on the first call and live until the program ends, so the reference stays
// valid for a load that is still suspended.
const ProfileImages::LogTexts& HordeRowLogTexts() {
  static const ProfileImages::LogTexts texts{
      std::string(HordeRankingDisplaySlot::LOG_TAG) + "ResourceManager를 찾을 수 없습니다",
      std::string(HordeRankingDisplaySlot::LOG_TAG) + "ProfileIconData 로드 실패",
      std::string(HordeRankingDisplaySlot::LOG_TAG) + "ProfileFrameData 로드 실패",
      std::string(HordeRankingDisplaySlot::LOG_TAG) + "프로필 아이콘 로드 중 오류: ",
      std::string(HordeRankingDisplaySlot::LOG_TAG) + "프로필 프레임 로드 중 오류: "};
  return texts;
}

}  // namespace

// ---------------------------------------------------------------- player row

void HordeRankingDisplaySlot::Init(const HordeRankingItem& item) {
  // The data is kept for the tap, which may come long after Init. Each Init overwrites it, so a
  // refilled row opens the player it shows now.
  _currentData = item;
  if (engine::Text* name = _userName.Get()) {
    name->SetText(item.nick_name);
    TextUtility::ApplyNicknameColor(name, item.applied_pass_type);
  }
  horde_ui::SetText(_maxScore, std::to_string(item.score));
  horde_ui::SetText(_rankingText, std::to_string(item.rank));
  SetTopRankingImage(item.rank);
  // Neither load is awaited: the row shows its name, score and rank right away and the pictures
  // follow when they are ready.
  LoadProfileIconAsync(item.profile_icon).Forget();
  LoadProfileFrameAsync(item.profile_border).Forget();
}

// Rank 2 takes the sprite at index 1. Rank 0, rank 4 or a rank with no sprite in the list hides
// the medal, which also clears it from a row that showed a top place before.
void HordeRankingDisplaySlot::SetTopRankingImage(int32_t rank) {
  engine::Image* medal = _topRankingImage.Get();
  if (medal == nullptr) return;
  const bool shown = rank >= 1 && rank <= 3 && static_cast<int32_t>(_topRankingSprites.size()) >= rank;
  if (shown) medal->SetSprite(_topRankingSprites[static_cast<size_t>(rank - 1)]);
  medal->gameObject()->SetActive(shown);
}

// The task is held in a local, so it lives in this coroutine's frame until the await has finished.
engine::Task<> HordeRankingDisplaySlot::LoadProfileIconAsync(int32_t iconIndex) {
  engine::Task<> load = ProfileImages::ShowIconAsync(_profileIconImage, iconIndex, HordeRowLogTexts());
  co_await load;
}

engine::Task<> HordeRankingDisplaySlot::LoadProfileFrameAsync(int32_t frameIndex) {
  engine::Task<> load = ProfileImages::ShowFrameAsync(_profileFrameImage, frameIndex, HordeRowLogTexts());
  co_await load;
}

void HordeRankingDisplaySlot::OnPointerClick(engine::PointerEventData&) { OpenUserDetailPopup(); }

// A row that has not been through Init has no data, and a tap on it does nothing.
void HordeRankingDisplaySlot::OpenUserDetailPopup() {
  if (!_currentData) return;
  // A horde row's tap stays quiet when the switch cannot be read: it is simply off.
  RankingDisplaySlot::OpenDetailPopupFor(ConvertToRankingItem(*_currentData), nullptr);
}

// The shared detail popup takes a RankingItem, so the fields are copied over one by one. The horde
// score is not carried across; a new field the popup needs must be added here.
RankingItem HordeRankingDisplaySlot::ConvertToRankingItem(const HordeRankingItem& item) {
  RankingItem converted;
  converted.gamerId = item.gamerId;
  converted.nick_name = item.nick_name;
  converted.profile_border = item.profile_border;
  converted.profile_icon = item.profile_icon;
  converted.applied_pass_type = item.applied_pass_type;
  converted.atk = item.atk;
  converted.rank = item.rank;
  return converted;
}

// ---------------------------------------------------------------- band header

void HordeRankingHeaderSlot::Init(const HordeRankingHeaderInfo& info) {
  // An end of 0 marks an open band, which has its own text with just the start. A band from 11 to
  // 50 uses both numbers, one from 101 with end 0 only the 101.
  if (info.endRanking != 0) {
    horde_ui::SetText(_headerRankingText,
              LocalizationManager::GetLocalizedTextFormat(headerRank1, info.startRanking, info.endRanking));
  } else {
    horde_ui::SetText(_headerRankingText, LocalizationManager::GetLocalizedTextFormat(headerRank2, info.startRanking));
  }
  // The points are formatted first and go into the localized text as a finished string; N0 writes
  // 12500 as 12,500.
  horde_ui::SetText(_headerMinClearPointText,
            LocalizationManager::GetLocalizedTextFormat(headerNeedPoint, engine::Format("{0:N0}", info.minClearPoint)));
}

// ---------------------------------------------------------------- reward band

void HordeRankRewardSlot::Init(const std::shared_ptr<const HordeTierRewardData>& rewardData, int32_t startRank,
                               int32_t endRank, bool isMyReward) {
  // The highlights go off before the null check, so a refilled band loses its old mark even when
  // there is no data. Its range text and items then stay as they were.
  horde_ui::ShowObject(_myRewardBG, false);
  horde_ui::ShowObject(_myRewardIndicator, false);
  if (!rewardData) {
    RLog::LogError(std::string(LOG_TAG) + "rewardData가 null입니다.");
    return;
  }
  // An end below 1 means the band has no lower limit: 4 and 10 give "4-10", while 101 and 0 give
  // "101~".
  horde_ui::SetText(_rankRangeText, endRank < 1 ? std::to_string(startRank) + "~"
                                        : std::to_string(startRank) + "-" + std::to_string(endRank));
  if (isMyReward) {
    horde_ui::ShowObject(_myRewardBG, true);
    horde_ui::ShowObject(_myRewardIndicator, true);
  }
  // Despite their names, the rank counts are passed as amounts: rank1Count goes with
  // currency1Type, and so on for the other two.
  PopulateRewardItems(rewardData->currency1Type, rewardData->rank1Count, rewardData->currency2Type,
                      rewardData->rank2Count, rewardData->currency3Type, rewardData->rank3Count);
  SetupIconRewardAsync(rewardData->rewardIconId).Forget();
}

void HordeRankRewardSlot::Init(const std::shared_ptr<const HordeRankRewardData>& rewardData, int32_t nextCutline) {
  if (!rewardData) {
    RLog::LogError(std::string(LOG_TAG) + "rewardData가 null입니다.");
    return;
  }
  // The data holds just one cutline, so the range is worked out from it and the neighbouring
  // band's cutline supplied by the caller.
  SetRankRangeText(rewardData->rankingCutline, nextCutline);
  PopulateRewardItems(rewardData->currency1Type, rewardData->rank1Count, rewardData->currency2Type,
                      rewardData->rank2Count, rewardData->currency3Type, rewardData->rank3Count);
  // Bands filled through this overload show neither the icon nor the own-band marks. Hiding them
  // here also undoes what the other Init may have switched on.
  horde_ui::ShowObject(_rewardIconBox, false);
  horde_ui::ShowObject(_myRewardBG, false);
  horde_ui::ShowObject(_myRewardIndicator, false);
}

void HordeRankRewardSlot::SetRankRangeText(int32_t currentCutline, int32_t nextCutline) {
  horde_ui::SetText(_rankRangeText, RankingUIHelper::GetRankRangeText(currentCutline, nextCutline));
}

// The references are checked before anything is cleared, so a band without container or prefab
// keeps its items. A pair is skipped when its type is negative or its count is not positive: of
// (0, 100), (-1, 5) and (2, 0) only the first makes an item.
void HordeRankRewardSlot::PopulateRewardItems(ECurrencyType type1, int32_t count1, ECurrencyType type2,
                                              int32_t count2, ECurrencyType type3, int32_t count3) {
  if (!_rewardItemsContainer || !_itemDisplayPrefab) {
    RLog::LogError(std::string(LOG_TAG) + "_rewardItemsContainer 또는 _itemDisplayPrefab이 설정되지 않았습니다.");
    return;
  }
  ClearRewardItems();
  const std::pair<ECurrencyType, int32_t> pairs[] = {{type1, count1}, {type2, count2}, {type3, count3}};
  for (const auto& [type, count] : pairs)
    if (static_cast<int32_t>(type) >= 0 && count > 0) CreateRewardItem(type, count);
}

void HordeRankRewardSlot::CreateRewardItem(ECurrencyType type, int32_t amount) {
  engine::GameObject* item = engine::Object::Instantiate(*_itemDisplayPrefab, _rewardItemsContainer.Get());
  if (item == nullptr) return;
  // The item is recorded before its component is checked, so ClearRewardItems removes it even if
  // it could not be set up.
  _createdItems.emplace_back(item);
  auto* display = item->GetComponent<ItemDisplayComponent>();
  if (display == nullptr) {
    RLog::LogError(std::string(LOG_TAG) + "ItemDisplayComponent를 찾을 수 없습니다.");
    return;
  }
  display->SetupItem(type, amount);
  display->SetInteractable(true);
  display->SetShowDetailPopup(true);
  display->SetShowCountText(true);
}

// An item may already be gone, for instance with its container, so each reference is tested before
// Destroy. The list is emptied afterwards so that no item is handled twice.
void HordeRankRewardSlot::ClearRewardItems() {
  for (const engine::Ref<engine::GameObject>& item : _createdItems)
    if (engine::GameObject* go = item.Get()) engine::Object::Destroy(go);
  _createdItems.clear();
}

// Counts only items that still exist, so the result can be smaller than the length of the list.
size_t HordeRankRewardSlot::CreatedItemCount() const {
  size_t count = 0;
  for (const auto& item : _createdItems) count += item ? 1 : 0;
  return count;
}

std::string HordeRankRewardSlot::RangeText() const {
  const engine::Text* text = _rankRangeText.Get();
  return text != nullptr ? text->text() : std::string();
}

void HordeRankRewardSlot::OnDestroy() { ClearRewardItems(); }

// Index 0 means the band pays no icon and hides the box. Any other index shows the box, looks the
// icon up, wires the tap and then loads the picture.
engine::Task<> HordeRankRewardSlot::SetupIconRewardAsync(int32_t iconIndex) {
  // The band can be destroyed while the load is suspended. This reference lives in the coroutine's
  // frame and is tested after the await, before any member is touched.
  engine::Ref<HordeRankRewardSlot> self(this);
  try {
    if (!_rewardIconImage) co_return;
    // The old handler goes first, ahead of the early exits, so a refilled band neither opens the
    // previous icon nor collects several handlers.
    if (engine::Button* button = _rewardIconButton.Get()) button->onClick.RemoveAll(this);
    if (iconIndex == 0) {
      horde_ui::ShowObject(_rewardIconBox, false);
      co_return;
    }
    horde_ui::ShowObject(_rewardIconBox, true);
    const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
    const ProfileIconRuntimeDataSO* icons = unlocks != nullptr ? unlocks->GetProfileIconData() : nullptr;
    if (icons == nullptr) co_return;
    // The grade's own icon only: a stand-in for an unknown index would show a reward it does not pay.
    const ProfileCatalogueEntry* entry = icons->GetIconByIndex(iconIndex);
    // An unknown index or an icon unlocked by something other than a horde tier ends here, with no
    // tap handler and no new picture.
    if (entry == nullptr || entry->unlockCondition != EProfileUnlockCondition::HordeTierUnlocked) co_return;
    if (engine::Button* button = _rewardIconButton.Get()) {
      // The handler is added before the load, so a tap works while the picture is still on its
      // way. It keeps a raw pointer to the entry, which therefore has to outlive the handler.
      button->onClick.Add(this, [this, entry] {
        AudioUtils::PlayButtonClick();
        if (UIManager* ui = FindManagerQuietly<UIManager>())
          ScreenTypeRegistry::Show(*ui, ScreenNames::ITEM_DETAIL_POPUP_UI, {entry, _profileIconRarityFrameSprite});
      });
    }
    // A sprite the entry already holds is used directly; only an entry with a path and no sprite
    // goes through the resource manager.
    std::shared_ptr<const engine::Sprite> sprite = entry->sprite;
    if (!sprite && !entry->path.empty()) {
      if (ResourceManager* resources = FindManagerQuietly<ResourceManager>()) {
        engine::Task<std::shared_ptr<const engine::Sprite>> load =
            resources->LoadResourceAsync<engine::Sprite>(entry->path);
        sprite = co_await load;
        if (!self) co_return;
      }
    }
    // When neither way gives a sprite, the image keeps the picture it had.
    if (sprite) {
      if (engine::Image* image = _rewardIconImage.Get()) image->SetSprite(sprite);
    }
  } catch (...) {
    // A failed icon load leaves the box as it was.
  }
}

}  // namespace game
