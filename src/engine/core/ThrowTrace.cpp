#include "engine/core/ThrowTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {

constexpr int MAX_FRAMES = 48;
constexpr int KEPT_THROWS = 8;

struct ThrowRecord {
  const void* object = nullptr;  // the thrown object, as the runtime holds it
  int depth = 0;
  std::array<void*, MAX_FRAMES> frames{};
};

struct ThreadThrows {
  std::array<ThrowRecord, KEPT_THROWS> records{};
  int next = 0;
};

ThreadThrows& Throws() {
  thread_local ThreadThrows throws;
  return throws;
}

void Record(const void* object) {
  ThreadThrows& throws = Throws();
  ThrowRecord& record = throws.records[static_cast<size_t>(throws.next)];
  throws.next = (throws.next + 1) % KEPT_THROWS;
  record.object = object;
  record.depth = ::backtrace(record.frames.data(), MAX_FRAMES);
}

}  // namespace

std::string StackTraceOf(const std::exception& caught) {
  // The runtime throws the most derived object; a handler may hold a base part of it.
  const void* object = dynamic_cast<const void*>(&caught);
  const ThreadThrows& throws = Throws();
  for (int back = 1; back <= KEPT_THROWS; ++back) {
    const ThrowRecord& record = throws.records[static_cast<size_t>((throws.next - back + KEPT_THROWS) % KEPT_THROWS)];
    if (record.object != object || record.depth <= 1) continue;
    // Frame 0 is the throw hook itself.
    char** names = ::backtrace_symbols(record.frames.data() + 1, record.depth - 1);
    std::string text;
    for (int i = 0; i < record.depth - 1; ++i) {
      if (!text.empty()) text += '\n';
      text += names != nullptr ? names[i] : "?";
    }
    std::free(names);
    return text;
  }
  return {};
}

}  // namespace engine

// The runtime's throw entry: the stack is recorded, then the runtime's own entry throws.
extern "C" void __cxxabiv1::__cxa_throw(void* object, std::type_info* type, void(_GLIBCXX_CDTOR_CALLABI* destroy)(void*)) {
  using ThrowEntry = void (*)(void*, std::type_info*, void(_GLIBCXX_CDTOR_CALLABI*)(void*));
  static const ThrowEntry runtime = reinterpret_cast<ThrowEntry>(::dlsym(RTLD_NEXT, "__cxa_throw"));
  if (runtime == nullptr) std::abort();
  engine::Record(object);
  runtime(object, type, destroy);
  __builtin_unreachable();
}
