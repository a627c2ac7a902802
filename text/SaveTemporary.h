#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvalen::text {

// The temporary file a save writes beside the file it replaces is named stem + six hex digits +
// ".tmp", the stem being "." + the file's name + ".morvalen-": hidden, and saying whose it is
// and for which file.

// The stem for the file called name in a folder whose names hold up to nameMax bytes. A name
// that leaves no room for the rest is cut at a character boundary and marked with "~" and a hash
// of the whole name, so that two long names that begin alike keep their temporaries apart.
std::string TemporaryStem(std::string_view name, std::size_t nameMax);

// stem followed by the low 24 bits of tag as six hex digits and ".tmp".
std::string TemporaryName(std::string_view stem, std::uint32_t tag);

// Whether name is a temporary with that stem.
bool IsTemporaryOf(std::string_view name, std::string_view stem);

#if !defined(_WIN32)

// The longest file name the folder takes; 255 where the file system does not say.
std::size_t NameMax(const std::string& folder);

// Creates a new file named stemPath plus a random tag, another tag where a name is taken; the
// descriptor (write only), or -1 with errno set. temporary is the name that was tried last.
int CreateTemporary(const std::string& stemPath, unsigned mode, std::string& temporary);

// Removes the temporaries with that stem that killed saves left in folder: only the user's own
// regular files, and only those older than a minute, since a save still running keeps its own
// fresh with every write.
void RemoveStaleTemporaries(const std::string& folder, std::string_view stem);

#endif

}  // namespace morvalen::text
