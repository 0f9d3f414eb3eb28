/*
 * Turns platform values into short readable strings. A rect becomes its four numbers joined by
 * commas, each enum becomes its enumerator's name, and a float becomes its shortest form that
 * reads back the same. The PrintTo overloads sit in the platform namespace so that GoogleTest
 * finds them by argument-dependent lookup. They print the same strings in failure messages, with a
 * rect wrapped as Rect{...}.
 */
#include "fake/Describe.h"

#include <charconv>

namespace sorvane::fake {

// {10,20,300,40} becomes "10,20,300,40".
std::string describe(const platform::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height);
}

// A value outside the named enumerators falls past the switch and prints with its number, so a
// Cursor cast from 7 gives "Cursor(7)"; the other enum overloads do the same.
std::string describe(platform::Cursor c) {
    switch (c) {
    case platform::Cursor::Default:
        return "Default";
    case platform::Cursor::Hourglass:
        return "Hourglass";
    case platform::Cursor::Hand:
        return "Hand";
    case platform::Cursor::Back:
        return "Back";
    }
    return "Cursor(" + std::to_string(static_cast<int>(c)) + ")";
}

std::string describe(platform::Image i) {
    switch (i) {
    case platform::Image::None:
        return "None";
    case platform::Image::StartNormal:
        return "StartNormal";
    case platform::Image::StartHighlighted:
        return "StartHighlighted";
    case platform::Image::Back:
        return "Back";
    case platform::Image::AppIcon:
        return "AppIcon";
    }
    return "Image(" + std::to_string(static_cast<int>(i)) + ")";
}

std::string describe(platform::TextColour c) {
    switch (c) {
    case platform::TextColour::Default:
        return "Default";
    case platform::TextColour::Black:
        return "Black";
    case platform::TextColour::Red:
        return "Red";
    case platform::TextColour::Link:
        return "Link";
    }
    return "TextColour(" + std::to_string(static_cast<int>(c)) + ")";
}

std::string describe(platform::ShowCommand s) {
    switch (s) {
    case platform::ShowCommand::Hidden:
        return "Hidden";
    case platform::ShowCommand::Normal:
        return "Normal";
    }
    return "ShowCommand(" + std::to_string(static_cast<int>(s)) + ")";
}

std::string describe(platform::MessageButtons b) {
    switch (b) {
    case platform::MessageButtons::Ok:
        return "Ok";
    case platform::MessageButtons::YesNo:
        return "YesNo";
    }
    return "MessageButtons(" + std::to_string(static_cast<int>(b)) + ")";
}

std::string describe(platform::MessageAnswer a) {
    switch (a) {
    case platform::MessageAnswer::Ok:
        return "Ok";
    case platform::MessageAnswer::Yes:
        return "Yes";
    case platform::MessageAnswer::No:
        return "No";
    }
    return "MessageAnswer(" + std::to_string(static_cast<int>(a)) + ")";
}

std::string describe(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

} // namespace sorvane::fake

namespace sorvane::platform {
// A rect prints as Rect{10,20,300,40}; the enum overloads print their bare names.
void PrintTo(const Rect& r, std::ostream* out) {
    *out << "Rect{" << fake::describe(r) << "}";
}
void PrintTo(Cursor c, std::ostream* out) {
    *out << fake::describe(c);
}
void PrintTo(Image i, std::ostream* out) {
    *out << fake::describe(i);
}
void PrintTo(TextColour c, std::ostream* out) {
    *out << fake::describe(c);
}
void PrintTo(ShowCommand s, std::ostream* out) {
    *out << fake::describe(s);
}
void PrintTo(MessageButtons b, std::ostream* out) {
    *out << fake::describe(b);
}
void PrintTo(MessageAnswer a, std::ostream* out) {
    *out << fake::describe(a);
}
} // namespace sorvane::platform
