/*
 * Draws a scroll bar and keeps it in step with the list box given to SetListBox. SetScrollCoreLen
 * derives the thumb's length, the last allowed top row and m_step, the pixels per row, from the
 * row heights and the bar's height. The mouse actions use m_step to turn pixels into rows and
 * back, so these values must be computed before the actions mean anything, and again when the rows
 * or the size change. A thumb length of 0 means no thumb, and clicks, drags and the wheel then
 * leave the list alone.
 */
#include <plinthos/properties_scroll_bar.h>

#include <host/service.h>
#include <host/ui.h>
#include <win/afx_global_data.h>
#include <algorithm>

IMPLEMENT_DYNAMIC(CMoPropertiesScrollBar, CStatic)

BEGIN_MESSAGE_MAP(CMoPropertiesScrollBar, CStatic)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SIZE()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEHOVER()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

constexpr int kMinimumCore = 10;
// Below this height a raised thumb would not fit beside the rows it stands for.
constexpr int kSmallestBarWithThumb = 51;
constexpr int kThemeThumbColour = 20;
constexpr int kGripInset = 4;

}  // namespace

CMoPropertiesScrollBar::CMoPropertiesScrollBar() = default;
CMoPropertiesScrollBar::~CMoPropertiesScrollBar() = default;

void CMoPropertiesScrollBar::SetListBox(CListBox* list) {
    m_list = list;
}

int CMoPropertiesScrollBar::clientHeight() const {
    CRect client;
    GetClientRect(&client);
    return client.Height();
}

void CMoPropertiesScrollBar::redraw() {
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CMoPropertiesScrollBar::trackHoverAndLeave() {
    // Windows drops a hover or leave request once it has been answered, so it is made again on
    // mouse moves and on button release.
    TRACKMOUSEEVENT request{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    _TrackMouseEvent(&request);
}

void CMoPropertiesScrollBar::InitScroll() {
    CRect client;
    GetClientRect(&client);
    m_coreTop = client.top;
    if (m_list) {
        m_list->SetTopIndex(0);
    }
}

void CMoPropertiesScrollBar::InitScrollCore() {
    // The length comes first because the lines below rely on the m_lastTopIndex and m_step it
    // computes.
    SetScrollCoreLen();
    if (!m_list) {
        return;
    }
    int top = m_list->GetTopIndex();
    if (top > m_lastTopIndex) {
        top = m_lastTopIndex;
        m_list->SetTopIndex(top);
    }
    m_coreTop = static_cast<int>(top * m_step);
}

// The thumb takes the share of the bar that the bar's height has in the total of the rows. For a
// bar of 100 and 25 rows of 10, the thumb is 100 * 100 / 250 = 40, the page counts 9 rows, the
// last top index is 16 and the step is 60 / 16 = 3.75.
void CMoPropertiesScrollBar::SetScrollCoreLen() {
    if (!m_list) {
        return;
    }
    int count = m_list->GetCount();
    if (count <= 0) {
        return;
    }
    int total = GetListBoxItemLens(count - 1);
    if (total < 1) {
        return;
    }
    int h = clientHeight();
    m_coreLen = h * h / total;
    // The page row count is the index of the row with which the heights from row 0 first
    // reach the bar's height: a page of ten full rows counts 9.
    int pageRows = count;
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += m_list->GetItemHeight(i);
        if (sum >= h) {
            pageRows = i;
            break;
        }
    }
    // When the rows never reach the bar's height, pageRows is still the full count and this gives
    // 0, so the thumb is dropped below.
    m_lastTopIndex = count - pageRows;
    // A long list would shrink the thumb too far: 500 rows of 10 in a bar of 100 give 2 pixels,
    // raised to 10. A bar that is too low goes without a thumb instead.
    if (m_coreLen < kMinimumCore) {
        if (h < kSmallestBarWithThumb) {
            m_coreLen = 0;
            m_step = 1.0;
            return;
        }
        m_coreLen = kMinimumCore;
    }
    // Has to come before the division by m_lastTopIndex.
    if (m_lastTopIndex == 0) {
        m_coreLen = 0;
        m_step = 1.0;
        return;
    }
    m_step = static_cast<double>(h - m_coreLen) / m_lastTopIndex;
    // Fits the length to the step, so that the thumb ends at the bar's bottom when the list is at
    // its last top row.
    m_coreLen = static_cast<int>(h - m_step * m_lastTopIndex);
}

void CMoPropertiesScrollBar::SetScrollCoreBegin(int index) {
    if (index > m_lastTopIndex) {
        index = m_lastTopIndex;
        if (m_list) {
            m_list->SetTopIndex(index);
        }
    }
    m_coreTop = static_cast<int>(index * m_step);
}

void CMoPropertiesScrollBar::LButtonDownAction(int y) {
    if (m_coreLen > 0 && m_list) {
        // The thumb's middle jumps to the pointer.
        const int half = m_coreLen / 2;  // whole pixels, as the thumb is drawn
        // The distance is counted in rows from the current top, negative when the pointer is
        // above. With a step of 3.75, a thumb of 40 at 0 and y at 50, it is 30 / 3.75 = 8 rows;
        // the thumb moves to 30 and its middle lies at 50.
        int rows = static_cast<int>((y - m_coreTop - half) / m_step);
        int top = std::clamp(m_list->GetTopIndex() + rows, 0, std::max(0, m_lastTopIndex));
        m_list->SetTopIndex(top);
        m_list->Invalidate();
        SetScrollCoreBegin(top);
    }
    redraw();
}

void CMoPropertiesScrollBar::MouseMoveAction(int y) {
    if (m_coreLen > 0 && m_list) {
        if (y == m_lastPointY) {
            return;
        }
        // Adds the pointer's travel since the last mouse event, which the handlers store in
        // m_lastPointY.
        m_coreTop += y - m_lastPointY;
        CRect client;
        GetClientRect(&client);
        int current = m_list->GetTopIndex();
        // The list is scrolled only when its top row changes; moves within one row's step shift
        // just the thumb.
        auto moveList = [&](int top) {
            if (top != current) {
                m_list->SetTopIndex(top);
                m_list->Invalidate();
            }
        };
        if (m_coreTop < client.top) {
            moveList(0);
            SetScrollCoreBegin(0);
        } else if (m_coreTop + m_coreLen > client.bottom) {
            moveList(m_lastTopIndex);
            SetScrollCoreBegin(m_lastTopIndex);
        } else {
            // The thumb keeps its pixel position; the list follows it.
            moveList(static_cast<int>(m_coreTop / m_step));
        }
    }
    redraw();
}

void CMoPropertiesScrollBar::MouseWheelAction(int rows) {
    if (m_coreLen > 0 && m_list) {
        // Positive rows scroll towards the end of the list, and the clamp stops at either end.
        int top = std::clamp(m_list->GetTopIndex() + rows, 0, std::max(0, m_lastTopIndex));
        m_list->SetTopIndex(top);
        SetScrollCoreBegin(top);
    }
    redraw();
}

// Adds up the heights of the rows from 0 through index, since rows may differ in height. An index
// past the end counts as the last row.
int CMoPropertiesScrollBar::GetListBoxItemLens(int index) {
    if (!m_list || index < 0) {
        return 0;
    }
    index = std::min(index, m_list->GetCount() - 1);
    int sum = 0;
    for (int i = 0; i <= index; ++i) {
        sum += m_list->GetItemHeight(i);
    }
    return sum;
}

bool CMoPropertiesScrollBar::isShow(int height) {
    if (!m_list) {
        return false;
    }
    int count = m_list->GetCount();
    if (count <= 0) {
        return height < 1;
    }
    // True when the rows fill the height: for rows of 250 in all, 250 passes and 251 does not.
    return height <= GetListBoxItemLens(count - 1);
}

bool CMoPropertiesScrollBar::isInCore(CPoint point) {
    CRect core;
    GetClientRect(&core);
    core.top = m_coreTop;
    core.bottom = m_coreTop + m_coreLen;
    // PtInRect leaves out the bottom edge, so a thumb of length 0 is never hit.
    return core.PtInRect(point) != FALSE;
}

void CMoPropertiesScrollBar::OnLButtonDown(UINT, CPoint point) {
    // With the capture, a drag goes on when the pointer leaves the narrow bar.
    SetCapture();
    if (isInCore(point)) {
        MoveCore(true);
    } else {
        LButtonDownAction(point.y);
    }
    SetMoveLastPointY(point.y);
}

void CMoPropertiesScrollBar::OnMouseMove(UINT, CPoint point) {
    if (isMoveCore()) {
        MouseMoveAction(point.y);
    } else {
        trackHoverAndLeave();
    }
    // Stored after the action, which needs the previous point to measure the travel.
    SetMoveLastPointY(point.y);
}

void CMoPropertiesScrollBar::OnLButtonUp(UINT, CPoint) {
    ReleaseCapture();
    MoveCore(false);
    if (m_list) {
        int top = m_list->GetTopIndex();
        if (top > m_lastTopIndex) {
            top = m_lastTopIndex;
            m_list->SetTopIndex(top);
        }
        // A drag can leave the thumb between two rows, so it is set back to the place of the top
        // row: with a step of 3.75, a thumb at 32 shows row 8 and returns to 30.
        m_coreTop = static_cast<int>(top * m_step);
    }
    trackHoverAndLeave();
}

void CMoPropertiesScrollBar::OnMouseHover(UINT, CPoint) {
    m_hoverState = 2;
    redraw();
}

void CMoPropertiesScrollBar::OnMouseLeave() {
    m_hoverState = 0;
    redraw();
}

void CMoPropertiesScrollBar::OnSize(UINT type, int cx, int cy) {
    CStatic::OnSize(type, cx, cy);
    // A size message can arrive before there is a list, or before the list has its window.
    if (m_list && m_list->GetSafeHwnd()) {
        InitScrollCore();
    }
}

BOOL CMoPropertiesScrollBar::OnEraseBkgnd(CDC*) {
    // OnPaint covers the whole client area, so erasing first would only cause flicker.
    return FALSE;
}

BOOL CMoPropertiesScrollBar::OnMouseWheel(UINT flags, short delta, CPoint point) {
    return CStatic::OnMouseWheel(flags, delta, point);
}

void CMoPropertiesScrollBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(&client, afxGlobalData.clrBarFace);
    // The static's own painting, on the memory DC, asks for DrawItem.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory.m_hDC), 0);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the DC before it is destroyed, which happens before the DC itself
    // goes.
    memory.SelectObject(old);
}

void CMoPropertiesScrollBar::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    CRect bar = item->rcItem;
    CWyThemePainter* theme = CWySystem::instance()->theme();
    theme->drawBackground(item->hDC, bar);
    dc->SetBkMode(TRANSPARENT);
    CRect core(bar.left, bar.top + m_coreTop, bar.right, bar.top + m_coreTop + m_coreLen);
    // State 0 is the resting look and state 2 the hovered one, which adds a grip line down the
    // thumb's middle.
    if (m_coreLen > 0 && m_hoverState == 0) {
        CBrush fill(theme->color(kThemeThumbColour));
        dc->FillRect(&core, &fill);
        CBrush frame(afxGlobalData.clrInactiveCaption);
        dc->FrameRect(&core, &frame);
        dc->FrameRect(&bar, &frame);
    } else if (m_coreLen > 0 && m_hoverState == 2) {
        CBrush caption(afxGlobalData.clrInactiveCaption);
        dc->FrameRect(&bar, &caption);
        dc->FillRect(&core, &caption);
        dc->FrameRect(&core, &afxGlobalData.brBlack);
        CPen* oldPen = dc->SelectObject(&afxGlobalData.penBarShadow);
        int x = (core.left + core.right) / 2;
        dc->MoveTo(x, core.top + NyUiGetCtrlDPISize(kGripInset));
        dc->LineTo(x, core.bottom - NyUiGetCtrlDPISize(kGripInset));
        dc->SelectObject(oldPen);
    }
    dc->SetBkMode(OPAQUE);
}
