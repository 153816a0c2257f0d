#pragma once
// A fresh folder of its own under the system temp folder (mkdtemp), removed with everything in
// it when the scope ends. Unique per instance, so two builds running their tests at once never
// share one.
//
//   support::TempDir dir;
//   dir.Write("ScriptableObjects/KeywordData/fire.json", R"({"keyword":"fire"})");
//   engine::AssetDatabase db(dir.Path());

#include <filesystem>
#include <string_view>

namespace support {

class TempDir {
 public:
  // Throws std::runtime_error when the folder cannot be made.
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  // Writes the bytes as given to Path()/relativePath (replacing a file there), creating the
  // parent folders; returns the full path. Throws std::invalid_argument for an absolute path and
  // std::runtime_error when the file cannot be written.
  std::filesystem::path Write(const std::filesystem::path& relativePath, std::string_view text) const;

 private:
  std::filesystem::path _path;
};

}  // namespace support
