#include "flock/nearest_others.h"

#include <limits>

#include "config/parameter_set.h"
#include "flock/perception.h"

namespace saver {

namespace {

// The smallest distances met so far, sorted, with their flock indices; each index at most once.
// One more than wanted is kept, so that a tie just behind the last wanted one shows. Every
// other left out has a distance at least the largest kept one, whatever the order of meeting.
class SmallestDistances {
  public:
    explicit SmallestDistances(std::size_t capacity) : capacity_(capacity) {
        if (capacity_ == 0) {
            bound_ = -std::numeric_limits<double>::infinity();
        }
    }

    // Only a distance below the bound can enter: rounding to single precision is monotonic, so
    // a distance at or above the largest kept one never rounds below it.
    double bound() const { return bound_; }

    // Keeps the other at distance d when it is among the smallest so far.
    void consider(double d, std::uint32_t index) {
        if (d < bound_) {
            insert(d, index);
        }
    }

    // Only for a distance below the bound.
    void insert(double d, std::uint32_t index) {
        const float distance = static_cast<float>(d);
        std::size_t hole = count_;
        if (count_ == capacity_) {
            if (!(distance < distances_[capacity_ - 1]) || holds(index)) {
                return;
            }
            hole = capacity_ - 1;
        } else {
            if (holds(index)) {
                return;
            }
            ++count_;
        }
        while (hole > 0 && distances_[hole - 1] > distance) {
            distances_[hole] = distances_[hole - 1];
            indices_[hole] = indices_[hole - 1];
            --hole;
        }
        distances_[hole] = distance;
        indices_[hole] = index;
        if (count_ == capacity_) {
            bound_ = double(distances_[capacity_ - 1]);
        }
    }

    bool allDifferent() const {
        for (std::size_t i = 1; i < count_; ++i) {
            if (!(distances_[i - 1] < distances_[i])) {
                return false;
            }
        }
        return true;
    }

    std::size_t count() const { return count_; }
    const std::uint32_t* indices() const { return indices_; }

  private:
    bool holds(std::uint32_t index) const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (indices_[i] == index) {
                return true;
            }
        }
        return false;
    }

    std::size_t capacity_;
    std::size_t count_ = 0;
    double bound_ = std::numeric_limits<double>::infinity();
    float distances_[quickNeighbourLimit + 1] = {};
    std::uint32_t indices_[quickNeighbourLimit + 1] = {};
};

// Returns how many of the others from `begin` to `end` are in sight. The count and the bound
// are kept in locals so that the loop carries nothing through memory.
std::int32_t measureRange(const PositionMirror& mirror, std::size_t begin, std::size_t end, float x,
                          float y, double range, SmallestDistances& nearest) {
    const float* xs = mirror.xs();
    const float* ys = mirror.ys();
    std::int32_t visibleCount = 0;
    double bound = nearest.bound();
    for (std::size_t j = begin; j < end; ++j) {
        const double d = perceivedDistance(x, y, xs[j], ys[j]);
        visibleCount += d < range ? 1 : 0;
        if (d < bound) {
            nearest.insert(d, static_cast<std::uint32_t>(j));
            bound = nearest.bound();
        }
    }
    return visibleCount;
}

}  // namespace

void NearestHints::fit(std::size_t flockSize) {
    if (flockSize == flockSize_) {
        return;
    }
    indices_.resize(flockSize * (quickNeighbourLimit + 1));
    counts_.assign(flockSize, 0);
    flockSize_ = flockSize;
}

void NearestHints::remember(std::size_t creature, const std::uint32_t* indices, std::size_t count) {
    std::uint32_t* kept = &indices_[creature * (quickNeighbourLimit + 1)];
    for (std::size_t i = 0; i < count; ++i) {
        kept[i] = indices[i];
    }
    counts_[creature] = static_cast<std::uint8_t>(count);
}

NearestOthers perceiveNearest(const PositionMirror& mirror, std::size_t self, std::size_t wanted,
                              NearestHints& hints) {
    const bool quick = wanted <= quickNeighbourLimit;
    const std::size_t others = mirror.size() - 1;
    SmallestDistances nearest(quick ? (wanted < others ? wanted + 1 : others) : 0);
    const float x = mirror.xs()[self];
    const float y = mirror.ys()[self];

    // Last frame's nearest start the search, each measured as any other would be.
    const std::uint32_t* hinted = hints.indices(self);
    for (std::size_t i = 0; i < hints.count(self); ++i) {
        const std::uint32_t j = hinted[i];
        nearest.consider(perceivedDistance(x, y, mirror.xs()[j], mirror.ys()[j]), j);
    }

    const double range = double(currentParameters.visibilityRange);
    NearestOthers result;
    result.visibleCount = measureRange(mirror, 0, self, x, y, range, nearest) +
                          measureRange(mirror, self + 1, mirror.size(), x, y, range, nearest);
    hints.remember(self, nearest.indices(), nearest.count());

    result.exact = quick && mirror.allFinite() && nearest.allDifferent();
    if (result.exact) {
        result.count = wanted;
        for (std::size_t rank = 0; rank < wanted; ++rank) {
            result.index[rank] = nearest.indices()[rank];
        }
    }
    return result;
}

}  // namespace saver
