// Planted for the fence check's test: a relative path past the include
// roots (it would compile, as the folders stand side by side).
#include "../search/flight_lines.h"
