// What the selection-set wrappers share: a held host set (its name, both parts zero for none)
// with a mirror of its members as object ids, the fixed-mode selections into it, member
// queries, and the pieces of the interactive mode strings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include <host/selection.h>
#include <sdk/db_object_id.h>
#include <sdk/ge/arrays.h>
#include <sdk/ge/point3d.h>
#include <win/cstring.h>

namespace input::detail {

bool holdsSet(const ads_name set);
// Frees a held set; the name is zero afterwards.
void freeSet(ads_name set);
// Frees a held set and makes an empty one; false (and no set) when the host makes none.
bool makeEmptySet(ads_name set);
// The mirror as the host lists the members (empty without a set).
void refreshMirror(const ads_name set, OdDbObjectIdArray& mirror);
// 0 without a set or when the host cannot tell.
std::int32_t setLength(const ads_name set);
bool memberName(const ads_name set, std::int32_t index, ads_name name);
bool isMember(const ads_name set, const ads_name entity);
bool isMember(const ads_name set, const OdDbObjectId& id);
bool mirrorAt(const OdDbObjectIdArray& mirror, std::int32_t index, OdDbObjectId& id);
// The member's pick point, and its graphics marker (16 bits, sign-extended).
bool memberPickPoint(const ads_name set, std::int32_t index, OdGePoint3d& point);
bool memberMarker16(const ads_name set, std::int32_t index, int& marker);

// A selection in a fixed mode: frees the held set, asks the host, refreshes the mirror;
// the host's status.
int selectFixed(const wchar_t* mode, const void* p1, const void* p2, const resbuf* filter,
                ads_name set, OdDbObjectIdArray& mirror);
// The same with two corners.
int selectCorners(const wchar_t* mode, const OdGePoint3d& p1, const OdGePoint3d& p2,
                  const resbuf* filter, ads_name set, OdDbObjectIdArray& mirror);
// The same with a chain of points; false (the set freed, nothing asked) without points.
bool selectPoints(const wchar_t* mode, const OdGePoint3dArray& points, const resbuf* filter,
                  ads_name set, OdDbObjectIdArray& mirror, int& status);

// Mode-string pieces: the single-selection prefix, and each option's letters when it is on.
void appendSingle(CString& mode, bool single, bool second);
void appendOptions(CString& mode, std::initializer_list<std::pair<bool, const wchar_t*>> options);

}  // namespace input::detail
