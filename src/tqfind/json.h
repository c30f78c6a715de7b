// tqfind's JSON: the answer (schema 1) and the error object, one document
// each, as tqfind(1) documents them field by field.
#pragma once

#include "tqfind/answer.h"
#include "tqfind/errors.h"
#include "tqfind/text_out.h"

namespace tq::tqfind {

inline constexpr int kJsonSchema = 1;

// Writes the answer as one JSON document.
void WriteJson(TextOut& out, const Answer& answer);

// Writes {"schema": 1, "error": {...}}.
void WriteJsonError(TextOut& out, const FindError& error);

}  // namespace tq::tqfind
