// Small word lists for the language tests' cases, read through the game's own loaders from a few
// lines, so they have exactly the shape the game gives its lists.
#pragma once

#include "game/text/Dictionary.h"
#include "game/text/SpellingTable.h"
#include "game/text/WordLists.h"
#include "tests/game/text/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vel::testing {

inline std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The words must be sorted by length, then byte order, as the dictionary file is.
inline std::unique_ptr<Dictionary> DictionaryOf(const std::vector<std::string>& words)
{
    ScratchDir dir;
    auto dictionary = std::make_unique<Dictionary>();
    const DataLoadResult loaded = LoadDictionary(*dictionary, dir.Write("dictionary.txt", Lines(words)));
    EXPECT_TRUE(loaded.ok) << loaded.error;
    return dictionary;
}

// "correct,wrong,wrong,wrong" lines, shortest correct spellings first.
inline std::unique_ptr<SpellingTable> SpellingTableOf(const std::vector<std::string>& lines)
{
    ScratchDir dir;
    auto table = std::make_unique<SpellingTable>();
    const DataLoadResult loaded = LoadSpellingTable(*table, dir.Write("spelling.txt", Lines(lines)));
    EXPECT_TRUE(loaded.ok) << loaded.error;
    return table;
}

inline std::unique_ptr<Alpha4List> Alpha4Of(const std::vector<std::string>& words)
{
    ScratchDir dir;
    auto list = std::make_unique<Alpha4List>();
    const DataLoadResult loaded = LoadAlpha4List(*list, dir.Write("alpha4.txt", Lines(words)));
    EXPECT_TRUE(loaded.ok) << loaded.error;
    return list;
}

} // namespace Vel::testing
