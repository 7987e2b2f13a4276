/*
 * Base fixture for tests that need real files: it makes a randomly named folder before each test,
 * deletes it afterwards, and reads and writes whole files as raw bytes.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// A fresh folder per test, removed afterwards, so no test touches real files.
class TempDirTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::random_device seed;
    Dir = std::filesystem::temp_directory_path() / ("volmerix-settings-" + std::to_string(seed()) + "-" +
                                                     std::to_string(seed()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    // The error_code overload does not throw, so a folder that cannot be deleted does not fail the
    // test.
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }

  std::string PathOf(const std::string& name) const { return (Dir / name).string(); }

  static void WriteBytes(const std::string& path, const std::string& bytes) {
    // Binary mode prevents line end translation; the stream closes on return, so the bytes can be
    // read back at once.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path Dir;
};
