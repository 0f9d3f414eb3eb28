/*
 * Builds the platform from the member fakes, which are declared and so constructed before it.
 */
#include "fake/FakePlatform.h"

namespace sorvane::fake {

FakePlatform::FakePlatform(const std::string& charset)
    : codec(charset), platform_{ui,   shell,    codec,         version,      registry,
                                skin, workbook, folder.path(), folder.path()} {}

} // namespace sorvane::fake
