// The fixture of tests over the host: SdkTest's fresh layers, drawing and end-of-test audits,
// with that drawing as the current document's database (and so the working database).
#pragma once

#include "sdk_test.h"

class HostTest : public SdkTest {
  protected:
    void SetUp() override;
    void TearDown() override;
};
