/*
 * Checks how SaveProject and LoadProject treat a Document's record, file name, modified flag and
 * title. Both calls return nothing on success and a message on failure. A file that is missing or
 * of the wrong size resets the document to an untitled default project. A failed save keeps the
 * record and the flag but renames the document "Untitled", and must leave an existing file and its
 * folder as they were. A rewrite keeps the file's permission bits.
 */
#include "project/document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

#include "full_project.h"
#include "project/crf_format.h"
#include "temp_folder.h"

namespace kelvara {
namespace {

using test::readBytes;
using test::TempFolder;

// Substring match, so a test can look for the system's text for an errno value without fixing the
// rest of the message.
bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// An edited project whose file is about to be written.
Document editedProject(const std::string& path) {
    // Starts from the full test project so later comparisons can tell the record came through
    // untouched; the set flag shows whether a save clears it.
    Document d;
    d.record = test::fullProject();
    d.currentFileName = path;
    d.projectModified = true;
    return d;
}

// The shared checks for a save that must fail: the message names the given cause, and the name and
// title fall back to "Untitled", while the record and the set flag stay, so the edits are still in
// memory for another try.
void expectFailedWriteKeepsInput(Document& d, const char* description) {
    const std::optional<std::string> error = SaveProject(d);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(contains(*error, description)) << *error;
    EXPECT_EQ(d.currentFileName, "Untitled");
    EXPECT_EQ(titleText(d), "Kelvara 5.0e - Untitled");
    EXPECT_EQ(d.record, test::fullProject());
    EXPECT_TRUE(d.projectModified);
}

// A default Document has no file to read, yet LoadProject reports no error and replaces the record
// it held with the defaults.
TEST(Document, UntitledProjectHasDefaultsAndTitle) {
    Document d;
    d.record = test::fullProject();
    EXPECT_FALSE(LoadProject(d));
    EXPECT_EQ(d.record, defaultProjectRecord());
    EXPECT_EQ(titleText(d), "Kelvara 5.0e - Untitled");
}

// The file name holds a space, and the title shows the whole path rather than the bare name.
TEST(Document, SaveAndLoadUnderTheFullPath) {
    TempFolder folder;
    const std::string path = folder.file("store 1.crf");
    Document d = editedProject(path);
    EXPECT_FALSE(SaveProject(d));
    EXPECT_FALSE(d.projectModified);
    EXPECT_EQ(titleText(d), "Kelvara 5.0e - " + path);
    // A project file has a fixed length, so the byte count confirms a whole record was written.
    EXPECT_EQ(readBytes(path).size(), kProjectFileSize);

    Document opened;
    opened.currentFileName = path;
    EXPECT_FALSE(LoadProject(opened));
    EXPECT_EQ(opened.record, test::fullProject());
    EXPECT_EQ(titleText(opened), "Kelvara 5.0e - " + path);
}

// With no file name a save reports no error, keeps the flag set and creates nothing in the folder.
TEST(Document, SavingUntitledWritesNothing) {
    TempFolder folder;
    Document d;
    d.projectModified = true;
    EXPECT_FALSE(SaveProject(d));
    EXPECT_TRUE(d.projectModified);
    EXPECT_TRUE(folder.entries().empty());
}

// After a failed read neither the old record nor the name of the missing file is kept.
TEST(Document, MissingFileFallsBackToANewUntitledProject) {
    TempFolder folder;
    Document d;
    d.record = test::fullProject();
    d.currentFileName = folder.file("gone.crf");
    const std::optional<std::string> error = LoadProject(d);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(contains(*error, std::strerror(ENOENT))) << *error;
    EXPECT_EQ(d.currentFileName, "Untitled");
    EXPECT_EQ(d.record, defaultProjectRecord());
    EXPECT_EQ(titleText(d), "Kelvara 5.0e - Untitled");
}

TEST(Document, ShortFileFallsBackToANewUntitledProject) {
    TempFolder folder;
    const std::string path = folder.file("half.crf");
    // 600 zero bytes are too short; the message gives the path, the size found and the size
    // expected.
    test::writeBytes(path, std::vector<uint8_t>(600, 0));
    Document d;
    d.currentFileName = path;
    const std::optional<std::string> error = LoadProject(d);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, path + " is not a Kelvara project file: 600 bytes instead of 1266");
    EXPECT_EQ(d.currentFileName, "Untitled");
    EXPECT_EQ(d.record, defaultProjectRecord());
}

TEST(Document, MissingFolderKeepsTheInput) {
    TempFolder folder;
    // The text file lets the second case put a regular file where a folder belongs, which the
    // system reports as ENOTDIR.
    test::writeBytes(folder.file("notes.txt"), {'x'});
    const std::pair<const char*, int> cases[] = {{"no such folder/store.crf", ENOENT},
                                                 {"notes.txt/store.crf", ENOTDIR}};
    for (const auto& [name, error] : cases) {
        SCOPED_TRACE(name);
        Document d = editedProject(folder.file(name));
        expectFailedWriteKeepsInput(d, std::strerror(error));
    }
}

TEST(Document, UnwritableFolderKeepsTheInput) {
    // The superuser ignores permission bits, so the save would succeed and the check would fail
    // for the wrong reason.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "locked");
    // Read and search rights without write: the folder can be entered, but no file can be created
    // in it.
    std::filesystem::permissions(folder.path() / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Document d = editedProject(folder.file("locked/store.crf"));
    expectFailedWriteKeepsInput(d, std::strerror(EACCES));
    std::filesystem::permissions(folder.path() / "locked", std::filesystem::perms::owner_all);
}

TEST(Document, WriteProtectedFileStaysUntouched) {
    TempFolder folder;
    const std::string path = folder.file("archive.crf");
    Document original;
    original.currentFileName = path;
    // A default document is written first, giving an existing file with known bytes to protect.
    ASSERT_FALSE(SaveProject(original));
    const std::vector<uint8_t> before = readBytes(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);

    Document d = editedProject(path);
    expectFailedWriteKeepsInput(d, std::strerror(EACCES));
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"archive.crf"}); // no temporary file left behind
}

TEST(Document, RewriteKeepsThePermissionsOfTheFile) {
    TempFolder folder;
    const std::string path = folder.file("shared.crf");
    Document d = editedProject(path);
    ASSERT_FALSE(SaveProject(d));
    const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read | std::filesystem::perms::group_write;
    std::filesystem::permissions(path, mode);
    // Marked as edited again, as after a user's change, so the second call rewrites an existing
    // file whose mode it must carry over.
    d.projectModified = true;
    ASSERT_FALSE(SaveProject(d));
    EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
}

} // namespace
} // namespace kelvara
