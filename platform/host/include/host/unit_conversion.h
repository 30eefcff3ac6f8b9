// The host's conversion between named units of one kind (lengths, angles), as its units
// file defines them. Names are case-insensitive; "feet" and "foot", "inches" and "inch",
// "meters" and "meter" and the like are the same unit.
#pragma once

// value in oldUnit as newUnit into result. 5100; -5001 for an unknown name, units of
// different kinds, or a null argument.
int moutCvUnit(double value, const wchar_t* oldUnit, const wchar_t* newUnit, double* result);
