/*
 * Fills the boxes of the upgrade column with text, sprites and heights from the values a screen
 * hands in, and runs the unlock effect of a skill icon. Level and grade views share one level box,
 * so each setter switches the stars and the height along with the texts. The skill box fetches the
 * skills of a minion's row from the manager, gives one to each icon together with its lock state,
 * and then asks for a preview where one is wanted. The unlock effect comes last, as it runs only
 * on an icon already initialized as unlocked. Widget references that are not set are skipped.
 */
#include "game/battle/minions/ui/MinionUpgradeWidgets.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/minions/MinionUtility.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/data/meta/MinionTableRecords.h"
#include "game/ui/widgets/InputDismissTooltip.h"

namespace game {

namespace minion_upgrade_widgets_detail {

std::string LWid(std::string_view key) { return LocalizationManager::GetLocalizedText(key); }

void SetShownWid(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(shown);
}

// Guards the indexing of the effect lists: the value must be a rarity below RARITY_COUNT and the
// list must be long enough. With three effects in the list, rarity value 4 passes the first test
// but fails 4 < 3, so that icon shows no effect.
bool IsRarityIndex(EMinionRarity rarity, size_t count) {
  const int32_t i = static_cast<int32_t>(rarity);
  return i >= 0 && i < MinionSkillIcon::RARITY_COUNT && static_cast<size_t>(i) < count;
}

}  // namespace minion_upgrade_widgets_detail

using namespace minion_upgrade_widgets_detail;  // NOLINT(google-build-using-namespace)

// ---------------------------------------------------------------- star rows

void MinionRankStar::SetRank(const std::vector<engine::Ref<engine::Image>>& stars, int32_t rank) {
  // An unset image is skipped but still takes up its place. With four images and rank 1, indexes 0
  // and 1 turn full and 2 and 3 turn empty.
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::Image* image = stars[i].Get()) image->SetSprite(static_cast<int32_t>(i) <= rank ? fullStar : emptyStar);
}

void MinionRankStar::SetEmpty(const std::vector<engine::Ref<engine::Image>>& stars) {
  for (const auto& ref : stars)
    if (engine::Image* image = ref.Get()) image->SetSprite(emptyStar);
}

void MinionRankStar::ClearStar() {
  SetEmpty(curStarImages);
  SetEmpty(nextStarImages);
}

void MinionRankStar::SetRankStar(int32_t curRank, int32_t nextRank) {
  // One bad rank empties both rows, not just its own: ranks 2 and 4 clear the current row too,
  // although 2 alone could be drawn.
  if (curRank < 0 || curRank > 3 || nextRank < 0 || nextRank > 3) {
    ClearStar();
    return;
  }
  SetRank(curStarImages, curRank);
  SetRank(nextStarImages, nextRank);
}

int32_t MinionRankStar::FullCount(bool next) const {
  int32_t count = 0;
  // Compares sprites, so the count reflects what the images show. Without the fullStar test,
  // images with no sprite would count as full while fullStar is unset.
  for (const auto& ref : next ? nextStarImages : curStarImages)
    if (const engine::Image* image = ref.Get(); image != nullptr && fullStar && image->sprite() == fullStar) ++count;
  return count;
}

// ---------------------------------------------------------------- level box

void MinionLevelBox::SetHeight(bool hasStar) {
  // Looked up on first use and kept. Only the heights change below; each width is read back and
  // written unchanged.
  if (!_rectTransform) _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
  if (engine::RectTransform* rect = _rectTransform.Get())
    rect->SetSizeDelta({rect->sizeDelta().x, hasStar ? heightWithStar : heightWithoutStar});
  if (engine::RectTransform* inner = upgradeImageRect.Get())
    inner->SetSizeDelta({inner->sizeDelta().x, hasStar ? upgradeHeightWithStar : upgradeHeightWithoutStar});
}

// At max, nextLevel is ignored and the right side gets the max text without colour. Otherwise
// levels 7 and 8 give "Lv.7" and a coloured "Lv.8".
void MinionLevelBox::SetLevel(int32_t curLevel, int32_t nextLevel, bool isMax) {
  if (engine::Text* text = headerText.Get()) text->SetText(TextUtility::ColorText(LWid(levelupHeaderKey), MinionUtility::headerColorTextCode));
  // The same box may have shown a grade before, so the stars are switched off and the lower height
  // is restored.
  if (MinionRankStar* stars = starImages.Get()) stars->gameObject()->SetActive(false);
  SetHeight(false);
  if (engine::Text* text = prevText.Get()) text->SetText(engine::Format("Lv.{0}", curLevel));
  if (engine::Text* text = nextText.Get())
    text->SetText(isMax ? LWid(maxLevelKey)
                        : TextUtility::ColorText(engine::Format("Lv.{0}", nextLevel), MinionUtility::nextColorTextCode));
}

void MinionLevelBox::SetRank(EMinionRarity curRarity, int32_t curRank, EMinionRarity nextRarity, int32_t nextRank, bool isMax) {
  if (engine::Text* text = headerText.Get()) text->SetText(TextUtility::ColorText(LWid(rankupHeaderKey), MinionUtility::headerColorTextCode));
  if (engine::Text* text = prevText.Get()) text->SetText(MinionUtility::GetLocalizedWithColoredByRarity(curRarity));
  if (MinionRankStar* stars = starImages.Get()) stars->gameObject()->SetActive(true);
  SetHeight(true);
  if (engine::Text* text = nextText.Get())
    text->SetText(isMax ? TextUtility::ColorText(LWid(maxRankKey), MinionUtility::mythicColorTextCode)
                        : MinionUtility::GetLocalizedWithColoredByRarity(nextRarity));
  // At max the current rank goes into both rows and nextRank is ignored. Passing on 3 and 4, for
  // instance, would empty the current row as well.
  if (MinionRankStar* stars = starImages.Get()) stars->SetRankStar(curRank, isMax ? curRank : nextRank);
}

// ---------------------------------------------------------------- stat row

void MinionUpgradeText::Initialize(const std::string& cur, const std::string& next, bool colorizeNext) {
  if (engine::Text* text = curStatText.Get()) text->SetText(cur);
  if (engine::Text* text = nextStatText.Get())
    text->SetText(colorizeNext ? TextUtility::ColorText(next, MinionUtility::nextColorTextCode) : next);
}

// ---------------------------------------------------------------- skill icon

void MinionSkillIcon::Awake() { _lifetime.emplace(); }

// The icon's button is bound once the template has handed it over (it is set after the component
// is added).
void MinionSkillIcon::Start() {
  if (engine::Button* button = iconBtn.Get()) {
    // Removed before it is added, so running this again leaves one subscription, not two.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &MinionSkillIcon::OnIconBtnClicked);
  }
}

void MinionSkillIcon::OnDestroy() {
  // Ends a delay still pending in PlayUnlockAnimation, which then returns without touching the
  // effect or the overlay.
  if (_lifetime) _lifetime->Cancel();
  if (engine::Button* button = iconBtn.Get()) button->onClick.RemoveAll(this);
}

int32_t MinionSkillIcon::SkillId() const { return _skillData ? _skillData->id : 0; }
// Falls back to Uncommon when no skill is set, which looks like a real rarity. A caller has to
// test SkillId() != 0 first, as PlayUnlockEffectForRarity does.
EMinionRarity MinionSkillIcon::UnlockRarity() const { return _skillData ? _skillData->skillRarity : EMinionRarity::Uncommon; }

// Can be called again on the same icon. A null skill leaves the old sprites and grade text in
// place and updates only the lock and the effects; an empty iconPath or a missing frame likewise
// keeps the former sprite.
void MinionSkillIcon::Initialize(std::shared_ptr<const MinionSkillDataSO> skillData, bool isUnlocked) {
  _skillData = std::move(skillData);
  _isUnlocked = isUnlocked;
  if (_skillData) {
    const EMinionRarity rarity = _skillData->skillRarity;
    if (engine::Image* image = skillIcon.Get(); image != nullptr && !_skillData->iconPath.empty())
      image->SetSprite(MinionUtility::GetMinionSkillIcon(_skillData.get()));
    if (engine::Image* image = BGImage.Get())
      if (auto frame = MinionUtility::GetMinionSkillFrameByRarity(rarity)) image->SetSprite(frame);
    if (engine::Image* image = skillGradeImage.Get()) image->SetSprite(MinionUtility::GetMinionLevelFrameSprtie(rarity));
    if (engine::Text* text = skillGradeText.Get()) text->SetText(MinionUtility::GetLocalizedRarity(rarity));
  }
  SetShownWid(lockOverlay, !_isUnlocked);
  // Effects left from an earlier skill are switched off here, so a preview has to be asked for
  // after this call.
  HidePreviewEffect();
  for (const auto& effect : unlockEffects) SetShownWid(effect, false);
}

void MinionSkillIcon::ShowPreviewEffect() {
  if (!_skillData) return;
  HidePreviewEffect();
  if (IsRarityIndex(_skillData->skillRarity, unlockPreviewEffects.size()))
    SetShownWid(unlockPreviewEffects[static_cast<size_t>(_skillData->skillRarity)], true);
  // A previewed skill is still out of reach, so the lock stays visible along with the effect.
  SetShownWid(lockOverlay, true);
}

void MinionSkillIcon::HidePreviewEffect() {
  for (const auto& effect : unlockPreviewEffects) SetShownWid(effect, false);
}

engine::Task<> MinionSkillIcon::PlayUnlockAnimation() {
  // After a promotion the icon has to be initialized with its new state first. While it still
  // counts as locked, this returns at once and the overlay stays.
  if (!_isUnlocked || !_skillData) co_return;
  HidePreviewEffect();
  if (IsRarityIndex(_skillData->skillRarity, unlockEffects.size()))
    if (engine::Ref<engine::GameObject> effect = unlockEffects[static_cast<size_t>(_skillData->skillRarity)]; effect.Get() != nullptr) {
      // Switched off first so that an effect still active from an earlier run is enabled afresh.
      effect.Get()->SetActive(false);
      effect.Get()->SetActive(true);
      const engine::CancellationToken token = _lifetime ? _lifetime->Token() : engine::CancellationToken{};
      // The icon may be destroyed during the wait. A cancelled delay comes back as true instead of
      // throwing, and both checks leave before the effect or the overlay is touched.
      if (co_await engine::SuppressCancellationThrow(engine::Delay(1000, engine::DelayType::Scaled, token))) co_return;
      if (IsDestroyed()) co_return;
      SetShownWid(effect, false);
    }
  // Reached without a wait when the rarity has no effect, so the lock comes off with or without an
  // animation.
  SetShownWid(lockOverlay, false);
}

std::string MinionSkillIcon::Describe(const MinionSkillDataSO& skill) {
  return LocalizationManager::GetLocalizedTextFormat(skill.skllDesc, skill.arg1, skill.arg2, skill.arg3, skill.arg4, skill.arg5,
                                                     skill.arg6, skill.arg7);
}

void MinionSkillIcon::OnIconBtnClicked() {
  InputDismissTooltip* tooltip = _tooltip.Get();
  if (tooltip == nullptr || !_skillData) return;
  _shownDescription = Describe(*_skillData);
  engine::RectTransform* root = skillToolTipRoot.Get();
  // Without a tooltip root, the icon's own transform is passed instead.
  tooltip->Show(_shownDescription, root != nullptr ? static_cast<engine::Transform*>(root) : transform());
}

// ---------------------------------------------------------------- skill box

void MinionSkillBox::Awake() { _minionManager = FindManagerQuietly<MinionManager>(); }

void MinionSkillBox::Initialize(int32_t minionId, EMinionRarity currentRarity, std::optional<EMinionRarity> previewRarity) {
  if (engine::Text* text = headerText.Get()) text->SetText(TextUtility::ColorText(LWid(_skillGradeKey), MinionUtility::headerColorTextCode));
  // Tries again if Awake found no manager or has not run yet.
  if (_minionManager == nullptr) _minionManager = FindManagerQuietly<MinionManager>();
  if (_minionManager == nullptr) return;
  const auto row = _minionManager->GetMinionData(minionId);
  if (!row) return;
  std::vector<MinionManager::SkillPtr> skills;
  // Asking up to Mythic instead of the current rarity brings in the skills still locked as well;
  // the loop works out the lock of each.
  _minionManager->GetUnlockedSkillData(row->skillType, EMinionRarity::Mythic, skills);
  // Skills and icons are paired by index, which needs equal counts. This returns before any icon
  // is touched.
  if (skills.empty() || skills.size() != _skillIcons.size()) return;
  for (size_t i = 0; i < skills.size(); ++i) {
    MinionSkillIcon* icon = _skillIcons[i].Get();
    if (icon == nullptr) continue;
    // Relies on the enum values rising with rarity. With a current value of 2, a skill of value 1
    // is unlocked and one of value 3 is locked; a preview rarity of 3 then marks the second.
    const bool unlocked = static_cast<int32_t>(currentRarity) >= static_cast<int32_t>(skills[i]->skillRarity);
    icon->Initialize(skills[i], unlocked);
    // Has to follow Initialize, which hides the previews. A skill already unlocked gets none, even
    // if the preview rarity matches.
    if (previewRarity && *previewRarity == skills[i]->skillRarity && !unlocked) icon->ShowPreviewEffect();
  }
}

// Starts the effect on the first icon whose skill has this rarity and stops there. Nothing waits
// for it: the task is let go and ends by itself or through the icon's cancellation.
void MinionSkillBox::PlayUnlockEffectForRarity(EMinionRarity rarity) {
  for (const auto& ref : _skillIcons)
    if (MinionSkillIcon* icon = ref.Get(); icon != nullptr && icon->SkillId() != 0 && icon->UnlockRarity() == rarity) {
      icon->PlayUnlockAnimation().Forget();
      return;
    }
}

}  // namespace game
