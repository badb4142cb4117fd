// Whether the game's texts fit their places, measured in the real fonts (load the game first):
// each page the owl says inside its balloon, clear of MORE; each player's name on the main menu.
// The checks take a text table, so a translated table is checked by the same code.
#pragma once

#include "game/board/Screens.h"
#include "game/core/Language.h"
#include "game/owl/OwlClass.h"
#include "game/players/PlayerProfile.h"
#include "game/text/TextTable.h"

#include "framework/graphics/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace QvTest {

// The texts the owl says: its own (OWL_...), the jokes and what it tells about each stamp.
inline bool IsOwlTextKey(std::string_view key)
{
    return key.starts_with("OWL_") || key.starts_with("JOKE")
        || (key.starts_with("STAMP") && key.ends_with("_ABOUT"));
}

// Names the new-player form takes, the hardest to fit first: for each letter, the longest run of
// it the name field accepts (a letter is refused once the name so far fills the field's width,
// and at the file's limit), and every shorter run, so each length is tried in wide and narrow
// letters. `fieldRoom` is the field's width in pixels in `fieldFont`.
inline std::vector<std::string> NamesTheFormTakes(Vel::Font& fieldFont, int fieldRoom)
{
    std::vector<std::string> names;
    for (char letter : {'W', 'M', 'm', 'a', 'l'}) {
        std::string name;
        while (int(name.size()) < Vel::kPlayerNameSize - 1 && fieldFont.StringWidth(name) < fieldRoom) {
            name += letter;
            names.push_back(name);
        }
    }
    return names;
}

struct OwlPageMisfit {
    std::string key;
    std::string name; // put in for "%s" (empty when the text has none)
    int height = 0;   // the page's, against OwlClass::PageRoom()
};

// Every owl page of `table` laid out in `language`'s balloon, with each of `names` put in where
// it says "%s", as the owl puts it in (cut to its buffer): those that run under MORE or onto the
// balloon's border. A text with no "%s" is measured once.
inline std::vector<OwlPageMisfit> OwlPagesThatDoNotFit(const Vel::TextTable& table, Vel::Language language,
                                                       const std::vector<std::string>& names)
{
    std::vector<OwlPageMisfit> misfits;
    const int room = Vel::OwlClass::PageRoom();
    for (int i = 0; i < table.count; ++i) {
        const Vel::TextEntry& entry = table.entries[size_t(i)];
        if (!IsOwlTextKey(entry.key))
            continue;
        const bool named = entry.text.find("%s") != std::string::npos;
        const std::vector<std::string> tried = named ? names : std::vector<std::string>{""};
        for (const std::string& name : tried) {
            char shown[Vel::OwlClass::kTextCapacity];
            const int length = Vel::OwlClass::ComposeText(entry.text, name, shown);
            const int height = Vel::OwlClass::PageHeight(std::string_view(shown, size_t(length)), language);
            if (height > room) {
                misfits.push_back({entry.key, name, height});
                break; // one name is enough to show the page too long
            }
        }
    }
    return misfits;
}

// The names of `names` that the main menu does not show inside its place.
inline std::vector<std::string> NamesThatDoNotFitTheMainMenu(const std::vector<std::string>& names)
{
    std::vector<std::string> misfits;
    const int room = Vel::kMainMenuNameArea.right - Vel::kMainMenuNameArea.left;
    for (const std::string& name : names) {
        const Vel::FittedName fitted = Vel::FitMainMenuName(name);
        Vel::Font* font = Vel::FontOf(fitted.font);
        if (!font || fitted.text.empty() || font->StringWidth(fitted.text) > room)
            misfits.push_back(name);
    }
    return misfits;
}

} // namespace QvTest
