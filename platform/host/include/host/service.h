// The host's service object and the five interfaces the library reaches through it, in the
// order of the object's operations: named services, application, command manager, theme,
// text editing. None of the objects handed out is the caller's.
#pragma once

#include <sdk/db_entity.h>
#include <sdk/db_object_id.h>
#include <sdk/od_string.h>
#include <win/types.h>

class MoApDocument;
class OdCmEntityColor;
class OdDbMText;

// Base of the objects kept under a key by the named services.
class CWyService {
  public:
    virtual ~CWyService();
};

// Kept under "key_PreviewService": pictures of the current drawing, each entity drawn as its
// outline (curves as polylines, other entities as their extents' box) in its colour.
class CWyPreviewService : public CWyService {
  public:
    // A new 32-bit bitmap of width x height (the caller's, for DeleteObject) of the current
    // drawing's current space as the current view frames it (VIEWCTR, VIEWSIZE), on the
    // current background colour. Null for a size below 1 or without a current drawing.
    virtual HBITMAP renderView(int width, int height);
    // Draws the entities into the DC. rect holds the device points of the picture's lower-left
    // (left, top) and upper-right (right, bottom) corners, so {0, h, w, 0} draws upright into a
    // bitmap of w x h. background: a COLORREF filled in first, -1 the current background
    // colour, -2 none. fit: 1 fits the entities' extents into the rectangle, 0 frames them as
    // the current view does. margin: pixels kept free inside the rectangle. lineWidth: the
    // pen's width in pixels. False for a null DC.
    virtual bool drawEntities(HDC dc, const RECT& rect, const OdDbEntityPtrArray& entities,
                              int background, int fit, int margin, int lineWidth);
};

class CWyNamedServices {
  public:
    bool hasService(const wchar_t* key) const;
    // Null when nothing is kept under the key.
    CWyService* service(const wchar_t* key) const;
};

// The plot-style files the host knows.
class CWyPlotStyleFileList {
  public:
    // Reads the list anew.
    void update();
    int count() const;
    // False for an index out of range.
    bool entry(int index, OdString& path, bool& flag) const;
};

class CWyPlotStyleTable {
  public:
    int styleCount() const;
    OdString styleName(int index) const;  // empty out of range
};

class CWyApplication {
  public:
    CWyPlotStyleFileList* plotStyleFiles();
    // The table of that name (file name), or null; given back with releasePlotStyleTable.
    CWyPlotStyleTable* plotStyleTable(const wchar_t* name);
    void releasePlotStyleTable(CWyPlotStyleTable* table);
    bool isSelectionPreviewOn() const;
};

// How the running command was started.
class CWyCallContext {
  public:
    explicit CWyCallContext(MoApDocument* document) : m_document(document) {}
    // True when a script (LISP) expression or another extension module started it.
    bool isCalledFromLispOrModule() const;

  private:
    MoApDocument* m_document;
};

// The working set of an in-place reference edit.
class CWyRefEditWorkSet {
  public:
    explicit CWyRefEditWorkSet(MoApDocument* document) : m_document(document) {}
    bool isActive() const;
    bool isInWorkSet(const OdDbObjectId& id) const;
    // Also true for an object that a member of the working set owns.
    bool isInWorkSetExt(const OdDbObjectId& id) const;

  private:
    MoApDocument* m_document;
};

// The command state of one document.
class CWyCommandContext {
  public:
    explicit CWyCommandContext(MoApDocument* document)
        : m_document(document), m_call(document), m_workSet(document) {}
    // Null when no command runs.
    CWyCallContext* callContext();
    // Null when no reference edit is under way.
    CWyRefEditWorkSet* refEditWorkSet();
    // What the find-and-replace editor keeps for the view; null until set.
    void* findReplaceViewData() const { return m_viewData; }
    void setFindReplaceViewData(void* data) { m_viewData = data; }

  private:
    MoApDocument* m_document;
    CWyCallContext m_call;
    CWyRefEditWorkSet m_workSet;
    void* m_viewData = nullptr;
};

class CWyCommandLine {
  public:
    // The special string-input mode, switched on around one string prompt.
    void setSpecialStringInput(bool on);
    bool isSpecialStringInput() const;
};

class CWyCommandManager {
  public:
    // The current document's context; null without a current document.
    CWyCommandContext* currentContext();
    // The context used when no document is open.
    CWyCommandContext* defaultContext();
    CWyCommandLine* commandLine();
};

// Painter of themed controls.
class CWyThemePainter {
  public:
    void drawBackground(HDC dc, const RECT& rect);
    bool isThemeActive() const;
    COLORREF color(int index) const;
    // Fills the rectangle with the theme's background; the text colour to use on it.
    COLORREF fillRect(HDC dc, const RECT& rect);
};

// An in-place editor of a text entity (find and replace).
class CWyInplaceTextEditor {
  public:
    virtual ~CWyInplaceTextEditor();
};

class CWyTextEditService {
  public:
    // New editors (the caller's), or null when the entity cannot be edited in place.
    CWyInplaceTextEditor* createMTextEditor(OdDbMText* text);
    CWyInplaceTextEditor* createMTextEditor(OdDbMText* text, bool selectAll);
    // A single-line text or an attribute, edited as multiline text.
    CWyInplaceTextEditor* createTextEditor(OdDbEntity* textOrAttribute);
    // The editor's background colour; null when it has none.
    const OdCmEntityColor* backgroundColor() const;
};

class CWySystem {
  public:
    static CWySystem* instance();

    CWyNamedServices* services();
    CWyApplication* application();
    CWyCommandManager* commandManager();
    CWyThemePainter* theme();
    CWyTextEditService* textEditing();

  private:
    CWySystem() = default;
};
