// Drag sequences and the plain acquisitions of MoEdJig.
#include <host/jig.h>

#include <host_test.h>
#include <hostsim/scripted_command_line.h>
#include "hostsim/transcript.h"

namespace {

using hostsim::Answer;

// Records what the host asked of it.
class TracingJig : public MoEdJig {
  public:
    // Notes each status with the point's x cut to a whole number, then hands the status back to
    // drag(), which decides from it whether update() follows.
    DragStatus sampler() override {
        OdGePoint3d p;
        DragStatus status = acquirePoint(p);
        calls.push_back(L"sampler " + std::to_wstring(static_cast<int>(status)) + L" " +
                        std::to_wstring(static_cast<int>(p.x)));
        last = p;
        return status;
    }
    bool update() override {
        calls.push_back(L"update");
        return true;
    }
    OdDbEntity* entity() const override { return nullptr; }

    std::vector<std::wstring> calls;
    OdGePoint3d last;
};

TEST_F(HostTest, DragRunsTheSamplesThroughTheJig) {
    // The repeated point comes back as status -6 and gets no update. When the samples run out, the
    // sampler is called once more with the last point, so x = 3 appears twice, each time with an
    // update.
    hostsim::script(Answer::jig({{1, 0, 0}, {1, 0, 0}, {3, 0, 0}}, MoEdJig::kNormal));
    TracingJig jig;
    jig.setDispPrompt(L"\nCorner: ");
    EXPECT_EQ(jig.drag(), MoEdJig::kNormal);
    EXPECT_EQ(jig.calls,
              (std::vector<std::wstring>{L"sampler 0 1", L"update", L"sampler -6 1", L"sampler 0 3",
                                         L"update", L"sampler 0 3", L"update"}));
    EXPECT_EQ(jig.last.x, 3.0);
}

TEST_F(HostTest, DragEndsWithAKeywordOrCancel) {
    // One answer for each drag: the first ends with a keyword, the second with a cancel.
    hostsim::script({Answer::typed(L"u"), Answer::jig({{1, 0, 0}}, MoEdJig::kCancel)});
    TracingJig jig;
    jig.setKeywordList(L"Close Undo _ Close Undo");
    // The short "u" is matched to Undo, the second keyword in the list, which gives kKW2.
    EXPECT_EQ(jig.drag(), MoEdJig::kKW2);
    // The keyword is the last thing the jig hears: no update follows it, and the point stays at
    // its initial zero.
    EXPECT_EQ(jig.calls.back(), L"sampler 2 0");
    EXPECT_EQ(jig.drag(), MoEdJig::kCancel);
    ASSERT_EQ(hostsim::inputs().size(), 2u);
    EXPECT_EQ(hostsim::inputs()[0].keywords, L"Close Undo _ Close Undo");
    EXPECT_EQ(hostsim::inputs()[0].text, L"Undo");
}

TEST_F(HostTest, PlainJigReadsAPointOrAString) {
    hostsim::script(
        {Answer::point(5, 6), Answer::enter(), Answer::typed(L"-450"), Answer::cancel()});
    MoEdJig jig;
    jig.setUserInputControls(0xC202);
    OdGePoint3d p;
    EXPECT_EQ(jig.acquirePoint(p), MoEdJig::kNormal);
    EXPECT_EQ(p.y, 6.0);
    // Enter without a point gives kNull, also when a base point is passed.
    EXPECT_EQ(jig.acquirePoint(p, OdGePoint3d(1, 1, 0)), MoEdJig::kNull);
    wchar_t text[2049];
    EXPECT_EQ(jig.acquireString(text), MoEdJig::kNormal);
    EXPECT_STREQ(text, L"-450");
    EXPECT_EQ(jig.acquireString(text), MoEdJig::kCancel);
    // Inputs are recorded in call order, so index 0 is the first point and index 2 the first
    // string, whose length is the size of the text buffer.
    EXPECT_EQ(hostsim::inputs()[0].controls, 0xC202);
    EXPECT_EQ(hostsim::inputs()[2].length, 2049);
}

}  // namespace
