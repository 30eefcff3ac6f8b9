/*
 * Keeps a colour as a method plus the data that method uses: an index, or RGB bytes with optional
 * names. The setters keep method and index in step, and the readers check the method first, so
 * data left over from an earlier method stays hidden. Equality and the display name follow the
 * same split.
 */
#include <sdk/cm_color.h>

namespace {

// Ordered by colour index, starting at 1: index 1 is the first entry, index 7 the last.
const wchar_t* const kStandardNames[] = {L"red",  L"yellow",  L"green", L"cyan",
                                         L"blue", L"magenta", L"white"};

}  // namespace

OdCmColor::OdCmColor(OdCmEntityColor::ColorMethod method) {
    setColorMethod(method);
}

void OdCmColor::setColorMethod(OdCmEntityColor::ColorMethod method) {
    // Must be read before m_method is overwritten, since it asks about the old method.
    const bool hadIndex = isByACI();
    m_method = method;
    switch (method) {
        case OdCmEntityColor::kByLayer:
            m_index = OdCmEntityColor::kACIbyLayer;
            break;
        case OdCmEntityColor::kByBlock:
            m_index = OdCmEntityColor::kACIbyBlock;
            break;
        case OdCmEntityColor::kByACI:
            // A colour that already had an index keeps it; one coming from another method has no
            // usable index and starts at 7.
            if (!hadIndex) {
                m_index = 7;
            }
            break;
        case OdCmEntityColor::kByColor:
            // m_index and m_rgb are left alone here. The old index doesn't show, because
            // colorIndex answers kACInone for this method, and earlier RGB values become visible
            // again.
            return;  // a true colour keeps its names
        default:
            m_index = OdCmEntityColor::kACInone;
            break;
    }
    m_colorName.empty();
    m_bookName.empty();
}

std::int16_t OdCmColor::colorIndex() const {
    switch (m_method) {
        case OdCmEntityColor::kByLayer:
        case OdCmEntityColor::kByBlock:
        case OdCmEntityColor::kByACI:
            return m_index;
        default:
            return OdCmEntityColor::kACInone;
    }
}

// Three index values stand for methods and are routed through setColorMethod, so that index and
// method can't disagree. Other values are stored as given.
void OdCmColor::setColorIndex(std::int16_t index) {
    switch (index) {
        case OdCmEntityColor::kACIbyBlock:
            setColorMethod(OdCmEntityColor::kByBlock);
            return;
        case OdCmEntityColor::kACIbyLayer:
            setColorMethod(OdCmEntityColor::kByLayer);
            return;
        case OdCmEntityColor::kACInone:
            setColorMethod(OdCmEntityColor::kNone);
            return;
        default:
            m_method = OdCmEntityColor::kByACI;
            m_index = index;
            m_colorName.empty();
            m_bookName.empty();
    }
}

void OdCmColor::setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    m_method = OdCmEntityColor::kByColor;
    m_index = OdCmEntityColor::kACInone;
    m_rgb[0] = red;
    m_rgb[1] = green;
    m_rgb[2] = blue;
    m_colorName.empty();
    m_bookName.empty();
}

// Reads 0 unless the method is by colour, although m_rgb may still hold bytes from an earlier
// setRGB.
std::uint8_t OdCmColor::red() const {
    return isByColor() ? m_rgb[0] : 0;
}

std::uint8_t OdCmColor::green() const {
    return isByColor() ? m_rgb[1] : 0;
}

std::uint8_t OdCmColor::blue() const {
    return isByColor() ? m_rgb[2] : 0;
}

// Names belong to true colours only; otherwise it returns false and changes nothing.
bool OdCmColor::setNames(const OdString& colorName, const OdString& bookName) {
    if (!isByColor()) {
        return false;
    }
    m_colorName = colorName;
    m_bookName = bookName;
    return true;
}

// A stored name wins. Without one the text is derived from the method: index 3 gives "green",
// index 30 gives "30", and RGB bytes give a form like "255,0,10".
OdString OdCmColor::colorName() const {
    if (!m_colorName.isEmpty()) {
        return m_colorName;
    }
    switch (m_method) {
        case OdCmEntityColor::kByLayer:
            return L"ByLayer";
        case OdCmEntityColor::kByBlock:
            return L"ByBlock";
        case OdCmEntityColor::kByACI:
            if (m_index >= 1 && m_index <= 7) {
                return kStandardNames[m_index - 1];
            }
            return OdString().format(L"%d", static_cast<int>(m_index));
        case OdCmEntityColor::kByColor:
            return OdString().format(L"%d,%d,%d", m_rgb[0], m_rgb[1], m_rgb[2]);
        default:
            return L"None";
    }
}

bool operator==(const OdCmColor& a, const OdCmColor& b) {
    if (a.m_method != b.m_method || a.m_colorName != b.m_colorName ||
        a.m_bookName != b.m_bookName) {
        return false;
    }
    // Only the data in use is compared, so a leftover index can't make two equal true colours
    // differ.
    if (a.isByColor()) {
        return a.m_rgb[0] == b.m_rgb[0] && a.m_rgb[1] == b.m_rgb[1] && a.m_rgb[2] == b.m_rgb[2];
    }
    return a.m_index == b.m_index;
}
