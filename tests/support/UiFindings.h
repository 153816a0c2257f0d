#pragma once
// The UI check's findings of one kind on one screen, as lines a test can print: the screen built
// from its shipped template, laid out and looked at with the check's rules that are off by default
// turned on.

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/UiCheck.h"

namespace support {

inline std::vector<std::string> UiFindingsOf(const engine::GameObject* screen, engine::UiFindingKind kind) {
  engine::UiCheckOptions options;
  options.root = screen;
  options.countsOnTiles = true;
  options.popupDims = true;
  options.loneFigures = true;
  std::vector<std::string> lines;
  for (const engine::UiFinding& finding : engine::UiCheck::Run(options))
    if (finding.kind == kind) lines.push_back(finding.Line());
  return lines;
}

}  // namespace support
