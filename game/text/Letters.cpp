// Latin-1 capitals and accent folding.
#include "game/text/Letters.h"

namespace Vel {
namespace {

// The base letter of each Latin-1 capital from 0xC0 to 0xDE (0 for the signs and the letters
// with no plain counterpart: Æ, Ð, ×, Ø, Þ keep themselves).
constexpr char kBase[31] = {
    'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', // À Á Â Ã Ä Å Æ Ç
    'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I', // È É Ê Ë Ì Í Î Ï
    0,   0,   'O', 'O', 'O', 'O', 'O', 0,   // Ð Ñ Ò Ó Ô Õ Ö ×
    0,   'U', 'U', 'U', 'U', 'Y', 0,        // Ø Ù Ú Û Ü Ý Þ
};

} // namespace

char UpperLatin1(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return char(u - 32);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return char(u - 32);
    return c;
}

char FoldLetter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0xC0 && u <= 0xDE && kBase[u - 0xC0] != 0)
        return kBase[u - 0xC0];
    // The small letters sit 32 above their capitals, and fold to small plain letters.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7 && kBase[u - 0xE0] != 0)
        return char(kBase[u - 0xE0] + ('a' - 'A'));
    return c;
}

std::string FoldLetters(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = FoldLetter(c);
    return out;
}

bool HasAccent(std::string_view word)
{
    for (char c : word)
        if (FoldLetter(c) != c)
            return true;
    return false;
}

int CompareSpanish(std::string_view a, std::string_view b)
{
    // Each letter's place: its folded capital, Ñ between N and O.
    const auto place = [](char c) {
        const char f = FoldLetter(UpperLatin1(c));
        if (static_cast<unsigned char>(f) == 0xD1)
            return int('N') * 2 + 1;
        return int(static_cast<unsigned char>(f)) * 2;
    };
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int d = place(a[i]) - place(b[i]);
        if (d != 0)
            return d;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace Vel
