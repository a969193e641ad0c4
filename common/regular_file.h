// Opening a file that must be a plain file: a FIFO, a device or a folder in its place is
// refused, and the open never waits (a FIFO without a writer would hold it for ever).
#pragma once

#include <string>

namespace orvanel {

// A descriptor of the regular file at `path`, opened with `flags` (O_RDONLY, O_WRONLY | O_CREAT
// ...) and `mode` for a new file, or -1. The caller closes it.
int OpenRegularFile(const std::string& path, int flags, unsigned mode = 0);

}  // namespace orvanel
