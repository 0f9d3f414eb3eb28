// How the program forms paths under its folder. AppFolder ends in "/" only
// when it is the root folder.
#pragma once

#include <string>
#include <string_view>

namespace sorvane::common {

// AppFolder, a "/" only if AppFolder does not already end in one, then name.
std::string testedJoin(const std::string& appFolder, const std::string& name);

// AppFolder followed directly by a name that itself begins with "/"; at the
// root this gives "//name", which names the same place.
std::string plainJoin(const std::string& appFolder, const std::string& slashName);

// folder + "/" + name in one allocation, for the entries of a listed folder.
std::string pathIn(std::string_view folder, std::string_view name);

} // namespace sorvane::common
