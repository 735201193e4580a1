// Runs the game headless from launch to the main menu and says how it went: a check that
// the game starts on a set of assets (the flow tests run it on damaged ones). The menu is
// reached once its form is open, not when the menu procedure merely runs.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AssetSearch.h"
#include "app/GameApp.h"
#include "game/flow/ProcedureChangeScene.h"
#include "platform/core/Log.h"
#include "platform/core/Version.h"
#include "platform/framework/settings/JsonSettingsStore.h"
#include "platform/framework/sound/HeadlessAudioDevice.h"

// NOLINTNEXTLINE(bugprone-exception-escape): an unexpected exception ends the program
int main(int argc, char** argv) {
  CLI::App cli{"Seat Shuffle (headless)"};
  cli.set_version_flag("--version", std::string("seatshuffle-headless ") + platform::kGameVersion);
  std::string assets;
  std::string settings =
      platform::DefaultSettingsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")).string();
  cli.add_option("--assets", assets,
                 "folder that holds Assets/ (default: looked for as the desktop program does)");
  cli.add_option("--settings", settings, "the settings file");
  CLI11_PARSE(cli, argc, argv);

  if (assets.empty()) {
    const game::AssetRootFound found = game::FindAssetRoot(game::AssetSearchOfThisProgram());
    if (!found.root) {
      std::fprintf(stderr, "%s\n", game::NoAssetsMessage(found.tried).c_str());
      return 1;
    }
    assets = found.root->string();
  }
  game::GameAppOptions options;
  options.assetRoot = assets;
  options.settingsPath = settings;
  options.audioDevice = std::make_unique<platform::HeadlessAudioDevice>();
  game::GameApp app(std::move(options));
  constexpr float kFrame = 1.0f / 60.0f;
  for (int frame = 0; frame < 600; ++frame) {
    app.Tick(kFrame);
    const auto* menu =
        dynamic_cast<const game::ProcedureMain*>(app.Framework().Procedure().CurrentProcedure());
    if (menu && menu->IsMenuFormOpen()) {
      std::printf("Seat Shuffle reached the main menu headless after %d frames (settings: %s).\n",
                  frame + 1, settings.c_str());
      std::printf("This run only shows that the game starts; ./play opens it in a window.\n");
      return 0;
    }
    const std::string error = app.BlockingLoadError();
    if (!error.empty()) {
      std::fprintf(stderr, "Seat Shuffle could not start: %s\n", error.c_str());
      return 1;
    }
  }
  std::string stuckIn(app.CurrentProcedureName());
  if (app.Framework().Procedure().IsCurrent<game::ProcedureMain>())
    stuckIn += ", whose menu form never opened";
  std::fprintf(stderr, "Seat Shuffle did not reach the main menu (stuck in %s).\n",
               stuckIn.c_str());
  return 1;
}
