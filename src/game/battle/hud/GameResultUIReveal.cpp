// GameResultUI: the timed reveal of a result (unscaled time, since the battle's time stands still):
// the background, the banner with the texts, the panel, the reward entries one after another, the
// damage rows one after another, the buttons and the membership banner.

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "game/battle/hud/GameResultUI.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/units/MinionStatsDisplayComponent.h"
#include "game/ui/widgets/units/UnitStatsDisplayComponent.h"

namespace game {

namespace {

// Seconds from the start of the banner and its texts to the panel's fade. With a banner the last
// text fade ends 1.8 s after that start, so the texts can still be arriving while the panel fades
// in.
constexpr float PANEL_PAUSE = 0.3f;
// ITEM_BASE equals the length of one entry's tween and ITEM_STEP equals the 100 ms delay in
// ShowItemsSequentiallyAsync. Change them together, or the damage rows may start before the last
// entry has settled.
constexpr float ITEM_BASE = 0.3f;
constexpr float ITEM_STEP = 0.1f;
// The same pairing for the damage rows: 0.25 s for one tween and 75 ms between starts, as in
// ShowUnitStatsSequentiallyAsync.
constexpr float ROW_BASE = 0.25f;
constexpr float ROW_STEP = 0.075f;
// Counted from the start of the button reveal, not from its end. With all three buttons that
// reveal takes 0.7 s, so the membership banner grows in while the last ones are still appearing.
constexpr float VIP_PAUSE = 0.3f;

// Adds the group when the object has none, so a caller can set or tween the alpha at once. `go`
// must not be null.
engine::CanvasGroup* FadeGroupOf(engine::GameObject* go) {
  auto* group = go->GetComponent<engine::CanvasGroup>();
  return group ? group : go->AddComponent<engine::CanvasGroup>();
}

// Looks only at the button's own active flag; an inactive parent does not count. A button that is
// gone counts as not shown.
bool IsShown(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.Get();
  return b && b->gameObject()->activeSelf();
}

// The children of a list that carry a reward entry: an item, an equipment or a chip.
std::vector<engine::GameObject*> RewardEntries(engine::RectTransform* content) {
  // The entries keep the child order of the list, which is also the order of their reveal. A null
  // list gives no entries.
  std::vector<engine::GameObject*> entries;
  if (!content) return entries;
  for (int32_t i = 0; i < content->childCount(); ++i) {
    engine::GameObject* child = content->GetChild(i)->gameObject();
    // A child marked for destruction can still hang in the list. Counting it would lengthen the
    // pause, and revealing it would animate an object that is about to go.
    if (child->IsDestroyPending()) continue;
    if (child->GetComponent<ItemDisplayComponent>() || child->GetComponent<EquipmentInventoryItem>() ||
        child->GetComponent<ChipInventoryItem>())
      entries.push_back(child);
  }
  return entries;
}

// The children of the damage table; with `statsRowsOnly`, those that carry a hero or minion row.
std::vector<engine::GameObject*> TableRows(engine::RectTransform* table, bool statsRowsOnly = false) {
  std::vector<engine::GameObject*> rows;
  if (!table) return rows;
  for (int32_t i = 0; i < table->childCount(); ++i) {
    engine::GameObject* child = table->GetChild(i)->gameObject();
    if (child->IsDestroyPending()) continue;
    // Without `statsRowsOnly` every remaining child counts, whatever component it carries.
    if (statsRowsOnly && !child->GetComponent<UnitStatsDisplayComponent>() && !child->GetComponent<MinionStatsDisplayComponent>())
      continue;
    rows.push_back(child);
  }
  return rows;
}

}  // namespace

// Read once, while ShowResultAnimation builds the timeline, so the entries must be in the list by
// then. Five entries give 0.3 + 5 * 0.1 = 0.8 s; the fifth starts at 0.4 s and settles at 0.7 s.
float GameResultUI::CalculateItemAnimationDuration() const {
  engine::RectTransform* content = _itemScrollContent.Get();
  if (!content) return 0.0f;
  return ITEM_BASE + ITEM_STEP * static_cast<float>(RewardEntries(content).size());
}

// Counts all children of the table, not only the rows that are animated. One other child and four
// stats rows give 0.25 + 5 * 0.075 = 0.625 s.
float GameResultUI::CalculateUnitStatsAnimationDuration() const {
  engine::RectTransform* table = _unitStatsScrollContent.Get();
  if (!table) return 0.0f;
  return ROW_BASE + ROW_STEP * static_cast<float>(TableRows(table).size());
}

void GameResultUI::ShowResultAnimation() {
  // A repeated call drops the earlier timeline first; otherwise both would run their callbacks on
  // the same objects.
  if (_showSequence) _showSequence->Kill();
  _showSequence = engine::Tweens::Sequence();
  _showSequence->SetUpdate(engine::TweenTime::Unscaled);
  if (engine::GameObject* panel = _resultPanel.Get()) {
    panel->SetActive(true);
  } else {
    RLog::LogError("[GameResultUI] _resultPanel이 null입니다!");
  }
  // Everything is put into its hidden state before the first tween is added, so no element shows
  // at full size ahead of its turn.
  SetInitialAnimationState();
  engine::Sequence& s = *_showSequence;
  // The callbacks hold a Ref instead of `this`, because the screen can be destroyed while the
  // timeline is still running.
  engine::Ref<GameResultUI> self(this);
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get())
    s.Append(engine::Tweens::Fade(background, 1.0f, _animationDuration));
  s.AppendCallback([self] {
    if (GameResultUI* screen = self.Get()) screen->ShowResultOverlayWithTextAnimation();
  });
  s.AppendInterval(PANEL_PAUSE);
  if (engine::CanvasGroup* panel = _resultPanelCanvasGroup.Get())
    s.Append(engine::Tweens::Fade(panel, 1.0f, _animationDuration));
  s.AppendCallback([self] {
    if (GameResultUI* screen = self.Get()) screen->ShowItemsSequentiallyAsync().Forget();
  });
  s.AppendInterval(CalculateItemAnimationDuration());
  s.AppendCallback([self] {
    if (GameResultUI* screen = self.Get()) screen->ShowUnitStatsSequentiallyAsync().Forget();
  });
  s.AppendInterval(CalculateUnitStatsAnimationDuration());
  s.AppendCallback([self] {
    if (GameResultUI* screen = self.Get()) screen->ShowButtonsAnimation();
  });
  s.AppendInterval(VIP_PAUSE);
  s.AppendCallback([self] {
    if (GameResultUI* screen = self.Get()) screen->ShowVIPBanner();
  });
}

// Also settles which overlay and whether the membership banner is active. The later steps only
// scale and fade; they do not activate these objects.
void GameResultUI::SetInitialAnimationState() {
  for (const engine::Ref<engine::Text>* text : {&_resultTitleText, &_stageNameText, &_baseHealthText}) {
    if (engine::Text* t = text->Get()) {
      t->transform()->SetLocalScale({0.0f, 0.0f});
      // The group has to exist from here on: ShowResultOverlayWithTextAnimation skips a text
      // without one, which would then stay at scale zero.
      FadeGroupOf(t->gameObject())->SetAlpha(0.0f);
    }
  }
  if (engine::CanvasGroup* panel = _resultPanelCanvasGroup.Get()) panel->SetAlpha(0.0f);
  if (engine::GameObject* success = _successOverlay.Get()) {
    success->transform()->SetLocalScale({0.0f, 0.0f});
    // Exactly one of the two overlays is active, chosen by the same flag that later picks the
    // banner to animate.
    success->SetActive(_isCleared);
  }
  if (engine::GameObject* failure = _failureOverlay.Get()) {
    failure->transform()->SetLocalScale({0.0f, 0.0f});
    failure->SetActive(!_isCleared);
  }
  if (engine::GameObject* banner = _vipBanner.Get()) {
    MembershipManager* membership = FindRootManager<MembershipManager>();
    _hasAdRemoval = membership != nullptr && membership->HasAdRemoval();
    TutorialManager* tutorial = FindRootManager<TutorialManager>();
    // A missing TutorialManager counts as a finished block, and a missing MembershipManager as no
    // ad removal. With neither present the banner is therefore active.
    const bool blockTwoDone = tutorial == nullptr || tutorial->IsBlockCompleted(2);
    banner->SetActive(blockTwoDone && !_hasAdRemoval);
    banner->transform()->SetLocalScale({0.0f, 0.0f});
    if (engine::Button* button = _vipBannerButton.Get()) {
      // Cleared first so that a repeated reveal leaves one listener and a click opens the
      // membership screen once.
      button->onClick.Clear();
      button->onClick.Add(this, &GameResultUI::OpenMembershipUI);
    }
  }
  SetButtonsInitialState();
}

void GameResultUI::SetButtonsInitialState() {
  // Scale zero hides the button and the interactable flag blocks it; ShowButtonsAnimation undoes
  // both, in that order.
  auto hold = [](engine::Button* button) {
    button->transform()->SetLocalScale({0.0f, 0.0f});
    button->SetInteractable(false);
  };
  if (engine::Button* button = _continueButton.Get()) hold(button);
  if (engine::Button* button = _doubleRewardButton.Get()) hold(button);
  // Held under the same IsShown test by which ShowButtonsAnimation later reveals it, so whether
  // this button is active should be settled before the reveal starts.
  if (IsShown(_raceTowerNextStageButton)) hold(_raceTowerNextStageButton.Get());
}

void GameResultUI::ShowResultOverlayWithTextAnimation() {
  engine::GameObject* banner = _isCleared ? _successOverlay.Get() : _failureOverlay.Get();
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  // Each text step starts a fixed delay after the step added before it; the first after the
  // start of the banner's settle to 1.0.
  float anchor = 0.0f;
  if (banner) {
    engine::Transform* t = banner->transform();
    sequence->Append(engine::Tweens::Scale(t, 1.2f, 0.25f)->SetEase(engine::Ease::OutBack));
    sequence->Append(engine::Tweens::Scale(t, 1.0f, 0.15f));
    // Equals the length of the first scale tween, to 1.2, so it must change along with it. Without
    // a banner the anchor stays 0 and the title starts at 0.1 s.
    anchor = 0.25f;
  }
  struct TextStep {
    engine::Text* text;
    float scaleDelay;
    float fadeDelay;
  };
  const TextStep steps[] = {{_resultTitleText.Get(), 0.1f, 0.15f},
                            {_stageNameText.Get(), 0.2f, 0.25f},
                            {_baseHealthText.Get(), 0.3f, 0.35f}};
  for (const TextStep& step : steps) {
    if (!step.text) continue;
    auto* group = step.text->gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) continue;
    // The delays add up. With a banner the title scales at 0.35 s and fades at 0.5 s, the stage
    // name follows at 0.7 and 0.95 s, the base health at 1.25 and 1.6 s. A skipped text adds
    // nothing, so the later ones move forward.
    anchor += step.scaleDelay;
    sequence->Insert(anchor, engine::Tweens::Scale(step.text->transform(), 1.0f, 0.3f)->SetEase(engine::Ease::OutBack));
    anchor += step.fadeDelay;
    sequence->Insert(anchor, engine::Tweens::Fade(group, 1.0f, 0.2f));
  }
}

engine::Task<> GameResultUI::ShowItemsSequentiallyAsync() {
  engine::RectTransform* content = _itemScrollContent.Get();
  if (!content) co_return;
  engine::Ref<GameResultUI> self(this);
  // Refs instead of pointers, since an entry can be destroyed during the delays below.
  std::vector<engine::Ref<engine::GameObject>> entries;
  for (engine::GameObject* entry : RewardEntries(content)) {
    // All entries are hidden in one pass before the first delay; hiding each in its own turn would
    // leave the later ones visible until then.
    entry->transform()->SetLocalScale({0.0f, 0.0f});
    FadeGroupOf(entry)->SetAlpha(0.0f);
    entries.emplace_back(entry);
  }
  for (const auto& ref : entries) {
    // Checked on every round, because the screen may have been destroyed during the delay before
    // it.
    if (!self) co_return;
    if (engine::GameObject* entry = ref.Get()) {
      engine::SequencePtr sequence = engine::Tweens::Sequence();
      sequence->SetUpdate(engine::TweenTime::Unscaled);
      sequence->Append(engine::Tweens::Scale(entry->transform(), 1.0f, 0.3f)->SetEase(engine::Ease::OutBack));
      sequence->Join(engine::Tweens::Fade(FadeGroupOf(entry), 1.0f, 0.3f));
    }
    // Waits also when the entry has gone, so the remaining entries keep their places in the time
    // reserved by CalculateItemAnimationDuration.
    co_await engine::Delay(100, engine::DelayType::Unscaled);
  }
}

engine::Task<> GameResultUI::ShowUnitStatsSequentiallyAsync() {
  engine::RectTransform* table = _unitStatsScrollContent.Get();
  if (!table) co_return;
  engine::Ref<GameResultUI> self(this);
  std::vector<engine::Ref<engine::GameObject>> rows;
  // Only hero and minion rows are hidden and revealed; other children of the table keep their
  // look.
  for (engine::GameObject* row : TableRows(table, true)) {
    row->transform()->SetLocalScale({0.0f, 0.0f});
    // A row without a group is hidden by its zero scale alone; the second loop adds the group when
    // it fades the row.
    if (auto* group = row->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.0f);
    rows.emplace_back(row);
  }
  for (const auto& ref : rows) {
    if (!self) co_return;
    if (engine::GameObject* row = ref.Get()) {
      engine::SequencePtr sequence = engine::Tweens::Sequence();
      sequence->SetUpdate(engine::TweenTime::Unscaled);
      sequence->Append(engine::Tweens::Scale(row->transform(), 1.0f, 0.25f)->SetEase(engine::Ease::OutBack));
      sequence->Join(engine::Tweens::Fade(FadeGroupOf(row), 1.0f, 0.25f));
    }
    co_await engine::Delay(75, engine::DelayType::Unscaled);
  }
}

void GameResultUI::ShowButtonsAnimation() {
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  // Makes a callback that holds its own copy of the Ref, so it stays valid after this method
  // returns and does nothing if the button has gone.
  auto interactable = [](const engine::Ref<engine::Button>& ref) {
    return [ref] {
      if (engine::Button* button = ref.Get()) button->SetInteractable(true);
    };
  };
  // The buttons come in turn and each is enabled only after its own scale tween. With all three
  // the tweens run from 0 to 0.2 s, 0.25 to 0.45 s and 0.5 to 0.7 s.
  if (engine::Button* button = _continueButton.Get()) {
    sequence->Append(engine::Tweens::Scale(button->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack));
    sequence->AppendCallback(interactable(_continueButton));
  }
  if (IsShown(_doubleRewardButton)) {
    sequence->AppendInterval(0.05f);
    sequence->Append(
        engine::Tweens::Scale(_doubleRewardButton.Get()->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack));
    engine::Ref<GameResultUI> self(this);
    // This button is not simply enabled: UpdateDoubleRewardButton decides from the claim state and
    // the daily count whether it is clickable, grey or hidden.
    sequence->AppendCallback([self] {
      if (GameResultUI* screen = self.Get()) screen->UpdateDoubleRewardButton();
    });
  }
  if (IsShown(_raceTowerNextStageButton)) {
    sequence->AppendInterval(0.05f);
    sequence->Append(
        engine::Tweens::Scale(_raceTowerNextStageButton.Get()->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack));
    sequence->AppendCallback(interactable(_raceTowerNextStageButton));
  }
}

// Only scales the banner. If SetInitialAnimationState left it inactive, it stays hidden.
void GameResultUI::ShowVIPBanner() {
  engine::GameObject* banner = _vipBanner.Get();
  if (!banner) return;
  engine::Tweens::Scale(banner->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Unscaled);
}

}  // namespace game
