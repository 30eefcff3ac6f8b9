// Reals and angles as text under the drawing's unit settings, and angle texts back to
// radians.
//
// The wrappers of the host's conversions set the dimension zero suppression (DIMZIN) for the
// one conversion and put the value they found back on every way out (0 when it could not be
// read). Texts are the caller's buffers with their size in characters, terminator included;
// what this library formats itself is cut to that size.
#pragma once

#include <plinthos/export.h>

namespace wyutads {

// Texts written by dmsAngleF2S into a buffer of unstated size are bounded at this many
// characters, terminator included.
inline constexpr int kAngleTextBound = 260;

// A real in the current units (scientific above 1e9, the units of LUNITS for 1e16) with DIMZIN
// 1; the text, or null when the host's conversion fails.
PLINTHOS_API wchar_t* FormatReal(double value, wchar_t* text, int size);
// An angle in the current angle units with DIMZIN 1; the text, or null.
PLINTHOS_API wchar_t* FormatAngle(double radians, wchar_t* text, int size);

// modbRToS with DIMZIN 0: 5100, or -5001 (DIMZIN unreadable, null text, failed conversion).
PLINTHOS_API int moxdbRToS(const double& value, const int& unit, int precision, wchar_t* text,
                           int size);
// A real for solid properties: with LUNITS 2, scientific notation once the value has more
// digits than LUPREC leaves room for; DIMZIN set to zeroSuppression. The host's status.
PLINTHOS_API int formatRealOf3dsolid(double value, wchar_t* text, int size, short zeroSuppression);

// An angle as text. unit: 0 degrees, 1 degrees-minutes-seconds, 2 grads ("g"), 3 radians ("r"),
// 4 the host's bearings, -1 AUNITS; precision 0 to 8, -1 AUPREC. 5100; -5001 when AUNITS or
// AUPREC cannot be read, for a precision out of range, a null text or no room; -5003 for
// another unit; for units 1 and 4 the status of the call made.
PLINTHOS_API int angleF2S(double radians, int unit, int precision, wchar_t* text, int size);
// A number in the unit, a number with "g" or "r", degrees-minutes-seconds, else the host's
// modbAngToF. 5100; 5000 for an empty text; -5001; -5003 for a unit outside 0 to 4.
PLINTHOS_API int angleS2F(const wchar_t* text, int unit, double* radians);
// "12d30'15\"" style; precision 0 "12d", 1-2 degrees and minutes, 3-4 whole seconds, 5-8
// seconds with precision - 4 decimals. A negative angle carries one leading minus sign; carries
// move away from zero. 5100, or -5001 (precision out of 0 to 8 after reading AUPREC for -1, an
// angle that is no number, a null text). Writes at most kAngleTextBound characters.
PLINTHOS_API int dmsAngleF2S(double radians, int precision, wchar_t* text);
// Reads degrees ("d" or "D"), minutes (') and seconds ("), each optional but in that order; a
// leading minus sign makes the whole angle negative. 5100, 5000 for an empty part, else -5001.
PLINTHOS_API int dmsAngleS2F(const wchar_t* text, double* radians);

// Minus the number of decimals of the shortest text that reads back as the value: 0 for a
// whole number, -2 for 0.25, -1 for 0.1; 0 for infinities and NaN.
PLINTHOS_API int findRealLowestBit(double value);

}  // namespace wyutads

namespace CCommonFun {

// modbRToS with DIMZIN 1; the host's status, 5000 for a null text.
PLINTHOS_API int modbRToSEx(const double& value, wchar_t* text, int size, int unit, int precision);
// modbAngToS with DIMZIN 0; the host's status, 5000 for a null text.
PLINTHOS_API int modbAngToSEx(const double& value, wchar_t* text, int size, int unit,
                              int precision);
// A real in the current units, switching to scientific notation at a threshold that depends
// on LUNITS; the host's status, 5000 for a null text.
PLINTHOS_API int modbSmartRToS(const double& value, wchar_t* text, int size);
// ANGBASE, 0.0 when it cannot be read as a real.
PLINTHOS_API double moGetAngBase();

}  // namespace CCommonFun
