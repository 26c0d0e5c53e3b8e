// A conversion watched through its progress callback: the steps it reports,
// the same job as without a watch, and a stop at any point (also in the
// middle of ordering the holes of a large hatch) that writes no job file and
// leaves an existing one as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convertjob.h"
#include "hatch_drawing.h"
#include "dxfreader.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"
#include "textfile.h"

namespace {

std::string hatch(int n) { return dxfdrawings::hatch(n, 60); }

const char* const kStopped = "The conversion was stopped: no job file was written.";

struct Watched {
  std::vector<std::string> steps;  // the steps told, each once in a row
  int asked = 0;                   // calls in all
  int stop_at = 0;                 // the call that says stop, 0 none
  ProgressFn fn() {
    return [this](const std::string& step, double done) {
      EXPECT_GE(done, 0.0);
      EXPECT_LT(done, 1.0);
      if (steps.empty() || steps.back() != step) steps.push_back(step);
      return ++asked == stop_at;
    };
  }
};

ConvertResult convert(const std::string& file, const ProgressFn& progress) {
  DXF reader;
  return convert_dxf(reader, file, "1", [](const std::string&) { return true; }, "", progress);
}

}  // namespace

TEST(ConvertWatch, StepsInOrderAndTheSameJob) {
  TABLE_im = 1;
  setoptions2();
  textfile::write_whole("h.dxf", hatch(12));
  ASSERT_TRUE(convert("h.dxf", nullptr).ok);
  const std::string unwatched = textfile::read_whole("h.jb");
  Watched w;
  const ConvertResult r = convert("h.dxf", w.fn());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(textfile::read_whole("h.jb"), unwatched);
  const std::vector<std::string> want = {"Reading the drawing", "Joining the lines into contours",
                                         "Finding the parts and their holes", "Ordering the cuts",
                                         "Writing the job file"};
  EXPECT_EQ(w.steps, want);

  // The SVG conversion reports the same steps but the joining.
  textfile::write_whole("s.svg",
                        "<svg xmlns='http://www.w3.org/2000/svg' width='100mm' height='100mm' viewBox='0 0 100 100'>"
                        "<rect x='10' y='10' width='50' height='40'/></svg>");
  Watched sw;
  ASSERT_TRUE(convert_svg("s.svg", 48, 1, nullptr, "", sw.fn()).ok);
  EXPECT_EQ(sw.steps, (std::vector<std::string>{want[0], want[2], want[3], want[4]}));
}

TEST(ConvertWatch, StoppedAtAnyStepWritesNoJob) {
  // Stopped before each step in turn: no job file, or the one there left
  // as it was, and a result that says so.
  TABLE_im = 1;
  setoptions2();
  textfile::write_whole("h.dxf", hatch(12));
  for (int stop_at = 1; stop_at <= 5; ++stop_at) {
    for (bool existed : {false, true}) {
      std::remove("h.jb");
      if (existed) textfile::write_whole("h.jb", "TAVRO\nOLD\n");
      Watched w;
      w.stop_at = stop_at;
      const ConvertResult r = convert("h.dxf", w.fn());
      EXPECT_FALSE(r.ok);
      EXPECT_TRUE(r.stopped);
      EXPECT_EQ(w.asked, stop_at) << "asked again after the stop";
      EXPECT_EQ(r.message, existed ? std::string(kStopped) + " The job file h.jb is left as it was." : kStopped);
      if (existed) {
        EXPECT_EQ(textfile::read_whole("h.jb"), "TAVRO\nOLD\n") << stop_at;
      } else {
        EXPECT_FALSE(platform::file_exists("h.jb")) << stop_at;
      }
    }
  }
  textfile::write_whole("s.svg",
                        "<svg xmlns='http://www.w3.org/2000/svg' width='100mm' height='100mm' viewBox='0 0 100 100'>"
                        "<rect x='10' y='10' width='50' height='40'/></svg>");
  for (int stop_at = 1; stop_at <= 4; ++stop_at) {
    std::remove("s.jb");
    Watched w;
    w.stop_at = stop_at;
    const ConvertResult r = convert_svg("s.svg", 48, 1, nullptr, "", w.fn());
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.message, kStopped);
    EXPECT_FALSE(platform::file_exists("s.jb")) << stop_at;
  }
}

TEST(ConvertWatch, StoppedWhileTheHolesOfALargeHatchAreOrdered) {
  // 3,200 lines: the solver keeps no tables and asks between the rows of
  // its improvement.  Stopped at the third question of the ordering step
  // (the first two come before the step and before the part): no job.
  TABLE_im = 1;
  setoptions2();
  textfile::write_whole("big.dxf", hatch(3200));
  textfile::write_whole("big.jb", "TAVRO\nOLD\n");
  int asked_in_order = 0;
  const ConvertResult r = convert("big.dxf", [&](const std::string& step, double) {
    return step == "Ordering the cuts" && ++asked_in_order == 3;
  });
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(asked_in_order, 3);
  EXPECT_EQ(textfile::read_whole("big.jb"), "TAVRO\nOLD\n");
}
