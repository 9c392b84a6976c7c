#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "neighbours/candidate.h"
#include "neighbours/spatial_grid.h"

namespace saver {

inline bool nearerSquare(const Candidate& a, const Candidate& b) {
    return a.square < b.square;
}

// The smallest squared distances met so far, with their flock indices, in the storage given.
// One more than wanted is kept, so that a tie just behind the last wanted one shows; every other
// left out has a square at least the largest kept one, whatever the order of meeting. Squares
// are compared as they are: a root and its rounding to single precision never reverse an order,
// so the kept ones are the nearest by the queue's distances too, and only they need their roots
// (frame design, claim 2).
//
// A few are kept sorted, nearest first, behind stand-ins infinitely far.
class SortedFew {
  public:
    SortedFew(std::vector<Candidate>& kept, std::size_t capacity)
        : kept_(kept), capacity_(capacity) {
        kept_.assign(capacity_, {std::numeric_limits<double>::infinity(), SpatialGrid::none});
    }
    void consider(double square, std::uint32_t index) {
        if (!(square < kept_[capacity_ - 1].square)) {
            return;
        }
        std::size_t hole = capacity_ - 1;
        while (hole > 0 && kept_[hole - 1].square > square) {
            kept_[hole] = kept_[hole - 1];
            --hole;
        }
        kept_[hole] = {square, index};
        count_ += count_ < capacity_ ? 1 : 0;
    }
    // The square the search must pass before it can stop: the last wanted one's, once kept.
    double deciding(std::size_t wanted) const { return kept_[wanted - 1].square; }
    std::size_t finish() { return count_; }

  private:
    std::vector<Candidate>& kept_;
    std::size_t capacity_;
    std::size_t count_ = 0;
};

// Many are kept in a heap with the farthest first, and sorted when the search is done.
class HeapOfMany {
  public:
    HeapOfMany(std::vector<Candidate>& kept, std::size_t capacity)
        : kept_(kept), capacity_(capacity) {
        kept_.clear();
    }
    void consider(double square, std::uint32_t index) {
        if (kept_.size() < capacity_) {
            if (std::isnan(square)) {
                return;  // a place left at NaN
            }
            kept_.push_back({square, index});
            std::push_heap(kept_.begin(), kept_.end(), nearerSquare);
        } else if (square < kept_.front().square) {
            std::pop_heap(kept_.begin(), kept_.end(), nearerSquare);
            kept_.back() = {square, index};
            std::push_heap(kept_.begin(), kept_.end(), nearerSquare);
        }
    }
    // The heap shows only its farthest, which is no nearer than the last wanted one.
    double deciding(std::size_t) const {
        return kept_.size() == capacity_ ? kept_.front().square
                                         : std::numeric_limits<double>::infinity();
    }
    std::size_t finish() {
        std::sort_heap(kept_.begin(), kept_.end(), nearerSquare);
        return kept_.size();
    }

  private:
    std::vector<Candidate>& kept_;
    std::size_t capacity_;
};

}  // namespace saver
