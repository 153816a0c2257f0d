#include "game/battle/damage/DamageTextBatchRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void DamageTextStateJob::Execute(int32_t slotIdx) const {
  DamageTextSlotState& s = states[slotIdx];
  const size_t first = static_cast<size_t>(slotIdx) * static_cast<size_t>(maxCharsPerSlot);
  if (s.active == 0) {
    for (int32_t j = 0; j < maxCharsPerSlot; ++j) {
      engine::Text::GlyphOverride& g = outGlyphs[first + static_cast<size_t>(j)];
      g.position = {};
      g.scale = 0.0f;
      g.color = engine::Color::Clear();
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
    rise = s.moveDistance * DamageTextEasing::OutQuart((t - 0.1f) / 0.4f);
  } else {
    rise = s.moveDistance;
    alpha = 1.0f - DamageTextEasing::InQuad(DamageTextEasing::Clamp01((t - 0.4f) / 0.4f));
    const float shrink = DamageTextEasing::ShrinkWidth();
    if (s.isCritical == 0 && t >= 0.6f)
      factor = 1.0f - DamageTextEasing::InQuad(DamageTextEasing::Clamp01((t - 0.6f) / shrink)) * shrink;
  }
  const float a = std::trunc(std::clamp(alpha * static_cast<float>(s.baseColor.a), 0.0f, 255.0f));
  const engine::Color rgb{s.baseColor.r / 255.0f, s.baseColor.g / 255.0f, s.baseColor.b / 255.0f, 0.0f};
  const float k = size * factor;
  for (int32_t j = 0; j < maxCharsPerSlot; ++j) {
    const size_t i = first + static_cast<size_t>(j);
    engine::Text::GlyphOverride& g = outGlyphs[i];
    g.color = rgb;
    g.color.a = j < s.charCount ? a / 255.0f : 0.0f;
    g.position = {s.spawnPosition.x + baseVertexLocal[i].x * k, s.spawnPosition.y + rise + baseVertexLocal[i].y * k};
    g.scale = k;
  }
  s.elapsed = t;
  if (t >= s.duration) {
    s.active = 0;
    s.completedThisFrame = 1;
  }
}

DamageTextBatchRenderer::DamageTextBatchRenderer(engine::Transform* parentCanvas, int32_t sortingOrder)
    : _states(SLOT_COUNT),
      _serials(SLOT_COUNT, 0),
      _baseVertexLocal(TOTAL_GLYPHS),
      _outGlyphs(TOTAL_GLYPHS),
      _slotChars(TOTAL_GLYPHS, '0'),
      _isLive(SLOT_COUNT, 0) {
  _freeSlots.reserve(SLOT_COUNT);
  _liveSlots.reserve(SLOT_COUNT);
  _charsDirtySlots.reserve(SLOT_COUNT);
  _completedSlots.reserve(SLOT_COUNT);
  for (int32_t s = SLOT_COUNT - 1; s >= 0; --s) _freeSlots.push_back(s);
  for (engine::Text::GlyphOverride& g : _outGlyphs) g.scale = 0.0f, g.color = engine::Color::Clear();

  engine::GameObject* object = engine::GameObject::Create("DamageTextBatchRenderer", parentCanvas);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->Stretch();
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(FONT_SIZE);
  text->SetAlignment(engine::TextAlignment::TopLeft);
  text->SetWordWrapping(false);
  text->SetRaycastTarget(false);
  text->SetColor(engine::Color::White());
  text->SetGlyphOverrideCount(TOTAL_GLYPHS);
  _gameObject.Reset(object);
  _textComponent.Reset(text);
  BuildText();
  SetRendererVisible(false);
}

DamageTextBatchRenderer::~DamageTextBatchRenderer() { Dispose(); }

// The grid text: every slot's 8 characters on a line of its own (bold). Built once; later
// changes of the slot characters reach the element through its glyph overrides.
void DamageTextBatchRenderer::BuildText() {
  engine::Text* text = _textComponent.Get();
  if (text == nullptr) return;
  std::string grid;
  grid.reserve(static_cast<size_t>(SLOT_COUNT) * (MAX_CHARS_PER_SLOT + 1) + 8);
  grid += "<b>";
  for (int32_t s = 0; s < SLOT_COUNT; ++s) {
    grid.append(SlotChars(s), MAX_CHARS_PER_SLOT);
    if (s + 1 < SLOT_COUNT) grid += '\n';
  }
  grid += "</b>";
  text->SetText(std::move(grid));
  CacheBaseVertices();
}

// Each glyph's top-left corner relative to the first glyph of its slot; every glyph starts hidden.
void DamageTextBatchRenderer::CacheBaseVertices() {
  engine::Text* text = _textComponent.Get();
  if (text == nullptr) return;
  const engine::TextLayout layout = text->Layout();
  const size_t n = std::min(layout.glyphs.size(), static_cast<size_t>(TOTAL_GLYPHS));
  for (size_t i = 0; i < n; ++i) {
    const size_t anchor = i - i % MAX_CHARS_PER_SLOT;
    const engine::Rect& a = layout.glyphs[anchor].box;
    const engine::Rect& b = layout.glyphs[i].box;
    _baseVertexLocal[i] = {b.xMin() - a.xMin(), b.yMax() - a.yMax()};
  }
  for (engine::Text::GlyphOverride& g : _outGlyphs) g.position = {}, g.scale = 0.0f, g.color = engine::Color::Clear();
  if (_activeCount == 0) PushGlyphs();
}

// The grid was laid out with "0" in every place; a slot's new characters are laid out again, each
// where the slot's text before it ends, as the element lays out a line: a "." or a suffix letter
// is narrower or wider than the digit whose place it took.
void DamageTextBatchRenderer::CacheSlotBaseVertices(int32_t slot) {
  const engine::Text* text = _textComponent.Get();
  if (text == nullptr) return;
  const engine::TextMetrics& metrics = engine::TextMetrics::Current();
  const size_t first = static_cast<size_t>(slot) * MAX_CHARS_PER_SLOT;
  std::array<char32_t, MAX_CHARS_PER_SLOT> chars{};
  for (size_t j = 0; j < chars.size(); ++j) chars[j] = static_cast<char32_t>(_slotChars[first + j]);
  for (size_t j = 0; j < chars.size(); ++j)
    _baseVertexLocal[first + j].x = metrics.Measure(std::u32string_view(chars.data(), j), text->fontSize(), true);
}

void DamageTextBatchRenderer::SetRendererVisible(bool visible) {
  if (visible == _rendererVisible) return;
  _rendererVisible = visible;
  if (engine::Text* text = _textComponent.Get()) text->SetColor(engine::Color::White().WithAlpha(visible ? 1.0f : 0.0f));
}

void DamageTextBatchRenderer::PushGlyphs() {
  engine::Text* text = _textComponent.Get();
  if (text == nullptr || text->glyphOverrideCount() < static_cast<size_t>(TOTAL_GLYPHS)) return;
  engine::Text::GlyphOverride* out = text->glyphOverrides();
  for (int32_t s = 0; s < SLOT_COUNT; ++s) PushSlotGlyphs(out, s);
}

void DamageTextBatchRenderer::PushSlotGlyphs(engine::Text::GlyphOverride* out, int32_t slot) const {
  const size_t first = static_cast<size_t>(slot) * MAX_CHARS_PER_SLOT;
  for (size_t i = first; i < first + MAX_CHARS_PER_SLOT; ++i) {
    out[i].position = _outGlyphs[i].position;
    out[i].scale = _outGlyphs[i].scale;
    out[i].color = _outGlyphs[i].color;
  }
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
  const engine::Vector2 offset = DamageTextFormat::GetCircularRandomOffset(SCATTER_RANGE);
  const bool critical = damageType == EDamageTextType::Critical;
  DamageTextSlotState& s = _states[static_cast<size_t>(slot)];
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
  _charsDirtySlots.push_back(slot);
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
  const bool hasOverrides = text->glyphOverrideCount() >= static_cast<size_t>(TOTAL_GLYPHS);
  engine::Text::GlyphOverride* out = hasOverrides ? text->glyphOverrides() : nullptr;
  // The characters of the slots spawned since the last step become their glyphs' characters.
  for (const int32_t slot : _charsDirtySlots) {
    const size_t first = static_cast<size_t>(slot) * MAX_CHARS_PER_SLOT;
    if (out != nullptr)
      for (size_t i = first; i < first + MAX_CHARS_PER_SLOT; ++i) out[i].character = static_cast<char32_t>(_slotChars[i]);
    CacheSlotBaseVertices(slot);
  }
  _charsDirtySlots.clear();
  if (_activeCount == 0) {
    SetRendererVisible(false);
    return;
  }
  SetRendererVisible(true);
  const DamageTextStateJob job{deltaTime, MAX_CHARS_PER_SLOT, _states.data(), _baseVertexLocal.data(), _outGlyphs.data()};
  // A live slot that is no longer active gets its glyphs hidden by this step and leaves the list.
  _completedSlots.clear();
  size_t kept = 0;
  for (size_t i = 0; i < _liveSlots.size(); ++i) {
    const int32_t slot = _liveSlots[i];
    DamageTextSlotState& state = _states[static_cast<size_t>(slot)];
    const bool wasActive = state.active != 0;
    job.Execute(slot);
    if (out != nullptr) PushSlotGlyphs(out, slot);
    if (state.completedThisFrame != 0) _completedSlots.push_back(slot);
    if (wasActive) _liveSlots[kept++] = slot;
    else _isLive[static_cast<size_t>(slot)] = 0;
  }
  _liveSlots.resize(kept);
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
