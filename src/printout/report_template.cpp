#include "report_template.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/program_files.h"
#include "refdb/print_database.h"

namespace kelvara {

namespace {

constexpr std::string_view kHeaderMark = "<!-- page header -->";
constexpr std::string_view kFooterMark = "<!-- page footer -->";
constexpr std::string_view kBodyMark = "<!-- body -->";

const std::vector<std::string>& pageNames() {
    static const std::vector<std::string> names{"program", "file",       "date", "page",
                                                "pages",   "letterhead", "logo", "engineer"};
    return names;
}

bool known(const std::string& name, bool inBody) {
    const auto& fields = printFieldNames();
    if (std::find(fields.begin(), fields.end(), name) != fields.end()) return inBody;
    if (name == "chart" || name == "project data" || name == "calculation sheet" || name == "plant" ||
        name == "footnotes" || name == "footnote mark")
        return inBody;
    if (name == "page" || name == "pages") return !inBody;
    return std::find(pageNames().begin(), pageNames().end(), name) != pageNames().end();
}

// Every placeholder of a part must be one the report can fill there.
Status checkPlaceholders(const std::string& html, bool inBody, const std::string& part,
                         const std::string& path) {
    for (size_t at = html.find("{{"); at != std::string::npos; at = html.find("{{", at + 2)) {
        const size_t end = html.find("}}", at + 2);
        if (end == std::string::npos)
            return Failure{"The report template " + path +
                           " has a placeholder without its closing }} in the " + part + "."};
        const std::string name = html.substr(at + 2, end - at - 2);
        if (!known(name, inBody))
            return Failure{"The report template " + path + " uses {{" + name + "}}, which the " + part +
                           " of a report does not have."};
    }
    return {};
}

} // namespace

Result<ReportTemplate> parseReportTemplate(const std::string& text, const std::string& path) {
    const size_t header = text.find(kHeaderMark);
    const size_t footer = text.find(kFooterMark);
    const size_t body = text.find(kBodyMark);
    if (header == std::string::npos || footer == std::string::npos || body == std::string::npos ||
        !(header < footer && footer < body))
        return Failure{"The report template " + path + " is not a report template: it lacks the lines " +
                       std::string(kHeaderMark) + ", " + std::string(kFooterMark) + " and " +
                       std::string(kBodyMark) + ", in this order."};
    ReportTemplate parts;
    parts.header = text.substr(header + kHeaderMark.size(), footer - header - kHeaderMark.size());
    parts.footer = text.substr(footer + kFooterMark.size(), body - footer - kFooterMark.size());
    parts.body = text.substr(body + kBodyMark.size());
    for (auto [html, inBody, part] :
         {std::tuple{&parts.header, false, "page header"}, std::tuple{&parts.footer, false, "page footer"},
          std::tuple{&parts.body, true, "body"}})
        if (Status s = checkPlaceholders(*html, inBody, part, path); !s) return Failure{s.error()};
    return parts;
}

Result<ReportTemplate> loadReportTemplate(const std::string& path) {
    if (auto odd = notARegularFile(path, "a report template"); odd && !std::filesystem::is_directory(path))
        return Failure{*odd + "."};
    std::ifstream in(path, std::ios::binary);
    if (in && std::filesystem::is_directory(path)) errno = EISDIR, in.setstate(std::ios::failbit);
    if (!in) return Failure{"The report template " + path + " cannot be read: " + std::strerror(errno) + "."};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return Failure{"The report template " + path + " cannot be read: " + std::strerror(errno) + "."};
    return parseReportTemplate(text.str(), path);
}

std::string fillPlaceholders(const std::string& html, const std::map<std::string, std::string>& values) {
    std::string out;
    size_t from = 0;
    for (size_t at = html.find("{{"); at != std::string::npos; at = html.find("{{", from)) {
        const size_t end = html.find("}}", at + 2);
        if (end == std::string::npos) break;
        out.append(html, from, at - from);
        auto value = values.find(html.substr(at + 2, end - at - 2));
        if (value != values.end())
            out += value->second;
        else
            out.append(html, at, end + 2 - at);
        from = end + 2;
    }
    out.append(html, from);
    return out;
}

} // namespace kelvara
