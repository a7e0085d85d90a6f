// Buffered multimedia files for reading: a disk file read through an I/O buffer of our own, or a
// caller's memory block that is itself the buffer; RIFF chunks are found by walking their headers.
#include "platform/winmm/winmm.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

// Gives positioned reads over a disk file or a memory block through one buffer state, and walks
// RIFF chunks on top of that. mmioOpenA builds the handle; from then on the position exists only
// as lBufOffset plus the distance from pchBuffer to pchNext, so reads, seeks and direct buffer
// access all move the same pointer. A disk file reloads its buffer when it runs out, while a
// memory file starts with its whole block buffered and never reloads. mmioDescend and mmioAscend
// are built from mmioRead and mmioSeek. A handle must not be used after mmioClose.
struct HMMIO__ {
    std::FILE *file = nullptr; // null for a memory file
    LONG fileSize = 0;
    std::vector<char> ioBuffer; // the I/O buffer of a disk file
    // pchBuffer..pchEndRead holds the file bytes from offset lBufOffset on; pchNext is the position.
    MMIOINFO info{};
};

namespace {

constexpr LONG kDiskBufferSize = 8192;

LONG Position(const HMMIO__ *file)
{
    return file->info.lBufOffset + static_cast<LONG>(file->info.pchNext - file->info.pchBuffer);
}

// Reloads a disk file's buffer from `position`; false on a read error.
bool FillBuffer(HMMIO__ *file, LONG position)
{
    MMIOINFO &info = file->info;
    // The window is moved and emptied before any I/O, so a failed seek leaves an empty buffer that
    // still stands for `position`.
    info.lBufOffset = position;
    info.pchNext = info.pchBuffer;
    info.pchEndRead = info.pchBuffer;
    if (std::fseek(file->file, position, SEEK_SET) != 0)
        return false;
    const size_t got = std::fread(info.pchBuffer, 1, static_cast<size_t>(info.cchBuffer), file->file);
    info.pchEndRead = info.pchBuffer + got;
    return !std::ferror(file->file);
}

// Moves to `position` (0..fileSize); a disk file keeps its buffer when the position lies inside it.
void MoveTo(HMMIO__ *file, LONG position)
{
    MMIOINFO &info = file->info;
    const LONG buffered = static_cast<LONG>(info.pchEndRead - info.pchBuffer);
    // The end of the buffered bytes counts as inside: with 8192 bytes held from offset 0, position
    // 8192 just moves pchNext to pchEndRead, and the next read refills from there. A memory file
    // takes this branch for any position in range.
    if (position >= info.lBufOffset && position <= info.lBufOffset + buffered) {
        info.pchNext = info.pchBuffer + (position - info.lBufOffset);
        return;
    }
    // No I/O happens here: the buffer is left empty at the new offset and the next mmioRead or
    // mmioAdvance fills it.
    info.lBufOffset = position;
    info.pchNext = info.pchBuffer;
    info.pchEndRead = info.pchBuffer;
}

// The end pointer is accepted too, because a caller that has used up the buffer hands back pchNext
// equal to pchEndRead.
bool InsideBuffer(const MMIOINFO &state, const HPSTR pointer)
{
    return pointer >= state.pchBuffer && pointer <= state.pchEndRead;
}

HMMIO FailOpen(LPMMIOINFO info, UINT error)
{
    if (info)
        info->wErrorRet = error;
    return nullptr;
}

HMMIO OpenDiskFile(LPSTR fileName, LPMMIOINFO info)
{
    if (!fileName)
        return FailOpen(info, MMIOERR_FILENOTFOUND);
    std::FILE *stream = std::fopen(fileName, "rb");
    if (!stream)
        return FailOpen(info, MMIOERR_FILENOTFOUND);
    struct stat status;
    // On POSIX systems fopen can succeed on a directory, so anything but a regular file is
    // refused; fileSize and the seeks depend on a known length.
    if (fstat(fileno(stream), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > LONG_MAX) {
        std::fclose(stream);
        return FailOpen(info, MMIOERR_CANNOTOPEN);
    }
    HMMIO file = new (std::nothrow) HMMIO__;
    if (!file) {
        std::fclose(stream);
        return FailOpen(info, MMIOERR_OUTOFMEMORY);
    }
    file->file = stream;
    file->fileSize = static_cast<LONG>(status.st_size);
    file->ioBuffer.resize(kDiskBufferSize);
    file->info.cchBuffer = kDiskBufferSize;
    file->info.pchBuffer = file->ioBuffer.data();
    file->info.pchNext = file->info.pchBuffer;
    // Nothing is read at opening: the empty buffer makes the first mmioRead load it.
    file->info.pchEndRead = file->info.pchBuffer;
    return file;
}

// The block is borrowed, not copied: it must outlive the handle, and mmioClose does not free it.
// lBufOffset stays 0, so a position is simply a distance into the block.
HMMIO OpenMemoryFile(LPMMIOINFO info)
{
    if (!info->pchBuffer || info->cchBuffer <= 0)
        return FailOpen(info, MMIOERR_CANNOTOPEN);
    HMMIO file = new (std::nothrow) HMMIO__;
    if (!file)
        return FailOpen(info, MMIOERR_OUTOFMEMORY);
    file->fileSize = info->cchBuffer;
    file->info.fccIOProc = FOURCC_MEM;
    file->info.cchBuffer = info->cchBuffer;
    file->info.pchBuffer = info->pchBuffer;
    file->info.pchNext = info->pchBuffer;
    file->info.pchEndRead = info->pchBuffer + info->cchBuffer;
    return file;
}

} // namespace

HMMIO mmioOpenA(LPSTR fileName, LPMMIOINFO info, DWORD flags)
{
    // MMIO_READ is 0, so MMIO_ALLOCBUF is the one bit that passes; it changes nothing further, as
    // a disk file gets its buffer either way.
    if ((flags & ~static_cast<DWORD>(MMIO_ALLOCBUF | MMIO_READ)) != 0)
        return FailOpen(info, MMIOERR_CANNOTOPEN);
    HMMIO file = (info && info->fccIOProc == FOURCC_MEM) ? OpenMemoryFile(info) : OpenDiskFile(fileName, info);
    if (file) {
        // Stored so that the records mmioGetInfo copies out carry their handle.
        file->info.hmmio = file;
        if (info)
            info->wErrorRet = MMSYSERR_NOERROR;
    }
    return file;
}

MMRESULT mmioClose(HMMIO file, UINT)
{
    if (!file)
        return MMIOERR_INVALIDFILE;
    if (file->file)
        std::fclose(file->file);
    delete file;
    return MMSYSERR_NOERROR;
}

// Copies in runs, each limited by what is left in the buffer. Reading 10000 bytes from the start
// of a longer file copies 8192, refills at offset 8192 and copies 1808. A short count means the
// end was reached; a failed refill gives -1 even if earlier runs were copied.
LONG mmioRead(HMMIO file, HPSTR buffer, LONG count)
{
    if (!file || !buffer || count < 0)
        return -1;
    MMIOINFO &info = file->info;
    LONG done = 0;
    while (done < count) {
        if (info.pchNext == info.pchEndRead) {
            if (!file->file)
                break;
            if (!FillBuffer(file, Position(file)))
                return -1;
            if (info.pchNext == info.pchEndRead)
                break;
        }
        const LONG run = std::min<LONG>(count - done, static_cast<LONG>(info.pchEndRead - info.pchNext));
        std::memcpy(buffer + done, info.pchNext, static_cast<size_t>(run));
        info.pchNext += run;
        done += run;
    }
    return done;
}

LONG mmioSeek(HMMIO file, LONG offset, int origin)
{
    if (!file)
        return -1;
    long long base;
    switch (origin) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = Position(file);
        break;
    case SEEK_END:
        base = file->fileSize;
        break;
    default:
        return -1;
    }
    // Summed in 64 bits so that a large offset cannot wrap before the range check; the end of the
    // file itself is a legal target.
    const long long target = base + offset;
    if (target < 0 || target > file->fileSize)
        return -1;
    MoveTo(file, static_cast<LONG>(target));
    return static_cast<LONG>(target);
}

// On success the position is just past the eight header bytes, and past the type as well for RIFF
// and LIST, while dwDataOffset is the header's start plus 8 in both cases. A RIFF chunk at 0 gives
// dwDataOffset 8 and position 12, ready for its first child. With no find flag the first chunk met
// is taken. On failure `chunk` is unchanged.
MMRESULT mmioDescend(HMMIO file, LPMMCKINFO chunk, const MMCKINFO *parent, UINT flags)
{
    if (!file || !chunk)
        return MMIOERR_INVALIDFILE;
    FOURCC wantedId = chunk->ckid;
    if (flags & MMIO_FINDRIFF)
        wantedId = FOURCC_RIFF;
    else if (flags & MMIO_FINDLIST)
        wantedId = FOURCC_LIST;
    const FOURCC wantedType = chunk->fccType;
    const long long end = parent ? static_cast<long long>(parent->dwDataOffset) + parent->cksize : file->fileSize;

    for (;;) {
        const LONG start = Position(file);
        DWORD header[2];
        if (start + static_cast<long long>(sizeof header) > end ||
            mmioRead(file, reinterpret_cast<HPSTR>(header), sizeof header) != sizeof header)
            return MMIOERR_CHUNKNOTFOUND;
        MMCKINFO found{};
        found.ckid = header[0];
        found.cksize = header[1];
        found.dwDataOffset = static_cast<DWORD>(start) + sizeof header;
        if (found.ckid == FOURCC_RIFF || found.ckid == FOURCC_LIST) {
            if (mmioRead(file, reinterpret_cast<HPSTR>(&found.fccType), sizeof found.fccType) != sizeof found.fccType)
                return MMIOERR_CHUNKNOTFOUND;
        }
        bool match = true;
        if (flags & MMIO_FINDCHUNK)
            match = found.ckid == wantedId;
        else if (flags & (MMIO_FINDRIFF | MMIO_FINDLIST))
            match = found.ckid == wantedId && found.fccType == wantedType;
        if (match) {
            *chunk = found;
            return MMSYSERR_NOERROR;
        }
        // Chunks are padded to an even length.
        const long long next = static_cast<long long>(found.dwDataOffset) + found.cksize + (found.cksize & 1);
        // `next` lies at least eight bytes past the start of this header, so the loop ends even
        // over chunks of size 0.
        if (next > file->fileSize || mmioSeek(file, static_cast<LONG>(next), SEEK_SET) == -1)
            return MMIOERR_CHUNKNOTFOUND;
    }
}

MMRESULT mmioAscend(HMMIO file, LPMMCKINFO chunk, UINT)
{
    if (!file || !chunk)
        return MMIOERR_INVALIDFILE;
    // Worked out from the chunk record alone, so it does not matter how much of the chunk was
    // read. Data at 44 with size 5 ends at 49, and the position becomes 50 if the file goes on.
    long long end = static_cast<long long>(chunk->dwDataOffset) + chunk->cksize;
    // The pad byte of an odd chunk may be missing at the very end of a file.
    if ((chunk->cksize & 1) && end < file->fileSize)
        ++end;
    if (end > file->fileSize || mmioSeek(file, static_cast<LONG>(end), SEEK_SET) == -1)
        return MMIOERR_CANNOTSEEK;
    return MMSYSERR_NOERROR;
}

// The copied pointers refer to the live buffer, so the copy goes stale once a read, seek or
// advance changes it.
MMRESULT mmioGetInfo(HMMIO file, LPMMIOINFO info, UINT)
{
    if (!file || !info)
        return MMIOERR_INVALIDFILE;
    *info = file->info;
    return MMSYSERR_NOERROR;
}

MMRESULT mmioSetInfo(HMMIO file, const MMIOINFO *info, UINT)
{
    if (!file || !info)
        return MMIOERR_INVALIDFILE;
    // Only the position travels back; the buffer itself stays the file's own.
    if (!InsideBuffer(file->info, info->pchNext))
        return MMIOERR_INVALIDFILE;
    file->info.pchNext = info->pchNext;
    return MMSYSERR_NOERROR;
}

MMRESULT mmioAdvance(HMMIO file, LPMMIOINFO info, UINT flags)
{
    if (!file || flags != MMIO_READ)
        return MMIOERR_INVALIDFILE;
    // The caller's position is taken in before the refill, which starts at Position; the other way
    // round the old place would be reloaded.
    if (info) {
        const MMRESULT taken = mmioSetInfo(file, info, 0);
        if (taken != MMSYSERR_NOERROR)
            return taken;
    }
    // A memory file is its own buffer: at its end the buffer stays empty, which tells the caller.
    if (file->file && !FillBuffer(file, Position(file)))
        return MMIOERR_CANNOTREAD;
    if (info)
        *info = file->info;
    return MMSYSERR_NOERROR;
}
