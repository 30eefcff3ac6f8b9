// Typed access to the host's system variables, the on/off options of the current profile,
// the command-context queries for script-driven calls, a dump of result-buffer chains, and
// small editor functions (points and reals as text, trimming, point tolerances, pixel
// distances, world-to-display conversion, regeneration, plot-style files).
//
// Every accessor answers -5001 (RTERROR) for any failure and then leaves the caller's
// variable unchanged.
#pragma once

#include <cstdint>

#include <plinthos/export.h>
#include <sdk/ge/point2d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/tol.h>
#include <sdk/ge/vector2d.h>
#include <sdk/ge/vector3d.h>
#include <sdk/od_string.h>
#include <sdk/resbuf.h>
#include <win/collections.h>
#include <win/cstring.h>

namespace wyutads {

// Text values read by getVarS and CCommonFun::moedGetVarEx into a caller's buffer of unstated
// size are bounded at this many characters, terminator included; a longer value gives -5001.
inline constexpr int kVariableTextBound = 260;

// Typed reads and writes. With a false flag the call returns -5001 without asking the host
// (except getVar of a double, which does not test the flag); a null or empty name gives
// -5001. Getters: 5100, or -5001 when the host's status is not 5100 or the value has another
// type. Setters: the host's status.
PLINTHOS_API int getVar(const wchar_t* name, short& value, bool flag = true);
// RTREAL, RTANG or RTORINT.
PLINTHOS_API int getVar(const wchar_t* name, double& value, bool flag = true);
PLINTHOS_API int getVar(const wchar_t* name, CString& value, bool flag = true);
PLINTHOS_API int getVar(const wchar_t* name, OdGePoint2d& value, bool flag = true);
PLINTHOS_API int getVar(const wchar_t* name, OdGePoint3d& value, bool flag = true);
PLINTHOS_API int getVar(const wchar_t* name, OdGeVector3d& value, bool flag = true);
// The text with its terminator; -5001 for a null buffer or a text of kVariableTextBound
// characters or more.
PLINTHOS_API int getVarS(const wchar_t* name, wchar_t* buffer, bool flag = true);

PLINTHOS_API int setVar(const wchar_t* name, CString& value, bool flag = true);
PLINTHOS_API int setVar(const wchar_t* name, OdGePoint2d& value, bool flag = true);
PLINTHOS_API int setVar(const wchar_t* name, OdGePoint3d& value, bool flag = true);
PLINTHOS_API int setVar(const wchar_t* name, short value, bool flag = true);
PLINTHOS_API int setVar(const wchar_t* name, double value, bool flag = true);

// On/off options (REG_DWORD 0 or 1) in "Dialogs\\Options" of the current profile's key. Without
// a current profile the read gives 0 and the write stores nothing.
PLINTHOS_API void GetValueFromReg(const wchar_t* name, unsigned long& value);
PLINTHOS_API void SetValueFromReg(const wchar_t* name, unsigned long value);

// Command context. A script runs: CMDACTIVE (read with 5100) has bit 4.
PLINTHOS_API bool isCalledByScript();
// The host's call context says a LISP expression or another extension module started the
// running command, or else CMDACTIVE has bit 64, 32 or 4.
PLINTHOS_API bool isCalledLispOrMrx();

// Prints each node of the chain on the command line, one line per node, items of a nested
// list one tab deeper. Nothing for a null chain.
PLINTHOS_API void writeResbuf(const resbuf* chain);

// |b - a| < tolerance (strictly).
PLINTHOS_API bool IsEqual(const double& a, const double& b, const double& tolerance);
// Digits with at most one point, an optional leading minus sign; a lone "-" or "." counts.
PLINTHOS_API bool isNumber(const wchar_t* text);

// Ask the host to regenerate every view; 5100.
PLINTHOS_API int MoedRegen();
PLINTHOS_API int MoedRegenAll();

}  // namespace wyutads

// Ends the pending input of an active LISP expression (CMDACTIVE of type RTSHORT with bit 32)
// with the host's moedEatCommandThroat and returns its status; otherwise -5001. The argument
// is not used.
PLINTHOS_API int moedTerminalLsp(int unused);
// The same, under the second name.
PLINTHOS_API int odedTerminalLsp(int unused);

// A real as text with the host's modbRToS (255 characters).
PLINTHOS_API OdString moUtReal2String(double value, int unit, int precision);
// "x,y" and "x,y,z", each part as moUtReal2String makes it.
PLINTHOS_API OdString moUt2dPoint2String(double point[2], int unit, int precision);
PLINTHOS_API OdString moUt3dPoint2String(double point[3], int unit, int precision);

// Remove every character of `set` from the left end, the right end, or both (right first) of
// text, in place. A null set means " "; an empty set removes nothing; a null text is left.
PLINTHOS_API void moUtTrimLeftString(wchar_t* text, const wchar_t* set);
PLINTHOS_API void moUtTrimRightString(wchar_t* text, const wchar_t* set);
PLINTHOS_API void moUtTrimString(wchar_t* text, const wchar_t* set);

// Vector tolerance 1e-10; point tolerance t * |p| when |p| >= t, else t.
PLINTHOS_API OdGeTol miUtGetPointEqTol(const OdGePoint3d& p, double t);
// p equals q within the tolerance miUtGetPointEqTol gives for p.
PLINTHOS_API bool moUtIsPoint3dEq(double p[3], double q[3], double t);

// The points lie closer than `pixels` pixels of the current view (VIEWSIZE over the height of
// SCREENSIZE per pixel); false when either variable cannot be read or the height is not
// positive. The 3D form compares the points' display coordinates.
PLINTHOS_API bool moedPixelIsClosed(const OdGePoint2d& a, const OdGePoint2d& b, int pixels);
PLINTHOS_API bool moedPixelIsClosed(const OdGePoint3d& a, const OdGePoint3d& b, int pixels);
// x and y of p (world) in display coordinates; out is unchanged when the conversion fails.
PLINTHOS_API void moedWcs2Dcs(const OdGePoint3d& p, OdGePoint2d& out);

// Appends the file names (with extension, without folder) of the host's plot-style files;
// flagged entries only when withFlagged is non-zero. Always true.
PLINTHOS_API bool moSearchPlotStyleList(CStringArray& names, int withFlagged);

namespace CCommonFun {

// Typed reads: 5100, or -5001 for a null name, a host status other than 5100, or a value of
// another type.
PLINTHOS_API int moedGetVarEx(const wchar_t* name, short& value);
PLINTHOS_API int moedGetVarEx(const wchar_t* name, long& value);
// RTREAL, RTANG or RTORINT.
PLINTHOS_API int moedGetVarEx(const wchar_t* name, double& value);
PLINTHOS_API int moedGetVarEx(const wchar_t* name, OdGePoint2d& value);
PLINTHOS_API int moedGetVarEx(const wchar_t* name, OdGeVector2d& value);
PLINTHOS_API int moedGetVarEx(const wchar_t* name, OdGePoint3d& value);
PLINTHOS_API int moedGetVarEx(const wchar_t* name, OdGeVector3d& value);
// The text with its terminator; -5001 also for a null buffer or a text of
// wyutads::kVariableTextBound characters or more.
PLINTHOS_API int moedGetVarEx(const wchar_t* name, wchar_t* buffer);
// A 2D (z becomes 0) or 3D point.
PLINTHOS_API int moedGetVarEx(const wchar_t* name, double value[3]);
// An entity or selection-set name.
PLINTHOS_API int moedGetVarEx(const wchar_t* name, std::int64_t value[2]);

// Typed writes: 5100 when the host answers 5100, else -5001.
PLINTHOS_API int moedSetVarEx(const wchar_t* name, const wchar_t* value);
PLINTHOS_API int moedSetVarEx(const wchar_t* name, const short& value);
PLINTHOS_API int moedSetVarEx(const wchar_t* name, const double& value);
PLINTHOS_API int moedSetVarEx(const wchar_t* name, const OdGePoint2d& value);
PLINTHOS_API int moedSetVarEx(const wchar_t* name, const OdGePoint3d& value);
// The given node's type and value (its next pointer is not followed).
PLINTHOS_API int moedSetVarEx(const wchar_t* name, resbuf value);

}  // namespace CCommonFun
