/*
 * Copies view, UCS and display settings between layout viewports and viewport table records, in
 * either direction or within one kind. The public setters differ only in the group of settings
 * they name; each goes through copy, which logs the call, reads the source into a neutral
 * ViewState and writes one group to the destination. That middle step means each kind needs one
 * reader and one writer instead of code for each pairing. The extension object is attached to both
 * classes during static initialization.
 */
#include <sdk/db_abstract_viewport_data.h>

#include <sdk/db_view_tables.h>
#include <sdk/db_viewport.h>
#include <sdk/rx_class.h>
#include "sdksim/call_log.h"

#include "curves/curve_support.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbAbstractViewportData, OdRxObject)

namespace {

// The view state both kinds of viewport hold.
struct ViewState {
    OdGePoint3d target;
    OdGeVector3d direction;
    double twist = 0.0;
    OdGePoint2d center;
    double height = 0.0;
    OdDb::RenderMode renderMode = OdDb::k2DOptimized;
    OdDbObjectId visualStyle;
    OdGePoint3d ucsOrigin;
    OdGeVector3d ucsXAxis;
    OdGeVector3d ucsYAxis;
    bool gridOn = false;
    bool snapOn = false;
    bool iconAtOrigin = false;
    OdGeVector2d gridIncrements;
    short gridMajor = 0;
};

// Selects which group of ViewState fields a copy hands over; read fills the other groups too, but
// they are not written.
enum class Part { view, ucs, props };

// Gives null both for a null object and for another kind, so callers can test the kinds one after
// the other. Derived classes are accepted as well.
const OdDbViewport* asViewport(const OdRxObject* object) {
    return object && object->isKindOf(OdDbViewport::desc())
               ? static_cast<const OdDbViewport*>(object)
               : nullptr;
}

const OdDbViewportTableRecord* asRecord(const OdRxObject* object) {
    return object && object->isKindOf(OdDbViewportTableRecord::desc())
               ? static_cast<const OdDbViewportTableRecord*>(object)
               : nullptr;
}

// Reports a null object with a null class. Being noreturn, it lets callers end a branch without a
// return value.
[[noreturn]] void refuse(const OdRxObject* object) {
    throw OdError_NotThatKindOfClass(object ? object->isA() : nullptr,
                                     OdDbAbstractViewportData::desc());
}

// The two kinds offer the same settings under different names, and this is where the names are
// brought together. A new setting needs a field in ViewState, a line in both branches here and a
// line in both branches of write.
ViewState read(const OdRxObject* source) {
    ViewState s;
    if (const OdDbViewport* vp = asViewport(source)) {
        s.target = vp->viewTarget();
        s.direction = vp->viewDirection();
        s.twist = vp->twistAngle();
        s.center = vp->viewCenter();
        s.height = vp->viewHeight();
        s.renderMode = vp->renderMode();
        s.visualStyle = vp->visualStyle();
        vp->getUcs(s.ucsOrigin, s.ucsXAxis, s.ucsYAxis);
        s.gridOn = vp->isGridOn();
        s.snapOn = vp->isSnapOn();
        s.iconAtOrigin = vp->isUcsIconAtOrigin();
        s.gridIncrements = vp->gridIncrement();
        s.gridMajor = vp->gridMajor();
    } else if (const OdDbViewportTableRecord* rec = asRecord(source)) {
        s.target = rec->target();
        s.direction = rec->viewDirection();
        s.twist = rec->viewTwist();
        s.center = rec->centerPoint();
        s.height = rec->height();
        s.renderMode = rec->renderMode();
        s.visualStyle = rec->visualStyle();
        rec->getUcs(s.ucsOrigin, s.ucsXAxis, s.ucsYAxis);
        s.gridOn = rec->gridEnabled();
        s.snapOn = rec->snapEnabled();
        s.iconAtOrigin = rec->iconAtOrigin();
        s.gridIncrements = rec->gridIncrements();
        s.gridMajor = rec->gridMajor();
    } else {
        // Throwing here keeps a default ViewState from being copied as if it had been read.
        refuse(source);
    }
    return s;
}

// Casting const away is legitimate here because the destination arrived as a non-const pointer;
// only the shared kind test works on const objects.
void write(OdRxObject* destination, const ViewState& s, Part part) {
    if (auto* vp = const_cast<OdDbViewport*>(asViewport(destination))) {
        if (part == Part::view) {
            vp->setViewTarget(s.target);
            vp->setViewDirection(s.direction);
            vp->setTwistAngle(s.twist);
            vp->setViewCenter(s.center);
            vp->setViewHeight(s.height);
            vp->setRenderMode(s.renderMode);
            vp->setVisualStyle(s.visualStyle);
        } else if (part == Part::ucs) {
            vp->setUcs(s.ucsOrigin, s.ucsXAxis, s.ucsYAxis);
        } else {
            vp->setGridOn(s.gridOn);
            vp->setSnapOn(s.snapOn);
            vp->setUcsIconAtOrigin(s.iconAtOrigin);
            vp->setGridIncrement(s.gridIncrements);
            vp->setGridMajor(s.gridMajor);
        }
    } else if (auto* rec = const_cast<OdDbViewportTableRecord*>(asRecord(destination))) {
        if (part == Part::view) {
            rec->setTarget(s.target);
            rec->setViewDirection(s.direction);
            rec->setViewTwist(s.twist);
            rec->setCenterPoint(s.center);
            rec->setHeight(s.height);
            rec->setRenderMode(s.renderMode);
            rec->setVisualStyle(s.visualStyle);
        } else if (part == Part::ucs) {
            rec->setUcs(s.ucsOrigin, s.ucsXAxis, s.ucsYAxis);
        } else {
            rec->setGridEnabled(s.gridOn);
            rec->setSnapEnabled(s.snapOn);
            rec->setIconAtOrigin(s.iconAtOrigin);
            rec->setGridIncrements(s.gridIncrements);
            rec->setGridMajor(s.gridMajor);
        }
    } else {
        refuse(destination);
    }
}

// The call is logged before the arguments are checked, so refused calls appear in the log too.
void copy(const char* name, OdRxObject* destination, const OdRxObject* source, Part part) {
    sdksim::callLog().add(name);
    // Checked ahead of the read, so when both objects are of the wrong kind the error names the
    // destination. The source is then read completely before the first setter runs, so a refused
    // source leaves the destination untouched.
    if (!asViewport(destination) && !asRecord(destination)) {
        refuse(destination);
    }
    write(destination, read(source), part);
}

// Built in: the extension is attached again after a test removed it.
void attachViewportData() {
    // Passing its own address is what allows the function to be run again later, so everything
    // below has to tolerate repetition.
    sdk::detail::rememberBuiltinClass(&attachViewportData);
    for (OdRxClass* cls : {OdDbViewport::desc(), OdDbViewportTableRecord::desc()}) {
        // An extension that is already present stays in place, and a missing class descriptor is
        // skipped.
        if (cls && cls->getX(OdDbAbstractViewportData::desc()).isNull()) {
            // Each class gets its own instance. kOdRxObjAttach takes over the reference that came
            // with new, and the local pointer gives it up at the end of the block.
            const OdSmartPtr<OdDbAbstractViewportData> data(new OdDbAbstractViewportData,
                                                            kOdRxObjAttach);
            cls->addX(OdDbAbstractViewportData::desc(), data.get());
        }
    }
}

// The comma expression runs the attachment for its side effect while statics are initialized; the
// value itself is of no interest.
[[maybe_unused]] const bool g_viewportDataAttached = (attachViewportData(), true);

}  // namespace

OdDbAbstractViewportData::OdDbAbstractViewportData() = default;
OdDbAbstractViewportData::~OdDbAbstractViewportData() = default;

// Besides target, direction, twist, center and height, the view group carries the render mode and
// the visual style.
void OdDbAbstractViewportData::setView(OdRxObject* destination, const OdRxObject* source) const {
    copy("OdDbAbstractViewportData::setView", destination, source, Part::view);
}

void OdDbAbstractViewportData::setUcs(OdRxObject* destination, const OdRxObject* source) const {
    copy("OdDbAbstractViewportData::setUcs", destination, source, Part::ucs);
}

// Covers the grid and snap switches, the icon position flag, the grid increments and the major
// grid setting.
void OdDbAbstractViewportData::setProps(OdRxObject* destination, const OdRxObject* source) const {
    copy("OdDbAbstractViewportData::setProps", destination, source, Part::props);
}
