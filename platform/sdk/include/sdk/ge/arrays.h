// Arrays of geometry values, on the SDK's OdArray.
#pragma once

#include <memory>

#include <sdk/ge/point2d.h>
#include <sdk/ge/point3d.h>
#include <sdk/od_array.h>

class OdGeCurve3d;

using OdGePoint3dArray = OdArray<OdGePoint3d>;
using OdGeVector3dArray = OdArray<OdGeVector3d>;
using OdGePoint2dArray = OdArray<OdGePoint2d>;
using OdGeDoubleArray = OdArray<double>;
using OdGeIntArray = OdArray<int>;
// Curves handed out by the kernel (getTrimmedOffset); the array's owners share them, so
// clearing the array frees them.
using OdGeCurve3dPtrArray = OdArray<std::shared_ptr<OdGeCurve3d>>;
