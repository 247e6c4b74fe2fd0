// Builds the database files that lie beside the program from the published data:
//   make-reference-db reference OUT.mdb ISOL.csv PROD.csv CITY.csv
//   make-reference-db print OUT.mdb
// The CSV files are UTF-8, comma separated, with one header line naming the table's fields;
// a field containing a comma or a quote is quoted, a quote inside doubled.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "refdb/database.h"
#include "refdb/print_database.h"
#include "refdb/record_set.h"
#include "refdb/reference_tables.h"
#include "refdb/row_checks.h"

namespace {

using namespace kelvara;
using Line = std::vector<std::string>;

// Splits CSV text into lines of fields; a quoted field may hold commas, quotes and line feeds.
Result<std::vector<Line>> parseCsv(const std::string& text) {
    // A small state machine: `quoted` means inside quotes, and `fieldStarted` means the field
    // already has content or an opening quote, which decides whether a quote opens quoting.
    std::vector<Line> lines;
    Line line;
    std::string field;
    bool quoted = false, fieldStarted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // A doubled quote inside quotes yields one quote, so "a""b" gives a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == ',') {
            line.push_back(std::move(field));
            field.clear();
            fieldStarted = false;
        } else if (c == '\n' || c == '\r') {
            // CRLF counts as one line end; a lone CR or LF also ends a line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            // Every line end closes a line, so a blank line becomes one empty field, which
            // loadTable skips.
            line.push_back(std::move(field));
            lines.push_back(std::move(line));
            line.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) return Failure{"a quoted field is not closed"};
    // Keeps a last line that has no line end, while a trailing line end adds no extra empty line.
    if (fieldStarted || !line.empty()) {
        line.push_back(std::move(field));
        lines.push_back(std::move(line));
    }
    return lines;
}

Result<FieldValue> valueOf(const std::string& text, ReferenceField::Kind kind) {
    const char* end = text.data() + text.size();
    // Text is kept verbatim, with spaces and an empty text allowed.
    if (kind == ReferenceField::Kind::Text) return FieldValue{text};
    if (kind == ReferenceField::Kind::Whole) {
        int64_t whole = 0;
        auto [ptr, ec] = std::from_chars(text.data(), end, whole);
        // The whole text must parse, so "12 ", "+12" and "" fail, since from_chars takes no
        // leading plus or spaces; the decimal point is always '.', whatever the locale.
        if (ec == std::errc() && ptr == end && !text.empty()) return FieldValue{whole};
    } else {
        double real = 0;
        auto [ptr, ec] = std::from_chars(text.data(), end, real);
        if (ec == std::errc() && ptr == end && !text.empty()) return FieldValue{real};
    }
    return Failure{"\"" + text + "\" is not a " +
                   (kind == ReferenceField::Kind::Whole ? "whole number" : "number")};
}

Status loadTable(const std::shared_ptr<Database>& db, ReferenceTable table, const std::string& csvPath) {
    // Binary mode hands the bytes to the parser unchanged; the parser itself handles CRLF.
    std::ifstream in(csvPath, std::ios::binary);
    if (!in) return Failure{csvPath + ": cannot be read"};
    std::stringstream content;
    content << in.rdbuf();
    auto lines = parseCsv(content.str());
    if (!lines) return Failure{csvPath + ": " + lines.error()};

    // The header must list the table's field names exactly, in the same order, because columns are
    // matched to fields by position.
    const auto& fields = tableFields(table);
    Line header;
    for (const auto& f : fields)
        header.push_back(f.name);
    if (lines.value().empty() || lines.value()[0] != header)
        return Failure{csvPath + ": the first line must name the fields of table " +
                       std::string(tableName(table))};

    if (Status made = createReferenceTable(*db, table); !made) return Failure{csvPath + ": " + made.error()};
    auto set = RecordSet::open(db, std::string(tableName(table)));
    if (!set) return Failure{csvPath + ": " + set.error()};
    for (size_t n = 1; n < lines.value().size(); ++n) {
        const Line& line = lines.value()[n];
        // n+1 counts parsed lines with the header as 1; a quoted field holding line feeds makes
        // this lag the file's physical line.
        const std::string where = csvPath + ":" + std::to_string(n + 1) + ": ";
        // A blank line parses as one empty field.
        if (line.size() == 1 && line[0].empty()) continue; // a blank line
        if (line.size() != fields.size())
            return Failure{where + std::to_string(line.size()) + " fields instead of " +
                           std::to_string(fields.size())};
        if (line[0].empty()) return Failure{where + "the name is empty"};
        // A name the project file cannot hold would be cut on saving; a number the editors
        // would refuse would be warned about at every start.
        if (auto tooLong = nameTooLong(table, line[0])) return Failure{where + *tooLong};
        std::vector<FieldValue> values;
        std::vector<double> numbers;
        for (size_t i = 0; i < fields.size(); ++i) {
            auto value = valueOf(line[i], fields[i].kind);
            if (!value) return Failure{where + fields[i].name + ": " + value.error()};
            // Only numeric fields are collected, in field order with text skipped; these are the
            // numbers valuesOutOfRange is given.
            if (const auto* whole = std::get_if<int64_t>(&value.value())) numbers.push_back(double(*whole));
            if (const auto* real = std::get_if<double>(&value.value())) numbers.push_back(*real);
            values.push_back(value.value());
        }
        // Only the first complaint is reported, and it stops the whole load.
        if (auto outOfRange = valuesOutOfRange(table, line[0], numbers); !outOfRange.empty())
            return Failure{where + outOfRange.front()};
        // Each row is added, filled field by field and written; any failure ends the load.
        set.value().addNew();
        for (size_t i = 0; i < fields.size(); ++i)
            set.value().setField(fields[i].name, values[i]);
        if (WriteResult written = set.value().update(); !written) return Failure{where + written.description};
    }
    return {};
}

// Builds the file under a temporary name and renames it over the target, so an interrupted
// build never leaves a half-made database behind.
template <class Fill> int build(const std::string& target, Fill fill) {
    const std::string temp = target + ".new";
    // Removes a leftover from an earlier failed run before the database is created under that
    // name.
    std::filesystem::remove(temp);
    Status status;
    {
        // `status` keeps the first failure, and each later step runs only while it is still good,
        // so begin and commit wrap the whole fill.
        auto db = Database::create(temp, OpenMode::Exclusive);
        if (!db) status = Failure{temp + ": " + db.error()};
        if (status) status = db.value()->begin();
        if (status) status = fill(db.value());
        if (status) status = db.value()->commit();
    } // closes the file
    if (!status) {
        std::cerr << status.error() << "\n";
        // On failure the temporary file is removed and the target is left as it was.
        std::filesystem::remove(temp);
        return 1;
    }
    std::error_code error;
    // The error_code form reports a failed rename instead of throwing.
    std::filesystem::rename(temp, target, error);
    if (error) {
        std::cerr << target << ": " << error.message() << "\n";
        return 1;
    }
    return 0;
}

int usage() {
    std::cerr << "usage: make-reference-db reference OUT.mdb ISOL.csv PROD.csv CITY.csv\n"
                 "       make-reference-db print OUT.mdb\n";
    // Usage errors return 64 and build failures return 1, so a caller can tell them apart.
    return 64;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 5 && args[0] == "reference") {
        // The three CSV files are loaded in the order Isol, Prod, City, taken from args[2] to
        // args[4]; the first failure returns at once.
        return build(args[1], [&](const std::shared_ptr<Database>& db) -> Status {
            const ReferenceTable tables[] = {ReferenceTable::Isol, ReferenceTable::Prod,
                                             ReferenceTable::City};
            for (int i = 0; i < 3; ++i)
                if (Status s = loadTable(db, tables[i], args[2 + i]); !s) return s;
            return {};
        });
    }
    if (args.size() == 2 && args[0] == "print")
        return build(args[1], [](const std::shared_ptr<Database>& db) { return createPrintTable(*db); });
    return usage();
}
