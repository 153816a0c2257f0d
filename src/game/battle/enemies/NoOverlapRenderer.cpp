#include "game/battle/enemies/NoOverlapRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/battle/enemies/NoOverlapUnit.h"

namespace game {

int32_t NoOverlapRenderer::UnitIndexID() {
  static const int32_t id = engine::Shader::PropertyToID(UNIT_INDEX_PROPERTY);
  return id;
}

void NoOverlapRenderer::Awake() {
  if (!_spriteRenderer) _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  _mpb = engine::MaterialPropertyBlock{};
  FindOwner();
}

NoOverlapUnit* NoOverlapRenderer::Owner() const { return _owner.Get(); }

void NoOverlapRenderer::FindOwner() {
  _owner = _ownerOverride ? _ownerOverride : engine::Ref<NoOverlapUnit>(GetComponentInParent<NoOverlapUnit>(true));
}

void NoOverlapRenderer::OnEnable() {
  _lastIndex = INT_MIN;
  if (!_owner && !_ownerLookupFailed) {
    FindOwner();
    _ownerLookupFailed = !_owner;
  }
  if (NoOverlapUnit* owner = _owner.Get()) owner->RegisterRenderer(this);
}

void NoOverlapRenderer::OnDisable() {
  if (NoOverlapUnit* owner = _owner.Get()) owner->UnregisterRenderer(this);
}

void NoOverlapRenderer::ApplyIndex(int32_t index) {
  if (index == _lastIndex) return;
  _lastIndex = index;
  engine::SpriteRenderer* sprite = _spriteRenderer.Get();
  if (sprite == nullptr) return;
  sprite->GetPropertyBlock(_mpb);
  _mpb.SetFloat(UnitIndexID(), static_cast<float>(index));
  sprite->SetPropertyBlock(_mpb);
}

}  // namespace game
