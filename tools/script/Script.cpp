/*
 * Runs a script of one-line commands against the game and writes the answers as text. Run feeds
 * each line to Execute, which skips blanks and comments and turns exceptions into error lines, and
 * Command does the work. The game lives in a ScriptRun that Running creates on demand and Finish
 * closes; the preference file path and the captured log belong to the Script, so they carry over a
 * restart. Command starts the game before acting, except for the two commands that must come
 * before the start.
 */
#include "script/Script.h"

#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "match/MyGameManager.h"
#include "rules/Fen.h"
#include "script/BoardQueries.h"
#include "script/SceneQueries.h"

namespace checkers {
namespace {

// A carriage return counts as blank, so lines with Windows line ends work. The result is a view
// into the given text.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// What follows the command word, blanks around it removed: object names are taken whole.
std::string_view Argument(std::string_view line, std::string_view command) {
    // The command must be the first word of the line, since its length is simply cut off the
    // front. Blanks inside the rest are kept: "tap  Play Button " gives "Play Button".
    return Trim(Trim(line).substr(command.size()));
}

template <class Int>
bool ParseInt(std::string_view word, Int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word has to be used up, so "3a" is refused, as are an empty word and a number that
    // does not fit the type.
    return ec == std::errc() && ptr == end;
}

// A name as an error line shows it: quoted, cut short, control bytes escaped.
std::string Quoted(std::string_view name) {
    constexpr std::size_t kMax = 60;
    std::string out = "\"";
    // The cut is made in bytes before escaping, so the output can be longer than 60 characters: a
    // tab turns into the four characters \x09.
    for (char c : name.substr(0, kMax)) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[(c >> 4) & 0xf];
            out += hex[c & 0xf];
        } else {
            out += c;
        }
    }
    if (name.size() > kMax)
        out += "...";
    return out + "\"";
}

// One log line stays one line of output.
std::string OneLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

// A touch at the object's centre, as a finger would land: what lies on top takes it. When that is not
// the object, the error line names what was reached.
void Touch(ScriptRun& run, GameObject& object, const std::string& what, std::ostream& out) {
    Engine& engine = run.engine();
    // Pending work is run before the hit test, so that the object named in the error line is
    // looked up after that work is done.
    engine.RunPending();
    const GameObject* hit = engine.HitTest(object.ScreenRect().Center());
    // Taken before the tap, which may destroy what it hits.
    const std::string reached = hit ? Quoted(hit->name()) : std::string("nothing");
    if (!run.driver().Tap(object))
        out << "error: the tap on " << what << " reached " << reached << '\n';
}

std::filesystem::path MakeTempFolder() {
    // mkdtemp replaces the six X characters in place with a unique ending, so it needs a writable
    // string, and afterwards pattern holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "checkers-script-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder");
    return pattern;
}

}  // namespace

// The words are views into line, so line must stay alive and unchanged while they are used.
std::vector<std::string_view> Words(std::string_view line) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i]))
            ++i;
        std::size_t end = i;
        while (end < line.size() && !blank(line[end]))
            ++end;
        // Blanks at the end of the line leave end equal to i, and this test keeps them from adding
        // an empty word.
        if (end > i)
            words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

bool ParseSeconds(std::string_view word, double& seconds) {
    // strtod wants a terminated string; it reads the C locale's decimal point, which is ours.
    const std::string text(word);
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, which refuses "2s". strtod also accepts
    // "inf" and "nan", hence the test for a finite value. seconds is overwritten even when the
    // result is false.
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(seconds) && seconds >= 0.0 &&
           seconds <= kMaxWaitSeconds;
}

// Settles where the preferences live but does not create the game yet. A temporary folder is made
// only when no file is named, and a non-empty tempFolder_ later tells the destructor that there is
// a folder to remove.
Script::Script(ScriptOptions options) : options_(std::move(options)) {
    if (options_.echoLog)
        log_.EchoTo(&std::cerr);
    if (options_.prefsFile.empty()) {
        tempFolder_ = MakeTempFolder();
        prefsFile_ = tempFolder_ / FilePreferenceStore::kFileName;
    } else {
        // Made absolute at once, so a later change of the working directory cannot point it at
        // another file.
        prefsFile_ = std::filesystem::absolute(options_.prefsFile);
    }
}

Script::~Script() {
    // The game must be gone before its folder is removed, because closing it still saves the
    // preferences there.
    run_.reset();
    if (!tempFolder_.empty()) {
        // With an error code remove_all reports trouble through it instead of throwing a
        // filesystem error, which would end the program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(tempFolder_, ignored);
    }
}

// Creates the run on first use and again after Finish has dropped it, each time with the same
// preference file and log. It does not start the game.
ScriptRun& Script::Running() {
    if (!run_)
        run_ = std::make_unique<ScriptRun>(options_, prefsFile_, log_);
    return *run_;
}

void Script::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        Execute(line, out);
        // Flushed after each line, so a program that drives the script through a pipe gets its
        // answer before it sends the next command.
        out.flush();
    }
    Finish();
}

void Script::Finish() {
    // Start comes first even when no command has started the game, so a script holding nothing but
    // setpref lines still opens the menu before the run is closed.
    Running().Start();
    run_.reset();
}

// An exception from a command ends that command but not the script, and its message is folded to
// one line. Answers written before the exception stay in the output.
void Script::Execute(std::string_view line, std::ostream& out) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#')
        return;
    try {
        Command(trimmed, out);
    } catch (const std::exception& e) {
        out << "error: " << OneLine(e.what()) << '\n';
    }
}

// Needs a trimmed line with at least one word, which Execute ensures; words.front() on an empty
// list would be undefined. Each branch tests the number of words along with the name, so a known
// command with the wrong count ends in the last branch, the same as an unknown one.
void Script::Command(std::string_view line, std::ostream& out) {
    const std::vector<std::string_view> words = Words(line);
    const std::string_view command = words.front();
    ScriptRun& run = Running();
    // The preferences can be set before the game starts, so that the menu reads them as stored values;
    // any other command starts it and sees the game as its first frame shows it.
    if (command != "setpref" && command != "restart")
        run.Start();
    Engine& engine = run.engine();

    if (command == "pref" && words.size() == 2) {
        out << run.prefs().GetInt(words[1]) << '\n';
    } else if (command == "setpref" && words.size() == 3) {
        std::int32_t value = 0;
        // The target type sets the range: 2147483647 is accepted and 2147483648 is refused.
        if (!ParseInt(words[2], value)) {
            out << "error: setpref needs a 32-bit integer, not " << Quoted(words[2]) << '\n';
            return;
        }
        run.prefs().SetInt(words[1], value);
    } else if (command == "tap" && words.size() == 4 && words[1] == "piece") {
        int row = 0;
        int column = 0;
        // Checked here although PieceOn checks the range too, so that a bad number and an empty
        // square get different error lines.
        if (!ParseInt(words[2], row) || !ParseInt(words[3], column) || row < 1 || row > 8 || column < 1 ||
            column > 8) {
            out << "error: tap piece needs a row and a column from 1 to 8\n";
            return;
        }
        GameObject* piece = PieceOn(row, column);
        if (piece == nullptr) {
            out << "error: no piece on [" << row << ", " << column << "]\n";
            return;
        }
        std::ostringstream what;
        what << "the piece on [" << row << ", " << column << "]";
        Touch(run, *piece, what.str(), out);
    } else if (command == "tap" && words.size() >= 2) {
        // Reached by each tap that is not "tap piece" with two more words. "tap piece 3" has three
        // words, so it looks for an object named "piece 3".
        const std::string_view name = Argument(line, command);
        GameObject* found = engine.FindObject(name);
        if (found == nullptr) {
            out << "error: no active object named " << Quoted(name) << '\n';
            return;
        }
        // The touch goes to the receiver, which may be an ancestor of the named object, while the
        // messages keep the name the script used.
        GameObject* receiver = TapReceiver(*found);
        if (receiver == nullptr) {
            out << "error: " << Quoted(name) << " takes no taps\n";
            return;
        }
        Touch(run, *receiver, Quoted(name), out);
    } else if (command == "wait" && words.size() == 2) {
        double seconds = 0.0;
        if (!ParseSeconds(words[1], seconds)) {
            out << "error: wait needs seconds from 0 to " << kMaxWaitSeconds << '\n';
            return;
        }
        run.driver().Advance(seconds);
    } else if (command == "board" && words.size() == 1) {
        const std::vector<std::string> lines = BoardLines();
        if (lines.empty())
            out << "error: no board in this scene\n";
        for (const std::string& l : lines)
            out << l << '\n';
    } else if (command == "marks" && words.size() == 1) {
        const std::vector<std::string> lines = ColorLines();
        if (lines.empty())
            out << "error: no board in this scene\n";
        for (const std::string& l : lines)
            out << l << '\n';
    } else if (command == "text" && words.size() >= 2) {
        const std::string_view name = Argument(line, command);
        const GameObject* found = FindAnyObject(engine, name);
        // label is null both when the object is missing and when it has no text, so found has to
        // be tested first to choose the right message.
        const Text* label = found ? TextOf(*found) : nullptr;
        if (found == nullptr)
            out << "error: no object named " << Quoted(name) << '\n';
        else if (label == nullptr)
            out << "error: " << Quoted(name) << " has no text\n";
        else
            out << OneLine(label->text) << '\n';
    } else if ((command == "active" || command == "on") && words.size() >= 2) {
        // active and on share this lookup, which accepts hidden objects too: a hidden one must
        // answer false to active, not an error.
        const std::string_view name = Argument(line, command);
        const GameObject* found = FindAnyObject(engine, name);
        if (found == nullptr) {
            out << "error: no object named " << Quoted(name) << '\n';
        } else if (command == "active") {
            out << (found->activeInHierarchy() ? "true" : "false") << '\n';
        } else if (const Toggle* toggle = found->GetComponent<Toggle>()) {
            out << (toggle->isOn() ? "true" : "false") << '\n';
        } else {
            out << "error: " << Quoted(name) << " is no toggle\n";
        }
    } else if (command == "setup" && words.size() == 2) {
        // No instance means that no match is running, and then there is no board to put the
        // position on.
        MyGameManager* game = MyGameManager::instance.get();
        if (game == nullptr) {
            out << "error: setup needs a match scene\n";
            return;
        }
        std::string why;
        const std::optional<Position> position = ParseFen(words[1], why);
        // A FEN that does not parse leaves position empty, so ReachableInPlay is skipped and why
        // keeps the parser's reason.
        if (!position || !ReachableInPlay(position->grid, why)) {
            out << "error: bad position: " << OneLine(why) << '\n';
            return;
        }
        game->SetUpPosition(position->grid, position->toMove);
    } else if (command == "scene" && words.size() == 1) {
        out << engine.sceneIndex() << '\n';
    } else if (command == "turn" && words.size() == 1) {
        out << SideToMove() << '\n';
    } else if (command == "log" && words.size() == 1) {
        for (const CapturedLog::Line& l : log_.TakeNew())
            out << CapturedLog::Prefix(l.level) << OneLine(l.text) << '\n';
    } else if (command == "ads" && words.size() == 1) {
        for (const std::string& request : run.ads().RequestLog())
            out << request << '\n';
    } else if (command == "restart" && words.size() == 1) {
        // The game closes (its preferences saved) and starts again on the same preference file.
        Finish();
        // The new run is created but not started, so setpref lines right after restart again take
        // effect before the menu reads its values.
        Running();
    } else {
        out << "error: unknown command or wrong arguments: " << Quoted(line) << '\n';
    }
}

// A raw string, so line breaks and backslashes print exactly as they stand here. The command list
// mirrors the branches of Command and has to be changed along with them.
std::string Script::Usage() {
    return R"(Usage: checkers-script [options] < SCRIPT
       checkers-script [options] --check SCENARIO...

Runs the game's real scenes without a window, on the engine clock, and reads commands from stdin,
one a line; answers go to stdout. Blank lines and lines starting with # are skipped.

Options:
  --prefs FILE      the preference file (read at the start, every change saved at once); by default
                    a fresh one in a temporary folder, removed afterwards. Another copy of the game
                    or of this tool on the same file ends the run at once with exit status 3
  --lang CODE       the system language the device reports, a lower-case code: en, es, pt, fr, ...
                    (default en)
  --seed N          the device's default seed, so the computer's games repeat
  --ad-load SECONDS engine seconds an ad takes to load (default 1)
  --ad-fail         every ad load fails
  --log             also write every diagnostic line to stderr as it comes; troubles with the
                    preference file (one that cannot be read or saved) go there in any case
  --check FILE...   run scenario files and compare each command's output with the expected lines
                    written under it (see below); exit status 1 when any differs
  --help            this text

The game starts as it does on a device, with the menu scene. The menu is loaded by the first command
that is not setpref, and that command sees the menu as its first frame shows it; so setpref lines at
the top of a script are stored values the menu reads when it starts (players, rules, coins, ...). A
script that runs no other command still starts the menu once at its end.

Commands:
  tap NAME          tap the first active object named NAME (or, if it takes no taps, its nearest
                    ancestor that does) with a touch at its centre; an open panel over it takes the
                    touch instead, and the answer is an error line naming what was hit
  tap piece R C     tap the piece on square [R, C] (rows and columns 1 to 8, row 1 at the top)
  wait SECONDS      advance the engine clock by SECONDS in fixed steps of 0.02 s
  board             the tile grid, 8 lines of 8 entries: x light square, . free, b/t Bottom/Top man,
                    B/T Bottom/Top king, h a move mark, k a capture mark
  marks             the squares' colours, 8 lines like board: x light square, . the board's own
                    colour, s the selection colour, l the last move's tint, c a piece that must
                    capture, r a piece the computer is about to capture, ? any other colour
  text NAME         the text of the object named NAME (shown or hidden; the first shown one when
                    several share the name), or of the first label under it
  active NAME       true when the object named NAME (shown or hidden; the first shown one when
                    several share the name) and its parents are active
  on NAME           the state of the toggle named NAME (found as by active)
  scene             the active scene's index (0 menu, 1 match)
  turn              the side to move: PlayerBottom or PlayerTop
  setup FEN         in a match, put the position FEN on the board (the notation of
                    checkers-analyze, side to move included: W is Bottom, B is Top) as if the
                    match had reached it, its record of moves starting there; a side left with no
                    piece has lost
  log               the diagnostic lines written since the last log, as "info: ", "warning: " or
                    "error: " and the line; a line break inside a line shows as \n
  ads               every ad request made so far, one a line: format, unit id, npa value
  pref KEY          the stored integer under KEY (0 when absent)
  setpref KEY VALUE store VALUE under KEY
  restart           close the game (saving its preferences) and start it again on the same file

An unknown command, or a name that finds nothing, answers one line "error: ..." and the script goes on.

Environment:
  CHECKERS_KILL_AT_WRITE=N  the driver kills itself (SIGKILL) just before the Nth write or rename by
                    which its preference store changes the disk, for crash tests

Scenario files (--check): a script in which lines starting with "#> " give the expected output of the
command above them, one line each ("#>" alone for an empty line); a command with none must print
nothing, and "#> ..." as the last of them lets any further lines pass. Lines starting with "#! "
before the first command give options for the run (--lang, --seed, --ad-load, --ad-fail, --log).
Such a file also runs as a plain script: the expected lines are comments to it.
)";
}

}  // namespace checkers
