#include "game/battle/damage/LaserBeamCore.h"

#include "engine/render/LineRenderer.h"

namespace game {

void LaserBeamCore::Follow() {
  engine::LineRenderer* beam = _beam.Get();
  engine::LineRenderer* core = _core.Get();
  if (beam == nullptr || core == nullptr) return;
  core->SetPositions(beam->positions());
  core->useWorldSpace = beam->useWorldSpace;
  core->loop = beam->loop;
  core->startWidth = beam->startWidth * CORE_WIDTH_SHARE;
  core->endWidth = beam->endWidth * CORE_WIDTH_SHARE;
  core->widthMultiplier = beam->widthMultiplier;
  core->SetEnabled(beam->enabled());
}

}  // namespace game
