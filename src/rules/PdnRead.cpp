// Reading a text of games: its tags, moves and results, game by game, the comments and variations
// left out. Playing what was read is in Pdn.cpp.

#include "rules/Pdn.h"

#include <array>

namespace checkers {

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsResult(std::string_view word) {
    // The draughts results too (2-0 and so on), so a file of other games still splits right.
    static constexpr std::array<std::string_view, 8> kResults{"1-0", "0-1", "1/2-1/2", "*",
                                                              "2-0", "0-2", "1-1",     "0-0"};
    for (const std::string_view result : kResults) {
        if (word == result) {
            return true;
        }
    }
    return false;
}

// Comparing with the ASCII digits directly avoids std::isdigit, which is undefined for negative
// char values such as the bytes of UTF-8 letters.
bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the games of a text one token at a time.
class Splitter {
  public:
    explicit Splitter(std::string_view text) : text_(text) {
        // A byte order mark would otherwise be read as a word, stored as a move, and the first tag
        // after it would close a game holding only that.
        if (text_.starts_with("\xEF\xBB\xBF")) {
            text_.remove_prefix(3);
        }
    }

    // Looks at one character to pick a reader, and each reader leaves at_ past what it consumed,
    // or the loop would never end. Tags, moves and results gather in current_ until EndGame moves
    // it to games_. Empty text gives an empty list, while nullopt means a malformed text with the
    // reason in error.
    std::optional<std::vector<PdnGame>> Run(std::string& error) {
        while (true) {
            SkipBlanks();
            if (at_ >= text_.size()) {
                break;
            }
            const char c = text_[at_];
            // Only a percent sign in the first column starts a skipped line; elsewhere it falls
            // through to ReadWord.
            if (c == '%' && (at_ == 0 || text_[at_ - 1] == '\n')) {
                SkipLine();
            } else if (c == ';') {
                SkipLine();
            } else if (c == '{') {
                const std::size_t close = text_.find('}', at_);
                if (close == std::string_view::npos) {
                    error = "a comment in braces is never closed";
                    return std::nullopt;
                }
                // Brace comments do not nest: the first closing brace ends one.
                at_ = close + 1;
            } else if (c == '(') {
                if (!SkipVariation(error)) {
                    return std::nullopt;
                }
            } else if (c == '[') {
                if (!ReadTag(error)) {
                    return std::nullopt;
                }
            } else if (c == '$') {
                ++at_;
                while (at_ < text_.size() && Digit(text_[at_])) {
                    ++at_;
                }
            } else {
                ReadWord();
            }
        }
        // Keeps a last game that has no result; after a result started_ is false and this adds
        // nothing.
        EndGame();
        // games_ is a member, so without the move it would be copied. This leaves the Splitter
        // good for one run.
        return std::move(games_);
    }

  private:
    void SkipBlanks() {
        while (at_ < text_.size() && Blank(text_[at_])) {
            ++at_;
        }
    }
    void SkipLine() {
        const std::size_t end = text_.find('\n', at_);
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
    }

    // Starts on the opening parenthesis, so the first pass raises depth to 1 and the matching
    // close brings it back to 0.
    bool SkipVariation(std::string& error) {
        int depth = 0;
        for (; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '{') {
                // Parentheses inside a comment must not count: in "(23-18 {:)} 9-14)" only the
                // last one closes the variation.
                const std::size_t close = text_.find('}', at_);
                if (close == std::string_view::npos) {
                    break;
                }
                // Stays on the brace because the loop's own step moves past it.
                at_ = close;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                ++at_;
                return true;
            }
        }
        error = "a variation in parentheses is never closed";
        return false;
    }

    bool ReadTag(std::string& error) {
        // Tags after moves begin the next game, even when the last one gave no result.
        if (!current_.moves.empty()) {
            EndGame();
        }
        // Set in advance for every failing return below, and cleared once the tag is complete.
        error = "a tag is not of the form [Name \"value\"]";
        ++at_;
        SkipBlanks();
        const std::size_t nameStart = at_;
        while (at_ < text_.size() && !Blank(text_[at_]) && text_[at_] != '"' && text_[at_] != ']') {
            ++at_;
        }
        const std::string name(text_.substr(nameStart, at_ - nameStart));
        SkipBlanks();
        if (name.empty() || at_ >= text_.size() || text_[at_] != '"') {
            return false;
        }
        std::string value;
        for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
            // A backslash makes the next character literal, so an escaped quote does not end the
            // value. The bounds check keeps a trailing backslash from reading past the end.
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) {
                ++at_;
            }
            value += text_[at_];
        }
        if (at_ >= text_.size()) {
            return false;
        }
        ++at_;
        SkipBlanks();
        if (at_ >= text_.size() || text_[at_] != ']') {
            return false;
        }
        ++at_;
        current_.tags.emplace_back(name, std::move(value));
        started_ = true;
        error.clear();
        return true;
    }

    void ReadWord() {
        const std::size_t start = at_;
        // Stopping at these characters lets "23-18{good}" yield the move, with the comment left
        // for Run.
        while (at_ < text_.size() && !Blank(text_[at_]) && text_[at_] != '{' && text_[at_] != '(' &&
               text_[at_] != '[' && text_[at_] != ';') {
            ++at_;
        }
        std::string_view word = text_.substr(start, at_ - start);
        if (IsResult(word)) {
            current_.result = std::string(word);
            started_ = true;
            EndGame();
            return;
        }
        // A move number, "12." or "12...", possibly run together with the move after it.
        std::size_t digits = 0;
        while (digits < word.size() && Digit(word[digits])) {
            ++digits;
        }
        // The dot is required: "12.23-18" becomes "23-18", while a bare "23-18" has a dash after
        // its digits and stays whole.
        if (digits > 0 && digits < word.size() && word[digits] == '.') {
            word.remove_prefix(digits);
            while (!word.empty() && word.front() == '.') {
                word.remove_prefix(1);
            }
        }
        // "1. ... 23-18": the dots of a move number as a word of their own.
        if (word.find_first_not_of('.') == std::string_view::npos) {
            return;
        }
        current_.moves.emplace_back(word);
        started_ = true;
    }

    void EndGame() {
        if (started_) {
            games_.push_back(std::move(current_));
        }
        // A moved-from game has unspecified contents, so it is replaced before the next one
        // gathers.
        current_ = PdnGame();
        started_ = false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<PdnGame> games_;
    PdnGame current_;
    bool started_ = false;
};

}  // namespace

const std::string* PdnGame::Tag(std::string_view name) const {
    // The match is exact, case included, and the first of repeated tags wins. The pointer refers
    // into tags, so changing them can invalidate it.
    for (const auto& [tag, value] : tags) {
        if (tag == name) {
            return &value;
        }
    }
    return nullptr;
}

std::optional<std::vector<PdnGame>> SplitPdn(std::string_view text, std::string& error) {
    return Splitter(text).Run(error);
}

}  // namespace checkers
