/*
 * Fills one clear-list entry from a record it copies into _clearData: first the texts and the two
 * profile pictures, then the unit rows. SetupAsync runs both halves in that order, and the update
 * methods read the stored record, so they need it to be set first. The picture loads run detached,
 * while the unit rows are awaited one after another. After each awaited step the code checks
 * IsDestroyed before it touches members again.
 */
#include "game/ui/lobby/stage_info/ClearListItemComponent.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/core/util/RLog.h"
#include "game/social/profile/ProfileImages.h"
#include "game/ui/widgets/units/UnitStatsDisplayComponent.h"

namespace game {

namespace {

// The texts are built on the first call and live until the program ends, so the reference stays
// valid however long the detached picture loads run.
const ProfileImages::LogTexts& ClearListEntryLogTexts() {
  static const ProfileImages::LogTexts texts{
      "[ClearListItemComponent] ResourceManager를 찾을 수 없습니다",
      "[ClearListItemComponent] ProfileIconData 로드 실패",
      "[ClearListItemComponent] ProfileFrameData 로드 실패",
      "[ClearListItemComponent] 프로필 아이콘 로드 중 오류: ",
      "[ClearListItemComponent] 프로필 프레임 로드 중 오류: ",
  };
  return texts;
}

}  // namespace

engine::Task<> ClearListItemComponent::SetupAsync(ClearListItem clearData, int32_t rank) {
  _clearData = std::move(clearData);
  co_await UpdateUserInfoAsync(rank);
  if (IsDestroyed()) co_return;
  co_await UpdateUnitInfoAsync();
}

engine::Task<> ClearListItemComponent::UpdateUserInfoAsync(int32_t rank) {
  if (engine::Text* text = _rankText.Get()) text->SetText(engine::Format("{0}", rank));
  if (engine::Text* text = _nicknameText.Get()) text->SetText(_clearData.nick_name);
  if (engine::Text* text = _attackPowerText.Get()) text->SetText(engine::Format("{0}", _clearData.atk));
  // Neither load is awaited, so a slow picture holds back neither the texts nor the unit rows.
  LoadProfileIconAsync(_clearData.profile_icon);
  LoadProfileFrameAsync(_clearData.profile_border);
  co_return;
}

void ClearListItemComponent::LoadProfileIconAsync(int32_t iconIndex) {
  if (!_userIconImage) return;
  ProfileImages::ShowIconAsync(_userIconImage, iconIndex, ClearListEntryLogTexts()).Forget();
}

void ClearListItemComponent::LoadProfileFrameAsync(int32_t frameIndex) {
  if (!_userFrameImage) return;
  ProfileImages::ShowFrameAsync(_userFrameImage, frameIndex, ClearListEntryLogTexts()).Forget();
}

engine::Task<> ClearListItemComponent::UpdateUnitInfoAsync() {
  CleanupUnitDisplays();
  // The loop runs over a copy because it suspends between units: a new SetupAsync could replace
  // _clearData meanwhile and invalidate iterators into its vector.
  const std::vector<UnitInfo> units = _clearData.units_info;
  for (const UnitInfo& unit : units) {
    // Skipped before any row is made, so it costs no frame either: unit types 1, 9, 3 give two
    // rows over two frames.
    if (unit.unit_type == VORDAN_UNIT_TYPE) continue;
    co_await CreateUnitDisplayAsync(unit);
    if (IsDestroyed()) co_return;
  }
}

engine::Task<> ClearListItemComponent::CreateUnitDisplayAsync(UnitInfo unit) {
  engine::Transform* parent = _unitsContainer.Get();
  if (!_unitDisplayPrefab || parent == nullptr) {
    RLog::LogError("[ClearListItemComponent] 유닛 표시 프리팹 또는 컨테이너가 설정되지 않았습니다");
    co_return;
  }
  engine::GameObject* row = engine::Object::Instantiate(*_unitDisplayPrefab, parent);
  auto* display = row != nullptr ? row->GetComponent<UnitStatsDisplayComponent>() : nullptr;
  if (display != nullptr) {
    const auto type = static_cast<EUnitType>(unit.unit_type);
    display->SetupUnitStats(type, std::make_shared<UnitDamageStats>(type), unit.unit_level, false);
    // Only a row with a working display is recorded for cleanup; the other branch destroys its row
    // at once, as nothing would track it afterwards.
    _unitDisplayObjects.emplace_back(row);
  } else {
    RLog::LogError("[ClearListItemComponent] UnitStatsDisplayComponent를 찾을 수 없습니다");
    if (row != nullptr) engine::Object::DestroyImmediate(row);
  }
  // Spreads the instantiation over frames. The wait also follows a failed row, but not the early
  // return above.
  co_await engine::NextFrame();
}

void ClearListItemComponent::CleanupUnitDisplays() {
  for (const auto& row : _unitDisplayObjects)
    if (engine::GameObject* object = row.Get()) engine::Object::DestroyImmediate(object);
  _unitDisplayObjects.clear();
}

}  // namespace game
