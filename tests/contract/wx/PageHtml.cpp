/*
 * Turns a contract Page into one HTML string for the web view. The body text comes first, wrapped
 * in a div of the page's minimum height when it has one. Then comes one div per element, with its
 * id, then each table as rows of cells. Last is a script that makes the chosen cell's text
 * unreadable. Every text and id passes through htmlText, so page content can't open or close tags.
 */
#include "contract/wx/PageHtml.h"

#include <string>

namespace sorvane::contract {

namespace {

// Page text as HTML: the markup characters escaped, a line break as <br>.
std::string htmlText(const std::string& text) {
    // Any byte other than these five is copied as it is, so UTF-8 sequences (all bytes 0x80 and
    // up) pass whole; "a<b\nc" becomes "a&lt;b<br>c".
    std::string html;
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        case '\n':
            html += "<br>";
            break;
        default:
            html += c;
        }
    }
    return html;
}

} // namespace

std::string pageHtml(const Page& page) {
    std::string out = "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                      "<style>html,body{margin:0;padding:0}</style></head><body>";
    // A height of zero or less writes the text bare, so the page is only as tall as its content;
    // 3000 gives min-height:3000px.
    if (page.heightPx > 0) {
        out += "<div style=\"min-height:" + std::to_string(page.heightPx) + "px\">" +
               htmlText(page.bodyText) + "</div>";
    } else {
        out += htmlText(page.bodyText);
    }
    for (const auto& [id, text] : page.elements) {
        out += "<div id=\"" + htmlText(id) + "\">" + htmlText(text) + "</div>";
    }
    for (const platform::Table& table : page.tables) {
        out += "<table>";
        for (const platform::TableRow& row : table) {
            out += "<tr>";
            for (const std::string& cell : row) {
                out += "<td>" + htmlText(cell) + "</td>";
            }
            out += "</tr>";
        }
        out += "</table>";
    }
    if (page.unreadableCell) {
        const auto& at = *page.unreadableCell;
        // The three indices pick the table, row and cell, each counted from zero in document
        // order. The script follows the tables in the body, so they exist when it runs.
        out += "<script>Object.defineProperty(document.getElementsByTagName('table')[" +
               std::to_string(at[0]) + "].rows[" + std::to_string(at[1]) + "].cells[" +
               std::to_string(at[2]) +
               "], 'innerText', {get: function() { throw new Error('unreadable'); }});</script>";
    }
    return out + "</body></html>";
}

} // namespace sorvane::contract
