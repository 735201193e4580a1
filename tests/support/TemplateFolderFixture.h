#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "support/RepoPaths.h"

namespace test_support {

/// What the hooks of a test's recording logic saw, in order: "Show -1 7", "Pause 2", …
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

/// The int a hook's user data holds, as text; "-" when it holds none.
inline std::string Data(const platform::UserData& userData) {
  const int* value = platform::Unbox<int>(userData.get());
  return value ? std::to_string(*value) : "-";
}

/// A world and an asset loader over a fresh folder of object templates, for the tests of
/// the managers that instantiate them. The recorded events start empty and the log is
/// captured off the console. The manager under test is a member of the derived fixture,
/// so it goes before the world, the loader and the captured log.
class TemplateFolderFixture : public testing::Test {
 protected:
  TemplateFolderFixture() : m_Loader(m_Dir.Path()) {
    Events().clear();
    platform::Log::SetConsoleEnabled(false);
    m_Loader.RegisterDefaultImporters(m_Registry);
  }
  ~TemplateFolderFixture() override { platform::Log::SetConsoleEnabled(true); }

  void Write(const std::string& name, const std::string& text) {
    WriteFile(m_Dir.Path() / name, text);
  }
  /// The recorded events that start with prefix.
  static std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& event : Events())
      if (event.rfind(prefix, 0) == 0) out.push_back(event);
    return out;
  }

  TempDir m_Dir;
  platform::ComponentRegistry m_Registry;
  platform::World m_World;
  platform::AssetLoader m_Loader;
  platform::CapturingLogSink m_Log;
  std::uint64_t m_Frame = 0;
};

}  // namespace test_support
