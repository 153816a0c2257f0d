#pragma once
// The figures with no caption (the UI check's LoneFigure rule) on the screens open now, under the
// element whose path holds `under`, one finding line each ("" when every figure is captioned).

#include <string>
#include <string_view>

#include "engine/ui/UiCheck.h"
#include "game/core/automation/GameUiCheck.h"

namespace support {

inline std::string LoneFigures(std::string_view under) {
  std::string lines;
  for (const engine::UiFinding& finding : game::GameUiCheck::Run())
    if (finding.kind == engine::UiFindingKind::LoneFigure && finding.path.find(under) != std::string::npos)
      lines += finding.Line() + "\n";
  return lines;
}

}  // namespace support
