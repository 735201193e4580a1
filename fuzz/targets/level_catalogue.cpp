// The level catalogue reader: any bytes as Levels/LevelData.json; a catalogue that reads
// is then checked as the game checks it while loading, against the shipped bus layouts
// and passenger looks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/data/DRSeatPanel.h"
#include "game/data/LevelCatalogueValidator.h"
#include "game/records/LevelDataReader.h"
#include "platform/framework/datatable/DataTable.h"
#include "platform/framework/datatable/DataTableParser.h"
#include "support/FuzzSupport.h"

namespace {

// The fixed side of the check, read from the source tree. A shipped file that does not read aborts
// the process, because the inputs would otherwise be judged against missing layouts or looks.
struct ShippedData {
  platform::DataTable<game::DRSeatPanel> layouts{"SeatPanel", "DRSeatPanel", ""};
  game::CustomerConfigs looks;

  ShippedData() {
    const auto assets = fuzz::SourceRoot() / "Assets" / "GameMain";
    std::string error;
    if (!platform::ParseDataTableText(
            fuzz::ReadFileOrDie(assets / "DataTables" / "SeatPanel.txt"), layouts,
            [] { return std::make_unique<game::DRSeatPanel>(); }, error)) {
      std::fprintf(stderr, "level_catalogue: the shipped SeatPanel table: %s\n", error.c_str());
      std::abort();
    }
    auto read =
        game::ReadCustomerConfigs(fuzz::ReadFileOrDie(assets / "Levels" / "CustomerConfigs.json"));
    if (!read.Ok()) {
      std::fprintf(stderr, "level_catalogue: the shipped passenger looks do not read\n");
      std::abort();
    }
    looks = std::move(*read.value);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  // Static, so the shipped files are parsed for the first input only, and the lambda below can use
  // them without a capture. Built before the input is read, so a broken shipped file shows up even
  // if that input is refused.
  static const ShippedData shipped;
  auto levels = game::ReadLevelData(fuzz::AsText(data, size));
  // A refused catalogue is an ordinary outcome, not a finding; levels.value is used only past this
  // check.
  if (!levels.Ok()) return 0;
  (void)game::ValidateLevelCatalogue(*levels.value, shipped.looks,
                                     [](int rowId) { return shipped.layouts.GetDataRow(rowId); });
  return 0;
}
