#pragma once
// One column of the boss slot machine: a vertical strip of boss portraits (copies of a hidden
// template image under the column's container) on the shared reel mechanism (ReelStrip). The
// strip repeats the boss list R = ceil(ceil(3H / S) / n) times (H the viewport height, S the slot
// height, n the bosses), ordered so that no boss repeats within 2 places where the tries allow it
// and every boss stands within 5 places of the strip's middle. While spinning every portrait moves
// down at `_spinSpeed` units per second of unscaled time and wraps around; a stop slides the column
// so that the requested boss's portrait nearest the centre line lands on it (out-back, independent
// of the time scale). A portrait is recognised by its sprite's name "UI_luck_lobby_slut{id}".
// Draws take the column's seeded source. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Random.h"
#include "game/ui/widgets/reel/ReelStrip.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

class SlotColumnController : public engine::Component {
 public:
  static constexpr const char* PORTRAIT_PATH = "Sprites/Enemy/UI_luck_lobby_slut{0}";
  static constexpr const char* PORTRAIT_NAME = "UI_luck_lobby_slut{0}";
  static constexpr int32_t SHUFFLE_SPACING = 2;
  static constexpr int32_t SHUFFLE_TRIES = 1000;
  static constexpr int32_t CENTER_WINDOW = 5;
  static constexpr int32_t CENTER_TRIES = 20;

  // ---- layout ----
  engine::Ref<engine::RectTransform> _contentContainer;
  engine::Ref<engine::Image> _imageTemplate;
  float _imageHeight = 144.0f;
  float _imageSpacing = 10.0f;
  float _spinSpeed = 4000.0f;
  engine::Ease _stopEase = engine::Ease::OutBack;
  float _viewportHeight = 404.0f;

  // Where the portraits come from (ResourceUtility::LoadSprite unless set); none keeps the
  // template's picture.
  std::function<std::shared_ptr<const engine::Sprite>(std::string_view)> SpriteLoader;
  // The draws' source; a fresh one seeded from the shared source unless set.
  void SetRandom(engine::Random* random) { _random = random; }

  engine::Task<> InitializeSlotAsync(std::vector<int32_t> bossIDs);
  void StartSpin() { _isSpinning = true; }
  engine::Task<> StopAtBossAsync(int32_t targetBossID, float stopDuration);
  // Aligns the column on the boss at once (also when not spinning); false without its portrait.
  bool AlignOnBoss(int32_t targetBossID);
  void ForceStop();
  void ResetPosition();
  void ClearSlotImages();

  float GetViewportHeight() const;
  float GetViewportTop() const;
  float GetViewportBottom() const;
  int32_t CountImagesInViewport(float viewportBottom, float viewportTop) const;
  void ShuffleWithSpacing(std::vector<int32_t>& list, int32_t minSpacing);
  static bool IsValidPlacement(const std::vector<int32_t>& list, int32_t position, int32_t value, int32_t minSpacing);
  void EnsureBossesNearCenter(std::vector<int32_t>& list, int32_t centerIndex);
  engine::Image* FindClosestTargetBossImage(int32_t targetBossID);
  void RecycleImages();
  void FillViewportGaps();

  // The strip length for a viewport, slot height and boss count.
  static int32_t StripRepeatCount(float viewportHeight, float slotHeight, int32_t bossCount);
  bool IsSpinning() const { return _isSpinning; }
  float SlotHeight() const { return _imageHeight + _imageSpacing; }
  const std::vector<engine::Ref<engine::Image>>& SlotImages() const { return _slotImages; }
  const std::vector<int32_t>& StripBossIDs() const { return _stripBossIDs; }
  // Sets the viewport's bossIDs for a strip built elsewhere (tools, tests).
  void SetBossIDs(std::vector<int32_t> ids) { _bossIDs = std::move(ids); }

  void Update() override;
  void OnDestroy() override;

 private:
  engine::Random& Rng();
  engine::Task<> SlideOntoAsync(engine::Image* target, float duration);
  static bool ShowsBoss(const engine::Image& image, int32_t bossID);

  std::vector<engine::Ref<engine::Image>> _slotImages;
  std::vector<int32_t> _bossIDs;
  std::vector<int32_t> _stripBossIDs;
  ReelStrip _strip;
  bool _isSpinning = false;
  engine::Random* _random = nullptr;
  std::unique_ptr<engine::Random> _ownRandom;
};

}  // namespace game
