// The language table, the desktop's locale and the settings file of the choice.
#include "game/text/Languages.h"

#include "platform/Files.h"

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vel {
namespace {

constexpr std::array<LanguageInfo, 2> kLanguages{{
    {Language::English, "ENGLISH", "data/", "en", false, "MORE", "CLICK TO CONTINUE",
     "Brain training with a friendly owl", "MDY"},
    {Language::Spanish, "ESPA\xD1OL", "data_spanish/", "es", true, "M\xC1S", "HAZ CLIC PARA SEGUIR",
     "Entrena la mente con un b\xFAho simp\xE1tico", "DMY"},
}};

// A settings file is a few bytes; anything longer is not ours.
constexpr size_t kLanguageFileMax = 16;

// Treats a null pointer and an empty string alike as unset, so an empty LC_ALL is skipped and the
// next variable decides.
const char* Set(const char* value) { return value && *value ? value : nullptr; }

} // namespace

std::span<const LanguageInfo> AllLanguages() { return kLanguages; }

const LanguageInfo& InfoOf(Language language)
{
    for (const LanguageInfo& info : kLanguages)
        if (info.id == language)
            return info;
    // Reached only for a Language value that has no row; row 0 is the fallback.
    return kLanguages[0];
}

bool FollowsSpanishSetRules(Language language) { return InfoOf(language).spanishSetRules; }

std::array<DatePart, 3> DateOrderOf(Language language)
{
    constexpr std::array<DatePart, 3> kMonthFirst{DatePart::Month, DatePart::Day, DatePart::Year};
    // A null dateOrder becomes an empty view, which fails the size check and gives month, day,
    // year.
    const std::string_view order = InfoOf(language).dateOrder ? InfoOf(language).dateOrder : "";
    if (order.size() != 3)
        return kMonthFirst;
    std::array<DatePart, 3> parts{};
    bool seen[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        // The position in "MDY" matches the order of the DatePart enumerators, so the index
        // converts directly; "DMY" gives Day, Month, Year, while "MMY" fails on its second M
        // because that part is already seen.
        const size_t at = std::string_view("MDY").find(order[i]);
        if (at == std::string_view::npos || seen[at])
            return kMonthFirst;
        seen[at] = true;
        parts[i] = DatePart(at);
    }
    return parts;
}

Language NextLanguage(Language language)
{
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i].id == language)
            return kLanguages[(i + 1) % kLanguages.size()].id;
    return kLanguages[0].id;
}

std::optional<Language> LanguageOfLocale(std::string_view locale)
{
    // "ll", "ll_CC", "ll_CC.codeset", "ll@modifier": the language is what comes before the
    // first of "_", ".", "@".
    const std::string_view part = locale.substr(0, locale.find_first_of("_.@"));
    // With no separator, find_first_of gives npos and the whole locale is compared, so "es"
    // matches while "C" matches no code and gives nothing.
    for (const LanguageInfo& info : kLanguages)
        if (part == info.code)
            return info.id;
    return std::nullopt;
}

Language DesktopLanguage(const char* lcAll, const char* lcMessages, const char* lang)
{
    // Precedence is LC_ALL, then LC_MESSAGES, then LANG; null only when all three are null or
    // empty.
    const char* locale = Set(lcAll) ? lcAll : Set(lcMessages) ? lcMessages : Set(lang);
    if (!locale)
        return Language::English;
    return LanguageOfLocale(locale).value_or(Language::English);
}

Language DesktopLanguage()
{
    return DesktopLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string LanguageFilePath() { return Plat::UserDataDir() + "/language.dat"; }

std::optional<Language> ReadLanguageFile(const std::string& path)
{
    // Opened without waiting and read only when it is a plain file: a pipe or a folder in its
    // place must not hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    char bytes[kLanguageFileMax + 1] = {};
    ssize_t got = -1;
    // The size is checked before reading, so an oversized file, a failed fstat or a file that is
    // not regular leaves got at -1 and nothing is read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= kLanguageFileMax)
        got = ::read(fd, bytes, kLanguageFileMax);
    ::close(fd);
    // Covers an empty file (0 bytes read), a failed read and a refused file alike.
    if (got <= 0)
        return std::nullopt;
    std::string_view text(bytes, size_t(got));
    // Only trailing newline, carriage return and space are stripped, so "es\r\n" matches "es" but
    // " es" matches nothing.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    for (const LanguageInfo& info : kLanguages)
        if (text == info.code)
            return info.id;
    return std::nullopt;
}

bool WriteLanguageFile(const std::string& path, Language language, std::string& error)
{
    // The code followed by a newline, which is the form ReadLanguageFile accepts.
    const std::string line = std::string(InfoOf(language).code) + "\n";
    const Plat::WriteResult written = Plat::WriteFileAtomically(path, line);
    if (!written.ok)
        error = written.error;
    return written.ok;
}

// value_or takes its argument by value, so DesktopLanguage runs even when the file gives a choice;
// it only reads the environment.
Language StartLanguage() { return ReadLanguageFile(LanguageFilePath()).value_or(DesktopLanguage()); }

} // namespace Vel
