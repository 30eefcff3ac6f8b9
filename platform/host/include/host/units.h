// The host's conversions between reals or angles and their texts, under the drawing's units.
//
// Linear units: -1 the current ones (LUNITS, precision LUPREC), 1 scientific
// ("1.500000000E+10"), 2 decimal, 3 engineering (feet and decimal inches: 1'-6.5000"),
// 4 architectural (feet and fractional inches: 1'-6 1/2"), 5 fractional (18 1/2). Angle
// units: -1 the current ones (AUNITS, AUPREC), 0 degrees, 1 degrees/minutes/seconds
// (10d30'15"), 2 grads (100g), 3 radians (1.5708r), 4 surveyor's bearings (N 45d0' E).
// Precision -1 means the current one; otherwise 0 to 16. The text is written in full or not
// at all: a text that does not fit the size gives -5001 and an empty text.
//
// DIMZIN is honoured by modbRToS and modbAngToS: bit 4 drops the zero before the decimal
// point, bit 8 drops trailing zeros of decimals; for feet and inches its lower bits (0 to 3)
// choose whether zero feet and zero inches are shown (0 neither, 1 both, 2 zero feet,
// 3 zero inches).
//
// Parsing is strict: the whole text must be one value of the unit, without blanks around
// it; -5001 otherwise and the output is left as it was.
#pragma once

int modbRToS(double value, int unit, int precision, wchar_t* text, int size);
// The angle is taken modulo a full turn.
int modbAngToS(double radians, int unit, int precision, wchar_t* text, int size);

// Units 1 and 2: a decimal number, an exponent allowed. Units 3, 4 and 5: inches (a plain
// number, a fraction "1/2", whole and fraction "6-1/2" or "6 1/2", with or without a
// trailing '"'), or feet "5'" followed by inches, with or without "-" between them.
int modbDisToF(const wchar_t* text, int unit, double* value);
// Any of: a plain number in the unit (degrees for units 0, 1 and 4, grads for 2, radians
// for 3), degrees/minutes/seconds (d or D, ' and "), a number with "g" or "r", or a
// bearing ("N 45d E", "N", "E"). The result lies in [0, 2 pi).
int modbAngToF(const wchar_t* text, int unit, double* radians);
// The same text, not taken modulo a full turn, measured as the user measures angles:
// ANGBASE plus the angle, or ANGBASE minus it when ANGDIR is 1.
int modbRawAngToF(const wchar_t* text, int unit, double* radians);
