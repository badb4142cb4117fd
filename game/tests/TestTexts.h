// The tests' texts that are filled in with values (MATH3's and ANALYSIS1's questions, the exam's
// numbered titles). Each goes through the safe formatter and must hold exactly the conversions the code
// fills in; the whole set is checked when the game starts, so a wrong text stops the game with
// a message naming its key instead of showing a garbled question in the middle of a test.
#pragma once

#include "game/tests/rules/Analysis1.h"
#include "game/tests/rules/Math3.h"
#include "game/ui/BoardData.h"

#include <string>

namespace Vel {

// "" when every template fits, else what is wrong, naming the key.
std::string CheckTestTexts(const TextTable& table);
// Stops the game through FatalError when CheckTestTexts finds a problem.
void RequireTestTexts(const TextTable& table);

// The question line of a MATH3 question.
std::string Math3QuestionText(const GameTexts& texts, const Math3Question& question);
// The question line of an ANALYSIS1 question, naming its colour with the colour's own text.
std::string Analysis1QuestionText(const GameTexts& texts, const Analysis1Question& question);
// The exam's title for test t as step `stepNumber` (1..4), from "DE_H_TITLE_" + its stem.
std::string ExamTitleKey(TestId t);
std::string ExamTitleText(const GameTexts& texts, TestId t, int stepNumber);

} // namespace Vel
