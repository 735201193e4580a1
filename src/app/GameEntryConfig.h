#pragma once

#include <string>
#include <vector>

namespace game {

/// The values set on the game's entry object, shipped as
/// Assets/GameMain/Configs/GameEntry.json.
struct GameEntryConfig {
  int MaxHeartNum = 5;
  int OneHeartRecoverTime = 1800;
  int TestLevelNum = 0;
  std::string LevelData = "LevelData";  ///< level asset name (AssetUtility::GetLevelAsset)
  std::string CustomerConfigs = "CustomerConfigs";  ///< level asset name of the passenger looks
  std::string DeviceModelConfig = "Assets/GameMain/Configs/DeviceModelConfig.json";
  std::string DefaultDictionary = "Assets/GameMain/Localization/BuiltinDictionary.xml";
};

/// Reads the entry config; every problem is added to problems and the default kept.
GameEntryConfig ReadGameEntryConfig(const std::string& jsonText,
                                    std::vector<std::string>& problems);

}  // namespace game
