// The rooms interface has no behaviour of its own; its destructor is defined
// here so that the class has one home for its virtual table.
#include "state/rooms.h"

namespace tq::state {

Rooms::~Rooms() = default;

}  // namespace tq::state
