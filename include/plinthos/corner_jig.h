// The corner jig: asks for the opposite corner of a rectangle from a base point and shows a
// rubber-band rectangle while the cursor moves. The rectangle is a temporary closed
// lightweight polyline of four vertices in the plane of the current UCS, vertex 0 at the base.
#pragma once

#include <host/jig.h>
#include <plinthos/export.h>
#include <sdk/ge/point3d.h>

class OdDbPolyline;

class PLINTHOS_API CMoGetCornerJig : public MoEdJig {
  public:
    CMoGetCornerJig() = default;
    ~CMoGetCornerJig() override;

    // Runs the drag from basePoint (UCS) with the prompt; the drag's status.
    DragStatus run(const double* basePoint, const wchar_t* prompt);

    // Reads the cursor (world) and keeps the raw sample.
    DragStatus sampler() override;
    // Vertices 1 to 3 follow the last sample taken into the UCS; always true.
    bool update() override;
    OdDbEntity* entity() const override;

    // The last sample as the host gave it (world).
    const OdGePoint3d& acquiredPoint() const { return m_acquired; }
    // The corner in UCS terms, derived from the last sample.
    OdGePoint3d cornerInUcs() const;

  private:
    OdDbPolyline* m_rectangle = nullptr;  // owned for the length of one drag
    OdGePoint3d m_base;                   // UCS
    OdGePoint3d m_acquired;               // world, as acquirePoint gave it
    OdGePoint3d m_lastAcquired;           // a copy of the sample, never converted in place
};

// The opposite corner (UCS) of a rectangle from basePoint (UCS), dragged: 5100 with the
// corner, -5002 when cancelled (corner untouched), -5001 for any other end of the drag.
PLINTHOS_API int moGetCornerEx(const double* basePoint, const wchar_t* prompt, double* corner);
