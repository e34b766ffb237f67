// The fixed numbers of the save archive's bytes, shared by the archive and
// by the check that reads a whole save before anything is built from it.
#pragma once

#include <cstdint>

namespace ArchiveFormat {

inline constexpr uint32_t MagicFirst = 0xBEEFFACE;
inline constexpr uint32_t MagicSecond = 0xDEADAFFE;
inline constexpr uint32_t SaveVersion = 1;
inline constexpr uint32_t None = 0xFFFFFFFF; // -1: no object, player, tile or skill

// The tag before each value of a typed archive.
enum ETag : uint32_t {
    TagBool = 0,
    TagUnsigned = 3,
    TagFloat = 5,
    TagInt = 8,
    TagString = 10,
    TagObjectId = 11,
    TagPlayer = 12,
    TagTile = 13,
    TagTransform = 15,
    TagSkillRef = 16,
};

} // namespace ArchiveFormat
