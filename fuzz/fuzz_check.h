// What the fuzz targets share: a property that must hold whatever the input, failing loudly so
// libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz
{

// Aborts with _what when _holds is false; libFuzzer reports the abort as a finding.
inline void Check(bool _holds, std::string_view _what)
{
    if (!_holds)
    {
        std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(_what.size()), _what.data());
        std::abort();
    }
}

inline std::string_view Text(const unsigned char* _data, std::size_t _size)
{
    return {reinterpret_cast<const char*>(_data), _size};
}

}  // namespace fuzz
