// Entry point of Alt-P from the query form. With no print menu drawn here,
// Alt-P shows nothing and the form goes on in the same field.
#include "printing/print_screen.h"

namespace tq::printing {

void PrintScreenWindow(state::State& /*state*/) {}

}  // namespace tq::printing
