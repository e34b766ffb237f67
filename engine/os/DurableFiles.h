// Flushing written files and folder entries to the disk, so that a file
// renamed into place survives a crash or a power cut with its contents.
#pragma once

#include <string>

namespace Os {

// Waits until the file's bytes are on the disk. False when it cannot be
// opened or flushed.
bool SyncFile(const std::string& path);
// The same for a folder's entries (a rename is durable once its folder is
// flushed).
bool SyncFolder(const std::string& folder);

} // namespace Os
