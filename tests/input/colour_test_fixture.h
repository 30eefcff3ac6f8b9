// The colour tests' fixture: the prompt fixture with no book colour remembered, and colour-book
// files on a temporary drive listed in the profile's "General" "ColorBookLocation".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <temp_drive.h>
#include <winsim/registry.h>

#include "input/remembered_book_colour.h"
#include "prompt_fixture.h"

class ColourTest : public PromptTest {
  protected:
    void SetUp() override {
        PromptTest::SetUp();
        input::detail::rememberedBookColour() = {};
        m_drive.emplace();  // after the reset of the drive map
    }
    void TearDown() override {
        m_drive.reset();
        input::detail::rememberedBookColour() = {};
        PromptTest::TearDown();
    }

    // The texts printed and an "eat" for each moedTerminalLsp, in order.
    static std::vector<std::wstring> refusals() {
        std::vector<std::wstring> out;
        for (const std::wstring& e : events()) {
            if (e.rfind(L"print ", 0) == 0) {
                out.push_back(e.substr(6));
            } else if (e == L"eat") {
                out.push_back(e);
            }
        }
        return out;
    }

    static void setBookLocation(const std::wstring& value) {
        winsim::registry::putString(
            L"HKEY_CURRENT_USER\\Software\\Host\\R1\\Profiles\\<<Unnamed Profile>>\\General",
            L"ColorBookLocation", value);
    }

    // A colour-book file naming its book.
    static std::string bookFile(const std::string& name) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<colorBook>\n  <bookName>" + name +
               "</bookName>\n  <colorPage><colorEntry><colorName>Moss</colorName>"
               "<RGB8><red>40</red><green>90</green><blue>30</blue></RGB8></colorEntry>"
               "</colorPage>\n</colorBook>\n";
    }

    std::optional<TempDrive> m_drive;
};
