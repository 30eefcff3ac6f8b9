// The conversions behind modbRToS, modbAngToS and their parsers, without logging; the host
// itself reads typed answers with them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hostsim::detail {

// Units and precisions already resolved (no -1). None for an unknown unit.
std::optional<std::wstring> formatReal(double value, int unit, int precision, int dimzin);
std::optional<std::wstring> formatAngle(double radians, int unit, int precision, int dimzin);

// The text formatReal gives a finite value in decimal units (2), into a buffer: its length.
constexpr std::size_t kDecimalRoom = 512;
std::size_t decimalInto(double value, int precision, int dimzin, char (&buffer)[kDecimalRoom]);

std::optional<double> parseDistance(std::wstring_view text, int unit);
// Radians, not taken modulo a full turn; no ANGBASE.
std::optional<double> parseAngle(std::wstring_view text, int unit);

// The current units from LUNITS/LUPREC and AUNITS/AUPREC (unit or precision -1).
int currentLinearUnit();
int currentLinearPrecision();
int currentAngleUnit();
int currentAnglePrecision();

double normalisedAngle(double radians);

}  // namespace hostsim::detail
