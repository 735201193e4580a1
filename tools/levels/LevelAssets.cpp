/*
 * Reads the level catalogue, customer looks, data tables and entity templates under a root folder
 * into one LevelAssets. The bus part loads first and the catalogue is added to it. Entity rows
 * name the templates, and the transforms in those templates give queue slots and seat areas for
 * the geometry of each layout. Loading carries on past bad input: unreadable files and bad rows
 * are recorded as problems, while template trouble is recorded as notes and leaves the affected
 * geometry on its fallback.
 */
#include "levels/LevelAssets.h"

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "game/data/AssetUtility.h"
#include "game/data/DataTableRows.h"
#include "game/records/LevelDataReader.h"
#include "platform/framework/datatable/DataRowParsing.h"
#include "platform/framework/datatable/TextLines.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace game::levels {
namespace {

// Where the level builder shows the passenger queues (the panel: kSeatPanelPosition).
const platform::Vec3 kControllerPosition{0.0f, 0.0f, 0.0f};
// Id of the Entity row that names the queue template. The note in LoadBusAssets spells this number
// out in its text, so the two have to change together.
constexpr int kControllerEntityRow = 15;

// Table rows by Id; a bad line is a problem and is skipped.
template <typename Row>
std::map<int, Row> ReadRows(const std::string& text, const std::string& table,
                            std::vector<std::string>& problems) {
  std::map<int, Row> rows;
  platform::ForEachDataLine(text, [&](int lineNumber, std::string_view line) {
    Row row;
    try {
      row.ParseDataRow(line);
    } catch (const platform::DataRowError& error) {
      problems.push_back(fmt::format("DataTable: '{}' line {} column {}: {}", table, lineNumber,
                                     error.Column(), error.what()));
      return true;
    }
    // emplace leaves an existing entry alone, so when an Id repeats the first row is kept and the
    // later one is only reported.
    if (!rows.emplace(row.Id(), row).second)
      problems.push_back(
          fmt::format("DataTable: '{}' line {}: Id {} appears twice", table, lineNumber, row.Id()));
    return true;
  });
  return rows;
}

// The template's node tree with its transforms only: components and layers are the
// engine's business and play no part in where things stand.
void StripToTransforms(nlohmann::json& node) {
  // Erasing by key throws on a JSON value that is not an object, so such nodes are left as they
  // are. Erasing a key that an object lacks does nothing.
  if (!node.is_object()) return;
  node.erase("components");
  node.erase("layer");
  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (auto& child : *children) StripToTransforms(child);
  }
}

// Returns null with error filled in when the file cannot be read, is not JSON or is refused by the
// template reader. On success error keeps whatever the caller put there, so test the pointer and
// not the text.
std::unique_ptr<platform::GameObject> ReadTemplateTree(const std::filesystem::path& path,
                                                       std::string& error) {
  const std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    error = fmt::format("cannot read '{}'", path.string());
    return nullptr;
  }
  // The last argument turns parse exceptions off; bad text comes back as a discarded value, tested
  // next.
  nlohmann::json node = nlohmann::json::parse(*text, nullptr, false);
  if (node.is_discarded()) {
    error = fmt::format("'{}' is not valid JSON", path.string());
    return nullptr;
  }
  StripToTransforms(node);
  // An empty registry is enough here because the component lists have just been stripped from the
  // tree.
  static const platform::ComponentRegistry kNoComponents;
  try {
    return platform::TemplateReader(kNoComponents).ReadNode(node);
  } catch (const platform::TemplateError& e) {
    error = fmt::format("'{}': {}", path.string(), e.what());
    return nullptr;
  }
}

// Keeps the order of the children, which is the order of slots and seat areas. A null parent gives
// an empty list, so the result of Find can be passed straight in.
std::vector<platform::Vec3> ChildPositions(const platform::Transform* parent) {
  std::vector<platform::Vec3> positions;
  if (!parent) return positions;
  for (int i = 0; i < parent->ChildCount(); ++i)
    positions.push_back(parent->GetChild(i)->Position());
  return positions;
}

std::string EntityAssetName(const std::map<int, DREntity>& entities, int rowId) {
  const auto it = entities.find(rowId);
  return it == entities.end() ? std::string() : it->second.AssetName();
}

}  // namespace

// An empty file gives an empty string, while one that cannot be opened gives nullopt, so callers
// can tell the two apart.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Rows are keyed one above the panel number: panel 0 is row 1. The pointer refers into this
// object's map, so it must not outlive the assets.
const DRSeatPanel* LevelAssets::Layout(int seatPanelNumber) const {
  const auto it = layouts.find(seatPanelNumber + 1);
  return it == layouts.end() ? nullptr : &it->second;
}

// Keyed by the panel number itself, without the shift that Layout applies, because LoadBusAssets
// has already subtracted one.
const BusGeometry* LevelAssets::Geometry(int seatPanelNumber) const {
  const auto it = geometry.find(seatPanelNumber);
  return it == geometry.end() ? nullptr : &it->second;
}

// A given levelFile is used as it stands and is not joined to root. If the catalogue fails to
// read, levels keeps its default value and the reader's problems follow those of the bus assets.
LevelAssets LoadLevelAssets(const std::filesystem::path& root,
                            const std::optional<std::filesystem::path>& levelFile) {
  LevelAssets assets = LoadBusAssets(root);
  const std::filesystem::path catalogue =
      levelFile ? *levelFile : root / AssetUtility::GetLevelAsset("LevelData");
  if (const auto text = ReadTextFile(catalogue)) {
    ReadResult<LevelData> read = ReadLevelData(*text);
    if (read.Ok()) assets.levels = std::move(*read.value);
    for (std::string& problem : read.problems) assets.problems.push_back(std::move(problem));
  } else {
    assets.problems.push_back(fmt::format("LevelData: cannot read '{}'", catalogue.string()));
  }
  return assets;
}

LevelAssets LoadBusAssets(const std::filesystem::path& root) {
  LevelAssets assets;
  auto& problems = assets.problems;

  const std::filesystem::path looks = root / AssetUtility::GetLevelAsset("CustomerConfigs");
  if (const auto text = ReadTextFile(looks)) {
    ReadResult<CustomerConfigs> read = ReadCustomerConfigs(*text);
    if (read.Ok()) assets.looks = std::move(*read.value);
    for (std::string& problem : read.problems) problems.push_back(std::move(problem));
  } else {
    problems.push_back(fmt::format("CustomerConfigs: cannot read '{}'", looks.string()));
  }

  std::map<int, DREntity> entities;
  // Target 0 fills the layouts and 1 the entities. A missing table does not stop the other:
  // without Entity each layout still gets a geometry from the cell spacing.
  for (const auto& [table, target] : {std::pair{"SeatPanel", 0}, std::pair{"Entity", 1}}) {
    const std::filesystem::path path = root / AssetUtility::GetDataTableAsset(table);
    const auto text = ReadTextFile(path);
    if (!text) {
      problems.push_back(fmt::format("DataTable: cannot read '{}'", path.string()));
      continue;
    }
    if (target == 0)
      assets.layouts = ReadRows<DRSeatPanel>(*text, table, problems);
    else
      entities = ReadRows<DREntity>(*text, table, problems);
  }

  // The controller template: its slot lines, front first, standing around the origin.
  const std::string controllerName = EntityAssetName(entities, kControllerEntityRow);
  std::vector<platform::Vec3> slots1;
  std::vector<platform::Vec3> slots2;
  if (!controllerName.empty()) {
    std::string error;
    const auto controller =
        ReadTemplateTree(root / AssetUtility::GetEntityAsset(controllerName), error);
    if (controller) {
      // The template's own root placement is overwritten before the child positions are read, so
      // the slots do not depend on where the template was saved.
      controller->GetTransform().SetLocalPosition(kControllerPosition);
      controller->GetTransform().SetLocalRotation(platform::QuatIdentity());
      slots1 = ChildPositions(controller->GetTransform().Find("CustomerPoslist"));
      slots2 = ChildPositions(controller->GetTransform().Find("CustomerPoslist_2"));
      assets.slots1 = static_cast<int>(slots1.size());
      assets.slots2 = static_cast<int>(slots2.size());
    } else {
      assets.notes.push_back(fmt::format("queue slots unknown: {}", error));
    }
  } else {
    assets.notes.push_back(
        "queue slots unknown: the Entity table has no row 15 (the passenger queues)");
  }

  // One geometry per layout: the seat areas of its panel template.
  for (const auto& [rowId, layout] : assets.layouts) {
    const int number = rowId - 1;
    // Start from plain cell spacing, so a layout has usable areas even if its template is missing
    // or does not match.
    BusGeometry geometry = SpacingGeometry(layout.RowNum(), layout.ColNum());
    const std::string panelName = EntityAssetName(entities, rowId);
    // Set in advance for the case where no template name is found and nothing is read; a failed
    // read replaces it with its own reason.
    std::string error = fmt::format("the Entity table has no row {}", rowId);
    const auto panel =
        panelName.empty() ? nullptr
                          : ReadTemplateTree(root / AssetUtility::GetEntityAsset(panelName), error);
    if (panel) {
      panel->GetTransform().SetLocalPosition(kSeatPanelPosition);
      panel->GetTransform().SetLocalRotation(platform::QuatIdentity());
      std::vector<platform::Vec3> areas = ChildPositions(panel->GetTransform().Find("SeatArea"));
      // View frames are taken even when the seat areas below are rejected. A frame whose node is
      // absent keeps its earlier value, and the size comes from the node's x and z scale.
      for (auto [name, frame] : {std::pair{"ViewFrame", &geometry.viewFrame},
                                 std::pair{"ViewFrameTwoQueues", &geometry.viewFrameTwoQueues}})
        if (const platform::Transform* node = panel->GetTransform().Find(name))
          *frame = BusViewFrame{node->Position(), {node->LocalScale().x, node->LocalScale().z}};
      // The template's areas count only if there is exactly one per cell: 5 rows of 4 columns need
      // 20, and 19 would keep the spacing.
      if (static_cast<int>(areas.size()) == layout.RowNum() * layout.ColNum()) {
        geometry.areas = std::move(areas);
        geometry.source = panelName;
      } else {
        assets.notes.push_back(
            fmt::format("layout {}: template '{}' has {} seat areas for {} x {} cells; using the "
                        "cell spacing",
                        number, panelName, areas.size(), layout.RowNum(), layout.ColNum()));
      }
    } else {
      assets.notes.push_back(fmt::format("layout {}: using the cell spacing ({})", number, error));
    }
    // The first queue line alone decides whether slots are known; the second may be empty. Both
    // are copied, not moved, since the next layouts need them too.
    if (assets.slots1) {
      geometry.slots1 = slots1;
      geometry.slots2 = slots2;
      geometry.slotsKnown = true;
    }
    assets.geometry.emplace(number, std::move(geometry));
  }
  return assets;
}

}  // namespace game::levels
