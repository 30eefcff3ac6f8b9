// Entities of the built-in drawing named by kind and number, and the picks made on them for
// the commands that take two curves.
#pragma once

#include <string>
#include <vector>

#include <sdk/db_curve.h>
#include <sdk/db_object_id.h>
#include <sdk/ge/point3d.h>

class OdDbDatabase;

namespace console {

class Session;

// The id of the model-space entity named by kind and number (its class name without the
// prefix, counted from 1 in drawing order, e.g. CIRCLE1, LINE3); null when there is none.
OdDbObjectId entityNamed(OdDbDatabase& database, const std::wstring& name);

// The entities the first two arguments name in the current drawing; false (the session told
// why) when there is no drawing or either name names nothing.
bool twoNamedEntities(Session& session, const std::vector<std::wstring>& args,
                      OdDbObjectId (&ids)[2]);

// The name entityNamed knows the entity by; empty for one outside model space.
std::wstring nameOfEntity(OdDbDatabase& database, const OdDbObjectId& id);

// Where the other curve is aimed at: a circle's or arc's centre, a line's middle.
OdGePoint3d anchorOf(const OdDbCurve& curve);

// The curve's point nearest to toward.
OdGePoint3d pickOn(const OdDbCurve& curve, const OdGePoint3d& toward);

// "(x, y)" rounded to 4 places, with no "-0.0000".
std::wstring pointText(const OdGePoint3d& p);

}  // namespace console
