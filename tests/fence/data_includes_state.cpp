// Must not compile: data stands below the guide and does not link state, so
// the guide's headers are out of its reach. The fence test builds this file
// with data's include roots and expects the include to fail; the include
// check's own test plants it in data and expects the check to refuse it.
#include "data/tables.h"
#include "state/state.h"
