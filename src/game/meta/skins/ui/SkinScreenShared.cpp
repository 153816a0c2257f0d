/*
 * Holds free functions that the skin screens call for sorting, stars, costs, payment, previews and
 * panel tweens. They keep no state of their own: callers pass in the managers, widgets and the
 * tween handle, and many of the pointers may be null. FillCosts shows what a rank-up costs, while
 * PayRankUpAsync reads the costs afresh and lets ChooseRankUpCurrency pick the one to spend.
 * PlayOpen and PlayClose share one tween handle per panel, so that either can stop the other.
 */
#include "game/meta/skins/ui/SkinScreenShared.h"

#include <algorithm>
#include <exception>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"

namespace game::SkinScreenShared {

void SortUnlockedThenRarity(std::vector<SkinRow>& rows, SkinManager& skins) {
  // Unlocked with rarity 2, locked with rarity 5 and unlocked with rarity 3 come out as 3, 2, 5.
  // The rows are dereferenced, so none may be null.
  std::stable_sort(rows.begin(), rows.end(), [&skins](const SkinRow& a, const SkinRow& b) {
    const bool ua = skins.IsSkinUnlocked(a->skinID), ub = skins.IsSkinUnlocked(b->skinID);
    if (ua != ub) return ua;
    return static_cast<int32_t>(a->skinRarity) > static_cast<int32_t>(b->skinRarity);
  });
}

RedDotComponent* ButtonDot(engine::Button* button) {
  if (button == nullptr) return nullptr;
  RedDotComponent* dot = button->gameObject()->GetComponent<RedDotComponent>();
  // An existing dot is reused, so asking twice for the same button does not add a second one.
  return dot != nullptr ? dot : RedDotComponent::FitToHost(*button->gameObject());
}

void DrawStars(engine::Transform* container, int32_t rank, const std::shared_ptr<const engine::Sprite>& filled,
               const std::shared_ptr<const engine::Sprite>& empty) {
  if (container == nullptr) return;
  // A child without an image is skipped but still uses up its index. Rank 2 fills children 0 and
  // 1.
  for (int32_t i = 0; i < 5 && i < container->childCount(); ++i)
    if (auto* star = container->GetChild(i)->gameObject()->GetComponent<engine::Image>()) star->SetSprite(i < rank ? filled : empty);
}

void FillCosts(SkinManager* skins, CurrencyManager* currencies, int32_t skinID, const CostSlots& slots) {
  if (skins == nullptr) return;
  ECurrencyType type1{}, type2{};
  int32_t cost1 = 0, cost2 = 0;
  // Without costs it returns here, leaving the slots and the button as they were.
  if (!skins->TryGetRankUpCosts(skinID, type1, cost1, type2, cost2)) return;
  auto fill = [currencies](CostUIComponent* cost, ECurrencyType type, int32_t amount) {
    if (cost == nullptr) return;
    // Without a currency manager the price is still drawn, against an owned amount of 0. The local
    // keeps the data alive while its raw pointer is in use.
    const auto data = currencies != nullptr ? currencies->GetCurrencyData(type) : nullptr;
    cost->InitializeCost(data.get(), amount, currencies != nullptr ? currencies->GetCurrency(type) : 0, true);
  };
  fill(slots.first, type1, cost1);
  const bool hasMaterial = static_cast<int32_t>(type2) != -1 && cost2 >= 1;
  if (slots.materialContainer != nullptr) slots.materialContainer->SetActive(hasMaterial);
  if (hasMaterial) fill(slots.material, type2, cost2);
  for (engine::GameObject* mark : {slots.firstMark, slots.materialMark})
    if (mark != nullptr) mark->SetActive(false);
  if (slots.rankUpButton != nullptr) slots.rankUpButton->SetInteractable(skins->CanRankUpSkin(skinID));
}

engine::Task<bool> PayRankUpAsync(SkinManager* skins, CurrencyManager* currencies, int32_t skinID) {
  if (skins == nullptr || currencies == nullptr) co_return false;
  ECurrencyType type1{}, type2{};
  int32_t cost1 = 0, cost2 = 0;
  if (!skins->TryGetRankUpCosts(skinID, type1, cost1, type2, cost2)) co_return false;
  // With a first cost of 50 that is not held and a second of 3 that is, the second currency pays.
  // The two are never mixed.
  const ECurrencyType pay = ChooseRankUpCurrency(*currencies, type1, cost1, type2, cost2);
  if (pay == ECurrencyType::None) co_return false;
  co_return co_await skins->RankUpSkinAsync(skinID, pay);
}

void DrawStarImages(const std::vector<engine::Ref<engine::Image>>& images, int32_t count,
                    const std::shared_ptr<const engine::Sprite>& filled, const std::shared_ptr<const engine::Sprite>& empty) {
  for (size_t i = 0; i < images.size(); ++i) {
    engine::Image* image = images[i].Get();
    if (image == nullptr) continue;
    // The position in the list counts, null entries included: a count of 3 lights indices 0 to 2.
    const bool lit = static_cast<int32_t>(i) < count;
    if (!filled || !empty) {
      image->gameObject()->SetActive(lit);
      continue;
    }
    // An earlier call without sprites may have hidden this image, so it is shown again before its
    // sprite is set.
    image->gameObject()->SetActive(true);
    image->SetSprite(lit ? filled : empty);
  }
}

ECurrencyType ChooseRankUpCurrency(CurrencyManager& currencies, ECurrencyType type1, int32_t amount1, ECurrencyType type2,
                                   int32_t amount2) {
  auto affordable = [&currencies](ECurrencyType type, int32_t amount) {
    // An amount of 0 counts as no cost at all; two zero amounts therefore give None and not a free
    // rank-up.
    return type != ECurrencyType::None && amount > 0 && currencies.CanAfford(type, amount, false);
  };
  if (affordable(type1, amount1)) return type1;
  if (affordable(type2, amount2)) return type2;
  return ECurrencyType::None;
}

void MarkFirstUnlockSeen(const std::string& key, const std::function<void()>& recheck) {
  try {
    engine::Prefs& prefs = engine::Prefs::Default();
    // Just the step from 1 to 2 is taken. A missing key reads as 0 and stays missing, and a key
    // already at 2 causes no further save or recheck.
    if (prefs.GetInt(key, 0) != 1) return;
    prefs.SetInt(key, 2);
    prefs.Save();
    if (recheck) recheck();
  } catch (const std::exception&) {
    // The badge is a hint; the panel opens regardless.
  }
}

void PlayOpen(engine::Transform* panel, engine::Component* owner, engine::TweenPtr& tween) {
  if (panel == nullptr) return;
  // A close still running would go on shrinking the panel and then deactivate the owner. Only the
  // panel is activated below, so the owner, which PlayClose turns off, has to be activated by the
  // caller.
  if (tween) tween->Kill();
  panel->gameObject()->SetActive(true);
  panel->SetLocalScale({0.0f, 0.0f});
  tween = engine::Tweens::Scale(panel, engine::Vector2{1.0f, 1.0f}, OPEN_DURATION);
  tween->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*tween, owner);
}

void PlayClose(engine::Transform* panel, engine::Component* owner, engine::TweenPtr& tween) {
  if (panel == nullptr) {
    owner->gameObject()->SetActive(false);
    return;
  }
  if (tween) tween->Kill();
  tween = engine::Tweens::Scale(panel, engine::Vector2{0.0f, 0.0f}, CLOSE_DURATION);
  tween->SetEase(engine::Ease::InBack).SetUpdate(engine::TweenTime::Unscaled);
  // The callback holds the bare owner pointer, so the tween is linked to that owner below.
  // Deactivating waits for completion, or the shrinking would not be seen.
  tween->OnComplete([owner] { owner->gameObject()->SetActive(false); });
  engine::Tweens::Link(*tween, owner);
}

SkinRow DrawHeroWeaponPreview(SkinManager& skins, const SkinDataSO& heroSkin, bool showPaired, engine::Image* image,
                              engine::Button* toggle) {
  // Hero skin 5 looks for weapon skin 1005. A row found under that id with another skin type is
  // dropped on the next line.
  SkinRow paired = skins.GetSkinData(heroSkin.skinID + 1000);
  if (paired && paired->skinType != ESkinType::Weapon) paired = nullptr;
  const SkinRow equipped = skins.GetEquippedWeaponSkinData();
  if (toggle != nullptr) {
    const bool any = paired != nullptr || equipped != nullptr;
    toggle->gameObject()->SetActive(any);
    toggle->SetInteractable(any);
  }
  if (image == nullptr) return paired;
  auto spriteOf = [](const SkinRow& row) { return row ? row->WeaponSprite() : nullptr; };
  std::shared_ptr<const engine::Sprite> sprite = showPaired ? spriteOf(paired) : spriteOf(equipped);
  if (!sprite) sprite = spriteOf(paired);
  // This matters when showPaired is set and the paired skin has no sprite; otherwise the equipped
  // one has been tried already.
  if (!sprite) sprite = spriteOf(equipped);
  image->SetSprite(sprite);
  image->SetEnabled(sprite != nullptr);
  return paired;
}

UIHeroSkinDisplay* FigureAbove(engine::Animator* heroAnim) {
  // The argument true includes inactive parents, so the widget is found while its screen is still
  // hidden.
  return heroAnim != nullptr ? heroAnim->gameObject()->GetComponentInParent<UIHeroSkinDisplay>(true) : nullptr;
}

void PlayHeroSkinPreview(engine::Animator* heroAnim, const std::optional<engine::AnimationClip>& clip) {
  // The widget is called even with an empty clip, whereas a bare animator without a clip is left
  // as it is.
  if (UIHeroSkinDisplay* display = FigureAbove(heroAnim)) display->ApplyHeroSkin(clip);
  else if (heroAnim != nullptr && clip) heroAnim->Play(clip->name);
}

}  // namespace game::SkinScreenShared
