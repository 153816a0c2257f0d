/*
 * Fills one top-rank slot from a ranking row and handles its like toggle. Init stores the row,
 * draws the name, like count and skins, and sets the badge; the toggle later uses the stored row
 * to send a like request. _isBusy covers the request and toggle changes made by the code itself,
 * so that neither starts another request. A successful like updates the count and the shared
 * ranking state, and the first one also publishes a message that makes subscribed slots drop their
 * badges.
 */
#include "game/social/rankings/BaseTopRankSlot.h"

#include <algorithm>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/BrokerPublish.h"
#include "pellum/services/Installer.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/server/ServerManager.h"
#include "game/social/rankings/RankingDisplaySlot.h"
#include "game/social/rankings/RankingManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"

namespace game {
namespace {

void TopSlotToast(std::string_view key) { ToastManager::ShowToast(LocalizationManager::GetLocalizedText(key)); }

}  // namespace

void BaseTopRankSlot::Awake() {
  _pendingLike = engine::CompletedTask();
  if (engine::Toggle* toggle = _likeToggle.Get())
    toggle->onValueChanged.Add(this, [this](bool isOn) { OnLikeToggleChanged(isOn); });
  if (engine::Button* detail = _detailButton.Get()) detail->onClick.Add(this, [this] { OpenUserDetailPopup(); });
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<RankingLikeCompletedMessage>(this, &BaseTopRankSlot::OnRankingLikeCompleted);
    // Recorded so that OnDestroy unsubscribes only if a broker was found here.
    _subscribed = true;
  }
}

void BaseTopRankSlot::OnDestroy() {
  if (engine::Toggle* toggle = _likeToggle.Get()) toggle->onValueChanged.RemoveAll(this);
  if (engine::Button* detail = _detailButton.Get()) detail->onClick.RemoveAll(this);
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<RankingLikeCompletedMessage>(this);
    _subscribed = false;
  }
}

void BaseTopRankSlot::OnEnable() {
  // Does nothing before a row has been stored, as on a first enable that precedes Init.
  if (_rankingItem) RestoreAnimatorAsync().Forget();
}

// Applies the hero skin again one frame after the slot is enabled. In that frame the slot can be
// destroyed, hidden or given another row, so everything is checked again. The weapon is a plain
// sprite and is not reapplied.
engine::Task<> BaseTopRankSlot::RestoreAnimatorAsync() {
  co_await engine::NextFrame();
  if (IsDestroyed() || !gameObject()->activeInHierarchy() || !_rankingItem) co_return;
  UpdateHeroSKin(_rankingItem->equip_body, ESkinType::Hero);
}

// Stores the row even when it is unusable, because the like and detail handlers read it later.
// Returns false for a missing row or an empty gamer id, and the toggle is then disabled and Init
// stops.
bool BaseTopRankSlot::Fill(const std::optional<RankingItem>& item) {
  _rankingItem = item;
  if (!item || item->gamerId.empty()) {
    SetToggleInteractable(false);
    return false;
  }
  if (engine::Text* name = _userNameText.Get()) {
    name->SetText(item->nick_name);
    TextUtility::ApplyNicknameColor(name, item->applied_pass_type);
  }
  // A negative count from the row is shown as 0.
  _currentLikeCount = item->like < 0 ? 0 : item->like;
  WriteLikeCount();
  UpdateHeroSKin(item->equip_body, ESkinType::Hero);
  UpdateHeroSKin(item->equip_weapon, ESkinType::Weapon);
  SetToggleInteractable(true);
  return true;
}

void BaseTopRankSlot::Init(const std::optional<RankingItem>& item, const std::vector<std::string>& likedIds) {
  if (!Fill(item)) return;
  // Compares the list with the stored row's gamer id, so Fill has to run first.
  SetInitialLikeStateFromServer(likedIds);
  UpdateLikeRedDot();
}

// For callers without a list of liked ids: _isLiked and the toggle keep their values. Without a
// RankingManager the badge is left as it is, whereas the other overload hides it.
void BaseTopRankSlot::Init(const std::optional<RankingItem>& item) {
  if (!Fill(item)) return;
  if (FindManagerQuietly<RankingManager>() != nullptr) UpdateLikeRedDot();
}

void BaseTopRankSlot::SetMarineRoot(bool visible) {
  if (engine::GameObject* root = _marineRoot.Get()) root->SetActive(visible);
}

// A hidden display shows "-" as the name, and showing it again restores the stored row's nickname.
// Without a display the name is not touched either.
void BaseTopRankSlot::SetMarineDisplayVisible(bool visible) {
  UIHeroSkinDisplay* display = _marineDisplay.Get();
  if (display == nullptr) return;
  if (engine::Text* name = _userNameText.Get()) name->SetText(visible && _rankingItem ? _rankingItem->nick_name : "-");
  display->gameObject()->SetActive(visible);
}

void BaseTopRankSlot::SetToggleInteractable(bool interactable) {
  if (engine::Toggle* toggle = _likeToggle.Get()) toggle->SetInteractable(interactable);
}

void BaseTopRankSlot::OpenUserDetailPopup() {
  RankingDisplaySlot::OpenDetailPopupFor(_rankingItem, "[BaseTopRankSlot] ");
}

// Empty ids never match, on either side, so a row without an id cannot count as liked.
bool BaseTopRankSlot::CheckUserLiked(const std::vector<std::string>& likedIds, const std::string& gamerId) {
  if (likedIds.empty() || gamerId.empty()) return false;
  for (const std::string& id : likedIds) {
    if (!id.empty() && id == gamerId) return true;
  }
  return false;
}

void BaseTopRankSlot::SetInitialLikeStateFromServer(const std::vector<std::string>& likedIds) {
  _isLiked = CheckUserLiked(likedIds, _rankingItem ? _rankingItem->gamerId : std::string());
  // Raised so that a change handler reached from here could not send a like. The earlier value is
  // put back, not false, because a request may still be running.
  const bool busy = _isBusy;
  _isBusy = true;
  if (engine::Toggle* toggle = _likeToggle.Get()) toggle->SetIsOnWithoutNotify(_isLiked);
  _isBusy = busy;
}

void BaseTopRankSlot::UpdateLikeRedDot() {
  engine::GameObject* badge = _likeRedDot.Get();
  if (badge == nullptr) return;
  RankingManager* rankings = FindManagerQuietly<RankingManager>();
  // The badge invites the daily like, so it shows only while that reward is unclaimed; without a
  // RankingManager it is hidden.
  badge->SetActive(rankings != nullptr && !rankings->GetClaimedDailyLikeReward());
}

void BaseTopRankSlot::WriteLikeCount() {
  if (engine::Text* count = _likeCountText.Get()) count->SetText(std::to_string(_currentLikeCount));
}

// Puts the toggle and the count back to the last confirmed state after a refused or failed like.
void BaseTopRankSlot::RevertToggleUI() {
  const bool busy = _isBusy;
  _isBusy = true;
  if (engine::Toggle* toggle = _likeToggle.Get()) toggle->SetIsOnWithoutNotify(_isLiked);
  _isBusy = busy;
  WriteLikeCount();
}

// Runs after the toggle has already flipped, so each refused change must be undone on screen.
// Likes go one way: switching off turns the toggle back on, shows a toast and sends nothing. While
// a request runs, a switch to on starts no second one.
void BaseTopRankSlot::OnLikeToggleChanged(bool isOn) {
  if (!_rankingItem || _rankingItem->gamerId.empty()) {
    TopSlotToast("ranking_data_invalid");
    RevertToggleUI();
    return;
  }
  if (!isOn) {
    if (engine::Toggle* toggle = _likeToggle.Get()) toggle->SetIsOnWithoutNotify(true);
    TopSlotToast("already_liked_user");
    return;
  }
  if (!_isBusy) _pendingLike = ToggleLikeAsync(isOn);
}

engine::Task<> BaseTopRankSlot::ToggleLikeAsync(bool wantLike) {
  if (!_rankingItem || _rankingItem->gamerId.empty()) co_return;
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) {
    ToastManager::ShowToast(LIKE_ERROR_TEXT);
    RevertToggleUI();
    co_return;
  }
  // The toggle is locked and _isBusy raised before the wait, so further taps cannot send the like
  // again.
  SetToggleInteractable(false);
  _isBusy = true;
  try {
    engine::Task<std::optional<ServerResponse<RankingLikeResponse>>> call =
        server->LikeRankingUserAsync(_rankingItem->gamerId);
    std::optional<ServerResponse<RankingLikeResponse>> reply = co_await call;
    // The slot may be gone by the time the reply arrives; its members must not be touched then.
    if (IsDestroyed()) co_return;
    // A like counts only if a reply came, it carries no error and its code is the success code.
    // Anything else goes to HandleLikeError and the toggle is reverted.
    if (reply && !reply->hasError && reply->code == HTTP_SUCCESS_CODE) {
      _isLiked = wantLike;
      // The count is adjusted locally instead of being read from the reply: 41 becomes 42. The
      // lower bound keeps it from going below 0.
      _currentLikeCount = std::max(0, _currentLikeCount + (wantLike ? 1 : -1));
      WriteLikeCount();
      RankingManager* rankings = FindManagerQuietly<RankingManager>();
      // Stays empty when the reply has no user data; the stored liked list is then left alone and
      // the first-like step is skipped.
      std::optional<std::vector<std::string>> liked;
      if (reply->data && reply->data->userDataObject) liked = reply->data->userDataObject->daily_ranking_like_gamer_id;
      if (liked && rankings != nullptr) rankings->SetUserInfo(liked);
      if (wantLike) {
        // Only the bonus and the first-like notice read the reply's data.
        if (reply->data && reply->data->claimedBonusReward) ClaimFirstLikeBonusReward();
        // The list already includes this like, so exactly one id means it was the first of the
        // day. With two or more, nothing is published and the reward flag is not set again.
        if (liked && liked->size() == 1) {
          PublishIfBrokerBound(RankingLikeCompletedMessage::Instance());
          if (rankings != nullptr) rankings->SetClaimedDailyLikeReward(true);
        }
        if (engine::GameObject* badge = _likeRedDot.Get()) badge->SetActive(false);
        TopSlotToast("toast_like");
      }
    } else {
      if (reply) HandleLikeError(reply->code, reply->message);
      else HandleLikeError(std::nullopt, {});
      RevertToggleUI();
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string(LOG_TAG) + "좋아요 토글 요청 실패: " + e.what());
    // The toast needs no slot, so it appears even if the slot was destroyed; the revert does need
    // one.
    ToastManager::ShowToast(LIKE_ERROR_TEXT);
    if (!IsDestroyed()) RevertToggleUI();
  }
  if (IsDestroyed()) co_return;
  _isBusy = false;
  SetToggleInteractable(true);
}

// Prefers a localized text for the code: 409 looks up "server_error_409". An empty result or the
// key itself counts as no translation, and then the server's message is shown, or LIKE_FAILED_TEXT
// if that is empty too.
void BaseTopRankSlot::HandleLikeError(std::optional<int32_t> errorCode, const std::string& errorMessage) {
  if (errorCode) {
    const std::string key = "server_error_" + std::to_string(*errorCode);
    const std::string text = LocalizationManager::GetLocalizedText(LocalizationManager::DEFAULT_TABLE, key);
    if (!text.empty() && text != key) {
      ToastManager::ShowToast(text);
      return;
    }
  }
  ToastManager::ShowToast(errorMessage.empty() ? std::string(LIKE_FAILED_TEXT) : errorMessage);
}

void BaseTopRankSlot::ClaimFirstLikeBonusReward() {
  CurrencyManager* currencies = FindManagerQuietly<CurrencyManager>();
  UIManager* ui = FindManagerQuietly<UIManager>();
  // Both managers are needed before anything is granted, so no currency is added without a
  // UIManager to show it.
  if (currencies == nullptr || ui == nullptr) {
    RLog::LogError(std::string(LOG_TAG) + "CurrencyManager 또는 UIManager를 찾을 수 없습니다.");
    return;
  }
  // The currency is added first, and the popup opens only once that has succeeded, so it never
  // announces a reward that was not given.
  if (!currencies->ModifyCurrency(FIRST_LIKE_REWARD_TYPE, FIRST_LIKE_REWARD_AMOUNT, false, true,
                                  "ClaimFirstLikeBonusReward")) {
    RLog::LogError(std::string(LOG_TAG) + "첫 좋아요 보너스 리워드 지급 실패");
    return;
  }
  if (RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(RewardMap{{FIRST_LIKE_REWARD_TYPE, FIRST_LIKE_REWARD_AMOUNT}},
                                     LocalizationManager::GetLocalizedText("reward_received"));
}

// Received by subscribed slots, not only the one that was liked, because the first like settles
// the badge for all of them.
void BaseTopRankSlot::OnRankingLikeCompleted(const RankingLikeCompletedMessage&) {
  if (engine::GameObject* badge = _likeRedDot.Get()) badge->SetActive(false);
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->SetRedDotActive(RANKING_RED_DOT, false);
}

// The animator state has the same name as the skin's clip. An unknown skin, a missing clip or an
// unnamed clip gives nullopt, and the caller then leaves the current animation running.
std::optional<std::string> BaseTopRankSlot::HeroSkinStateOf(int32_t heroSkinId) {
  SkinManager* skins = FindManagerQuietly<SkinManager>();
  SkinRow hero = skins != nullptr ? skins->GetSkinData(heroSkinId) : nullptr;
  if (!hero) return std::nullopt;
  const auto& clip = hero->SkinAnimationClip();
  if (!clip || clip->name.empty()) return std::nullopt;
  return clip->name;
}

std::shared_ptr<const engine::Sprite> BaseTopRankSlot::WeaponSkinSpriteOf(int32_t weaponSkinId) {
  SkinManager* skins = FindManagerQuietly<SkinManager>();
  SkinRow weapon = skins != nullptr ? skins->GetSkinData(weaponSkinId) : nullptr;
  return weapon ? weapon->SkinSprites()[0] : nullptr;
}

void BaseTopRankSlot::UpdateHeroSKin(int32_t skinId, ESkinType type) {
  if (FindManagerQuietly<SkinManager>() == nullptr) return;
  if (type == ESkinType::Weapon) {
    engine::Image* image = _heroSkinWeapon.Get();
    // A weapon without a sprite keeps the picture already shown.
    if (auto sprite = image != nullptr ? WeaponSkinSpriteOf(skinId) : nullptr) image->SetSprite(sprite);
    return;
  }
  // The skin display takes precedence; the plain animator below is used only in slots without one.
  if (UIHeroSkinDisplay* display = _marineDisplay.Get()) {
    // Skin 0 means no skin and resets the display, while an unknown non-zero id changes nothing.
    // The animator branch follows the same rule with IDLE_STATE.
    if (skinId == 0) {
      display->ApplyHeroSkin(std::nullopt);
    } else if (SkinRow hero = FindManagerQuietly<SkinManager>()->GetSkinData(skinId)) {
      display->ApplyHeroSkin(hero->SkinAnimationClip());
    }
    return;
  }
  engine::Animator* animator = _heroSkinAnim.Get();
  if (animator == nullptr) return;
  if (skinId == 0) {
    animator->Play(IDLE_STATE);
  } else if (std::optional<std::string> state = HeroSkinStateOf(skinId)) {
    animator->Play(*state);
  }
}

}  // namespace game
