#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace saver {

// An unsigned integer of any size, with just the operations that exact decimal and binary
// conversion needs. Nothing here is fast; the numbers of a dialog field are short.
class BigNatural {
  public:
    explicit BigNatural(std::uint64_t value = 0);

    bool isZero() const { return limbs_.empty(); }
    std::size_t bitLength() const;

    void multiplyAdd(std::uint32_t factor, std::uint32_t addend);
    void multiplyByPowerOfTen(std::size_t exponent);
    void shiftLeft(std::size_t bits);
    void subtract(const BigNatural& smaller);          // `smaller` must not exceed this number
    std::uint32_t divideSmall(std::uint32_t divisor);  // returns the remainder

    friend int compare(const BigNatural& a, const BigNatural& b);

  private:
    void dropLeadingZeros();

    std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limb
};

std::string decimalText(BigNatural value);  // the digits, without leading zeros; "0" for zero

}  // namespace saver
