// Entry point of Alt-P from the query form. The print menu, the printer
// check and the screen print belong to the printing room's own issue, which
// fills this function in; until then Alt-P shows nothing and the form goes
// on in the same field.
#include "printing/print_screen.h"

namespace tq::printing {

void PrintScreenWindow(app::State& /*state*/) {}

}  // namespace tq::printing
