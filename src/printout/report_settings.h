#pragma once
// What the user chose for the printed report, kept in the program's settings file in the
// section "Report": the letterhead of the firm that issues it and the parts to print. Read by
// the desktop program and by kelvara-calc alike.
#include <QSettings>
#include <QString>
#include <array>

#include "common/result.h"

namespace kelvara {

// The program's settings file: ~/.config/Kelvara/Kelvara 5.0e.conf on Linux.
QSettings openSettingsFile();

struct Letterhead {
    QString firm;
    std::array<QString, 3> address;
    QString engineer;
    QString logoFile; // PNG, JPEG or SVG; empty for none

    bool empty() const;
};

// The parts printed after the report page, which is always printed.
struct ReportSections {
    bool chart = true;
    bool data = true;  // "Project Data"
    bool sheet = true; // "Calculation sheet"
    // Of a cold store: its summary, and every room or only the one shown.
    bool summary = true;
    bool allRooms = true;
    bool severalRooms = false; // not kept: the project has rooms to choose from
};

Letterhead readLetterhead();
Status writeLetterhead(const Letterhead& letterhead);
ReportSections readReportSections();
Status writeReportSections(const ReportSections& sections);

} // namespace kelvara
