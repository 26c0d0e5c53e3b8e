#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "testutil.h"
#include "textfile.h"

TEST(TextFile, LineReaderDropsTrailingCR) {
  std::istringstream in("TAVRO\r\nBEGINPART\n\r\nlast");
  std::string line;
  std::vector<std::string> got;
  while (textfile::read_line(in, line)) got.push_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"TAVRO", "BEGINPART", "", "last"}));
}

// Text in any one-byte encoding, with the line ends and the page and
// end-of-file marks old files hold, reads as text; zero bytes and runs of
// other control bytes do not.
TEST(TextFile, WhatLooksLikeText) {
  std::string noise;
  unsigned v = 7;
  for (int i = 0; i < 300; ++i) {
    v = v * 1103515245u + 12345u;
    noise += static_cast<char>(((v >> 16) & 0xff) | 1);  // no zero byte
  }
  const struct {
    const char* name;
    std::string bytes;
    bool text;
  } cases[] = {
      {"empty", "", true},
      {"DXF pairs", "0\r\nSECTION\r\n2\r\nENTITIES\r\n", true},
      {"tabs, form feed, Ctrl-Z", "a\tb\fc\vd\x1a", true},
      {"Latin-1 and UTF-8", "Stra\xdf" "e \xc3\xa9t\xc3\xa9 \xb0", true},
      {"old Mac line ends", "0\rSECTION\r2\rENTITIES\r", true},
      {"one stray control in a hundred bytes", std::string(99, 'x') + "\x01", true},
      {"two in a hundred", std::string(98, 'x') + "\x01\x02", false},
      {"a zero byte", "TAVRO\n" + std::string(1, '\0'), false},
      {"UTF-16", std::string("T\0A\0V\0", 6), false},
      {"random bytes without zeros", noise, false},
  };
  for (const auto& c : cases) EXPECT_EQ(textfile::looks_like_text(c.bytes), c.text) << c.name;
  testutil::write_file("head.bin", std::string(70000, 'a') + std::string(1, '\0'));
  EXPECT_EQ(textfile::file_head("head.bin").size(), 65536u);
  EXPECT_TRUE(textfile::looks_like_text(textfile::file_head("head.bin")));
  EXPECT_EQ(textfile::file_head("head.bin", 70001).size(), 70001u);
  EXPECT_EQ(textfile::file_head("missing.bin"), "");
}

TEST(TextFile, ReadWholeAndLines) {
  testutil::write_file("w.txt", "a\r\nb\rc\r\n");
  bool ok = false;
  EXPECT_EQ(textfile::read_whole("w.txt", &ok), "a\nb\rc\n");
  EXPECT_TRUE(ok);
  EXPECT_EQ(textfile::read_lines("w.txt"), (std::vector<std::string>{"a", "b\rc"}));
  textfile::read_lines("missing.txt", &ok);
  EXPECT_FALSE(ok);
}

// The whole file as written, with every CR right before an LF taken out
// and every other CR kept: short and long files (CR LF pairs across the
// reader's blocks of 64 kB), none at all, and a file that is no file.
TEST(TextFile, ReadWholeTakesOutTheCrOfEveryCrLf) {
  std::string long_lf, long_crlf;
  for (int i = 0; i < 30000; ++i) {
    long_lf += std::to_string(i) + "\n";
    long_crlf += std::to_string(i) + "\r\n";
  }
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"a", "a"},
      {"\r", "\r"},
      {"\r\n", "\n"},
      {"\r\r\n\n\r", "\r\n\n\r"},
      {"a\rb\r\nc\n\r\n", "a\rb\nc\n\n"},
      {long_lf, long_lf},
      {long_crlf, long_lf},
      {long_crlf + "\r", long_lf + "\r"},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(c);
    testutil::write_file("whole.txt", cases[c].first);
    bool ok = false;
    EXPECT_TRUE(textfile::read_whole("whole.txt", &ok) == cases[c].second);
    EXPECT_TRUE(ok);
  }
  bool ok = true;
  EXPECT_EQ(textfile::read_whole("no/such/file.txt", &ok), "");
  EXPECT_FALSE(ok);
}

TEST(TextFile, WriteReplacesWholeFile) {
  ASSERT_TRUE(textfile::write_lines("out.txt", {"1", "2"}));
  EXPECT_EQ(testutil::read_file("out.txt"), "1\n2\n");
  ASSERT_TRUE(textfile::write_whole("out.txt", "x"));
  EXPECT_EQ(testutil::read_file("out.txt"), "x");
  EXPECT_FALSE(textfile::write_whole("no/such/folder/out.txt", "x"));
}

// Pieces written one after the other give the file their joined text:
// none, empty ones, small ones that fill the writer's buffer of a megabyte
// past its edge, and pieces of a megabyte and more between small ones.
TEST(TextFile, PiecesAreWrittenAsTheirJoinedText) {
  const std::string mega(1 << 20, 'm'), more((1 << 20) + 7, 'L'), almost((1 << 20) - 1, 'a');
  std::vector<std::string> small;
  for (int i = 0; i < 80000; ++i) small.push_back(std::to_string(i) + " 0.123456 7.654321 D\n");
  const std::vector<std::vector<std::string>> cases = {
      {}, {""}, {"", "x", ""}, small, {mega}, {"a", mega, "b"}, {almost, "bc"}, {"a", more, "", almost, more},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(c);
    std::vector<std::string_view> pieces(cases[c].begin(), cases[c].end());
    std::string joined;
    for (const std::string& p : cases[c]) joined += p;
    ASSERT_TRUE(textfile::write_pieces("pieces.txt", pieces));
    EXPECT_TRUE(testutil::read_file("pieces.txt") == joined);
  }
  EXPECT_FALSE(textfile::write_pieces("no/such/folder/out.txt", {"x"}));
}

namespace {
mode_t mode_of(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}
bool is_link(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
}  // namespace

// A writer killed in the middle of a save (here by the kernel when the
// file grows past the child's size limit) leaves the old file whole; its
// temporary file goes with the next write of the same file.
TEST(TextFile, KilledWriterLeavesOldFileAndNextWriteRemovesItsTemporary) {
  ASSERT_TRUE(textfile::write_whole("job.txt", "old job\n"));
  const std::string tmp = textfile::temp_path_for("job.txt");
  EXPECT_EQ(tmp, ".job.txt.tmp");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    rlimit limit{1 << 20, 1 << 20};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_DFL);
    textfile::write_whole("job.txt", std::string(8 << 20, 'x'));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not killed mid-write";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(testutil::read_file("job.txt"), "old job\n");
  EXPECT_EQ(testutil::read_file(tmp).size(), std::size_t{1} << 20);
  ASSERT_TRUE(textfile::write_whole("job.txt", "new job\n"));
  EXPECT_EQ(testutil::read_file("job.txt"), "new job\n");
  EXPECT_NE(access(tmp.c_str(), F_OK), 0) << "the interrupted write's temporary file is still there";
}

// A write that fails says the system's reason in words and leaves neither
// a changed file nor its temporary file: a folder that does not exist, and a
// disk that takes no more (a file size limit, as a full disk stops a write
// part way).  A success clears the reason.
TEST(TextFile, FailedWriteKeepsTheOldFileAndSaysTheSystemsReason) {
  EXPECT_FALSE(textfile::write_whole("no_such_folder/job.txt", "job\n"));
  EXPECT_EQ(textfile::last_write_error(), std::strerror(ENOENT));

  ASSERT_TRUE(textfile::write_whole("full.txt", "old job\n"));
  EXPECT_EQ(textfile::last_write_error(), "");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    rlimit limit{1 << 20, 1 << 20};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);
    const bool written = textfile::write_whole("full.txt", std::string(8 << 20, 'x'));
    _exit(written ? 1 : textfile::last_write_error() == std::strerror(EFBIG) ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written all the same, 2: another reason";
  EXPECT_EQ(testutil::read_file("full.txt"), "old job\n");
  EXPECT_NE(access(textfile::temp_path_for("full.txt").c_str(), F_OK), 0);
}

// The temporary file a killed write left goes when asked (the job is
// opened), and only that file.
TEST(TextFile, LeftTemporaryFileIsRemoved) {
  testutil::write_file(".left.jb.tmp", "half a job");
  testutil::write_file("left.jb", "job\n");
  textfile::remove_left_temp("left.jb");
  EXPECT_NE(access(".left.jb.tmp", F_OK), 0);
  EXPECT_EQ(testutil::read_file("left.jb"), "job\n");
}

TEST(TextFile, TemporaryFileSitsBesideTheTarget) {
  EXPECT_EQ(textfile::temp_path_for("/a/b/job.txt"), "/a/b/.job.txt.tmp");
  EXPECT_EQ(textfile::temp_path_for("sub/x"), "sub/.x.tmp");
  EXPECT_EQ(textfile::temp_path_for("/x"), "/.x.tmp");
}

// Writing through a symbolic link replaces the file it points to and keeps
// the link: relative and absolute links, a chain, and a link to a file not
// there yet.
TEST(TextFile, WriteThroughSymbolicLinkReplacesItsTarget) {
  ASSERT_EQ(mkdir("sub", 0777), 0);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  struct Case {
    const char* link;
    std::string points_to;
    const char* via;  // a second link in a chain, or nullptr
    const char* target;
  };
  const Case cases[] = {
      {"rel.txt", "sub/a.txt", nullptr, "sub/a.txt"},
      {"abs.txt", std::string(cwd) + "/sub/b.txt", nullptr, "sub/b.txt"},
      {"chain.txt", "sub/link_c", "sub/link_c", "sub/c.txt"},
      {"dangling.txt", "sub/new.txt", nullptr, "sub/new.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    if (std::string(c.target) != "sub/new.txt") testutil::write_file(c.target, "before");
    if (c.via) {
      ASSERT_EQ(symlink("c.txt", c.via), 0);
    }
    ASSERT_EQ(symlink(c.points_to.c_str(), c.link), 0);
    ASSERT_TRUE(textfile::write_whole(c.link, "after"));
    EXPECT_TRUE(is_link(c.link));
    if (c.via) {
      EXPECT_TRUE(is_link(c.via));
    }
    EXPECT_FALSE(is_link(c.target));
    EXPECT_EQ(testutil::read_file(c.target), "after");
    EXPECT_EQ(testutil::read_file(c.link), "after");
  }
}

// An existing file keeps its permission bits, the read-only ones too; a new
// file gets the usual ones (0666 less the umask).
TEST(TextFile, WriteKeepsPermissionBits) {
  for (mode_t mode : {mode_t{0640}, mode_t{0444}, mode_t{0600}, mode_t{0755}}) {
    SCOPED_TRACE(mode);
    testutil::write_file("kept.txt", "before");
    ASSERT_EQ(chmod("kept.txt", mode), 0);
    ASSERT_TRUE(textfile::write_whole("kept.txt", "after"));
    EXPECT_EQ(mode_of("kept.txt"), mode);
    EXPECT_EQ(testutil::read_file("kept.txt"), "after");
    ASSERT_EQ(chmod("kept.txt", 0644), 0);
    std::remove("kept.txt");
  }
  const mode_t mask = umask(022);
  ASSERT_TRUE(textfile::write_whole("fresh.txt", "x"));
  EXPECT_EQ(mode_of("fresh.txt"), mode_t{0644});
  umask(mask);
}
