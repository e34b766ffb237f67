#include "engine/audio/CAudioStreamOggVorbis.h"

#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"

#include <cstdio>

namespace Audio {

namespace {

// A damaged file could in principle report holes for ever; this many in a
// row count as a decoding error.
constexpr int MaxHolesInARow = 64;

CFileWithResolver* FileOf(void* source)
{
    return static_cast<CFileWithResolver*>(source);
}

// fread's shape: items of size bytes. The end of the file is no error for
// the decoder, which seeks afterwards, so the end state is cleared.
size_t ReadCallback(void* destination, size_t size, size_t count, void* source)
{
    CFileWithResolver* file = FileOf(source);
    if (size == 0 || count == 0) {
        return 0;
    }
    file->read(static_cast<char*>(destination), static_cast<std::streamsize>(size * count));
    const std::streamsize got = file->gcount();
    if (file->eof()) {
        file->clear();
    }
    return static_cast<size_t>(got) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int origin)
{
    CFileWithResolver* file = FileOf(source);
    file->clear();
    const std::ios::seekdir direction = origin == SEEK_CUR   ? std::ios::cur
                                        : origin == SEEK_END ? std::ios::end
                                                             : std::ios::beg;
    file->seekg(static_cast<std::streamoff>(offset), direction);
    if (file->fail()) {
        file->clear();
        return -1;
    }
    return 0;
}

int CloseCallback(void* source)
{
    FileSystem::CFileSystem::GetInstance().CloseFile(FileOf(source));
    return 0;
}

long TellCallback(void* source)
{
    return static_cast<long>(FileOf(source)->tellg());
}

} // namespace

CAudioStreamOggVorbis::~CAudioStreamOggVorbis()
{
    Close();
}

bool CAudioStreamOggVorbis::Open(const std::string& path)
{
    Close();
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* file = files.OpenFile(path.c_str(), FileSystem::OpenBinaryRead);
    if (file->fail()) {
        files.CloseFile(file);
        return false;
    }
    const ov_callbacks callbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};
    // On failure vorbisfile leaves the file to us.
    if (ov_open_callbacks(file, &m_decoder, nullptr, 0, callbacks) != 0) {
        files.CloseFile(file);
        return false;
    }
    m_file = file;
    const vorbis_info* info = ov_info(&m_decoder, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        Close();
        return false;
    }
    m_channels = info->channels;
    m_rate = static_cast<int>(info->rate);
    return true;
}

bool CAudioStreamOggVorbis::Close()
{
    if (m_file != nullptr) {
        ov_clear(&m_decoder); // closes the file through CloseCallback
        m_file = nullptr;
    }
    m_channels = 0;
    m_rate = 0;
    return true;
}

long CAudioStreamOggVorbis::ReadSome(char* buffer, int bytes)
{
    for (int hole = 0; hole < MaxHolesInARow; ++hole) {
        int bitstream = 0;
        const long result = ov_read(&m_decoder, buffer, bytes, 0, 2, 1, &bitstream);
        if (result != OV_HOLE) {
            return result;
        }
    }
    return OV_HOLE;
}

int CAudioStreamOggVorbis::Read(char* buffer, int bytes, bool loop)
{
    if (m_file == nullptr) {
        return -1;
    }
    int sum = 0;
    bool justRewound = false;
    while (sum < bytes) {
        const long result = ReadSome(buffer + sum, bytes - sum);
        if (result < 0) {
            return -1;
        }
        if (result > 0) {
            sum += static_cast<int>(result);
            justRewound = false;
            continue;
        }
        // The end: wrap once; a stream that gives nothing after the wrap is empty.
        if (!loop || justRewound || !Rewind()) {
            break;
        }
        justRewound = true;
    }
    return sum;
}

bool CAudioStreamOggVorbis::Rewind()
{
    return m_file != nullptr && ov_raw_seek(&m_decoder, 0) == 0;
}

} // namespace Audio
