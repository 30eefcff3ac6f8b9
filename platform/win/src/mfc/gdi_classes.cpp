// CGdiObject, its subclasses and the DC classes.
#include <win/wnd.h>
#include <map>
#include <memory>

namespace {

// The map owns the wrappers that FromHandle hands out, one for each handle. Callers must not
// delete them, nor keep them once the handle is deleted or the maps are reset.
std::map<HGDIOBJ, std::unique_ptr<CGdiObject>>& gdiTemporaries() {
    static std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> map;
    return map;
}

std::map<HDC, std::unique_ptr<CDC>>& dcTemporaries() {
    static std::map<HDC, std::unique_ptr<CDC>> map;
    return map;
}

// A temporary wrapper of a handle that goes away: it lets go of the handle first, so that
// its own destruction neither deletes the object nor looks for itself again.
void forgetGdiTemporary(HGDIOBJ object, const CGdiObject* self) {
    auto& map = gdiTemporaries();
    auto it = map.find(object);
    // If self is the temporary, this call came from one of its own methods or its destructor, and
    // erasing it would destroy it in the middle of that.
    if (it != map.end() && it->second.get() != self) {
        it->second->m_hObject = nullptr;
        map.erase(it);
    }
}

// Also called by the paint, client and window DC destructors, whose handles end through other
// calls than DeleteDC.
void forgetDcTemporary(HDC dc, const CDC* self) {
    auto& map = dcTemporaries();
    auto it = map.find(dc);
    if (it != map.end() && it->second.get() != self) {
        it->second->m_hDC = it->second->m_hAttribDC = nullptr;
        map.erase(it);
    }
}

}  // namespace

namespace winsim::detail {

void resetGdiTemporaries() {
    // Handles are let go before the maps are cleared; otherwise each wrapper's destructor would
    // delete an object it only refers to and search the map during the clearing.
    for (auto& [h, o] : gdiTemporaries()) {
        o->m_hObject = nullptr;
    }
    gdiTemporaries().clear();
    for (auto& [h, dc] : dcTemporaries()) {
        dc->m_hDC = nullptr;
    }
    dcTemporaries().clear();
}

}  // namespace winsim::detail

// An object that still holds a handle deletes it, so a handle meant to live longer has to be
// detached first.
CGdiObject::~CGdiObject() {
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
    if (!object) {
        return nullptr;
    }
    // Finds the wrapper or makes an empty slot in one step; a handle seen before gives the same
    // wrapper again.
    auto& slot = gdiTemporaries()[object];
    if (!slot) {
        // The wrapper is of the object's own class, so casts to it are sound.
        switch (::GetObjectType(object)) {
            case OBJ_PEN:
                slot = std::make_unique<CPen>();
                break;
            case OBJ_BRUSH:
                slot = std::make_unique<CBrush>();
                break;
            case OBJ_FONT:
                slot = std::make_unique<CFont>();
                break;
            case OBJ_BITMAP:
                slot = std::make_unique<CBitmap>();
                break;
            case OBJ_REGION:
                slot = std::make_unique<CRgn>();
                break;
            default:
                slot = std::make_unique<CGdiObject>();
                break;
        }
        slot->m_hObject = object;
    }
    return slot.get();
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    // A null handle fails, which is how an unsuccessful creation call turns into FALSE. A handle
    // already held is not replaced: Detach or DeleteObject has to come first.
    if (!object || m_hObject) {
        return FALSE;
    }
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) {
        return FALSE;
    }
    // A temporary wrapper stands for the same handle: it must not outlive it.
    forgetGdiTemporary(m_hObject, this);
    // Detach clears m_hObject before the system call, so the destructor finds nothing left to
    // delete.
    BOOL done = ::DeleteObject(Detach());
    return done;
}

BOOL CGdiObject::CreateStockObject(int index) {
    return Attach(::GetStockObject(index));
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    return bitmap ? Attach(::CreatePatternBrush(*bitmap)) : FALSE;
}

BOOL CBrush::CreateSysColorBrush(int index) {
    return Attach(::GetSysColorBrush(index));
}

BOOL CFont::CreatePointFont(int pointSize, LPCWSTR face, CDC*) {
    // For pointSize 100, that is 10 points, the height below is -((9600 + 360) / 720) = -13;
    // adding 360, half the divisor, rounds to the nearest pixel.
    LOGFONTW lf{};
    // Tenths of a point at 96 pixels per inch, as a cell-free character height.
    lf.lfHeight = -((pointSize * 96 + 360) / 720);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (face) {
        // One character fewer than the field holds: lf starts zeroed, so a long name still ends in
        // a null.
        std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    }
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

CDC::~CDC() {
    // The paint, client and window DC destructors run before this one and leave m_hDC null, so a
    // DC they have already given back is not deleted here.
    if (m_hDC) {
        forgetDcTemporary(m_hDC, this);
        ::DeleteDC(Detach());
    }
}

CDC* CDC::FromHandle(HDC dc) {
    if (!dc) {
        return nullptr;
    }
    auto& slot = dcTemporaries()[dc];
    if (!slot) {
        slot = std::make_unique<CDC>();
        slot->m_hDC = slot->m_hAttribDC = dc;
    }
    return slot.get();
}

BOOL CDC::Attach(HDC dc) {
    if (!dc || m_hDC) {
        return FALSE;
    }
    // Attach, Detach and FromHandle set both handles together; the drawing methods here use m_hDC.
    m_hDC = m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) {
        return FALSE;
    }
    forgetDcTemporary(m_hDC, this);
    return ::DeleteDC(Detach());
}

CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

// Returns the FromHandle wrapper of the pen selected before, not the CPen object its creator may
// hold, or null if the system call gives none. The cast relies on FromHandle choosing the class by
// object type; the brush, font and bitmap versions work the same way.
CPen* CDC::SelectObject(CPen* pen) {
    return static_cast<CPen*>(
        CGdiObject::FromHandle(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return static_cast<CBrush*>(
        CGdiObject::FromHandle(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* font) {
    return static_cast<CFont*>(
        CGdiObject::FromHandle(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return static_cast<CBitmap*>(
        CGdiObject::FromHandle(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

// old starts at 0, 0, which is what the caller gets if the system call fails; the other origin,
// position and extent methods do likewise.
CPoint CDC::SetWindowOrg(int x, int y) {
    POINT old{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    POINT old{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetViewportOrg() const {
    POINT p{0, 0};
    ::GetViewportOrgEx(m_hDC, &p);
    return p;
}

CPoint CDC::MoveTo(int x, int y) {
    POINT old{0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

// Opaque output of an empty text paints just the rectangle in the background colour, so no brush
// is needed. The DC keeps that colour as its background colour afterwards.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
               bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left strips stop one pixel short, leaving the top right and bottom left corners
    // to bottomRight. The negative sizes run the other two strips inwards from the outer edge: for
    // x 0, y 0, cx 10, cy 5 they span x from 10 back to 9 and y from 5 back to 4.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text, text.GetLength());
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const {
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return size;
}

// wnd must not be null, unlike for the client and window DCs. The window handle is stored because
// EndPaint needs it again together with m_ps.
CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) {
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    forgetDcTemporary(m_hDC, this);
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has already given the DC back, so the handle is only dropped, which leaves the base
    // destructor nothing to delete.
    Detach();
}

// Without a window, GetDC receives null, which on Windows means the whole screen.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    // Comes before the release because the map is searched by m_hDC, which Detach then clears.
    forgetDcTemporary(m_hDC, this);
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC() {
    forgetDcTemporary(m_hDC, this);
    ::ReleaseDC(m_hWnd, Detach());
}
