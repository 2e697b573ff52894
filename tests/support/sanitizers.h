#pragma once

// KORVANI_ADDRESS_SANITIZER is defined where the address sanitizer is
// compiled in: GCC says so with __SANITIZE_ADDRESS__, Clang only through
// __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define KORVANI_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANI_ADDRESS_SANITIZER 1
#endif
#endif
