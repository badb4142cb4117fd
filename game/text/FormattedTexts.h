// The data texts the game fills in with values, and the placeholders each must hold. Checked
// when the text table loads, so a reworded text that lost its placeholder, or gained another,
// stops the start with the key named instead of showing a grade or a name that is not there.
#pragma once

#include <string>
#include <string_view>

namespace Vel {

struct TextTable;

// Who fills a text in, and so which placeholders it understands.
enum class TextFiller {
    Printf, // SafeFormat: printf-style "%d", "%s", "%c", "%%"
    Owl,    // the owl's balloon: every "%s" becomes the player's name, any other "%" is shown as it is
};

struct FormattedText {
    std::string_view key;
    TextFiller filler;
    // The placeholders in order, as conversion letters: "d" is one number, "s" one text.
    std::string_view placeholders;
    std::string_view meaning; // what fills them in, for the message
};

// Every key the game fills in with values that no other start-up check covers (the tests' own
// question and title texts are checked with the tests).
inline constexpr FormattedText kFormattedTexts[] = {
    {"RS_T_GRADE", TextFiller::Printf, "d", "the grade"},
    {"PRNEW_T_YEARRANGE", TextFiller::Printf, "d", "this year, the latest birth year"},
    {"DLG_T_PROFILEDELETE", TextFiller::Printf, "s", "the name of the player to delete"},
    {"PLAN_T_OPENSAFTER", TextFiller::Printf, "d", "the daily exams a locked test waits for"},
    {"GB_T_WORDSFOUND", TextFiller::Printf, "d", "the words taken so far"},
    {"GB_T_ITEMSFOUND", TextFiller::Printf, "d", "the items recalled so far"},
    {"CAL_T_STREAK", TextFiller::Printf, "d", "the current run of exam days"},
    {"CAL_T_BEST", TextFiller::Printf, "d", "the longest run of exam days"},
    // The notice after a player file was mended slot by slot.
    {"PFILE_T_MENDED", TextFiller::Printf, "s", "the players whose data was mended"},
    {"PFILE_T_OWNER", TextFiller::Printf, "s", "one player's name"},
    {"PFILE_T_SLOTEMPTIED", TextFiller::Printf, "s", "the emptied slot's number and player"},
    {"PFILE_T_SLOTSEMPTIED", TextFiller::Printf, "s", "the emptied slots' numbers and players"},
    // Greetings that name the player.
    {"OWL_BIRTHDAY1A", TextFiller::Owl, "s", "the player's name"},
    {"OWL_START1", TextFiller::Owl, "s", "the player's name"},
    {"OWL_START1B", TextFiller::Owl, "s", "the player's name"},
    {"OWL_START1E", TextFiller::Owl, "s", "the player's name"},
    {"OWL_LONGTIME90", TextFiller::Owl, "s", "the player's name"},
    {"OWL_LONGTIME60", TextFiller::Owl, "s", "the player's name"},
    {"OWL_LONGTIME30", TextFiller::Owl, "s", "the player's name"},
    {"OWL_LONGTIME21", TextFiller::Owl, "s", "the player's name"},
    {"OWL_LONGTIME14", TextFiller::Owl, "s", "the player's name"},
    {"OWL_LONGTIME7", TextFiller::Owl, "s", "the player's name"},
    {"OWL_LONGTIME3", TextFiller::Owl, "s", "the player's name"},
    {"OWL_LONGTIME2", TextFiller::Owl, "s", "the player's name"},
    {"OWL_WELCOMENIGHT3", TextFiller::Owl, "s", "the player's name"},
    {"OWL_WELCOMEMORNING1", TextFiller::Owl, "s", "the player's name"},
    {"OWL_WELCOMEMORNING2", TextFiller::Owl, "s", "the player's name"},
    {"OWL_WELCOMELUNCH", TextFiller::Owl, "s", "the player's name"},
    {"OWL_WELCOMEAFTERNOON", TextFiller::Owl, "s", "the player's name"},
    {"OWL_WELCOMEDINNER", TextFiller::Owl, "s", "the player's name"},
    {"OWL_WELCOMENIGHT1", TextFiller::Owl, "s", "the player's name"},
    {"OWL_WELCOMENIGHT2", TextFiller::Owl, "s", "the player's name"},
    {"OWL_CHRISTMAS", TextFiller::Owl, "s", "the player's name"},
    {"OWL_NEWYEAR", TextFiller::Owl, "s", "the player's name"},
};

// Empty when `text` holds exactly the placeholders `entry` asks for and nothing its filler
// would refuse or show raw; otherwise a message naming the key, the placeholders it needs and
// what it holds.
std::string CheckFormattedText(const FormattedText& entry, std::string_view text, std::string_view fileName);

// The first problem among the kFormattedTexts present in `table`, or empty. A key that is
// missing is left to Lookup, which stops the program when the key is used.
std::string CheckFormattedTexts(const TextTable& table, std::string_view fileName);

} // namespace Vel
