// How many of the shipped boards the heavy every-board tests play. The
// release build plays every one; a sanitized build, whose frames cost about
// ten times as much, plays one in five (still every kind of board, pool and
// new, upright and turned): the boards run the same code, and what only a
// board itself can get wrong (its proof) the release build checks in full.
#pragma once

namespace testing_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kBoardStride = 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kBoardStride = 5;
#else
inline constexpr int kBoardStride = 1;
#endif
#else
inline constexpr int kBoardStride = 1;
#endif

}  // namespace testing_support
