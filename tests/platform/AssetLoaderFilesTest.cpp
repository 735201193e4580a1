// What the asset loader makes of files that are no honest asset: folders, pipes, files
// too large, files that fail part way, templates nested past the limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/FileRead.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Template.h"
#include "support/RepoPaths.h"

using namespace platform;

namespace {

/// A template of nodes nested levels deep.
std::string NestedTemplate(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

struct Outcome {
  LoadResourceStatus status = LoadResourceStatus::Success;
  std::string error;
  bool loaded = false;
};

Outcome Load(AssetLoader& loader, const std::string& name) {
  Outcome outcome;
  outcome.loaded = loader.LoadNow(name, &outcome.status, &outcome.error) != nullptr;
  return outcome;
}

}  // namespace

TEST(AssetLoaderFiles, WhatIsNoReadableAssetOfFittingSizeIsAnErrorNeverAnEmptyAsset) {
  test_support::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Folder.txt");
  ASSERT_EQ(::mkfifo((dir.Path() / "Pipe.txt").c_str(), 0600), 0);
  // Sparse: the size is there without the bytes.
  test_support::WriteFile(dir.Path() / "Huge.bin", "");
  std::filesystem::resize_file(dir.Path() / "Huge.bin", kMaxAssetBytes + 1);
  test_support::WriteFile(dir.Path() / "Limit.txt", std::string(64, 'x'));
  test_support::WriteFile(dir.Path() / "Deep.template.json", NestedTemplate(15000));
  test_support::WriteFile(dir.Path() / "Fine.txt", "fine");

  ComponentRegistry registry;
  AssetLoader loader(dir.Path());
  loader.RegisterDefaultImporters(registry);
  // /proc reports its files as empty: the one stops in its first read, the other has more
  // bytes than its size told.
  AssetLoader proc("/proc/self");
  proc.SetMaxAssetBytes(16);

  struct Case {
    AssetLoader* loader;
    std::string name;
    LoadResourceStatus status;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {&loader, "Folder.txt", LoadResourceStatus::NotExist, "is a folder, not a file"},
      {&loader, "Pipe.txt", LoadResourceStatus::NotExist, "is a named pipe, not a file"},
      {&loader, "Missing.txt", LoadResourceStatus::NotExist, "does not exist"},
      {&loader, "Huge.bin", LoadResourceStatus::AssetError,
       "is too large: " + std::to_string(kMaxAssetBytes + 1) + " bytes, more than the " +
           std::to_string(kMaxAssetBytes) + " bytes"},
      {&loader, "Deep.template.json", LoadResourceStatus::AssetError,
       "'Deep.template.json' is broken: the JSON nests deeper than " +
           std::to_string(kMaxTemplateJsonDepth) + " levels"},
      {&proc, "mem", LoadResourceStatus::AssetError, "could not be read to its end"},
      {&proc, "status", LoadResourceStatus::AssetError, "is too large: over 16 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Load(*c.loader, c.name);
    EXPECT_FALSE(outcome.loaded);
    EXPECT_EQ(outcome.status, c.status) << ToString(outcome.status);
    EXPECT_NE(outcome.error.find(c.fragment), std::string::npos) << outcome.error;
  }

  // A lowered limit is checked against the file's size before its bytes are read.
  loader.SetMaxAssetBytes(63);
  EXPECT_EQ(Load(loader, "Limit.txt").status, LoadResourceStatus::AssetError);
  loader.SetMaxAssetBytes(64);
  EXPECT_TRUE(Load(loader, "Limit.txt").loaded);
  EXPECT_TRUE(Load(loader, "Fine.txt").loaded);
}

// The bytes come back whole and unchanged whatever the size: empty, smaller and larger than
// one block of reading, and a /proc file whose size is told as nothing.
TEST(AssetLoaderFiles, ReadsEveryByteOfFilesOfAnySize) {
  test_support::TempDir dir;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536},
                                 std::size_t{65537}, std::size_t{300001}}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) % 251);
    const auto path = dir.Path() / ("File" + std::to_string(size) + ".bin");
    test_support::WriteFile(path, bytes);
    const FileRead read = ReadRegularFile(path, size);
    ASSERT_EQ(read.status, FileRead::Status::Read) << read.error;
    EXPECT_TRUE(read.bytes == bytes);
  }
  const FileRead status = ReadRegularFile("/proc/self/status", 1 << 20);
  ASSERT_EQ(status.status, FileRead::Status::Read) << status.error;
  EXPECT_EQ(status.bytes.rfind("Name:", 0), 0u) << status.bytes.substr(0, 40);
  EXPECT_EQ(status.bytes.find('\0'), std::string::npos) << "no room left over at the end";
}
