/*
 * Keeps two process-wide records of drawing: a log of calls, each with the DC's colours and
 * selected pen, brush and font, and a list of drawn texts. logCall reads the DC's state at the
 * moment it runs, so an entry shows what was selected then. drawnTexts hands out a copy, and
 * clearDrawLog empties the texts but leaves the call log as it is.
 */
#include "gdi/draw_log.h"

#include <cstdio>

namespace winsim::detail {

namespace {

std::vector<DrawnText>& texts() {
    static std::vector<DrawnText> t;
    return t;
}

// COLORREF keeps red in its lowest byte, so the channels are taken out singly to print in RRGGBB
// order: RGB(255, 128, 0) gives FF8000.
std::wstring hex(COLORREF c) {
    wchar_t buffer[16];
    std::swprintf(buffer, 16, L"%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buffer;
}

std::wstring stateText(DcRecord& dc) {
    const auto& st = dc.state;
    std::wstring out = L"text=" + hex(st.text) + L" bk=" + hex(st.background) +
                       (st.bkMode == TRANSPARENT ? L" mode=transparent" : L" mode=opaque");
    if (auto* pen = findObject(st.pen)) {
        out += L" pen=" + std::to_wstring(pen->pen.lopnStyle) + L"," +
               std::to_wstring(pen->pen.lopnWidth.x) + L"," + hex(pen->pen.lopnColor);
    }
    if (auto* brush = findObject(st.brush)) {
        out +=
            L" brush=" + std::to_wstring(brush->brush.lbStyle) + L"," + hex(brush->brush.lbColor);
    }
    if (auto* font = findObject(st.font)) {
        out += std::wstring(L" font=") + font->font.lfFaceName + L"," +
               std::to_wstring(font->font.lfHeight);
    }
    return out;
}

}  // namespace

std::wstring rectArgs(const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
           std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom);
}

void logCall(DcRecord& dc, const char* name, const std::wstring& args) {
    winsim::gdiLog().add(name, args + L" | " + stateText(dc));
}

void recordText(DrawnText text) {
    texts().push_back(std::move(text));
}

}  // namespace winsim::detail

namespace winsim {

CallLog& gdiLog() {
    static CallLog log;
    return log;
}

std::vector<DrawnText> drawnTexts() {
    return detail::texts();
}

void clearDrawLog() {
    detail::texts().clear();
}

}  // namespace winsim
