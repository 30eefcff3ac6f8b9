// Saving and loading the hive as a text file, so the console host keeps its settings between
// runs. Layout (UTF-8, one record a line):
//
//   plinthos-registry 1
//   key HKEY_CURRENT_USER\Software\A
//   value <type> <data as hex, "-" when empty> <name>
//
// A value belongs to the key line above it. In paths and names '%' and control characters
// are written as %XX, so every record stays on one line and the name may end in blanks.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "kernel/text_encoding.h"
#include "registry/registry_hive.h"
#include "registry/registry_store.h"
#include "winsim/registry.h"

using win::detail::RegistryHive;
using win::detail::RegistryKey;
using win::detail::RegistryKeyPtr;

namespace {

// load() compares the whole first line with this, so changing it makes files saved earlier
// unreadable.
constexpr const char* kHeader = "plinthos-registry 1";
constexpr const char* kHexDigits = "0123456789ABCDEF";

// Works on the UTF-8 bytes, so bytes from 0x80 up pass through unchanged. A line feed becomes
// "%0A".
std::string escape(const std::wstring& text) {
    std::string out;
    for (const char c : win::detail::narrow(text)) {
        const auto byte = static_cast<unsigned char>(c);
        // '%' must be escaped too, or a name such as "%41" would come back as "A"; it is written
        // as "%2541".
        if (byte == '%' || byte < 0x20) {
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Accepts both cases, though saving writes capitals; -1 marks any other character.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Reverses escape(). Bytes are collected first and widened together, because one character may
// span several of them. `out` is set only on success.
bool unescape(const std::string& text, std::wstring& out) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Two digits must follow the '%': in "A%4" it stands at index 1, and 1 + 2 reaches the
        // size of 3, so the text is refused.
        if (i + 2 >= text.size()) {
            return false;
        }
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    out = win::detail::widen(bytes);
    return true;
}

// The bytes 0A FF become "0AFF". The "-" keeps the field visible between its two separating
// spaces.
std::string hexData(const std::vector<BYTE>& data) {
    if (data.empty()) {
        return "-";
    }
    std::string out;
    for (const BYTE byte : data) {
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0xF];
    }
    return out;
}

// On failure `data` may hold the bytes read so far, so the caller has to discard it.
bool parseHex(const std::string& text, std::vector<BYTE>& data) {
    data.clear();
    if (text == "-") {
        return true;
    }
    if (text.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        data.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return true;
}

// Values must be written before the subkeys: load() gives a value to the latest key line, and a
// child's line would take over from its parent.
void writeKey(std::ostream& out, const RegistryKey& key) {
    out << "key " << escape(key.fullPath()) << '\n';
    for (const auto& [folded, value] : key.values) {
        out << "value " << value.type << ' ' << hexData(value.data) << ' ' << escape(value.name)
            << '\n';
    }
    for (const auto& [folded, child] : key.subkeys) {
        writeKey(out, *child);
    }
}

// One "value" record: "<type> <hex> <name>".
bool parseValue(const std::string& record, winsim::registry::Value& value) {
    // In "4 01000000 Count" the spaces are found at 1 and 10, which leaves "4", "01000000" and
    // "Count". Whatever follows the second space is the name, so it may contain blanks or be
    // empty.
    const std::size_t typeEnd = record.find(' ');
    if (typeEnd == std::string::npos) {
        return false;
    }
    const std::size_t dataEnd = record.find(' ', typeEnd + 1);
    if (dataEnd == std::string::npos) {
        return false;
    }
    const std::string type = record.substr(0, typeEnd);
    // Ten digits are enough for the largest DWORD, 4294967295, and keep stoull from throwing on
    // overflow; the digit check keeps it from throwing on text.
    if (type.empty() || type.find_first_not_of("0123456789") != std::string::npos ||
        type.size() > 10) {
        return false;
    }
    value.type = static_cast<DWORD>(std::stoull(type));
    return parseHex(record.substr(typeEnd + 1, dataEnd - typeEnd - 1), value.data) &&
           unescape(record.substr(dataEnd + 1), value.name);
}

}  // namespace

namespace winsim::registry {

// Builds the whole text in memory under the lock, then writes it with the lock released, so slow
// file access does not hold up registry calls.
bool save(const std::string& file) {
    std::ostringstream text;
    {
        RegistryHive& hive = RegistryHive::instance();
        const std::lock_guard guard(hive.lock());
        text << kHeader << '\n';
        for (const RegistryKeyPtr& root : hive.roots()) {
            writeKey(text, *root);
        }
    }
    // Written beside the file and renamed over it, so a failed write keeps the old file.
    const std::string temporary = file + ".new";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text.str();
    // Closed before the test, so that an error in flushing the last bytes also shows in the
    // stream's state.
    out.close();
    if (!out || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// Parses into a separate set of roots and touches the hive only at the end, so a malformed file
// changes neither the tree nor the store.
bool load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) ||
        (line != kHeader && line != std::string(kHeader) + "\r")) {
        return false;
    }
    std::vector<RegistryKeyPtr> roots = win::detail::makeRootKeys();
    RegistryKeyPtr current;
    while (std::getline(in, line)) {
        // Removing the carriage return cannot shorten a name, since one that belongs to a name is
        // written as "%0D".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();  // written on another system
        }
        if (line.rfind("key ", 0) == 0) {
            std::wstring path;
            if (!unescape(line.substr(4), path)) {
                return false;
            }
            // Missing parents are created as well, so a key line does not depend on one for its
            // parent. An unknown root or a malformed path rejects the file.
            current = win::detail::findKey(roots, path, true);
            if (!current) {
                return false;
            }
        } else if (line.rfind("value ", 0) == 0 && current) {
            Value value;
            if (!parseValue(line.substr(6), value)) {
                return false;
            }
            // A repeated name within one key replaces the earlier value, even when its case
            // differs.
            current->values[win::detail::foldName(value.name)] = std::move(value);
        } else if (!line.empty()) {
            // Reached by unknown records and by a value line that comes before the first key line;
            // blank lines are skipped.
            return false;
        }
    }
    // getline ends the loop on a read error as well as at the end of the file, and only the latter
    // may count as a complete load.
    if (in.bad()) {
        return false;
    }
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    // The store is replaced first; if that fails, the tree and the open handles stay as they were.
    if (hive.persist([&](win::detail::RegistryStore& store) { return store.replaceAll(roots); }) !=
        ERROR_SUCCESS) {
        return false;
    }
    // Open handles are dropped here, because the loaded keys are new objects.
    hive.replaceRoots(std::move(roots));
    return true;
}

}  // namespace winsim::registry
