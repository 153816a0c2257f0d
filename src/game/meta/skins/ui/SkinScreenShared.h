#pragma once
// Pieces the hero and weapon skin tabs and their rank-up panels have in common: the list order, the
// rank stars, a button's red dot, the two rank-up cost slots, paying for a rank-up with the first
// affordable cost, and the panel's open and close tweens (both on unscaled time).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "game/meta/skins/SkinDataSO.h"

namespace engine {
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

// Shows the skin's rank-up costs against the owned amounts; the material slot only when a second
// currency is set and costs at least 1. Both marks are hidden; the button is interactable exactly
// when the skin can be ranked up.
void FillCosts(SkinManager* skins, CurrencyManager* currencies, int32_t skinID, const CostSlots& slots);

// Ranks the skin up with the first cost when it is affordable, else the second; false when neither
// is or the manager refuses.
engine::Task<bool> PayRankUpAsync(SkinManager* skins, CurrencyManager* currencies, int32_t skinID);

// Shows the panel and scales it from 0 to 1 (out-back).
void PlayOpen(engine::Transform* panel, engine::Component* owner, engine::TweenPtr& tween);
// Scales the panel to 0 (in-back) and then deactivates the owner's whole object (at once without a panel).
void PlayClose(engine::Transform* panel, engine::Component* owner, engine::TweenPtr& tween);

}  // namespace SkinScreenShared
}  // namespace game
