/*
 * Hands each entry to the installed sink, or to the repeat-folding stderr writer when the sink is
 * empty, and then to the registered listeners. One mutex guards the sink, the listener table and
 * the id counter; a second one guards the stderr fold, and the two are never held together. Write
 * and Notify copy what they need under the lock and call it after release, so a sink or listener
 * can call back into this namespace without deadlocking.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/BuildTree.h"

namespace engine::Log {
namespace {
// A function-local static is built on first use, so code that logs during static initialization
// finds it ready. The sink and the listener table work the same way.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
struct Listeners {
  ListenerId next = 1;
  std::vector<std::pair<ListenerId, LogEntryListener>> entries;
};
Listeners& ListenerTable() {
  static Listeners table;
  return table;
}
// The stderr sink folds repeats: a line equal to the one before it (level and text) is counted
// instead of written, and the count becomes one line, "… repeated N times", when another line
// comes, the sink changes or the process ends.
struct StderrFold {
  std::mutex mutex;
  bool any = false;
  LogLevel level = LogLevel::Log;
  std::string last;
  long long repeats = 0;

  // The caller holds the mutex. This must run before level is overwritten, because the count
  // belongs to the earlier line; with no repeats it writes nothing.
  void WriteRepeats() {
    const std::string_view name = LevelName(level);
    if (repeats == 1) std::fprintf(stderr, "[%.*s] … repeated once\n", static_cast<int>(name.size()), name.data());
    if (repeats > 1) {
      std::fprintf(stderr, "[%.*s] … repeated %lld times\n", static_cast<int>(name.size()), name.data(), repeats);
    }
    // Cleared so that a later flush, such as the one at exit, does not report the same repeats
    // again.
    repeats = 0;
  }
};
// Never destroyed, so a line logged while the process ends still finds it.
StderrFold& Fold() {
  static StderrFold* fold = [] {
    auto* made = new StderrFold;
    // Registered inside the initializer, hence once, and only after something has used the fold.
    std::atexit([] {
      std::lock_guard lock(Fold().mutex);
      Fold().WriteRepeats();
    });
    return made;
  }();
  return *fold;
}
void WriteToStderr(LogLevel level, std::string_view message) {
  StderrFold& fold = Fold();
  std::lock_guard lock(fold.mutex);
  // Without the any flag, an empty first message at level Log would equal the default fields and
  // be counted instead of written.
  if (fold.any && level == fold.level && message == fold.last) {
    ++fold.repeats;
    return;
  }
  // The lines a, a, a, b come out as a, then "repeated 2 times", then b.
  fold.WriteRepeats();
  fold.any = true;
  fold.level = level;
  fold.last.assign(message);
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
               static_cast<int>(message.size()), message.data());
}
void Notify(LogLevel level, std::string_view message, std::string_view stackTrace) {
  std::vector<std::pair<ListenerId, LogEntryListener>> listeners;
  {
    std::lock_guard lock(SinkMutex());
    if (ListenerTable().entries.empty()) return;
    // Delivery works on this copy: a listener removed meanwhile may still get this entry, and one
    // added meanwhile does not.
    listeners = ListenerTable().entries;
  }
  for (const auto& [id, listener] : listeners) {
    // Caught per listener, so one that throws neither keeps the entry from the later ones nor
    // disturbs the code that logged.
    try {
      listener(level, message, stackTrace);
    } catch (...) {
    }
  }
}
}  // namespace

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Log: return "Log";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Exception: return "Exception";
  }
  // Reached only by a value outside the enumerators.
  return "Log";
}

void Write(LogLevel level, std::string_view message) { Write(level, message, {}); }

void Write(LogLevel level, std::string_view message, std::string_view stackTrace) {
  LogSink sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = Sink();
  }
  if (sink) {
    sink(level, message);
  } else {
    WriteToStderr(level, message);
  }
  Notify(level, message, stackTrace);
}

ListenerId AddListener(LogSink listener) {
  // Wrapping an empty function would make a non-empty listener that throws on every entry, so the
  // emptiness is passed on instead.
  if (!listener) return AddEntryListener({});
  return AddEntryListener(
      [listener = std::move(listener)](LogLevel level, std::string_view message, std::string_view) {
        listener(level, message);
      });
}

ListenerId AddEntryListener(LogEntryListener listener) {
  std::lock_guard lock(SinkMutex());
  const ListenerId id = ListenerTable().next++;
  // An empty listener still uses up an id but is not stored, so removing that id later does
  // nothing.
  if (listener) ListenerTable().entries.emplace_back(id, std::move(listener));
  return id;
}

std::string PlaceText(std::string_view function, std::string_view file, int line) {
  std::string text(function.empty() ? std::string_view("(unknown)") : function);
  text += " (at ";
  text += ProjectFileName(file);
  text += ":";
  text += std::to_string(line);
  text += ")";
  return text;
}

void RemoveListener(ListenerId id) {
  std::lock_guard lock(SinkMutex());
  std::erase_if(ListenerTable().entries, [id](const auto& entry) { return entry.first == id; });
}

std::vector<ListenerId> ListenerIds() {
  std::lock_guard lock(SinkMutex());
  std::vector<ListenerId> ids;
  ids.reserve(ListenerTable().entries.size());
  for (const auto& entry : ListenerTable().entries) ids.push_back(entry.first);
  return ids;
}

LogSink SetSink(LogSink sink) {
  {
    // Pending repeats are written before the switch. Clearing the flag makes the next stderr line
    // appear even if it equals the last one written.
    std::lock_guard lock(Fold().mutex);
    Fold().WriteRepeats();
    Fold().any = false;
  }
  std::lock_guard lock(SinkMutex());
  LogSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace engine::Log
