#pragma once
// The "extras" object of a .kelvara file: the inputs beyond the record, one line per key.
// Walked by both directions of the file (JsonFieldWriter, JsonFieldReader), so a key is
// named once: io.number("run_time_h", e.runTimeHours), io.integer(key, int32_t&),
// io.flag(key, bool&), io.text(key, std::string&), io.choice(key, int16_t&, list),
// io.group(key, [&] {...}) for an object, io.rows(key, std::vector<Row>&, [&](Row& row) {...})
// for a list of like rows. Every key here is optional: a file without it gets the default,
// at which nothing changes. Describe each key in data/kelvara-project.schema.json under
// "$defs"/"extras".
#include "project/project_extras.h"

namespace kelvara {

template <class IO, class Extras> void walkExtras(IO& io, Extras& extras) {
    io.optionalKeys([&] {});
}

} // namespace kelvara
