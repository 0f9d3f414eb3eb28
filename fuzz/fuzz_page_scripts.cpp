// The page scripts take outside values only as literals: an element id of
// any bytes must come out as one ASCII JSON string literal that reads back
// as the id (bytes that are not UTF-8 as U+FFFD), and the scroll
// coordinates as plain numbers. Anything else could let a value end the
// literal and run as code in the page.
#include "pagescript/PageScripts.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace sorvane;

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

constexpr std::string_view kCallOpen = "document.getElementById(";
constexpr std::string_view kCallClose = ");\nreturn answer(el ? text(el) : null);";

void checkElementText(const std::string& id) {
    const std::string script = pagescript::scripts::elementText(id);
    for (const unsigned char c : script) {
        require(c < 0x80);
    }
    // The first call is the script's own (the prologue has none); the id
    // may name it again inside its literal. The literal cannot hold the raw
    // line break that ends the call, so the first close after it is the end.
    const std::size_t open = script.find(kCallOpen);
    require(open != std::string::npos);
    const std::size_t start = open + kCallOpen.size();
    const std::size_t end = script.find(kCallClose, start);
    require(end != std::string::npos);
    // The literal is the whole text between the call's brackets: one JSON
    // string, nothing after it.
    const auto literal = nlohmann::json::parse(script.substr(start, end - start), nullptr, false);
    require(literal.is_string());
    const auto expected = nlohmann::json(id).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    require(literal == nlohmann::json::parse(expected));
}

void checkScroll(long long x, long long y) {
    const std::string script = pagescript::scripts::scrollWindowTo(x, y);
    const std::string call = "window.scroll(" + std::to_string(x) + ", " + std::to_string(y) + ");";
    require(script.find(call) != std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string id(reinterpret_cast<const char*>(data), size);
    checkElementText(id);
    if (size >= 2 * sizeof(long long)) {
        long long x = 0;
        long long y = 0;
        std::memcpy(&x, data, sizeof x);
        std::memcpy(&y, data + sizeof x, sizeof y);
        checkScroll(x, y);
    }
    return 0;
}
