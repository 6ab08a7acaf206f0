// Random source.
#include "engine/core/random.h"

#include <algorithm>

namespace engine
{

namespace
{
// 16777215, the largest number 24 bits can hold, so the highest draw divides to exactly 1.
constexpr std::uint32_t VALUE_STEPS = (1u << 24) - 1u;
}  // namespace

Random::Random()
{
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device()};
    m_Engine.seed(seq);
}

Random::Random(std::uint64_t _seed) : m_Engine(_seed) {}

void Random::Seed(std::uint64_t _seed) { m_Engine.seed(_seed); }

float Random::Value()
{
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both drawn, each float exactly.
    const std::uint32_t bits = static_cast<std::uint32_t>(m_Engine() >> 40);
    // The shift by 40 leaves the top 24 of the 64 bits. Integers of that size fit a float's
    // significand, so neither conversion rounds.
    return static_cast<float>(bits) / static_cast<float>(VALUE_STEPS);
}

float Random::Range(float _min, float _max)
{
    // Reversed ends work too: Range(5, 2) with a draw of 0.5 gives 5 + (-3) * 0.5 = 3.5. Rounding
    // could carry the result just past an end, hence the clamp, which needs its bounds in
    // ascending order.
    const float value = _min + (_max - _min) * Value();
    const float low = std::min(_min, _max);
    const float high = std::max(_min, _max);
    return std::clamp(value, low, high);
}

int Random::RangeInt(int _min, int _maxExclusive)
{
    if (_maxExclusive <= _min)
    {
        // Nothing is drawn here, so an empty range leaves the engine's sequence where it was.
        return _min;
    }
    // The distribution includes both its ends, so one comes off the upper: RangeInt(1, 7) yields 1
    // to 6.
    std::uniform_int_distribution<long long> distribution(_min, static_cast<long long>(_maxExclusive) - 1);
    return static_cast<int>(distribution(m_Engine));
}

std::uint64_t Random::NextUInt64() { return m_Engine(); }

std::array<std::uint8_t, 16> Random::NextBytes128()
{
    std::array<std::uint8_t, 16> bytes{};
    // Two separate statements fix the order of the draws, so a given seed yields the same bytes.
    const std::uint64_t high = m_Engine();
    const std::uint64_t low = m_Engine();
    for (int i = 0; i < 8; ++i)
    {
        // Most significant byte first: i = 0 shifts by 56, i = 7 by 0.
        bytes[i] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
        bytes[8 + i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
    }
    return bytes;
}

std::string Random::Uuid()
{
    std::array<std::uint8_t, 16> bytes = NextBytes128();
    // Keeps the low four bits: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Keeps the low six bits: 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return FormatUuid(bytes);
}

std::string Random::FormatUuid(const std::array<std::uint8_t, 16>& _bytes)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < _bytes.size(); ++i)
    {
        // Each byte gives two digits, so hyphens before bytes 4, 6, 8 and 10 make the groups
        // 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10)
        {
            text.push_back('-');
        }
        text.push_back(DIGITS[_bytes[i] >> 4]);
        text.push_back(DIGITS[_bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace engine
