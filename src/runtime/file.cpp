#include "runtime/file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>
#include <utility>

#include "runtime/failure.h"

namespace moravel {
namespace {

constexpr std::size_t buffer_size = std::size_t{64} << 10;

// Far beyond any grid row. It keeps a device that never ends a line from using up the memory.
constexpr std::size_t longest_line = std::size_t{1} << 30;

const char* mode_text(OpenMode mode) {
  switch (mode) {
    case OpenMode::ReplaceText:
      return "w";
    case OpenMode::ReplaceBinary:
      return "wb";
    case OpenMode::Keep:
      return "a";
    case OpenMode::Read:
      break;
  }
  return "rb";
}

// Whether the system has given the file the place of a standard stream that is closed.
bool is_in_place_of_console(std::FILE* stream) {
#ifdef _WIN32
  // A handle can be closed behind the back of the descriptor that holds it, and is then used again.
  const auto handle = [](std::FILE* of) { return _get_osfhandle(fileno(of)); };
  if (handle(stream) == handle(stdout) || handle(stream) == handle(stderr)) return true;
#endif
  return fileno(stream) <= STDERR_FILENO;
}

// The same file, where console text cannot reach it; null if there is no such place. Each place
// that will not do is held until one is found, and is then left closed as it was.
std::FILE* apart_from_console(std::FILE* stream, const char* mode) {
  if (stream == nullptr || !is_in_place_of_console(stream)) return stream;
  const int descriptor = dup(fileno(stream));
  std::FILE* copy = descriptor < 0 ? nullptr : fdopen(descriptor, mode);
  if (descriptor >= 0 && copy == nullptr) close(descriptor);
  copy = apart_from_console(copy, mode);
  std::fclose(stream);
  return copy;
}

RuntimeError lost_output(const std::string& name) {
  return RuntimeError(name + ": the file could not be written in full");
}

}  // namespace

void ReadResult::require() const {
  if (!*this) throw RuntimeError(problem);
}

// Not through <filesystem>, which on Windows decodes a name differently from fopen; nor by opening
// the file, which would disturb a pipe.
bool file_exists(std::string_view name) {
  const std::string path(name);
  if (access(path.c_str(), F_OK) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR && errno != EINVAL && errno != ENAMETOOLONG;
}

File::File(std::FILE* console) : state_(State::Console), stream_(console), name_("the console") {}

File::~File() { std::ignore = close(); }

bool File::open(std::string_view name, OpenMode mode) {
  if (state_ == State::Console || !close()) return false;
  name_ = name;
  buffer_.resize(buffer_size);
  stream_ = apart_from_console(std::fopen(name_.c_str(), mode_text(mode)), mode_text(mode));
  if (stream_ == nullptr) return false;
  std::setvbuf(stream_, nullptr, _IONBF, 0);
  state_ = mode == OpenMode::Read ? State::Reading : State::Writing;
  return true;
}

bool File::close() {
  if (state_ == State::Closed || state_ == State::Console) return true;
  const bool flushed = state_ != State::Writing || flush();
  const bool closed = std::fclose(stream_) == 0;
  state_ = State::Closed;
  stream_ = nullptr;
  buffer_ = std::vector<char>();
  next_ = end_ = line_start_ = 0;
  line_number_ = 0;
  return flushed && closed;
}

void File::close_or_fail() {
  if (!close()) throw lost_output(name_);
}

// Moves what is unread to the front of the buffer and reads on behind it.
ReadResult File::refill() {
  if (state_ != State::Reading) return {ReadStatus::Error, "a file is not open for reading"};
  std::memmove(buffer_.data(), buffer_.data() + next_, end_ - next_);
  end_ -= next_;
  next_ = line_start_ = 0;
  if (end_ == buffer_.size()) {
    if (end_ >= longest_line) return bad_line("the next line never ends");
    buffer_.resize(2 * end_);
  }
  const std::size_t count = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, stream_);
  end_ += count;
  if (count > 0) return {};
  if (std::ferror(stream_) != 0) return {ReadStatus::Error, name_ + ": the file cannot be read"};
  return {ReadStatus::EndOfFile,
          name_ + ", line " + std::to_string(line_number_ + 1) + ": unexpected end of the file"};
}

ReadResult File::read_line(std::string_view& line) {
  const auto unread = [this] {
    return state_ == State::Reading ? std::string_view(buffer_.data() + next_, end_ - next_) : "";
  };
  std::size_t length = 0;
  while ((length = unread().find('\n')) == std::string_view::npos) {
    ReadResult more = refill();
    if (more.status == ReadStatus::EndOfFile && !unread().empty()) break;  // no last line end
    if (!more) return more;
  }
  line = unread().substr(0, length);
  line_start_ = next_;
  next_ = std::min(next_ + line.size() + 1, end_);
  ++line_number_;
  if (line.ends_with('\r')) line.remove_suffix(1);
  return {};
}

void File::unread_line() {
  if (next_ == line_start_) return;
  next_ = line_start_;
  --line_number_;
}

ReadResult File::read_bytes(std::span<std::byte> bytes) {
  while (!bytes.empty()) {
    if (state_ != State::Reading || next_ == end_) {
      ReadResult more = refill();
      if (more.status == ReadStatus::EndOfFile) more.problem = name_ + ": the file is cut short";
      if (!more) return more;
    }
    const std::size_t count = std::min(bytes.size(), end_ - next_);
    std::memcpy(bytes.data(), buffer_.data() + next_, count);
    line_start_ = next_ += count;
    bytes = bytes.subspan(count);
  }
  return {};
}

void File::rewind() {
  if (state_ != State::Reading || std::fseek(stream_, 0, SEEK_SET) != 0) {
    throw RuntimeError(name_ + ": the file cannot be rewound");
  }
  next_ = end_ = line_start_ = 0;
  line_number_ = 0;
}

ReadResult File::bad_line(std::string_view problem) const {
  return {ReadStatus::Error,
          name_ + ", line " + std::to_string(line_number_) + ": " + std::string(problem)};
}

void File::write_record(std::string_view text) {
  append(text);
  append("\n");
  if (state_ == State::Console) std::fflush(stream_);
}

void File::write_bytes(std::span<const std::byte> bytes) {
  append({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void File::append(std::string_view bytes) {
  if (state_ == State::Console) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stream_);
    return;
  }
  if (state_ != State::Writing) {
    throw RuntimeError((name_.empty() ? "a file" : name_) + " is not open for writing");
  }
  while (!bytes.empty()) {
    if (end_ == buffer_.size() && !flush()) throw lost_output(name_);
    const std::size_t count = bytes.copy(buffer_.data() + end_, buffer_.size() - end_);
    end_ += count;
    bytes.remove_prefix(count);
  }
}

bool File::flush() {
  const std::size_t waiting = std::exchange(end_, 0);
  return std::fwrite(buffer_.data(), 1, waiting, stream_) == waiting;
}

}  // namespace moravel
