#pragma once

// A write that reaches the file-size limit (RLIMIT_FSIZE) raises SIGXFSZ, which
// ends the program. Ignored, the write comes back short, as on a full disk, and
// the atomic writer keeps the old file.
namespace file_size_limit {

void failWritesInsteadOfEnding();

} // namespace file_size_limit
