#pragma once
// The lucky roll's event tab: the shared lucky panel plus the skin its guaranteed reward is about.
// The guaranteed area shows a hero skin on the animated figure (with a weapon picture beside it)
// or a unit skin's picture, and the skin's name. On the second instance a skin chosen on a wheel
// slot becomes the guaranteed choice and stays on display; otherwise (and always on the first
// instance) the area cycles through the skins on offer: a shrink-and-grow swap every 3 s of game
// time, hero and unit skins taking turns, each list in a new shuffled order at every start. The
// first instance offers the transcendent hero and unit skin boxes of its exchange shop, the
// second the skin boxes on its wheel. The cycle lives only while the panel is active. The centre
// button of the first instance opens the detail popup of the skin on display.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "game/events/kit/ui/LuckyEventPanel.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/meta/skins/UnitSkinManager.h"

namespace engine {
class Random;
}  // namespace engine

namespace game {

class CurrencyManager;
class EventShopManager;
class ShopManager;
class SkinManager;
class UIHeroSkinDisplay;
struct SelectionBoxDataSO;

class LuckyRollEventPanel : public LuckyEventPanel {
 public:
  static constexpr int32_t SkinCycleIntervalMs = 3000;
  static constexpr float SkinSwapSeconds = 0.2f;

  engine::Ref<engine::Text> _guaranteedSkinNameText;
  engine::Ref<UIHeroSkinDisplay> _guaranteedHeroSkinDisplay;
  engine::Ref<engine::Image> _guaranteedUnitSkinDisplay;
  engine::Ref<engine::GameObject> _guaranteedUnitSkinRoot;  // optional container of the unit picture
  engine::Ref<engine::Image> _guaranteedWeaponSkinImage;

  // Neighbours; each missing one is looked up whenever the panel is shown.
  SkinManager* _skinManager = nullptr;
  UnitSkinManager* _unitSkinManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  ShopManager* _shopManager = nullptr;
  EventShopManager* _eventShopManager = nullptr;

  EEventType DefaultKind() const override { return EEventType::LuckyRoll; }

  // Shows the hero or weapon skin of the currency; -1 or a currency without skins puts the figure
  // back to its default pose.
  void UpdateGuaranteedSkinPreview(ECurrencyType skinCurrencyType);
  // Shown: the second instance displays the skins chosen on its wheel (the first becomes the
  // guaranteed choice); without one, and always on the first instance, the cycle starts.
  void RefreshSkinPreviewFromSavedSelection();
  void StartSkinCycleLoop();
  void StopSkinCycleLoop();
  void UpdateGuaranteedSkinNameText(ECurrencyType skinCurrency);
  void ApplyHeroSkinPreview(const SkinRow& skin);
  void ApplyWeaponSkinPreview(const SkinRow& skin);
  void ApplyUnitSkinPreview(const UnitSkinRow& skin);
  // Hero skins open the hero skin detail, unit skins the unit skin detail, anything else the
  // item detail.
  void ShowSkinDetailPopup(ECurrencyType skin);
  void OnGuaranteedCenterButtonClicked() override;
  // A new skin for the guaranteed reward: stored on the manager and the area redrawn (nothing
  // without a manager).
  void OnGuaranteedSkinSelectionChanged(ECurrencyType newSkinType);

  ECurrencyType CurrentDisplayedSkinCurrency() const { return _currentDisplayedSkinCurrency; }
  bool IsSkinCycleRunning() const { return _skinCycleCts.has_value(); }
  const std::vector<SkinRow>& AvailableHeroSkins() const { return _availableHeroSkins; }
  const std::vector<SkinRow>& AvailableWeaponSkins() const { return _availableWeaponSkins; }
  const std::vector<UnitSkinRow>& AvailableUnitSkins() const { return _availableUnitSkins; }
  // The source the skin lists are shuffled with (the shared one unless set); kept by reference.
  void SetRandomSource(engine::Random& random) { _random = &random; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnGuaranteedAreaShown() override;
  void OnSlotSkinSelected(int32_t slotIndex, ECurrencyType skin) override;

 private:
  void FindNeighbours();
  void LoadAvailableSkins();
  void LoadSkinsFromRouletteSlots();
  void LoadSkinsFromEventShop();
  void CollectSkinsFromBox(const SelectionBoxDataSO& box);
  SkinRow FirstSkinOf(ECurrencyType currency) const;
  UnitSkinRow FirstUnitSkinOf(ECurrencyType currency) const;
  SkinRow FindMatchingWeaponSkin(const SkinRow& hero) const;
  // The weapon a hero skin is shown with: its own, else the first of the cycle's, else none.
  SkinRow WeaponShownWith(const SkinRow& hero) const;
  // What the area shows, hides and scales for unit skins.
  engine::GameObject* UnitSkinTarget() const;
  void ShowSkin(ECurrencyType currency);
  static engine::Task<> SkinCycleLoopAsync(engine::Ref<LuckyRollEventPanel> self, engine::CancellationToken token);
  static engine::Task<> UpdateSkinWithTweenAsync(engine::Ref<LuckyRollEventPanel> self, SkinRow hero, UnitSkinRow unit,
                                                 SkinRow weapon, engine::CancellationToken token);

  std::optional<engine::CancellationTokenSource> _skinCycleCts;
  std::vector<SkinRow> _availableHeroSkins;
  std::vector<SkinRow> _availableWeaponSkins;
  std::vector<UnitSkinRow> _availableUnitSkins;
  ECurrencyType _currentDisplayedSkinCurrency = ECurrencyType::None;
  engine::Vector2 _heroDisplayOriginalScale{1.0f, 1.0f};
  engine::Random* _random = nullptr;
};

class LuckyRoll2EventPanel : public LuckyRollEventPanel {
 public:
  EEventType DefaultKind() const override { return EEventType::LuckyRoll2; }
};

}  // namespace game
