#include "cli_options.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace kelvara::cli {

const char* const kUsage =
    "usage: kelvara-calc [--db FILE] [--units si|us] [--format text|json|csv|pdf] [--output-dir DIR]\n"
    "                    [--jobs N] [--sections report,chart,data,sheet,summary,room=NAME] [--working]\n"
    "                    PROJECT...\n"
    "       kelvara-calc --convert kelvara|crf [--force] [--facility FILE] [--output-dir DIR] PROJECT...";

const char* const kHelp = R"HELP(Computes the heat load of cold-room projects without the desktop program.

For each project file (.crf or .kelvara, in any mix) it shows what the Report window shows right after
File, Open of that file: both result tables and the two notes. A project of several rooms (a cold
store) gives every room in turn, its name in each line or object ("Room:" in text, "room" in JSON,
FILE#ROOM in the file column of CSV), and then the facility: its rooms, suction groups, totals and
the checks of its links.

Options:
  --db FILE        reference database to look names up in (insulation
                   materials, products, cities); default: kelvar.mdb in the
                   folder of this program (once installed, the user's own
                   copy of it). The file is only read, never changed; while
                   the desktop program holds it (an editor is open), the
                   command waits five seconds and then fails, naming the
                   program that holds it.
  --units si|us    unit system to show: si (International, watts; default)
                   or us (American, BTU/h). Opening a project in American
                   units moves lengths to whole inches and air flows to whole
                   cu.ft/min, as the windows would.
  --format FORMAT  text  both tables and the notes, laid out for a person
                         (default); a marked cell carries "*";
                   json  one object per file, one per line: "file" (the path
                         as given), the 66 fields of the print table by name
                         ("gains", "rloads", "gain wall 1" ... "rlratio total",
                         "Customer Info", "Project Info") with the texts the
                         Report window shows ("" for an absent row; notes
                         without trailing blanks), and "marks": the underlined
                         cells ("gain load N" for a load cooled below the room
                         temperature, "gain doors" for a door that does not fit),
                         "plant": the plant's figures (key, caption, value,
                         unit), "notes" on them, and "unit coolers":
                         what the unit coolers must give ("" for no cooling);
                   csv   a header line, then one line per line of the two
                         tables and of the plant (the unit coolers' line
                         last): file, table (gain, load or plant), row (its
                         print name, empty for the column headers), caption,
                         value, ratio, marked (1 or 0);
                   pdf   the printed report of each project, as File, Export
                         PDF in the desktop program writes it, into
                         DIR/NAME.pdf (NAME: the project file's name without
                         its extension); one line per written file on
                         standard output. A project that cannot be read or
                         shown gets no report, nor does a second project
                         of the same NAME (both are warned about). A
                         project of several rooms gets one file: a summary
                         page (rooms, suction groups, totals, a chart of the
                         capacities, spaces, links and the sign-off), then
                         each room's report, its name in the page header.
  --working        adds the working behind each heat gain: the quantities
                   the calculation used, in the unit system shown, ending in
                   the row's value. text: an indented block under each row;
                   json: "working", an object by field name ("gain wall 1")
                   of arrays of {"name", "value", "unit"}; csv: extra lines
                   with table "working", the quantity and its unit as
                   caption, its value as value. A pdf always holds it, as
                   the "Calculation sheet" section.
  --sections LIST  the parts of the report --format pdf prints, separated by
                   commas: report (the first page with both tables, the
                   notes and the sign-off; always printed), chart, data
                   (Project Data), sheet (Calculation sheet); a list that
                   names none of these prints them all. Of a project of
                   several rooms, summary prints its summary page and
                   room=NAME the report of the room NAME (once per room,
                   "\," for a comma in the name); a list that names
                   neither prints the summary and every room, so
                   "--sections summary" prints the summary alone and
                   "--sections room=Freezer,report" the freezer's first
                   page alone. A project of one room has no summary and
                   is printed whatever rooms are named. Default: all.
                   The page header carries the letterhead set in the
                   desktop program's Edit, Preferences.
  --output-dir DIR folder for --format pdf and --convert (default: the
                   current folder); made if it does not exist. A report
                   replaces an existing file of its name there; a converted
                   project replaces one only with --force. A symbolic link
                   of that name is replaced itself, never written through.
  --convert TYPE   writes each project as a kelvara (readable JSON) or crf
                   file, DIR/NAME.TYPE, and shows no results; one line per
                   written file on standard output. A project that a .crf
                   file cannot hold whole (names or notes too long for their
                   field or with characters it lacks, plant inputs) is not
                   converted to crf: the message says what would be lost,
                   and the exit status is 2. So are, with a warning, a
                   project whose DIR/NAME.TYPE exists already, a second
                   project of the same NAME, and one whose DIR/NAME.TYPE is
                   a project file of the same run (never written over, not
                   even with --force).
                   A project of several rooms gives one .crf file per room,
                   DIR/NAME - ROOM.crf.
  --force          with --convert: replaces files that exist already in
                   DIR, and converts to crf a project a .crf file cannot
                   hold whole, losing what the message names.
  --facility FILE  with --convert kelvara: gathers the projects as the rooms
                   of one project, DIR/FILE, each room named after its file.
  --jobs N         for --format pdf: how many reports are drawn at the same
                   time (default: one per processor). The files, the lines
                   on standard output and the exit status are those of
                   --jobs 1.
  -h, --help       shows this text.
  --version        shows the version of the program.

Each option is given at most once. --convert reads no database and shows no
results, so it takes only --output-dir and --force.

A project file that cannot be read (a missing file, a folder, a named pipe),
or whose values the windows cannot show (a list position beyond its list, for
example), gets the warning the desktop program would show, on standard error;
the results of the new project that replaces it are printed in its place.
Reference rows the editors would not accept (a name too long for a project
file, which the lists then leave out; a number outside its range) are warned
about the same way, and so is a name of a project that the reference database
lacks (it counts as "(none)" or "(default parameters)", as in the windows).
Control characters in file names are shown as escapes in every line, and so
are those in the notes of the text format (\x1b, \t, \u009b).

Exit status:
  0   every project file was shown as it is;
  1   the results could not be written: standard output refused them (a full
      disk, a closed pipe), or --format pdf can write nothing at all (the
      report template kelvprne.rpt beside this program is missing or damaged,
      or the output folder cannot be made), nor can --convert (the output
      folder cannot be made);
  2   results were written, but a warning was printed on standard error;
  3   the reference database cannot be read (missing, damaged, a table or a
      field missing, held by the desktop program): the message names the file
      and the cause, and no results are printed;
  64  the command line is not usable.
)HELP";

namespace {

constexpr int kMostJobs = 256;

bool takeValue(const std::vector<std::string>& args, size_t& i, const std::string& name, std::string& value,
               std::string& error) {
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return false;
    }
    value = args[++i];
    return true;
}

// The items of a list separated by commas; "\," is a comma within an item, "\\" a backslash.
std::vector<std::string> splitItems(const std::string& list) {
    std::vector<std::string> items(1);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == '\\' && i + 1 < list.size() && (list[i + 1] == ',' || list[i + 1] == '\\'))
            items.back() += list[++i];
        else if (list[i] == ',')
            items.emplace_back();
        else
            items.back() += list[i];
    }
    return items;
}

// "report,chart,sheet", "summary,room=Freezer": every name known, none twice, none empty. The
// parts of a room's report named, or all of them; the summary and the rooms named, or all.
bool parseSections(const std::string& list, Sections& sections, std::string& error) {
    const std::string known = "report, chart, data, sheet, summary or room=NAME";
    Sections named{false, false, false, false, false, {}};
    bool anyPart = false;
    std::vector<std::string> seen;
    for (const std::string& name : splitItems(list)) {
        if (name.empty()) {
            error = "option --sections needs names separated by commas (" + known + ")";
            return false;
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            error = "section '" + name + "' is named twice in --sections";
            return false;
        }
        seen.push_back(name);
        if (name.rfind("room=", 0) == 0) {
            if (name.size() == 5) {
                error = "option --sections needs a room's name after room=";
                return false;
            }
            named.rooms.push_back(name.substr(5));
            continue;
        }
        if (name == "summary") {
            named.summary = true;
            continue;
        }
        anyPart = true;
        if (name == "chart")
            named.chart = true;
        else if (name == "data")
            named.data = true;
        else if (name == "sheet")
            named.sheet = true;
        else if (name != "report") {
            error = "unknown section '" + name + "' (" + known + ")";
            return false;
        }
    }
    sections = named;
    if (!anyPart) sections.chart = sections.data = sections.sheet = true;
    if (!named.summary && named.rooms.empty()) sections.summary = sections.everyRoom = true;
    return true;
}

bool isOption(const std::string& arg, const std::string& name) {
    return arg == name || arg.compare(0, name.size() + 1, name + "=") == 0;
}

} // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    CliOptions options;
    std::string error;
    bool onlyFiles = false;
    std::set<std::string> given; // options by name, each at most once
    auto was = [&given](const char* name) { return given.count(name) != 0; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        if (arg.empty()) return {std::nullopt, "an empty project file name"};
        if (!onlyFiles && arg.size() > 1 && arg[0] == '-' && arg != "--") {
            const std::string name = arg.substr(0, arg.find('='));
            if (!given.insert(name == "-h" ? "--help" : name).second)
                return {std::nullopt, "option " + name + " is given twice"};
        }
        if (onlyFiles || arg[0] != '-' || arg == "-") {
            options.files.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--working") {
            options.working = true;
        } else if (arg == "--force") {
            options.force = true;
        } else if (isOption(arg, "--convert")) {
            if (!takeValue(args, i, "--convert", value, error)) return {std::nullopt, error};
            if (value != "kelvara" && value != "crf")
                return {std::nullopt, "unknown file type '" + value + "' (kelvara or crf)"};
            options.convert = value;
        } else if (isOption(arg, "--facility")) {
            if (!takeValue(args, i, "--facility", value, error)) return {std::nullopt, error};
            if (value.empty()) return {std::nullopt, "option --facility needs a file name"};
            options.facility = value;
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (isOption(arg, "--db")) {
            if (!takeValue(args, i, "--db", value, error)) return {std::nullopt, error};
            if (value.empty()) return {std::nullopt, "option --db needs a file name"};
            options.database = value;
        } else if (isOption(arg, "--units")) {
            if (!takeValue(args, i, "--units", value, error)) return {std::nullopt, error};
            if (value == "si")
                options.units = UnitSystem::International;
            else if (value == "us")
                options.units = UnitSystem::American;
            else
                return {std::nullopt, "unknown unit system '" + value + "' (si or us)"};
        } else if (isOption(arg, "--format")) {
            if (!takeValue(args, i, "--format", value, error)) return {std::nullopt, error};
            if (value == "text")
                options.format = OutputFormat::Text;
            else if (value == "json")
                options.format = OutputFormat::Json;
            else if (value == "csv")
                options.format = OutputFormat::Csv;
            else if (value == "pdf")
                options.format = OutputFormat::Pdf;
            else
                return {std::nullopt, "unknown format '" + value + "' (text, json, csv or pdf)"};
        } else if (isOption(arg, "--sections")) {
            if (!takeValue(args, i, "--sections", value, error)) return {std::nullopt, error};
            if (!parseSections(value, options.sections, error)) return {std::nullopt, error};
        } else if (isOption(arg, "--output-dir")) {
            if (!takeValue(args, i, "--output-dir", value, error)) return {std::nullopt, error};
            if (value.empty()) return {std::nullopt, "option --output-dir needs a folder name"};
            options.outputDir = value;
        } else if (isOption(arg, "--jobs")) {
            if (!takeValue(args, i, "--jobs", value, error)) return {std::nullopt, error};
            int jobs = 0;
            const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), jobs);
            if (failed != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > kMostJobs)
                return {std::nullopt, "option --jobs needs a number from 1 to " + std::to_string(kMostJobs)};
            options.jobs = jobs;
        } else {
            return {std::nullopt, "unknown option '" + arg + "'"};
        }
    }
    // A conversion shows no results: what shapes them has no place beside it.
    if (!options.convert.empty())
        for (const char* shaping : {"--db", "--format", "--units", "--working", "--sections", "--jobs"})
            if (was(shaping))
                return {std::nullopt, "option " + std::string(shaping) + " does not go with --convert"};
    if (was("--output-dir") && options.format != OutputFormat::Pdf && options.convert.empty())
        return {std::nullopt, "option --output-dir goes with --format pdf or --convert"};
    if (options.force && options.convert.empty()) return {std::nullopt, "option --force goes with --convert"};
    if (was("--jobs") && options.format != OutputFormat::Pdf)
        return {std::nullopt, "option --jobs goes with --format pdf"};
    if (was("--sections") && options.format != OutputFormat::Pdf)
        return {std::nullopt, "option --sections goes with --format pdf"};
    if (!options.facility.empty() && options.convert != "kelvara")
        return {std::nullopt, "option --facility goes with --convert kelvara"};
    if (!options.help && !options.version && options.files.empty())
        return {std::nullopt, "no project file given"};
    return {options, ""};
}

} // namespace kelvara::cli
