#pragma once

#include <vector>

#include "game/data/EntityTypeId.h"
#include "game/records/LevelRecords.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class ProcedureGame;

/// What every entity of a level is shown from: its serial id, its type id (the row of
/// the entity table that names its template), and its initial position and rotation.
/// A record belongs to one show; the entity keeps it until it is hidden.
class EntityData : public platform::Object {
 public:
  EntityData(int entityId, EntityTypeId typeId) : m_Id(entityId), m_TypeId(typeId) {}

  int Id() const { return m_Id; }
  EntityTypeId TypeId() const { return m_TypeId; }
  const platform::Vec3& Position() const { return m_Position; }
  void SetPosition(const platform::Vec3& position) { m_Position = position; }
  const platform::Quat& Rotation() const { return m_Rotation; }
  void SetRotation(const platform::Quat& rotation) { m_Rotation = rotation; }

 protected:
  int m_Id;
  EntityTypeId m_TypeId;
  platform::Vec3 m_Position{0.0f};
  platform::Quat m_Rotation = platform::QuatIdentity();
};

/// The bus of a level. The lists are the level design's own (not copied).
class SeatPanelData final : public EntityData {
 public:
  /// Positions come before scales here, unlike the field order.
  SeatPanelData(int entityId, EntityTypeId typeId, const std::vector<SeatConfig>& seatConfigs,
                const std::vector<ObstacleList>& obstacleLists, int row, int col, int startPos1X,
                int startPos1Y, float initXPos, float initXScale, float addedXPos,
                float addedXScale, ProcedureGame* procedureGame)
      : EntityData(entityId, typeId),
        m_SeatConfigs(&seatConfigs),
        m_ObStacleList(&obstacleLists),
        m_Row(row),
        m_Col(col),
        m_StartPos1X(startPos1X),
        m_StartPos1Y(startPos1Y),
        m_InitXScale(initXScale),
        m_InitXPos(initXPos),
        m_AddedXScale(addedXScale),
        m_AddedXPos(addedXPos),
        m_ProcedureGame(procedureGame) {}

  const std::vector<SeatConfig>& SeatConfigs() const { return *m_SeatConfigs; }
  const std::vector<ObstacleList>& ObstacleLists() const { return *m_ObStacleList; }
  int Row() const { return m_Row; }
  int Col() const { return m_Col; }
  int StartPos1X() const { return m_StartPos1X; }
  int StartPos1Y() const { return m_StartPos1Y; }
  float InitXScale() const { return m_InitXScale; }
  float InitXPos() const { return m_InitXPos; }
  float AddedXScale() const { return m_AddedXScale; }
  float AddedXPos() const { return m_AddedXPos; }
  ProcedureGame* GetProcedureGame() const { return m_ProcedureGame; }
  /// How the level's camera frames this bus: the layout's CameraSize (0: by the frame
  /// alone), and whether the level has a second queue to keep in view.
  float CameraSize() const { return m_CameraSize; }
  bool HasSecondQueue() const { return m_HasSecondQueue; }
  void SetView(float cameraSize, bool hasSecondQueue) {
    m_CameraSize = cameraSize;
    m_HasSecondQueue = hasSecondQueue;
  }

 private:
  const std::vector<SeatConfig>* m_SeatConfigs;
  const std::vector<ObstacleList>* m_ObStacleList;
  int m_Row;
  int m_Col;
  int m_StartPos1X;
  int m_StartPos1Y;
  float m_InitXScale;
  float m_InitXPos;
  float m_AddedXScale;
  float m_AddedXPos;
  ProcedureGame* m_ProcedureGame;
  float m_CameraSize = 0.0f;
  bool m_HasSecondQueue = true;
};

/// One seat. Only the seat number changes after construction (when the seat is moved).
class SeatData final : public EntityData {
 public:
  SeatData(int entityId, EntityTypeId typeId, int seatNumber, bool isStatic, bool isDouble,
           int colorNumber, int parentEntityId)
      : EntityData(entityId, typeId),
        m_SeatNumber(seatNumber),
        m_IsStatic(isStatic),
        m_IsDouble(isDouble),
        m_ColorNumber(colorNumber),
        m_parentEntityId(parentEntityId) {}

  int SeatNumber() const { return m_SeatNumber; }
  void SetSeatNumber(int seatNumber) { m_SeatNumber = seatNumber; }
  bool IsStatic() const { return m_IsStatic; }
  bool IsDouble() const { return m_IsDouble; }
  int ColorNumber() const { return m_ColorNumber; }
  int ParentEntityId() const { return m_parentEntityId; }

  /// True while the seat is offered to the jump booster.
  bool IsJump = false;

 private:
  int m_SeatNumber;
  bool m_IsStatic;
  bool m_IsDouble;
  int m_ColorNumber;
  int m_parentEntityId;
};

/// The passenger queues of a level. The lists are the level design's own.
class CustomerCtrlData final : public EntityData {
 public:
  CustomerCtrlData(int entityId, EntityTypeId typeId, const std::vector<CustomerF>& customers1,
                   const std::vector<CustomerF>& customers2, ProcedureGame* procedureGame)
      : EntityData(entityId, typeId),
        m_Customers1(&customers1),
        m_Customers2(&customers2),
        m_ProcedureGame(procedureGame) {}

  const std::vector<CustomerF>& Customers1() const { return *m_Customers1; }
  const std::vector<CustomerF>& Customers2() const { return *m_Customers2; }
  ProcedureGame* GetProcedureGame() const { return m_ProcedureGame; }

 private:
  const std::vector<CustomerF>* m_Customers1;
  const std::vector<CustomerF>* m_Customers2;
  ProcedureGame* m_ProcedureGame;
};

/// One passenger.
class CustomerData final : public EntityData {
 public:
  /// The list id comes before the parent id here, unlike the field order.
  CustomerData(int entityId, EntityTypeId typeId, int customerId, int customerType,
               int customerListId, int parentEntityId)
      : EntityData(entityId, typeId),
        m_CustomerId(customerId),
        m_CustomerType(customerType),
        m_parentEntityId(parentEntityId),
        m_CustomerListId(customerListId) {}

  int CustomerId() const { return m_CustomerId; }
  int CustomerType() const { return m_CustomerType; }
  int ParentEntityId() const { return m_parentEntityId; }
  int CustomerListId() const { return m_CustomerListId; }

 private:
  int m_CustomerId;
  int m_CustomerType;
  int m_parentEntityId;
  int m_CustomerListId;
};

/// The marker shown where a held seat was picked up.
class SeatHighlightData final : public EntityData {
 public:
  SeatHighlightData(int entityId, EntityTypeId typeId, bool isDouble)
      : EntityData(entityId, typeId), m_IsDouble(isDouble) {}
  bool IsDouble() const { return m_IsDouble; }

 private:
  bool m_IsDouble;
};

/// The win confetti; it places itself.
class ConfettiData final : public EntityData {
 public:
  using EntityData::EntityData;
};

}  // namespace game
