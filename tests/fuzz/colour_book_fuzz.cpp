// Fuzzes the colour-book reader: each input is the content of one colour-book file, found in
// the folder that the profile lists and read by EnumBookNames. What the reader promises for any
// file: no exception escapes, names and paths stay paired, a book is named at most once, a
// file that yields no name makes the result false, and every COM object and BSTR is given
// back.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <plinthos/colour_input.h>
#include <winsim/com.h>
#include <winsim/paths.h>
#include <winsim/registry.h>

namespace {

// A temporary folder mapped as drive C: and listed as the book folder, for the whole run; it
// goes away at exit.
class BookFolder {
  public:
    BookFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plinthos-books-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            __builtin_trap();
        }
        m_folder = pattern;
        winsim::paths::mapDrive(L'C', pattern);
        winsim::registry::putString(
            L"HKEY_CURRENT_USER\\Software\\Host\\R1\\Profiles\\<<Unnamed Profile>>\\General",
            L"ColorBookLocation", L"C:");
    }
    ~BookFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::filesystem::path file() const { return m_folder / "book.acb"; }

  private:
    std::filesystem::path m_folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const BookFolder folder;
    std::ofstream(folder.file(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    winsim::com::reset();  // the COM log would grow with every input

    OdArray<OdString> names;
    OdArray<OdString> paths;
    bool complete = false;
    try {
        complete = EnumBookNames(names, paths);
    } catch (...) {
        __builtin_trap();
    }
    if (names.size() != paths.size() || names.size() > 1 || complete != (names.size() == 1)) {
        __builtin_trap();
    }
    if (complete && paths[0] != L"C:\\book.acb") {
        __builtin_trap();
    }
    if (winsim::com::liveObjects() != 0 || winsim::com::liveStrings() != 0) {
        __builtin_trap();
    }
    return 0;
}
