// The current profile's key as the host's profile manager gives it, the fixed profile, the
// dialog-settings root, the on/off options, and the plot-style file names.
#include <gtest/gtest.h>

#include <string>

#include <hostsim/product.h>
#include <hostsim/profiles.h>
#include <hostsim/reset.h>
#include <hostsim/service.h>
#include <plinthos/registry.h>
#include <plinthos/system_variables.h>
#include <sdksim/resbuf_counter.h>
#include <winsim/registry.h>

namespace {

// Expected paths are built on this folder, so it has to agree with the product key that
// resetProduct() sets. Its unnamed value names the current profile, and the subkeys below it are
// the profiles.
const std::wstring kProfiles = L"HKEY_CURRENT_USER\\Software\\Host\\R1\\Profiles";

// Each test starts with two profiles, Second being current for the manager, over an empty
// registry. The folder's unnamed value is therefore absent until a test writes it, and the manager
// and the registry can disagree about the current profile.
class ProfileSettingsTest : public testing::Test {
  protected:
    void SetUp() override {
        hostsim::resetAll();
        hostsim::resetProduct();
        winsim::registry::reset();
        sdksim::resetResbufCounter();
        hostsim::setProfiles({L"First", L"Second"}, L"Second");
    }
    // The counts are taken before the resets because resetting the registry drops the open handles
    // to zero and would hide a leak. Objects local to a test body have been destroyed by now, so
    // they need no explicit close.
    void TearDown() override {
        EXPECT_EQ(winsim::registry::openHandles(), 0u) << "a key was left open";
        const sdksim::ResbufCounts counts = sdksim::resbufCounts();
        EXPECT_TRUE(counts.balanced()) << counts.describe();  // every key buffer released
        winsim::registry::reset();
        hostsim::resetAll();
        hostsim::resetProduct();
    }
};

TEST_F(ProfileSettingsTest, ProfileKeyFromTheManagerAndTheProfilesFolder) {
    struct Case {
        const char* what;
        std::vector<std::wstring> names;
        const wchar_t* named;        // the profiles folder's unnamed value; null: absent
        const wchar_t* profilesKey;  // as the manager gives keys; null: the default
        bool found;
        const wchar_t* key;
    };
    const Case cases[] = {
        {"folder names the current",
         {L"First", L"Second"},
         L"Second",
         nullptr,
         true,
         L"Software\\Host\\R1\\Profiles\\Second"},
        {"folder unreadable: the first",
         {L"First", L"Second"},
         nullptr,
         nullptr,
         true,
         L"Software\\Host\\R1\\Profiles\\First"},
        {"folder names an unknown one",
         {L"First"},
         L"Gone",
         nullptr,
         true,
         L"Software\\Host\\R1\\Profiles\\First"},
        {"no profile", {}, nullptr, nullptr, false, nullptr},
        {"key of one level below the root", {L"First"}, nullptr, L"NoRoot", false, nullptr},
        {"key without parent", {L"First"}, nullptr, L"HKEY_CURRENT_USER", false, nullptr},
    };
    // The state is rebuilt for each row; otherwise the folder value Second from the first row
    // would still be there for the second, which needs it absent.
    for (const Case& c : cases) {
        winsim::registry::reset();
        hostsim::resetProfiles();
        // The manager's current profile is the last name, so in the second row it is Second while
        // the expected key ends in First. The fallback thus follows the order of the list and not
        // the manager's current one.
        hostsim::setProfiles(c.names, c.names.empty() ? L"" : c.names.back());
        if (c.profilesKey != nullptr) {
            hostsim::setProfilesKey(c.profilesKey);
        }
        if (c.named != nullptr) {
            winsim::registry::putString(kProfiles, L"", c.named);
        }
        CString key(L"untouched");
        EXPECT_EQ(CMoEdRegistry::getRegProfileKey(key), c.found) << c.what;
        // The key comes back without its root: HKEY_CURRENT_USER\Software\... is expected as
        // Software\... . After a failure the content is not compared, as the row has no text for
        // it.
        if (c.found) {
            EXPECT_EQ(key, c.key) << c.what;
        }
    }
}

// Only the folder's value exists beforehand, so both Second and General have to be made on the
// way. The value written through the first object is read through the second one, which shows that
// the two functions lead to the same key.
TEST_F(ProfileSettingsTest, ProfileKeyIsCreatedAndOpened) {
    winsim::registry::putString(kProfiles, L"", L"Second");
    CMoEdRegistry profile;
    ASSERT_EQ(CMoEdRegistry::GetCurrentProfileKey(profile), 0);
    EXPECT_EQ(profile.SetValueI(L"General\\v", 3), 0);
    EXPECT_EQ(winsim::registry::value(kProfiles + L"\\Second\\General", L"v")->dword(), 3u);
    CMoEdRegistry again;
    ASSERT_EQ(CMoEdRegistry::GetCurrentProfileKeyEx(again), 0);
    EXPECT_EQ(again.GetValueI(L"General\\v", 0), 3);
}

TEST_F(ProfileSettingsTest, WithoutProfileNothingLandsOutsideOne) {
    hostsim::setProfiles({}, L"");
    // Starting from an open root makes the test strict: a failing call that left its target alone
    // would let the next write land directly under HKEY_CURRENT_USER.
    CMoEdRegistry profile = CMoEdRegistry::REG_HKEY_CURRENT_USER();  // held a key before
    EXPECT_NE(CMoEdRegistry::GetCurrentProfileKey(profile), 0);
    EXPECT_EQ(profile.SetValueI(L"v", 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(profile.GetValueI(L"v", 9), 9);

    CMoEdRegistry dialogs = CMoEdRegistry::RegDialogSettingRoot();
    EXPECT_NE(dialogs.SetValueS(L"state", L"x"), 0);
    wyutads::SetValueFromReg(L"Option", 1);
    // 7 is neither of the two option values, so the 0 expected below must come from the getter.
    unsigned long value = 7;
    wyutads::GetValueFromReg(L"Option", value);
    EXPECT_EQ(value, 0u);
    // Values and subkeys are both checked, since a write under an empty profile path could leave
    // either.
    EXPECT_TRUE(winsim::registry::valueNames(L"HKEY_CURRENT_USER").empty());
    EXPECT_TRUE(winsim::registry::subkeys(L"HKEY_CURRENT_USER").empty());
}

TEST_F(ProfileSettingsTest, DialogRootAndOptions) {
    // The manager still calls Second current, so finding the data under First shows that the
    // folder's value decides.
    winsim::registry::putString(kProfiles, L"", L"First");
    CMoEdRegistry dialogs = CMoEdRegistry::RegDialogSettingRoot();
    EXPECT_EQ(dialogs.SetValueS(L"Find\\state", L"x"), 0);
    EXPECT_TRUE(winsim::registry::value(kProfiles + L"\\First\\Dialogs\\Find", L"state"));
    dialogs.close();

    wyutads::SetValueFromReg(L"Snap", 5);  // any non-zero is stored as 1
    const std::wstring options = kProfiles + L"\\First\\Dialogs\\Options";
    EXPECT_EQ(winsim::registry::value(options, L"Snap")->dword(), 1u);
    // 9 is never a result of the getter here, so reading 1 proves that the stored option was
    // fetched.
    unsigned long value = 9;
    wyutads::GetValueFromReg(L"Snap", value);
    EXPECT_EQ(value, 1u);
    wyutads::SetValueFromReg(L"Snap", 0);
    wyutads::GetValueFromReg(L"Snap", value);
    EXPECT_EQ(value, 0u);
    winsim::registry::putDword(options, L"Odd", 2);  // out of bounds: the default
    wyutads::GetValueFromReg(L"Odd", value);
    EXPECT_EQ(value, 0u);
    wyutads::GetValueFromReg(L"Absent", value);
    EXPECT_EQ(value, 0u);
}

TEST_F(ProfileSettingsTest, FixedProfileAndCurrentConfig) {
    const std::wstring fixed = L"HKEY_CURRENT_USER\\Software\\Host\\R1\\FixedProfile";
    CMoEdRegistry target;
    // A missing fixed profile is reported as not found, in contrast to the current profile's key,
    // which is created when needed.
    EXPECT_EQ(CMoEdRegistry::GetCurrentFixedProfileKey(target), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(CMoEdRegistry::GetCurrentConfig(), L"");

    winsim::registry::putKey(fixed);
    ASSERT_EQ(CMoEdRegistry::GetCurrentFixedProfileKey(target), 0);  // the key itself
    EXPECT_EQ(target.SetValueI(L"v", 1), 0);
    EXPECT_TRUE(winsim::registry::value(fixed, L"v"));
    winsim::registry::putString(fixed, L"", L"Locked");
    // With the unnamed value set, the same call leads one level deeper, to the subkey of that
    // name. Locked did not exist, so it is made on the way, and the target gives up the key it
    // held before.
    ASSERT_EQ(CMoEdRegistry::GetCurrentFixedProfileKey(target), 0);
    EXPECT_EQ(target.SetValueI(L"w", 1), 0);
    EXPECT_TRUE(winsim::registry::value(fixed + L"\\Locked", L"w"));
    target.close();

    winsim::registry::putString(kProfiles, L"", L"Second");
    EXPECT_EQ(CMoEdRegistry::GetCurrentConfig(), L"Second");
    // The folder is looked up below the product key, so the Second stored under R1 is no longer
    // seen after the switch.
    hostsim::setProductKey(L"Software\\Other");
    EXPECT_EQ(CMoEdRegistry::GetCurrentConfig(), L"");
}

TEST_F(ProfileSettingsTest, PlotStyleFileNames) {
    // Each entry is a path and a flag. The third path ends in a backslash and has no file name, so
    // it is left out; the fourth has no folder and is kept whole.
    hostsim::setPlotStyleFiles({{L"C:\\Styles\\mono.ctb", false},
                                {L"C:\\Styles\\flagged.stb", true},
                                {L"C:\\Styles\\", false},
                                {L"plain.ctb", false}});
    CStringArray names;
    names.Add(L"kept");
    // Names are appended and the array is not cleared: one kept entry plus the two unflagged files
    // gives 3.
    EXPECT_TRUE(moSearchPlotStyleList(names, 0));
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names.GetAt(0), L"kept");
    EXPECT_EQ(names.GetAt(1), L"mono.ctb");
    EXPECT_EQ(names.GetAt(2), L"plain.ctb");
    CStringArray all;
    // With 1 the flagged file is listed as well, in its place between the other two, which again
    // gives 3.
    EXPECT_TRUE(moSearchPlotStyleList(all, 1));
    ASSERT_EQ(all.GetSize(), 3);
    EXPECT_EQ(all.GetAt(1), L"flagged.stb");
    // Both searches refresh the host's list, one update for each call.
    EXPECT_EQ(hostsim::serviceLog().count("plotStyleFiles.update"), 2u);
}

}  // namespace
