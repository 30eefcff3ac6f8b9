// A drive letter mapped onto a new temporary folder for the length of a test: the mapped file
// system then reaches nothing outside it. The folder and all below it go away at the end
// (links are removed, never followed), and the drive map and current directories are reset.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <winsim/paths.h>

class TempDrive {
  public:
    explicit TempDrive(wchar_t letter = L'C') : m_letter(letter) {
        std::string pattern = (std::filesystem::temp_directory_path() / "plinthos-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        m_root = pattern;
        winsim::paths::mapDrive(letter, m_root.string());
    }
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;
    ~TempDrive() {
        winsim::paths::reset();
        std::error_code ignored;
        // Read-only files left by a test do not stop the clean-up: only the folders' own
        // permissions matter to removal on the host.
        std::filesystem::remove_all(m_root, ignored);
    }

    // The host path of a Windows path below the drive's root ("a\\b.txt").
    std::filesystem::path host(const std::wstring& below = {}) const {
        std::wstring relative = below;
        for (wchar_t& c : relative) {
            if (c == L'\\') {
                c = L'/';
            }
        }
        return relative.empty() ? m_root : m_root / relative;
    }
    // The Windows path ("C:\\a\\b.txt").
    std::wstring path(const std::wstring& below = {}) const {
        return std::wstring{m_letter, L':', L'\\'} + below;
    }

    void makeFolder(const std::wstring& below) const {
        std::filesystem::create_directories(host(below));
    }
    void makeFile(const std::wstring& below, const std::string& content = "x") const {
        std::filesystem::create_directories(host(below).parent_path());
        std::ofstream(host(below)) << content;
    }
    bool exists(const std::wstring& below) const {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(host(below), ignored));
    }

  private:
    wchar_t m_letter;
    std::filesystem::path m_root;
};
