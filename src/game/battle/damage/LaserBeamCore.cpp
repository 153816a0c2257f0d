/*
 * Copies the beam line's points, flags and scaled widths onto every layer line in one pass,
 * skipping lines that are gone.
 */
#include "game/battle/damage/LaserBeamCore.h"

#include "engine/render/LineRenderer.h"

namespace game {

void LaserBeamCore::Follow() {
  engine::LineRenderer* beam = _beam.Get();
  if (beam == nullptr) return;
  for (const Layer& layer : _layers) {
    engine::LineRenderer* line = layer.line.Get();
    if (line == nullptr) continue;
    line->SetPositions(beam->positions());
    line->useWorldSpace = beam->useWorldSpace;
    line->loop = beam->loop;
    // A beam 0.5 wide gives a layer of share 1.8 a width of 0.9.
    line->startWidth = beam->startWidth * layer.widthShare;
    line->endWidth = beam->endWidth * layer.widthShare;
    line->widthMultiplier = beam->widthMultiplier;
    line->SetEnabled(beam->enabled());
  }
}

}  // namespace game
