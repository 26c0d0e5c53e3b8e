#include "preopen.h"

#include <FL/filename.H>

#include <cstring>
#include <utility>

#include "drawing.h"
#include "globals.h"
#include "jobfile.h"
#include "jobguard.h"
#include "settings.h"
#include "sheetview.h"
#include "undodata.h"

void preopen(const std::string& path, std::vector<std::string>* notes) {
  const char* ext = fl_filename_ext(path.c_str());
  if (!ext || std::strcmp(ext, ".jb") != 0) return;
  std::vector<std::string> found, left_out;
  drawing d = readfile(path, &found, &left_out);
  if (!d.loaded) return;
  jobguard::opened(path, left_out);
  gFULLFILENAME = path;
  drw = std::move(d);
  ZOOMSQ(-TABLE_inch, TABLE_w + 2, -TABLE_inch, TABLE_h + 2);
  und.clear();
  und.append(drw);
  if (notes) notes->insert(notes->end(), found.begin(), found.end());
}
