// The neighbour search's one interface to the frame step: a creature's mood, its nearest others,
// and the upkeep of the grid as creatures move.
#include "neighbours/neighbour_search.h"

#include "config/parameter_set.h"

namespace saver {

namespace {

// Cells for about four creatures each, so that the cells around a creature hold a few others;
// the range may ask for larger or smaller ones within bounds.
constexpr std::size_t creaturesPerCell = 4;

}  // namespace

void NeighbourSearch::makeRoom(std::size_t count, std::size_t wanted) {
    laying_.makeRoom(grid_, count, count / creaturesPerCell);
    counter_.makeRoom(count);
    nearest_.makeRoom(count, wanted);
}

void NeighbourSearch::startPreparing(Flock& flock, std::size_t wanted, double countingRange,
                                     float worldWidth, float worldHeight) {
    makeRoom(flock.size(), wanted);
    laying_.start(grid_, flock, flock.size() / creaturesPerCell, countingRange, worldWidth,
                  worldHeight);
    wanted_ = wanted;
}

bool NeighbourSearch::prepareStep(WorkBudget& budget) {
    return laying_.step(budget) && counter_.prepareStep(budget) && nearest_.prepareStep(budget);
}

Mood NeighbourSearch::moodOf(std::size_t index) {
    Mood mood = Mood::Panic;
    const bool moodKnown = moodUnmeasured(grid_, index, mood);
    const double range = moodKnown ? 0.0 : double(currentParameters.visibilityRange);
    std::int32_t visible = 0;
    measuredAround_ =
        (!moodKnown || mood == Mood::Panic) && nearest_.lookAround(grid_, index, range, visible);
    if (!moodKnown) {
        mood = measuredAround_ ? chooseMood(visible) : counter_.countedMood(grid_, index);
    }
    if (mood != Mood::Panic) {
        nearest_.forget(index);
    }
    return mood;
}

bool NeighbourSearch::findNearest(std::size_t index) {
    return measuredAround_ ? nearest_.findAmongMeasured(grid_, index, wanted_)
                           : nearest_.find(grid_, index, wanted_);
}

}  // namespace saver
