#pragma once

#include <cfloat>

// The frame is held to the plain steps bit for bit, and its fast trigonometry to the C library's
// values, only where every operation rounds once to its own type, as IEEE 754 arithmetic does.
// Fast-math lets the compiler reorder, contract and approximate; an evaluation method other than
// 0 keeps intermediate results wider (x87 arithmetic) and rounds them later, or twice (frame
// design, claim 14).
#if defined(__FAST_MATH__) || defined(_M_FP_FAST)
#error \
    "the simulation needs floating-point operations rounded as written: build without fast-math (-ffast-math, /fp:fast)"
#endif
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error \
    "the simulation needs each floating-point operation rounded to its own type (FLT_EVAL_METHOD 0): on 32-bit x86 build with SSE2 arithmetic (-msse2 -mfpmath=sse, /arch:SSE2)"
#endif
