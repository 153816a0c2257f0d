#pragma once
// The relic gacha screen: the prices of one and ten draws (tickets or gems, never mixed), the
// pity gauge with its claim button ("isPityReady" on its animator), the legendary guarantee, the
// pickup rewards of the current rotation with the time left in it, and the probability and
// description popups. A draw the player can pay is asked of the game server; its results are
// shown by RelicGachaPopup. A draw that cannot be paid opens the gem shop instead. Shown with no
// parameters; the countdown runs only while the screen is open.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ItemDisplayComponent;
class RedDotComponent;
class RelicGachaService;
struct CurrencyChangedEventData;

class RelicGachaMainUI : public UIBase {
 public:
  static constexpr const char* LOC_LEGENDARY_GUARANTEE_FORMAT = "relic_gacha_legendary_guarantee";
  static constexpr const char* LOC_RELIC_GACHA_DESC_TITLE = "relic_gacha_desc_title";
  static constexpr const char* LOC_RELIC_GACHA_DESC_CONTENT = "relic_gacha_desc_content";
  static constexpr const char* LOC_DRAW_BUTTON_FORMAT = "gacha_draw_count_format";
  static constexpr const char* PITY_READY_PARAM = "isPityReady";

  engine::Ref<engine::Slider> _pitySlider;
  engine::Ref<engine::Text> _pityProgressText;
  engine::Ref<engine::Animator> _pityRewardAnimator;
  engine::Ref<engine::Button> _pityClaimButton;
  engine::Ref<engine::GameObject> _pickupRoot;
  // Stands in the pickup's place while no rotation runs, so the screen's head is never blank.
  engine::Ref<engine::GameObject> _pickupEmptyState;
  std::shared_ptr<const engine::GameObjectTemplate> _pickupItemPrefab;
  engine::Ref<engine::RectTransform> _pickupItemContainer;
  engine::Ref<engine::Text> _remainingTimeText;
  engine::Ref<engine::Button> _singleDrawButton, _tenDrawButton;
  engine::Ref<engine::Text> _singleCostText, _tenCostText;
  engine::Ref<engine::Image> _singleCostIcon, _tenCostIcon;
  engine::Ref<engine::Text> _singleLabelText, _tenLabelText;
  engine::Ref<RedDotComponent> _singleRedDot, _tenRedDot;
  engine::Ref<engine::Text> _legendaryGuaranteeText;
  engine::Ref<engine::Button> _probabilityButton, _descriptionButton, _closeButton;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void OnDrawClicked(int32_t count);
  void OnPityClaimClicked();
  void OnProbabilityClicked();
  void OnDescriptionClicked();
  void OnCloseClicked();
  void RefreshAll();

  const std::vector<engine::Ref<ItemDisplayComponent>>& PickupItems() const { return _pickupItems; }

 protected:
  void OnDestroy() override;

 private:
  void BindButtons();
  void UnbindButtons();
  void BuildPickupItems();
  void DestroyPickupItems();
  void LoadIcons();
  void RefreshPity();
  void RefreshCosts();
  void RefreshGuarantee();
  void RefreshRemainingTime();
  void ShowCost(engine::Text* text, engine::Image* icon, ECurrencyType currency, int32_t amount);
  void RefreshRedDots();
  void HandleCurrencyChanged(const CurrencyChangedEventData& message);
  engine::Task<> TimerLoopAsync(engine::CancellationToken token);
  engine::Task<> DrawAsync(int32_t count);
  engine::Task<> ClaimAsync();
  void StopTimer();

  RelicGachaService* _gachaService = nullptr;
  std::map<ECurrencyType, std::shared_ptr<const engine::Sprite>> _iconCache;
  std::vector<engine::Ref<ItemDisplayComponent>> _pickupItems;
  std::optional<engine::CancellationTokenSource> _timerCts;
  bool _busy = false;
};

}  // namespace game
