#pragma once
// One of the three showcase panels above a ranking list: the ranked player's hero figure, the
// nickname, the like count and a like toggle with a badge, and a detail button. A like goes to
// the server as a "STAGE" like of the shown gamer id; it cannot be taken back (turning the toggle
// off only tells the player so). The slot runs one like at a time (`_isBusy`); the confirmed
// state (`_isLiked`, the count) changes only on a successful reply (no error flag, code 200) or
// a fill with the day's liked ids. The player's first like of the day, as the server reports it
// (`claimedBonusReward`), pays FIRST_LIKE_REWARD_AMOUNT Gold once. A first like also sends
// RankingLikeCompletedMessage, which puts out the badge of every top slot and "Lobby.Ranking".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/server/records/RankingRecords.h"

namespace engine {
class Animator;
}

namespace game {

struct RankingLikeCompletedMessage;
class UIHeroSkinDisplay;

class BaseTopRankSlot : public engine::Component {
 public:
  static constexpr int32_t HTTP_SUCCESS_CODE = 200;
  static constexpr ECurrencyType FIRST_LIKE_REWARD_TYPE = ECurrencyType::Gold;
  static constexpr int32_t FIRST_LIKE_REWARD_AMOUNT = 300;
  static constexpr const char* LOG_TAG = "[랭킹슬롯] ";
  static constexpr const char* LIKE_ERROR_TEXT = "좋아요 처리 중 오류가 발생했습니다.";
  static constexpr const char* LIKE_FAILED_TEXT = "좋아요 처리에 실패했습니다.";
  static constexpr const char* IDLE_STATE = "UI_Marine_Idle";
  // The figure a showcase panel stands its ranked player on: the hero.
  static constexpr const char* HERO_FIGURE_SPRITE = "Sprites/Units/Marine";
  static constexpr const char* RANKING_RED_DOT = "Lobby.Ranking";

  enum class ESkinType { Hero, Weapon };

  engine::Ref<engine::Text> _userNameText;
  engine::Ref<engine::Text> _likeCountText;
  engine::Ref<engine::Toggle> _likeToggle;
  engine::Ref<engine::GameObject> _likeRedDot;
  engine::Ref<engine::Button> _detailButton;
  engine::Ref<engine::Animator> _heroSkinAnim;
  engine::Ref<engine::Image> _heroSkinWeapon;
  // The hero preview; when present it shows the hero skin in place of the plain animator.
  engine::Ref<UIHeroSkinDisplay> _marineDisplay;
  engine::Ref<engine::GameObject> _marineRoot;

  // A ranked player's look from the skin table (none without the skin manager or the skin's
  // data): the animator state of a hero skin's clip, the first sprite of a weapon skin.
  static std::optional<std::string> HeroSkinStateOf(int32_t heroSkinId);
  static std::shared_ptr<const engine::Sprite> WeaponSkinSpriteOf(int32_t weaponSkinId);

  void Init(const std::optional<RankingItem>& item, const std::vector<std::string>& likedIds);
  void Init(const std::optional<RankingItem>& item);
  void SetMarineRoot(bool visible);
  void SetMarineDisplayVisible(bool visible);
  void SetToggleInteractable(bool interactable);
  void OpenUserDetailPopup();
  void OnLikeToggleChanged(bool isOn);
  void OnRankingLikeCompleted(const RankingLikeCompletedMessage& message);

  static bool CheckUserLiked(const std::vector<std::string>& likedIds, const std::string& gamerId);

  bool IsLiked() const { return _isLiked; }
  bool IsBusy() const { return _isBusy; }
  int32_t CurrentLikeCount() const { return _currentLikeCount; }
  const std::optional<RankingItem>& Item() const { return _rankingItem; }
  // The running like request, for callers that wait for it (a finished task when none ran).
  engine::Task<> PendingLike() const { return _pendingLike; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool Fill(const std::optional<RankingItem>& item);
  void UpdateHeroSKin(int32_t skinId, ESkinType type);
  void SetInitialLikeStateFromServer(const std::vector<std::string>& likedIds);
  void UpdateLikeRedDot();
  void RevertToggleUI();
  void WriteLikeCount();
  engine::Task<> ToggleLikeAsync(bool wantLike);
  void HandleLikeError(std::optional<int32_t> errorCode, const std::string& errorMessage);
  void ClaimFirstLikeBonusReward();
  engine::Task<> RestoreAnimatorAsync();

  std::optional<RankingItem> _rankingItem;
  int32_t _currentLikeCount = 0;
  bool _isLiked = false;
  bool _isBusy = false;
  bool _subscribed = false;
  engine::Task<> _pendingLike;
};

}  // namespace game
