#include <filesystem>
#include <gtest/gtest.h>

#include "common/program_files.h"
#include "temp_folder.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// An installed program: bin/ for the executables, share/kelvara/ with the shipped files.
struct InstalledTree : ::testing::Test {
    TempFolder root;
    std::string bin() const { return root.file("bin") + "/"; }
    std::string share() const { return root.file("share/kelvara") + "/"; }
    std::string data() const { return root.file("home/data") + "/"; }
    void SetUp() override {
        fs::create_directories(bin());
        fs::create_directories(share());
        for (const char* name : {"kelvar.mdb", "kelvprne.mdb", "kelvprne.rpt"})
            writeBytes(share() + name, {'s', 'h', 'i', 'p', 'p', 'e', 'd'});
    }
};

TEST_F(InstalledTree, ShippedFilesAreReadFromShareKelvara) {
    EXPECT_TRUE(isInstalled(bin()));
    EXPECT_EQ(shippedFolder(bin()), share());
}

TEST_F(InstalledTree, TheBuildTreeKeepsEverythingBesideTheProgram) {
    writeBytes(bin() + "kelvprne.rpt", {'b'}); // the build puts the template beside the program
    EXPECT_FALSE(isInstalled(bin()));
    EXPECT_EQ(shippedFolder(bin()), bin());
    EXPECT_EQ(shippedFolder("/opt/nowhere/"), "/opt/nowhere/");
}

TEST_F(InstalledTree, FirstStartCopiesADatabaseOnceAndTheUserMayChangeIt) {
    // The shipped folder is read-only, as under /usr/share.
    for (const auto& entry : fs::directory_iterator(share()))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(share(), fs::perms::owner_read | fs::perms::owner_exec);

    ASSERT_TRUE(provideUserCopy(share(), data(), "kelvar.mdb").ok());
    EXPECT_EQ(readBytes(data() + "kelvar.mdb"), readBytes(share() + "kelvar.mdb"));
    EXPECT_NE(fs::status(data() + "kelvar.mdb").permissions() & fs::perms::owner_write, fs::perms::none);

    writeBytes(data() + "kelvar.mdb", {'m', 'i', 'n', 'e'}); // the user's edits
    ASSERT_TRUE(provideUserCopy(share(), data(), "kelvar.mdb").ok());
    EXPECT_EQ(readBytes(data() + "kelvar.mdb"), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));

    fs::permissions(share(), fs::perms::owner_all);
    std::vector<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(share()))
        shipped.push_back(entry.path().filename().string());
    std::sort(shipped.begin(), shipped.end());
    EXPECT_EQ(shipped, (std::vector<std::string>{"kelvar.mdb", "kelvprne.mdb", "kelvprne.rpt"}));
    EXPECT_EQ(readBytes(share() + "kelvar.mdb"), (std::vector<uint8_t>{'s', 'h', 'i', 'p', 'p', 'e', 'd'}));
}

TEST_F(InstalledTree, AFileThatIsNotShippedIsLeftToWhoOpensIt) {
    ASSERT_TRUE(provideUserCopy(share(), data(), "my climate.db").ok());
    EXPECT_FALSE(fs::exists(data() + "my climate.db"));
}

TEST_F(InstalledTree, ACopyThatCannotBeMadeNamesThePathAndTheCause) {
    writeBytes(root.file("home"), {'x'}); // a file where the data folder's parent should be
    const Status copied = provideUserCopy(share(), data(), "kelvar.mdb");
    ASSERT_FALSE(copied.ok());
    EXPECT_NE(copied.error().find(root.file("home/data")), std::string::npos) << copied.error();
    EXPECT_NE(copied.error().find("Not a directory"), std::string::npos) << copied.error();
}

} // namespace
} // namespace kelvara

namespace kelvara {
namespace {

TEST(UserDataFolder, FollowsTheDesktopsDataHome) {
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string keptData = oldData ? oldData : "";
    setenv("HOME", "/home/ann", 1);
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(userDataFolder(), "/home/ann/.local/share/kelvara/");
    setenv("XDG_DATA_HOME", "/data/ann", 1);
    EXPECT_EQ(userDataFolder(), "/data/ann/kelvara/");
    setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored, as the desktop does
    EXPECT_EQ(userDataFolder(), "/home/ann/.local/share/kelvara/");
    setenv("HOME", oldHome.c_str(), 1);
    if (oldData)
        setenv("XDG_DATA_HOME", keptData.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace kelvara
