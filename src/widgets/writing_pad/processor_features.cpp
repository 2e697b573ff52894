#include "widgets/writing_pad/processor_features.h"

#if defined(KORVANI_INK_X86)
#if defined(_MSC_VER)
#include <intrin.h>   // __cpuidex, _xgetbv (MSVC and clang-cl)
#else
#include <cpuid.h>    // __cpuid_count (GCC and clang)
#endif
#endif

#include <cstdint>

namespace {

#if defined(KORVANI_INK_X86)

struct CpuidResult {
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

CpuidResult cpuid(std::uint32_t leaf, std::uint32_t subleaf)
{
    CpuidResult r;
#if defined(_MSC_VER)
    int registers[4] = {};
    __cpuidex(registers, int(leaf), int(subleaf));
    r = {std::uint32_t(registers[0]), std::uint32_t(registers[1]), std::uint32_t(registers[2]),
         std::uint32_t(registers[3])};
#else
    __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
#endif
    return r;
}

// The operating system's extended state mask (XCR0). Only to be read when
// CPUID reports OSXSAVE.
std::uint64_t extendedStateMask()
{
#if defined(_MSC_VER)
    return _xgetbv(0);
#else
    // XGETBV by its bytes, which every assembler accepts.
    std::uint32_t low = 0, high = 0;
    __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(low), "=d"(high) : "c"(0));
    return (std::uint64_t(high) << 32) | low;
#endif
}

bool detectAvx2Fma()
{
    constexpr std::uint32_t fmaBit = 1u << 12, osxsaveBit = 1u << 27, avxBit = 1u << 28;   // leaf 1, ECX
    constexpr std::uint32_t avx2Bit = 1u << 5;                                           // leaf 7, EBX
    constexpr std::uint64_t sseAndAvxState = 0x6;                                        // XCR0 bits 1 and 2
    if (cpuid(0, 0).eax < 7)
        return false;
    const CpuidResult basic = cpuid(1, 0);
    if ((basic.ecx & (fmaBit | osxsaveBit | avxBit)) != (fmaBit | osxsaveBit | avxBit))
        return false;
    if ((extendedStateMask() & sseAndAvxState) != sseAndAvxState)
        return false;
    return (cpuid(7, 0).ebx & avx2Bit) != 0;
}

#else

bool detectAvx2Fma() { return false; }

#endif

} // namespace

bool ProcessorFeatures::hasAvx2Fma()
{
    static const bool result = detectAvx2Fma();
    return result;
}
