// Views kept by name: the viewport settings of model space (the current one is "*Active") and
// saved views. Both hold one view: where it looks (target, direction, twist), what it frames
// (centre in display coordinates, height, width), how it shades, and its user coordinate
// system; viewport settings add the drawing aids (grid, snap, coordinate-system icon).
#pragma once

#include <sdk/db_enums.h>
#include <sdk/db_object_id.h>
#include <sdk/db_symbol_table.h>
#include <sdk/ge/point2d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector2d.h>
#include <sdk/ge/vector3d.h>

class OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord {
    RX_DECLARE_MEMBERS(OdDbAbstractViewTableRecord);

  public:
    OdDbAbstractViewTableRecord();
    ~OdDbAbstractViewTableRecord() override;

    OdGePoint2d centerPoint() const;
    void setCenterPoint(OdGePoint2d point);
    double height() const;
    void setHeight(double height);
    double width() const;
    void setWidth(double width);
    OdGePoint3d target() const;
    void setTarget(OdGePoint3d target);
    OdGeVector3d viewDirection() const;
    void setViewDirection(OdGeVector3d direction);
    double viewTwist() const;
    void setViewTwist(double angle);
    OdDb::RenderMode renderMode() const;
    void setRenderMode(OdDb::RenderMode mode);
    OdDbObjectId visualStyle() const;
    void setVisualStyle(OdDbObjectId id);

    void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
    void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;

  protected:
    // The view of another record.
    void copyViewFrom(const OdDbAbstractViewTableRecord& other);

  private:
    OdGePoint2d m_center;
    double m_height = 1.0;
    double m_width = 1.0;
    OdGePoint3d m_target;
    OdGeVector3d m_direction = OdGeVector3d::kZAxis;
    double m_twist = 0.0;
    OdDb::RenderMode m_renderMode = OdDb::k2DOptimized;
    OdDbObjectId m_visualStyle;
    OdGePoint3d m_ucsOrigin;
    OdGeVector3d m_ucsXAxis = OdGeVector3d::kXAxis;
    OdGeVector3d m_ucsYAxis = OdGeVector3d::kYAxis;
};

class OdDbViewTableRecord : public OdDbAbstractViewTableRecord {
    RX_DECLARE_MEMBERS(OdDbViewTableRecord);

  public:
    OdDbViewTableRecord();
    ~OdDbViewTableRecord() override;

    // Takes over the view of another saved view; throws OdError_NotThatKindOfClass for any
    // other object (a viewport setting included).
    void copyFrom(const OdRxObject* source) override;
};
using OdDbViewTableRecordPtr = OdSmartPtr<OdDbViewTableRecord>;

class OdDbViewportTableRecord : public OdDbAbstractViewTableRecord {
    RX_DECLARE_MEMBERS(OdDbViewportTableRecord);

  public:
    OdDbViewportTableRecord();
    ~OdDbViewportTableRecord() override;

    bool gridEnabled() const;
    void setGridEnabled(bool enabled);
    bool snapEnabled() const;
    void setSnapEnabled(bool enabled);
    // The coordinate-system icon sits at the origin (else in the corner).
    bool iconAtOrigin() const;
    void setIconAtOrigin(bool atOrigin);
    OdGeVector2d gridIncrements() const;
    void setGridIncrements(OdGeVector2d increments);
    // Grid lines between major lines.
    short gridMajor() const;
    void setGridMajor(short count);
    bool isGridBoundToLimits() const;
    void setGridBoundToLimits(bool bound);

    // Another viewport setting; throws OdError_NotThatKindOfClass for any other object.
    void copyFrom(const OdRxObject* source) override;

  private:
    bool m_gridEnabled = false;
    bool m_snapEnabled = false;
    bool m_iconAtOrigin = false;
    OdGeVector2d m_gridIncrements{10.0, 10.0};
    short m_gridMajor = 5;
    bool m_gridBoundToLimits = false;
};
using OdDbViewportTableRecordPtr = OdSmartPtr<OdDbViewportTableRecord>;

#define ODDB_DECLARE_VIEW_TABLE(Table)           \
    class Table : public OdDbSymbolTable {       \
        RX_DECLARE_MEMBERS(Table);               \
                                                 \
      public:                                    \
        Table();                                 \
        ~Table() override;                       \
        OdRxClass* recordClass() const override; \
    }

ODDB_DECLARE_VIEW_TABLE(OdDbViewTable);
ODDB_DECLARE_VIEW_TABLE(OdDbViewportTable);
