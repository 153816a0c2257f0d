/*
 * Builds, spins and stops one column of portraits. InitializeSlotAsync lays out a shuffled strip
 * of images and hands their rects to the reel strip in the same order as `_slotImages`, so an
 * index found in one addresses the other. While `_isSpinning` holds, Update moves the strip down
 * and wraps it. StopAtBossAsync clears that flag, picks the matching portrait nearest the centre
 * and slides the strip until it stands at y = 0, after which FillViewportGaps moves spare cells to
 * where the viewport would show a hole. Spinning and stopping need a strip built beforehand.
 */
#include "game/modes/lucky_dungeon/ui/SlotColumnController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

// The limit is the smallest normal float, so this is in effect an exact test for zero: a height of
// 0.001 still counts as a real size.
bool SlotIsZero(float value) { return std::fabs(value) <= std::numeric_limits<float>::min(); }

}  // namespace

// An injected source wins. Otherwise the column creates its own on the first draw and keeps it, so
// later draws continue one sequence.
engine::Random& SlotColumnController::Rng() {
  if (_random != nullptr) return *_random;
  if (!_ownRandom) _ownRandom = std::make_unique<engine::Random>(static_cast<int32_t>(engine::Random::Shared().NextUInt()));
  return *_ownRandom;
}

// ---------------------------------------------------------------- geometry

float SlotColumnController::GetViewportHeight() const {
  const engine::RectTransform* box = _contentContainer.Get();
  if (box == nullptr) return _viewportHeight;
  // A zero rect is taken as not laid out yet, so the size delta is tried next and the fixed
  // `_viewportHeight` last.
  const float height = std::fabs(box->rect().height);
  if (!SlotIsZero(height)) return height;
  const float size = std::fabs(box->sizeDelta().y);
  if (!SlotIsZero(size)) return size;
  return _viewportHeight;
}

// The edge is measured from the container's pivot. A zero edge is recomputed from height and
// pivot: 404 with pivot 0.5 gives 202, and a pivot of 1, where the top really is 0, gives 0 again.
float SlotColumnController::GetViewportTop() const {
  const engine::RectTransform* box = _contentContainer.Get();
  if (box == nullptr) return _viewportHeight / 2.0f;
  const float top = box->rect().yMax();
  return SlotIsZero(top) ? GetViewportHeight() * (1.0f - box->pivot().y) : top;
}

float SlotColumnController::GetViewportBottom() const {
  const engine::RectTransform* box = _contentContainer.Get();
  if (box == nullptr) return -_viewportHeight / 2.0f;
  const float bottom = box->rect().yMin();
  return SlotIsZero(bottom) ? -(box->pivot().y * GetViewportHeight()) : bottom;
}

// Enough whole copies of the boss list to cover three viewport heights. With height 404, slot 154
// and 5 bosses, 1212 / 154 rounds up to 8 slots, and (8 + 4) / 5 = 2 copies make 10 cells.
int32_t SlotColumnController::StripRepeatCount(float viewportHeight, float slotHeight, int32_t bossCount) {
  if (bossCount < 1 || slotHeight <= 0.0f) return 0;
  const int32_t slots = static_cast<int32_t>(std::ceil(viewportHeight * 3.0f / slotHeight));
  return (slots + bossCount - 1) / bossCount;
}

int32_t SlotColumnController::CountImagesInViewport(float viewportBottom, float viewportTop) const {
  int32_t count = 0;
  for (const auto& ref : _slotImages) {
    const engine::Image* image = ref.Get();
    if (image == nullptr) continue;
    const auto* rect = image->gameObject()->GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    const float height = rect->rect().height;
    const float half = (SlotIsZero(height) ? _imageHeight : height) / 2.0f;
    const float y = rect->anchoredPosition().y;
    // An image counts as soon as any part of it overlaps the band, and touching an edge is enough.
    if (y - half <= viewportTop && y + half >= viewportBottom) ++count;
  }
  return count;
}

// ---------------------------------------------------------------- strip order

bool SlotColumnController::IsValidPlacement(const std::vector<int32_t>& list, int32_t position, int32_t value,
                                            int32_t minSpacing) {
  const auto size = static_cast<int32_t>(list.size());
  // The value now standing at `position` itself is not looked at, and neighbours beyond either end
  // of the list are ignored.
  for (int32_t k = 1; k <= minSpacing; ++k) {
    if (position - k >= 0 && position - k < size && list[static_cast<size_t>(position - k)] == value) return false;
    if (position + k >= 0 && position + k < size && list[static_cast<size_t>(position + k)] == value) return false;
  }
  return true;
}

void SlotColumnController::ShuffleWithSpacing(std::vector<int32_t>& list, int32_t minSpacing) {
  const auto size = static_cast<int32_t>(list.size());
  // A list this short cannot keep the spacing, so it gets a plain unbiased shuffle instead.
  if (size <= minSpacing) {
    for (int32_t n = size; n >= 2; --n) std::swap(list[static_cast<size_t>(Rng().Range(0, n))], list[static_cast<size_t>(n - 1)]);
    return;
  }
  for (int32_t i = 0; i < size; ++i) {
    for (int32_t attempt = 0; attempt < SHUFFLE_TRIES; ++attempt) {
      const int32_t j = Rng().Range(i, size);
      // Both values are tested at their new places before the swap. A partner within `minSpacing`
      // of i is refused, since the test meets the value itself there; j = i can pass and leaves
      // the place as it is. When all tries fail the value stays, so the spacing is a best effort.
      if (IsValidPlacement(list, i, list[static_cast<size_t>(j)], minSpacing) &&
          IsValidPlacement(list, j, list[static_cast<size_t>(i)], minSpacing)) {
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        break;
      }
    }
  }
}

void SlotColumnController::EnsureBossesNearCenter(std::vector<int32_t>& list, int32_t centerIndex) {
  if (list.empty()) return;
  // The window is clipped to the list: for 30 cells around index 15 it is 10 to 20, for 10 cells
  // around index 5 it is 0 to 9.
  const int32_t low = std::max(0, centerIndex - CENTER_WINDOW);
  const int32_t high = std::min(static_cast<int32_t>(list.size()) - 1, centerIndex + CENTER_WINDOW);
  if (low > high) return;
  const auto inWindow = [&](int32_t id) {
    for (int32_t p = low; p <= high; ++p)
      if (list[static_cast<size_t>(p)] == id) return true;
    return false;
  };
  std::vector<int32_t> missing;
  for (int32_t id : _bossIDs)
    if (!inWindow(id)) missing.push_back(id);
  for (int32_t id : missing) {
    // The first copy of the boss in the strip is the one brought in; it trades places with the
    // cell it replaces, so the strip keeps its length and its number of copies. After CENTER_TRIES
    // refusals the boss stays where it was.
    const auto found = std::find(list.begin(), list.end(), id);
    if (found == list.end()) continue;
    const auto p = static_cast<size_t>(found - list.begin());
    for (int32_t attempt = 0; attempt < CENTER_TRIES; ++attempt) {
      const int32_t j = Rng().Range(low, high + 1);
      if (IsValidPlacement(list, j, id, SHUFFLE_SPACING)) {
        std::swap(list[static_cast<size_t>(j)], list[p]);
        break;
      }
    }
  }
}

// ---------------------------------------------------------------- building

engine::Task<> SlotColumnController::InitializeSlotAsync(std::vector<int32_t> bossIDs) {
  engine::RectTransform* box = _contentContainer.Get();
  engine::Image* pattern = _imageTemplate.Get();
  // This check comes before the clearing, so a missing reference leaves an earlier strip
  // untouched.
  if (box == nullptr || pattern == nullptr) {
    RLog::LogError("[SlotColumnController] 필수 참조가 누락되었습니다.");
    co_return;
  }
  // Clearing also empties `_bossIDs`, so the new list is stored only afterwards.
  ClearSlotImages();
  _bossIDs = std::move(bossIDs);
  const float slot = SlotHeight();
  // The template is hidden but still supplies the size, colour and fallback sprite of the copies.
  pattern->gameObject()->SetActive(false);
  box->SetAnchoredPosition({0.0f, 0.0f});

  const int32_t repeats = StripRepeatCount(GetViewportHeight(), slot, static_cast<int32_t>(_bossIDs.size()));
  std::vector<int32_t> strip;
  for (int32_t r = 0; r < repeats; ++r) strip.insert(strip.end(), _bossIDs.begin(), _bossIDs.end());
  ShuffleWithSpacing(strip, SHUFFLE_SPACING);
  EnsureBossesNearCenter(strip, static_cast<int32_t>(strip.size()) / 2);
  _stripBossIDs = strip;

  const auto* patternRect = pattern->gameObject()->GetComponent<engine::RectTransform>();
  const engine::Vector2 size = patternRect != nullptr ? patternRect->sizeDelta() : engine::Vector2{_imageHeight, _imageHeight};
  const float top = GetViewportTop();
  std::vector<engine::Ref<engine::RectTransform>> cells;
  for (size_t i = 0; i < strip.size(); ++i) {
    engine::GameObject* go = engine::GameObject::Create(engine::Format("BossSlot_{0}_{1}", strip[i], i), box);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(pattern->sprite());
    image->SetColor(pattern->color());
    const std::string path = engine::Format(PORTRAIT_PATH, strip[i]);
    std::shared_ptr<const engine::Sprite> portrait = SpriteLoader ? SpriteLoader(path) : ResourceUtility::LoadSprite(path);
    // Without a portrait the cell keeps the template's sprite, and ShowsBoss then goes by that
    // sprite's name.
    if (portrait) image->SetSprite(std::move(portrait));
    // The first cell starts one slot above the viewport and the rest follow downwards: with top
    // 202 and slot 154 the positions are 356, 202, 48, -106.
    rect->SetAnchoredPosition({0.0f, top + slot - slot * static_cast<float>(i)});
    go->SetActive(true);
    _slotImages.emplace_back(image);
    cells.emplace_back(rect);
  }
  // The strip must own the cells before FillViewportGaps, which reads and moves them through it.
  _strip.SetCells(std::move(cells));
  FillViewportGaps();
  co_await engine::NextFrame();
}

void SlotColumnController::ClearSlotImages() {
  const engine::Image* pattern = _imageTemplate.Get();
  for (const auto& ref : _slotImages) {
    engine::Image* image = ref.Get();
    // The template may not be destroyed with the copies, because the next InitializeSlotAsync
    // reads it again.
    if (image != nullptr && image != pattern) engine::Object::Destroy(image->gameObject());
  }
  _slotImages.clear();
  _bossIDs.clear();
  _stripBossIDs.clear();
  _strip.Clear();
}

// ---------------------------------------------------------------- spinning

void SlotColumnController::Update() {
  if (!_isSpinning || _slotImages.empty()) return;
  // At 4000 units per second a frame of 1/60 s moves about 67 units, less than one slot of 154.
  _strip.MoveDown(_spinSpeed * engine::Time::unscaledDeltaTime());
  RecycleImages();
}

void SlotColumnController::RecycleImages() {
  const float slot = SlotHeight();
  // The wrap limits lie three slots outside the viewport, at -664 and 664 for edges of -202 and
  // 202 with slot 154, so cells change ends out of sight.
  _strip.Wrap(GetViewportBottom() - 3.0f * slot, slot, {}, GetViewportTop() + 3.0f * slot);
}

void SlotColumnController::FillViewportGaps() {
  const float slot = SlotHeight();
  const float top = GetViewportTop();
  const float bottom = GetViewportBottom();
  // Rows that fit plus one spare at each end: 404 / 154 rounds up to 3, so 5 are needed. The pass
  // limit of twice the image count ends the loop even if that number cannot be reached.
  const int32_t needed = static_cast<int32_t>(std::ceil(GetViewportHeight() / slot)) + 2;
  const int32_t limit = static_cast<int32_t>(_slotImages.size()) * 2;
  for (int32_t pass = 0; pass < limit && CountImagesInViewport(bottom - slot, top + slot) < needed; ++pass) {
    // Each pass moves at most one cell, so both ends are read afresh: the previous move may have
    // changed them.
    const std::optional<float> highest = _strip.HighestY();
    const std::optional<float> lowest = _strip.LowestY();
    if (!highest || !lowest) return;
    bool moved = false;
    // Cells below the widened band go on top first; only if there is none does a cell from above
    // go underneath.
    for (size_t i = 0; i < _strip.Count() && !moved; ++i) {
      if (_strip.Has(i) && _strip.Y(i) < bottom - slot) {
        _strip.SetY(i, *highest + slot);
        moved = true;
      }
    }
    for (size_t i = 0; i < _strip.Count() && !moved; ++i) {
      if (_strip.Has(i) && _strip.Y(i) > top + slot) {
        _strip.SetY(i, *lowest - slot);
        moved = true;
      }
    }
    // No cell is left outside the band, so another pass would change nothing.
    if (!moved) return;
  }
}

// ---------------------------------------------------------------- stopping

bool SlotColumnController::ShowsBoss(const engine::Image& image, int32_t bossID) {
  return image.sprite() != nullptr && image.sprite()->name() == engine::Format(PORTRAIT_NAME, bossID);
}

engine::Image* SlotColumnController::FindClosestTargetBossImage(int32_t targetBossID) {
  const engine::Image* pattern = _imageTemplate.Get();
  // The search runs over strip indices, and the bounds test keeps the lookup inside `_slotImages`.
  const std::optional<size_t> best = _strip.NearestToCentre([&](size_t i) {
    const engine::Image* image = i < _slotImages.size() ? _slotImages[i].Get() : nullptr;
    return image != nullptr && image != pattern && ShowsBoss(*image, targetBossID);
  });
  if (!best) {
    RLog::LogError(engine::Format("[SlotColumnController] 목표 보스 {0}를 찾을 수 없습니다! 슬롯 이미지 개수: {1}",
                                  targetBossID, _slotImages.size()));
    return nullptr;
  }
  return _slotImages[*best].Get();
}

engine::Task<> SlotColumnController::SlideOntoAsync(engine::Image* target, float duration) {
  engine::Ref<SlotColumnController> self(this);
  const auto* rect = target->gameObject()->GetComponent<engine::RectTransform>();
  // The strip moves by the opposite of the target's height: a portrait at y = 154 needs a slide of
  // -154 to land on 0.
  const float d = rect != nullptr ? rect->anchoredPosition().y : 0.0f;
  co_await _strip.SlideAsync(-d, duration, _stopEase);
  // The component may be destroyed during the slide, so it is checked before its members are used
  // again.
  if (self) FillViewportGaps();
}

engine::Task<> SlotColumnController::StopAtBossAsync(int32_t targetBossID, float stopDuration) {
  if (!_isSpinning) co_return;
  engine::Ref<SlotColumnController> self(this);
  // Wrapping first brings stray cells back before the nearest one is chosen. Clearing the flag
  // then keeps Update from moving the strip during the slide. If the boss has no portrait, the
  // column simply stays where it stopped.
  RecycleImages();
  _isSpinning = false;
  engine::Image* target = FindClosestTargetBossImage(targetBossID);
  if (target == nullptr) co_return;
  co_await SlideOntoAsync(target, stopDuration);
  (void)self;
}

bool SlotColumnController::AlignOnBoss(int32_t targetBossID) {
  engine::Image* target = FindClosestTargetBossImage(targetBossID);
  if (target == nullptr) return false;
  // The slide has no duration and is not awaited; true means that a portrait was found and the
  // slide started. `_isSpinning` is left as it is.
  SlideOntoAsync(target, 0.0f).Forget();
  return true;
}

void SlotColumnController::ForceStop() {
  _isSpinning = false;
  _strip.KillSlides();
}

void SlotColumnController::ResetPosition() {
  // A running slide would go on moving the cells, so it is ended before they return to the layout
  // InitializeSlotAsync gave them.
  ForceStop();
  const float slot = SlotHeight();
  const float top = GetViewportTop();
  for (size_t i = 0; i < _strip.Count(); ++i) _strip.SetY(i, top + slot - slot * static_cast<float>(i));
}

void SlotColumnController::OnDestroy() {
  // Slides end before their cells are destroyed.
  ForceStop();
  ClearSlotImages();
}

}  // namespace game
