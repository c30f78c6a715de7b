// Planted for the fence check's test: data's own header and one of a room
// data links.
#include "data/tables.h"
#include "platform/files.h"
