// The front end's tick counter, which the core reads as its only clock.
#include "flock/tick_counter.h"

namespace saver {

TickSource tickCount = nullptr;

}  // namespace saver
