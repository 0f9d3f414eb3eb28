// What a page may make the embedded browser do beyond showing itself. The
// program shows one community page and reads it; it never saves what a page
// offers, opens no second window and grants no device.
#pragma once

#include <functional>

typedef struct _WebKitWebView WebKitWebView;

namespace sorvane::wx {

// - Downloads: a response the view cannot show is refused (not saved), and a
//   download started any other way (a link's download attribute) is
//   cancelled before it writes anything.
// - Pop-ups: a request for a new window (target=_blank) is refused and no
//   second view is created; window.open and document.open with three
//   arguments open nothing, in every frame.
// - Context menu: no download items, no "open in new window" items and no
//   inspector; the inspector is switched off altogether.
// - Permission requests (camera, microphone, location, notifications, ...)
//   are denied.
// onEngineGone runs when the web process ends.
void installPagePolicies(WebKitWebView* view, std::function<void()> onEngineGone);

} // namespace sorvane::wx
