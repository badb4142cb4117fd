// The check of the texts the game fills in.
#include "game/text/FormattedTexts.h"

#include "game/text/SafeFormat.h"
#include "game/text/TextTable.h"

#include <vector>

namespace Vel {
namespace {

// The conversion letters of a printf-style text, as SafeFormat reads it ("%%" is not one).
std::string PrintfPlaceholders(std::string_view text)
{
    std::string letters;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        ++i;
        while (i < text.size() && (text[i] == '-' || text[i] == '0' || (text[i] >= '1' && text[i] <= '9')))
            ++i;
        if (i >= text.size()) {
            letters += '?';
            break;
        }
        if (text[i] != '%')
            letters += text[i] == 'i' ? 'd' : text[i];
    }
    return letters;
}

bool IsConversionLetter(char c) { return std::string_view("diouxXeEfFgGaAcspn").find(c) != std::string_view::npos; }

// The owl's placeholders, read as the owl reads them: "%s" is the name; any other "%" and a
// conversion letter would be shown raw ("%d"), so it counts as a wrong placeholder.
std::string OwlPlaceholders(std::string_view text)
{
    std::string letters;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%' || !IsConversionLetter(text[i + 1]))
            continue;
        letters += text[i + 1];
        if (text[i + 1] == 's')
            ++i;
    }
    return letters;
}

std::string Quoted(std::string_view letters)
{
    if (letters.empty())
        return "none";
    std::string text;
    for (size_t i = 0; i < letters.size(); ++i)
        text += std::string(i == 0 ? "" : " ") + "\"%" + letters[i] + "\"";
    return text;
}

} // namespace

std::string CheckFormattedText(const FormattedText& entry, std::string_view text, std::string_view fileName)
{
    const std::string found = entry.filler == TextFiller::Printf ? PrintfPlaceholders(text) : OwlPlaceholders(text);
    std::string problem;
    if (found != entry.placeholders) {
        problem = "it holds " + Quoted(found);
    } else if (entry.filler == TextFiller::Printf) {
        // The letters match; the formatter must also take the text as it stands (a width
        // above its limit, for one, it refuses).
        std::vector<FormatArg> samples;
        for (const char letter : entry.placeholders)
            samples.push_back(letter == 's' ? FormatArg("x") : FormatArg(0));
        const FormatResult filled = SafeFormat(text, samples);
        if (!filled.ok)
            problem = filled.error;
    }
    if (problem.empty())
        return {};
    return "Resource (" + std::string(entry.key) + ") in " + std::string(fileName) + " file must hold "
           + Quoted(entry.placeholders) + " (" + std::string(entry.meaning) + ") and no other placeholder, but "
           + problem + ".";
}

std::string CheckFormattedTexts(const TextTable& table, std::string_view fileName)
{
    for (const FormattedText& entry : kFormattedTexts) {
        const int index = FindText(table, entry.key);
        if (index < 0)
            continue;
        std::string problem = CheckFormattedText(entry, table.entries[size_t(index)].text, fileName);
        if (!problem.empty())
            return problem;
    }
    return {};
}

} // namespace Vel
