// kv_level_compiler --prototypes <folder/> [--version <1..6> | --older] <source> <output>
// Compiles the text source of a level into a level file with the game's own
// writer, after checking every name against the prototype files. Without a
// version option it writes the version the source names (6 for the game);
// the others are reader fixtures.
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/world/level/CLevelFileWriter.h"
#include "tools/level_compiler/CLevelBuilder.h"
#include "tools/level_compiler/CLevelSourceParser.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Korvath::Game::SLevelFile;
using Korvath::Prototypes::CPrototypeDatabase;

// An empty version means the level keeps the one its source names.
struct SArguments {
    std::string prototypes;
    std::optional<int> version;
    std::string source;
    std::string output;
};

// The whole text is a number of a version the writer knows.
std::optional<int> ParseVersion(std::string_view text)
{
    int version = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    // Checking end against the end of the text refuses input such as "6a", which from_chars alone
    // would accept as 6.
    if (error != std::errc{} || end != text.data() + text.size() || version < SLevelFile::FirstVersion ||
        version > SLevelFile::LatestVersion) {
        return std::nullopt;
    }
    return version;
}

// Options and files may come in any order, and the last version option wins. A word that matches
// no option, or an option with its value missing at the end, is counted as a file.
std::optional<SArguments> ParseArguments(int argc, char** argv)
{
    SArguments arguments;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--prototypes" && i + 1 < argc) {
            arguments.prototypes = argv[++i];
        } else if (argument == "--version" && i + 1 < argc) {
            const std::optional<int> version = ParseVersion(argv[++i]);
            if (!version) {
                return std::nullopt;
            }
            arguments.version = version;
        } else if (argument == "--older") {
            // Set directly rather than through ParseVersion, which accepts only FirstVersion to
            // LatestVersion.
            arguments.version = SLevelFile::OlderLayout;
        } else {
            files.push_back(argument);
        }
    }
    if (arguments.prototypes.empty() || files.size() != 2) {
        return std::nullopt;
    }
    arguments.source = files[0];
    arguments.output = files[1];
    return arguments;
}

// The result tells whether the file opened. An empty file sets the fail bit on buffer, not on in,
// so it returns true with empty text. Binary mode leaves line endings as they are, and the parser
// strips the '\r'.
bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in);
}

// Returns the exit status: 0 once the file is written, 1 for any failure. Messages go to stderr.
int Compile(const SArguments& arguments, const CPrototypeDatabase& database)
{
    std::string text;
    if (!ReadText(arguments.source, text)) {
        std::cerr << arguments.source << ": cannot be read\n";
        return 1;
    }
    LevelCompiler::SLevelSource source;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    SLevelFile level;
    // The && keeps the builder from running on a source that did not parse. The builder holds
    // references to source and database, so both must outlive the call.
    const bool built = LevelCompiler::CLevelSourceParser::Parse(arguments.source, text, source, errors) &&
                       LevelCompiler::CLevelBuilder(source, database).Build(level, errors, warnings);
    // The conversion can drop content, so the converted level goes through the game's reader again
    // before it is written.
    if (built && arguments.version) {
        level = LevelCompiler::CLevelBuilder::ForVersion(level, *arguments.version, database, warnings);
        std::string error;
        if (!LevelCompiler::CLevelBuilder::CheckWithTheGamesReader(level, database, error)) {
            errors.push_back(arguments.source + ": the game would refuse the level: " + error);
        }
    }
    // Warnings are printed even when the build failed, but they do not stop the write.
    for (const std::string& warning : warnings) {
        std::cerr << warning << "\n";
    }
    for (const std::string& error : errors) {
        std::cerr << error << "\n";
    }
    // Parser, builder and reader check share this list, so one test here keeps a refused level
    // from reaching the output path.
    if (!errors.empty()) {
        return 1;
    }
    std::string error;
    if (!Korvath::Game::CLevelFileWriter::WriteFile(arguments.output, level, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace

// Exit status 2 means a wrong command line; 1 means that loading, compiling or writing failed.
int main(int argc, char** argv)
{
    const std::optional<SArguments> arguments = ParseArguments(argc, argv);
    if (!arguments) {
        std::cerr << "usage: kv_level_compiler --prototypes <folder/> [--version <1..6> | --older] <source> <output>\n";
        return 2;
    }
    // Created only after the arguments are accepted, so the usage exit has nothing to destroy;
    // both later exits call DestroyInstance.
    CPrototypeDatabase& database = CPrototypeDatabase::CreateInstance();
    if (!database.Load(arguments->prototypes.c_str())) {
        std::cerr << arguments->prototypes << ": the prototype files do not load\n";
        CPrototypeDatabase::DestroyInstance();
        return 1;
    }
    // Kept in a local because the database must live until Compile has finished and be destroyed
    // before main returns.
    const int result = Compile(*arguments, database);
    CPrototypeDatabase::DestroyInstance();
    return result;
}
