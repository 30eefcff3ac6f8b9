// Selection sets of the host: made by moedSSGet and moedSSAdd, named by an ads_name, and
// the caller's until moedSSFree.
//
// moedSSGet (mode, p1, p2, filter, set) modes:
//   ""/":$"/":S"/... (interactive; options are ":"-prefixed letters, "+." and "-" forms,
//   a leading "_" marks global option names), "_A" all, "_B" box, "_C" crossing, "_W"
//   window, "_CP" crossing polygon, "_WP" window polygon, "_F" fence, "_X" filter only,
//   "_L" last, "_P" previous, "I" implied (pickfirst).
//   p1: a point (ads_real[3]) for "_B", "_C", "_W" and a pick; a chain of RT3DPOINT nodes for
//   "_CP", "_WP", "_F"; with ":$" an array of two prompts (adding, removing).
//   p2: the opposite corner; with ":K" the keyword list.
// The options ":K" and ":?" hand typed text to the keyword and other-input callbacks.
//
// Member information, moedSSNameX (chain, set, index) and moedSSNameXEx (..., 2): a new
// chain per member, the caller's (odutRelRb):
//   1. RTSHORT     selection method: 0 without user input, 1 pick, 2 window, 3 crossing,
//                  4 fence, 5 window polygon, 6 crossing polygon
//   2. RTENAME     the entity picked (for a nested pick the innermost entity)
//   3. RTSHORT     1 when the member was picked nested, else 0
//   4. RTSHORT     graphics marker, cut to 16 bits (moedSSNameXEx with flag 2: RTLONG, 32 bits)
//   5. RT3DPOINT   pick point (world), present when the member was picked at a point or nested
//   6. RT3DPOINT   pick direction (world view direction), follows the pick point
//   7. RTENAME ... nested pick only: the block references holding the entity, innermost
//                  first; the last is the set's member
//   8. RT3DPOINT x4 nested pick only: X, Y and Z axes and origin of the transform from the
//                  entity's coordinates to the world
#pragma once

#include <cstdint>

#include <sdk/db_object_id.h>
#include <sdk/db_subent_path.h>
#include <sdk/resbuf.h>

// Returns 5100 and a new set; -5001 (ERRNO 0 when nothing was selected, 52 for an empty
// answer), -5002 on cancel. set is written only on 5100.
int moedSSGet(const wchar_t* mode, const void* p1, const void* p2, const resbuf* filter,
              ads_name set);
// 5100 when the set was live and is now freed; -5001 for a name that is no live set.
int moedSSFree(const ads_name set);
// entity and set null: a new empty set in result. entity given, set null: a new set holding
// the entity. Both given: the entity is added to set (once) and result names set.
int moedSSAdd(const ads_name entity, const ads_name set, ads_name result);
// 5100 when the entity was a member and is removed, else -5001.
int moedSSDel(const ads_name entity, const ads_name set);
int moedSSLength(const ads_name set, std::int32_t* length);
int moedSSName(const ads_name set, std::int32_t index, ads_name entity);
int moedSSNameX(resbuf** chain, const ads_name set, std::int32_t index);
// flags 2: the graphics marker as a 32-bit RTLONG node.
int moedSSNameXEx(resbuf** chain, const ads_name set, std::int32_t index, unsigned int flags);
// 5100 when the entity is a member, else -5001.
int moedSSMemb(const ads_name entity, const ads_name set);
// The gripped and the pickfirst set: each a new RTPICKS node holding a new set (both the
// caller's), or null when that set is empty; either pointer may be null. 5100.
int moedSSGetFirst(resbuf** gripSet, resbuf** pickfirstSet);
// Makes the members of pickfirst (null: none) the pickfirst set. 5100.
int moedSSSetFirst(const ads_name pickfirst, const ads_name unused);

// The sub-entities of the object that the last selection selected (appended to paths): 5100;
// -5001 when it selected none of the object's.
int moedGetFullSubentPathsForCurrentSelection(const OdDbObjectId& id,
                                              OdDbFullSubentPathArray& paths);

// Called with the text typed during a selection; returns a chain of nodes (RTENAME
// entities or RTPICKS sets to add; others ignored) that the host releases, or null.
using MoEdSSInputCallback = resbuf* (*)(const wchar_t* text);

// The keyword callback gets a keyword of the ":K" list (the global keyword), the
// other-input callback (":?") any other text. Process-wide; 5100.
int moedSSGetKwordCallbackPtr(MoEdSSInputCallback* callback);
int moedSSSetKwordCallbackPtr(MoEdSSInputCallback callback);
int moedSSGetOtherCallbackPtr(MoEdSSInputCallback* callback);
int moedSSSetOtherCallbackPtr(MoEdSSInputCallback callback);
