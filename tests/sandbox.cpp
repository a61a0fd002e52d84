/*
 * Gives each test a new current directory and helpers for files in it; the constructor enters the
 * directory, and the destructor goes back to the old one before it removes it.
 */
#include "sandbox.h"

#include <fstream>
#include <random>
#include <sstream>

namespace moravel {

namespace fs = std::filesystem;

void write_file(const std::string& name, std::string_view contents) {
  std::ofstream(name, std::ios::binary) << contents;
}

std::string read_file(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  EXPECT_TRUE(file) << name << " is missing";
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

std::vector<std::string> read_lines(const std::string& name) {
  std::istringstream contents(read_file(name));
  std::vector<std::string> lines;
  for (std::string line; std::getline(contents, line);) lines.push_back(line);
  return lines;
}

Sandbox::Sandbox() : previous_(fs::current_path()) {
  // create_directory() returns false for a directory that exists already, so a name that is taken
  // leads to another draw and no two tests share a directory.
  do {
    directory_ = fs::temp_directory_path() / ("moravel-" + std::to_string(std::random_device()()));
  } while (!fs::create_directory(directory_));
  fs::current_path(directory_);
}

Sandbox::~Sandbox() {
  fs::current_path(previous_);
  fs::remove_all(directory_);
}

void Sandbox::empty_directory() {
  for (const fs::path& entry : fs::directory_iterator(".")) fs::remove_all(entry);
}

}  // namespace moravel
