/*
 * Turns two built-in texts into usable data: a JSON device table becomes a DeviceModelConfig that
 * answers quality lookups, and XML dictionary text becomes strings in the localization facility.
 * The component passes its stored dictionary text to ParseData, with the asset name as user data;
 * ParseDictionary reads text of that format and unwraps such a name for its depth warning.
 * Malformed input is reported through a problem text, or through a warning and a false result. The
 * localization language has to be set before a dictionary is parsed, because it decides which
 * entries are added.
 */
#include "game/flow/BuiltinDataComponent.h"

#include <nlohmann/json.hpp>
#include <rapidxml/rapidxml.hpp>
#include <string_view>

#include "game/entry/GameEntry.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Log.h"
#include "platform/framework/localization/Localization.h"
#include "platform/framework/localization/XmlNesting.h"

namespace game {

QualityLevelType DeviceModelConfig::GetDefaultQualityLevel(const std::string& modelName) const {
  for (const auto& model : m_DeviceModels)
    if (model.m_ModelName == modelName) return model.m_QualityLevel;
  return QualityLevelType::Fastest;
}

DeviceModelConfig ReadDeviceModelConfig(const std::string& jsonText, std::string& problem) {
  // A name's position here is its QualityLevelType value, so the order must follow the enum:
  // "Good" is found at 3 and cast to QualityLevelType::Good.
  static const char* kNames[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
  // The false turns parse exceptions off: broken JSON comes back as a discarded value, which the
  // next test catches before any member is looked up.
  const auto document = nlohmann::json::parse(std::string_view(jsonText), nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains("deviceModels") ||
      !document["deviceModels"].is_array()) {
    problem = "a device table is {\"deviceModels\": [...]}";
    return {};
  }
  // Filled locally, so one bad entry rejects the whole table: the early returns give back an empty
  // config, not a half-filled one.
  std::vector<DeviceModel> models;
  for (std::size_t i = 0; i < document["deviceModels"].size(); ++i) {
    const auto& entry = document["deviceModels"][i];
    const std::string where = "deviceModels[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("modelName") || !entry["modelName"].is_string()) {
      problem = where + ": needs a text 'modelName'";
      return {};
    }
    DeviceModel model;
    model.m_ModelName = entry["modelName"].get<std::string>();
    // The device name is optional; a missing or non-text one leaves it empty without a problem.
    if (entry.contains("deviceName") && entry["deviceName"].is_string())
      model.m_DeviceName = entry["deviceName"].get<std::string>();
    // A missing field becomes a JSON null, which is neither number nor text, so level stays -1 and
    // the range test rejects the entry.
    const auto& quality = entry.contains("qualityLevel") ? entry["qualityLevel"] : nlohmann::json();
    int level = -1;
    if (quality.is_number_integer()) level = quality.get<int>();
    if (quality.is_string())
      for (int q = 0; q < 6; ++q)
        if (quality.get<std::string>() == kNames[q]) level = q;
    if (level < 0 || level > 5) {
      problem =
          where + ": 'qualityLevel' must be Fastest, Fast, Simple, Good, Beautiful or Fantastic";
      return {};
    }
    model.m_QualityLevel = static_cast<QualityLevelType>(level);
    models.push_back(std::move(model));
  }
  // On success problem keeps whatever it held, so a caller that tests it must pass it in empty.
  return DeviceModelConfig(std::move(models));
}

void BuiltinDataComponent::InitDefaultDictionary() {
  if (m_DefaultDictionary.empty()) {
    platform::Log::Info("Default dictionary can not be found or empty.");
    return;
  }
  // Stays null when no asset name was given; ParseDictionary then writes "the text" where the name
  // would stand.
  platform::UserData source;
  if (!m_DefaultDictionaryAssetName.empty())
    source = std::make_shared<DictionarySource>(m_DefaultDictionaryAssetName);
  if (!GameEntry::Localization().ParseData(m_DefaultDictionary, source))
    platform::Log::Warning("Parse default dictionary failure.");
}

bool XmlLocalizationHelper::ParseDictionary(platform::Localization& localization,
                                            const std::string& text,
                                            const platform::UserData& userData) {
  const std::string current(platform::ToName(localization.Language()));
  // rapidxml parses by recursion, a call an element level: check the depth first.
  if (platform::XmlNestsDeeperThan(text, platform::kMaxXmlDepth)) {
    const auto* source = dynamic_cast<const DictionarySource*>(userData.get());
    const std::string document = source ? "dictionary '" + source->AssetName() + "'" : "the text";
    platform::Log::Warning("Can not parse dictionary '{0}' with exception '{1}'.",
                           platform::Excerpt(text),
                           document + " nests its elements deeper than " +
                               std::to_string(platform::kMaxXmlDepth) + " levels");
    return false;
  }
  // rapidxml parses in place: it writes into a zero-terminated buffer, and its names and values
  // point there. The const text therefore needs a copy that outlives the document.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  try {
    rapidxml::xml_document<> document;
    document.parse<0>(buffer.data());
    const auto* root = document.first_node("Dictionaries");
    if (!root) throw std::runtime_error("the root element 'Dictionaries' is missing");
    for (auto* dictionary = root->first_node(); dictionary;
         dictionary = dictionary->next_sibling()) {
      if (std::string_view(dictionary->name(), dictionary->name_size()) != "Dictionary") continue;
      const auto* language = dictionary->first_attribute("Language");
      if (!language) throw std::runtime_error("a 'Dictionary' has no 'Language' attribute");
      // Other languages are skipped, so a document without the current one adds nothing and still
      // returns true.
      if (std::string_view(language->value(), language->value_size()) != current) continue;
      for (auto* entry = dictionary->first_node(); entry; entry = entry->next_sibling()) {
        if (std::string_view(entry->name(), entry->name_size()) != "String") continue;
        const auto* key = entry->first_attribute("Key");
        const auto* value = entry->first_attribute("Value");
        if (!key || !value)
          throw std::runtime_error("a 'String' needs the attributes 'Key' and 'Value'");
        const std::string keyText(key->value(), key->value_size());
        // The first refused key ends the parse. Nothing here takes back strings added before it,
        // so a false result can leave part of the dictionary in place.
        if (!localization.AddRawString(keyText,
                                       std::string_view(value->value(), value->value_size()))) {
          platform::Log::Warning(
              "Can not add raw string with key '{0}' which may be invalid or duplicate.",
              platform::Excerpt(keyText));
          return false;
        }
      }
    }
  } catch (const std::exception& e) {  // rapidxml::parse_error derives from it
    platform::Log::Warning("Can not parse dictionary '{0}' with exception '{1}'.",
                           platform::Excerpt(text), e.what());
    return false;
  }
  return true;
}

}  // namespace game
