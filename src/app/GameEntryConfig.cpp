/*
 * Turns the entry JSON into a GameEntryConfig that starts from the struct's defaults, replacing a
 * field only when its value passes the check, so one bad entry costs only itself.
 */
#include "app/GameEntryConfig.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace game {

GameEntryConfig ReadGameEntryConfig(const std::string& jsonText,
                                    std::vector<std::string>& problems) {
  GameEntryConfig config;
  // With exceptions switched off, broken text, including the "" of a failed load, gives a
  // discarded value instead of a throw.
  const auto document = nlohmann::json::parse(std::string_view(jsonText), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    problems.push_back("GameEntry config: not a JSON object");
    return config;
  }
  auto readInt = [&](const char* key, int& field, int minimum) {
    if (!document.contains(key)) return;
    // Indexing a const document needs an existing key, hence the contains check first.
    const auto& value = document[key];
    // The type is tested before get, which throws on a text. Reading as long long lets 3000000000
    // be refused before it is narrowed to int.
    if (!value.is_number_integer() || value.get<long long>() < minimum ||
        value.get<long long>() > 1000000) {
      problems.push_back(std::string("GameEntry config: '") + key +
                         "' must be a whole number of at least " + std::to_string(minimum));
      return;
    }
    field = value.get<int>();
  };
  auto readText = [&](const char* key, std::string& field) {
    if (!document.contains(key)) return;
    if (!document[key].is_string() || document[key].get<std::string>().empty()) {
      problems.push_back(std::string("GameEntry config: '") + key + "' must be a non-empty text");
      return;
    }
    field = document[key].get<std::string>();
  };
  readInt("MaxHeartNum", config.MaxHeartNum, 1);
  readInt("OneHeartRecoverTime", config.OneHeartRecoverTime, 1);
  readInt("TestLevelNum", config.TestLevelNum, -1000000);
  readText("LevelData", config.LevelData);
  readText("CustomerConfigs", config.CustomerConfigs);
  readText("DeviceModelConfig", config.DeviceModelConfig);
  readText("DefaultDictionary", config.DefaultDictionary);
  return config;
}

}  // namespace game
