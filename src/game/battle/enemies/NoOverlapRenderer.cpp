#include "game/battle/enemies/NoOverlapRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/battle/enemies/NoOverlapUnit.h"

namespace game {

void NoOverlapRenderer::OnEnable() {
  if (!_owner && !_ownerSearched) {
    _ownerSearched = true;
    _owner = engine::Ref<NoOverlapUnit>(gameObject()->GetComponentInParent<NoOverlapUnit>(true));
  }
  if (NoOverlapUnit* owner = _owner.Get()) owner->AddRenderer(this);
}

void NoOverlapRenderer::OnDisable() {
  if (NoOverlapUnit* owner = _owner.Get()) owner->RemoveRenderer(this);
}

void NoOverlapRenderer::ApplyIndex(int32_t index) {
  if (index == _appliedIndex) return;
  _appliedIndex = index;
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (sprite == nullptr) return;
  engine::MaterialPropertyBlock block;
  sprite->GetPropertyBlock(block);
  block.SetFloat(UNIT_INDEX_PROPERTY, static_cast<float>(index));
  sprite->SetPropertyBlock(block);
}

}  // namespace game
