// Where the web view keeps what a browser keeps between runs: the login
// cookies and the pages' local storage, under $XDG_DATA_HOME/<program name>/
// (by default ~/.local/share/sorvane/), a folder only its owner can enter.
#pragma once

#include <string>

typedef struct _WebKitWebView WebKitWebView;

namespace sorvane::wx {

std::string webDataFolder();

// Creates the folder (mode 0700) or takes the group's and others' rights off
// an existing one of ours. Run before the first web view exists: the web
// engine puts local storage there as soon as a page uses it.
bool prepareWebDataFolder();

// Makes the view's cookies persist in an SQLite file in that folder.
void persistCookies(WebKitWebView* view);

} // namespace sorvane::wx
