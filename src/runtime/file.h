// A sequential file, read line by line or written record by record through a large buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

enum class ReadStatus { Ok, EndOfFile, Error };

// The outcome of a read, for callers that ask for it.
struct [[nodiscard]] ReadResult {
  ReadStatus status = ReadStatus::Ok;
  std::string problem;  // after a failure: what was wrong, in which file and on which line

  explicit operator bool() const { return status == ReadStatus::Ok; }

  // For callers that have no answer to a failure: raises it as a RuntimeError.
  void require() const;
};

enum class OpenMode {
  Read,           // an existing file, text or binary
  ReplaceText,    // created or emptied; records get the platform's line end
  ReplaceBinary,  // created or emptied
  Keep,           // created when absent, otherwise left as it is
};

// A file that is there but out of reach counts as existing: opening it then fails aloud.
bool file_exists(std::string_view name);

// Reading a file that is not open for reading gives ReadStatus::Error; writing one that is not open
// for writing, or any write that fails, raises a RuntimeError.
class File {
 public:
  File() = default;

  // A console stream. It is never closed, and each record is flushed so as to keep its place among
  // the host's output. Failed writes are ignored, because a windowed host has no console.
  explicit File(std::FILE* console);

  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // Closes the file that is held, if any, and opens the named one.
  [[nodiscard]] bool open(std::string_view name, OpenMode mode);

  // False when output was lost. The file is released either way.
  [[nodiscard]] bool close();

  // The same, with lost output as a RuntimeError.
  void close_or_fail();

  bool is_open() const { return state_ != State::Closed; }
  const std::string& name() const { return name_; }

  // The next line without its line end (LF or CRLF). It is valid until the next read.
  ReadResult read_line(std::string_view& line);

  // Steps back over the line just read, so that the next read returns it again.
  void unread_line();

  ReadResult read_bytes(std::span<std::byte> bytes);
  void rewind();

  // A failed read at the line last read, for a problem that the caller found in it.
  ReadResult bad_line(std::string_view problem) const;

  // Writes the text and a line end. A '\n' within the text starts a further record.
  void write_record(std::string_view text);
  void write_bytes(std::span<const std::byte> bytes);

 private:
  enum class State { Closed, Reading, Writing, Console };

  ReadResult refill();
  void append(std::string_view bytes);
  bool flush();

  State state_ = State::Closed;
  std::FILE* stream_ = nullptr;
  std::string name_;

  // Bytes [next_, end_) are read ahead; when writing, bytes [0, end_) are waiting.
  std::vector<char> buffer_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  std::size_t line_start_ = 0;
  std::int64_t line_number_ = 0;
};

}  // namespace moravel
