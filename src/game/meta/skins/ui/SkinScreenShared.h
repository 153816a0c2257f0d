#pragma once
// Pieces the skin tabs and their rank-up panels have in common (hero, weapon, unit and Vordan
// skins): the list order, the rank stars, a button's red dot, the two rank-up cost slots, paying
// for a rank-up with the first affordable cost, the unlock refusal message, the first-unlock key of
// the skill panel, and the panel's open and close tweens (both on unscaled time).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/skins/SkinDataSO.h"

namespace engine {
class Animator;
class Button;
class Component;
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class CostUIComponent;
class CurrencyManager;
class RedDotComponent;
class SkinManager;
class UIHeroSkinDisplay;

namespace SkinScreenShared {

inline constexpr float OPEN_DURATION = 0.3f;
inline constexpr float CLOSE_DURATION = 0.2f;

struct CostSlots {
  CostUIComponent* first = nullptr;
  engine::GameObject* materialContainer = nullptr;
  CostUIComponent* material = nullptr;
  engine::GameObject* firstMark = nullptr;
  engine::GameObject* materialMark = nullptr;
  engine::Button* rankUpButton = nullptr;
};

// A hero skin's weapon preview. The paired weapon skin is the weapon skin whose id is the hero
// skin's plus 1000 (null when there is none). The toggle (when given) is shown and interactable
// when there is a paired or an equipped weapon skin. The image shows the paired skin's weapon when
// showPaired is set, else the equipped one's, falling back to the paired and then the equipped
// skin's; it is enabled only with a sprite. Returns the paired weapon skin.
SkinRow DrawHeroWeaponPreview(SkinManager& skins, const SkinDataSO& heroSkin, bool showPaired, engine::Image* image,
                              engine::Button* toggle);

// Unlocked skins first, then rarity highest first; equal rows keep their order.
void SortUnlockedThenRarity(std::vector<SkinRow>& rows, SkinManager& skins);

// The button's red dot, added when it has none; null without a button.
RedDotComponent* ButtonDot(engine::Button* button);

// The first five child images of the container: filled below the rank, empty from it on.
void DrawStars(engine::Transform* container, int32_t rank, const std::shared_ptr<const engine::Sprite>& filled,
               const std::shared_ptr<const engine::Sprite>& empty);

// The star images of a rank-up popup: without both sprites only the first `count` are shown;
// with them every image is shown, filled below `count` and empty from it on.
void DrawStarImages(const std::vector<engine::Ref<engine::Image>>& images, int32_t count,
                    const std::shared_ptr<const engine::Sprite>& filled, const std::shared_ptr<const engine::Sprite>& empty);

// The currency a rank-up is paid with: the first when it is set, costs more than 0 and is held
// (asked without opening a shop), else the second under the same test; None when neither is.
ECurrencyType ChooseRankUpCurrency(CurrencyManager& currencies, ECurrencyType type1, int32_t amount1, ECurrencyType type2,
                                   int32_t amount2);

// The rank-up of a skin named by its text id (unit and Vordan skins): the next rank's two costs,
// paid with ChooseRankUpCurrency; false when there is no cost, neither is held, or the manager
// refuses.
template <class Skins>
engine::Task<bool> PayRankUpByTextIdAsync(Skins& skins, CurrencyManager& currencies, std::string id) {
  ECurrencyType type1 = ECurrencyType::None, type2 = ECurrencyType::None;
  int32_t amount1 = 0, amount2 = 0;
  if (!skins.TryGetRankUpCosts(id, type1, amount1, type2, amount2)) co_return false;
  const ECurrencyType pay = ChooseRankUpCurrency(currencies, type1, amount1, type2, amount2);
  if (pay == ECurrencyType::None) co_return false;
  co_return co_await skins.RankUpSkinAsync(id, pay);
}


// Opening the skill panel from a skin tab: a first-unlock key at 1 becomes 2 (saved) and the
// badge is checked again; a failure here only loses the hint.
void MarkFirstUnlockSeen(const std::string& key, const std::function<void()>& recheck);

// Shows the skin's rank-up costs against the owned amounts; the material slot only when a second
// currency is set and costs at least 1. Both marks are hidden; the button is interactable exactly
// when the skin can be ranked up.
void FillCosts(SkinManager* skins, CurrencyManager* currencies, int32_t skinID, const CostSlots& slots);

// Ranks the skin up with the first cost when it is affordable, else the second; false when neither
// is or the manager refuses.
engine::Task<bool> PayRankUpAsync(SkinManager* skins, CurrencyManager* currencies, int32_t skinID);

// The figure widget among the parents of a hero preview animator, or null.
UIHeroSkinDisplay* FigureAbove(engine::Animator* heroAnim);
// A hero preview plays a skin: the figure widget above the animator plays the clip (its fallback
// without one) and turns the other skin effects off; a bare animator plays the clip's state.
void PlayHeroSkinPreview(engine::Animator* heroAnim, const std::optional<engine::AnimationClip>& clip);

// Shows the panel and scales it from 0 to 1 (out-back).
void PlayOpen(engine::Transform* panel, engine::Component* owner, engine::TweenPtr& tween);
// Scales the panel to 0 (in-back) and then deactivates the owner's whole object (at once without a panel).
void PlayClose(engine::Transform* panel, engine::Component* owner, engine::TweenPtr& tween);

}  // namespace SkinScreenShared
}  // namespace game
