// The conversions behind modbRToS, modbAngToS and their parsers, without logging; the host
// itself reads typed answers with them.
#pragma once

#include <optional>
#include <string>

namespace hostsim::detail {

// Units and precisions already resolved (no -1). None for an unknown unit.
std::optional<std::wstring> formatReal(double value, int unit, int precision, int dimzin);
std::optional<std::wstring> formatAngle(double radians, int unit, int precision, int dimzin);

std::optional<double> parseDistance(const std::wstring& text, int unit);
// Radians, not taken modulo a full turn; no ANGBASE.
std::optional<double> parseAngle(const std::wstring& text, int unit);

// The current units from LUNITS/LUPREC and AUNITS/AUPREC (unit or precision -1).
int currentLinearUnit();
int currentLinearPrecision();
int currentAngleUnit();
int currentAnglePrecision();

double normalisedAngle(double radians);

}  // namespace hostsim::detail
