// Colour books: the folders the profile lists for them, the books' names read from their XML
// files, and folder lists kept in host environment values.
#include <host/environment.h>
#include <plinthos/colour_input.h>
#include <plinthos/registry.h>
#include <sdk/resbuf.h>
#include <win/com_ptr.h>
#include <win/environment.h>
#include <win/file_find.h>
#include <win/msxml.h>

#include <vector>

namespace {

// The text with environment variables expanded; as it is when expansion fails.
OdString expanded(const OdString& text) {
    const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (needed == 0) {
        return text;
    }
    std::vector<wchar_t> buffer(needed);
    const DWORD written = ExpandEnvironmentStringsW(text.c_str(), buffer.data(), needed);
    return written == 0 || written > needed ? text : OdString(buffer.data());
}

void check(HRESULT hr) {
    if (FAILED(hr)) {
        _com_issue_error(hr);
    }
}

// A new DOM document set up to read a local file as it is. A failure of the XML service
// raises its COM error.
void newDocument(CComPtr<IXMLDOMDocument>& document) {
    check(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                           reinterpret_cast<void**>(&document)));
    check(OleRun(document));
    check(document->put_async(VARIANT_FALSE));
    check(document->put_validateOnParse(VARIANT_FALSE));
    check(document->put_resolveExternals(VARIANT_FALSE));
    check(document->put_preserveWhiteSpace(VARIANT_FALSE));
}

// The book's name from its file: false when the file does not load or names no book.
bool readBookName(IXMLDOMDocument* document, const OdString& path, OdString& name) {
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_BSTR;
    source.bstrVal = SysAllocString(path.c_str());
    VARIANT_BOOL loaded = VARIANT_FALSE;
    const HRESULT hr = document->load(source, &loaded);
    VariantClear(&source);
    if (hr != S_OK || loaded != VARIANT_TRUE) {
        return false;
    }
    CComPtr<IXMLDOMNode> node;
    CComBSTR query(L"colorBook//bookName");
    if (document->selectSingleNode(query, &node) != S_OK || !node) {
        return false;
    }
    CComBSTR text;
    if (FAILED(node->get_text(&text))) {
        return false;
    }
    name = OdString(text.m_str ? text.m_str : L"", static_cast<int>(text.Length()));
    return true;
}

}  // namespace

bool moGetBookPath(OdArray<OdString>& folders) {
    CMoEdRegistry profile;
    if (CMoEdRegistry::GetCurrentProfileKeyEx(profile) != 0) {
        return false;
    }
    CMoEdRegistry general;
    if (profile.openSubKey(L"General", general) != 0) {
        return false;
    }
    CString value;
    if (!general.GetValueS(L"ColorBookLocation", value)) {
        return false;
    }
    // Every non-empty piece is a folder: a stray ";" must not hide the folders after it.
    const OdString text(value.GetString());
    int start = 0;
    while (start <= text.getLength()) {
        int end = text.find(L';', start);
        if (end < 0) {
            end = text.getLength();
        }
        if (end > start) {
            folders.append(expanded(text.mid(start, end - start) + L"\\"));
        }
        start = end + 1;
    }
    return true;
}

bool EnumBookNames(OdArray<OdString>& names, OdArray<OdString>& paths) {
    OdArray<OdString> folders;
    if (!moGetBookPath(folders)) {
        return false;
    }
    bool complete = true;
    for (const OdString& folder : folders) {
        // The folders end with their separator already.
        CFileFind finder;
        BOOL more = finder.FindFile((folder + L"*.acb").c_str());
        while (more) {
            more = finder.FindNextFile();
            if (finder.IsDots() || finder.IsDirectory()) {
                continue;
            }
            const OdString path = folder + finder.GetFileName().GetString();
            CComPtr<IXMLDOMDocument> document;
            newDocument(document);
            // A file that does not load is no book: the next file may still be one.
            OdString name;
            if (readBookName(document, path, name)) {
                names.append(name);
                paths.append(path);
            } else {
                complete = false;
            }
        }
    }
    return complete;
}

bool moGetEnvPath(const OdString& name, OdArray<OdString>& folders) {
    wchar_t value[512] = {};
    if (moedGetEnv(name.c_str(), value, 512) != RTNORM || value[0] == L'\0') {
        return false;
    }
    const OdString text(value);
    int start = 0;
    for (;;) {
        const int end = text.find(L';', start);
        if (end < 0) {
            // The rest after the last ";", when there is any.
            if (start < text.getLength()) {
                folders.append(text.mid(start));
            }
            return true;
        }
        folders.append(text.mid(start, end - start));
        start = end + 1;
    }
}
