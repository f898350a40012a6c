#include "credential_mask.h"

#include <array>
#include <cstddef>
#include <optional>

namespace kolvane {

namespace {

// The console commands that carry a secret: the words that name the
// command, and how many words after them are shown before the secret.
struct SecretCommand {
    std::string_view words;
    int shownArguments;
};

constexpr std::array kSecretCommands{
    // A provider's PPP login: the name stays, its password goes.
    SecretCommand{"pp auth myname", 1},
    // A login the router accepts from a peer: the same.
    SecretCommand{"pp auth username", 1},
    // The console's user password.
    SecretCommand{"login password", 0},
    // The console's administrator password.
    SecretCommand{"administrator password", 0},
    // An IPsec key ("ipsec ike pre-shared-key 1 text KEY"): the gateway's number stays.
    SecretCommand{"pre-shared-key", 1},
};

// Words that say how the secret is written; they stay when followed by it.
constexpr std::array<std::string_view, 2> kSecretForms{"encrypted", "text"};

bool isSpace(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::size_t skipSpaces(std::string_view line, std::size_t at) {
    while (at < line.size() && isSpace(line[at])) {
        ++at;
    }
    return at;
}

std::size_t wordEnd(std::string_view line, std::size_t at) {
    while (at < line.size() && !isSpace(line[at])) {
        ++at;
    }
    return at;
}

// Where the command's words end, if they stand at `at` as whole words.
std::optional<std::size_t> commandAt(std::string_view line, std::size_t at,
                                     std::string_view words) {
    while (!words.empty()) {
        const std::size_t wordLength = std::min(words.find(' '), words.size());
        const std::size_t end = wordEnd(line, at);
        if (line.substr(at, end - at) != words.substr(0, wordLength)) {
            return std::nullopt;
        }
        words.remove_prefix(std::min(wordLength + 1, words.size()));
        at = words.empty() ? end : skipSpaces(line, end);
    }
    return at;
}

// Where the secret of the command at `at` begins: line.size() when the line
// holds none (yet).
std::optional<std::size_t> secretAt(std::string_view line, std::size_t at,
                                    const SecretCommand& command) {
    std::optional<std::size_t> end = commandAt(line, at, command.words);
    if (!end) {
        return std::nullopt;
    }
    std::size_t next = *end;
    for (int shown = 0; shown < command.shownArguments; ++shown) {
        next = wordEnd(line, skipSpaces(line, next));
    }
    next = skipSpaces(line, next);
    // A form's name counts only once a space ends it: until then it may as
    // well be the start of the secret.
    const std::size_t formEnd = wordEnd(line, next);
    for (std::string_view form : kSecretForms) {
        if (formEnd < line.size() && line.substr(next, formEnd - next) == form) {
            return skipSpaces(line, formEnd);
        }
    }
    return next;
}

} // namespace

std::string maskCredentials(std::string_view line) {
    for (std::size_t at = skipSpaces(line, 0); at < line.size();
         at = skipSpaces(line, wordEnd(line, at))) {
        for (const SecretCommand& command : kSecretCommands) {
            const std::optional<std::size_t> secret = secretAt(line, at, command);
            if (secret && *secret < line.size()) {
                std::string masked(line.substr(0, *secret));
                masked += kHiddenSecret;
                return masked;
            }
        }
    }
    return std::string(line);
}

} // namespace kolvane
