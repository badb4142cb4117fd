// The desktop's folders and new files that never replace one.
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads a whole file byte for byte; a file that cannot be opened reads as empty.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Points HOME and XDG_CONFIG_HOME into a temp folder named by the process id and unsets both
// folder variables, so each test starts with nothing chosen; the home folder itself is never
// created.
class UserFoldersTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("qv-userdirs-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "config");
        // Every value is saved before any is changed, and an unset variable is kept as nullopt so
        // that TearDown unsets it again rather than setting it empty.
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR", "XDG_DOCUMENTS_DIR"}) {
            const char* v = std::getenv(var);
            m_saved.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
        }
        ::setenv("HOME", (m_dir / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        ::unsetenv("XDG_PICTURES_DIR");
        ::unsetenv("XDG_DOCUMENTS_DIR");
    }
    void TearDown() override
    {
        for (const auto& [var, value] : m_saved)
            value ? (void)::setenv(var.c_str(), value->c_str(), 1) : (void)::unsetenv(var.c_str());
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// $HOME is replaced by the home folder given and an absolute path is kept. A relative path, a
// missing name, a longer name that shares the prefix, and $HOMEX all give an empty string. The
// CRLF ending on the documents line is still read.
TEST(UserDirFromConfig, ReadsTheFormatOfUserDirsDirs)
{
    const std::string text = "# written by a tool\n"
                             "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                             "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                             "XDG_DOCUMENTS_DIR=\"/srv/docs\"\r\n"
                             "XDG_MUSIC_DIR=\"Music\"\n"
                             "XDG_PICTURES_DIRX=\"$HOME/wrong\"\n";
    EXPECT_EQ(Plat::UserDirFromConfig(text, "XDG_PICTURES_DIR", "/home/ada"), "/home/ada/Bilder");
    EXPECT_EQ(Plat::UserDirFromConfig(text, "XDG_DOCUMENTS_DIR", "/home/ada"), "/srv/docs");
    EXPECT_EQ(Plat::UserDirFromConfig(text, "XDG_MUSIC_DIR", "/home/ada"), "") << "relative paths are not allowed";
    EXPECT_EQ(Plat::UserDirFromConfig(text, "XDG_VIDEOS_DIR", "/home/ada"), "");
    EXPECT_EQ(Plat::UserDirFromConfig("XDG_PICTURES_DIR=\"$HOMEX/a\"\n", "XDG_PICTURES_DIR", "/h"), "");
}

// The home folder is the fallback, user-dirs.dirs in the config folder overrides it with its
// trailing slash dropped, and the environment variable overrides both; DocumentsDir stays at home
// because the file lists only pictures.
TEST_F(UserFoldersTest, EnvironmentThenUserDirsThenHome)
{
    EXPECT_EQ(Plat::PicturesDir(), (m_dir / "home").string()) << "nothing set: the home folder";
    std::ofstream(m_dir / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures/\"\n";
    EXPECT_EQ(Plat::PicturesDir(), (m_dir / "home" / "Pictures").string());
    EXPECT_EQ(Plat::DocumentsDir(), (m_dir / "home").string());
    ::setenv("XDG_PICTURES_DIR", "/elsewhere/pics", 1);
    EXPECT_EQ(Plat::PicturesDir(), "/elsewhere/pics");
}

TEST_F(UserFoldersTest, HomeIsWrittenAsATilde)
{
    // Only a path inside the home folder, at a folder boundary, gets the tilde; a name that merely
    // starts with the home path keeps its full form.
    const std::string home = (m_dir / "home").string();
    EXPECT_EQ(Plat::HomeRelative(home + "/Pictures/a.png"), "~/Pictures/a.png");
    EXPECT_EQ(Plat::HomeRelative(home + "x/a.png"), home + "x/a.png") << "a folder beside home";
    EXPECT_EQ(Plat::HomeRelative("/srv/a.png"), "/srv/a.png");
}

TEST_F(UserFoldersTest, NewFilesAreNumberedAndNeverReplaceOne)
{
    // Neither folder exists yet, and WriteNewFile creates both.
    const std::string dir = (m_dir / "out" / "deeper").string();
    const Plat::NewFile a = Plat::WriteNewFile(dir, "Ada-2026-03-14", ".csv", "first");
    ASSERT_TRUE(a.result.ok) << a.result.error;
    EXPECT_EQ(a.path, dir + "/Ada-2026-03-14.csv");
    // The first name is taken, so -2 goes before the extension and the first file keeps its
    // content.
    const Plat::NewFile b = Plat::WriteNewFile(dir, "Ada-2026-03-14", ".csv", "second");
    ASSERT_TRUE(b.result.ok) << b.result.error;
    EXPECT_EQ(b.path, dir + "/Ada-2026-03-14-2.csv");
    EXPECT_EQ(Read(a.path), "first");
    EXPECT_EQ(Read(b.path), "second");
}

// A "folder" below a plain file can be made by nobody, root included.
TEST_F(UserFoldersTest, AFolderThatCannotBeMadeIsToldWithItsName)
{
    std::ofstream(m_dir / "plain") << "x";
    const std::string dir = (m_dir / "plain" / "pics").string();
    // The error must name the folder that could not be made, and no path is returned.
    const Plat::NewFile f = Plat::WriteNewFile(dir, "Ada", ".png", "bytes");
    EXPECT_FALSE(f.result.ok);
    EXPECT_NE(f.result.error.find(dir), std::string::npos) << f.result.error;
    EXPECT_TRUE(f.path.empty());
}

} // namespace
