/*
 * Adds objects to the working set of the document that belongs to this object's database, provided
 * that a reference edit is active there.
 */
#include <host/refedit.h>

#include <memory>

#include <host/documents.h>

#include <algorithm>

#include "hostsim/service.h"

int MoEdRefeditOpt::addWorkSets(const OdDbObjectIdArray& ids) {
    std::unique_ptr<MoApDocumentIterator> it(moDocManagerPtr()->newDocumentIterator());
    for (; it && !it->done(); it->step()) {
        MoApDocument* document = it->document();
        // A null database matches no document, so the call ends with -5001.
        if (!m_database || document->database() != m_database) {
            continue;
        }
        hostsim::CommandContextState& context = hostsim::commandContext(document);
        if (!context.refEditActive) {
            return -5001;
        }
        for (const OdDbObjectId& id : ids) {
            // Ids already present are skipped: {A} plus A, B gives {A, B}.
            if (std::find(context.workSet.begin(), context.workSet.end(), id) ==
                context.workSet.end()) {
                context.workSet.push_back(id);
            }
        }
        return 5100;
    }
    return -5001;
}
