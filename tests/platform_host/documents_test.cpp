// Documents, the document-manager reactors, input-context listeners and the service object.
#include <host/command_line.h>
#include <host/documents.h>
#include <host/input_context.h>
#include <host/profiles.h>
#include <host/service.h>

#include <host_test.h>
#include <hostsim/scripted_command_line.h>
#include "hostsim/documents.h"
#include "hostsim/profiles.h"
#include "hostsim/service.h"
#include "hostsim/transcript.h"

namespace {

using hostsim::Answer;

// Writes every callback as a string into one list, so a single comparison checks both the content
// and the order of events. documentDestroyed receives only a name, because there is no document
// left to ask.
struct EventRecorder : MoApDocManagerReactor {
    std::vector<std::wstring> events;
    void documentActivated(MoApDocument* d) override {
        events.push_back(L"activated " + std::wstring(d->fileName()));
    }
    void documentToBeDeactivated(MoApDocument* d) override {
        events.push_back(L"deactivating " + std::wstring(d->fileName()));
    }
    void documentToBeDestroyed(MoApDocument* d) override {
        events.push_back(L"destroying " + std::wstring(d->fileName()));
    }
    void documentDestroyed(const wchar_t* name) override {
        events.push_back(L"destroyed " + std::wstring(name));
    }
};

TEST_F(HostTest, DocumentsAndIterator) {
    MoApDocManager* manager = moDocManagerPtr();
    ASSERT_NE(manager->curDocument(), nullptr);
    EXPECT_STREQ(manager->curDocument()->fileName(), L"C:\\Drawings\\Drawing1.dwg");
    // A made-up address that serves only as an identity to compare. It must not be dereferenced.
    auto* database = reinterpret_cast<OdDbDatabase*>(0x1000);
    MoApDocument* plan = hostsim::addDocument(L"C:\\Drawings\\Plan.dwg", database);
    EXPECT_EQ(plan->database(), database);
    EXPECT_EQ(manager->documentCount(), 2);
    std::vector<std::wstring> names;
    MoApDocumentIterator* it = manager->newDocumentIterator();
    for (; !it->done(); it->step()) {
        names.push_back(it->document()->fileName());
    }
    // The caller owns the iterator and has to delete it.
    delete it;
    EXPECT_EQ(names, (std::vector<std::wstring>{L"C:\\Drawings\\Drawing1.dwg",
                                                L"C:\\Drawings\\Plan.dwg"}));
    hostsim::setCurrentDocument(plan);
    EXPECT_EQ(manager->curDocument(), plan);
    hostsim::removeAllDocuments();
    EXPECT_EQ(manager->curDocument(), nullptr);
    EXPECT_EQ(manager->documentCount(), 0);
}

TEST_F(HostTest, ReactorsGetTheEventsTheTestFires) {
    EventRecorder recorder;
    moDocManagerPtr()->addReactor(&recorder);
    // Adding the same reactor again does not register it twice: the count stays 1 and each event
    // below arrives once. The log still records both calls.
    moDocManagerPtr()->addReactor(&recorder);
    EXPECT_EQ(hostsim::documentReactorCount(), 1u);
    MoApDocument* doc = moDocManagerPtr()->curDocument();
    hostsim::fireDocumentToBeDeactivated(doc);
    hostsim::fireDocumentActivated(doc);
    hostsim::fireDocumentToBeDestroyed(doc);
    // The fire functions only send the event, and the name is passed on as given, which is why
    // this entry has no folder.
    hostsim::fireDocumentDestroyed(L"Drawing1.dwg");
    // The manager holds a pointer to a local object, so it must be removed before the test ends.
    // The event fired next proves that a removed reactor hears nothing.
    moDocManagerPtr()->removeReactor(&recorder);
    hostsim::fireDocumentActivated(doc);
    EXPECT_EQ(
        recorder.events,
        (std::vector<std::wstring>{
            L"deactivating C:\\Drawings\\Drawing1.dwg", L"activated C:\\Drawings\\Drawing1.dwg",
            L"destroying C:\\Drawings\\Drawing1.dwg", L"destroyed Drawing1.dwg"}));
    EXPECT_EQ(hostsim::documentLog().count("addReactor"), 2u);
}

TEST_F(HostTest, ActivatingAndDestroyingDocumentsSendTheEventsInTheHostsOrder) {
    MoApDocument* first = moDocManagerPtr()->curDocument();
    MoApDocument* plan = hostsim::addDocument(L"C:\\Drawings\\Plan.dwg");
    EventRecorder recorder;
    moDocManagerPtr()->addReactor(&recorder);
    // Adding a document did not make it current, so Drawing1 is still the one being deactivated
    // here, before Plan is activated.
    hostsim::activateDocument(plan);
    EXPECT_EQ(moDocManagerPtr()->curDocument(), plan);
    hostsim::activateDocument(plan);  // already current: nothing to deactivate
    // Destroying the current document sends "destroying" and "destroyed" but no "deactivating". No
    // other document takes its place, so curDocument is null although one document remains, and
    // activating that one later has nothing to deactivate.
    hostsim::destroyDocument(plan);
    EXPECT_EQ(moDocManagerPtr()->curDocument(), nullptr);
    EXPECT_EQ(moDocManagerPtr()->documentCount(), 1);
    hostsim::activateDocument(first);
    moDocManagerPtr()->removeReactor(&recorder);
    EXPECT_EQ(recorder.events,
              (std::vector<std::wstring>{
                  L"deactivating C:\\Drawings\\Drawing1.dwg", L"activated C:\\Drawings\\Plan.dwg",
                  L"activated C:\\Drawings\\Plan.dwg", L"destroying C:\\Drawings\\Plan.dwg",
                  L"destroyed C:\\Drawings\\Plan.dwg", L"activated C:\\Drawings\\Drawing1.dwg"}));
}

struct PointListener : MoEdInputContextReactor {
    std::vector<std::wstring> seen;
    // std::to_wstring prints a double with six decimals, hence "1.000000" in the expected strings.
    void endPointInput(int status, const ads_point p, const wchar_t* text) override {
        seen.push_back(L"point " + std::to_wstring(status) + L" " + std::to_wstring(p[0]) + L" " +
                       text);
    }
    // Only the second point is recorded, since that is the corner the user picked; the first is
    // the base point.
    void endCornerInput(int status, const ads_point, const ads_point second) override {
        seen.push_back(L"corner " + std::to_wstring(status) + L" " + std::to_wstring(second[0]));
    }
};

TEST_F(HostTest, InputContextListenersHearPointAndCornerInputs) {
    PointListener listener;
    MoEdInputContextManager* manager = moDocManagerPtr()->curDocument()->inputContextManager();
    manager->addReactor(&listener);
    // The answers are used up in order, one for each input call below: point, angle, corner,
    // point. Changing the order of the calls means changing this list as well.
    hostsim::script(
        {Answer::point(1, 0), Answer::typed(L"-30"), Answer::point(4, 0), Answer::typed(L"P")});
    ads_point p{};
    double angle = 0.0;
    moedGetPoint(nullptr, L"", p);
    // An angle request also reaches endPointInput. The typed text comes through as "-30" with
    // status -5005, and the point stays at zero.
    moedGetAngle(nullptr, L"", &angle);
    moedGetCorner(p, L"", p);
    // Sets up the keywords for the input that follows, so it has to come directly before it. The
    // listener still gets the raw "P" and not the full keyword.
    moedInitGet(0, L"Positive Negative _ P N");
    moedGetPoint(nullptr, L"", p);
    // The listener is a local object, so it is taken off the manager before it goes out of scope.
    manager->removeReactor(&listener);
    EXPECT_EQ(listener.seen,
              (std::vector<std::wstring>{L"point 5100 1.000000 ", L"point -5005 0.000000 -30",
                                         L"corner 5100 4.000000", L"point -5005 0.000000 P"}));
}

TEST_F(HostTest, ServiceObjectInterfaces) {
    CWySystem* system = CWySystem::instance();
    ASSERT_TRUE(system->services()->hasService(L"key_PreviewService"));
    // service() returns a general interface, and the cast checks that the object behind the key
    // really is a preview service. An unknown key gives null.
    auto* preview =
        dynamic_cast<CWyPreviewService*>(system->services()->service(L"key_PreviewService"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(system->services()->service(L"key_Other"), nullptr);

    hostsim::setPlotStyleFiles({{L"C:\\Styles\\morl.ctb", false}, {L"C:\\Styles\\mono.stb", true}});
    CWyPlotStyleFileList* files = system->application()->plotStyleFiles();
    // The list is refreshed after the files were set and before it is read.
    files->update();
    ASSERT_EQ(files->count(), 2);
    OdString path;
    bool flag = false;
    ASSERT_TRUE(files->entry(1, path, flag));
    EXPECT_STREQ(path.c_str(), L"C:\\Styles\\mono.stb");
    EXPECT_TRUE(flag);
    // Indexes start at 0, so with two files entry 1 is the last and entry 2 returns false.
    EXPECT_FALSE(files->entry(2, path, flag));
    hostsim::setPlotStyleTable(L"mono.stb", {L"Normal", L"Thick"});
    CWyPlotStyleTable* table = system->application()->plotStyleTable(L"mono.stb");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->styleCount(), 2);
    EXPECT_STREQ(table->styleName(1).c_str(), L"Thick");
    // A table is found by its file name, and an unknown name gives null, so callers have to check
    // the result before using it.
    EXPECT_EQ(system->application()->plotStyleTable(L"none.stb"), nullptr);
    EXPECT_FALSE(system->application()->isSelectionPreviewOn());
    hostsim::setSelectionPreview(true);
    EXPECT_TRUE(system->application()->isSelectionPreviewOn());

    // The test writes straight into the state that the theme reads, so the colour shows at once
    // under the same index.
    hostsim::themeState().colors[60] = RGB(1, 2, 3);
    EXPECT_EQ(system->theme()->color(60), RGB(1, 2, 3));
    EXPECT_TRUE(system->theme()->isThemeActive());
    // No factory has been set yet, so there is no editor to return.
    EXPECT_EQ(system->textEditing()->createTextEditor(nullptr), nullptr);
    struct Editor : CWyInplaceTextEditor {};
    hostsim::setTextEditorFactory([] { return new Editor; });
    CWyInplaceTextEditor* editor = system->textEditing()->createMTextEditor(nullptr);
    EXPECT_NE(editor, nullptr);
    // The editor was created with new by the factory and belongs to the caller.
    delete editor;
    EXPECT_EQ(hostsim::serviceLog().count("createMTextEditor"), 1u);
}

TEST_F(HostTest, CommandContextsPerDocument) {
    CWyCommandManager* commands = CWySystem::instance()->commandManager();
    CWyCommandContext* context = commands->currentContext();
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->callContext(), nullptr);
    EXPECT_FALSE(context->callContext()->isCalledFromLispOrModule());
    // The context fetched earlier is a live view of the document's state: changes made here show
    // through the same pointer without asking for it again.
    hostsim::commandContext(moDocManagerPtr()->curDocument()).calledFromLispOrModule = true;
    EXPECT_TRUE(context->callContext()->isCalledFromLispOrModule());
    EXPECT_EQ(context->refEditWorkSet(), nullptr);
    // The default context is another one.
    EXPECT_FALSE(commands->defaultContext()->callContext()->isCalledFromLispOrModule());
    // A context can exist without a call context, so callers have to test both pointers.
    hostsim::commandContext(moDocManagerPtr()->curDocument()).hasCallContext = false;
    EXPECT_EQ(context->callContext(), nullptr);
    hostsim::removeAllDocuments();
    // Without a document there is no current context. The earlier pointer is not used after the
    // documents are removed.
    EXPECT_EQ(commands->currentContext(), nullptr);
}

TEST_F(HostTest, SpecialStringInputModeShowsInTheTranscript) {
    hostsim::script(Answer::typed(L"Red"));
    CWyCommandLine* line = CWySystem::instance()->commandManager()->commandLine();
    // The mode is switched on before the prompt and off after the answer, so the transcript shows
    // the two mode lines around the input they affect.
    line->setSpecialStringInput(true);
    wchar_t text[133];
    // The flag 1 and the buffer size 133 both appear in the answer line of the transcript, and the
    // line break in the prompt is written there as an escape.
    moedGetString(1, L"\nBook: ", text, 133);
    line->setSpecialStringInput(false);
    EXPECT_EQ(hostsim::transcriptText(),
              L"mode CWyCommandLine::setSpecialStringInput on\n"
              L"prompt moedGetString \"\\nBook: \"\n"
              L"answer moedGetString 5100 \"Red\" length=133 flag=1\n"
              L"mode CWyCommandLine::setSpecialStringInput off\n");
    EXPECT_FALSE(line->isSpecialStringInput());
}

}  // namespace

namespace {

TEST_F(HostTest, ProfilesAndTheirKeys) {
    OdArray<OdString> names;
    ASSERT_TRUE(moProfileManagerPtr()->profileNames(names));
    ASSERT_EQ(names.size(), 1u);
    wchar_t* key = moProfileManagerPtr()->profileRegistryKey(names[0].c_str());
    ASSERT_NE(key, nullptr);
    EXPECT_STREQ(key, L"HKEY_CURRENT_USER\\Software\\Host\\R1\\Profiles\\<<Unnamed Profile>>");
    char* bytes = reinterpret_cast<char*>(key);
    // The key is a buffer that the caller has to release, after its last use. odutDelBuffer works
    // on a char pointer, hence the cast.
    odutDelBuffer(bytes);
    EXPECT_EQ(moProfileManagerPtr()->profileRegistryKey(L"Other"), nullptr);

    hostsim::setProfiles({L"Drafting", L"Modelling"}, L"Modelling");
    // Emptied first, so that the size checked next counts only the new profiles.
    names.clear();
    moProfileManagerPtr()->profileNames(names);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_STREQ(moProfileManagerPtr()->currentProfileName().c_str(), L"Modelling");
    hostsim::setProfiles({}, L"");
    names.clear();
    // Having no profiles at all is reported as false, with the array left empty.
    EXPECT_FALSE(moProfileManagerPtr()->profileNames(names));
    EXPECT_TRUE(names.isEmpty());
}

}  // namespace
