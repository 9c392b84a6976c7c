/*
 * Turns floats into their bit patterns, folds them into a running digest or prints them as eight
 * hex digits each, so that a trace shows differences that rounded decimals would hide, even 0
 * against -0.
 */
#include "trace/trace_output.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace saver::trace {

std::uint32_t bits(float value) {
    if (std::isnan(value)) {
        return 0x7FC00000u;
    }
    std::uint32_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

void Digest::add(std::uint32_t word) {
    // The low byte goes first whatever the machine's byte order: 0x01020304 adds 04, 03, 02, 01.
    for (int i = 0; i < 4; ++i) {
        value_ = (value_ ^ ((word >> (8 * i)) & 0xFFu)) * 0x100000001B3ull;
    }
}

void printCreature(const char* name, int frame, std::size_t index, const Creature& c) {
    std::printf("creature %s %d %zu %08" PRIx32 " %08" PRIx32 " %08" PRIx32 " %08" PRIx32
                " %08" PRIx32 "\n",
                name, frame, index, bits(c.x), bits(c.y), bits(c.speed), bits(c.heading),
                bits(c.turnRate));
}

void printDraw(const char* name, int frame, std::size_t index, float x, float y, float stepX,
               float stepY) {
    std::printf("draw %s %d %zu %08" PRIx32 " %08" PRIx32 " %08" PRIx32 " %08" PRIx32 "\n", name,
                frame, index, bits(x), bits(y), bits(stepX), bits(stepY));
}

}  // namespace saver::trace
