// The words of the player-file notices: taken from the text table of the language in use, the
// English in code standing in only for what the table lacks, the list joined with the language's
// own "and" (the Spanish "e" before the sound of "i"), and a template that lost its "%s" never
// showing a broken sentence.
#include "game/players/PlayerFileWords.h"
#include "game/players/Players.h"
#include "game/text/TextTable.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vel;

std::unique_ptr<TextTable> TableOf(std::initializer_list<const char*> lines)
{
    auto table = std::make_unique<TextTable>();
    for (const char* line : lines)
        table->entries[size_t(table->count++)] = ParseTextLine(line);
    return table;
}

// A table lacking every key (as one that could not be read) gives the English, which reads as
// the notices always did.
TEST(PlayerFileWordsTest, WithoutItsKeysTheEnglishWordingStands)
{
    const TextTable empty;
    const PlayerFileWords words = PlayerFileWordsOf(empty);
    EXPECT_EQ(words.header, "PLAYER FILE");
    EXPECT_EQ(words.restSafe, "Everything else is safe.");
    SaveResult failed;
    failed.ok = false;
    EXPECT_EQ(SaveFailureMessage(failed, words),
              "The players could not be saved. See error.log in the game's user data folder.");
    failed.playerFileWritten = true;
    EXPECT_EQ(SaveFailureMessage(failed, words),
              "The players were saved, but the screen mode could not be. See error.log in the game's user data folder.");
    EXPECT_EQ(FillPlayerFileWord(words, &PlayerFileWords::mended,
                                 ListOf(words, {FillPlayerFileWord(words, &PlayerFileWords::owner, "Ada"),
                                                FillPlayerFileWord(words, &PlayerFileWords::owner, words.somePlayer),
                                                FillPlayerFileWord(words, &PlayerFileWords::owner, "Ian")})),
              "Some of Ada's, a player's and Ian's saved data was damaged and has been repaired.");

    // A table that has some of the keys: those are its own, the rest English.
    const auto some = TableOf({"PFILE_H_TITLE,0,0,ARCHIVO DE JUGADORES", "PFILE_T_AND,0,0,y"});
    const PlayerFileWords mixed = PlayerFileWordsOf(*some);
    EXPECT_EQ(mixed.header, "ARCHIVO DE JUGADORES");
    EXPECT_EQ(mixed.andWord, "y");
    EXPECT_EQ(mixed.andBeforeI, "and");
    EXPECT_EQ(mixed.notSaved, EnglishPlayerFileWords().notSaved);
}

// The last two of a list are joined by the language's "and"; where it has another word before
// the sound of "i" (Spanish "y" turns "e"), that one is used there, and only there.
TEST(PlayerFileWordsTest, ListsAreJoinedWithTheLanguagesOwnAnd)
{
    const auto table = TableOf({"PFILE_T_AND,0,0,y", "PFILE_T_ANDBEFOREI,0,0,e"});
    const PlayerFileWords words = PlayerFileWordsOf(*table);
    struct Case {
        std::vector<std::string> items;
        const char* joined;
    };
    const Case cases[] = {
        {{}, ""},
        {{"Ana"}, "Ana"},
        {{"Ana", "Luis"}, "Ana y Luis"},
        {{"Ana", "Luis", "Marta"}, "Ana, Luis y Marta"},
        {{"Ana", "Isabel"}, "Ana e Isabel"},
        {{"Ana", "isabel"}, "Ana e isabel"},
        {{"Ana", "\xCD\xF1igo"}, "Ana e \xCD\xF1igo"},          // Íñigo
        {{"Ana", "Hilda"}, "Ana e Hilda"},                      // a silent h before the i
        {{"Ana", "Hierro"}, "Ana y Hierro"},                    // "hie" sounds as "ye"
        {{"Ana", "Yolanda"}, "Ana y Yolanda"},
        {{"Isabel", "Ana"}, "Isabel y Ana"},                    // only the word after the "and"
        {{"Isabel", "In\xE9s", "Ana"}, "Isabel, In\xE9s y Ana"}, // no "and" before Inés
        {{"2", "5 (Irene)"}, "2 y 5 (Irene)"},                  // slots start with their number
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListOf(words, c.items), c.joined) << c.joined;
    EXPECT_EQ(ListOf(EnglishPlayerFileWords(), {"Ada", "Ian"}), "Ada and Ian");
}

// A reworded text that lost its "%s" (or holds another conversion) would show a sentence with a
// hole or refuse to fill: the English sentence is told instead.
TEST(PlayerFileWordsTest, ABrokenTemplateGivesTheEnglishSentence)
{
    const auto table = TableOf({"PFILE_T_SLOTEMPTIED,0,0,El puesto %d est\xE1 vac\xEDo.",
                                "PFILE_T_SLOTSEMPTIED,0,0,Los puestos %s est\xE1n vac\xEDos."});
    const PlayerFileWords words = PlayerFileWordsOf(*table);
    EXPECT_EQ(FillPlayerFileWord(words, &PlayerFileWords::slotEmptied, "4 (Dan)"),
              "Player slot 4 (Dan) was too damaged to use and is now empty.");
    EXPECT_EQ(FillPlayerFileWord(words, &PlayerFileWords::slotsEmptied, "1 y 4 (Dan)"),
              "Los puestos 1 y 4 (Dan) est\xE1n vac\xEDos.");
}

} // namespace
