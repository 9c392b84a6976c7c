#include "flock/tick_counter.h"

namespace saver {

TickSource tickCount = nullptr;

}  // namespace saver
