/*
 * Rectangle arithmetic on half-open RECTs, where right and bottom lie just outside. The functions
 * that write a rectangle return FALSE on a null pointer and leave the target alone. IntersectRect,
 * UnionRect and SubtractRect share one convention through IsRectEmpty: an empty result is stored
 * as all zeros and reported as FALSE.
 */
#include <win/rect.h>
#include <algorithm>
#include <utility>

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) {
        return FALSE;
    }
    *rect = {left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT dest, const RECT* source) {
    if (!dest || !source) {
        return FALSE;
    }
    *dest = *source;
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) {
        return FALSE;
    }
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Negative amounts shrink, and may invert the rectangle: {0, 0, 4, 4} by -3 gives {3, 3, 1, 1},
// which IsRectEmpty counts as empty.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) {
        return FALSE;
    }
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) {
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b) {
        return FALSE;
    }
    // Built in a local first, so dest may be the same rectangle as a or b.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    *dest = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b) {
        return FALSE;
    }
    // An empty rectangle adds nothing, so its coordinates must not stretch the result.
    if (IsRectEmpty(a)) {
        *dest = *b;
    } else if (IsRectEmpty(b)) {
        *dest = *a;
    } else {
        *dest = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                 std::max(a->bottom, b->bottom)};
    }
    if (IsRectEmpty(dest)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    return TRUE;
}

// Only a b that covers a whole side of a shortens a; anything else leaves a as it is.
BOOL SubtractRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b) {
        return FALSE;
    }
    RECT r = *a;
    RECT overlap;
    if (IntersectRect(&overlap, a, b)) {
        // The overlap spans a's full height, so a can lose a strip at the left or right: {0, 0,
        // 10, 10} minus {0, 0, 4, 10} leaves {4, 0, 10, 10}. If b covers a entirely, left moves to
        // a's right edge and the result is empty.
        if (overlap.top == a->top && overlap.bottom == a->bottom) {
            if (overlap.left == a->left) {
                r.left = overlap.right;
            } else if (overlap.right == a->right) {
                r.right = overlap.left;
            }
        } else if (overlap.left == a->left && overlap.right == a->right) {
            if (overlap.top == a->top) {
                r.top = overlap.bottom;
            } else if (overlap.bottom == a->bottom) {
                r.bottom = overlap.top;
            }
        }
    }
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    *dest = r;
    return TRUE;
}

// Compares coordinates, so two empty rectangles at different places are unequal.
BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && *a == *b;
}

BOOL PtInRect(const RECT* rect, POINT point) {
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

void CRect::NormalizeRect() {
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
}
