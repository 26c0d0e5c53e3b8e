// A hash of a text, for tests and benchmarks that compare large outputs
// (jobs, programs) with figures recorded before a change.
#pragma once

#include <cstdint>
#include <string>

namespace testutil {

// FNV-1a over the bytes, started from 1469598103934665603 (the recorded
// hashes were taken with this start).
inline std::uint64_t fnv1a(const std::string& s) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
  return h;
}

}  // namespace testutil
