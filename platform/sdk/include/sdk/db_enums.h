// Enumerations shared by the drawing database's classes.
#pragma once

namespace OdDb {

// How an object is opened. Many readers, or one writer; notify opens are always allowed
// (they are how an object tells its reactors of a change).
enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum Visibility { kVisible = 0, kInvisible = 1 };

// Which operands of an intersection are extended beyond their ends (lines to infinite
// lines, arcs to whole circles).
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };

// How a view shades what it shows.
enum RenderMode {
    k2DOptimized = 0,
    kWireframe = 1,
    kHiddenLine = 2,
    kFlatShaded = 3,
    kGouraudShaded = 4,
    kFlatShadedWithWireframe = 5,
    kGouraudShadedWithWireframe = 6
};

}  // namespace OdDb
