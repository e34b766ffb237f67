/*
 * Opens a prototype file through the CFileSystem singleton, turns it into a parsed document or a
 * text buffer, and gives the stream back before returning. Both paths first set the file on
 * CLoadErrors, so that an error added on failure is charged to it, and both test fail() on the
 * opened stream before reading.
 */
#include "game/prototypes/CPrototypeFile.h"

#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CLoadErrors.h"

namespace Korvath::Prototypes {

namespace {
constexpr int BinaryRead = 1;
} // namespace

bool CPrototypeFile::ReadDocument(const std::string& path, CXmlDocument& document, CLoadErrors& errors)
{
    errors.SetFile(path);
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* stream = files.OpenFile(path.c_str(), BinaryRead);
    const bool opened = !stream->fail();
    // The short circuit keeps the parser off a stream that failed to open, so parsed is false in
    // both failure cases and opened tells them apart below.
    const bool parsed = opened && document.ParseStream(*stream);
    files.CloseFile(stream);
    if (!opened) {
        errors.AddFileError("cannot be opened");
    } else if (!parsed) {
        errors.AddFileError("is not a well-formed XML file");
    }
    return parsed;
}

std::unique_ptr<char[]> CPrototypeFile::ReadText(const std::string& path, CLoadErrors& errors)
{
    errors.SetFile(path);
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* stream = files.OpenFile(path.c_str(), BinaryRead);
    std::unique_ptr<char[]> text;
    if (stream->fail()) {
        errors.AddFileError("cannot be opened");
    } else {
        std::streampos size = 0;
        text = FileSystem::ReadWholeStream(*stream, size, true);
    }
    files.CloseFile(stream);
    return text;
}

} // namespace Korvath::Prototypes
