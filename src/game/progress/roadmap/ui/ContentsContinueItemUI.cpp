/*
 * Draws one roadmap entry as an item whose reward tile is itself the claim control. Initialize
 * fills the visuals, binds the tile and the go-to-content button, and ends in RefreshUI, which
 * shows the state from CurrentState. A tap on the tile runs the claim through
 * ContentsContinueManager, then the popup, then another refresh. The level check, node
 * registration and popup are static helpers that ContentsContinueCardUI calls too.
 */
#include "game/progress/roadmap/ui/ContentsContinueItemUI.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/progress/roadmap/ContentsContinueManager.h"
#include "game/progress/roadmap/ui/ContentsContinueUI.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/AcquisitionRouteManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

engine::Task<> ContentsContinueItemUI::Initialize(const ContentsContinueDataData& entry) {
  _contentData = entry;
  auto* manager = FindManagerQuietly<ContentsContinueManager>();
  // The claimed flag is a snapshot: afterwards only this item's own claim changes it, so a claim
  // made elsewhere shows after another Initialize.
  _isClaimed = manager != nullptr && manager->IsClaimed(entry.index);
  if (engine::Text* text = _contenTitleText.Get()) text->SetText(LocalizationManager::GetLocalizedText(entry.title));
  if (engine::Text* text = _unlockLevelText.Get()) text->SetText(LocalizationManager::GetLocalizedText(entry.desc2));
  if (engine::Text* text = _moveToContentButtonText.Get())
    text->SetText(LocalizationManager::GetLocalizedText("guide_quest_shortcut"));
  if (engine::Image* icon = _contentIcon.Get()) {
    // An empty path gives a null sprite, which disables the image rather than showing a blank one.
    auto sprite = entry.iconPath.empty() ? nullptr : ResourceUtility::LoadSprite(entry.iconPath);
    icon->SetSprite(sprite);
    icon->SetEnabled(sprite != nullptr);
    // A scale of zero or below counts as not set and becomes 1, so the icon cannot vanish or flip;
    // 1.5 is used as it is.
    const float scale = entry.iconScale > 0.0f ? entry.iconScale : 1.0f;
    if (sprite != nullptr) icon->transform()->SetLocalScale({scale, scale});
  }
  if (ItemDisplayComponent* reward = _unlockRewardDisplay.Get()) {
    reward->SetupItem(entry.currencyType, entry.amount);
    // The detail popup is turned off because a tap on this tile claims the reward.
    reward->SetShowDetailPopup(false);
    // Initialize may run again for another entry, and the old handler has to go first or one tap
    // would call the claim twice.
    if (_rewardBound) reward->OnItemClicked.RemoveAll(this);
    reward->OnItemClicked.Add(this, [this](ECurrencyType type, int32_t amount) { OnRewardDisplayClicked(type, amount); });
    _rewardBound = true;
    if (!_redDotComponent && _autoCreateRedDot) {
      auto* badge = RedDotComponent::OwnOrFitted(*reward->gameObject());
      _redDotComponent = badge;
    }
    // The node is added before the badge is pointed at it and before RefreshUI switches it on or
    // off.
    const std::string node = AddItemNode(entry.index);
    if (RedDotComponent* badge = _redDotComponent.Get()) badge->SetNodeID(node);
  }
  if (engine::Button* button = _moveToContentButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnMoveToContentButtonClicked(); });
  }
  RefreshUI();
  co_return;
}

// False when there is no player data, so entries read as locked until a level is known. The bound
// is inclusive.
bool ContentsContinueItemUI::PlayerReached(int32_t level) {
  auto* player = FindManagerQuietly<PlayerDataManager>();
  return player != nullptr && player->CurrentLevel() >= level;
}

// Registers the entry's node under the roadmap root and returns its name; index 3 gives
// "Lobby.ContentsContinue.Item_3". The name is returned even without a red dot manager, so the
// caller can still set its badge's node.
std::string ContentsContinueItemUI::AddItemNode(int32_t index) {
  const std::string node = engine::Format(ITEM_NODE_FORMAT, index);
  if (auto* dots = FindManagerQuietly<RedDotManager>())
    dots->AddNode(node, engine::Format(ITEM_NODE_NAME_FORMAT, index), ROOT_NODE);
  return node;
}

bool ContentsContinueItemUI::IsLevelUnlocked() const { return _contentData && PlayerReached(_contentData->levelCount); }

// The claimed flag wins over the level, and an item without an entry is Locked.
ContentsContinueItemUI::State ContentsContinueItemUI::CurrentState() const {
  if (_isClaimed) return State::Claimed;
  return IsLevelUnlocked() ? State::Claimable : State::Locked;
}

// Exactly one state holds at a time: Locked shows the dim, Claimable shows the effect and makes
// the tile tappable, Claimed swaps the tile for the go-to-content button. Parts that are not
// assigned are skipped.
void ContentsContinueItemUI::RefreshUI() {
  if (!_contentData) return;
  const State state = CurrentState();
  if (ItemDisplayComponent* reward = _unlockRewardDisplay.Get()) {
    reward->gameObject()->SetActive(state != State::Claimed);
    reward->SetInteractable(state == State::Claimable);
  }
  if (engine::GameObject* vfx = _unlockRewardVfx.Get()) vfx->SetActive(state == State::Claimable);
  if (engine::GameObject* dim = _lockedDim.Get()) dim->SetActive(state == State::Locked);
  if (engine::Button* button = _moveToContentButton.Get()) button->gameObject()->SetActive(state == State::Claimed);
  if (_redDotComponent)
    if (auto* dots = FindManagerQuietly<RedDotManager>())
      dots->SetRedDotActive(engine::Format(ITEM_NODE_FORMAT, _contentData->index), state == State::Claimable);
}

// The tile's type and amount are ignored; the manager looks the reward up by index. The state is
// checked again here, so a tap does not depend on the tile's interactable flag alone.
void ContentsContinueItemUI::OnRewardDisplayClicked(ECurrencyType, int32_t) {
  if (!_contentData || _isClaimed || !IsLevelUnlocked()) return;
  auto* manager = FindManagerQuietly<ContentsContinueManager>();
  if (manager == nullptr) {
    RLog::LogError("[ContentsContinueItemUI] ContentsContinueManager를 찾을 수 없습니다.");
    return;
  }
  std::optional<std::map<ECurrencyType, int32_t>> granted;
  if (!manager->ClaimContentReward(_contentData->index, granted)) return;
  // Reached only after a successful grant. The flag is set after the popup is asked for, and the
  // refresh then hides the tile.
  ShowRewardPopup(granted);
  _isClaimed = true;
  RefreshUI();
}

// Display only, since the wallet has already granted the rewards. An empty result opens nothing,
// and a missing UI manager costs the popup but not the reward.
void ContentsContinueItemUI::ShowRewardPopup(const std::optional<std::map<ECurrencyType, int32_t>>& rewards) {
  if (!rewards || rewards->empty()) return;
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(RewardMap(*rewards), LocalizationManager::GetLocalizedText("congratulations"));
}

// An entry without a route still closes the screen, unlike the card, which stays open. With a
// route, only the first is run, and a missing route manager leaves the screen open.
void ContentsContinueItemUI::OnMoveToContentButtonClicked() {
  if (!_contentData) return;
  auto* ui = FindManagerQuietly<UIManager>();
  if (!_contentData->EAcquisitionRouteType.empty()) {
    auto* routes = FindManagerQuietly<AcquisitionRouteManager>();
    if (routes == nullptr) {
      RLog::LogError("[ContentsContinueItemUI] AcquisitionRouteManager를 찾을 수 없습니다.");
      return;
    }
    routes->ExecuteAcquisitionRoute(_contentData->EAcquisitionRouteType.front());
  }
  if (ui != nullptr) ui->Hide<ContentsContinueUI>();
}

// Both handlers capture this, so they are removed in case the tile or button outlives the item.
void ContentsContinueItemUI::OnDestroy() {
  if (ItemDisplayComponent* reward = _unlockRewardDisplay.Get()) reward->OnItemClicked.RemoveAll(this);
  if (engine::Button* button = _moveToContentButton.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
