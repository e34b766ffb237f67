// Writes records in the toolkit's definition-file format: a HEADER and a
// DATA line, then each record from its ID line, TAB after each tag, LF.
#pragma once

#include "tools/gui_builder/SGuiSourceRecord.h"

#include <string>
#include <vector>

std::string WriteGuiDefinitions(const std::vector<SGuiSourceRecord>& records);
