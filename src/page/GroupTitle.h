// The chosen group's number and name as the page and its address show them
// (its member count: extract/MemberCountText.h). Pure functions over untrusted page texts: any length,
// any character; none of them throws for odd input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvane::page {

// Removes every "/", "\", "<", ">", ":", "|" and "*": the characters a file
// name may not hold. "?" stays (a typed "?" is kept).
std::string CleanGroupName(std::string_view name);

// The group title reads name "(" number ")". The number is the text after the
// first "(" (up to a second "(") cut at its first ")". No "(" or no title
// gives "".
std::string GroupNumberFromTitle(const std::optional<std::string>& title);

// The text before the first "(" (all of it without one), cleaned, and without
// "?" either. Not trimmed: a blank before "(" stays. No title gives "".
std::string GroupNameFromTitle(const std::optional<std::string>& title);

// The group number an address carries after "#gid=", read leniently (blanks
// skipped, reading stops at the first character that cannot continue a
// number) and written in plain decimal, so leading zeros go. Without
// "#gid=", or with nothing readable after it, "0". The number is read as a
// double, as it always was: digit strings of 16 and more digits lose
// precision and come out in exponent form ("1.23456789012346e+19"); beyond
// the double range the largest double is written.
std::string GroupNumberFromAddress(std::string_view url);

} // namespace sorvane::page
