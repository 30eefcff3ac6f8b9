// Picks typed at a selection prompt: a point of the built-in drawing ("x,y" or "x,y,z")
// selects the model-space entity under it, as a click there would.
#pragma once

#include <optional>
#include <string>

#include "hostsim/answer.h"

class OdDbDatabase;

namespace console {

// How near (in drawing units) an entity must pass to be under the point.
inline constexpr double kPickBox = 0.25;

// For a typed point: a selection of the nearest entity within the pick box, picked at the
// point, or an empty selection when none is that near. nullopt for text that is no point.
std::optional<hostsim::Answer> pickAt(OdDbDatabase& drawing, const std::wstring& typed);

}  // namespace console
