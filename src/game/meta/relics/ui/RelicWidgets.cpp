/*
 * Fills the relic widgets from a relic definition and its save record, and passes taps back
 * through stored callbacks. The warehouse cell keeps its own copy of the definition and shares the
 * record, so it can refresh itself; the equip slot and the effect card are handed both at each
 * refresh. Texts, colours and sprites come from RelicUtility, while costs and badge states come
 * from managers looked up when needed. Widget references are tested before use, so a prefab may
 * leave some unset. A cell or slot must be initialised before its taps reach anyone.
 */
#include "game/meta/relics/ui/RelicWidgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/relics/ui/RelicUtility.h"
#include "game/ui/core/TemplateAnimators.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/StarRatingComponent.h"

namespace game {

namespace {

// Not owned: whoever sets it through UseRandom must keep the source alive, or pass null before
// destroying it.
engine::Random* g_iconRandom = nullptr;

engine::Random& IconRandom() {
  // Built on first use and then shared by the icons, so their starts are successive draws from one
  // sequence.
  static engine::Random shared;
  return g_iconRandom != nullptr ? *g_iconRandom : shared;
}

void Show(const engine::Ref<engine::GameObject>& ref, bool visible) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(visible);
}

}  // namespace

// ---------------------------------------------------------------- RelicIcon

void RelicIcon::UseRandom(engine::Random* random) { g_iconRandom = random; }

std::shared_ptr<const engine::Sprite> RelicIcon::sprite() const {
  engine::Image* image = _iconImage.Get();
  return image != nullptr ? image->sprite() : nullptr;
}

void RelicIcon::SetSprite(std::shared_ptr<const engine::Sprite> sprite) {
  if (engine::Image* image = _iconImage.Get()) image->SetSprite(std::move(sprite));
}

void RelicIcon::OnEnable() {
  // The clamp keeps the start within one loop: a draw of 0.25 begins a quarter of the way in, 0.6
  // s into the 2.4 s clip. Different starts keep neighbouring icons from breathing in step.
  _lastStart = std::clamp(IconRandom().Value(), 0.0f, 1.0f);
  if (engine::Animator* animator = _animator.Get()) animator->Play(clipName, 0, _lastStart);
}

std::shared_ptr<const engine::AnimatorController> RelicIcon::IdleController() {
  // Built once and handed out as a pointer to const, so icons can share one controller without
  // changing it for each other.
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto built = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip idle;
    idle.name = "RelicIdle";
    idle.length = IDLE_LENGTH;
    idle.loop = true;  // no frames: the relic's picture stays
    built->clips = {idle};
    TemplateAnimators::AddClipStates(*built);
    return built;
  }();
  return controller;
}

void RelicIcon::LateUpdate() {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  // In another state the scale is left as it was last set.
  if (!state.IsName(clipName)) return;
  // normalizedTime keeps counting across loops, so 3.25 means a quarter of the way through the
  // fourth; the fraction is the position in the current one.
  const float within = state.normalizedTime - std::floor(state.normalizedTime);
  // The cosine gives 1 at the start, 0.98 at a quarter, 0.96 at the middle and 1 again at the end,
  // so there is no jump where the loop restarts.
  const float scale = 1.0f - IDLE_DEPTH * 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * within));
  transform()->SetLocalScale({scale, scale});
}

// ---------------------------------------------------------------- RelicDisplayComponent

RelicManager* RelicDisplayComponent::Manager() {
  // A successful lookup is kept; a failed one is tried again at the next call, so a cell may exist
  // before the manager does.
  if (_manager == nullptr) _manager = FindManagerQuietly<RelicManager>();
  return _manager;
}

void RelicDisplayComponent::Initialize(const RelicData* relic, std::shared_ptr<RelicSaveData> record, ClickCallback onClick) {
  // The definition is copied, so the caller's object need not outlive this call. The record is
  // shared instead, and changes made to it elsewhere appear at the next Refresh.
  _relic = relic != nullptr ? std::optional<RelicData>(*relic) : std::nullopt;
  _record = std::move(record);
  _onClick = std::move(onClick);
  if (engine::Button* button = _iconButton.Get()) {
    // Cells can be bound again, and without the clear each binding would add another handler and
    // one tap would fire several times.
    button->onClick.Clear();
    button->onClick.Add(this, &RelicDisplayComponent::OnIconClicked);
  }
  Refresh();
}

void RelicDisplayComponent::Refresh() {
  if (!_relic) return;
  const RelicData& relic = *_relic;
  // A missing record counts as not owned, the same as a record whose flag is off.
  const bool owned = _record && _record->isOwned;
  const bool equipped = _record && _record->isEquipped;
  const int32_t level = _record ? _record->enhanceLevel : 0;
  if (engine::Text* name = _nameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(relic.nameKey));
  if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(RelicUtility::GetRelicIcon(&relic));
  Show(_lockedOverlay, !owned);
  Show(_equippedOverlay, equipped);
  Show(_levelOverlay, owned);
  if (engine::Text* text = _levelText.Get()) text->SetText(owned ? engine::Format("Lv.{0}", level) : std::string());
  if (StarRatingComponent* stars = _starRating.Get()) {
    stars->SetActive(owned);
    stars->SetRank(_record ? _record->currentRank : 0);
  }
  // The record's current grade wins over the definition's when there is a record. If the sprite
  // does not load, the frame keeps its previous picture.
  if (engine::Image* frame = _gradeBackground.Get())
    if (auto sprite = RelicUtility::GetRelicGradeBackground(_record ? _record->currentGrade : relic.grade)) frame->SetSprite(sprite);
  // The pieces gauge is filled for a relic not owned; an owned one leaves these three widgets
  // untouched.
  if (!owned) {
    RelicManager* manager = Manager();
    // The row for rank 1 supplies the number of pieces needed to unlock the relic.
    const RelicRankupDataData* row = manager != nullptr ? manager->GetRankupData(relic.grade, 1) : nullptr;
    const int32_t need = row != nullptr ? row->fragmentAmount : 0;
    auto* wallet = FindManagerQuietly<CurrencyManager>();
    const int32_t have = wallet != nullptr ? wallet->GetCurrencyAmount(relic.rankupCurrency) : 0;
    // A need of 0 gives an empty gauge and avoids a division by zero. With 15 of 20 pieces the
    // value is 0.75; with 30 of 20 it stops at 1, while the text still reads "30/20".
    if (engine::Slider* slider = _fragmentSlider.Get())
      slider->SetValue(need > 0 ? std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f) : 0.0f);
    if (engine::Image* image = _fragmentCurrencyImage.Get()) image->SetSprite(ResourceUtility::GetCurrencyIcon(relic.rankupCurrency));
    if (engine::Text* count = _fragmentCountText.Get()) count->SetText(engine::Format("{0}/{1}", have, need));
  }
  RefreshRedDot();
}

void RelicDisplayComponent::RefreshRedDot() {
  RedDotComponent* badge = _redDot.Get();
  if (badge == nullptr || !_relic) return;
  RelicManager* manager = Manager();
  const bool owned = _record && _record->isOwned;
  bool show = false;
  if (manager != nullptr) {
    const int32_t id = _relic->id;
    // An unowned relic can only signal an unlock, an owned one a rank-up or an enhancement.
    // Without a manager the badge is switched off.
    show = (!owned && manager->CanAffordUnlock(id)) || (owned && (manager->CanRankUp(id) || manager->CanEnhance(id)));
  }
  badge->SetRedDotActive(show);
}

void RelicDisplayComponent::OnIconClicked() {
  if (!_relic || !_onClick) return;
  // Called through a copy because the callback may disable this cell, and OnDisable clears
  // _onClick while it would still be running. The relic pointer passed on refers to the cell's own
  // copy, so it is valid only until the cell is bound again or disabled.
  auto callback = _onClick;
  callback(&*_relic, _record);
}

void RelicDisplayComponent::OnDisable() {
  if (RedDotComponent* badge = _redDot.Get()) badge->SetRedDotActive(false);
  // After this the cell is unbound: Refresh returns at once and taps do nothing until Initialize
  // is called again.
  _relic.reset();
  _record.reset();
  _onClick = nullptr;
  if (engine::Button* button = _iconButton.Get()) button->onClick.Clear();
}

// ---------------------------------------------------------------- RelicEquippedSlotComponent

void RelicEquippedSlotComponent::RemoveListeners() {
  if (engine::Button* b = _relicIconButton.Get()) b->onClick.Clear();
  if (engine::Button* b = _emptySlotButton.Get()) b->onClick.Clear();
}

void RelicEquippedSlotComponent::Initialize(int32_t slotIndex, std::function<void(int32_t)> onClick) {
  _slotIndex = slotIndex;
  _onClick = std::move(onClick);
  // Clears both buttons first so that a repeated Initialize does not stack handlers.
  RemoveListeners();
  // Both buttons share this handler, so a tap reports the same slot index whether the slot is
  // filled or empty. The index is read at the time of the tap.
  auto clicked = [this] {
    if (!_onClick) return;
    auto callback = _onClick;
    callback(_slotIndex);
  };
  if (engine::Button* b = _relicIconButton.Get()) b->onClick.Add(this, clicked);
  if (engine::Button* b = _emptySlotButton.Get()) b->onClick.Add(this, clicked);
}

void RelicEquippedSlotComponent::Refresh(const RelicData* relic, const RelicSaveData* record) {
  // A record alone is not enough: a relic that is no longer equipped shows as an empty slot.
  const bool filled = relic != nullptr && record != nullptr && record->isEquipped;
  if (engine::Button* b = _relicIconButton.Get()) b->gameObject()->SetActive(filled);
  if (RelicIcon* icon = _relicIcon.Get()) {
    icon->gameObject()->SetActive(filled);
    if (filled) icon->SetSprite(RelicUtility::GetRelicIcon(relic));
  }
  if (engine::Image* empty = _emptySlotImage.Get()) empty->gameObject()->SetActive(!filled);
}

void RelicEquippedSlotComponent::OnDestroy() {
  // The slot lets go of its callback on destruction, not on disabling, so it keeps its binding
  // while hidden, unlike the warehouse cell.
  _onClick = nullptr;
  RemoveListeners();
}

// ---------------------------------------------------------------- RelicEquippedDescComponent

void RelicEquippedDescComponent::Refresh(const RelicData* relic, const RelicSaveData* record) {
  const bool shown = relic != nullptr && record != nullptr;
  // The card hides its own object, so the owner must be able to call Refresh while it is inactive.
  // The equipped flag is not tested here; the owner chooses what to pass.
  gameObject()->SetActive(shown);
  if (!shown) return;
  if (_manager == nullptr) _manager = FindManagerQuietly<RelicManager>();
  if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(RelicUtility::GetRelicIcon(relic));
  if (engine::Image* frame = _iconFrameImage.Get()) frame->SetSprite(RelicUtility::GetRelicItemBG(relic->grade));
  if (engine::Text* name = _nameText.Get()) {
    name->SetText(LocalizationManager::GetLocalizedText(relic->nameKey));
    name->SetColor(RelicUtility::GetColorByRelicGrade(relic->grade));
  }
  // The manager may still be null here; GetRelicDesc then returns an empty text.
  if (engine::Text* desc = _descText.Get()) desc->SetText(RelicUtility::GetRelicDesc(relic, record, _manager));
  if (StarRatingComponent* stars = _starRating.Get()) stars->SetRank(record->currentRank);
}

}  // namespace game
