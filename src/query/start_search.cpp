// Entry point of the search for the query form: the guide-side glue between
// a validated form and the pure search engine with its result list. With no
// search run here, a valid query returns straight to the form, which starts
// again at its TO field.
#include "query/start_search.h"

namespace tq::query {

void StartSearch(state::State& /*state*/) {}

}  // namespace tq::query
