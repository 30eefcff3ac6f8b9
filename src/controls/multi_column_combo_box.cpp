/*
 * Shows rows of several text columns in a combo box. The combo itself stores just the first
 * column's text, while m_rows holds the full rows at the same indices, so each insertion or
 * deletion has to change both in step. The first row added fixes the column count, which holds
 * until ResetContent. Column widths are measured from the stored rows as they come and go, and
 * DrawItem uses them to place the cells of the row it looks up by item index.
 */
#include <plinthos/multi_column_combo_box.h>

#include <win/system_parameters.h>
#include <algorithm>
#include <cstdlib>

Strtruct& Strtruct::operator=(const Strtruct& other) {
    // Without this test a self-assignment would empty the array before copying from it.
    if (this != &other) {
        m_strArray.RemoveAll();
        for (INT_PTR i = 0; i < other.m_strArray.GetSize(); ++i) {
            m_strArray.Add(other.m_strArray[i]);
        }
    }
    return *this;
}

BEGIN_MESSAGE_MAP(CMultiColumnComboBox, CComboBox)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

constexpr int kFirstColumnLeft = 1;
constexpr int kColumnTextIndent = 2;
constexpr int kLastColumnIndent = 4;
constexpr int kLastColumnWidth = 300;

void copyRow(const CStringArray& from, INT_PTR count, CStringArray& to) {
    to.RemoveAll();
    for (INT_PTR i = 0; i < count; ++i) {
        to.Add(from[i]);
    }
}

}  // namespace

CMultiColumnComboBox::CMultiColumnComboBox() = default;
CMultiColumnComboBox::~CMultiColumnComboBox() = default;

CSize CMultiColumnComboBox::textSize(const CString& text) {
    CClientDC dc(this);
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // A fresh DC carries the system font, so the combo's own font is selected for measuring; a
    // null answer means the combo uses the system font already.
    HGDIOBJ old = font ? dc.SelectObject(font) : nullptr;
    CSize size = dc.GetTextExtent(text);
    if (old) {
        dc.SelectObject(old);
    }
    return size;
}

int CMultiColumnComboBox::GetStringSize(CString text) {
    // The two added spaces leave a gap between a column's widest text and the next column.
    return textSize(text + L"  ").cx;
}

int CMultiColumnComboBox::GetStringHigh(CString text) {
    return textSize(text).cy;
}

// Widths only grow here, so the row must have at least m_columnCount cells, and a shrinking column
// needs its width set to zero first, as DeleteString does.
void CMultiColumnComboBox::growWidths(const CStringArray& row) {
    for (int i = 0; i < m_columnCount; ++i) {
        m_columnWidths[i] = std::max(m_columnWidths[i], GetStringSize(row[i]));
    }
}

void CMultiColumnComboBox::setDroppedWidthFromColumns() {
    int sum = 0;
    for (INT_PTR i = 0; i < m_columnWidths.GetSize(); ++i) {
        sum += m_columnWidths[i];
    }
    // The scroll bar takes its room from the list, so its width is added: columns of 60 and 80
    // with a 17 pixel bar give 157.
    SetDroppedWidth(static_cast<UINT>(sum + GetSystemMetrics(SM_CXVSCROLL)));
}

int CMultiColumnComboBox::AddString(CStringArray& row) {
    // A count of -1 means that no row has chosen the columns yet.
    bool first = m_columnCount == -1;
    if (first) {
        // An empty first row fixes nothing, so a later row may still choose the columns.
        if (row.GetSize() == 0) {
            return CB_ERR;
        }
        m_columnCount = static_cast<int>(row.GetSize());
        m_columnWidths.RemoveAll();
        for (int i = 0; i < m_columnCount; ++i) {
            int zero = 0;
            m_columnWidths.Add(zero);
        }
    }
    if (row.GetSize() != m_columnCount) {
        return CB_ERR;
    }
    // The combo places the item (it may sort); the row goes where the item went, and nothing
    // changes when the combo refuses it.
    int index = CComboBox::AddString(row[0]);
    // An index equal to the row count is valid and appends; a negative one is the combo's error
    // code.
    if (index < 0 || index > m_rows.GetSize()) {
        // A refused first row must not fix the columns, so the choice made above is undone.
        if (first) {
            m_columnCount = -1;
            m_columnWidths.RemoveAll();
        }
        return CB_ERR;
    }
    copyRow(row, m_columnCount, m_currentRow);
    Strtruct entry;
    copyRow(m_currentRow, m_columnCount, entry.m_strArray);
    m_rows.InsertAt(index, entry);
    growWidths(m_currentRow);
    setDroppedWidthFromColumns();
    return index;
}

int CMultiColumnComboBox::InsertString(int index, CStringArray& row) {
    // The index must name an existing row: with 3 rows, 3 is refused, and so is any insertion into
    // an empty combo. Unlike AddString, a row longer than the column count is accepted and its
    // extra cells are dropped.
    if (m_columnCount == -1 || row.GetSize() == 0 || row.GetSize() < m_columnCount || index < 0 ||
        index >= m_rows.GetSize()) {
        return CB_ERR;
    }
    int placed = CComboBox::InsertString(index, row[0]);
    if (placed < 0 || placed > m_rows.GetSize()) {
        return CB_ERR;
    }
    copyRow(row, m_columnCount, m_currentRow);
    Strtruct entry;
    copyRow(m_currentRow, m_columnCount, entry.m_strArray);
    m_rows.InsertAt(placed, entry);
    growWidths(m_currentRow);
    setDroppedWidthFromColumns();
    return placed;
}

int CMultiColumnComboBox::DeleteString(int index) {
    if (m_columnCount == -1 || index < 0 || index >= m_rows.GetSize()) {
        return CB_ERR;
    }
    m_rows.RemoveAt(index);
    // The deleted row may have held the widest text, so the widths are measured again from the
    // rows that remain. The column count stays, even after the last row goes.
    for (int i = 0; i < m_columnCount; ++i) {
        m_columnWidths[i] = 0;
    }
    for (INT_PTR r = 0; r < m_rows.GetSize(); ++r) {
        growWidths(m_rows[r].m_strArray);
    }
    setDroppedWidthFromColumns();
    return CComboBox::DeleteString(static_cast<UINT>(index));
}

void CMultiColumnComboBox::ResetContent() {
    m_rows.RemoveAll();
    m_columnWidths.RemoveAll();
    // Lets the next added row choose a new number of columns.
    m_columnCount = -1;
    CComboBox::ResetContent();
}

CString CMultiColumnComboBox::GetItemText(int index) {
    // Reads the stored row rather than the combo; an index out of range gives an empty string.
    if (index < 0 || index >= m_rows.GetSize() || m_rows[index].m_strArray.GetSize() == 0) {
        return CString();
    }
    return m_rows[index].m_strArray[0];
}

CString CMultiColumnComboBox::GetCurText() {
    int current = GetCurSel();
    return current < 0 ? CString() : GetItemText(current);
}

void CMultiColumnComboBox::OnCloseup() {}

void CMultiColumnComboBox::PreSubclassWindow() {
    ModifyStyleEx(WS_EX_TOPMOST, 0);
    CComboBox::PreSubclassWindow();
}

int CMultiColumnComboBox::OnCreate(LPCREATESTRUCT cs) {
    if (CComboBox::OnCreate(cs) == -1) {
        return -1;
    }
    LOGFONTW font{};
    SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0);
    // A font height may be negative, which means character height, so its size is taken: -12 gives
    // 14 pixels.
    UINT height = static_cast<UINT>(std::abs(font.lfHeight) + 2);
    // Index -1 sets the height of the selection field, and index 0 that of the list's items.
    SetItemHeight(-1, height);
    SetItemHeight(0, height);
    return 0;
}

void CMultiColumnComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CMultiColumnComboBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return -1;
}

void CMultiColumnComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
    int index = static_cast<int>(item->itemID);
    // The item index is -1 when there is nothing to show in the selection field, and nothing is
    // drawn then.
    if (index < 0 || index >= m_rows.GetSize()) {
        return;
    }
    CDC* dc = CDC::FromHandle(item->hDC);
    CRect rect = item->rcItem;
    if (item->itemState & ODS_SELECTED) {
        dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
        CRect fill(rect.left + 1, rect.top, rect.right - 2, rect.bottom);
        dc->FillRect(&fill, CBrush::FromHandle(GetSysColorBrush(COLOR_HIGHLIGHT)));
    } else {
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc->SetBkColor(GetSysColor(COLOR_WINDOW));
        dc->FillRect(&rect, CBrush::FromHandle(GetSysColorBrush(COLOR_WINDOW)));
    }
    OnDrawThisText(dc, rect, m_rows[index]);
}

// Each column but the last is followed by a vertical line at its right edge. With item.left 0 and
// a first width of 60 in a two-column row, the first text starts at 3, the line stands at 61 and
// the last text starts at 65.
void CMultiColumnComboBox::OnDrawThisText(CDC* dc, const CRect& item, const Strtruct& row) {
    int x = item.left + kFirstColumnLeft;
    int columns = static_cast<int>(row.m_strArray.GetSize());
    for (int i = 0; i + 1 < columns; ++i) {
        int width = i < m_columnWidths.GetSize() ? m_columnWidths[i] : 0;
        DrawThisText(dc, row.m_strArray[i], x + kColumnTextIndent, x + width, item);
        // Every cell advances by its column's width, empty or not, so columns stay aligned.
        x += width;
        dc->MoveTo(x, item.top);
        dc->LineTo(x, item.bottom);
    }
    if (columns > 0) {
        DrawThisText(dc, row.m_strArray[columns - 1], x + kLastColumnIndent, x + kLastColumnWidth,
                     item);
    }
}

void CMultiColumnComboBox::DrawThisText(CDC* dc, const CString& text, int left, int right,
                                        const CRect& item) {
    CRect rect(left, item.top + 1, right, item.bottom);
    // Text is not cut at the cell's right edge, and an ampersand is drawn as it is instead of
    // underlining the next letter.
    dc->DrawText(text, &rect, DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
}
