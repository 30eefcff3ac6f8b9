/*
 * Points the host's current document at the drawing SdkTest made, and detaches it before that
 * drawing is released.
 */
#include "host_test.h"

#include <host/documents.h>
#include <sdksim/resbuf_counter.h>

void HostTest::SetUp() {
    SdkTest::SetUp();
    moDocManagerPtr()->curDocument()->setDatabase(db());
    sdksim::resetResbufCounter();
}

void HostTest::TearDown() {
    if (MoApDocument* document = moDocManagerPtr()->curDocument()) {
        document->setDatabase(nullptr);
    }
    SdkTest::TearDown();
}
