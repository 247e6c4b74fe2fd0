#pragma once
// Text bytes of project files are Windows-1252, the code page of the installations that
// wrote them. Bytes the code page leaves undefined map to the C1 control of the same
// number, so that any file reads and writes back unchanged.
#include <string>
#include <string_view>

namespace kelvara {

std::string utf8FromWindows1252(std::string_view bytes);
// Characters Windows-1252 cannot hold become "?".
std::string windows1252FromUtf8(std::string_view text);

// The text with every capital letter the code page holds in small letters: A-Z, À-Þ (not
// ×), Š, Œ, Ž and Ÿ. Two names that differ only in letter case give the same text. Every
// other character, and bytes that are not UTF-8, stay as they are.
std::string lowerCaseWindows1252(std::string_view text);

} // namespace kelvara
