/*
 * Gives each storage test its own temporary root and points the process-wide AppDirs and
 * LocalStore at it. Live stores are closed before and after each test, because a record left open
 * would otherwise carry over.
 */
#pragma once
// A fresh app-private directory per test, removed afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/storage/AppDirs.h"
#include "runtime/storage/LocalStore.h"

class StorageTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Must be a writable array: mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/qh-storage-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    dir_ = root_ / "data";  // not created: the first write makes it
    rt::AppDirs::setDataDir(dir_);
    rt::LocalStore::closeAll();
  }
  void TearDown() override {
    rt::LocalStore::closeAll();
    rt::AppDirs::setDataDir({});
    std::filesystem::remove_all(root_);
  }

  void putFile(const std::string& name, const std::string& bytes) {
    // The folder may not exist yet, and the stream would not create it.
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string fileText(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path root_, dir_;
};
