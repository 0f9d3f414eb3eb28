/*
 * Builds each page script as text: a shared prologue with helpers and an open try, the script's
 * body, and an epilogue that closes the try and turns any thrown error into {"ok":false}. The
 * whole is an immediately called function, so a body's return gives the script's answer.
 */
#include "pagescript/PageScripts.h"

#include <nlohmann/json.hpp>

namespace sorvane::pagescript::scripts {

namespace {

// Opens every script: the answer helpers and the start of the guarded body.
constexpr const char* kPrologue = R"JS((function () {
  function wf(s) {
    s = String(s);
    if (typeof s.isWellFormed === 'function') return s.isWellFormed() ? s : s.toWellFormed();
    return s.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/g,
                     function (m, before) { return before === undefined ? '\uFFFD' : before + '\uFFFD'; });
  }
  function text(el) {
    var t = el.innerText;
    return wf(typeof t === 'string' ? t : el.textContent);
  }
  function answer(v) { return JSON.stringify({ok: true, v: v}); }
  try {
)JS";

// The epilogue's catch closes the try the prologue opened, so each body must be plain statements
// with balanced braces that return answer(...).
constexpr const char* kEpilogue = R"JS(
  } catch (e) {
    return '{"ok":false}';
  }
})())JS";

std::string wrap(const std::string& body) {
    return std::string(kPrologue) + body + kEpilogue;
}

// The replace handler swaps invalid UTF-8 in the value for U+FFFD rather than throwing, and quotes
// and backslashes come out escaped.
std::string jsonLiteral(const std::string& value) {
    // ASCII-only JSON is also a valid script literal (no raw U+2028/U+2029).
    return nlohmann::json(value).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::string elementText(const std::string& id) {
    // A missing element answers null, which ParseTextAnswer reads as NotThere.
    return wrap("var el = document.getElementById(" + jsonLiteral(id) +
                ");\n"
                "return answer(el ? text(el) : null);");
}

std::string bodyText() {
    return wrap("var b = document.body;\n"
                "return answer(b ? text(b) : null);");
}

std::string scrollHeight() {
    return wrap("var b = document.body;\n"
                "return answer(b ? b.scrollHeight : null);");
}

// The coordinates are integers written by to_string, so they need no quoting.
std::string scrollWindowTo(long long x, long long y) {
    return wrap("window.scroll(" + std::to_string(x) + ", " + std::to_string(y) +
                ");\n"
                "return answer(true);");
}

std::string tables() {
    return wrap(R"JS(var all = document.getElementsByTagName('table');
var out = [];
for (var t = 0; t < all.length; t++) {
  var rows = all[t].rows;
  var rowsOut = [];
  for (var r = 0; r < rows.length; r++) {
    var cellsOut = [];
    try {
      var cells = rows[r].cells;
      for (var c = 0; c < cells.length; c++) cellsOut.push(text(cells[c]));
    } catch (e) {
      // A row or cell that is there but cannot be read fails the whole
      // read: an empty row in its place would lose a member unseen.
      return JSON.stringify({ok: false, unreadable: true});
    }
    rowsOut.push(cellsOut);
  }
  out.push(rowsOut);
}
return answer(out);)JS");
}

// Each table's first row is taken as a header; Math.max keeps an empty table at 0 rather than -1,
// so tables of 21 and 0 rows give 20.
std::string memberRowCount() {
    return wrap(R"JS(var all = document.getElementsByTagName('table');
var n = 0;
for (var t = 0; t < all.length; t++) n += Math.max(0, all[t].rows.length - 1);
return answer(n);)JS");
}

} // namespace sorvane::pagescript::scripts
