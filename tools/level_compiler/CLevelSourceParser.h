// Reads the text source of a level:
//   version <1..6>            picture <path>          geometry <W> <D> <E> <Y0>
//   size <columns> <rows>     legend <char> <terrain>
//   map                       (then one line of <columns> characters per row)
//   road <type> <c> <r> [<c> <r> ...]      city <name> <c> <r> [<c> <r> ...]
//   bridge <name> <c> <r> <frame>
//   unit <c> <r> <prototype> [owner=<0|1>] [facing=<0..5>] [stack=<n>] [cargo=<a>,<b>,...]
// '#' starts a comment; blank lines are skipped.
#pragma once

#include "tools/level_compiler/SLevelSource.h"

#include <string>
#include <vector>

namespace LevelCompiler {

class CLevelSourceParser {
public:
    // False with one "path:line: message" per fault found.
    [[nodiscard]] static bool Parse(const std::string& path, const std::string& text, SLevelSource& source,
                                    std::vector<std::string>& errors);
};

} // namespace LevelCompiler
