#pragma once

#include "screen_catalog.h"

#include <QString>

#include <vector>

// The answer inputs of every question type, open and graded
// ("answer-inputs-<type>", "answer-inputs-<type>-graded"), each under its
// question text on a page of its own, answered in part; `figure` is the
// inline figure of the samples.
std::vector<ScreenEntry> answerInputEntries(const QString& figure);
