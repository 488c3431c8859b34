#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace practice {

/// What the learner knows, one card per instrument and note: a Leitner box from 1 (just learnt
/// or just missed) to TOP_BOX, and the time the card is next due. A right answer moves a card
/// up one box and its review further out; a wrong one sends it back to box 1, due at once.
/// Times are seconds on whatever clock the caller keeps (wall clock or game time); the schedule
/// only compares and adds them.
class LeitnerSchedule {
public:
    static constexpr int TOP_BOX = 5;

    struct Card {
        int box = 1;
        std::int64_t due = 0;
    };

    /// The key of an instrument's note: "<instrument>/<note>".
    static std::string Key(const std::string& instrument, const std::string& note);
    /// Seconds from an answer to the next review of a card that is now in `box`.
    static std::int64_t Interval(int box);

    /// The card of `key`; a note never asked is in box 1 and due at once.
    Card CardOf(const std::string& key) const;
    /// Moves the card of `key` after an answer given at `now`.
    void Record(const std::string& key, bool right, std::int64_t now);

    /// The next question among `keys`: a due card first (lowest box, then earliest due, then
    /// list order), else the card due soonest. Never `previous` while another key is offered.
    /// Empty only when `keys` is empty.
    std::optional<std::string> Next(const std::vector<std::string>& keys, std::int64_t now,
                                    const std::string& previous) const;
    /// Keys among `keys` that are due at `now`.
    int DueCount(const std::vector<std::string>& keys, std::int64_t now) const;

    nlohmann::json ToJson() const;
    /// The cards of a stored schedule. Entries that are not a card ({"box": 1–5, "due": n}) are
    /// left out and counted in `dropped`; nullopt when `stored` is not an object at all.
    static std::optional<LeitnerSchedule> FromJson(const nlohmann::json& stored, int& dropped);

    int Size() const { return static_cast<int>(cards.size()); }

private:
    std::map<std::string, Card> cards;
};

}  // namespace practice
