// Placeable Windows metafiles of entity outlines: a 22-byte placeable header, the metafile
// header, then one pen and one polyline record per outline (little-endian 16-bit words).
#include <host/database_helpers.h>
#include <sdk/db_entity.h>
#include <win/files.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/database_helpers.h"
#include "images/entity_outlines.h"

namespace {

using hostsim::detail::Outline;

// Written low word first, so the file starts with the bytes D7 CD C6 9A.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
// The picture's longer side in metafile units, and the units per inch: 6 inches across.
constexpr double kPictureUnits = 9600.0;
constexpr std::uint16_t kUnitsPerInch = 1600;
constexpr COLORREF kForeground = RGB(0, 0, 0);  // a metafile is shown on white paper

// Function codes of the metafile records used here; each goes into the third word of its record.
enum Function : std::uint16_t {
    kEof = 0x0000,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSelectObject = 0x012D,
    kDeleteObject = 0x01F0,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kCreatePenIndirect = 0x02FA,
    kPolyline = 0x0325,
};
// Lets x and y of the window extent be scaled independently when the picture is played.
constexpr std::uint16_t kAnisotropic = 8;
constexpr std::uint16_t kTransparent = 1;

// Collects records as words and remembers the size of the largest, which the metafile header must
// state.
class MetafileRecords {
  public:
    void add(Function function, const std::vector<std::uint16_t>& params) {
        // The size counts words, including its own two and the function code: selecting object 0
        // takes 4 words, written as 4, 0, 0x012D, 0.
        const auto size = static_cast<std::uint32_t>(3 + params.size());
        m_words.push_back(static_cast<std::uint16_t>(size & 0xffff));
        m_words.push_back(static_cast<std::uint16_t>(size >> 16));
        m_words.push_back(function);
        m_words.insert(m_words.end(), params.begin(), params.end());
        m_largest = std::max(m_largest, size);
    }
    const std::vector<std::uint16_t>& words() const { return m_words; }
    std::uint32_t largest() const { return m_largest; }

  private:
    std::vector<std::uint16_t> m_words;
    std::uint32_t m_largest = 0;
};

// Passing through int16 keeps the low 16 bits, so a colour half such as 0xFFFF comes out
// unchanged.
std::uint16_t word(long value) {
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
}

std::vector<std::uint16_t> metafile(const std::vector<Outline>& outlines) {
    OdGePoint2d min;
    OdGePoint2d max;
    // Without points a unit box stands in, which gives a blank picture of 9600 by 9600 units.
    if (!hostsim::detail::outlineBox(outlines, min, max)) {
        min.set(0, 0);
        max.set(1, 1);
    }
    const double across = std::max(max.x - min.x, max.y - min.y);
    // A box of 200 by 100 gets scale 48 and becomes 9600 by 4800, which keeps coordinates inside a
    // signed 16-bit word. A lone point has no size and keeps scale 1.
    const double scale = across > 0.0 ? kPictureUnits / across : 1.0;
    // At least 1, so that a horizontal or vertical line does not give a window extent of zero.
    const long width = std::max(1L, std::lround((max.x - min.x) * scale));
    const long height = std::max(1L, std::lround((max.y - min.y) * scale));

    MetafileRecords records;
    records.add(kSetMapMode, {kAnisotropic});
    records.add(kSetWindowOrg, {0, 0});                       // y, x
    records.add(kSetWindowExt, {word(height), word(width)});  // y, x
    records.add(kSetBkMode, {kTransparent});
    for (const Outline& outline : outlines) {
        const std::uint32_t colour = outline.colour;
        // The pen takes object index 0, and the delete record after the polyline frees that index
        // for the next pen, so the header can declare a single object. The colour goes in low word
        // first.
        records.add(kCreatePenIndirect,
                    {0 /* PS_SOLID */, 0, 0, word(colour & 0xffff), word(colour >> 16)});
        records.add(kSelectObject, {0});
        // The count goes first, then pairs of x and y. Curve sampling gives at most 4194 points,
        // so the count fits the word.
        std::vector<std::uint16_t> points{word(static_cast<long>(outline.points.size()))};
        for (const OdGePoint2d& p : outline.points) {
            // Metafile y runs down the page.
            points.push_back(word(std::lround((p.x - min.x) * scale)));
            points.push_back(word(std::lround((max.y - p.y) * scale)));
        }
        records.add(kPolyline, points);
        records.add(kDeleteObject, {0});
    }
    records.add(kEof, {});

    std::vector<std::uint16_t> words;
    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    words = {static_cast<std::uint16_t>(kPlaceableKey & 0xffff),
             static_cast<std::uint16_t>(kPlaceableKey >> 16),
             0,
             0,
             0,
             word(width),
             word(height),
             kUnitsPerInch,
             0,
             0};
    std::uint16_t checksum = 0;
    // XOR of the ten words so far, taken before the checksum itself is added. A picture of 9600 by
    // 4800 units gives 0x6611.
    for (const std::uint16_t w : words) {
        checksum ^= w;
    }
    words.push_back(checksum);
    // Metafile header: in memory (1), 9 words long, version 3.0, size in words, one object.
    const auto total = static_cast<std::uint32_t>(9 + records.words().size());
    // The total covers this header and the records, not the 11 words of the placeable header. A
    // blank picture has 21 words of records, so the total is 30 and the largest record is 5.
    const std::vector<std::uint16_t> header{1,
                                            9,
                                            0x0300,
                                            static_cast<std::uint16_t>(total & 0xffff),
                                            static_cast<std::uint16_t>(total >> 16),
                                            outlines.empty() ? std::uint16_t(0) : std::uint16_t(1),
                                            static_cast<std::uint16_t>(records.largest() & 0xffff),
                                            static_cast<std::uint16_t>(records.largest() >> 16),
                                            0};
    words.insert(words.end(), header.begin(), header.end());
    words.insert(words.end(), records.words().begin(), records.words().end());
    return words;
}

bool writeFile(const wchar_t* path, const std::vector<std::uint16_t>& words) {
    std::vector<unsigned char> bytes;
    bytes.reserve(words.size() * 2);
    for (const std::uint16_t w : words) {
        // The low byte is split off first, so the file's byte order does not depend on the
        // machine.
        bytes.push_back(static_cast<unsigned char>(w & 0xff));
        bytes.push_back(static_cast<unsigned char>(w >> 8));
    }
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool wrote =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
    // A failed close counts as a failed write, and the file is then deleted so that no partial
    // metafile is left behind.
    const bool closed = CloseHandle(file) != 0;
    if (wrote && closed) {
        return true;
    }
    DeleteFileW(path);
    return false;
}

}  // namespace

int modbWmfOut(const wchar_t* path, const OdArray<OdDbEntity*>& entities) {
    int status = RTERROR;
    // Checked before an entity is dereferenced: one null fails the whole call and no file is
    // created. An empty array passes and writes a blank picture.
    const bool complete = std::none_of(entities.begin(), entities.end(),
                                       [](const OdDbEntity* e) { return e == nullptr; });
    if (path != nullptr && complete) {
        std::vector<Outline> outlines;
        for (const OdDbEntity* entity : entities) {
            auto more = hostsim::detail::outlinesOf(*entity, kForeground);
            outlines.insert(outlines.end(), more.begin(), more.end());
        }
        status = writeFile(path, metafile(outlines)) ? RTNORM : RTERROR;
    }
    hostsim::databaseHelperLog().add(
        "modbWmfOut", std::wstring(path ? path : L"(null)") + L" entities=" +
                          std::to_wstring(entities.size()) + L" -> " + std::to_wstring(status));
    return status;
}
