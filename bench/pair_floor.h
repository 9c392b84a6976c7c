#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "creatures/flock.h"
#include "flock/perception.h"

namespace saver {

// The least any frame of the plain steps must do, which both benchmarks set the frame beside:
// the distance of every ordered pair of creatures and its comparison with the range, over
// positions lying in a line in memory.
class PairFloor {
  public:
    explicit PairFloor(const Flock& creatures) {
        for (const Creature& c : creatures) {
            xs_.push_back(c.x);
            ys_.push_back(c.y);
        }
    }

    std::int32_t countVisible(double range) const {
        std::int32_t visible = 0;
        for (std::size_t i = 0; i < xs_.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                visible += isVisible(i, j, range);
            }
            for (std::size_t j = i + 1; j < xs_.size(); ++j) {
                visible += isVisible(i, j, range);
            }
        }
        return visible;
    }

  private:
    std::int32_t isVisible(std::size_t i, std::size_t j, double range) const {
        return perceivedDistance(xs_[i], ys_[i], xs_[j], ys_[j]) < range ? 1 : 0;
    }

    std::vector<float> xs_;
    std::vector<float> ys_;
};

}  // namespace saver
