#pragma once
// The "extras" object of a .kelvara file: the inputs beyond the record, one line per key.
// Walked by both directions of the file (JsonFieldWriter, JsonFieldReader), so a key is
// named once. Every key here is optional: a file without it gets the default, at which
// nothing changes. Describe each key in data/kelvara-project.schema.json under "extras".
#include "project/project_extras.h"

namespace kelvara {

template <class IO, class Extras> void walkExtras(IO& io, Extras& extras) {
    io.optionalKeys([&] {});
}

} // namespace kelvara
