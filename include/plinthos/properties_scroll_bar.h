// The property grid's owner-drawn vertical scroll bar: it measures the rows of an attached
// list box, moves the list's top index and draws a themed track with a thumb.
#pragma once

#include <plinthos/export.h>
#include <win/control_classes.h>

class PLINTHOS_API CMoPropertiesScrollBar : public CStatic {
    DECLARE_DYNAMIC(CMoPropertiesScrollBar)
  public:
    CMoPropertiesScrollBar();
    ~CMoPropertiesScrollBar() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    void SetListBox(CListBox* list);
    // Thumb at the top, list at its first row.
    void InitScroll();
    // Thumb measured anew, list's top index kept within the last top index, thumb placed.
    void InitScrollCore();
    // Thumb length, step and last top index from the list's rows and the bar's height.
    void SetScrollCoreLen();
    void SetScrollCoreBegin(int index);
    void LButtonDownAction(int y);
    void MouseMoveAction(int y);
    void MouseWheelAction(int rows);
    // Sum of the heights of rows 0 to index; 0 for a negative index.
    int GetListBoxItemLens(int index);
    // Whether the rows need the bar in a list of this height.
    bool isShow(int height);
    bool isInCore(CPoint point);

    void SetShowState(bool show) { m_showState = show; }
    bool GetShowState() const { return m_showState; }
    void MoveCore(bool dragging) { m_dragging = dragging; }
    bool isMoveCore() const { return m_dragging; }
    void SetMoveLastPointY(int y) { m_lastPointY = y; }
    int GetMoveLastPointY() const { return m_lastPointY; }
    double GetListBoxItemLenIScroll() const { return m_step; }

    // What the bar computed, for its owner's layout.
    int GetCoreTop() const { return m_coreTop; }
    int GetCoreLen() const { return m_coreLen; }
    int GetLastTopIndex() const { return m_lastTopIndex; }
    int GetHoverState() const { return m_hoverState; }

  protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    void OnMouseLeave();
    void OnMouseHover(UINT flags, CPoint point);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

  private:
    int clientHeight() const;
    void redraw();
    void trackHoverAndLeave();

    bool m_showState = false;
    bool m_dragging = false;
    int m_lastPointY = 0;
    int m_coreTop = 0;
    int m_coreLen = 0;
    double m_step = 0.0;
    int m_lastTopIndex = 0;
    CListBox* m_list = nullptr;
    int m_hoverState = 0;
};
