// The one way to fail: an exception that carries its texts and its exit status to the library's
// boundary, which writes them, closes the files and ends the host process.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace moravel {

struct Failure : std::exception {
  Failure(int status, std::string output_text, std::string error_text)
      : exit_status(status), output(std::move(output_text)), error(std::move(error_text)) {}

  const char* what() const noexcept override { return (error.empty() ? output : error).c_str(); }

  int exit_status;
  std::string output;  // for standard output, without the last line end; empty for nothing
  std::string error;   // for standard error, likewise
};

// A routine has examined its input and refuses to go on.
struct Stop : Failure {
  explicit Stop(std::string text = {}) : Failure(1, {}, std::move(text)) {}

  // A stop whose message belongs on standard output.
  static Stop on_output(std::string text) {
    Stop stop;
    stop.output = std::move(text);
    return stop;
  }

  // The same, under the "STOPPING:" banner.
  static Stop with_banner(std::string_view message) {
    return on_output("\n\n STOPPING:" + std::string(message));
  }
};

// An error that no routine checks: a malformed number, a missing record, a failed write.
struct RuntimeError : Failure {
  static constexpr int status = 2;
  static constexpr const char* prefix = "moravel: ";

  explicit RuntimeError(const std::string& problem) : Failure(status, {}, prefix + problem) {}
};

}  // namespace moravel
