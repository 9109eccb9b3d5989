/*
 * Checks how a computer's locale settings become a language code, which links are accepted, and
 * what the clipboard reports back. Each test that needs a log makes its own FakeLog, hands it to
 * the object under test and then reads the lines it collected. The environment and SDL's video are
 * shared by the whole process, so the language test restores its variables after each case and the
 * clipboard test starts and stops video itself.
 */
#include "desktop/DesktopDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "DesktopTestSupport.h"
#include "Fakes.h"

namespace checkers {
namespace {

TEST(DesktopDeviceTest, LanguageOfLocaleNames) {
    // A language is exactly two ASCII letters, given back in lower case, with region, encoding and
    // modifier cut off. C and POSIX name no language, and "fil" is too long, so they give an empty
    // string.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt"}, {"es", "es"},      {"EN_us", "en"},
        {"en-GB", "en"},       {"de@euro", "de"}, {"C", ""},
        {"C.UTF-8", ""},       {"POSIX", ""},     {"", ""},
        {"fil_PH", ""},        {"e1_XX", ""},     {"\xc3\xa9s", ""},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
    }
}

// nullopt leaves a variable unset while "" sets it to nothing, and the cases need both. The rows
// below fill the fields by position.
struct LanguageCase {
    std::optional<std::string> language_list, lc_all, lc_messages, lang;
    std::string expected;
};

TEST(DesktopDeviceTest, SystemLanguageComesFromTheLocaleSettings) {
    // In the fourth row ":" holds no entry, the empty LC_ALL is passed over and POSIX names no
    // language, so the answer is empty.
    const LanguageCase cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "pt_BR.UTF-8", "pt"},
        {"es:en", std::nullopt, std::nullopt, "C", "es"},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", "C.UTF-8", "de"},
        {":", "", std::nullopt, "POSIX", ""},
        {std::nullopt, "es_ES.UTF-8", std::nullopt, "en_US.UTF-8", "es"},   // LC_ALL over LANG
        {std::nullopt, std::nullopt, "pt_PT.UTF-8", "en_US.UTF-8", "pt"},   // LC_MESSAGES over LANG
        {std::nullopt, "es_ES.UTF-8", "pt_PT.UTF-8", "en_US.UTF-8", "es"},  // LC_ALL over both
        {std::nullopt, "C", std::nullopt, "es_ES.UTF-8", ""},               // LC_ALL's C is English
        {"pt_BR:es", "es_ES.UTF-8", std::nullopt, "en_US.UTF-8", "pt"},     // LANGUAGE's first choice
        {"", "es_ES.UTF-8", std::nullopt, "en_US.UTF-8", "es"},             // an empty LANGUAGE says nothing
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""},
    };
    FakeLog log;
    // One device serves every case, so the settings have to be read anew at each call.
    DesktopDevice device(log);
    for (const auto& c : cases) {
        // All four variables are set or unset in each case, which keeps the settings of the
        // machine running the tests out of the result.
        test::ScopedEnv language("LANGUAGE", c.language_list);
        test::ScopedEnv all("LC_ALL", c.lc_all);
        test::ScopedEnv messages("LC_MESSAGES", c.lc_messages);
        test::ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(device.SystemLanguage(), c.expected) << c.lang.value_or("(no LANG)");
    }
    // Finding no language is an ordinary answer and logs nothing.
    EXPECT_TRUE(log.lines.empty());
}

TEST(DesktopDeviceTest, OnlyWebAndStoreLinksAreAccepted) {
    const std::pair<const char*, LinkKind> cases[] = {
        {"https://example.com/checkers", LinkKind::Web},
        {"HTTP://example.com", LinkKind::Web},
        {"market://details?id=com.example.checkers", LinkKind::Store},
        {"itms-apps://apps.example.com/app/id0000000000", LinkKind::Store},
        {"https://", LinkKind::Refused},
        {"https:///etc/passwd", LinkKind::Refused},
        {"file:///etc/passwd", LinkKind::Refused},
        {"javascript:alert(1)", LinkKind::Refused},
        {"ftp://example.com", LinkKind::Refused},
        {"-https://example.com", LinkKind::Refused},
        {"https://example.com/a b", LinkKind::Refused},
        {"https://example.com/\n--help", LinkKind::Refused},
        {"https://example.com/\xc3\xa9", LinkKind::Refused},
        {"", LinkKind::Refused},
    };
    for (const auto& [url, kind] : cases) {
        EXPECT_EQ(ClassifyLink(url), kind) << url;
    }
}

TEST(DesktopDeviceTest, LinksThatCannotBeOpenedAreLogged) {
    FakeLog log;
    // Built without a page of the game on the web: a store link leads nowhere on a computer.
    DesktopDevice device(log, "");
    // The answer follows the page given at construction: an empty one or one that is not a web
    // link gives false.
    EXPECT_FALSE(device.OpensStoreLinks());
    EXPECT_TRUE(DesktopDevice(log, "https://checkers.example.org/").OpensStoreLinks());
    EXPECT_FALSE(DesktopDevice(log, "market://details?id=x").OpensStoreLinks());
    device.OpenLink("market://details?id=com.example.checkers");
    device.OpenLink("file:///etc/passwd");
    // Stops here on a wrong count, since the lines are read by index below.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(
        log.lines[0],
        (LogLine{
            LogLevel::Warning,
            "App store links cannot be opened on this computer: market://details?id=com.example.checkers"}));
    EXPECT_EQ(log.lines[1],
              (LogLine{LogLevel::Error, "Refused to open a link of an unknown form: file:///etc/passwd"}));
}

TEST(SdlClipboardTest, SaysWhetherTheTextReachedTheClipboard) {
    FakeLog log;
    SdlClipboard clipboard(log);
    std::vector<bool> answers;
    const auto answer = [&answers](bool copied) { answers.push_back(copied); };

    // No video yet: SDL has no clipboard to give, and the game hears so at once.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The answer is checked right after the call, so it has to come before Copy returns.
    clipboard.Copy("http://127.0.0.1:8080/?join=ABCDEFGH", answer);
    EXPECT_EQ(answers, std::vector<bool>{false});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);

    // SDL's video drawing into memory keeps a clipboard of its own, as a desktop's would.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    clipboard.Copy("http://127.0.0.1:8080/?join=ABCDEFGH", answer);
    clipboard.Copy("ABCDEFGH");  // nobody asks to hear
    char* text = SDL_GetClipboardText();
    // The later copy replaces the earlier text, which shows that a copy without a callback still
    // goes through.
    EXPECT_STREQ(text, "ABCDEFGH");
    // SDL allocates the text it returns, and the caller must release it with SDL_free.
    SDL_free(text);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    // Still the one warning from before: copies that succeed log nothing.
    EXPECT_EQ(log.lines.size(), 1u);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace checkers
