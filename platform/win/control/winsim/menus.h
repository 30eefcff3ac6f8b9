// Control face of menus: live menus, the scripted answers of TrackPopupMenu and what it drew.
#pragma once

#include <win/menu.h>
#include <string>
#include <vector>

namespace winsim {

// Menus created and not destroyed.
int liveMenus();

// The command the next TrackPopupMenu returns (0: the user cancelled). With no answer queued
// the user cancels.
void answerPopupMenu(UINT command);
struct PopupCall {
    HMENU menu;
    UINT flags;
    int x;
    int y;
    HWND owner;
};
std::vector<PopupCall> popupCalls();
// The items the last popup drew, as a picture.
bool saveLastPopupPng(const std::string& path);

// Forgets every menu, answer and call.
void resetMenus();

}  // namespace winsim
