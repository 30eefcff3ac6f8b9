// Each test starts with no window, object or DC and must leave none behind.
#pragma once

#include <gtest/gtest.h>
#include <winsim/gdi.h>
#include <winsim/windows.h>

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        winsim::resetWindows();
        winsim::resetGdi();
        m_counts = winsim::gdiCounts();
    }
    void TearDown() override {
        EXPECT_EQ(winsim::gdiCounts(), m_counts) << "GDI objects or DCs left behind";
        winsim::resetWindows();
        winsim::resetGdi();
    }

  private:
    winsim::GdiCounts m_counts;
};
