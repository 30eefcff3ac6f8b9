// The XML DOM of the system's XML services (version 6): a document loaded from a file and
// queried with XPath. Made with CoCreateInstance(CLSID_DOMDocument60, ..., IID_IXMLDOMDocument).
#pragma once

#include <win/com.h>

extern const CLSID CLSID_DOMDocument60;
extern const IID IID_IXMLDOMNode;
extern const IID IID_IXMLDOMDocument;

class IXMLDOMNode : public IUnknown {
  public:
    // The text of the node and all its descendants, in document order (a new BSTR).
    virtual HRESULT get_text(BSTR* text) = 0;
    // The first node that the XPath query selects from this node: S_OK with it, S_FALSE with
    // null when none; E_FAIL for a query that does not parse.
    virtual HRESULT selectSingleNode(BSTR query, IXMLDOMNode** node) = 0;

  protected:
    ~IXMLDOMNode() = default;
};

class IXMLDOMDocument : public IXMLDOMNode {
  public:
    // Load settings; they apply to the next load. Whatever is asked, external entities and
    // DTDs are never fetched, and no DTD is validated against.
    virtual HRESULT put_async(VARIANT_BOOL value) = 0;
    virtual HRESULT put_validateOnParse(VARIANT_BOOL value) = 0;
    virtual HRESULT put_resolveExternals(VARIANT_BOOL value) = 0;
    // Off: text nodes of white space only are dropped and a node's text is trimmed.
    virtual HRESULT put_preserveWhiteSpace(VARIANT_BOOL value) = 0;
    // Loads the file that source (VT_BSTR) names, replacing the document: S_OK with
    // VARIANT_TRUE; S_FALSE with VARIANT_FALSE (and an empty document) when the file cannot
    // be read or is not well-formed XML; E_INVALIDARG for a source of another type.
    virtual HRESULT load(VARIANT source, VARIANT_BOOL* loaded) = 0;

  protected:
    ~IXMLDOMDocument() = default;
};
