// The XML DOM document: loading mapped files, XPath selection, node texts, failures, and that
// every object and string is given back.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include <temp_drive.h>

#include <win/com_ptr.h>
#include <win/msxml.h>
#include <winsim/com.h>

namespace {

class XmlDom : public ::testing::Test {
  protected:
    void SetUp() override { winsim::com::reset(); }
    void TearDown() override {
        // TearDown runs after the test body's locals are destroyed, so pointers and strings held
        // by CComPtr and CComBSTR are already released. Anything still counted here is a leak.
        EXPECT_EQ(winsim::com::liveObjects(), 0);
        EXPECT_EQ(winsim::com::liveStrings(), 0);
        winsim::com::reset();
    }

    void write(const std::wstring& name, const std::string& bytes) {
        m_drive.makeFile(name, bytes);
    }

    // A new document with the settings a careful reader uses.
    static void create(CComPtr<IXMLDOMDocument>& doc) {
        // doc has to come in empty, because the call writes the new pointer straight into it.
        ASSERT_EQ(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IXMLDOMDocument, reinterpret_cast<void**>(&doc)),
                  S_OK);
        ASSERT_EQ(OleRun(doc), S_OK);
        // With async off, load returns only when the document is complete, so its result can be
        // checked at once.
        doc->put_async(VARIANT_FALSE);
        doc->put_preserveWhiteSpace(VARIANT_FALSE);
    }

    static HRESULT load(IXMLDOMDocument* doc, const wchar_t* path, VARIANT_BOOL& loaded) {
        VARIANT source;
        VariantInit(&source);
        source.vt = VT_BSTR;
        // The VARIANT owns this string and VariantClear frees it, whatever load returned. Freeing
        // it separately would release it twice.
        source.bstrVal = SysAllocString(path);
        const HRESULT hr = doc->load(source, &loaded);
        VariantClear(&source);
        return hr;
    }

    // The text of the node the query selects, or "(none)" / "(hr N)".
    static std::wstring select(IXMLDOMNode* from, const wchar_t* query) {
        CComPtr<IXMLDOMNode> node;
        CComBSTR q(query);
        const HRESULT hr = from->selectSingleNode(q, &node);
        if (hr == S_FALSE) {
            // S_FALSE means that nothing matched and must leave the node null; a node returned
            // with it gets a text that no test expects.
            return node ? L"(S_FALSE with a node)" : L"(none)";
        }
        if (hr != S_OK) {
            return L"(hr " + std::to_wstring(hr) + L")";
        }
        CComBSTR text;
        EXPECT_EQ(node->get_text(&text), S_OK);
        // The length is passed along so that the text is not cut at an embedded null. A null
        // string becomes an empty one.
        return std::wstring(text.m_str ? text.m_str : L"", text.Length());
    }

    TempDrive m_drive;
};

TEST_F(XmlDom, LoadsAndSelects) {
    write(L"book.xml",
          "<?xml version=\"1.0\"?>\n<colorBook>\n  <bookName>  Garden &amp; Stone  </bookName>\n"
          "  <page><bookName>inner</bookName></page>\n"
          "  <note lang=\"de\">a<b>b</b><![CDATA[<c>]]></note>\n</colorBook>\n");
    CComPtr<IXMLDOMDocument> doc;
    create(doc);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    ASSERT_EQ(load(doc, L"C:\\book.xml", loaded), S_OK);
    EXPECT_EQ(loaded, VARIANT_TRUE);

    // The // step finds both bookName elements and the first in document order wins. Its &amp; is
    // decoded and the blanks around the text are dropped.
    EXPECT_EQ(select(doc, L"colorBook//bookName"), L"Garden & Stone");  // the first, trimmed
    EXPECT_EQ(select(doc, L"colorBook/page/bookName"), L"inner");
    // A node's text joins that of its descendants: "a", "b" from the element, and "<c>", which is
    // plain text inside CDATA.
    EXPECT_EQ(select(doc, L"colorBook/note"), L"ab<c>");
    EXPECT_EQ(select(doc, L"colorBook/note/@lang"), L"de");
    EXPECT_EQ(select(doc, L"colorBook//missing"), L"(none)");
    EXPECT_EQ(select(doc, L"bookName"), L"(none)");  // relative to the document
    EXPECT_EQ(select(doc, L"colorBook//["), L"(hr " + std::to_wstring(E_FAIL) + L")");
    // Unlike the query above, this one is valid XPath, but it yields a number instead of nodes and
    // so fails in the same way.
    EXPECT_EQ(select(doc, L"1 + 1"), L"(hr " + std::to_wstring(E_FAIL) + L")");

    // From a node, and a node that outlives its document.
    CComPtr<IXMLDOMNode> page;
    CComBSTR q(L"colorBook/page");
    ASSERT_EQ(doc->selectSingleNode(q, &page), S_OK);
    // page has to keep the tree it belongs to alive by itself, so selecting from it still works
    // after the document pointer is gone.
    doc.Release();
    EXPECT_EQ(select(page, L"bookName"), L"inner");
}

TEST_F(XmlDom, DocumentsThatDoNotLoad) {
    write(L"malformed.xml", "<colorBook><bookName>x</colorBook>");
    write(L"empty.xml", "");
    write(L"two_roots.xml", "<a/><b/>");
    write(L"text_only.xml", "just text");
    // Four files with content that is not a document, then a missing file and a drive that is not
    // mapped. All six have to fail alike.
    const wchar_t* const paths[] = {L"C:\\malformed.xml", L"C:\\empty.xml",   L"C:\\two_roots.xml",
                                    L"C:\\text_only.xml", L"C:\\missing.xml", L"Q:\\unmapped.xml"};
    for (const wchar_t* path : paths) {
        SCOPED_TRACE(testing::Message() << std::string(path, path + std::wcslen(path)));
        CComPtr<IXMLDOMDocument> doc;
        create(doc);
        // Starts as true so that the check below proves load wrote the result.
        VARIANT_BOOL loaded = VARIANT_TRUE;
        // S_FALSE is a success code, so SUCCEEDED would accept it. Only S_OK or the loaded flag
        // shows that a document was read.
        EXPECT_EQ(load(doc, path, loaded), S_FALSE);
        EXPECT_EQ(loaded, VARIANT_FALSE);
        EXPECT_EQ(select(doc, L"colorBook//bookName"), L"(none)");  // nothing half-read
    }
}

TEST_F(XmlDom, EncodingsWhiteSpaceAndEntities) {
    // UTF-16 with its byte-order mark.
    std::string utf16 = "\xFF\xFE";
    // Each byte is followed by a zero byte, which is little-endian UTF-16 for characters up to
    // U+00FF: E4 00 is U+00E4, as the mark FF FE announces.
    for (char c : std::string("<r><n>\xE4</n></r>")) {
        utf16 += c;
        utf16 += '\0';
    }
    write(L"utf16.xml", utf16);
    // An external entity is never fetched: the file would be read if it were.
    write(L"secret.txt", "secret");
    write(L"external.xml", "<!DOCTYPE r [<!ENTITY x SYSTEM \"secret.txt\">]><r><n>&x;</n></r>");
    write(L"spaces.xml", "<r><n>  a  </n></r>");

    CComPtr<IXMLDOMDocument> doc;
    create(doc);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    ASSERT_EQ(load(doc, L"C:\\utf16.xml", loaded), S_OK);
    EXPECT_EQ(select(doc, L"r/n"), L"\u00E4");
    // The result is left unchecked on purpose: refusing the document and loading it without the
    // entity are both fine, as long as the file's text does not appear.
    load(doc, L"C:\\external.xml", loaded);
    EXPECT_EQ(select(doc, L"r/n").find(L"secret"), std::wstring::npos);
    ASSERT_EQ(load(doc, L"C:\\spaces.xml", loaded), S_OK);
    EXPECT_EQ(select(doc, L"r/n"), L"a");
    doc->put_preserveWhiteSpace(VARIANT_TRUE);  // applies from the next load on
    // The document in memory was parsed with the old setting, so its text stays trimmed until it
    // is loaded again.
    EXPECT_EQ(select(doc, L"r/n"), L"a");
    ASSERT_EQ(load(doc, L"C:\\spaces.xml", loaded), S_OK);
    EXPECT_EQ(select(doc, L"r/n"), L"  a  ");
}

TEST_F(XmlDom, CreationAndInjectedFailures) {
    // Starts as a non-null dummy so that the check below shows a failed creation resets the
    // pointer.
    IUnknown* none = reinterpret_cast<IUnknown*>(1);
    const CLSID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&none)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(none, nullptr);
    const IID otherInterface = {9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}};
    EXPECT_EQ(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, otherInterface,
                               reinterpret_cast<void**>(&none)),
              E_NOINTERFACE);
    EXPECT_EQ(OleRun(nullptr), E_INVALIDARG);

    // An injected failure hits one call only: this creation fails, and the one in create succeeds
    // again.
    winsim::com::failNext("CoCreateInstance", REGDB_E_CLASSNOTREG);
    CComPtr<IXMLDOMDocument> doc;
    EXPECT_EQ(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IXMLDOMDocument, reinterpret_cast<void**>(&doc)),
              REGDB_E_CLASSNOTREG);
    create(doc);

    write(L"a.xml", "<r/>");
    winsim::com::failNext("IXMLDOMDocument::load", E_ACCESSDENIED);
    VARIANT_BOOL loaded = VARIANT_TRUE;
    EXPECT_EQ(load(doc, L"C:\\a.xml", loaded), E_ACCESSDENIED);
    // An injected error has to clear the flag as well, so a caller that looks only at loaded is
    // not misled.
    EXPECT_EQ(loaded, VARIANT_FALSE);
    EXPECT_EQ(load(doc, L"C:\\a.xml", loaded), S_OK);
    // The log entry joins the path and the result, where 0 is S_OK. The last entry belongs to the
    // second load.
    EXPECT_EQ(winsim::com::log().argsOf("load").back(), L"C:\\a.xml -> 0");

    VARIANT number;
    VariantInit(&number);
    // An integer is no usable source for load, and it is refused as an argument error rather than
    // as a document that did not load.
    number.vt = VT_I4;
    EXPECT_EQ(doc->load(number, &loaded), E_INVALIDARG);

    const auto settings = winsim::com::log().argsOf("put_async");
    ASSERT_FALSE(settings.empty());
    // The logged 0 is the VARIANT_FALSE that create passed.
    EXPECT_EQ(settings.back(), L"0");
}

TEST(Bstr, LengthAndOwnership) {
    // This test has no fixture to reset the counters, so it compares with the count found at its
    // start.
    const std::ptrdiff_t before = winsim::com::liveStrings();
    // A BSTR stores its length, so the null in the middle counts: the result is 4, where a search
    // for the terminator would stop at 2.
    BSTR text = SysAllocStringLen(L"ab\0c", 4);
    EXPECT_EQ(SysStringLen(text), 4u);
    // The allocation adds a terminator behind the 4 characters that were asked for.
    EXPECT_EQ(text[4], L'\0');
    EXPECT_EQ(winsim::com::liveStrings(), before + 1);
    SysFreeString(text);
    // Freeing null is allowed and must not change the count of live strings.
    SysFreeString(nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(winsim::com::liveStrings(), before);
}

}  // namespace
