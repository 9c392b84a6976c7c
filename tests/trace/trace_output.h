#pragma once

#include <cstddef>
#include <cstdint>

#include "creatures/creature.h"

namespace saver::trace {

// Every NaN is traced as one: which NaN an operation gives follows the order of its operands,
// which the language leaves open, and the processor's own default NaN.
std::uint32_t bits(float value);

// A 64-bit FNV-1a digest of the words and floats added to it, byte by byte.
class Digest {
  public:
    void add(std::uint32_t word);
    void add(float value) { add(bits(value)); }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

// One line of a dump: a creature after a frame, or a drawing call of that frame, by index.
void printCreature(const char* name, int frame, std::size_t index, const Creature& c);
void printDraw(const char* name, int frame, std::size_t index, float x, float y, float stepX,
               float stepY);

}  // namespace saver::trace
