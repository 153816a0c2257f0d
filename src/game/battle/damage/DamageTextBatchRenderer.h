#pragma once
// Draws every damage and heal number of a battle with one text element: its text is a fixed grid
// of 320 lines of 8 characters, one line per number slot, so the glyph quads of slot s are the
// mesh's vertices s x 32 to s x 32 + 31 (character c at s x 32 + c x 4). A spawned number writes
// its characters into a slot and marks the text dirty; the next Tick builds the grid again (once,
// however many numbers came), caches every vertex relative to its slot's first corner and hides the
// mesh. A grid built again over the same area, font size and metrics lays out every line the
// numbers did not touch as before (a line's layout is its own characters', its height and place
// fixed by the line's index), so only the lines of the slots spawned since the last build are laid
// out again: their corners' heights stay, their widths are the line's measured prefixes, and the
// rest of the mesh (zero but for the live numbers) stays as it is. Each frame the per-slot step places and colours the slot's quads along the damage-text
// timeline (pop, settle and rise, fade; a normal number also shrinks at the end), scaling them about
// the slot's first corner, and the computed positions and colours are copied into the element's
// mesh. Nothing is allocated per number.
//
// Only the slots in use are stepped: a slot joins the live list when a number is spawned into it
// and leaves it after the step that hides its quads (every other slot's vertices are already zero),
// so a frame costs what is on screen; a frame of no game time (the game paused) that would compute
// what the mesh already holds costs nothing.
//
// Slots: the free stack hands out the most recently freed slot first (slot 0 first of all);
// with none free the oldest entry of the spawn-order queue whose slot is active is taken over
// (that number ends at once). Finished slots are reclaimed after the step that finished them.
// The element is hidden while no slot is active. Owned by the damage text manager, one per
// battle; Dispose destroys its scene object, after which every operation does nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLayout.h"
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

// The per-slot step of one frame: reads the slot's base vertices, writes its quads' corners and
// colours.
struct DamageTextStateJob {
  float deltaTime = 0.0f;
  int32_t maxCharsPerSlot = 8;
  DamageTextSlotState* states = nullptr;
  const engine::Vector3* baseVertexLocal = nullptr;
  engine::Vector3* outVertices = nullptr;
  engine::Text::Color32* outColors = nullptr;
  void Execute(int32_t slotIdx) const;
};

class DamageTextBatchRenderer {
 public:
  static constexpr int32_t SLOT_COUNT = 320;
  static constexpr int32_t MAX_CHARS_PER_SLOT = 8;
  static constexpr int32_t VERTS_PER_CHAR = 4;
  static constexpr int32_t VERTS_PER_SLOT = MAX_CHARS_PER_SLOT * VERTS_PER_CHAR;  // 32
  static constexpr int32_t TOTAL_VERTS = SLOT_COUNT * VERTS_PER_SLOT;              // 10240
  static constexpr float NORMAL_SCALE = 6.0f / 7.0f;  // 0.8571428656578064 in single precision
  static constexpr float FONT_SIZE = 42.0f;
  static constexpr float CRITICAL_SIZE = 1.2f;
  static constexpr float DURATION = 0.8f;
  static constexpr float MOVE_DISTANCE = 80.0f;
  static constexpr float SCATTER_RANGE = 100.0f;
  static constexpr float START_Y_OFFSET = -100.0f;

  // The element takes the font and the shared material when given (none: the element's own).
  DamageTextBatchRenderer(engine::Transform* parentCanvas, std::shared_ptr<const engine::Font> font,
                          std::shared_ptr<engine::Material> fontSharedMaterial, int32_t sortingOrder);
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
  bool IsTextDirty() const { return _textDirty; }
  const DamageTextSlotState& State(int32_t slot) const { return _states[static_cast<size_t>(slot)]; }
  const char* SlotChars(int32_t slot) const { return &_slotChars[static_cast<size_t>(slot * MAX_CHARS_PER_SLOT)]; }
  // Corner `corner` (0 bottom left, 1 top left, 2 top right, 3 bottom right) of character c of the
  // slot, as the last step computed it, and the same relative to the slot's first corner at rest.
  static constexpr size_t VertexIndex(int32_t slot, int32_t c, int32_t corner) {
    return static_cast<size_t>(slot * VERTS_PER_SLOT + c * VERTS_PER_CHAR + corner);
  }
  const engine::Vector3& OutVertex(int32_t slot, int32_t c, int32_t corner = 0) const {
    return _outVertices[VertexIndex(slot, c, corner)];
  }
  const engine::Text::Color32& OutColor(int32_t slot, int32_t c, int32_t corner = 0) const {
    return _outColors[VertexIndex(slot, c, corner)];
  }
  const engine::Vector3& BaseVertex(int32_t slot, int32_t c, int32_t corner = 0) const {
    return _baseVertexLocal[VertexIndex(slot, c, corner)];
  }
  // Character c of the slot as drawn: its first corner, its size against the font size (the
  // height of its quad over its height at rest) and its colour.
  struct GlyphView {
    engine::Vector2 position;
    float scale = 0.0f;
    engine::Color color;
  };
  GlyphView Glyph(int32_t slot, int32_t c) const;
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
  void CacheBaseVerticesAndHide();
  bool RebuildDirtyLines();
  void SetRendererVisible(bool visible);
  void CopySlotVertices(engine::Text::TextMesh& mesh, int32_t slot) const;
  void MarkLive(int32_t slot);

  engine::Ref<engine::GameObject> _gameObject;
  engine::Ref<engine::Text> _textComponent;
  std::vector<DamageTextSlotState> _states;
  std::vector<uint32_t> _serials;  // per slot: the spawn it holds
  std::vector<engine::Vector3> _baseVertexLocal;  // per vertex: from its slot's first corner
  std::vector<engine::Vector3> _outVertices;
  std::vector<engine::Text::Color32> _outColors;
  std::vector<char> _slotChars;
  std::string _sb;  // the grid text, its storage kept
  bool _textDirty = false;
  // The slots spawned into since the grid was last built, each once.
  std::vector<int32_t> _dirtySlots;
  std::vector<uint8_t> _isDirty;
  // What the last whole build laid the grid out with.
  struct GridKey {
    engine::Rect area;
    float fontSize = 0.0f;
    const engine::TextMetrics* metrics = nullptr;
    uint64_t generation = 0;
    friend bool operator==(const GridKey&, const GridKey&) = default;
  };
  GridKey CurrentGridKey() const;
  std::optional<GridKey> _builtKey;
  // The mesh holds what a step of no time would compute: the last step ran every live number on
  // (none ended, none hidden) and nothing was spawned, rebuilt or ended since.
  bool _meshCurrent = false;
  std::vector<int32_t> _freeSlots;  // a stack; back() comes off first
  // The slots whose glyphs may show: active ones, and finished ones until a step has hidden them.
  std::vector<int32_t> _liveSlots;
  std::vector<uint8_t> _isLive;  // per slot: listed in _liveSlots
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
