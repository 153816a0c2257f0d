#pragma once
// Draws every damage and heal number of a battle with one text element: its text is a fixed grid
// of 320 lines of 8 characters, one line per number slot. A spawned number writes its characters
// into a slot; each frame the per-slot step places and colours the slot's glyphs along the
// damage-text timeline (pop, settle and rise, fade; a normal number also shrinks at the end) and
// writes them as the element's per-glyph overrides. A slot's glyphs stand where the element would
// lay out the slot's own characters (a "." narrower than the digits, a suffix letter wider).
// Nothing is allocated per number.
//
// Only the slots in use are stepped: a slot joins the live list when a number is spawned into it
// and leaves it after the step that hides its glyphs, so a frame costs what is on screen, and only
// those slots' glyphs (and the characters of the slots spawned since the last step) are copied
// into the element.
//
// Slots: the free stack hands out the most recently freed slot first (slot 0 first of all);
// with none free the oldest entry of the spawn-order queue whose slot is active is taken over
// (that number ends at once). Finished slots are reclaimed after the step that finished them.
// The element is hidden while no slot is active. Owned by the damage text manager, one per
// battle; Dispose destroys its scene object, after which every operation does nothing.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/battle/damage/DamageTextFormat.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// One number slot; fields in the order the step reads them.
struct DamageTextSlotState {
  engine::Vector2 spawnPosition;
  float elapsed = 0.0f;
  float duration = 0.0f;
  float scale = 0.0f;
  float popScale = 0.0f;
  float moveDistance = 0.0f;
  DamageTextColors::Rgba8 baseColor;
  uint8_t charCount = 0;
  uint8_t isCritical = 0;
  uint8_t active = 0;
  uint8_t completedThisFrame = 0;
};

// The per-slot step of one frame: reads the slot's base glyph corners, writes its glyphs.
struct DamageTextStateJob {
  float deltaTime = 0.0f;
  int32_t maxCharsPerSlot = 8;
  DamageTextSlotState* states = nullptr;
  const engine::Vector2* baseVertexLocal = nullptr;
  engine::Text::GlyphOverride* outGlyphs = nullptr;
  void Execute(int32_t slotIdx) const;
};

class DamageTextBatchRenderer {
 public:
  static constexpr int32_t SLOT_COUNT = 320;
  static constexpr int32_t MAX_CHARS_PER_SLOT = 8;
  static constexpr int32_t TOTAL_GLYPHS = SLOT_COUNT * MAX_CHARS_PER_SLOT;
  static constexpr float NORMAL_SCALE = 6.0f / 7.0f;  // 0.8571428656578064 in single precision
  static constexpr float FONT_SIZE = 42.0f;
  static constexpr float CRITICAL_SIZE = 1.2f;
  static constexpr float DURATION = 0.8f;
  static constexpr float MOVE_DISTANCE = 80.0f;
  static constexpr float SCATTER_RANGE = 100.0f;
  static constexpr float START_Y_OFFSET = -100.0f;

  DamageTextBatchRenderer(engine::Transform* parentCanvas, int32_t sortingOrder);
  ~DamageTextBatchRenderer();
  DamageTextBatchRenderer(const DamageTextBatchRenderer&) = delete;
  DamageTextBatchRenderer& operator=(const DamageTextBatchRenderer&) = delete;

  void Spawn(float damage, engine::Vector2 canvasPosition, EDamageTextType damageType);
  void Tick(float deltaTime);
  void ForceCompleteAll();
  void Dispose();

  // ---- state, read by the manager and tests ----
  int32_t ActiveCount() const { return _activeCount; }
  int32_t FreeSlotCount() const { return static_cast<int32_t>(_freeSlots.size()); }
  bool IsRendererVisible() const { return _rendererVisible; }
  bool IsDisposed() const { return _disposed; }
  const DamageTextSlotState& State(int32_t slot) const { return _states[static_cast<size_t>(slot)]; }
  const char* SlotChars(int32_t slot) const { return &_slotChars[static_cast<size_t>(slot * MAX_CHARS_PER_SLOT)]; }
  const engine::Text::GlyphOverride& Glyph(int32_t slot, int32_t c) const {
    return _outGlyphs[static_cast<size_t>(slot * MAX_CHARS_PER_SLOT + c)];
  }
  engine::Text* TextElement() const { return _textComponent.Get(); }
  // The slot the latest spawn took (-1 before any).
  int32_t LastSpawnedSlot() const { return _lastSpawnedSlot; }
  size_t QueuedEntryCount() const { return _activeOrderCount; }

 private:
  struct OrderEntry {
    int32_t slot = 0;
    uint32_t serial = 0;
  };
  static constexpr size_t ORDER_CAPACITY = 2 * SLOT_COUNT;

  int32_t AcquireSlot();
  void PushOrder(int32_t slot);
  void DropFinishedHeads();
  void CompactOrder();
  void BuildText();
  void CacheBaseVertices();
  void CacheSlotBaseVertices(int32_t slot);
  void SetRendererVisible(bool visible);
  void PushGlyphs();
  void PushSlotGlyphs(engine::Text::GlyphOverride* out, int32_t slot) const;
  void MarkLive(int32_t slot);

  engine::Ref<engine::GameObject> _gameObject;
  engine::Ref<engine::Text> _textComponent;
  std::vector<DamageTextSlotState> _states;
  std::vector<uint32_t> _serials;  // per slot: the spawn it holds
  std::vector<engine::Vector2> _baseVertexLocal;  // per glyph: its top-left corner from its slot's first
  std::vector<engine::Text::GlyphOverride> _outGlyphs;
  std::vector<char> _slotChars;
  std::vector<int32_t> _freeSlots;  // a stack; back() comes off first
  // The slots whose glyphs may show: active ones, and finished ones until a step has hidden them.
  std::vector<int32_t> _liveSlots;
  std::vector<uint8_t> _isLive;  // per slot: listed in _liveSlots
  std::vector<int32_t> _charsDirtySlots;  // spawned since the last step: characters to copy
  std::vector<int32_t> _completedSlots;  // scratch of Tick
  std::array<OrderEntry, ORDER_CAPACITY> _activeOrder{};  // a ring in spawn order
  size_t _activeOrderHead = 0;
  size_t _activeOrderCount = 0;
  uint32_t _nextSerial = 1;
  int32_t _activeCount = 0;
  int32_t _lastSpawnedSlot = -1;
  bool _disposed = false;
  bool _rendererVisible = true;
};

}  // namespace game
