// Where files made from the user's files may go: the user's own folders,
// never the installed system's, for root too.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "globals.h"
#include "platform.h"
#include "testutil.h"
#include "userfolder.h"

namespace {

// A folder in the test's working folder with the given permissions.
std::string folder(const std::string& name, mode_t mode) {
  EXPECT_TRUE(platform::make_dirs(name));
  EXPECT_EQ(chmod(name.c_str(), mode), 0);
  return platform::current_dir() + "/" + name;
}

class UserFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    gcurfolder = platform::current_dir();
    const char* h = std::getenv("HOME");
    home = h ? h : "";
  }
  void TearDown() override {
    // Folders left read-only would stop the working folder's removal.
    for (const char* f : {"readonly", "work_ro", "home_ro"}) chmod(f, 0755);
    gcurfolder.clear();
    setenv("HOME", home.c_str(), 1);
  }
  std::string home;
};

}  // namespace

TEST_F(UserFolder, SystemTreesWhateverTheSpelling) {
  struct Case {
    const char* folder;
    bool system;
  } cases[] = {
      {"/", true},        {"/usr", true},          {"/usr/share", true}, {"/usr/share/", true},
      {"/usr/local/share", true}, {"/opt", true},   {"/etc", true},       {"/var/lib/dpkg", true},
      {"/usr/share/librecad/library/misc", true},   {"/usrx/a", false},   {"/tmp", false},
      {"/home/someone/drawings", false},            {"/var/tmp", false},
      // The services' data, logs, mail and web pages.
      {"/var", true}, {"/var/log", true}, {"/var/spool/cron", true}, {"/var/mail", true}, {"/var/www/html", true},
      {"/srv", true}, {"/srv/ftp", true}, {"/varx", false}, {"/var/tmp/jobs", false},
  };
  for (const Case& c : cases) EXPECT_EQ(userfolder::is_system(c.folder), c.system) << c.folder;
  // A link into the system's trees is the system's folder.
  ASSERT_EQ(symlink("/usr/share", "share_link"), 0);
  EXPECT_TRUE(userfolder::is_system("share_link"));
  EXPECT_FALSE(userfolder::is_users("share_link"));
  EXPECT_FALSE(userfolder::is_system(platform::current_dir()));
}

// A home folder under /var or /srv stays the user's own.
TEST_F(UserFolder, HomeInsideASystemTreeIsTheUsers) {
  const char* before = std::getenv("HOME");
  const std::string keep = before ? before : "";
  setenv("HOME", "/srv/home/newcomer", 1);
  EXPECT_FALSE(userfolder::is_system("/srv/home/newcomer"));
  EXPECT_FALSE(userfolder::is_system("/srv/home/newcomer/jobs"));
  EXPECT_TRUE(userfolder::is_system("/srv/home/other"));
  EXPECT_TRUE(userfolder::is_system("/srv/home"));
  if (before)
    setenv("HOME", keep.c_str(), 1);
  else
    unsetenv("HOME");
}

TEST_F(UserFolder, OwnWritableFoldersOnly) {
  // Root may write into /usr/share, but it is never the user's.
  const bool root = geteuid() == 0;
  EXPECT_FALSE(userfolder::is_users("/usr/share"));
  EXPECT_FALSE(userfolder::may_write("/usr/share"));
  EXPECT_NE(userfolder::why_not_users("/usr/share").find("belongs to the installed system"), std::string::npos);

  const std::string own = folder("own", 0755);
  EXPECT_TRUE(userfolder::is_users(own));
  EXPECT_TRUE(userfolder::may_write(own));
  EXPECT_EQ(userfolder::why_not_users(own), "");

  // Read-only, also for root (who could write it anyway).
  const std::string ro = folder("readonly", 0555);
  EXPECT_FALSE(userfolder::is_users(ro));
  EXPECT_FALSE(userfolder::may_write(ro));
  EXPECT_EQ(userfolder::why_not_users(ro), "The folder " + ro + " cannot be written.");

  EXPECT_FALSE(userfolder::is_users("missing"));
  EXPECT_EQ(userfolder::why_not_users("missing"), "The folder missing does not exist.");

  // Another user's folder: not the user's own, though root may pick it.
  if (root) {
    const std::string other = folder("other", 0777);
    ASSERT_EQ(chown(other.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(userfolder::is_users(other));
    EXPECT_TRUE(userfolder::may_write(other));
    EXPECT_EQ(userfolder::why_not_users(other), "The folder " + other + " belongs to another user.");
  } else {
    EXPECT_FALSE(userfolder::is_users("/"));
    EXPECT_FALSE(userfolder::may_write("/etc"));
  }
}

TEST_F(UserFolder, FilesFromASourceGoBesideItOrToTheWorkingFolder) {
  EXPECT_EQ(userfolder::folder_of("a/b.dxf"), "a");
  EXPECT_EQ(userfolder::folder_of("/b.dxf"), "/");
  EXPECT_EQ(userfolder::folder_of("b.dxf"), ".");

  const std::string own = folder("own", 0755);
  const std::string ro = folder("readonly", 0555);
  EXPECT_EQ(userfolder::for_file_from(own + "/plate.dxf"), own);
  EXPECT_EQ(userfolder::for_file_from(ro + "/plate.dxf"), gcurfolder);
  EXPECT_EQ(userfolder::for_file_from("/usr/share/librecad/library/misc/screw.dxf"), gcurfolder);
  EXPECT_EQ(userfolder::called(gcurfolder), "the working folder");

  // The working folder not the user's either: the home folder; none: "".
  gcurfolder = folder("work_ro", 0555);
  const std::string h = folder("home", 0755);
  setenv("HOME", h.c_str(), 1);
  EXPECT_EQ(userfolder::for_file_from(ro + "/plate.dxf"), h);
  EXPECT_EQ(userfolder::called(h), "your home folder");
  setenv("HOME", folder("home_ro", 0555).c_str(), 1);
  EXPECT_EQ(userfolder::for_file_from(ro + "/plate.dxf"), "");
  // The gcode of a job in a folder of the user's stays beside it.
  EXPECT_EQ(userfolder::for_file_from(own + "/job.jb"), own);
}
