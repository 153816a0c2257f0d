// Every screen the game registers is one a player can reach and one a test or drive opens. The
// screens are read from the template registry the game builds (a template whose root is a
// screen); the ways to them are read from the source: a call that shows the screen (Show<T>,
// ShowAsync(typeid(T)) or an opener answering typeid(T), a by-name show or route with "T", a static
// T::Show… or THelper::Open…)
// anywhere in src/, and a test that shows or waits for it (Show<T>, IsOpened<T>, Opened<T>, …) or a
// drive step that names it. A screen missing either is listed by name.
//
// Every screen has its test. The screens nothing in the game opens are listed by name below; the
// test fails when one of them gains an opener, so the list only shrinks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/scene/SceneLoader.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UITemplates.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The identifier that ends right before `end` (spaces skipped), or empty.
std::string_view IdentBefore(std::string_view text, size_t end) {
  while (end > 0 && text[end - 1] == ' ') --end;
  size_t begin = end;
  while (begin > 0 && IsIdentChar(text[begin - 1])) --begin;
  return text.substr(begin, end - begin);
}

// Where the text before `at` ends once spaces and a "game::" qualifier are skipped.
size_t SkipQualifier(std::string_view text, size_t at) {
  while (at > 0 && text[at - 1] == ' ') --at;
  if (at >= 6 && text.substr(at - 6, 6) == "game::") at -= 6;
  while (at > 0 && text[at - 1] == ' ') --at;
  return at;
}

std::string_view LineAround(std::string_view text, size_t at) {
  const size_t begin = text.rfind('\n', at) == std::string_view::npos ? 0 : text.rfind('\n', at) + 1;
  const size_t end = std::min(text.find('\n', at), text.size());
  return text.substr(begin, end - begin);
}

bool AnyPrefix(std::string_view word, std::initializer_list<std::string_view> prefixes) {
  for (std::string_view prefix : prefixes)
    if (StartsWith(word, prefix)) return true;
  return false;
}

enum class Side { Game, Test };

// Does the occurrence of a screen's name at [at, at + size) show it (game code) or open or wait
// for it (tests and drives)?
bool Opens(std::string_view text, size_t at, size_t size, Side side, bool builderFile, bool driveFile) {
  const size_t before = SkipQualifier(text, at);
  const char next = at + size < text.size() ? text[at + size] : '\0';
  // A template argument: Show<T>, ShowAsync<T>, IsOpened<T> …
  if (before > 0 && text[before - 1] == '<' && (next == '>' || next == ' ')) {
    const std::string_view call = IdentBefore(text, before - 1);
    if (side == Side::Game) return AnyPrefix(call, {"Show", "Open", "Enqueue", "Push"});
    return AnyPrefix(call, {"Show", "Open", "IsOpened", "Opened", "Make", "Screen", "Popup", "Find"});
  }
  // typeid(T) handed to a show, or answered by an opener that picks the screen to show.
  if (before >= 7 && text.substr(before - 7, 7) == "typeid(") {
    const std::string_view line = LineAround(text, at);
    return side == Side::Test || line.find("Show") != std::string_view::npos || line.find("return typeid(") != std::string_view::npos;
  }
  // A name in quotes: a by-name show, a route, a drive step ("T" or "T/Child").
  if (before > 0 && text[before - 1] == '"' && (next == '"' || next == '/')) {
    if (side == Side::Test) return driveFile;
    if (builderFile) return false;
    const std::string_view line = LineAround(text, at);
    return line.find("SetName(") == std::string_view::npos && line.find("root, \"") == std::string_view::npos;
  }
  // A static opener: T::Show…(, T::Open…( (not its definition).
  if (side == Side::Game && next == ':' && text.substr(at + size, 2) == "::") {
    const std::string_view member = text.substr(at + size + 2, 4);
    if (member != "Show" && member != "Open") return false;
    size_t prev = at;
    while (prev > 0 && text[prev - 1] == ' ') --prev;
    const char p = prev > 0 ? text[prev - 1] : '\n';
    return !(IsIdentChar(p) || p == '*' || p == '&' || p == '>');
  }
  return false;
}

// Screens the game builds and nothing in it opens: each is complete and waits for an opener of
// its own, who hands it its arguments.
const std::set<std::string, std::less<>> kOpenedByNoScreen = {
    // Sells an extra amount of a limited resource on functions its opener supplies; no screen
    // offers it (the tower and the punch king sell their extra tries on panels of their own).
    "AdditionalPurchasePopup",
    // The small chip card of a gacha: no code path opens it.
    "ChipDetailForGachaPopup",
    // The single-choice rarity filter: no screen opens it (the equipment lists use the slot-type
    // one).
    "EquipmentFilterPopupLiteUI",
    // The full popup form of the refinement screen: no screen opens it (the workshop tab refines).
    "EquipmentRefinementPopup",
    // The shared how-to-play popup, and the garanbee event's one, which is it with nothing of its
    // own: nothing of the event opens it.
    "EventTutorialPopup",
    "GaranbeeTutorialPopup",
    // The horde pass on a screen of its own: the pass hub's horde tab shows the pass; nothing
    // opens this screen.
    "HordeBattlePassUI",
    // The full-screen colour fade: nothing in the game plays it.
    "UITransition",
    // Plays a listed video by its index: no screen opens it yet.
    "YoutubePopupUI",
};

struct Found {
  std::map<std::string, std::string> gamePath;  // screen -> a file that shows it
  std::map<std::string, std::string> testPath;  // screen -> a test or drive that opens it
};

void Scan(const fs::path& file, const std::set<std::string, std::less<>>& screens, Side side,
          std::map<std::string, std::string>& into) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string content = buffer.str();
  const std::string_view text(content);
  const std::string stem = file.stem().string();
  const bool builderFile = stem.find("Template") != std::string::npos;
  const bool driveFile = file.extension() == ".jsonl";
  size_t i = 0;
  while (i < text.size()) {
    if (!IsIdentChar(text[i]) || (i > 0 && IsIdentChar(text[i - 1]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsIdentChar(text[end])) ++end;
    std::string_view word = text.substr(i, end - i);
    // A screen's helper (ArkVvipPackagePopupHelper::Open) opens its screen.
    if (side == Side::Game && word.size() > 6 && word.substr(word.size() - 6) == "Helper" &&
        screens.contains(word.substr(0, word.size() - 6)) && text.substr(end, 6) == "::Open")
      into.try_emplace(std::string(word.substr(0, word.size() - 6)), file.string());
    if (screens.contains(word) && !into.contains(std::string(word)) && Opens(text, i, word.size(), side, builderFile, driveFile))
      into.emplace(std::string(word), file.string());
    i = end;
  }
}

void ScanTree(const fs::path& root, std::initializer_list<std::string_view> extensions,
              const std::set<std::string, std::less<>>& screens, Side side, std::map<std::string, std::string>& into) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
    // This file names every screen it checks; it opens none.
    if (entry.path().filename() == "ScreenReachabilityTest.cpp") continue;
    Scan(entry.path(), screens, side, into);
  }
}

class ScreenReachability : public support::EngineTest {
 protected:
  // The screens among the registered templates: those whose root carries a screen.
  std::set<std::string, std::less<>> RegisteredScreens() {
    game::UITemplates::RegisterAll();
    game::GameScenes::RegisterAll(engine::SceneLoader::Get());
    std::vector<std::string> paths;
    for (const auto& [path, _] : engine().World().templates)
      if (StartsWith(path, "UI/")) paths.push_back(path);
    // Built under an inactive holder, so no screen wakes up.
    engine::GameObject* holder = engine::GameObject::Create("TemplateHolder");
    holder->SetActive(false);
    std::set<std::string, std::less<>> screens;
    for (const std::string& path : paths) {
      engine::GameObject* built = engine::Object::Instantiate(path, holder->transform());
      if (built == nullptr) continue;
      if (built->GetComponent<game::UIBase>() != nullptr) screens.insert(path.substr(3));
      engine::Object::DestroyImmediate(built);
    }
    engine::Object::DestroyImmediate(holder);
    return screens;
  }
};

TEST_F(ScreenReachability, EveryRegisteredScreenHasAPlayersPathAndATestOrDriveThatOpensIt) {
  const std::set<std::string, std::less<>> screens = RegisteredScreens();
  ASSERT_GT(screens.size(), 200u) << "the game's templates are registered";
  const fs::path repo = fs::path(engine::SourceAssetsDir()).parent_path();
  ASSERT_TRUE(fs::is_directory(repo / "src")) << repo;
  Found found;
  ScanTree(repo / "src", {".cpp", ".h"}, screens, Side::Game, found.gamePath);
  ScanTree(repo / "tests", {".cpp", ".h", ".jsonl"}, screens, Side::Test, found.testPath);

  std::vector<std::string> noPath, noTest, pathGained;
  for (const std::string& screen : screens) {
    const bool hasPath = found.gamePath.contains(screen);
    const bool hasTest = found.testPath.contains(screen);
    if (!hasPath && !kOpenedByNoScreen.contains(screen)) noPath.push_back(screen);
    if (hasPath && kOpenedByNoScreen.contains(screen)) pathGained.push_back(screen);
    if (!hasTest) noTest.push_back(screen);
  }
  auto list = [](const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += " " + name;
    return text;
  };
  EXPECT_TRUE(noPath.empty()) << noPath.size() << " screens nothing in the game opens:" << list(noPath);
  EXPECT_TRUE(noTest.empty()) << noTest.size() << " screens no test or drive opens:" << list(noTest);
  EXPECT_TRUE(pathGained.empty()) << "opened by the game now, off the list of screens nothing opens:" << list(pathGained);
}

}  // namespace
