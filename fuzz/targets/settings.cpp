// The settings store's file reader: any bytes as the player's settings file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/framework/settings/JsonSettingsStore.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  // A folder of its own, emptied for every input: the store keeps a corrupt file aside
  // next to it, and every input starts alike.
  const std::filesystem::path folder = fuzz::ScratchDir() / "settings";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / "settings.json";
  fuzz::WriteFileOrDie(path, fuzz::AsText(data, size));

  platform::JsonSettingsStore store(path);
  (void)store.Load();
  // The game's reads of each kind, keys of each kind and a key of the wrong kind.
  (void)store.GetInt("Setting.Coin", 0);
  (void)store.GetInt("Setting.CurrentLevelNum", 1);
  (void)store.GetBool("Setting.SoundMuted", false);
  (void)store.GetFloat("Setting.MusicVolume", 0.3f);
  (void)store.GetString("Setting.NextHeartTime");
  (void)store.GetString("Setting.Language");
  (void)store.GetInt("Setting.Language", 7);
  (void)store.HasSetting("Setting.Heart");
  return 0;
}
