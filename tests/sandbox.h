// A test's own current directory.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

void write_file(const std::string& name, std::string_view contents);
std::string read_file(const std::string& name);
std::vector<std::string> read_lines(const std::string& name);

// Runs each test in an empty directory, which is removed afterwards.
class Sandbox : public testing::Test {
 protected:
  Sandbox();
  ~Sandbox() override;

  // Removes all files, between the rows of a table.
  static void empty_directory();

 private:
  std::filesystem::path previous_;
  std::filesystem::path directory_;
};

}  // namespace moravel
