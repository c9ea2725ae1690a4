/*
 * Writes a WAV header and then the samples through two small lambdas, so that one call gives a
 * test a complete sound file.
 */
#pragma once

// Sound files for tests: a mono 16-bit PCM WAV of a sine tone (silence at amplitude 0).

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace lbtest {

inline void writeWav(const std::string& path, double seconds, double hz, double amplitude = 4000.0) {
    const std::uint32_t rate = 22050;
    // The fraction is dropped: 0.5 s gives 11025 samples.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Bytes after this field: 11025 samples give 36 + 22050 = 22086.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);       // PCM
    u16(1);       // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Through int16_t first, because converting a negative double straight to an unsigned type
        // is undefined.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * hz * i / rate))));
    }
}

} // namespace lbtest
