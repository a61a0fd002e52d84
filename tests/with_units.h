// A test's own unit table, with a console that it can read.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/failure.h"
#include "sandbox.h"
#include "tracking/job.h"

namespace moravel {

class WithUnits : public Sandbox {
 protected:
  // A file that holds the text, open for reading.
  File& input(std::string_view contents) {
    write_file("input.txt", contents);
    return units.open(input_unit, "input.txt", OpenMode::Read);
  }

  // What `write` puts into a file.
  template <class Write>
  std::string written(Write write) {
    File& file = units.open(input_unit + 1, "output.txt", OpenMode::ReplaceBinary);
    write(file);
    file.close_or_fail();
    return read_file("output.txt");
  }

  // What has gone to each stream since the last call.
  std::string standard_output() { return output_.take(); }
  std::string standard_error() { return error_.take(); }

  static constexpr int input_unit = 50;

 private:
  struct Console {
    std::string take() {
      std::string text(std::ftell(stream.get()), ' ');
      std::rewind(stream.get());
      text.resize(std::fread(text.data(), 1, text.size(), stream.get()));
      std::rewind(stream.get());
      return text;
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream{std::tmpfile(), std::fclose};
  };

  Console output_;
  Console error_;

 protected:
  LibraryState library{UnitTable(output_.stream.get(), error_.stream.get())};
  UnitTable& units = library.units;
};

// How the call fails, as "status|standard output|standard error"; "returned" if it does not.
template <class Call>
std::string failure_of(Call call) {
  try {
    call();
  } catch (const Failure& failure) {
    return std::to_string(failure.exit_status) + "|" + failure.output + "|" + failure.error;
  }
  return "returned";
}

}  // namespace moravel
