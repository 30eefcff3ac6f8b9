// MFC's GDI classes: CGdiObject and its pens, brushes, fonts, bitmaps and regions, and CDC with
// the DCs of painting, of a client area and of a whole window.
#pragma once

#include <win/cstring.h>
#include <win/gdi.h>
#include <win/rect.h>
#include <win/resource.h>
#include <win/runtime_class.h>
#include <win/window.h>

// Wraps GDI objects and device contexts in C++ objects that forward to the global Win32 functions.
// A creation call makes a handle and passes it to Attach, and the wrapper then converts to the
// typed handle those functions take. To draw, a pen, brush, font or bitmap is selected into a CDC,
// whose inline methods pass m_hDC along with their arguments. The paint, client and window
// variants differ from a plain CDC in taking a window when constructed. Pointers from the
// FromHandle functions are temporary wrappers, so callers must not delete them.
class CWnd;

// Holds the one handle. The derived classes add no data, only typed creation, conversion and
// queries, so an empty pen and an empty region are alike: both hold null.
class CGdiObject : public CObject {
  public:
    CGdiObject() = default;
    ~CGdiObject() override;
    // A copy would put one handle into two wrappers, and deleting it through one would leave the
    // other with a dead handle.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    operator HGDIOBJ() const { return m_hObject; }  // NOLINT: implicit as in MFC
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // A temporary wrapper owned by the stand-in; it never deletes the object.
    static CGdiObject* FromHandle(HGDIOBJ object);
    // The inline Create functions of the derived classes pass their new handle straight here, null
    // from a failed creation included, so this result is what their callers see.
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, LPVOID buffer) const { return ::GetObjectW(m_hObject, size, buffer); }
    BOOL CreateStockObject(int index);
};

class CPen : public CGdiObject {
  public:
    CPen() = default;
    // The result of CreatePen is dropped here. A caller that needs it can construct an empty pen
    // and call CreatePen itself, or check the handle afterwards.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) {
        // The leading :: is needed: inside the class the bare name finds this member, not the
        // global function. The other forwarding methods with a shared name depend on it too.
        return Attach(::CreatePen(style, width, color));
    }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT
    // Only the pointer type changes; nothing here checks the kind of object, so the handle must be
    // a pen's. The FromHandle functions of the other classes work the same way.
    static CPen* FromHandle(HPEN pen) { return static_cast<CPen*>(CGdiObject::FromHandle(pen)); }
};

class CBrush : public CGdiObject {
  public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int hatch, COLORREF color) {
        return Attach(::CreateHatchBrush(hatch, color));
    }
    // CBitmap is defined further down; the word class in the parameter declares it here, which is
    // enough for a pointer.
    BOOL CreatePatternBrush(class CBitmap* bitmap);
    // A system-colour brush is shared and never deleted; the wrapper only points at it.
    BOOL CreateSysColorBrush(int index);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT
    static CBrush* FromHandle(HBRUSH brush) {
        return static_cast<CBrush*>(CGdiObject::FromHandle(brush));
    }
};

class CFont : public CGdiObject {
  public:
    BOOL CreateFontIndirect(const LOGFONTW* font) { return Attach(::CreateFontIndirectW(font)); }
    // Height in tenths of a point at 96 pixels per inch.
    BOOL CreatePointFont(int pointSize, LPCWSTR face, class CDC* dc = nullptr);
    // The whole structure is written, so font must point at a full LOGFONTW. The result is a byte
    // count, 0 on failure, rather than TRUE.
    int GetLogFont(LOGFONTW* font) const { return GetObject(sizeof(LOGFONTW), font); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT
    static CFont* FromHandle(HFONT font) {
        return static_cast<CFont*>(CGdiObject::FromHandle(font));
    }
};

class CBitmap : public CGdiObject {
  public:
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bits, const void* data) {
        return Attach(::CreateBitmap(width, height, planes, bits, data));
    }
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCWSTR name);
    int GetBitmap(BITMAP* info) const { return GetObject(sizeof(BITMAP), info); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT
    static CBitmap* FromHandle(HBITMAP bitmap) {
        return static_cast<CBitmap*>(CGdiObject::FromHandle(bitmap));
    }
};

class CRgn : public CGdiObject {
  public:
    // The arguments are edges, not sizes, and the right and bottom ones lie outside: for 0, 0, 10,
    // 10 the point (9, 9) is in the region and (10, 10) is not.
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(LPCRECT rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
        return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
    }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) {
        return Attach(::CreateEllipticRgn(l, t, r, b));
    }
    BOOL CreatePolygonRgn(const POINT* points, int count, int mode) {
        return Attach(::CreatePolygonRgn(points, count, mode));
    }
    // Overwrites the region this object already holds and creates none, so call a Create function
    // first, even if its region is empty. A null a or b is passed on as a null handle, which suits
    // modes that use one source, such as RGN_COPY. The result is the kind of region, not a BOOL.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
        return ::CombineRgn(*this, a ? static_cast<HRGN>(a->m_hObject) : nullptr,
                            b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
    }
    BOOL PtInRegion(POINT p) const { return ::PtInRegion(*this, p.x, p.y); }
    int GetRgnBox(LPRECT rect) const { return ::GetRgnBox(*this, rect); }
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }  // NOLINT
    static CRgn* FromHandle(HRGN region) {
        return static_cast<CRgn*>(CGdiObject::FromHandle(region));
    }
};

class CDC : public CObject {
  public:
    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    // The inline queries here, such as GetTextColor and GetClipBox, read from m_hDC and not from
    // this handle.
    HDC m_hAttribDC = nullptr;
    operator HDC() const { return m_hDC; }  // NOLINT: implicit as in MFC
    HDC GetSafeHdc() const { return m_hDC; }
    // A temporary wrapper owned by the stand-in; it never deletes the DC.
    static CDC* FromHandle(HDC dc);
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the number SaveDC returned and also drops later saves: after saves 1 and 2,
    // RestoreDC(1) undoes both. With -1 it undoes just the latest.
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

    CGdiObject* SelectStockObject(int index);
    // Keep the returned pen and select it back before the new one is destroyed, since a GDI object
    // must not be deleted while a DC has it selected. The same goes for brushes, fonts and
    // bitmaps.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    int SelectClipRgn(CRgn* region) {
        // A null region becomes a null handle, which removes the clipping instead of hiding all
        // output.
        return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr);
    }
    CFont* GetCurrentFont() const;

    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    // Returns the previous colour. Keep it when calling FillSolidRect, which changes this setting.
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const;

    // The clip can only shrink this way: x from 0 to 10, then from 5 to 20, leaves 5 to 10.
    // RestoreDC or SelectClipRgn(nullptr) widens it again.
    int IntersectClipRect(int l, int t, int r, int b) {
        return ::IntersectClipRect(m_hDC, l, t, r, b);
    }
    int IntersectClipRect(LPCRECT r) {
        return IntersectClipRect(r->left, r->top, r->right, r->bottom);
    }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }

    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }
    COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    // Starts at the current position, moves it to (x, y) and leaves that last pixel out: with a
    // one-pixel pen, MoveTo(0, 0) and LineTo(5, 0) paint x from 0 to 4.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) {
        return ::RoundRect(m_hDC, l, t, r, b, w, h);
    }
    // The corner is the width and height of the rounding ellipse, not its radii, so a radius of 5
    // takes a corner of (10, 10).
    BOOL RoundRect(LPCRECT r, POINT corner) {
        return RoundRect(r->left, r->top, r->right, r->bottom, corner.x, corner.y);
    }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    // Uses the brush given here; the one selected into the DC plays no part.
    void FillRect(LPCRECT rect, CBrush* brush) {
        ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
    }
    void FrameRect(LPCRECT rect, CBrush* brush) {
        ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
    }
    // Inverting the same rectangle twice brings the old pixels back.
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    // Both pointers are dereferenced, so unlike the brush of FillRect neither may be null.
    BOOL FillRgn(CRgn* region, CBrush* brush) { return ::FillRgn(m_hDC, *region, *brush); }
    BOOL FrameRgn(CRgn* region, CBrush* brush, int w, int h) {
        return ::FrameRgn(m_hDC, *region, *brush, w, h);
    }
    // Fills with a solid colour through the background colour, which it leaves changed, as
    // MFC's does.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    // Here cx and cy are sizes: 10, 20, 30, 40 covers x from 10 up to 40 and y from 20 up to 60.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // Drawn by XOR, so a second call with the same rectangle erases it.
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    // The rectangle is writable because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) {
        return ::DrawEdge(m_hDC, rect, edge, flags);
    }
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) {
        return ::DrawFrameControl(m_hDC, rect, type, state);
    }

    // The source may be null for raster operations that read no source, such as PATCOPY.
    BOOL BitBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, w, h, source ? source->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, int sw, int sh,
                    DWORD rop) {
        return ::StretchBlt(m_hDC, x, y, w, h, source ? source->m_hDC : nullptr, sx, sy, sw, sh,
                            rop);
    }
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
    // The source must not be null here. Its pixels of colour key are skipped, leaving the target
    // visible.
    BOOL TransparentBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, int sw, int sh,
                        UINT key) {
        return ::TransparentBlt(m_hDC, x, y, w, h, source->m_hDC, sx, sy, sw, sh, key);
    }

    BOOL TextOut(int x, int y, const CString& text) {
        // The length is passed explicitly, so a text with zeros inside is not cut at the first
        // one.
        return ::TextOutW(m_hDC, x, y, text, text.GetLength());
    }
    BOOL TextOut(int x, int y, LPCWSTR text, int count) {
        return ::TextOutW(m_hDC, x, y, text, count);
    }
    // With DT_CALCRECT nothing is drawn and the measured size is written into rect.
    int DrawText(const CString& text, LPRECT rect, UINT format) {
        return ::DrawTextW(m_hDC, text, text.GetLength(), rect, format);
    }
    int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format) {
        return ::DrawTextW(m_hDC, text, count, rect, format);
    }
    CSize GetTextExtent(const CString& text) const;
    CSize GetTextExtent(LPCWSTR text, int count) const;
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
};

// As in MFC, painting begins in the constructor and ends in the destructor, so create it as a
// local in the paint handler.
class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* wnd);
    // Runs before the CDC destructor, while the base part and its m_hDC still exist.
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

  protected:
    HWND m_hWnd = nullptr;
};

// As in MFC, borrows the client area's DC for the object's lifetime, with (0, 0) at the client
// area's top left corner.
class CClientDC : public CDC {
  public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

  protected:
    HWND m_hWnd = nullptr;
};

// As CClientDC, but for the whole window, so (0, 0) is the corner of the frame, not of the client
// area.
class CWindowDC : public CDC {
  public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

  protected:
    HWND m_hWnd = nullptr;
};
