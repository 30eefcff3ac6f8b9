// The host's colour names: standard colour names, true colours typed as text, and the
// colours of the colour books the host knows.
#pragma once

#include <sdk/cm_color.h>

// Result codes of the colour functions besides 0 (done).
namespace MoColourResult {
enum : int {
    kInvalidInput = 3,  // a null text
    kNotFound = 22,     // no such book, or no such colour in it
    kBadName = 208,     // the text names no colour
};
}  // namespace MoColourResult

// An index colour by name: "red", "yellow", "green", "cyan", "blue", "magenta", "white"
// (1 to 7), "ByLayer", "ByBlock" (case ignored), or a number 1 to 255. 0 with the colour
// set; otherwise the colour is left as it was.
int mocmGetColorFromACIName(OdCmColor& color, const wchar_t* name);
// A true colour typed as "red,green,blue", each 0 to 255 (blanks around the numbers
// allowed). 0 with the colour set; 208 for any other text.
int mocmGetColorFromRGBName(OdCmColor& color, const wchar_t* text);
// The colour named colorName in the book named book (case ignored in both): 0 with the
// colour set to the book colour (its true colour with the book's and the colour's names as
// the book spells them); 22 when the book or the colour is unknown.
int mocmGetColorFromColorBookName(OdCmColor& color, const wchar_t* book, const wchar_t* colorName);
