// The XML DOM document over pugixml: a document loaded from a mapped file, nodes selected with
// pugixml's XPath, node texts. pugixml never fetches external entities or DTDs, so a document
// can name any URL without anything being read but the file itself.
#include <win/msxml.h>

#include <atomic>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "com/com_state.h"
#include "kernel/path_map.h"
#include "kernel/text_encoding.h"

const IID IID_IXMLDOMNode = {
    0x2933bf80, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};
const IID IID_IXMLDOMDocument = {
    0x2933bf81, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

namespace win::detail {

namespace {

// A loaded document, shared by the document object and every node taken from it, so a node
// stays usable after the document's last reference goes.
struct Tree {
    // pugixml nodes are light handles into this document, so it must outlive every node taken from
    // it.
    pugi::xml_document document;
    bool preserveWhiteSpace = false;  // as it was at the load
};

// Reference counting and the live-object count shared by both classes.
template <typename Interface>
class ComObject : public Interface {
  public:
    // Construction and destruction keep the live-object count in step, whichever way an object
    // ends.
    ComObject() { comObjectMade(); }
    virtual ~ComObject() { comObjectGone(); }

    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        // The count is kept in a local because the object no longer exists after the delete.
        const ULONG left = --m_references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

  private:
    // Starts at one: whoever creates the object already holds a reference and must release it.
    std::atomic<ULONG> m_references{1};
};

// The four characters XML treats as white space; others, such as a no-break space, survive
// trimming.
bool isWhiteSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// The text of a node and its descendants in document order; of an attribute, its value.
std::wstring textOf(const Tree& tree, const pugi::xpath_node& selected) {
    std::string text;
    if (selected.attribute()) {
        text = selected.attribute().value();
    } else {
        const pugi::xml_node top = selected.node();
        // A text node selected directly has no children, so its own value is all there is.
        if (top.type() == pugi::node_pcdata || top.type() == pugi::node_cdata) {
            text = top.value();
        }
        // Walked without recursion: a document may nest deeply.
        for (pugi::xml_node n = top.first_child(); n && n != top;) {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
                text += n.value();
            }
            // Goes down first, then sideways, then up. For <a>x<b>y</b>z</a> it takes x, enters b
            // for y, climbs back to b and moves on to z, giving "xyz".
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            // Climbs until a node has a next sibling or the start is reached again; stopping at
            // top keeps the walk from running into the siblings of the selected node.
            while (n != top && !n.next_sibling()) {
                n = n.parent();
            }
            if (n != top) {
                n = n.next_sibling();
            }
        }
    }
    std::wstring wide = widen(text);
    // Trims the ends alone, so "  a b  " becomes "a b". Text of nothing but white space ends with
    // first equal to last and yields an empty string.
    if (!tree.preserveWhiteSpace) {
        std::size_t first = 0;
        std::size_t last = wide.size();
        while (first < last && isWhiteSpace(wide[first])) {
            ++first;
        }
        while (last > first && isWhiteSpace(wide[last - 1])) {
            --last;
        }
        wide = wide.substr(first, last - first);
    }
    return wide;
}

HRESULT getText(const Tree& tree, const pugi::xpath_node& selected, BSTR* text) {
    HRESULT hr = S_OK;
    // When this returns true the real work is skipped and hr is returned as that call left it. It
    // comes before the argument checks, and the log below still records the outcome.
    if (takeComFailure("IXMLDOMNode::get_text", hr)) {
    } else if (!text) {
        hr = E_POINTER;
    } else {
        // Allocated by length, so a null character inside wouldn't cut the text short. The caller
        // owns the string and frees it.
        const std::wstring value = textOf(tree, selected);
        *text = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
        hr = *text ? S_OK : E_OUTOFMEMORY;
    }
    comLog().add("get_text", L"-> " + std::to_wstring(hr));
    return hr;
}

// Declared ahead because DomNode calls it and it creates DomNode objects in turn.
HRESULT selectFrom(const std::shared_ptr<Tree>& tree, const pugi::xpath_node& context, BSTR query,
                   IXMLDOMNode** node);

class DomNode final : public ComObject<IXMLDOMNode> {
  public:
    DomNode(std::shared_ptr<Tree> tree, pugi::xpath_node node)
        : m_tree(std::move(tree)), m_node(node) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IXMLDOMNode) {
            // The reference is added before the pointer is handed out, as COM requires; the caller
            // releases it.
            AddRef();
            *object = static_cast<IXMLDOMNode*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT get_text(BSTR* text) override { return getText(*m_tree, m_node, text); }
    HRESULT selectSingleNode(BSTR query, IXMLDOMNode** node) override {
        return selectFrom(m_tree, m_node, query, node);
    }

  private:
    // Holding the tree keeps m_node valid even after the document object is gone or has loaded
    // another file.
    std::shared_ptr<Tree> m_tree;
    pugi::xpath_node m_node;
};

HRESULT selectFrom(const std::shared_ptr<Tree>& tree, const pugi::xpath_node& context, BSTR query,
                   IXMLDOMNode** node) {
    // A BSTR carries its own length, and a null one counts as an empty query.
    const std::wstring queryText = query ? std::wstring(query, SysStringLen(query)) : L"";
    HRESULT hr = S_OK;
    // Cleared before anything can fail, so the caller never sees a stale pointer on an error or
    // when nothing matches.
    if (node) {
        *node = nullptr;
    }
    if (takeComFailure("IXMLDOMNode::selectSingleNode", hr)) {
    } else if (!node) {
        hr = E_POINTER;
    } else if (context.attribute()) {
        hr = S_FALSE;  // an attribute has no children to select from
    } else {
        // Exceptions must not cross the COM boundary, so they are turned into result codes here.
        try {
            pugi::xpath_query compiled(narrow(queryText).c_str());
            const pugi::xpath_node found = compiled.evaluate_node(context.node());
            // The new node starts with one reference, which passes to the caller, and shares the
            // tree. No match is S_FALSE, which SUCCEEDED accepts, so callers have to check the
            // pointer too.
            if (found) {
                *node = new DomNode(tree, found);
            } else {
                hr = S_FALSE;
            }
        } catch (const pugi::xpath_exception&) {
            hr = E_FAIL;  // no query, or one that selects no nodes
        } catch (const std::bad_alloc&) {
            hr = E_OUTOFMEMORY;
        }
    }
    comLog().add("selectSingleNode", queryText + L" -> " + std::to_wstring(hr));
    return hr;
}

class DomDocument final : public ComObject<IXMLDOMDocument> {
  public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        // The document is itself a node, so it answers for the node interface with the same
        // object.
        if (iid == IID_IUnknown || iid == IID_IXMLDOMNode || iid == IID_IXMLDOMDocument) {
            AddRef();
            *object = static_cast<IXMLDOMDocument*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    HRESULT get_text(BSTR* text) override { return getText(*m_tree, root(), text); }
    HRESULT selectSingleNode(BSTR query, IXMLDOMNode** node) override {
        return selectFrom(m_tree, root(), query, node);
    }

    // This setter and the next two just log the value; load reads none of them and has finished
    // parsing when it returns.
    HRESULT put_async(VARIANT_BOOL value) override { return setting("put_async", value); }
    HRESULT put_validateOnParse(VARIANT_BOOL value) override {
        return setting("put_validateOnParse", value);
    }
    HRESULT put_resolveExternals(VARIANT_BOOL value) override {
        return setting("put_resolveExternals", value);
    }
    HRESULT put_preserveWhiteSpace(VARIANT_BOOL value) override {
        // Takes effect at the next load; the current tree keeps the value it was parsed with.
        m_preserveWhiteSpace = value != VARIANT_FALSE;
        return setting("put_preserveWhiteSpace", value);
    }

    HRESULT load(VARIANT source, VARIANT_BOOL* loaded) override;

  private:
    // The document node, not the root element, so a relative query such as a/b begins by matching
    // the root element a.
    pugi::xpath_node root() const { return pugi::xpath_node(m_tree->document); }
    HRESULT setting(const char* name, VARIANT_BOOL value) {
        comLog().add(name, value != VARIANT_FALSE ? L"1" : L"0");
        return S_OK;
    }

    // An empty tree from the start lets texts and queries work before any load.
    std::shared_ptr<Tree> m_tree = std::make_shared<Tree>();
    bool m_preserveWhiteSpace = true;  // the document class's own default
};

// Parsed as XML 1.0 demands of a document: exactly one root element.
bool parseFile(Tree& tree, const std::string& hostPath) {
    unsigned options = pugi::parse_default;
    // By default pugixml drops text nodes made only of white space; this option keeps them.
    if (tree.preserveWhiteSpace) {
        options |= pugi::parse_ws_pcdata;
    }
    const pugi::xml_parse_result result = tree.document.load_file(hostPath.c_str(), options);
    if (!result) {
        return false;
    }
    // pugixml accepts several top-level elements, so they are counted here: <a/><b/> gives 2 and
    // is refused, while comments beside the root don't count.
    int roots = 0;
    for (pugi::xml_node child : tree.document.children()) {
        roots += child.type() == pugi::node_element ? 1 : 0;
    }
    return roots == 1;
}

HRESULT DomDocument::load(VARIANT source, VARIANT_BOOL* loaded) {
    HRESULT hr = S_OK;
    std::wstring path;
    if (loaded) {
        *loaded = VARIANT_FALSE;
    }
    if (takeComFailure("IXMLDOMDocument::load", hr)) {
    } else if (!loaded) {
        hr = E_POINTER;
    } else if (source.vt != VT_BSTR) {
        hr = E_INVALIDARG;
    } else {
        // SysStringLen gives 0 for a null string, so that case becomes an empty path.
        path.assign(source.bstrVal ? source.bstrVal : L"", SysStringLen(source.bstrVal));
        // Nodes handed out keep the old tree; this document starts a new one.
        auto tree = std::make_shared<Tree>();
        tree->preserveWhiteSpace = m_preserveWhiteSpace;
        const std::optional<std::string> hostPath = toHostPath(path);
        bool ok = false;
        try {
            // A path without a host counterpart fails here without touching the disk.
            ok = hostPath && parseFile(*tree, *hostPath);
        } catch (const std::bad_alloc&) {
            hr = E_OUTOFMEMORY;
        }
        // A failed parse may leave part of the file in the tree; clearing it makes the document
        // empty instead. The old content is replaced either way.
        if (!ok) {
            tree->document.reset();
        }
        m_tree = std::move(tree);
        // A file that can't be read or parsed is S_FALSE with VARIANT_FALSE, not an error code;
        // running out of memory remains a real failure.
        if (SUCCEEDED(hr)) {
            *loaded = ok ? VARIANT_TRUE : VARIANT_FALSE;
            hr = ok ? S_OK : S_FALSE;
        }
    }
    comLog().add("load", path + L" -> " + std::to_wstring(hr));
    return hr;
}

}  // namespace

HRESULT createDomDocument(REFIID iid, void** object) {
    DomDocument* document = new (std::nothrow) DomDocument();
    if (!document) {
        return E_OUTOFMEMORY;
    }
    // A successful query raises the count from 1 to 2 and the release below leaves 1 for the
    // caller. On failure the same release drops it to 0 and deletes the object, so no separate
    // cleanup is needed.
    const HRESULT hr = document->QueryInterface(iid, object);
    document->Release();
    return hr;
}

}  // namespace win::detail
