#pragma once
// Engine-wide log sink. Everything the engine or the game logs ends up here; the default sink
// writes to stderr ("[Level] text"), where a line repeated right after itself is counted, not
// written again: its repeats become one line, "[Level] … repeated N times" (or "once"), when
// another line comes, the sink changes or the process ends. Tests install a capturing sink (see
// tests/support). Listeners see every entry, repeats included.
//
// An entry may carry a stack trace text: what its writer knows of where it was logged (the
// logging frame's function, file and line, see PlaceText). The sink writes the message only;
// entry listeners receive the trace too (empty when the writer named none).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error, Exception };

using LogSink = std::function<void(LogLevel, std::string_view)>;
using LogEntryListener = std::function<void(LogLevel, std::string_view message, std::string_view stackTrace)>;

namespace Log {
void Write(LogLevel level, std::string_view message);
void Write(LogLevel level, std::string_view message, std::string_view stackTrace);
inline void Info(std::string_view message) { Write(LogLevel::Log, message); }
inline void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
inline void Error(std::string_view message) { Write(LogLevel::Error, message); }

// Replaces the sink and returns the previous one (an empty sink restores stderr output).
LogSink SetSink(LogSink sink);

// Listeners see every entry after the sink has written it, whatever the sink is (the game's
// root object reports exceptions from here). A listener that throws is ignored. Ids are
// never reused; removing an unknown id does nothing.
using ListenerId = uint64_t;
ListenerId AddListener(LogSink listener);
// The same, for a listener that also wants each entry's stack trace text.
ListenerId AddEntryListener(LogEntryListener listener);
void RemoveListener(ListenerId id);
// The ids of the listeners registered now, oldest first. A scope that must leave the listener set
// as it found it (a test fixture) keeps this and removes every id that was not in it.
std::vector<ListenerId> ListenerIds();
std::string_view LevelName(LogLevel level);
// The stack trace text of one frame: "function (at file:line)", the file named from the checkout's
// root on ("src/game/…", "tests/…") when it lies in the checkout this build was configured from
// (engine/core/BuildTree.h), so the text is the same wherever the checkout lives.
std::string PlaceText(std::string_view function, std::string_view file, int line);
}  // namespace Log

}  // namespace engine
