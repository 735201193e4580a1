/*
 * Fills the level records straight from nlohmann's parse events and gives up at the first
 * irregularity. One reader object follows the nesting with a place marker: a key selects a row of
 * the constant field tables, and the next value must match that row before it is stored in the
 * last record of the list being filled. Bit masks remember which fields of the open file, level
 * and entry have been seen, and an object may close only when its mask is complete. Since events
 * arrive in document order, the newest record is the one being filled, and no index is kept.
 */
#include "game/records/LevelDataStreamReader.h"

#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

namespace game {
namespace {

using StreamJson = nlohmann::json;

// The kinds of record the catalogue nests: the file, a level, and a level's list entries.
enum class CatalogueRecord { File, Design, Customer, Seat, Obstacle };

// Where the reader stands in the file's fixed shape.
enum class CataloguePlace {
  // A good file goes one step down this list with each opening bracket and one step back with each
  // closing one, except that closing the file's own object leads to AfterFile.
  BeforeFile,
  InFile,        // {"levelDesignList": ...}
  InDesignList,  // [ level, ... ]
  InDesign,      // { "moveCount": ..., ... }
  InEntryList,   // one of a level's lists
  InEntry,       // one entry of that list
  AfterFile,
};

// One row of a field table. The bounds are inclusive and are consulted only for Int fields, so the
// 0, 0 in the List rows merely fills the positions before entries.
struct CatalogueField {
  std::string_view name;
  enum class Kind { Int, Bool, List } kind;
  int minimum = std::numeric_limits<int>::min();
  int maximum = std::numeric_limits<int>::max();
  CatalogueRecord entries = CatalogueRecord::File;  // for a list: its entries' kind
};

using FieldKind = CatalogueField::Kind;

// A field's position is its bit in the seen mask: moveCount is bit 0 and levelDifficulty bit 8.
// Reordering rows is harmless, but a new row also needs a branch in the store functions, or its
// value is dropped or lands in another member.
constexpr std::array kDesignFields = {
    CatalogueField{"moveCount", FieldKind::Int},
    CatalogueField{"seatPanelNumber", FieldKind::Int, 0, LevelLimits::MaxSeatPanelNumber},
    CatalogueField{"secondDoor", FieldKind::Bool},
    CatalogueField{"customerSiralistesi", FieldKind::List, 0, 0, CatalogueRecord::Customer},
    CatalogueField{"customerSiralistesi2", FieldKind::List, 0, 0, CatalogueRecord::Customer},
    CatalogueField{"seatData", FieldKind::List, 0, 0, CatalogueRecord::Seat},
    CatalogueField{"obstacleList", FieldKind::List, 0, 0, CatalogueRecord::Obstacle},
    CatalogueField{"totalTime", FieldKind::Int, 0, LevelLimits::MaxTotalTime},
    CatalogueField{"levelDifficulty", FieldKind::Int},
};
constexpr std::array kCustomerFields = {
    CatalogueField{"customerSiralistesi", FieldKind::Int},
    CatalogueField{"id", FieldKind::Int},
};
constexpr std::array kSeatFields = {
    CatalogueField{"seatNumber", FieldKind::Int},
    CatalogueField{"staticSeat", FieldKind::Bool},
    CatalogueField{"doubleSeat", FieldKind::Bool},
    CatalogueField{"colorNumber", FieldKind::Int},
};
constexpr std::array kObstacleFields = {
    CatalogueField{"seatAreaNumber", FieldKind::Int},
    CatalogueField{"obstackleNumber", FieldKind::Int},
};
constexpr std::array kFileFields = {
    CatalogueField{"levelDesignList", FieldKind::List, 0, 0, CatalogueRecord::Design},
};

// The mask with one bit per table row: the nine level fields give 511. The shift limits a table to
// 31 rows.
template <std::size_t N>
constexpr std::uint32_t AllFieldsOf(const std::array<CatalogueField, N>&) {
  return (std::uint32_t{1} << N) - 1;
}

// nlohmann's SAX interface: each callback returns false to stop the parse, which here
// means "not a faultless catalogue".
class CatalogueEventReader {
 public:
  using number_integer_t = StreamJson::number_integer_t;
  using number_unsigned_t = StreamJson::number_unsigned_t;
  using number_float_t = StreamJson::number_float_t;
  using string_t = StreamJson::string_t;
  using binary_t = StreamJson::binary_t;

  // Handed out by reference so that the caller can move the records out once the parse is over.
  LevelData& Records() { return m_Data; }
  bool Finished() const { return m_Place == CataloguePlace::AfterFile; }

  // No catalogue field holds null, text, binary data or a fraction, so these four stop the parse.
  // A number written as 60.0 arrives as a float and is declined as well.
  bool null() { return false; }
  bool string(string_t&) { return false; }
  bool binary(binary_t&) { return false; }
  bool number_float(number_float_t, const string_t&) { return false; }
  // Returning false makes sax_parse report failure instead of throwing.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

  bool boolean(bool value) {
    const CatalogueField* field = TakePendingField(FieldKind::Bool);
    if (!field) return false;
    StoreBool(*field, value);
    return true;
  }
  // The parser sends negative numbers here and the others to number_unsigned, so both callbacks
  // are needed.
  bool number_integer(number_integer_t value) {
    // Checked before the cast, which would otherwise turn a 64-bit value into some unrelated int
    // that might pass the range check.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      return false;
    return TakeInt(static_cast<int>(value));
  }
  bool number_unsigned(number_unsigned_t value) {
    // The limit is cast to the unsigned type so that both sides compare alike; 2147483648 is the
    // first value declined.
    if (value > static_cast<number_unsigned_t>(std::numeric_limits<int>::max())) return false;
    return TakeInt(static_cast<int>(value));
  }

  // Finds the key in the table of the open record, marks it as seen and leaves it pending for the
  // value event that follows. An unknown name ends the parse.
  bool key(string_t& name) {
    if (m_Pending) return false;
    const auto fields = FieldsOf(CurrentRecord());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].name != name) continue;
      const std::uint32_t bit = std::uint32_t{1} << i;
      if (SeenMask() & bit) return false;  // the full reader keeps the last; let it decide
      SeenMask() |= bit;
      // Points into a constant table, so it stays valid between callbacks.
      m_Pending = &fields[i];
      return true;
    }
    return false;
  }

  // An object may open only as the file itself, as a level or as a list entry. In the other
  // places, such as right after a key, it is out of shape.
  bool start_object(std::size_t) {
    switch (m_Place) {
      case CataloguePlace::BeforeFile:
        m_Place = CataloguePlace::InFile;
        return true;
      case CataloguePlace::InDesignList:
        // Appended before its fields arrive, because Design() refers to the last level.
        m_Data.levelDesignList.emplace_back();
        // Bits left from the previous level would make this level's first key look like a repeat.
        m_DesignSeen = 0;
        m_Place = CataloguePlace::InDesign;
        return true;
      case CataloguePlace::InEntryList:
        StartEntry();
        m_EntrySeen = 0;
        m_Place = CataloguePlace::InEntry;
        return true;
      default:
        return false;
    }
  }

  bool end_object() {
    if (m_Pending) return false;
    switch (m_Place) {
      case CataloguePlace::InFile:
        // Equality with the full mask is what catches missing fields: a seat without colorNumber
        // ends with 7 instead of 15.
        if (m_FileSeen != AllFieldsOf(kFileFields)) return false;
        m_Place = CataloguePlace::AfterFile;
        return true;
      case CataloguePlace::InDesign:
        if (m_DesignSeen != AllFieldsOf(kDesignFields)) return false;
        m_Place = CataloguePlace::InDesignList;
        return true;
      case CataloguePlace::InEntry:
        if (m_EntrySeen != AllEntryFields()) return false;
        m_Place = CataloguePlace::InEntryList;
        return true;
      default:
        return false;
    }
  }

  // Only a pending List field may open an array, which rules out an array at the root or directly
  // inside another array.
  bool start_array(std::size_t) {
    const CatalogueField* field = TakePendingField(FieldKind::List);
    if (!field) return false;
    if (m_Place == CataloguePlace::InFile) {
      m_Place = CataloguePlace::InDesignList;
    } else {
      // Both are kept until the next list opens: entries tells which table applies, and the field
      // name tells the two passenger queues apart, as their entries are of the same kind.
      m_Entries = field->entries;
      m_EntryListField = field->name;
      m_Place = CataloguePlace::InEntryList;
    }
    return true;
  }

  // A list may close without entries, so an empty queue is accepted.
  bool end_array() {
    if (m_Place == CataloguePlace::InDesignList) {
      m_Place = CataloguePlace::InFile;
      return true;
    }
    if (m_Place == CataloguePlace::InEntryList) {
      m_Place = CataloguePlace::InDesign;
      return true;
    }
    return false;
  }

 private:
  CatalogueRecord CurrentRecord() const {
    switch (m_Place) {
      case CataloguePlace::InFile:
        return CatalogueRecord::File;
      case CataloguePlace::InDesign:
        return CatalogueRecord::Design;
      // Keys come only inside objects, so what remains here is an entry, whose kind was set when
      // its list opened.
      default:
        return m_Entries;
    }
  }

  static std::span<const CatalogueField> FieldsOf(CatalogueRecord record) {
    switch (record) {
      case CatalogueRecord::File:
        return kFileFields;
      case CatalogueRecord::Design:
        return kDesignFields;
      case CatalogueRecord::Customer:
        return kCustomerFields;
      case CatalogueRecord::Seat:
        return kSeatFields;
      case CatalogueRecord::Obstacle:
        return kObstacleFields;
    }
    return {};
  }

  // Returns a reference, so key() can test and set the bit in the mask of the open object.
  std::uint32_t& SeenMask() {
    if (m_Place == CataloguePlace::InFile) return m_FileSeen;
    if (m_Place == CataloguePlace::InDesign) return m_DesignSeen;
    return m_EntrySeen;
  }

  std::uint32_t AllEntryFields() const {
    return (std::uint32_t{1} << FieldsOf(m_Entries).size()) - 1;
  }

  // The field whose value comes next, when it holds that kind of value; keys and values
  // only come inside objects, so a value without a pending field is out of shape.
  const CatalogueField* TakePendingField(FieldKind kind) {
    const CatalogueField* field = m_Pending;
    // Cleared even on a mismatch, so a field accepts one value at most.
    m_Pending = nullptr;
    if (!field || field->kind != kind) return nullptr;
    return field;
  }

  bool TakeInt(int value) {
    const CatalogueField* field = TakePendingField(FieldKind::Int);
    // Applies the table's range: totalTime accepts 0 and 5999 but not 6000.
    if (!field || value < field->minimum || value > field->maximum) return false;
    StoreInt(*field, value);
    return true;
  }

  // Needs at least one level in the list; it is used only while a level is open, after
  // start_object has appended it.
  LevelDesign& Design() { return m_Data.levelDesignList.back(); }

  // Appends the empty entry that the store functions then reach through back().
  void StartEntry() {
    LevelDesign& design = Design();
    switch (m_Entries) {
      case CatalogueRecord::Customer:
        (m_EntryListField == "customerSiralistesi" ? design.customerSiralistesi
                                                   : design.customerSiralistesi2)
            .emplace_back();
        break;
      case CatalogueRecord::Seat:
        design.seatData.emplace_back();
        break;
      case CatalogueRecord::Obstacle:
        design.obstacleList.emplace_back();
        break;
      default:
        break;
    }
  }

  // Must pick the queue by the same test as StartEntry, or values would go into the last passenger
  // of the other queue.
  CustomerF& Customer() {
    return (m_EntryListField == "customerSiralistesi" ? Design().customerSiralistesi
                                                      : Design().customerSiralistesi2)
        .back();
  }

  // The name comes from a table and is known to be an Int field of the open record. For entries
  // the second branch therefore stands for the one other Int field; a third in the table would
  // overwrite it unnoticed.
  void StoreInt(const CatalogueField& field, int value) {
    const std::string_view name = field.name;
    if (m_Place == CataloguePlace::InDesign) {
      LevelDesign& design = Design();
      if (name == "moveCount") design.moveCount = value;
      if (name == "seatPanelNumber") design.seatPanelNumber = value;
      if (name == "totalTime") design.totalTime = value;
      if (name == "levelDifficulty") design.levelDifficulty = value;
      return;
    }
    switch (m_Entries) {
      case CatalogueRecord::Customer:
        (name == "id" ? Customer().id : Customer().customerSiralistesi) = value;
        break;
      case CatalogueRecord::Seat:
        (name == "seatNumber" ? Design().seatData.back().seatNumber
                              : Design().seatData.back().colorNumber) = value;
        break;
      case CatalogueRecord::Obstacle:
        (name == "seatAreaNumber" ? Design().obstacleList.back().seatAreaNumber
                                  : Design().obstacleList.back().obstackleNumber) = value;
        break;
      default:
        break;
    }
  }

  void StoreBool(const CatalogueField& field, bool value) {
    // secondDoor is the only Bool among the level fields, so no name test is needed.
    if (m_Place == CataloguePlace::InDesign) {
      Design().secondDoor = value;
      return;
    }
    // Seats are the only entries with Bool fields, so the entry just opened is in seatData.
    SeatConfig& seat = Design().seatData.back();
    (field.name == "staticSeat" ? seat.staticSeat : seat.doubleSeat) = value;
  }

  LevelData m_Data;
  CataloguePlace m_Place = CataloguePlace::BeforeFile;
  CatalogueRecord m_Entries = CatalogueRecord::File;
  // Views a name in the constant tables, not the parser's key buffer, so it outlives the callback.
  std::string_view m_EntryListField;
  const CatalogueField* m_Pending = nullptr;
  std::uint32_t m_FileSeen = 0;
  std::uint32_t m_DesignSeen = 0;
  std::uint32_t m_EntrySeen = 0;
};

}  // namespace

std::optional<LevelData> ReadFaultlessLevelData(std::string_view jsonText) {
  CatalogueEventReader reader;
  // The same input kind as the full reader's parse, so both share one lexer.
  const bool parsed = StreamJson::sax_parse(jsonText.begin(), jsonText.end(), &reader);
  // Both tests must hold before records leave, so a partly filled catalogue is never returned.
  if (!parsed || !reader.Finished()) return std::nullopt;
  // Records() yields an lvalue, so without the move the whole catalogue would be copied.
  return std::move(reader.Records());
}

}  // namespace game
