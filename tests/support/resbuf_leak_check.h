// A test guard over the result-buffer count: it fails the running test when, at its end,
// a counted block is still live or something was released twice or never made.
//
//   TEST(Store, ReplacesValue) {
//       testsupport::ResbufLeakCheck check;
//       ...
//   }  // or check.expectBalanced() at any point
#pragma once

#include <gtest/gtest.h>

#include <sdksim/resbuf_counter.h>

namespace testsupport {

class ResbufLeakCheck : public sdksim::ResbufCountScope {
  public:
    ~ResbufLeakCheck() {
        if (!m_checked) {
            expectBalanced();
        }
    }

    void expectBalanced() {
        m_checked = true;
        const sdksim::ResbufCounts counts = sdksim::resbufCounts();
        EXPECT_TRUE(counts.balanced()) << counts.describe();
    }

  private:
    bool m_checked = false;
};

}  // namespace testsupport
