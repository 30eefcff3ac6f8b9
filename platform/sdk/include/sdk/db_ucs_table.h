// Named user coordinate systems: an origin and two axes, in world coordinates.
#pragma once

#include <sdk/db_symbol_table.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>

// Stores a coordinate system as a named symbol table record, which the table below holds under the
// base class's rules for unique names.
class OdDbUCSTableRecord : public OdDbSymbolTableRecord {
    RX_DECLARE_MEMBERS(OdDbUCSTableRecord);

  public:
    OdDbUCSTableRecord();
    ~OdDbUCSTableRecord() override;

    OdGePoint3d origin() const;
    void setOrigin(const OdGePoint3d& origin);
    OdGeVector3d xAxis() const;
    // Each axis is set on its own, so between two calls the pair may not be perpendicular.
    void setXAxis(const OdGeVector3d& axis);
    OdGeVector3d yAxis() const;
    void setYAxis(const OdGeVector3d& axis);

    void copyFrom(const OdRxObject* source) override;

  private:
    OdGePoint3d m_origin;
    // No third axis is stored; the defaults X (1,0,0) and Y (0,1,0) imply Z (0,0,1).
    OdGeVector3d m_xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d m_yAxis = OdGeVector3d::kYAxis;
};
using OdDbUCSTableRecordPtr = OdSmartPtr<OdDbUCSTableRecord>;

class OdDbUCSTable : public OdDbSymbolTable {
    RX_DECLARE_MEMBERS(OdDbUCSTable);

  public:
    OdDbUCSTable();
    ~OdDbUCSTable() override;
    // Names the record class that the inherited add() accepts; others get eWrongObjectType.
    OdRxClass* recordClass() const override;
};
