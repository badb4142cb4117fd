// The languages the game's data come in. Each is one row of a table: the name the options show,
// the data folder, the desktop locales that choose it on a first start, and whether its data
// follow the rules the Spanish set was laid out for (the smaller fonts for its longer words, the
// wider owl balloon, the fixed birthday keys and 47 jokes). A further language is a further row
// and a further folder.
#pragma once

#include "game/core/Language.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Vel {

struct LanguageInfo {
    Language id;
    const char* shownName; // Latin-1, as the options' button shows it
    const char* folder;    // the data folder, with its slash
    const char* code;      // what the settings file holds, and the locale's language part
    bool spanishSetRules;
    const char* more; // Latin-1: the owl balloon's sign that more text follows a click
    // Latin-1: the title's link and the line under the game's name, drawn while the texts
    // still load.
    const char* continueLabel;
    const char* tagline;
    // The birth date's parts in the order the language writes a date: "MDY", "DMY" or "YMD".
    const char* dateOrder;
};

enum class DatePart { Month, Day, Year };

std::span<const LanguageInfo> AllLanguages();
// The row of `language`; the first row (English) for a value no row has.
const LanguageInfo& InfoOf(Language language);
// Whether `language`'s data follow the Spanish set's rules.
bool FollowsSpanishSetRules(Language language);
// The parts of a date in `language`'s order; month, day, year when its row gives no order made
// of each part once.
std::array<DatePart, 3> DateOrderOf(Language language);
// The language after `language` in the table, wrapping round: what the options' button moves to.
Language NextLanguage(Language language);

// The language a desktop locale names ("es_ES.UTF-8", "es_MX", "es"), if the table has it.
std::optional<Language> LanguageOfLocale(std::string_view locale);
// The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty decides, as the C library's
// own lookup does; a locale naming a language the table lacks ("C", "de_DE") gives English.
Language DesktopLanguage(const char* lcAll, const char* lcMessages, const char* lang);
Language DesktopLanguage(); // from this process's environment

// The settings file of the language choice: one line holding the language's code ("es\n").
std::string LanguageFilePath(); // user data folder + "/language.dat"
// The saved choice, or nothing when the file is missing, unreadable or names no known language
// (the start then follows the desktop).
std::optional<Language> ReadLanguageFile(const std::string& path);
// Written whole or not at all; false with `error` set when it could not be.
bool WriteLanguageFile(const std::string& path, Language language, std::string& error);

// The language a start uses: the saved choice, else the desktop's.
Language StartLanguage();

} // namespace Vel
