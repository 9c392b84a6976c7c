// The flock's storage, which the neighbour search reads and the flock's rules change.
#include "creatures/flock.h"

namespace saver {

Flock flock;

}  // namespace saver
