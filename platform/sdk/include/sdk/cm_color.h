// The SDK's entity colour: a colour method with an index (ACI) or a true colour, and for a
// true colour taken from a colour book, the book's name and the colour's name in it.
#pragma once

#include <cstdint>

#include <sdk/od_string.h>

class OdCmEntityColor {
  public:
    enum ColorMethod : std::uint8_t {
        kByLayer = 0xC0,  // 192
        kByBlock = 0xC1,  // 193
        kByColor = 0xC2,  // a true colour (red, green, blue)
        kByACI = 0xC3,    // an index colour 1 to 255
        kByPen = 0xC4,
        kForeground = 0xC5,
        kNone = 0xC8,
    };
    // Indices that stand for a method rather than a colour.
    enum ACIcolorMethod : std::int16_t {
        kACIbyBlock = 0,
        kACIbyLayer = 256,
        kACInone = 257,  // no index: true colours and kNone
    };
};

class OdCmColor {
  public:
    // ByLayer.
    OdCmColor() = default;
    explicit OdCmColor(OdCmEntityColor::ColorMethod method);

    OdCmEntityColor::ColorMethod colorMethod() const { return m_method; }
    // ByLayer and ByBlock take their index (256, 0); ByACI keeps the index it had (7 when it
    // had none); ByColor keeps the red, green and blue it had. Any method but ByColor drops
    // the book and colour names.
    void setColorMethod(OdCmEntityColor::ColorMethod method);

    bool isByLayer() const { return m_method == OdCmEntityColor::kByLayer; }
    bool isByBlock() const { return m_method == OdCmEntityColor::kByBlock; }
    bool isByColor() const { return m_method == OdCmEntityColor::kByColor; }
    bool isByACI() const { return m_method == OdCmEntityColor::kByACI; }
    bool isNone() const { return m_method == OdCmEntityColor::kNone; }

    // 256 ByLayer, 0 ByBlock, 1 to 255 an index colour, 257 for a colour without an index.
    std::int16_t colorIndex() const;
    // 0 gives ByBlock, 256 ByLayer, 257 None, any other value an index colour with it. The
    // names are dropped.
    void setColorIndex(std::int16_t index);

    // A true colour; the names are dropped.
    void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // The true colour's components; 0 for a colour of another method.
    std::uint8_t red() const;
    std::uint8_t green() const;
    std::uint8_t blue() const;

    // Names a true colour as a colour of a book: false (nothing changed) for any other
    // method. An empty book name leaves a named true colour outside any book.
    bool setNames(const OdString& colorName, const OdString& bookName = OdString::kEmpty);
    // The colour's name: the one given to setNames, else how the colour is shown: "ByLayer",
    // "ByBlock", "red" to "white" for indices 1 to 7, the number for other indices,
    // "r,g,b" for a true colour, "None".
    OdString colorName() const;
    // The book of a book colour; empty for any other colour.
    OdString bookName() const { return m_bookName; }
    bool hasBookName() const { return !m_bookName.isEmpty(); }

    friend bool operator==(const OdCmColor& a, const OdCmColor& b);

  private:
    OdCmEntityColor::ColorMethod m_method = OdCmEntityColor::kByLayer;
    std::int16_t m_index = OdCmEntityColor::kACIbyLayer;
    std::uint8_t m_rgb[3] = {0, 0, 0};
    OdString m_colorName;
    OdString m_bookName;
};
