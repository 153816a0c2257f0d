/*
 * Turns a rarity into a localised name and a frame sprite and puts both on a label. Each
 * Initialize overload reduces its input to a name, a grade number and the number of grades its
 * kind has, and Apply does the drawing. Chips and equipment share one frame list indexed by grade,
 * so the grade count is what keeps an equipment value out of the higher chip frames.
 */
#include "game/ui/widgets/items/RarityLabelComponent.h"

#include <cstddef>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/chips/Chip.h"

namespace game {

namespace {

constexpr int kChipGrades = 7;       // Common .. Transcend
constexpr int kEquipmentGrades = 5;  // Common .. Legendary

std::string GradeName(int grade, int gradeCount) {
  // Grades count from 0 and the text keys from 1, so grade 0 reads "grade_1". Grade 5 gives
  // "grade_6" for a chip but "Default" for equipment, whose grades end at 4.
  if (grade < 0 || grade >= gradeCount) return "Default";
  return LocalizationManager::GetLocalizedText(LocalizationManager::DEFAULT_TABLE,
                                               "grade_" + std::to_string(grade + 1));
}

}  // namespace

std::string RarityLabelComponent::GetRarityDisplayName(EChipRarityType rarity) {
  return GradeName(static_cast<int>(rarity), kChipGrades);
}

std::string RarityLabelComponent::GetRarityDisplayNameByEquipment(EquipmentRarity rarity) {
  return GradeName(static_cast<int>(rarity), kEquipmentGrades);
}

std::vector<std::shared_ptr<const engine::Sprite>> RarityLabelComponent::ShippedGradeFrames() {
  std::vector<std::shared_ptr<const engine::Sprite>> frames;
  // A sprite is pushed for each grade even if its load came back empty, because Apply relies on
  // the list index being equal to the grade.
  for (int grade = 0; grade < kChipGrades; ++grade)
    frames.push_back(ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(static_cast<EChipRarityType>(grade))));
  return frames;
}

// Replaces the frame list and both references, and has to run before Initialize on a label that
// has none yet. Either pointer may be null; Apply skips the part that is missing.
void RarityLabelComponent::UseShippedGradeFrames(engine::Image* frame, engine::Text* text) {
  _chipRarityFrames = ShippedGradeFrames();
  _chipRarityFrame = frame;
  _chipRarityText = text;
  if (frame != nullptr) {
    frame->SetColor(engine::Color::White());
    frame->SetType(engine::Image::Type::Sliced);  // the frames are 9-sliced, the label a strip
  }
}

void RarityLabelComponent::Initialize(const Chip& chip) {
  Apply(chip.GetRarityDisplayName(), static_cast<int>(chip.rarity), kChipGrades);
}

void RarityLabelComponent::Initialize(EChipRarityType rarity) {
  Apply(GetRarityDisplayName(rarity), static_cast<int>(rarity), kChipGrades);
}

void RarityLabelComponent::Initialize(EquipmentRarity rarity) {
  Apply(GetRarityDisplayNameByEquipment(rarity), static_cast<int>(rarity), kEquipmentGrades);
}

void RarityLabelComponent::Apply(const std::string& text, int grade, int gradeCount) {
  // The name is written before the frame is checked, so a label without a frame image still shows
  // its text.
  if (engine::Text* label = _chipRarityText.Get()) label->SetText(text);
  engine::Image* frame = _chipRarityFrame.Get();
  if (!frame) return;
  // A grade outside the enumeration, or one the layout gave no frame, shows no frame.
  const bool known = grade >= 0 && grade < gradeCount && static_cast<std::size_t>(grade) < _chipRarityFrames.size();
  // Assigning null removes the sprite of an earlier rarity when a label is reused. Equipment grade
  // 5 ends up here as unknown even with seven frames loaded, since 5 is not below its count of 5.
  frame->SetSprite(known ? _chipRarityFrames[static_cast<std::size_t>(grade)] : nullptr);
}

}  // namespace game
