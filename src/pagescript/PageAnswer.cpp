/*
 * Turns an answer's raw text into a typed PageRead: the text is mended by RepairedAnswerText if
 * needed, then fed to nlohmann's SAX parser with AnswerSax, which records ok, unreadable and the
 * kind of v, filling a TablesSnapshot as it goes. envelopeFailure applies the checks every reader
 * shares, and each public reader then accepts only the value kind it expects.
 */
#include "pagescript/PageAnswer.h"

#include "pagescript/AnswerTextRepair.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <vector>

namespace sorvane::pagescript {
namespace {

using nlohmann::json;
using platform::NotThere;
using platform::PageRead;
using platform::ReadFailure;

// One scalar of the answer, as the reader met it.
struct Scalar {
    enum class Kind { Null, Boolean, Integer, Unsigned, Float, Text } kind = Kind::Null;
    bool boolean = false;
    long long integer = 0;
    unsigned long long unsignedInteger = 0;
    double floating = 0;
    std::string text; // a string's text, or a number's digits as written
};

Scalar scalarOf(Scalar::Kind kind) {
    Scalar s;
    s.kind = kind;
    return s;
}

// Reads the envelope and its value straight from the parser's events, so no
// document tree is built for a page of thousands of rows. Table-shaped
// values fill the snapshot as they come; a part that is not of the shape is
// skipped by counting its nesting, which needs no recursion however deep.
class AnswerSax {
public:
    // The value of "v": nothing yet, a scalar, tables, or an object.
    enum class ValueKind { Missing, Scalar, Tables, Object };

    bool null() { return scalar({}); }
    bool boolean(bool b) {
        Scalar s = scalarOf(Scalar::Kind::Boolean);
        s.boolean = b;
        return scalar(std::move(s));
    }
    bool number_integer(json::number_integer_t n) {
        Scalar s = scalarOf(Scalar::Kind::Integer);
        s.integer = n;
        // Integers keep their decimal text so that a number standing in a table cell becomes its
        // digits.
        s.text = std::to_string(n);
        return scalar(std::move(s));
    }
    bool number_unsigned(json::number_unsigned_t n) {
        Scalar s = scalarOf(Scalar::Kind::Unsigned);
        s.unsignedInteger = n;
        s.text = std::to_string(n);
        return scalar(std::move(s));
    }
    bool number_float(json::number_float_t n, const json::string_t& written) {
        Scalar s = scalarOf(Scalar::Kind::Float);
        s.floating = n;
        // A float keeps the text as written, so 1.50 in a cell stays 1.50 rather than 1.5.
        s.text = written;
        return scalar(std::move(s));
    }
    bool string(json::string_t& text) {
        Scalar s = scalarOf(Scalar::Kind::Text);
        s.text = std::move(text);
        return scalar(std::move(s));
    }
    bool binary(json::binary_t&) { return false; }
    bool key(json::string_t& name) {
        // Keys are only remembered outside skipped parts, and the envelope is the only object
        // entered unskipped, so key_ always names an envelope key.
        if (skip_ == 0) {
            key_ = std::move(name);
        }
        return true;
    }
    bool start_object(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(true); }
    bool end_array() { return close(); }
    // Returning false here ends sax_parse with false, which readAnswer reports and envelopeFailure
    // turns into Malformed.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    std::optional<bool> ok() const { return ok_; }
    bool unreadable() const { return unreadable_; }
    ValueKind valueKind() const { return valueKind_; }
    Scalar& value() { return value_; }
    platform::TablesSnapshot& tables() { return tables_; }

private:
    enum class Frame { Envelope, Tables, Table, Row };

    bool scalar(Scalar s) {
        if (skip_ > 0) {
            return true;
        }
        // A scalar with no object open is a bare top-level value; returning false stops the parse.
        if (stack_.empty()) {
            return false; // the answer is not an envelope
        }
        switch (stack_.back()) {
        case Frame::Envelope:
            return envelopeScalar(std::move(s));
        case Frame::Tables:
            // The scalar still takes a table's place, so the tables after it keep their positions.
            tables_.emplace_back();
            return true; // not a table: an empty one
        case Frame::Table:
            tables_.back().emplace_back();
            return true; // not a row: an empty row
        case Frame::Row:
            tables_.back().back().push_back(cellText(std::move(s)));
            return true;
        }
        return false;
    }

    bool envelopeScalar(Scalar s) {
        // A key given twice counts with its last value, as in any JSON reader.
        if (key_ == "ok") {
            // Only a boolean sets ok; "ok":1 leaves it empty, and readAnswer then refuses the
            // answer.
            ok_ = s.kind == Scalar::Kind::Boolean ? std::optional<bool>(s.boolean) : std::nullopt;
        } else if (key_ == "unreadable") {
            unreadable_ = s.kind == Scalar::Kind::Boolean && s.boolean;
        } else if (key_ == "v") {
            // A later v replaces any tables an earlier v collected.
            tables_.clear();
            valueKind_ = ValueKind::Scalar;
            value_ = std::move(s);
        }
        return true;
    }

    static std::string cellText(Scalar s) {
        switch (s.kind) {
        case Scalar::Kind::Text:
        case Scalar::Kind::Integer:
        case Scalar::Kind::Unsigned:
        case Scalar::Kind::Float:
            return std::move(s.text);
        case Scalar::Kind::Null:
        case Scalar::Kind::Boolean:
            return {};
        }
        return {};
    }

    bool open(bool isArray) {
        if (skip_ > 0) {
            ++skip_;
            return true;
        }
        // The outermost value must be an object; an outer array fails the parse at once.
        if (stack_.empty()) {
            if (isArray) {
                return false;
            }
            stack_.push_back(Frame::Envelope);
            return true;
        }
        switch (stack_.back()) {
        case Frame::Envelope:
            // An object or array under ok or unreadable is no flag, so that flag is reset; every
            // nested value under the envelope other than a v array is skipped whole, a v object
            // still recording the Object kind.
            if (key_ == "ok") {
                ok_.reset(); // not a flag
            }
            if (key_ == "unreadable") {
                unreadable_ = false; // not a flag
            }
            if (key_ == "v") {
                tables_.clear();
                valueKind_ = isArray ? ValueKind::Tables : ValueKind::Object;
                if (isArray) {
                    stack_.push_back(Frame::Tables);
                    return true;
                }
            }
            ++skip_;
            return true;
        case Frame::Tables:
            // Like a scalar, a nested object in the tables list or in a table still takes a place,
            // as an empty table or row, before it is skipped.
            tables_.emplace_back();
            return enterOrSkip(isArray, Frame::Table);
        case Frame::Table:
            tables_.back().emplace_back();
            return enterOrSkip(isArray, Frame::Row);
        case Frame::Row:
            tables_.back().back().emplace_back(); // a nested value in place of a cell: an empty cell
            ++skip_;
            return true;
        }
        return false;
    }

    bool enterOrSkip(bool isArray, Frame frame) {
        if (isArray) {
            stack_.push_back(frame);
        } else {
            ++skip_;
        }
        return true;
    }

    // The close matching the open that started a skip brings skip_ back to 0 without touching
    // stack_: in {"x":[[1]]} skip_ goes 1, 2, 1, 0 and only the envelope is popped.
    bool close() {
        if (skip_ > 0) {
            --skip_;
        } else if (!stack_.empty()) {
            stack_.pop_back();
        }
        return true;
    }

    std::vector<Frame> stack_;
    long long skip_ = 0;
    std::string key_;
    std::optional<bool> ok_; // nothing while missing or not a flag
    bool unreadable_ = false;
    ValueKind valueKind_ = ValueKind::Missing;
    Scalar value_;
    platform::TablesSnapshot tables_;
};

// Parses the answer; nothing when it is not a readable envelope.
bool readAnswer(std::string_view answer, AnswerSax& sax) {
    try {
        const std::optional<std::string> mended = RepairedAnswerText(answer);
        const std::string_view text = mended ? std::string_view(*mended) : answer;
        // The parse counts as read only when it ended well and ok was a boolean; the repaired
        // copy, when there is one, is parsed in place of the raw answer.
        return json::sax_parse(text.data(), text.data() + text.size(), &sax) && sax.ok().has_value();
    } catch (...) {
        // Any exception from repair or parse becomes false, which keeps the readers from throwing.
        return false;
    }
}

// The failure the envelope itself reports, if any.
std::optional<ReadFailure> envelopeFailure(std::string_view answer, AnswerSax& sax) {
    if (answer.size() > kMaxAnswerBytes) {
        return ReadFailure::TooLarge;
    }
    if (!readAnswer(answer, sax)) {
        return ReadFailure::Malformed;
    }
    // With ok false the value is not looked at; unreadable counts only when it is literally true.
    if (!*sax.ok()) {
        return sax.unreadable() ? ReadFailure::Unreadable : ReadFailure::ScriptError;
    }
    // ok true without any v is Malformed, while "v":null passes here and is left to each reader.
    if (sax.valueKind() == AnswerSax::ValueKind::Missing) {
        return ReadFailure::Malformed;
    }
    return std::nullopt;
}

bool isNull(AnswerSax& sax) {
    return sax.valueKind() == AnswerSax::ValueKind::Scalar && sax.value().kind == Scalar::Kind::Null;
}

} // namespace

PageRead<std::string> ParseTextAnswer(std::string_view answer) {
    AnswerSax sax;
    if (auto failure = envelopeFailure(answer, sax)) {
        return *failure;
    }
    if (isNull(sax)) {
        return NotThere{};
    }
    // A number is no text here, unlike in a table cell: {"ok":true,"v":5} gives Malformed.
    if (sax.valueKind() != AnswerSax::ValueKind::Scalar || sax.value().kind != Scalar::Kind::Text) {
        return ReadFailure::Malformed;
    }
    return std::move(sax.value().text);
}

PageRead<long long> ParseIntegerAnswer(std::string_view answer) {
    AnswerSax sax;
    if (auto failure = envelopeFailure(answer, sax)) {
        return *failure;
    }
    if (isNull(sax)) {
        return NotThere{};
    }
    if (sax.valueKind() != AnswerSax::ValueKind::Scalar) {
        return ReadFailure::Malformed;
    }
    const Scalar& v = sax.value();
    constexpr auto kMax = std::numeric_limits<long long>::max();
    switch (v.kind) {
    case Scalar::Kind::Integer:
        return v.integer;
    case Scalar::Kind::Unsigned:
        // Non-negative integers arrive as Unsigned; one above 9223372036854775807 cannot become a
        // long long.
        if (v.unsignedInteger > static_cast<unsigned long long>(kMax)) {
            return ReadFailure::Malformed;
        }
        return static_cast<long long>(v.unsignedInteger);
    case Scalar::Kind::Float:
        // 2^63 itself does not fit; every double below it does.
        if (!std::isfinite(v.floating) || std::fabs(v.floating) >= 9223372036854775808.0) {
            return ReadFailure::Malformed;
        }
        // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return std::llround(v.floating);
    default:
        // A boolean, or a number the repair turned into text such as 1e400, is Malformed.
        return ReadFailure::Malformed;
    }
}

PageRead<bool> ParseDoneAnswer(std::string_view answer) {
    AnswerSax sax;
    if (auto failure = envelopeFailure(answer, sax)) {
        return *failure;
    }
    // Any value, null included, means the script ran to its end.
    return true;
}

PageRead<platform::TablesSnapshot> ParseTablesAnswer(std::string_view answer) {
    AnswerSax sax;
    if (auto failure = envelopeFailure(answer, sax)) {
        return *failure;
    }
    // Only a v array counts; "v":null here is Malformed, not NotThere.
    if (sax.valueKind() != AnswerSax::ValueKind::Tables) {
        return ReadFailure::Malformed;
    }
    return std::move(sax.tables());
}

} // namespace sorvane::pagescript
