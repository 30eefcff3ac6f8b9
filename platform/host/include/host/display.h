// Temporary vectors, redraws and regeneration of the drawing's views, and the colours the
// drawing area is shown in.
#pragma once

#include <sdk/resbuf.h>
#include <win/types.h>

// Draws a temporary vector between two points (UCS) in colour (an index; -1 draws in the
// complement of the background); highlight non-zero draws it dashed. Returns 5100.
int moedGrDraw(const ads_point from, const ads_point to, int colour, int highlight);
// Redraws one entity (name) or, with a null name, the whole view. mode: 1 redraw, 2 hide,
// 3 highlight, 4 unhighlight. Returns 5100.
int moedRedraw(const ads_name name, int mode);
// Asks for a regeneration of every view. Returns 5100.
int moedPostRegenAll();

// The background colours of the drawing area (COLORREF values).
struct MoColorSettings {
    COLORREF modelBackground;
    COLORREF layoutBackground;
    COLORREF blockEditorBackground;
};
// The current colours: TRUE; FALSE, with settings untouched, when they cannot be read or
// settings is null.
BOOL moedGetCurrentColors(MoColorSettings* settings);
