#pragma once
// ZS_ASAN when the build runs under AddressSanitizer: GCC says so by a macro, clang (14)
// only by a feature test. Pools poison what they hold free (or stand aside) under it.

#if defined(__SANITIZE_ADDRESS__)
#define ZS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZS_ASAN 1
#endif
#endif
