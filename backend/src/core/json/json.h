// The JSON layer in one include: declaring records and enums, the writer
// (to_json, write), reading from parsed values (parse, from_value) and from
// text in one pass (from_text), and the pieces of failure texts that the
// command bridge reuses (describe_found, format_number, wanted_name).
#pragma once

#include "core/json/declare.h"
#include "core/json/format.h"
#include "core/json/read_text.h"
#include "core/json/read_value.h"
#include "core/json/value.h"
#include "core/json/write.h"
