#pragma once
// The objectName of a member of an indexed group of controls: "txtIntTemp(3)".
#include <QString>

#include "project/indexed_name.h"

namespace kelvara {

inline QString indexed(const char* name, int index) { return QString::fromStdString(indexedName(name, index)); }

} // namespace kelvara
