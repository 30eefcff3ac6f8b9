// Colour input on the command line: a colour number 1 to 255, a standard colour name,
// ByLayer or ByBlock where the caller allows them, a true colour typed as red, green and
// blue, or a colour of a colour book. Colour books are XML files (".acb") in the folders that
// the current profile lists; the last book colour chosen is remembered for the process and
// offered as the default.
//
// The prompts return false only when the user cancels; a refused answer is reported and
// asked again without limit.
#pragma once

#include <plinthos/export.h>
#include <sdk/cm_color.h>
#include <sdk/od_array.h>
#include <sdk/od_string.h>

// "<prompt>\n新颜色 [真彩色(T)/配色系统(CO)] <current>: ". Enter keeps the colour.
PLINTHOS_API bool moedSetColorPrompt(wchar_t* prompt, OdCmColor& color, bool allowByLayerBlock);
// As moedSetColorPrompt without a default shown; Enter gives ByLayer. With allowNegative,
// -255 to -1 give the colour of the absolute value and set sign to -1 (sign is written only
// then).
PLINTHOS_API bool moedSetColorPromptEx(wchar_t* prompt, OdCmColor& color, bool allowByLayerBlock,
                                       int& sign, bool allowNegative);
// The colour prompt with the default shown as "<defaultText>: " (null: the colour's own);
// keywords are compared ignoring case, and a refusal never ends a script's pending input.
PLINTHOS_API bool moedSetColorPromptExt(const wchar_t* defaultText, OdCmColor& color,
                                        bool allowByLayerBlock);

// A true colour typed as "red,green,blue".
PLINTHOS_API bool moGetTrueColorFromInput(OdCmColor& color);
// A book (a known book's name or its first four or more characters) and a colour of it;
// Enter takes the remembered book or colour.
PLINTHOS_API bool moGetBookColorFromInput(OdCmColor& color);

// The names of the colour books in the profile's folders, with each book's file path at the
// same index. A file that cannot be read as a colour book is left out and the search goes
// on; the result is then false (as it is without a readable profile setting), else true.
PLINTHOS_API bool EnumBookNames(OdArray<OdString>& names, OdArray<OdString>& paths);
// The folders of the profile's "General" "ColorBookLocation" (";" between folders; empty
// pieces are skipped), each with a "\\" appended and environment variables expanded. False
// when the setting cannot be read.
PLINTHOS_API bool moGetBookPath(OdArray<OdString>& folders);
// The host environment value split at ";": an empty piece stays as an empty folder, except
// after a final ";". False when the value is empty or missing.
PLINTHOS_API bool moGetEnvPath(const OdString& name, OdArray<OdString>& folders);
