#pragma once
// What bringing the windows in line with a project (RefreshViews) does to the record and to
// the derived inputs, without any window. The windows' RefreshViews must end in exactly this
// state; kelvara-calc uses it to show a project as the Report window would after File, Open.
#include <string>
#include <string_view>
#include <vector>

#include "calc/derived_inputs.h"
#include "common/result.h"
#include "project/project_extras.h"
#include "project/project_record.h"
#include "refdb/pick_list_source.h"
#include "units/units.h"

namespace kelvara {

// SelectListByText: the position of the first entry equal to `text`, both compared without
// trailing blanks and case-sensitively; 0 (the top entry) when none is.
int SelectListByText(const std::vector<std::string>& entries, std::string_view text);

// Applies, in the order RefreshViews makes its selections and writes its texts:
//  - the notes: trailing blanks removed, then stored again (padded to 255, a longer note
//    kept whole: a .kelvara file holds it);
//  - every list position checked against its list, in window order (Enclosures, Goods,
//    Regime); a position outside its list ends the run with a failure naming the list, the
//    record field and the value, e.g. "Invalid value 7 for the floor type (intPos(6)); the list
//    has positions 0 to 3.";
//  - check boxes (miscDetailed, sanNormOn) must hold 0 or 1, anything else fails likewise;
//  - each name through SelectListByText on its pick list: a name the list does not hold
//    becomes the list's top entry, and the entry is stored blank-padded to the field width;
//  - every numeric field of inputFields() through its shown text in `units` and back
//    (shownText, then storedFromText; a text that cannot be stored again stores 0), so in
//    American units lengths and air flows move to whole inches and cu.ft/min (2000 mm
//    becomes 2007 mm) and nothing changes in International units; no range is applied;
//  - in a rectangular room walls 3 and 4 take the shown lengths of walls 1 and 2, because
//    the layout is selected before the lengths are written;
//  - a wall 1 to 4 length whose derived wall 5 or 6 length (wall 1 less wall 3, wall 2 less
//    wall 4) does not fit a stored whole number fails like an overflow and stores 0;
//  - the derived inputs: SurfaceInsulation and BatchProduct looked up from each selected
//    name ("(none)" gives zeros); the site climate from the city, or, with
//    "(default parameters)", the default climate of the record's hemisphere (the city is
//    selected before the hemisphere).
//  - while a table cannot be read (its source is detached), a name other than the top entry
//    is kept as stored, as the window's list keeps it, and gives no values;
// On failure the record may be partly brought in line; the caller shows
// currentFileName + "\n" + the description and falls back to a new project.
Result<DerivedInputs> refreshRecord(ProjectRecord& record, UnitSystem units, const PickListSource& isol,
                                    const PickListSource& prod, const PickListSource& city);

// The steps of refreshRecord in its order, one per window, for a window that is not built:
// each brings that window's inputs in line and sets its part of `derived` (the insulation of
// every surface, the product of every load, the site climate).
void refreshNotes(ProjectRecord& record);
// A note as the record keeps it: without trailing blanks, padded to kNoteWidth, never cut.
// A .kelvara file holds a note of any length; what a .crf file would cut is named when the
// project is saved as one (lostInCrf).
std::string wholeNote(std::string_view text);
Status refreshEnclosuresInputs(ProjectRecord& record, UnitSystem units, const PickListSource& isol,
                               DerivedInputs& derived);
Status refreshGoodsInputs(ProjectRecord& record, UnitSystem units, const PickListSource& prod,
                          DerivedInputs& derived);
Status refreshRegimeInputs(ProjectRecord& record, UnitSystem units, const PickListSource& city,
                           DerivedInputs& derived);

// The Plant window's step: its lists must hold the stored choices; its fields show the
// plant inputs as they are, so nothing else changes.
Status refreshPlantInputs(const ProjectExtras& extras);

// Whether the record keeps a name of the source's table that the table could not give: the
// results then lack its values.
bool keepsUnavailableName(const ProjectRecord& record, const PickListSource& source);

} // namespace kelvara
