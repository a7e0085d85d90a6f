// Small RIFF WAVE files made in memory for the sound tests: chunks in any order, any declared sizes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

typedef std::vector<uint8_t> Bytes;

struct WaveChunk {
    std::string id; // four characters
    Bytes body;
    int64_t declaredSize = -1; // the size written in the header; -1 for the body's size
};

inline void PutLittleEndian(Bytes &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A RIFF file of the given form type holding the chunks in order; odd chunks get their pad byte.
inline Bytes RiffFile(const std::vector<WaveChunk> &chunks, const std::string &form = "WAVE")
{
    Bytes body(form.begin(), form.end());
    for (const WaveChunk &chunk : chunks) {
        body.insert(body.end(), chunk.id.begin(), chunk.id.end());
        PutLittleEndian(body, static_cast<uint32_t>(chunk.declaredSize >= 0 ? chunk.declaredSize : chunk.body.size()),
                        4);
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2)
            body.push_back(0);
    }
    Bytes file{'R', 'I', 'F', 'F'};
    PutLittleEndian(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// The 16 bytes of a format record (tag, channels, rate, bytes per second, block alignment, bits).
inline Bytes FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    Bytes out;
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    PutLittleEndian(out, tag, 2);
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * blockAlign, 4);
    PutLittleEndian(out, blockAlign, 2);
    PutLittleEndian(out, bits, 2);
    return out;
}

inline Bytes Samples16(const std::vector<int16_t> &samples)
{
    Bytes out(samples.size() * 2);
    std::memcpy(out.data(), samples.data(), out.size());
    return out;
}

// `frames` samples of one constant level.
inline std::vector<int16_t> Constant(size_t frames, int16_t level) { return std::vector<int16_t>(frames, level); }

// The game's own kind of WAVE: a 16-byte PCM `fmt ` (mono, 16 bits) and the `data` chunk.
inline Bytes PcmWave(const std::vector<int16_t> &samples, uint32_t rate = 8000)
{
    return RiffFile({{"fmt ", FormatBody(1, 1, rate, 16)}, {"data", Samples16(samples)}});
}
