// Readable forms of platform values, for the event log and for test failure
// messages (GoogleTest picks up the PrintTo overloads).
#pragma once

#include "platform/Controls.h"
#include "platform/Geometry.h"
#include "platform/Shell.h"
#include "platform/Ui.h"

#include <ostream>
#include <string>

namespace sorvane::fake {

std::string describe(const platform::Rect& r); // "left,top,width,height"
std::string describe(platform::Cursor c);
std::string describe(platform::Image i);
std::string describe(platform::TextColour c);
std::string describe(platform::ShowCommand s);
std::string describe(platform::MessageButtons b);
std::string describe(platform::MessageAnswer a);
std::string describe(float value); // shortest text that reads back the same

} // namespace sorvane::fake

namespace sorvane::platform {
void PrintTo(const Rect& r, std::ostream* out);
void PrintTo(Cursor c, std::ostream* out);
void PrintTo(Image i, std::ostream* out);
void PrintTo(TextColour c, std::ostream* out);
void PrintTo(ShowCommand s, std::ostream* out);
void PrintTo(MessageButtons b, std::ostream* out);
void PrintTo(MessageAnswer a, std::ostream* out);
} // namespace sorvane::platform
