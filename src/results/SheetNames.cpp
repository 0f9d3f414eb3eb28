#include "results/SheetNames.h"

#include <set>
#include <string_view>

namespace sorvane::results {
namespace {

constexpr std::string_view kForbidden = "[]:*?/\\";
constexpr char kStandIn = '_';

// Length in bytes of the UTF-8 sequence starting with this byte (1 for a
// stray byte, so that the text is still walked to its end).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC2 && lead < 0xE0) {
        return 2;
    }
    return 1;
}

struct Piece {
    std::string_view bytes;
    std::size_t units; // UTF-16 units: 2 for characters beyond the basic plane
};

std::vector<Piece> characters(std::string_view text) {
    std::vector<Piece> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        out.push_back({text.substr(i, n), n == 4 ? 2u : 1u});
        i += n;
    }
    return out;
}

// Forbidden characters replaced and control characters dropped.
std::vector<Piece> cleaned(std::string_view wanted) {
    std::vector<Piece> out;
    static const std::string_view standIn(&kStandIn, 1);
    for (const Piece& c : characters(wanted)) {
        if (c.bytes.size() == 1 && static_cast<unsigned char>(c.bytes[0]) < 0x20) {
            continue;
        }
        if (c.bytes.size() == 1 && kForbidden.find(c.bytes[0]) != std::string_view::npos) {
            out.push_back({standIn, 1});
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The pieces joined, cut so that the suffix still fits, without a leading
// or trailing apostrophe.
std::string fit(std::vector<Piece> pieces, std::string_view suffix) {
    while (!pieces.empty() && pieces.front().bytes == "'") {
        pieces.erase(pieces.begin());
    }
    std::size_t units = 0;
    std::string out;
    for (const Piece& c : pieces) {
        if (units + c.units + suffix.size() > kSheetNameMaxUnits) {
            break;
        }
        units += c.units;
        out += c.bytes;
    }
    while (!out.empty() && out.back() == '\'') {
        out.pop_back();
    }
    return out + std::string(suffix);
}

// Letter case does not make two names different in a workbook.
std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

} // namespace

std::vector<std::string> UniqueSheetNames(const std::vector<std::string>& wanted) {
    std::set<std::string> taken{folded("History")};
    std::vector<std::string> names;
    names.reserve(wanted.size());
    for (const std::string& w : wanted) {
        std::vector<Piece> pieces = cleaned(w);
        std::string name = fit(pieces, "");
        if (name.empty()) {
            pieces = characters("Sheet");
            name = "Sheet";
        }
        for (int n = 2; taken.count(folded(name)); ++n) {
            name = fit(pieces, "(" + std::to_string(n) + ")");
        }
        taken.insert(folded(name));
        names.push_back(name);
    }
    return names;
}

} // namespace sorvane::results
