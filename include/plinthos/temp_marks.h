// Temporary marks on the screen, drawn with the host's temporary vectors in the plane of the
// screen and sized by the current view (VIEWSIZE), so they look the same at any zoom: an arrow
// showing a direction at a point, and a cross marking a point. clear redraws the whole screen,
// which removes every temporary mark, also those of other callers.
#pragma once

#include <plinthos/export.h>
#include <sdk/ge/vector3d.h>

class PLINTHOS_API CMoDrawTempEnts {
  public:
    CMoDrawTempEnts() = default;
    CMoDrawTempEnts(const CMoDrawTempEnts&) = default;
    // There is nothing to assign.
    CMoDrawTempEnts& operator=(const CMoDrawTempEnts&) { return *this; }
    CMoDrawTempEnts& operator=(CMoDrawTempEnts&&) { return *this; }

    // An arrow VIEWSIZE/8 long centred on the point, along the direction (both UCS), with two
    // barbs of VIEWSIZE/48 at 30 degrees; nothing for a zero direction. The first moedGrDraw
    // status other than 5100, else 5100. Colour and highlight go to moedGrDraw unchanged.
    static int drawArrow(const double* point, const OdGeVector3d& direction, int color,
                         int highlight);
    // A cross VIEWSIZE/25 wide and high at the point (UCS); returns as drawArrow.
    static int drawFork(const double* point, int color, int highlight);
    // The host's full redraw: moedRedraw without an entity, mode 1.
    static int clear();
};
