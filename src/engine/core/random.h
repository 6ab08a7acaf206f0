// Seedable random source: floats in ranges with both ends included, 128-bit keys and version 4 UUIDs.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace engine
{

class Random
{
public:
    // Seeded from the operating system's entropy source.
    Random();
    explicit Random(std::uint64_t _seed);

    void Seed(std::uint64_t _seed);

    // A float in [0, 1], both ends reachable.
    float Value();
    // A float in [_min, _max], both ends included; the ends may come in either order.
    float Range(float _min, float _max);
    // An integer in [_min, _maxExclusive); returns _min when the range is empty.
    int RangeInt(int _min, int _maxExclusive);

    std::uint64_t NextUInt64();
    std::array<std::uint8_t, 16> NextBytes128();
    // A version 4 UUID: 36 characters, lower-case hex in groups of 8-4-4-4-12.
    std::string Uuid();

    static std::string FormatUuid(const std::array<std::uint8_t, 16>& _bytes);

private:
    std::mt19937_64 m_Engine;
};

}  // namespace engine
