/*
 * Appends one line of JSON per Write call to a file opened once in the constructor; without an
 * open file, Write does nothing.
 */
#include "devserver/RequestJournal.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace devserver {

// Append mode keeps the lines of earlier runs.
RequestJournal::RequestJournal(const std::string& path) {
  if (path.empty()) return;
  _file = std::fopen(path.c_str(), "a");
  if (_file == nullptr) {
    engine::Log::Error("[DevServer] 요청 기록 파일을 열 수 없습니다: " + path + " (" + std::strerror(errno) + ")");
  }
}

RequestJournal::~RequestJournal() {
  if (_file != nullptr) std::fclose(_file);
}

void RequestJournal::Write(std::string_view path, int status, std::optional<int32_t> code) {
  if (_file == nullptr) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  // The path comes from the network: written through the JSON writer (invalid UTF-8 replaced).
  line["path"] = std::string(path);
  line["status"] = status;
  line["code"] = code ? nlohmann::ordered_json(*code) : nlohmann::ordered_json(nullptr);
  // An indent of -1 puts the object on one line, and line breaks inside the path are escaped, so
  // each record stays one line.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  // Held over write and flush, so lines from concurrent calls cannot mix.
  std::lock_guard lock(_mutex);
  std::fwrite(text.data(), 1, text.size(), _file);
  std::fflush(_file);
}

}  // namespace devserver
