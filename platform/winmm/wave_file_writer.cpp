// The WAVE writer: a 44-byte header (RIFF, a 16-byte `fmt ` chunk, the `data` chunk's header) written first
// with sizes of 0 and again with the real ones at the end, and the samples little-endian in between.
#include "platform/winmm/wave_file_writer.h"

#include <vector>

namespace {

constexpr DWORD kHeaderBytes = 44;
// RIFF sizes count the bytes after the first eight; the data must leave room for the rest of the header.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFu - (kHeaderBytes - 8);

void PutWord(std::vector<uint8_t> &out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutDword(std::vector<uint8_t> &out, uint32_t value)
{
    PutWord(out, static_cast<uint16_t>(value));
    PutWord(out, static_cast<uint16_t>(value >> 16));
}

void PutTag(std::vector<uint8_t> &out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

} // namespace

CWaveFileWriter::CWaveFileWriter(const char *path, DWORD samplesPerSec, WORD channels)
    : m_file(path), m_samplesPerSec(samplesPerSec), m_channels(channels), m_good(m_file.Stream() != nullptr)
{
    m_good = m_good && WriteHeader();
}

bool CWaveFileWriter::WriteHeader()
{
    const auto dataBytes = static_cast<uint32_t>(m_dataBytes);
    const auto blockAlign = static_cast<uint16_t>(m_channels * 2);
    std::vector<uint8_t> header;
    PutTag(header, "RIFF");
    PutDword(header, dataBytes + kHeaderBytes - 8);
    PutTag(header, "WAVE");
    PutTag(header, "fmt ");
    PutDword(header, 16);
    PutWord(header, 1); // PCM
    PutWord(header, m_channels);
    PutDword(header, m_samplesPerSec);
    PutDword(header, m_samplesPerSec * blockAlign);
    PutWord(header, blockAlign);
    PutWord(header, 16);
    PutTag(header, "data");
    PutDword(header, dataBytes);
    return fwrite(header.data(), 1, header.size(), m_file.Stream()) == header.size();
}

void CWaveFileWriter::Write(const int16_t *samples, DWORD frames)
{
    if (!m_good)
        return;
    const size_t count = static_cast<size_t>(frames) * m_channels;
    m_dataBytes += count * 2;
    if (m_dataBytes > kMaxDataBytes) {
        m_good = false;
        return;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(count * 2);
    for (size_t i = 0; i < count; ++i)
        PutWord(bytes, static_cast<uint16_t>(samples[i]));
    m_good = fwrite(bytes.data(), 1, bytes.size(), m_file.Stream()) == bytes.size();
}

bool CWaveFileWriter::Finish()
{
    if (!m_good || fseek(m_file.Stream(), 0, SEEK_SET) != 0 || !WriteHeader())
        return false;
    return m_file.Commit();
}
