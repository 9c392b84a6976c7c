/*
 * Does exact arithmetic on numbers of any size, held as 32-bit limbs and changed in place, with
 * carries and borrows passed from limb to limb. Zero is the empty vector and the top limb is never
 * zero; bitLength, compare and isZero rely on that, so operations that can clear top limbs end in
 * dropLeadingZeros.
 */
#include "ui/big_natural.h"

#include <algorithm>
#include <bit>

namespace saver {

BigNatural::BigNatural(std::uint64_t value) {
    for (; value != 0; value >>= 32) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
    }
}

std::size_t BigNatural::bitLength() const {
    if (limbs_.empty()) {
        return 0;
    }
    return 32 * (limbs_.size() - 1) + static_cast<std::size_t>(std::bit_width(limbs_.back()));
}

void BigNatural::multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        // Cannot overflow: (2^32 - 1)^2 plus a carry of at most 2^32 - 1 is still below 2^64.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    dropLeadingZeros();
}

void BigNatural::multiplyByPowerOfTen(std::size_t exponent) {
    // 10^9 is the largest power of ten that fits a limb; an exponent of 20 takes two such steps,
    // then one by 100.
    for (; exponent >= 9; exponent -= 9) {
        multiplyAdd(1000000000u, 0);
    }
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) {
        rest *= 10u;
    }
    multiplyAdd(rest, 0);
}

void BigNatural::shiftLeft(std::size_t bits) {
    // Zero must stay empty; the insertion at the end would give it zero limbs.
    if (limbs_.empty()) {
        return;
    }
    const std::size_t wholeLimbs = bits / 32;
    const unsigned partBits = static_cast<unsigned>(bits % 32);
    // With no part bits, the right shift below would be by 32, which is undefined for a 32-bit
    // limb.
    if (partBits != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - partBits);
            limb = (limb << partBits) | carry;
            carry = next;
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }
    limbs_.insert(limbs_.begin(), wholeLimbs, 0u);
}

void BigNatural::subtract(const BigNatural& smaller) {
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t taken =
            std::uint64_t{i < smaller.limbs_.size() ? smaller.limbs_[i] : 0u} + borrow;
        borrow = limbs_[i] < taken ? 1u : 0u;
        limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - taken);
    }
    dropLeadingZeros();
}

std::uint32_t BigNatural::divideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
        // The remainder stays below the divisor, so each quotient fits a limb; the divisor must
        // not be zero.
        const std::uint64_t dividend = (remainder << 32) | *limb;
        *limb = static_cast<std::uint32_t>(dividend / divisor);
        remainder = dividend % divisor;
    }
    dropLeadingZeros();
    return static_cast<std::uint32_t>(remainder);
}

int compare(const BigNatural& a, const BigNatural& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    const auto differ = std::mismatch(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin());
    if (differ.first == a.limbs_.rend()) {
        return 0;
    }
    return *differ.first < *differ.second ? -1 : 1;
}

std::string decimalText(BigNatural value) {
    std::string reversed;
    do {
        std::uint32_t group = value.divideSmall(1000000000u);
        // Each group gives all nine digits, since zeros inside the number count: 1000000005 splits
        // into groups 5 and 1, and the loop after this strips the top group's padding.
        for (int digit = 0; digit < 9; ++digit) {
            reversed.push_back(static_cast<char>('0' + group % 10));
            group /= 10;
        }
    } while (!value.isZero());
    while (reversed.size() > 1 && reversed.back() == '0') {
        reversed.pop_back();
    }
    return {reversed.rbegin(), reversed.rend()};
}

void BigNatural::dropLeadingZeros() {
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
}

}  // namespace saver
