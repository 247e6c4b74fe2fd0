// A save killed half way leaves its temporary beside the project; the next time the project
// is met it is removed, and nothing else is: not a running save's, not a user's file.
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "project/project_file_io.h"
#include "temp_folder.h"

namespace kelvara {
namespace {

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Saves the project in a process of its own that is killed by a full disk half way.
void killedSave(const std::string& project) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore{0, 0}, full{4096, 4096};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &full);
        std::signal(SIGXFSZ, SIG_DFL);
        (void)writeFileAtomically(project, std::string(1 << 20, 'x'));
        _exit(0); // not reached: the file size limit kills the save
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
}

TEST(UnfinishedSaves, OnlyWhatAKilledSaveOfThisProjectLeftIsRemoved) {
    test::TempFolder folder;
    const std::string project = folder.file("store.kelvara");
    writeFile(project, "{}");
    killedSave(project);
    std::vector<std::string> left;
    for (const std::string& name : folder.entries())
        if (name != "store.kelvara") left.push_back(name);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].size(), std::string("store.kelvara.XXXXXX.saving").size()) << left[0];

    // What must stay, whatever its name looks like.
    writeFile(folder.file("store.kelvara.backup"), "a user's own");
    writeFile(folder.file("other.kelvara.Ab12Cd.saving"), "partial");
    writeFile(folder.file("store.kelvara.Ab1.saving"), "partial");
    writeFile(folder.file("store.kelvara.Zz99Yy.saving"), "partial");
    const int running = ::open(folder.file("store.kelvara.Zz99Yy.saving").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    ASSERT_EQ(::symlink(project.c_str(), folder.file("store.kelvara.Li12nk.saving").c_str()), 0);
    std::filesystem::create_directory(folder.file("store.kelvara.Fo12ld.saving"));
    const struct {
        const char* what;
        const char* name;
    } kept[] = {
        {"a user's own file", "store.kelvara.backup"},
        {"another project's temporary", "other.kelvara.Ab12Cd.saving"},
        {"a name of another shape", "store.kelvara.Ab1.saving"},
        {"a running save's temporary", "store.kelvara.Zz99Yy.saving"},
        {"a link", "store.kelvara.Li12nk.saving"},
        {"a folder", "store.kelvara.Fo12ld.saving"},
    };

    EXPECT_EQ(removeUnfinishedSaves(project), std::vector<std::string>{folder.file(left[0])});
    EXPECT_FALSE(std::filesystem::exists(folder.file(left[0])));
    for (const auto& k : kept)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder.file(k.name)))) << k.what;
    EXPECT_TRUE(std::filesystem::exists(project));
    EXPECT_TRUE(removeUnfinishedSaves(project).empty());
    ::close(running);

    // A whole save leaves nothing behind to remove.
    ASSERT_TRUE(writeFileAtomically(folder.file("whole.crf"), "bytes").ok());
    EXPECT_TRUE(removeUnfinishedSaves(folder.file("whole.crf")).empty());
}

} // namespace
} // namespace kelvara
