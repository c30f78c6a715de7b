// Entry point of the search for the query form. The search set-up, the
// non-stop and one-stop searches and the result list belong to the search
// room's own issue, which fills this function in; until then a valid query
// returns straight to the form, which starts again at its TO field.
#include "search/search.h"

namespace tq::search {

void StartSearch(app::State& /*state*/) {}

}  // namespace tq::search
