// Start-up state shared by the whole program.
#pragma once
#include <string>

extern std::string gcurfolder;        // working folder, recorded at start
extern std::string gFOLDER;           // folder of the current job
extern std::string gFULLFILENAME;     // path of the current job
extern std::string g_param_filename;  // cutting-parameter file for the G-code window
extern std::string ssss;              // text of the text window
extern std::string clip_board, imagefilename, gsx, gsy;  // part designer's
extern bool zoomchanged;                                  // part designer's

// Name of the default job folder below the working folder and of the
// default job file in it.
constexpr const char* DEFAULT_JOB_FOLDER = "vedova";
constexpr const char* DEFAULT_JOB_NAME = "noname.jb";

// True when `folder` is a working folder, made from the shipped data: it
// holds the language folder "lang".  The program adds its own files and
// folders only to a working folder, never to any other folder it is
// started in.
bool is_working_folder(const std::string& folder);

// Sets gFOLDER and gFULLFILENAME to the default job folder below the working
// folder and its "noname.jb", creating the folder when it is missing in a
// working folder, so that saving there works.
void set_default_job_path();
