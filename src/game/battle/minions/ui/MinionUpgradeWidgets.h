#pragma once
// The boxes of the minion upgrade column (also used by the result popup and the relic screens):
//  - MinionLevelBox: the level view ("Lv.{0}" → "Lv.{0}" or the max text) at 250 / 140 high, or
//    the grade view (rarity names and two star rows) at 380 / 270 high.
//  - MinionRankStar: two rows of stars; rank r fills r + 1 stars, a rank outside 0..3 empties both.
//  - MinionUpgradeText: one row of a stat box (current text, next text coloured on request).
//  - MinionSkillBox / MinionSkillIcon: one icon per skill of the minion's skill type, locked above
//    the shown rarity, with the preview effect of the rarity a promotion would reach and the
//    unlock effect played after one. A box whose icon count differs from the skill count shows
//    no skills. Tapping an icon shows its description with the seven arguments filled in.
// The boxes hold only what they were given; the screens instantiate and destroy them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/battle/minions/EMinionRarity.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class InputDismissTooltip;
class MinionManager;
struct MinionSkillDataSO;

class MinionRankStar : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> curStarImages;
  std::vector<engine::Ref<engine::Image>> nextStarImages;
  std::shared_ptr<const engine::Sprite> fullStar;
  std::shared_ptr<const engine::Sprite> emptyStar;

  void SetRankStar(int32_t curRank, int32_t nextRank);
  void ClearStar();
  void SetRank(const std::vector<engine::Ref<engine::Image>>& stars, int32_t rank);
  void SetEmpty(const std::vector<engine::Ref<engine::Image>>& stars);
  // Full stars of a row (the current row when next is false).
  int32_t FullCount(bool next) const;
};

class MinionLevelBox : public engine::Component {
 public:
  engine::Ref<engine::Text> headerText;
  engine::Ref<engine::Text> prevText;
  engine::Ref<engine::Text> nextText;
  engine::Ref<MinionRankStar> starImages;
  engine::Ref<engine::RectTransform> upgradeImageRect;
  float heightWithoutStar = 250.0f;
  float heightWithStar = 380.0f;
  float upgradeHeightWithoutStar = 140.0f;
  float upgradeHeightWithStar = 270.0f;
  std::string maxRankKey = "max_rank";
  std::string maxLevelKey = "max_level";
  std::string levelupHeaderKey = "account_level";
  std::string rankupHeaderKey = "minion_upgrade";

  void SetLevel(int32_t curLevel, int32_t nextLevel, bool isMax);
  void SetRank(EMinionRarity curRarity, int32_t curRank, EMinionRarity nextRarity, int32_t nextRank, bool isMax);
  void SetHeight(bool hasStar);

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
};

class MinionUpgradeText : public engine::Component {
 public:
  engine::Ref<engine::Text> curStatText;
  engine::Ref<engine::Text> nextStatText;
  void Initialize(const std::string& cur, const std::string& next, bool colorizeNext);
};

class MinionSkillIcon : public engine::Component {
 public:
  static constexpr int32_t RARITY_COUNT = 5;
  engine::Ref<engine::Button> iconBtn;
  engine::Ref<InputDismissTooltip> _tooltip;
  engine::Ref<engine::RectTransform> skillToolTipRoot;
  engine::Ref<engine::Image> skillIcon;
  engine::Ref<engine::Image> BGImage;
  engine::Ref<engine::Image> skillGradeImage;
  engine::Ref<engine::Text> skillGradeText;
  engine::Ref<engine::GameObject> lockOverlay;
  std::vector<engine::Ref<engine::GameObject>> unlockPreviewEffects;
  std::vector<engine::Ref<engine::GameObject>> unlockEffects;

  void Initialize(std::shared_ptr<const MinionSkillDataSO> skillData, bool isUnlocked);
  void ShowPreviewEffect();
  void HidePreviewEffect();
  engine::Task<> PlayUnlockAnimation();
  void OnIconBtnClicked();

  int32_t SkillId() const;
  EMinionRarity UnlockRarity() const;
  bool IsUnlocked() const { return _isUnlocked; }
  // The description shown by the last tap ("" before one).
  const std::string& ShownDescription() const { return _shownDescription; }
  static std::string Describe(const MinionSkillDataSO& skill);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<const MinionSkillDataSO> _skillData;
  bool _isUnlocked = false;
  std::string _shownDescription;
  std::optional<engine::CancellationTokenSource> _lifetime;
};

class MinionSkillBox : public engine::Component {
 public:
  engine::Ref<engine::Text> headerText;
  std::vector<engine::Ref<MinionSkillIcon>> _skillIcons;
  std::string _skillGradeKey = "minion_skill_grade";

  void Initialize(int32_t minionId, EMinionRarity currentRarity, std::optional<EMinionRarity> previewRarity);
  void PlayUnlockEffectForRarity(EMinionRarity rarity);

 protected:
  void Awake() override;

 private:
  MinionManager* _minionManager = nullptr;
};

}  // namespace game
