#pragma once
// The refresh button of the card selection screens: whether it shows, what a press costs and the
// new offer it draws. A press is accepted while the card manager allows a refresh in this battle,
// a stage manager exists and no refresh ad is showing; it then calls the refresh-started action and
// either refreshes at once (ads removed by membership — the Ark's own ad removal counts in Ark
// battles — or no rewarded-ad source) or after a rewarded ad for "levelup" succeeded. A refresh
// draws a new offer through the card manager, hands it to the screen and hides the button once no
// refresh is left. A draw that kept the old offer (no card available) spends no refresh.
//
// The normal screen binds its button to the normal refresh, the lucky screen (reuse flag) to the
// lucky one, which only clears the manager's offer for the screen to rebuild.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/cards/ui/CardSelectionOpenings.h"

namespace engine {
class Text;
class Button;
class GameObject;
}  // namespace engine

namespace game {

class CardManager;
class StageManager;

class CardSelectionRefreshService : public std::enable_shared_from_this<CardSelectionRefreshService> {
 public:
  static constexpr const char* AD_PLACEMENT = "levelup";

  using CardManagerGetter = std::function<CardManager*()>;
  using StageManagerGetter = std::function<StageManager*()>;
  // Shows a rewarded ad for a placement and calls exactly one of the two actions.
  using RewardedAdShower =
      std::function<void(const std::string& placement, std::function<void()> onAdComplete, std::function<void()> onAdFailed)>;
  using ChoicesGetter = std::function<std::optional<CardChoiceList>()>;
  using ChoicesHandler = std::function<void(const std::optional<CardChoiceList>&)>;

  // The button's press is bound here (to the lucky refresh with isReuse); an empty ad shower means
  // no rewarded-ad manager; an empty choices getter means the card manager's current offer.
  CardSelectionRefreshService(engine::Ref<engine::Button> refreshButton, engine::Ref<engine::GameObject> refreshButtonPanel,
                              CardManagerGetter getCardManager, StageManagerGetter getStageManager,
                              RewardedAdShower showRewardedAd, ChoicesGetter getCurrentChoices,
                              ChoicesHandler onRefreshedChoices, bool isReuse, std::function<void()> onRefreshStarted);
  ~CardSelectionRefreshService();

  // The rewarded-ad shower of the registered ad manager (looked up again at each press), or an
  // empty one when no ad manager is registered now.
  static RewardedAdShower RegisteredAdShower();
  // "refresh_count_format" with the remaining and the maximum refreshes of this battle; hidden
  // without a card manager.
  static void UpdateRefreshCountText(engine::Text* text, CardManager* cards);

  void ShowRefreshButton(bool isEliteSelection);
  void ShowRefreshButtonForLucky();
  void HideRefreshButton();
  void OnRefreshButtonClicked();
  void OnRefreshButtonClickedForReUse();
  void StartRefreshCardChoices();
  void StartRefreshCardChoicesForLucky();
  engine::Task<> PlayRefreshButtonEntranceAnimation();

  bool IsProcessingRefreshAd() const { return _isProcessingRefreshAd; }

 private:
  bool CanRefresh(CardManager*& cards) const;
  void OnPress(bool lucky);
  void Refresh(bool lucky);
  bool AreAdsRemoved(CardManager& cards) const;

  engine::Ref<engine::Button> _refreshButton;
  engine::Ref<engine::GameObject> _refreshButtonPanel;
  CardManagerGetter _getCardManager;
  StageManagerGetter _getStageManager;
  RewardedAdShower _showRewardedAd;
  ChoicesGetter _getCurrentChoices;
  ChoicesHandler _onRefreshedChoices;
  std::function<void()> _onRefreshStarted;
  bool _isReuse = false;
  bool _isProcessingRefreshAd = false;
};

}  // namespace game
