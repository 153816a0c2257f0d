#pragma once
// The colours of the ten-layer health bars (boss and elite): a layer's fill is one of three
// colours (red, orange, yellow, repeating downwards from red at layer 10), its background the
// fill of the layer below, and the last layer empties onto the final background.

#include <array>
#include <cstdint>

#include "engine/ui/Color.h"

namespace game {

struct HealthPhaseColors {
  using Palette = std::array<engine::Color, 3>;
  static constexpr Palette DEFAULT_PALETTE = {engine::Color{0.937f, 0.345f, 0.345f, 0.9f},
                                              engine::Color{0.925f, 0.514f, 0.176f, 0.9f},
                                              engine::Color{0.925f, 0.812f, 0.176f, 0.9f}};
  static constexpr engine::Color DEFAULT_FINAL_BACKGROUND{0.0f, 0.0f, 0.0f, 0.8f};

  // The palette index of a layer's fill: 2, 1, 0, 2, 1, 0, 2, 1 for layers 2 to 9; 0 otherwise.
  static constexpr int32_t FillIndex(int32_t phase) {
    if (phase < 2 || phase > 9) return 0;
    constexpr int32_t indices[] = {2, 1, 0, 2, 1, 0, 2, 1};
    return indices[phase - 2];
  }
  // The palette index of a layer's background, -1 for the final background (layer 1).
  static constexpr int32_t BackgroundIndex(int32_t phase) {
    if (phase == 1) return -1;
    if (phase == 3 || phase == 6 || phase == 9) return 2;
    if (phase == 4 || phase == 7 || phase == 10) return 1;
    return 0;
  }
  static engine::Color Fill(const Palette& palette, int32_t phase) {
    return palette[static_cast<size_t>(FillIndex(phase))];
  }
  static engine::Color Background(const Palette& palette, engine::Color finalBackground, int32_t phase) {
    const int32_t index = BackgroundIndex(phase);
    return index < 0 ? finalBackground : palette[static_cast<size_t>(index)];
  }
};

}  // namespace game
