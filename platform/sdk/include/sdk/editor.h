// The drawing editor's events: reactors told when the pick-first selection or a system
// variable changes. odedEditor() is null while no editor runs.
#pragma once

#include <vector>

#include <sdk/od_string.h>
#include <sdk/rx_object.h>

class OdEditorReactor : public OdRxObject {
    RX_DECLARE_MEMBERS(OdEditorReactor);

  public:
    OdEditorReactor();
    ~OdEditorReactor() override;

    // Every handler does nothing unless overridden.
    virtual void pickfirstModified();
    virtual void sysVarChanged(const OdChar* name, bool success);
};

class OdEditor {
  public:
    // Reactors: not owned, kept once each; removing an absent one does nothing.
    void addReactor(OdEditorReactor* reactor);
    void removeReactor(OdEditorReactor* reactor);
    const std::vector<OdEditorReactor*>& reactors() const { return m_reactors; }

  private:
    std::vector<OdEditorReactor*> m_reactors;
};

OdEditor* odedEditor();
