// Choosing the language while the game runs: the catalogue is read, every
// control of the main window shows its texts anew, and the game's listeners
// re-letter what it builds itself.
#include "Application.h"
#include "Form.h"
#include "Language.h"
#include "LanguageState.h"

namespace {

std::vector<std::function<void()>>& listeners()
{
    static std::vector<std::function<void()>> all;
    return all;
}

} // namespace

void SetLanguage(Language language)
{
    ReadLanguageCatalogue(language);
    if (TForm* form = Application->MainForm())
        for (TControl* control : form->Controls())
            control->languageChanged();
    for (const auto& listener : listeners())
        listener();
}

void OnLanguageChange(std::function<void()> listener)
{
    listeners().push_back(std::move(listener));
}
