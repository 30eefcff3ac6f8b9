// The builder of dialog templates.
#include <win/dialog.h>
#include <winsim/resource_builders.h>

namespace winsim::resources {

namespace {

// Words go out low byte first, so 0x1234 becomes the bytes 34 12, whatever the byte order of the
// host.
void putWord(std::vector<BYTE>& out, WORD w) {
    out.push_back(static_cast<BYTE>(w & 0xff));
    out.push_back(static_cast<BYTE>(w >> 8));
}

void putDword(std::vector<BYTE>& out, DWORD d) {
    putWord(out, static_cast<WORD>(d & 0xffff));
    putWord(out, static_cast<WORD>(d >> 16));
}

// The closing zero word is written even for empty text, so an empty title still takes two bytes
// and the fields after it keep their places.
void putText(std::vector<BYTE>& out, const std::wstring& text) {
    for (wchar_t c : text) {
        putWord(out, static_cast<WORD>(c));
    }
    putWord(out, 0);
}

// The padding is counted from the start of the vector, so the template has to begin at its first
// byte. A size of 30 gets two zero bytes, and a size of 32 gets none.
void align(std::vector<BYTE>& out) {
    while (out.size() % 4) {
        out.push_back(0);
    }
}

}  // namespace

DialogTemplate::DialogTemplate(DWORD style, short x, short y, short cx, short cy,
                               const std::wstring& title, WORD pointSize, const std::wstring& face)
    : m_style(style | DS_SETFONT),
      m_x(x),
      m_y(y),
      m_cx(cx),
      m_cy(cy),
      m_title(title),
      m_points(pointSize),
      m_face(face) {}

DialogTemplate& DialogTemplate::control(const std::wstring& className, const std::wstring& text,
                                        WORD id, DWORD style, short x, short y, short cx, short cy,
                                        DWORD exStyle) {
    m_items.push_back({className, text, id, style, exStyle, x, y, cx, cy});
    return *this;
}

std::vector<BYTE> DialogTemplate::bytes() const {
    std::vector<BYTE> out;
    putDword(out, m_style);
    putDword(out, 0);
    putWord(out, static_cast<WORD>(m_items.size()));
    // Negative coordinates keep their bit pattern in the cast: -1 is written as 0xFFFF.
    for (short v : {m_x, m_y, m_cx, m_cy}) {
        putWord(out, static_cast<WORD>(v));
    }
    putWord(out, 0);  // no menu
    putWord(out, 0);  // the dialog class
    putText(out, m_title);
    putWord(out, m_points);
    putText(out, m_face);
    for (const auto& item : m_items) {
        // Each control header starts on a four-byte boundary. The texts before it vary in length,
        // so the padding has to be worked out anew for each control.
        align(out);
        putDword(out, item.style);
        putDword(out, item.exStyle);
        for (short v : {item.x, item.y, item.cx, item.cy}) {
            putWord(out, static_cast<WORD>(v));
        }
        putWord(out, item.id);
        putText(out, item.className);
        putText(out, item.text);
        putWord(out, 0);  // no creation data
    }
    return out;
}

}  // namespace winsim::resources
