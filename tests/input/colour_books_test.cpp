// Colour books: the profile's folders, folder lists in host environment values, the books'
// names read from their files, and the book-colour prompt with its remembered default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <hostsim/colours.h>
#include <hostsim/environment_values.h>
#include <hostsim/profiles.h>
#include <plinthos/colour_input.h>
#include <win/com.h>
#include <winsim/com.h>
#include <winsim/environment.h>

#include "colour_test_fixture.h"

namespace {

using hostsim::Answer;
using ColourBooks = ColourTest;

// Says that no colour book was found; the next text says the same of a colour. Here the line feed
// stands at the end and is part of the comparison.
const std::wstring kNoBook = L"未找到配色系统。\n";
const std::wstring kNoColour = L"未找到颜色。\n";

// Copies into standard strings so that whole lists can be compared at once and are readable when a
// test fails.
std::vector<std::wstring> texts(const OdArray<OdString>& values) {
    std::vector<std::wstring> out;
    for (const OdString& v : values) {
        out.emplace_back(v.c_str());
    }
    return out;
}

TEST_F(ColourBooks, BookFoldersFromTheProfile) {
    winsim::environment::set(L"BOOKS", L"D:\\Shared");
    struct Case {
        const wchar_t* value;
        std::vector<std::wstring> folders;
    };
    // Each folder gets a closing backslash and empty pieces are dropped. With BOOKS set to
    // D:\Shared, the last case expands its first piece to D:\Shared\x\, while an unset variable
    // stays as it is written. An empty setting still returns true, only with no folders.
    const Case cases[] = {
        {L"", {}},
        {L"C:\\a", {L"C:\\a\\"}},
        {L"C:\\a;C:\\b", {L"C:\\a\\", L"C:\\b\\"}},
        {L"a;;b;c", {L"a\\", L"b\\", L"c\\"}},  // an empty piece hides nothing after it
        {L";a", {L"a\\"}},
        {L"a;", {L"a\\"}},
        {L";;", {}},
        {L"%BOOKS%\\x;%UNSET%", {L"D:\\Shared\\x\\", L"%UNSET%\\"}},
    };
    for (const Case& c : cases) {
        // Narrows character by character, which is enough because the case values are plain ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.value, c.value + std::wcslen(c.value)));
        setBookLocation(c.value);
        OdArray<OdString> folders;
        EXPECT_TRUE(moGetBookPath(folders));
        EXPECT_EQ(texts(folders), c.folders);
    }
}

TEST_F(ColourBooks, BookFoldersNeedTheSetting) {
    OdArray<OdString> folders;
    // A missing setting gives false, unlike the empty one in the test above, which gives true.
    EXPECT_FALSE(moGetBookPath(folders));  // no value
    setBookLocation(L"C:\\a");
    // The setting was just stored, so the missing current profile is the reason for this failure.
    hostsim::setProfiles({}, L"");
    EXPECT_FALSE(moGetBookPath(folders));  // no current profile
    EXPECT_TRUE(folders.isEmpty());
}

TEST_F(ColourBooks, FolderListsFromHostEnvironmentValues) {
    struct Case {
        const wchar_t* value;
        std::vector<std::wstring> folders;
    };
    // The rules differ from those for the profile: empty pieces are kept and no backslash is
    // added. A closing semicolon ends a piece without starting another, so "a;b;" gives two
    // folders and ";" gives a single empty one.
    const Case cases[] = {
        {L"a", {L"a"}},       {L"a;b", {L"a", L"b"}},  {L"a;;b", {L"a", L"", L"b"}},
        {L";a", {L"", L"a"}}, {L"a;b;", {L"a", L"b"}}, {L";", {L""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.value, c.value + std::wcslen(c.value)));
        hostsim::setEnvValue(L"ColorBookPath", c.value);
        OdArray<OdString> folders;
        EXPECT_TRUE(moGetEnvPath(L"ColorBookPath", folders));
        EXPECT_EQ(texts(folders), c.folders);
    }
    OdArray<OdString> folders;
    hostsim::setEnvValue(L"Empty", L"");
    EXPECT_FALSE(moGetEnvPath(L"Empty", folders));
    EXPECT_FALSE(moGetEnvPath(L"Missing", folders));
    // Up to 511 characters are read.
    hostsim::setEnvValue(L"Long", std::wstring(511, L'x'));
    EXPECT_TRUE(moGetEnvPath(L"Long", folders));
    // One character over the limit makes the call fail; the list is not cut short, which could
    // leave a wrong last folder.
    hostsim::setEnvValue(L"TooLong", std::wstring(512, L'x'));
    EXPECT_FALSE(moGetEnvPath(L"TooLong", folders));
}

TEST_F(ColourBooks, EnumerationSkipsFilesThatAreNoBooks) {
    m_drive->makeFile(L"one\\a.acb", bookFile("Garden Tones"));
    // This one is broken XML, since bookName is not closed, while the next is well formed but has
    // no bookName. Both count as files that are no books. The .xml file and the folder named f.acb
    // are passed over without counting.
    m_drive->makeFile(L"one\\b.acb", "<colorBook><bookName>Broken</colorBook>");
    m_drive->makeFile(L"one\\c.acb", "<colorBook><title>No name</title></colorBook>");
    m_drive->makeFile(L"one\\d.acb", bookFile("园林色 Stone"));
    m_drive->makeFile(L"one\\e.xml", bookFile("Not a book file"));
    m_drive->makeFolder(L"one\\f.acb");
    m_drive->makeFile(L"two\\g.acb", bookFile("Harbour"));
    setBookLocation(L"C:\\one;;C:\\missing;C:\\two");

    OdArray<OdString> names;
    OdArray<OdString> paths;
    // False means that some file was unusable, not that nothing was found. The good books are
    // still returned, with names and paths in step, in folder order and then file order.
    EXPECT_FALSE(EnumBookNames(names, paths));  // two files were no books
    EXPECT_EQ(texts(names),
              (std::vector<std::wstring>{L"Garden Tones", L"园林色 Stone", L"Harbour"}));
    EXPECT_EQ(texts(paths),
              (std::vector<std::wstring>{L"C:\\one\\a.acb", L"C:\\one\\d.acb", L"C:\\two\\g.acb"}));
    // Every file was read as a local file only.
    for (const char* setting :
         {"put_async", "put_validateOnParse", "put_resolveExternals", "put_preserveWhiteSpace"}) {
        // Five loads, for a, b, c, d and g, each with the setting off. Without async the document
        // is complete when load returns; without validation and external resolution the parser
        // fetches nothing else.
        EXPECT_EQ(winsim::com::log().argsOf(setting), std::vector<std::wstring>(5, L"0"))
            << setting;
    }

    // Only good books: true.
    setBookLocation(L"C:\\two");
    // Emptied so that the lists checked below hold only what the second call found.
    names = {};
    paths = {};
    EXPECT_TRUE(EnumBookNames(names, paths));
    EXPECT_EQ(texts(names), std::vector<std::wstring>{L"Harbour"});
}

TEST_F(ColourBooks, NoXmlServiceRaisesItsError) {
    m_drive->makeFile(L"one\\a.acb", bookFile("Garden Tones"));
    m_drive->makeFile(L"one\\b.acb", bookFile("Harbour"));
    setBookLocation(L"C:\\one");
    // Only the next creation fails. The error must leave the enumeration at once: had it gone on
    // to the second file, Harbour would be in the lists.
    winsim::com::failNext("CoCreateInstance", REGDB_E_CLASSNOTREG, 1);
    OdArray<OdString> names;
    OdArray<OdString> paths;
    try {
        EnumBookNames(names, paths);
        // Reached only if no exception came, which would mean that the failure was swallowed.
        ADD_FAILURE() << "no COM error";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), REGDB_E_CLASSNOTREG);
    }
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(paths.isEmpty());

    // The book prompt goes on with no books at all.
    runForLisp();
    hostsim::clearTranscript();
    // Here the same error must not get out of the prompt. It carries on with an empty book list,
    // so "Garden" is refused and the cancel ends it with false.
    winsim::com::failNext("CoCreateInstance", REGDB_E_CLASSNOTREG, 1);
    hostsim::script({Answer::typed(L"Garden"), Answer::cancel()});
    OdCmColor color;
    EXPECT_FALSE(moGetBookColorFromInput(color));
    EXPECT_EQ(refusals(), (std::vector<std::wstring>{kNoBook, L"eat"}));
}

TEST_F(ColourBooks, WithoutBookFilesEveryBookIsRefused) {
    runForLisp();
    // Only names read from book files are accepted, so the host knowing this book does not help.
    // The empty answer is refused too, as there is no remembered book to take.
    hostsim::addBookColour(L"Garden Tones", L"Moss", 40, 90, 30);  // the host knows it
    hostsim::script({Answer::typed(L"Garden Tones"), Answer::typed(L""), Answer::typed(L"Gar"),
                     Answer::cancel()});
    OdCmColor color;
    // A recognisable value, checked after the cancel to show that the caller's colour is left
    // alone.
    color.setColorIndex(3);
    EXPECT_FALSE(moGetBookColorFromInput(color));
    EXPECT_EQ(color.colorIndex(), 3);
    EXPECT_EQ(refusals(),
              (std::vector<std::wstring>{kNoBook, L"eat", kNoBook, L"eat", kNoBook, L"eat"}));
    const hostsim::InputRecord& input = inputs().front();
    EXPECT_EQ(input.function, "moedGetString");
    EXPECT_EQ(input.prompt, L"输入配色系统名称: ");
    EXPECT_EQ(input.length, 132);
    EXPECT_EQ(input.detail, L"flag=1");
}

TEST_F(ColourBooks, BookColourAndItsRememberedDefault) {
    runForLisp();
    m_drive->makeFile(L"books\\a.acb", bookFile("Garden Tones"));
    m_drive->makeFile(L"books\\b.acb", bookFile("Garden Stone"));
    setBookLocation(L"C:\\books");
    hostsim::addBookColour(L"Garden Tones", L"Moss", 40, 90, 30);
    hostsim::addBookColour(L"Garden Tones", L"Fern", 50, 120, 40);

    // Three characters are too few even though they begin a book; four choose the first
    // book they begin, in any case. An unknown colour and an empty one are asked again.
    hostsim::script({Answer::typed(L"Gar"), Answer::typed(L"gARDEN t"), Answer::typed(L"Rose"),
                     Answer::typed(L""), Answer::typed(L"moss")});
    OdCmColor color;
    ASSERT_TRUE(moGetBookColorFromInput(color));
    EXPECT_EQ(color.bookName(), L"Garden Tones");
    EXPECT_EQ(color.colorName(), L"Moss");
    EXPECT_EQ(color.green(), 90);
    EXPECT_EQ(refusals(),
              (std::vector<std::wstring>{kNoBook, L"eat", kNoColour, L"eat", kNoColour, L"eat"}));
    // Rose is looked up and fails with 22, and moss succeeds with 0. The empty answer does not
    // appear, so it was refused without asking the host.
    EXPECT_EQ(hostsim::colourLog().argsOf("mocmGetColorFromColorBookName"),
              (std::vector<std::wstring>{L"Garden Tones|Rose -> 22", L"Garden Tones|moss -> 0"}));
    EXPECT_EQ(inputs()[2].prompt, L"输入颜色名: ");

    // The next time Enter takes the remembered book and colour.
    std::size_t first = inputs().size();
    hostsim::script({Answer::typed(L""), Answer::typed(L"")});
    OdCmColor next;
    ASSERT_TRUE(moGetBookColorFromInput(next));
    EXPECT_EQ(next, color);
    EXPECT_EQ(inputs()[first].prompt, L"输入配色系统名称 <Garden Tones>:");
    EXPECT_EQ(inputs()[first + 1].prompt, L"输入颜色名 <Moss>:");

    // Cancelling leaves the remembered names as they were...
    hostsim::script({Answer::typed(L"Garden Stone"), Answer::cancel()});
    OdCmColor cancelled;
    EXPECT_FALSE(moGetBookColorFromInput(cancelled));
    EXPECT_TRUE(cancelled.isByLayer());
    first = inputs().size();
    hostsim::script(Answer::cancel());
    EXPECT_FALSE(moGetBookColorFromInput(cancelled));
    EXPECT_EQ(inputs()[first].prompt, L"输入配色系统名称 <Garden Tones>:");

    // ...and a colour that carries a book name offers its own names.
    OdCmColor fern;
    fern.setRGB(50, 120, 40);
    fern.setNames(L"Fern", L"Garden Tones");
    first = inputs().size();
    // The empty answer takes the offered book. Both sources would offer Garden Tones, so the
    // colour prompt is the one that tells them apart: Fern comes from the colour passed in, Moss
    // would be the remembered name.
    hostsim::script({Answer::typed(L""), Answer::cancel()});
    EXPECT_FALSE(moGetBookColorFromInput(fern));
    EXPECT_EQ(inputs()[first + 1].prompt, L"输入颜色名 <Fern>:");
}

TEST_F(ColourBooks, ColourPromptsReachTheBooks) {
    m_drive->makeFile(L"books\\a.acb", bookFile("Garden Tones"));
    setBookLocation(L"C:\\books");
    hostsim::addBookColour(L"Garden Tones", L"Moss", 40, 90, 30);
    // The shortened keyword "co" is enough to enter the book prompt; the next two answers go to
    // the book and the colour.
    hostsim::script({Answer::typed(L"co"), Answer::typed(L"Garden Tones"), Answer::typed(L"Moss")});
    wchar_t prompt[] = L"";
    OdCmColor color;
    ASSERT_TRUE(moedSetColorPrompt(prompt, color, false));
    EXPECT_EQ(color.bookName(), L"Garden Tones");

    // Cancelling the book prompt cancels the colour prompt.
    hostsim::script({Answer::typed(L"COlor"), Answer::cancel()});
    int sign = 0;
    // The colour from the first call is passed in again, so finding Moss afterwards proves that a
    // cancel inside the books does not clear it.
    EXPECT_FALSE(moedSetColorPromptEx(prompt, color, false, sign, false));
    EXPECT_EQ(color.colorName(), L"Moss");
}

}  // namespace
