/*
 * Turns the JSON text of the level catalogue and of the passenger looks into records, field by
 * field. Both public readers parse with a JsonRecordReader of their own, check the root object and
 * pass elements down to the Read helpers. A helper keeps no state: it gets the shared reader, one
 * JSON value and a location text, and hands the latter two back to the reader with every field
 * name, so that a problem can say where it lies. Finish comes last, because it takes the filled
 * records and produces the result.
 */
#include "game/records/LevelDataReader.h"

#include <fmt/format.h>

namespace game {
namespace {

using Json = JsonRecordReader::Json;

// An element that is not an object still yields a record, with both numbers at 0, so the caller
// needs no special case for it.
CustomerF ReadCustomerF(JsonRecordReader& reader, const Json& value, const std::string& where) {
  CustomerF customer;
  const Json* object = reader.ExpectObject(value, where);
  if (!object) return customer;
  // The names listed here and the reads below have to match: a field that is only read below would
  // be turned away as unknown. The stream reader's field tables hold the same names and need the
  // same change.
  reader.RejectUnknownFields(*object, where, {"customerSiralistesi", "id"});
  customer.customerSiralistesi = reader.Int(*object, where, "customerSiralistesi");
  customer.id = reader.Int(*object, where, "id");
  return customer;
}

SeatConfig ReadSeatConfig(JsonRecordReader& reader, const Json& value, const std::string& where) {
  SeatConfig seat;
  const Json* object = reader.ExpectObject(value, where);
  if (!object) return seat;
  reader.RejectUnknownFields(*object, where,
                             {"seatNumber", "staticSeat", "doubleSeat", "colorNumber"});
  seat.seatNumber = reader.Int(*object, where, "seatNumber");
  seat.staticSeat = reader.Bool(*object, where, "staticSeat");
  seat.doubleSeat = reader.Bool(*object, where, "doubleSeat");
  seat.colorNumber = reader.Int(*object, where, "colorNumber");
  return seat;
}

ObstacleList ReadObstacleList(JsonRecordReader& reader, const Json& value,
                              const std::string& where) {
  ObstacleList obstacle;
  const Json* object = reader.ExpectObject(value, where);
  if (!object) return obstacle;
  reader.RejectUnknownFields(*object, where, {"seatAreaNumber", "obstackleNumber"});
  obstacle.seatAreaNumber = reader.Int(*object, where, "seatAreaNumber");
  obstacle.obstackleNumber = reader.Int(*object, where, "obstackleNumber");
  return obstacle;
}

// Reads the fields one after another without stopping at a bad one, so a single run goes over the
// whole level.
LevelDesign ReadLevelDesign(JsonRecordReader& reader, const Json& value, const std::string& where) {
  LevelDesign design;
  const Json* object = reader.ExpectObject(value, where);
  if (!object) return design;
  reader.RejectUnknownFields(
      *object, where,
      {"moveCount", "seatPanelNumber", "secondDoor", "customerSiralistesi", "customerSiralistesi2",
       "seatData", "obstacleList", "totalTime", "levelDifficulty"});
  // Shared by both queues, so that their entries follow the same rules.
  auto customer = [&](const Json& element, const std::string& at) {
    return ReadCustomerF(reader, element, at);
  };
  design.moveCount = reader.Int(*object, where, "moveCount");
  // The bounds are the LevelLimits constants that the stream reader's table also uses; a separate
  // number here could make the two readers disagree about a level.
  design.seatPanelNumber =
      reader.IntInRange(*object, where, "seatPanelNumber", 0, LevelLimits::MaxSeatPanelNumber);
  design.secondDoor = reader.Bool(*object, where, "secondDoor");
  design.customerSiralistesi =
      reader.List<CustomerF>(*object, where, "customerSiralistesi", customer);
  design.customerSiralistesi2 =
      reader.List<CustomerF>(*object, where, "customerSiralistesi2", customer);
  design.seatData = reader.List<SeatConfig>(*object, where, "seatData",
                                            [&](const Json& element, const std::string& at) {
                                              return ReadSeatConfig(reader, element, at);
                                            });
  design.obstacleList = reader.List<ObstacleList>(*object, where, "obstacleList",
                                                  [&](const Json& element, const std::string& at) {
                                                    return ReadObstacleList(reader, element, at);
                                                  });
  // The upper bound is 99 * 60 + 59 = 5999 seconds.
  design.totalTime = reader.IntInRange(*object, where, "totalTime", 0, LevelLimits::MaxTotalTime);
  design.levelDifficulty = reader.Int(*object, where, "levelDifficulty");
  return design;
}

CustomerConfig ReadCustomerConfig(JsonRecordReader& reader, const Json& value,
                                  const std::string& where) {
  CustomerConfig look;
  const Json* object = reader.ExpectObject(value, where);
  if (!object) return look;
  reader.RejectUnknownFields(*object, where, {"CustomerSiralistesi", "Id", "Material"});
  look.CustomerSiralistesi = reader.Int(*object, where, "CustomerSiralistesi");
  look.Id = reader.Int(*object, where, "Id");
  // Looked up separately because the name check below must run only on real text. With Material
  // missing, the iterator is end() and must not be dereferenced for the message.
  const auto material = object->find("Material");
  const bool isText = material != object->end() && material->is_string();
  look.Material = reader.String(*object, where, "Material");
  // An empty text is still text, so it is reported here too.
  if (isText && !IsPlainAssetName(look.Material)) {
    reader.Problem(JsonRecordReader::FieldPath(where, "Material"),
                   fmt::format("{} is not a plain asset name (letters, digits, '_', '-', '.'; "
                               "no folders)",
                               JsonRecordReader::Describe(*material)));
  }
  return look;
}

}  // namespace

// People count levels from 1 and the list counts from 0, so index 6 gives "level 7
// (levelDesignList[6])".
std::string LevelDesignLocation(std::size_t index) {
  return fmt::format("level {} (levelDesignList[{}])", index + 1, index);
}

bool IsPlainAssetName(std::string_view name) {
  // Refusing a leading dot rules out "." and "..", which would otherwise pass the character check
  // and name a folder.
  if (name.empty() || name.front() == '.') return false;
  for (const char c : name) {
    // Spelled out as ASCII ranges, so the answer does not depend on the locale. "bus_01.mat"
    // passes, while "a/b" fails at the slash and a non-ASCII letter at its first byte.
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

ReadResult<LevelData> ReadLevelData(std::string_view jsonText) {
  JsonRecordReader reader("LevelData");
  LevelData data;
  // When parsing or a shape check fails, the steps below are skipped and Finish receives the empty
  // catalogue.
  const auto root = reader.Parse(jsonText);
  if (root) {
    if (const Json* object = reader.ExpectObject(*root, "")) {
      reader.RejectUnknownFields(*object, "", {"levelDesignList"});
      if (const Json* list = reader.Array(*object, "", "levelDesignList")) {
        data.levelDesignList.reserve(list->size());
        // Walked by index rather than through List, because the location of a level carries its
        // number as well as its index.
        for (std::size_t i = 0; i < list->size(); ++i) {
          // A record is appended even for a bad element, so record i always belongs to element i
          // of the file.
          data.levelDesignList.push_back(
              ReadLevelDesign(reader, (*list)[i], LevelDesignLocation(i)));
        }
      }
    }
  }
  return reader.Finish(std::move(data));
}

ReadResult<CustomerConfigs> ReadCustomerConfigs(std::string_view jsonText) {
  JsonRecordReader reader("CustomerConfigs");
  CustomerConfigs looks;
  const auto root = reader.Parse(jsonText);
  if (root) {
    if (const Json* object = reader.ExpectObject(*root, "")) {
      reader.RejectUnknownFields(*object, "", {"customerConfigs"});
      // No element needs a special location here, so List supplies it as at.
      looks.customerConfigs = reader.List<CustomerConfig>(
          *object, "", "customerConfigs", [&](const Json& element, const std::string& at) {
            return ReadCustomerConfig(reader, element, at);
          });
    }
  }
  return reader.Finish(std::move(looks));
}

}  // namespace game
