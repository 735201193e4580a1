#pragma once

#include <memory>

#include "app/HeadlessSession.h"
#include "support/RepoPaths.h"

namespace test_support {

/// A headless game on the shipped assets with its own settings file in a fresh folder.
struct SessionFixture {
  TempDir dir;
  std::unique_ptr<game::HeadlessSession> session;

  explicit SessionFixture(game::HeadlessSession::Options options = {}) {
    if (options.assetRoot.empty()) options.assetRoot = RepoRoot();
    if (options.settingsPath.empty()) options.settingsPath = dir.Path() / "settings.json";
    session = std::make_unique<game::HeadlessSession>(std::move(options));
  }
  std::filesystem::path SettingsPath() const { return dir.Path() / "settings.json"; }
  game::HeadlessSession& operator*() { return *session; }
  game::HeadlessSession* operator->() { return session.get(); }
};

}  // namespace test_support
