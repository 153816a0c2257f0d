#include "game/battle/damage/DamageTextBatchRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace game {

namespace {
// How far a number has risen `t` seconds after its spawn: nothing while it pops, then up to its
// full rise by 0.5 s.
float RiseAt(float t, float moveDistance) {
  if (t < 0.1f) return 0.0f;
  if (t < 0.5f) return moveDistance * DamageTextEasing::OutQuart((t - 0.1f) / 0.4f);
  return moveDistance;
}
}  // namespace

void DamageTextStateJob::Execute(int32_t slotIdx) const {
  DamageTextSlotState& s = states[slotIdx];
  const size_t vertsPerSlot = static_cast<size_t>(maxCharsPerSlot) * DamageTextBatchRenderer::VERTS_PER_CHAR;
  const size_t first = static_cast<size_t>(slotIdx) * vertsPerSlot;
  if (s.active == 0) {
    for (size_t v = first; v < first + vertsPerSlot; ++v) {
      outVertices[v] = {};
      outColors[v] = {};
    }
    return;
  }
  const float t = s.elapsed + deltaTime;
  const float size = s.isCritical != 0 ? s.scale * DamageTextBatchRenderer::CRITICAL_SIZE : s.scale;
  float rise = 0.0f, factor = 1.0f, alpha = 1.0f;
  if (t < 0.1f) {
    factor = s.popScale * DamageTextEasing::OutBack(t / 0.1f);
    alpha = std::min((t / 0.1f) / 0.08f, 1.0f);
  } else if (t < 0.5f) {
    factor = t < 0.25f ? s.popScale + (1.0f - s.popScale) * DamageTextEasing::OutQuart((t - 0.1f) / 0.15f) : 1.0f;
    rise = RiseAt(t, s.moveDistance);
  } else {
    rise = RiseAt(t, s.moveDistance);
    alpha = 1.0f - DamageTextEasing::InQuad(DamageTextEasing::Clamp01((t - 0.4f) / 0.4f));
    const float shrink = DamageTextEasing::ShrinkWidth();
    if (s.isCritical == 0 && t >= 0.6f)
      factor = 1.0f - DamageTextEasing::InQuad(DamageTextEasing::Clamp01((t - 0.6f) / shrink)) * shrink;
  }
  const auto a = static_cast<uint8_t>(std::trunc(std::clamp(alpha * static_cast<float>(s.baseColor.a), 0.0f, 255.0f)));
  const float k = size * factor;
  const float x = s.spawnPosition.x;
  const float y = s.spawnPosition.y + rise;
  for (int32_t j = 0; j < maxCharsPerSlot; ++j) {
    const engine::Text::Color32 color{s.baseColor.r, s.baseColor.g, s.baseColor.b, j < s.charCount ? a : uint8_t{0}};
    const size_t quad = first + static_cast<size_t>(j) * DamageTextBatchRenderer::VERTS_PER_CHAR;
    for (size_t v = quad; v < quad + DamageTextBatchRenderer::VERTS_PER_CHAR; ++v) {
      const engine::Vector3& base = baseVertexLocal[v];
      outVertices[v] = {x + base.x * k, y + base.y * k, k * base.z};
      outColors[v] = color;
    }
  }
  s.elapsed = t;
  if (t >= s.duration) {
    s.active = 0;
    s.completedThisFrame = 1;
  }
}

DamageTextBatchRenderer::DamageTextBatchRenderer(engine::Transform* parentCanvas, std::shared_ptr<const engine::Font> font,
                                                 std::shared_ptr<engine::Material> fontSharedMaterial,
                                                 int32_t sortingOrder)
    : _states(SLOT_COUNT),
      _serials(SLOT_COUNT, 0),
      _baseVertexLocal(TOTAL_VERTS),
      _outVertices(TOTAL_VERTS),
      _outColors(TOTAL_VERTS),
      _slotChars(static_cast<size_t>(SLOT_COUNT) * MAX_CHARS_PER_SLOT, '0'),
      _isDirty(SLOT_COUNT, 0),
      _isLive(SLOT_COUNT, 0) {
  _freeSlots.reserve(SLOT_COUNT);
  _dirtySlots.reserve(SLOT_COUNT);
  _liveSlots.reserve(SLOT_COUNT);
  _completedSlots.reserve(SLOT_COUNT);
  _sb.reserve(static_cast<size_t>(SLOT_COUNT) * (MAX_CHARS_PER_SLOT + 1));
  for (int32_t s = SLOT_COUNT - 1; s >= 0; --s) _freeSlots.push_back(s);

  engine::GameObject* object = engine::GameObject::Create("DamageTextBatchRenderer", parentCanvas);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->Stretch();
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
  auto* text = object->AddComponent<engine::Text>();
  if (font) text->SetFont(std::move(font));
  if (fontSharedMaterial) text->SetFontSharedMaterial(std::move(fontSharedMaterial));
  text->SetFontSize(FONT_SIZE);
  text->SetAlignment(engine::TextAlignment::TopLeft);
  text->SetWordWrapping(false);
  text->SetOverflowMode(engine::TextOverflowMode::Overflow);
  text->SetRaycastTarget(false);
  text->SetBold(true);
  text->SetColor(engine::Color::White());
  _gameObject.Reset(object);
  _textComponent.Reset(text);
  BuildText();
  SetRendererVisible(false);
}

DamageTextBatchRenderer::~DamageTextBatchRenderer() { Dispose(); }

// The grid text: every slot's 8 characters on a line of its own, laid out and meshed at once; then every vertex is cached relative to its slot's first corner and the mesh is hidden.
void DamageTextBatchRenderer::BuildText() {
  engine::Text* text = _textComponent.Get();
  if (text == nullptr) return;
  _sb.clear();
  for (int32_t s = 0; s < SLOT_COUNT; ++s) {
    _sb.append(SlotChars(s), MAX_CHARS_PER_SLOT);
    if (s + 1 < SLOT_COUNT) _sb += '\n';
  }
  text->SetCharArray(_sb);
  text->ForceMeshUpdate();
  CacheBaseVerticesAndHide();
  _builtKey = CurrentGridKey();
}

DamageTextBatchRenderer::GridKey DamageTextBatchRenderer::CurrentGridKey() const {
  const engine::Text* text = _textComponent.Get();
  const engine::RectTransform* rt = text != nullptr ? text->rectTransform() : nullptr;
  return {rt != nullptr ? rt->rect() : engine::Rect{}, text != nullptr ? text->fontSize() : 0.0f,
          &engine::TextMetrics::Current(), engine::TextMetrics::Generation()};
}

// The grid built again when only the spawned slots' lines changed and it would be laid out as
// last time: each such line's characters go into the element's text, and its corners are those a
// whole build would cache, from the line's start to each character's end as the layout measures
// them (one bold run), at the heights the slot's line has always had. False when a whole build is
// due (nothing built yet, the area, size or metrics changed, or no number is active, when a build
// also pushes the hidden mesh).
bool DamageTextBatchRenderer::RebuildDirtyLines() {
  engine::Text* text = _textComponent.Get();
  engine::Text::TextMesh* mesh = text->mesh();
  if (_activeCount == 0 || !_builtKey || !(*_builtKey == CurrentGridKey()) || mesh == nullptr ||
      mesh->vertexCount() != static_cast<size_t>(TOTAL_VERTS) || _sb.size() != static_cast<size_t>(SLOT_COUNT * (MAX_CHARS_PER_SLOT + 1) - 1))
    return false;
  const engine::TextMetrics& metrics = engine::TextMetrics::Current();
  const float fontSize = text->fontSize();
  const float xMin = _builtKey->area.xMin();
  const float width = _builtKey->area.width;
  std::array<char32_t, MAX_CHARS_PER_SLOT> chars{};
  std::array<float, MAX_CHARS_PER_SLOT> rights{};
  for (const int32_t slot : _dirtySlots) {
    const char* slotChars = SlotChars(slot);
    std::memcpy(&_sb[static_cast<size_t>(slot) * (MAX_CHARS_PER_SLOT + 1)], slotChars, MAX_CHARS_PER_SLOT);
    for (size_t c = 0; c < chars.size(); ++c) chars[c] = static_cast<char32_t>(static_cast<unsigned char>(slotChars[c]));
    for (size_t c = 0; c < chars.size(); ++c) rights[c] = metrics.Measure(std::u32string_view(chars.data(), c + 1), fontSize, true);
    // A top-left line starts at the area's left edge; its glyph boxes run from each character's
    // start to its end.
    const float x = xMin + (width - rights.back()) * 0.0f;
    const float anchorX = x + 0.0f;
    float left = 0.0f;
    for (int32_t c = 0; c < MAX_CHARS_PER_SLOT; ++c) {
      const float right = rights[static_cast<size_t>(c)];
      const float boxX = x + left;
      const float boxXMax = boxX + (right - left);
      const size_t v = VertexIndex(slot, c, 0);
      _baseVertexLocal[v].x = boxX - anchorX;
      _baseVertexLocal[v + 1].x = boxX - anchorX;
      _baseVertexLocal[v + 2].x = boxXMax - anchorX;
      _baseVertexLocal[v + 3].x = boxXMax - anchorX;
      left = right;
    }
  }
  text->SetCharArray(_sb);
  _meshCurrent = false;
  return true;
}

void DamageTextBatchRenderer::CacheBaseVerticesAndHide() {
  engine::Text* text = _textComponent.Get();
  engine::Text::TextMesh* mesh = text != nullptr ? text->mesh() : nullptr;
  if (mesh == nullptr || mesh->colors32.size() < mesh->vertices.size()) return;
  const size_t n = std::min(mesh->vertexCount(), static_cast<size_t>(TOTAL_VERTS));
  for (size_t first = 0; first < n; first += VERTS_PER_SLOT) {
    const engine::Vector3 anchor = mesh->vertices[first];
    for (size_t v = first; v < std::min(first + VERTS_PER_SLOT, n); ++v) {
      const engine::Vector3& p = mesh->vertices[v];
      _baseVertexLocal[v] = {p.x - anchor.x, p.y - anchor.y, p.z - anchor.z};
    }
  }
  const auto cleared = static_cast<std::ptrdiff_t>(n);
  std::fill(mesh->vertices.begin(), mesh->vertices.begin() + cleared, engine::Vector3{});
  std::fill(mesh->colors32.begin(), mesh->colors32.begin() + cleared, engine::Text::Color32{});
  std::fill(_outVertices.begin(), _outVertices.begin() + cleared, engine::Vector3{});
  std::fill(_outColors.begin(), _outColors.begin() + cleared, engine::Text::Color32{});
  _meshCurrent = false;
  if (_activeCount == 0) text->UpdateVertexData();
}

void DamageTextBatchRenderer::SetRendererVisible(bool visible) {
  if (visible == _rendererVisible) return;
  _rendererVisible = visible;
  if (engine::Text* text = _textComponent.Get()) text->SetColor(engine::Color::White().WithAlpha(visible ? 1.0f : 0.0f));
}

void DamageTextBatchRenderer::CopySlotVertices(engine::Text::TextMesh& mesh, int32_t slot) const {
  const size_t first = static_cast<size_t>(slot) * VERTS_PER_SLOT;
  const size_t end = std::min(first + VERTS_PER_SLOT, std::min(mesh.vertexCount(), static_cast<size_t>(TOTAL_VERTS)));
  for (size_t v = first; v < end; ++v) {
    mesh.vertices[v] = _outVertices[v];
    mesh.colors32[v] = _outColors[v];
  }
}

DamageTextBatchRenderer::GlyphView DamageTextBatchRenderer::Glyph(int32_t slot, int32_t c) const {
  const engine::Vector3& bottom = OutVertex(slot, c, 0);
  const engine::Vector3& top = OutVertex(slot, c, 1);
  const float restHeight = BaseVertex(slot, c, 1).y - BaseVertex(slot, c, 0).y;
  const engine::Text::Color32 c32 = OutColor(slot, c);
  GlyphView view;
  view.position = {bottom.x, bottom.y};
  view.scale = restHeight != 0.0f ? (top.y - bottom.y) / restHeight : 0.0f;
  view.color = {c32.r / 255.0f, c32.g / 255.0f, c32.b / 255.0f, c32.a / 255.0f};
  return view;
}

void DamageTextBatchRenderer::MarkLive(int32_t slot) {
  if (_isLive[static_cast<size_t>(slot)] != 0) return;
  _isLive[static_cast<size_t>(slot)] = 1;
  _liveSlots.push_back(slot);
}

void DamageTextBatchRenderer::Spawn(float damage, engine::Vector2 canvasPosition, EDamageTextType damageType) {
  if (_disposed) return;
  const int32_t slot = AcquireSlot();
  if (slot < 0) return;
  const int32_t charCount = DamageTextFormat::WriteSlotChars(damage, damageType, &_slotChars[static_cast<size_t>(slot * MAX_CHARS_PER_SLOT)]);
  const bool critical = damageType == EDamageTextType::Critical;
  DamageTextSlotState& s = _states[static_cast<size_t>(slot)];
  const engine::Vector2 offset = DamageTextFormat::GetCircularRandomOffset(SCATTER_RANGE);
  s.spawnPosition = {canvasPosition.x + offset.x, canvasPosition.y + offset.y + START_Y_OFFSET};
  s.elapsed = 0.0f;
  s.duration = DURATION;
  s.scale = critical ? 1.0f : NORMAL_SCALE;
  s.popScale = critical ? 1.56f : 1.32f;
  s.moveDistance = MOVE_DISTANCE;
  s.baseColor = DamageTextColors::Get32(damageType);
  s.charCount = static_cast<uint8_t>(charCount);
  s.isCritical = critical ? 1 : 0;
  s.active = 1;
  s.completedThisFrame = 0;
  ++_activeCount;
  _serials[static_cast<size_t>(slot)] = _nextSerial++;
  PushOrder(slot);
  _lastSpawnedSlot = slot;
  MarkLive(slot);
  if (_isDirty[static_cast<size_t>(slot)] == 0) {
    _isDirty[static_cast<size_t>(slot)] = 1;
    _dirtySlots.push_back(slot);
  }
  _textDirty = true;
  _meshCurrent = false;
}

int32_t DamageTextBatchRenderer::AcquireSlot() {
  if (!_freeSlots.empty()) {
    const int32_t slot = _freeSlots.back();
    _freeSlots.pop_back();
    return slot;
  }
  // The oldest number is taken over; entries of slots no longer active are dropped on the way.
  while (_activeOrderCount > 0) {
    const OrderEntry entry = _activeOrder[_activeOrderHead];
    _activeOrderHead = (_activeOrderHead + 1) % ORDER_CAPACITY;
    --_activeOrderCount;
    DamageTextSlotState& s = _states[static_cast<size_t>(entry.slot)];
    if (s.active == 0) continue;
    s.active = 0;
    _activeCount = std::max(0, _activeCount - 1);
    return entry.slot;
  }
  return -1;
}

void DamageTextBatchRenderer::PushOrder(int32_t slot) {
  if (_activeOrderCount == ORDER_CAPACITY) CompactOrder();
  if (_activeOrderCount == ORDER_CAPACITY) {  // cannot happen: at most one live entry per slot
    _activeOrderHead = (_activeOrderHead + 1) % ORDER_CAPACITY;
    --_activeOrderCount;
  }
  _activeOrder[(_activeOrderHead + _activeOrderCount) % ORDER_CAPACITY] = {slot, _serials[static_cast<size_t>(slot)]};
  ++_activeOrderCount;
}

// Entries at the head whose slot has finished are dropped, so the queue stays short.
void DamageTextBatchRenderer::DropFinishedHeads() {
  while (_activeOrderCount > 0 && _states[static_cast<size_t>(_activeOrder[_activeOrderHead].slot)].active == 0) {
    _activeOrderHead = (_activeOrderHead + 1) % ORDER_CAPACITY;
    --_activeOrderCount;
  }
}

// Keeps only the entries naming the number their slot holds now, in order.
void DamageTextBatchRenderer::CompactOrder() {
  size_t kept = 0;
  for (size_t i = 0; i < _activeOrderCount; ++i) {
    const OrderEntry e = _activeOrder[(_activeOrderHead + i) % ORDER_CAPACITY];
    if (_states[static_cast<size_t>(e.slot)].active != 0 && _serials[static_cast<size_t>(e.slot)] == e.serial)
      _activeOrder[(_activeOrderHead + kept++) % ORDER_CAPACITY] = e;
  }
  _activeOrderCount = kept;
}

void DamageTextBatchRenderer::Tick(float deltaTime) {
  if (_disposed) return;
  engine::Text* text = _textComponent.Get();
  if (text == nullptr) return;
  // The characters spawned since the last frame: the grid is built again, once.
  if (_textDirty) {
    if (!RebuildDirtyLines()) BuildText();
    _textDirty = false;
    for (const int32_t slot : _dirtySlots) _isDirty[static_cast<size_t>(slot)] = 0;
    _dirtySlots.clear();
  }
  if (_activeCount == 0) {
    SetRendererVisible(false);
    return;
  }
  SetRendererVisible(true);
  // A step of no game time (the game paused) after a step that left every live number running
  // computes what the mesh already holds.
  if (deltaTime == 0.0f && _meshCurrent) return;
  const DamageTextStateJob job{deltaTime,           MAX_CHARS_PER_SLOT, _states.data(), _baseVertexLocal.data(),
                               _outVertices.data(), _outColors.data()};
  engine::Text::TextMesh* mesh = text->mesh();
  // A live slot that is no longer active gets its quads hidden by this step and leaves the list;
  // every other slot's vertices are zero already, in the arrays and in the mesh.
  _completedSlots.clear();
  size_t kept = 0;
  for (size_t i = 0; i < _liveSlots.size(); ++i) {
    const int32_t slot = _liveSlots[i];
    DamageTextSlotState& state = _states[static_cast<size_t>(slot)];
    const bool wasActive = state.active != 0;
    job.Execute(slot);
    if (mesh != nullptr) CopySlotVertices(*mesh, slot);
    if (state.completedThisFrame != 0) _completedSlots.push_back(slot);
    if (wasActive) _liveSlots[kept++] = slot;
    else _isLive[static_cast<size_t>(slot)] = 0;
  }
  _meshCurrent = mesh != nullptr && _completedSlots.empty() && kept == _liveSlots.size();
  _liveSlots.resize(kept);
  if (mesh != nullptr) text->UpdateVertexData();
  // Finished slots go back on the free stack in slot order.
  std::sort(_completedSlots.begin(), _completedSlots.end());
  for (const int32_t slot : _completedSlots) {
    _states[static_cast<size_t>(slot)] = DamageTextSlotState{};
    _freeSlots.push_back(slot);
    _activeCount = std::max(0, _activeCount - 1);
  }
  DropFinishedHeads();
}

void DamageTextBatchRenderer::ForceCompleteAll() {
  if (_disposed) return;
  _meshCurrent = false;
  for (DamageTextSlotState& s : _states) s.active = 0, s.completedThisFrame = 0;
  _freeSlots.clear();
  _activeOrderHead = 0;
  _activeOrderCount = 0;
  for (int32_t s = SLOT_COUNT - 1; s >= 0; --s) _freeSlots.push_back(s);
  _activeCount = 0;
}

void DamageTextBatchRenderer::Dispose() {
  if (_disposed) return;
  _disposed = true;
  if (engine::GameObject* object = _gameObject.Get()) engine::Object::Destroy(object);
  _gameObject.Reset(nullptr);
  _textComponent.Reset(nullptr);
}

}  // namespace game
