// The data-table reader: any bytes as the text of each of the game's tables, read with
// that table's row class.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/DRSeatPanel.h"
#include "game/data/DataTableRows.h"
#include "platform/framework/datatable/DataTable.h"
#include "platform/framework/datatable/DataTableParser.h"
#include "support/FuzzSupport.h"

namespace {

template <typename Row>
void ReadAs(std::string_view text, const char* tableName) {
  platform::DataTable<Row> table(tableName, std::string("DR") + tableName, "");
  std::string error;
  const bool ok = platform::ParseDataTableText(
      text, table, [] { return std::make_unique<Row>(); }, error);
  if (ok) {
    // What the game does with a loaded table: look rows up and walk them.
    for (const Row* row : table.GetAllDataRows()) (void)table.GetDataRow(row->Id());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  const std::string_view text = fuzz::AsText(data, size);
  ReadAs<game::DREntity>(text, "Entity");
  ReadAs<game::DRMusic>(text, "Music");
  ReadAs<game::DRScene>(text, "Scene");
  ReadAs<game::DRSound>(text, "Sound");
  ReadAs<game::DRUIForm>(text, "UIForm");
  ReadAs<game::DRUISound>(text, "UISound");
  ReadAs<game::DRUISprite>(text, "UISprite");
  ReadAs<game::DRSeatPanel>(text, "SeatPanel");
  ReadAs<game::DRUIItem>(text, "UIItem");
  return 0;
}
