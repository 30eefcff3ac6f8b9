/*
 * Plays a file dialog as a single command-line input: one typed answer becomes the path, handed
 * back as an RTSTR list. Status answers pass through, and other kinds are recorded as failures and
 * read as a cancel.
 */
#include <host/file_dialog.h>

#include <string>

#include "command_line/session.h"

using hostsim::Answer;

int moedGetFileNavDialog(const wchar_t* title, const wchar_t* defaultName, const wchar_t* ext,
                         const wchar_t* dialogName, int flags, resbuf** result) {
    // On a command line the dialog reads as a prompt: its title and the name it offers.
    const std::wstring prompt = L"\n" + std::wstring(title ? title : L"") + L" <" +
                                (defaultName ? defaultName : L"") + L">: ";
    hostsim::detail::InputSession session("moedGetFileNavDialog", prompt.c_str());
    session.record().detail = std::wstring(L"default=") + (defaultName ? defaultName : L"") +
                              L" ext=" + (ext ? ext : L"") + L" dialog=" +
                              (dialogName ? dialogName : L"") + L" flags=" + std::to_wstring(flags);
    // Checked after the session has opened, so this call too leaves its prompt and its record.
    if (result == nullptr) {
        return session.finish(RTERROR);
    }
    *result = nullptr;
    auto taken = session.next();
    if (!taken) {
        return session.finish(RTCAN);
    }
    if (taken->kind == Answer::Kind::status) {
        return session.finish(taken->status, hostsim::detail::echoOf(*taken));
    }
    if (taken->kind != Answer::Kind::typed) {
        hostsim::recordFailure("moedGetFileNavDialog cannot take this answer: " +
                               hostsim::utf8(hostsim::detail::echoOf(*taken)));
        return session.finish(RTCAN);
    }
    // Empty text accepts the offered name: default "plan" and no text give "plan". Without a
    // default the path is empty and still returns RTNORM; text of blanks is taken literally.
    const std::wstring path = taken->text.empty() && defaultName ? defaultName : taken->text;
    *result = odutBuildList(RTSTR, path.c_str(), 0);
    if (*result == nullptr) {
        return session.finish(RTERROR);
    }
    session.record().text = path;
    return session.finish(RTNORM, path);
}
