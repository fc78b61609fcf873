#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file a run writes for whoever asked for it (a recording, a state dump, a screenshot). Every
// write, the flush and the close are checked, so a full disk or a bad path is reported instead of
// leaving a cut file behind a run that says it succeeded. After the first failure it writes nothing.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates or empties the file; false with the reason in Error(). A FIFO that nothing reads is refused
  // at once instead of waiting for a reader.
  bool Open(const std::filesystem::path& path);
  // Kept in a buffer and written in large pieces.
  void Write(std::string_view text);
  // Writes what is buffered and closes; false when any step since Open failed.
  bool Close();

  bool IsOpen() const { return fd_ >= 0; }
  bool Failed() const { return !error_.empty(); }
  // What failed, naming the file; empty while all went well.
  const std::string& Error() const { return error_; }

  // Why the path cannot be opened as an output, empty when it looks as if it can: checked before a run
  // touches anything, so that a bad path is refused first. Nothing is created.
  static std::string Problem(const std::filesystem::path& path);

  // The whole file at once; false with the reason in error.
  static bool WriteWhole(const std::filesystem::path& path, std::string_view contents, std::string& error);

 private:
  void Flush();
  void Fail(const std::string& what);

  int fd_ = -1;
  std::string path_;
  std::string buffer_;
  std::string error_;
};

}  // namespace engine
