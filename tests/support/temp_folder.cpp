/*
 * Holds one temporary folder for the whole process, created by the first call and deleted with its
 * contents when static objects are destroyed.
 */
#include "temp_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

namespace {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plinthos-test-XXXXXX");
        // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
        // afterwards.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        }
        m_path = pattern;
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace

const std::filesystem::path& processTempFolder() {
    static const TempFolder folder;
    return folder.path();
}

}  // namespace testsupport
