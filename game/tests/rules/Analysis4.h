// ANALYSIS4's ink colours: a colour word drawn in some ink, and the player names the ink. The
// first questions of a run let word and ink agree, later ones not. Pure: no drawing, no Board;
// every random choice is a draw from the source given (the game's Rand).
#pragma once

#include "game/tests/rules/Analysis1.h" // the four colours
#include "game/core/RandSource.h"

#include <string>
#include <string_view>

namespace Vel {

// This many questions at the start of a run show the word that names their own ink.
inline constexpr int kAnalysis4AgreeingQuestions = 6;

// What lasts for the whole program run, across runs of the test: the owner keeps one for good.
struct Analysis4Memory {
    int previousWord = -1; // the word of the last question after the agreeing ones; -1 before any
};

struct Analysis4State {
    int questionsAsked = 0;
    // The ink of the current question, which is also the correct box; no ink is asked twice in a
    // row. At the start of a run it holds what the first ink must differ from (see StartAnalysis4).
    int ink = -1;
};

// The start of a run: no questions asked; `carriedInk` is the value the first ink must differ
// from, -1 for none. The game starts every run with none, so its first ink may be any colour.
inline Analysis4State StartAnalysis4(int carriedInk) { return Analysis4State{0, carriedInk}; }

struct Analysis4Question {
    int number = 0; // 1 for the first question of the run
    int ink = 0;    // the colour the word is drawn in, index into kAnalysisColours
    int word = 0;   // the colour the word names
    int correctZone = 0; // box i names colour i, so this is the ink
};

// An ink other than the previous one; the word is the ink for the first six questions, from the
// seventh on a colour other than the memory's previous word (then remembered there).
Analysis4Question NextAnalysis4Question(Analysis4State& state, Analysis4Memory& memory,
                                        const RandSource& draw = Rand);

// The question line and the box texts are colour names turned to upper case. Only ASCII letters
// change, so the bytes of other characters (an accented letter in UTF-8) stay whole.
std::string UpperCaseColourName(std::string_view name);

} // namespace Vel
