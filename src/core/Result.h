// Result codes of operations: 0 done, 1 not done, negative codes failures.
#pragma once
#include <cstdint>

using HResult = std::int32_t;

constexpr HResult S_OK = 0;          // done
constexpr HResult S_FALSE = 1;       // not done: refused, declined or stopped
constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);
constexpr HResult E_NOTIMPL = static_cast<HResult>(0x80004001u);
constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002u);
constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057u);
constexpr HResult E_ABORT = static_cast<HResult>(0x80004004u);
constexpr HResult E_ACCESSDENIED = static_cast<HResult>(0x80070005u);

inline bool Succeeded(HResult r) { return r >= 0; }
inline bool Failed(HResult r) { return r < 0; }
