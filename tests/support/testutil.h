// Small helpers for tests: files in the working folder and the shipped data.
#pragma once
#include <string>

namespace testutil {

std::string make_temp_dir(const std::string& prefix);
void remove_tree(const std::string& path);
void write_file(const std::string& path, const std::string& content);
// `n` pseudo-random bytes of a seeded linear congruential sequence (zero
// bytes, control bytes and carriage returns among them), the same for the
// same seed: a file that is no text.
std::string random_bytes(unsigned seed, int n);
std::string read_file(const std::string& path);
// Copies the shipped default data folder into `dest` (default: the working folder).
void copy_shipped_data(const std::string& dest = ".");
// Runs a shell command line built by the test itself; returns its exit status.
int shell(const std::string& cmd);

}  // namespace testutil
