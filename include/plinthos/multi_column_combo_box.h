// An owner-drawn combo box whose rows hold several text columns: each column grows to its
// widest text, the drop-down list to the sum of the columns, and each row is drawn as columns
// between vertical lines. The combo's own item text is the row's first column.
#pragma once

#include <plinthos/export.h>
#include <win/carray.h>
#include <win/collections.h>
#include <win/control_classes.h>

// One row: the texts of its columns.
struct PLINTHOS_API Strtruct {
    Strtruct() = default;
    Strtruct(const Strtruct& other) { *this = other; }
    Strtruct& operator=(const Strtruct& other);
    CStringArray m_strArray;
};

class PLINTHOS_API CMultiColumnComboBox : public CComboBox {
  public:
    CMultiColumnComboBox();
    ~CMultiColumnComboBox() override;

    // The new item's index, or -1 (CB_ERR) for a row refused or an item the combo refused.
    int AddString(CStringArray& row);
    int InsertString(int index, CStringArray& row);
    // The remaining item count, or -1.
    int DeleteString(int index);
    void ResetContent();
    // The row's first column; empty outside the rows.
    CString GetItemText(int index);
    CString GetCurText();
    // Width of the text and two spaces in the combo's font.
    int GetStringSize(CString text);
    int GetStringHigh(CString text);
    void OnCloseup();

  protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    int CompareItem(LPCOMPAREITEMSTRUCT item) override;
    int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()

  private:
    CSize textSize(const CString& text);
    void growWidths(const CStringArray& row);
    void setDroppedWidthFromColumns();
    void OnDrawThisText(CDC* dc, const CRect& item, const Strtruct& row);
    void DrawThisText(CDC* dc, const CString& text, int left, int right, const CRect& item);

    CArray<int, int&> m_columnWidths;
    int m_columnCount = -1;
    CArray<Strtruct, Strtruct&> m_rows;
    CStringArray m_currentRow;
};
