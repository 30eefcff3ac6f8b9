// The check of a typed file name against the mapped file system.
#include <plinthos/file_name_check.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>

#include <win/cstring.h>
#include <win/current_directory.h>
#include <win/shell_path.h>

#include "frame/res_string.h"

namespace {

constexpr unsigned kInvalidName = 20029;        // "\n\"%s\":  无效文件名。"
constexpr unsigned kInvalidWithSuffix = 20030;  // "\n\"%s%s\":  无效文件名。"
constexpr unsigned kFolderMissing = 20031;  // "\n路径不存在: %s \n请给出正确路径。"
constexpr unsigned kInvalidDrive = 20032;   // "\n\"%s\\%s\":  无效文件名。"
constexpr unsigned kEmptyName = 20033;      // "文件名不能为空！"

// Paths and the names put into messages hold at most this many characters.
constexpr std::size_t kMaxPath = 259;

using wyutads::CheckFileResult;

// One check of one name. fullPath and message are the caller's buffers and either may be null.
// fullPath must hold 260 characters, and is written only when the result is kFileNameValid. The
// suffix appears in messages only and is not added to the path.
class Check {
  public:
    Check(wchar_t* fullPath, wchar_t* message, const wchar_t* suffix)
        : m_fullPath(fullPath), m_message(message), m_suffix(suffix ? suffix : L"") {}

    CheckFileResult run(const wchar_t* name, const OdArray<OdString>& extensions);

  private:
    CheckFileResult complete(const std::wstring& name, const std::wstring& folder,
                             const std::wstring& current);
    CheckFileResult completeOnDrive(const std::wstring& name, const std::wstring& current);
    // The built path, or 20029 with the part to append when it is too long.
    CheckFileResult accept(const std::wstring& path, const std::wstring& appended);
    CheckFileResult missing(const std::wstring& folder);
    CheckFileResult invalid(const std::wstring& name);
    void say(unsigned id, const wchar_t* fallback, const std::wstring& first,
             const std::wstring& second = {}, bool twoArguments = false);

    wchar_t* m_fullPath;
    wchar_t* m_message;
    std::wstring m_suffix;
};

// Limits what goes into a message, so a very long typed name is cut to 259 characters before it is
// formatted.
std::wstring inserted(const std::wstring& text) {
    return text.substr(0, kMaxPath);
}

bool isDriveLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// Already absolute: a drive and a backslash, or a UNC name.
bool isAbsolute(const std::wstring& name) {
    return (name.size() >= 3 && isDriveLetter(name[0]) && name[1] == L':' && name[2] == L'\\') ||
           name.rfind(L"\\\\", 0) == 0;
}

bool exists(const std::wstring& path) {
    return PathFileExistsW(path.c_str()) != FALSE;
}

// a and b with one backslash between (a drive's root already ends with one).
std::wstring joined(const std::wstring& a, const std::wstring& b) {
    // "C:\" and "a.dwg" give "C:\a.dwg"; "C:\x" and "a.dwg" give "C:\x\a.dwg".
    return !a.empty() && a.back() == L'\\' ? a + b : a + L'\\' + b;
}

std::optional<std::wstring> currentDirectory() {
    wchar_t buffer[kMaxPath + 1];
    const DWORD length = GetCurrentDirectoryW(kMaxPath + 1, buffer);
    // Zero means the call failed. If the buffer is too small the call returns the size it needs,
    // which is above kMaxPath, and the buffer must not be read.
    if (length == 0 || length > kMaxPath) {
        return std::nullopt;
    }
    return std::wstring(buffer, length);
}

std::wstring trimmed(const wchar_t* name) {
    std::wstring text(name);
    const auto blank = [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    // For text that is all blank, first stands at the end and last at the beginning, so the
    // comparison gives an empty string and not a reversed range.
    return first < last ? std::wstring(first, last) : std::wstring();
}

void writeMessage(wchar_t* message, const CString& text) {
    if (message == nullptr) {
        return;
    }
    // Leaves room for the terminator; a longer message is cut, not refused.
    const int length = std::min(text.GetLength(), wyutads::kCheckFileMessageSize - 1);
    std::wmemcpy(message, text.GetString(), static_cast<std::size_t>(length));
    message[length] = 0;
}

// twoArguments must agree with the number of "%s" in the text. It is a flag of its own because
// second may be empty and still has to be passed, as with an empty suffix.
void Check::say(unsigned id, const wchar_t* fallback, const std::wstring& first,
                const std::wstring& second, bool twoArguments) {
    CResString format(id, fallback);
    CString text;
    if (twoArguments) {
        text.Format(format.Load(), first.c_str(), second.c_str());
    } else {
        text.Format(format.Load(), first.c_str());
    }
    writeMessage(m_message, text);
}

CheckFileResult Check::invalid(const std::wstring& name) {
    say(kInvalidName, L"\n\"%s\":  无效文件名。", inserted(name));
    return wyutads::kFileNameInvalid;
}

CheckFileResult Check::missing(const std::wstring& folder) {
    say(kFolderMissing, L"\n路径不存在: %s \n请给出正确路径。", inserted(folder));
    return wyutads::kFileFolderMissing;
}

// A path of exactly 259 characters passes, and is copied with its terminator as 260. Success means
// that the path could be built; whether the file itself exists is not tested.
CheckFileResult Check::accept(const std::wstring& path, const std::wstring& appended) {
    if (path.size() > kMaxPath) {
        return invalid(appended);
    }
    if (m_fullPath != nullptr) {
        std::wmemcpy(m_fullPath, path.c_str(), path.size() + 1);
    }
    return wyutads::kFileNameValid;
}

// Tests the name as typed, then its characters, and only then touches the file system. Each
// failure but one leaves a message: kFileNoCurrentFolder comes back without any.
CheckFileResult Check::run(const wchar_t* given, const OdArray<OdString>& extensions) {
    if (given == nullptr || *given == 0) {
        writeMessage(m_message, CResString(kEmptyName, L"文件名不能为空！").Load());
        return wyutads::kFileNameEmpty;
    }
    // Looks at the text before trimming, so a "~" after leading blanks does not end here.
    if (given[0] == L'~') {
        say(kInvalidName, L"\n\"%s\":  无效文件名。", inserted(given));
        return wyutads::kFileNameTilde;
    }
    std::wstring name = trimmed(given);
    if (name.empty() || name.size() > kMaxPath) {
        // A blank name is shown as it was typed, because the trimmed one would leave nothing
        // between the quotes.
        return invalid(name.empty() ? std::wstring(given) : name);
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        wchar_t& c = name[i];
        if (c == L'/') {
            // Changed in place, so later steps look for backslashes only and later messages show
            // the name with them.
            c = L'\\';
        }
        // A colon may stand only in second place and not after a backslash: "C:a" passes, while
        // "ab:c" and "\:a" are refused.
        const bool misplacedColon = c == L':' && (i != 1 || name[0] == L'\\');
        if (misplacedColon || std::wcschr(L"\"*<>?|", c) != nullptr) {
            return invalid(name);
        }
    }
    // With a backslash at the end there is a folder but no file name. The message puts the suffix
    // where the name would be.
    if (name.back() == L'\\') {
        say(kInvalidWithSuffix, L"\n\"%s%s\":  无效文件名。", inserted(name), m_suffix, true);
        return wyutads::kFileNameInvalid;
    }
    const std::optional<std::wstring> current = currentDirectory();
    if (!current) {
        return wyutads::kFileNoCurrentFolder;
    }
    const std::size_t cut = name.rfind(L'\\');
    const std::wstring folder =
        cut == std::wstring::npos ? std::wstring() : name.substr(0, cut + 1);
    const std::wstring fileName = name.substr(folder.size());
    const std::size_t dot = fileName.rfind(L'.');
    // A name without a dot counts as all extension: "a.dwg" splits into "a" and ".dwg", while
    // ".dwg" and "dwg" both leave base empty.
    const std::wstring base = dot == std::wstring::npos ? std::wstring() : fileName.substr(0, dot);
    const std::wstring extension = dot == std::wstring::npos ? fileName : fileName.substr(dot);
    if (base.empty()) {
        for (const OdString& known : extensions) {
            // Refuses a name that is nothing but a listed extension, in any case. With ".dwg" in
            // the list, ".DWG" is refused but "dwg" is not, since the dot is part of the
            // comparison.
            if (known.iCompare(extension.c_str()) == 0) {
                return invalid(name);
            }
        }
    }
    return complete(name, folder, *current);
}

// Picks the starting point for the path by the form of the name. The order matters: a UNC name
// also begins with a backslash, so it has to be taken as absolute before the test for a name from
// the drive's root.
CheckFileResult Check::complete(const std::wstring& name, const std::wstring& folder,
                                const std::wstring& current) {
    if (isAbsolute(name)) {
        return exists(folder) ? accept(name, name) : missing(folder);
    }
    if (name[0] == L'\\') {
        // Takes the drive from the current directory: with "C:\x" current, "\a\b.dwg" becomes
        // "C:\a\b.dwg". If the current directory is a UNC path, the first backslash is at position
        // 0 and the drive comes out empty.
        const std::size_t end = current.find(L'\\');
        const std::wstring drive = current.substr(0, end);
        if (drive.empty()) {
            return wyutads::kFileNoCurrentFolder;
        }
        return exists(drive + folder) ? accept(drive + name, name) : missing(drive + folder);
    }
    if (name.size() < 2 || name[1] != L':') {
        // A plain file name needs no folder test, as it goes straight into the current directory.
        if (folder.empty()) {
            return accept(joined(current, name), name);
        }
        const std::wstring inCurrent = joined(current, folder);
        return exists(inCurrent) ? accept(joined(current, name), name) : missing(inCurrent);
    }
    // A bare "D:" names no file. It has to be caught here because completeOnDrive expects
    // something after the colon.
    if (name.size() == 2) {
        say(kInvalidDrive, L"\n\"%s\\%s\":  无效文件名。", name, m_suffix, true);
        return wyutads::kFileNameInvalid;
    }
    return completeOnDrive(name, current);
}

// "D:a\\b.dwg": relative to drive D:'s own current directory, read by making D: current for a
// moment.
CheckFileResult Check::completeOnDrive(const std::wstring& name, const std::wstring& current) {
    const std::wstring drive = name.substr(0, 2);
    const std::wstring relative = name.substr(2);
    const std::size_t firstCut = relative.find(L'\\');
    const std::wstring relativeFolder =
        firstCut == std::wstring::npos ? std::wstring() : relative.substr(0, firstCut + 1);
    // This changes the current directory of the whole process, so the code between here and the
    // restoring call is kept to a single read.
    if (!SetCurrentDirectoryW(drive.c_str())) {
        return missing(drive + L"\\" + relativeFolder);
    }
    const std::optional<std::wstring> driveDirectory = currentDirectory();
    // Comes before the test of driveDirectory, so that a failed read also leaves the old directory
    // restored.
    SetCurrentDirectoryW(current.c_str());
    if (!driveDirectory) {
        return wyutads::kFileNoCurrentFolder;
    }
    const std::wstring folderPath = joined(*driveDirectory, relativeFolder);
    // With "D:\work" current on D:, "D:b.dwg" becomes "D:\work\b.dwg". If the path is too long,
    // the message shows the part after the colon.
    return exists(folderPath) ? accept(joined(*driveDirectory, relative), relative)
                              : missing(folderPath);
}

}  // namespace

namespace wyutads {

// The Check object lives for this call only, so nothing carries over from one name to the next.
// message needs room for kCheckFileMessageSize characters.
CheckFileResult MoEdCheckFileName(const wchar_t* name, wchar_t* fullPath, wchar_t* message,
                                  const OdArray<OdString>& extensions, const wchar_t* suffix) {
    return Check(fullPath, message, suffix).run(name, extensions);
}

// The same check with the arguments in another order; extensions is only read.
CheckFileResult MoEdCheckFileName2(const wchar_t* name, wchar_t* fullPath,
                                   OdArray<OdString>& extensions, const wchar_t* suffix,
                                   wchar_t* message) {
    return MoEdCheckFileName(name, fullPath, message, extensions, suffix);
}

}  // namespace wyutads
