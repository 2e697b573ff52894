#pragma once

// What the processor, and the operating system on it, let the program run:
// read once from the processor itself (CPUID and XGETBV), the same way with
// every compiler the program is built with. False on processors that are
// not 64-bit x86.
namespace ProcessorFeatures {

// AVX2 with fused multiply-add, and an operating system that keeps the
// 256-bit registers across thread switches.
bool hasAvx2Fma();

} // namespace ProcessorFeatures
