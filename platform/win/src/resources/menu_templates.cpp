// Menu templates: LoadMenuW and LoadMenuIndirectW build menus from them; the builder writes them.
#include <win/menu.h>
#include <win/resource.h>
#include <winsim/resource_builders.h>
#include <cstring>

namespace {

void putWord(std::vector<BYTE>& out, WORD w) {
    out.push_back(static_cast<BYTE>(w & 0xff));
    out.push_back(static_cast<BYTE>(w >> 8));
}

void putText(std::vector<BYTE>& out, const std::wstring& text) {
    for (wchar_t c : text) {
        auto cp = static_cast<std::uint32_t>(c);
        // Where wchar_t has 32 bits, one element can hold a character that needs two words. For
        // 0x1F600 the rest is 0xF600, which gives 0xD83D and then 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {  // a surrogate pair in UTF-16
            cp -= 0x10000;
            putWord(out, static_cast<WORD>(0xD800 + (cp >> 10)));
            putWord(out, static_cast<WORD>(0xDC00 + (cp & 0x3ff)));
        } else {
            putWord(out, static_cast<WORD>(cp));
        }
    }
    putWord(out, 0);
}

// A cursor over template bytes that belong to the caller. A read that would pass the end returns
// false and leaves the position where it was.
struct Reader {
    const BYTE* data;
    std::size_t size;
    std::size_t at = 0;
    bool word(WORD& w) {
        if (at + 2 > size) {
            return false;
        }
        w = static_cast<WORD>(data[at] | (data[at + 1] << 8));
        at += 2;
        return true;
    }
    // Succeeds only on reaching the zero word. If the data ends first it returns false, and the
    // output holds the part read so far.
    bool text(std::wstring& out) {
        out.clear();
        for (WORD w; word(w);) {
            if (w == 0) {
                return true;
            }
            if (w >= 0xD800 && w < 0xDC00) {
                WORD low = 0;
                if (!word(low)) {
                    return false;
                }
                // Undoes the split made by putText: 0xD83D and 0xDE00 give 0x10000 + 0xF400 +
                // 0x200 = 0x1F600.
                out += static_cast<wchar_t>(0x10000 + ((w - 0xD800) << 10) + (low - 0xDC00));
            } else {
                out += static_cast<wchar_t>(w);
            }
        }
        return false;
    }
};

// Reads one level of items into the menu; false for a template that runs out.
bool readLevel(Reader& r, HMENU menu) {
    for (;;) {
        WORD options = 0;
        if (!r.word(options)) {
            return false;
        }
        bool last = (options & MF_END) != 0;
        // MF_END only marks the last item of a level in the template, so it is taken out before
        // the flags reach AppendMenuW.
        UINT flags = options & ~static_cast<UINT>(MF_END);
        std::wstring text;
        if (flags & MF_POPUP) {
            if (!r.text(text)) {
                return false;
            }
            HMENU sub = CreatePopupMenu();
            // The submenu is read to its end before it is attached. Until then the parent menu
            // doesn't know of it, so a failed read has to destroy it here.
            if (!readLevel(r, sub)) {
                DestroyMenu(sub);
                return false;
            }
            AppendMenuW(menu, flags, reinterpret_cast<UINT_PTR>(sub), text.c_str());
        } else {
            WORD id = 0;
            if (!r.word(id) || !r.text(text)) {
                return false;
            }
            // An item with id 0 and no text is how a template stores a separator, and it is what
            // MenuTemplate::separator() leads writeLevel to write.
            if (id == 0 && text.empty()) {
                flags |= MF_SEPARATOR;
            }
            AppendMenuW(menu, flags, id, (flags & MF_SEPARATOR) ? nullptr : text.c_str());
        }
        if (last) {
            return true;
        }
    }
}

// Reads the two header words, skips to the first item and fills a new menu. A version other than 0
// or a template that ends early gives null, and the partly built menu is destroyed.
HMENU loadTemplate(const void* data, std::size_t size) {
    Reader r{static_cast<const BYTE*>(data), size};
    WORD version = 0;
    WORD offset = 0;
    if (!r.word(version) || !r.word(offset) || version != 0) {
        return nullptr;
    }
    // The offset counts from the end of the header, so 0 means that the items follow at once. An
    // offset beyond the data makes the first read in readLevel fail.
    r.at += offset;
    HMENU menu = CreateMenu();
    if (!readLevel(r, menu)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

}  // namespace

// The size passed on is half the range of size_t, so the MF_END flags are what end the reading of
// each level.
HMENU LoadMenuIndirectW(const void* menuTemplate) {
    // Without a size the template is trusted to be well formed.
    return menuTemplate ? loadTemplate(menuTemplate, static_cast<std::size_t>(-1) / 2) : nullptr;
}

HMENU LoadMenuW(HINSTANCE module, LPCWSTR name) {
    HRSRC found = FindResourceW(module, name, RT_MENU);
    if (!found) {
        return nullptr;
    }
    return loadTemplate(LockResource(LoadResource(module, found)), SizeofResource(module, found));
}

namespace winsim::resources {

MenuTemplate& MenuTemplate::item(UINT id, const std::wstring& text, UINT flags) {
    m_entries.push_back({id, text, flags, {}, false});
    return *this;
}

MenuTemplate& MenuTemplate::separator() {
    m_entries.push_back({0, L"", 0, {}, false});
    return *this;
}

// The entries are copied into the new one, so later changes to the passed template don't show up
// in this popup.
MenuTemplate& MenuTemplate::popup(const std::wstring& text, const MenuTemplate& items, UINT flags) {
    m_entries.push_back({0, text, flags, items.m_entries, true});
    return *this;
}

namespace {

// Writes depth first: the children of a popup come right after its text and before its next
// sibling, the order in which readLevel recurses. A popup has no id word.
template <class Entry>
void writeLevel(std::vector<BYTE>& out, const std::vector<Entry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // The end flag belongs to the last entry of each level, not of the whole menu. A popup in
        // last place with no other flags gets 0x10 | 0x80 = 0x90.
        WORD options = static_cast<WORD>(e.flags & 0xffff) | (e.popup ? MF_POPUP : 0) |
                       (i + 1 == entries.size() ? MF_END : 0);
        putWord(out, options);
        if (!e.popup) {
            putWord(out, static_cast<WORD>(e.id));
        }
        putText(out, e.text);
        if (e.popup) {
            writeLevel(out, e.children);
        }
    }
}

}  // namespace

std::vector<BYTE> MenuTemplate::bytes() const {
    std::vector<BYTE> out;
    // These are the version and the offset that loadTemplate reads: version 0, with the items
    // directly after the header.
    putWord(out, 0);
    putWord(out, 0);
    writeLevel(out, m_entries);
    return out;
}

// Four header words, the first of them 1, come before the ids. Width 16, height 15 and the ids
// 100, 0 and 101 give the words 1, 16, 15, 3, 100, 0, 101, which is 14 bytes.
std::vector<BYTE> toolbarResource(WORD width, WORD height, const std::vector<WORD>& ids) {
    std::vector<BYTE> out;
    putWord(out, 1);
    putWord(out, width);
    putWord(out, height);
    putWord(out, static_cast<WORD>(ids.size()));
    for (WORD id : ids) {
        putWord(out, id);
    }
    return out;
}

}  // namespace winsim::resources
