#include "practice/LeitnerSchedule.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <tuple>

namespace practice {

namespace {
constexpr std::int64_t MINUTE = 60;
constexpr std::int64_t DAY = 24 * 60 * MINUTE;
/// Box 1 comes back within the session; each box above waits roughly twice as long as the last.
constexpr std::array<std::int64_t, LeitnerSchedule::TOP_BOX> INTERVALS{2 * MINUTE, DAY, 3 * DAY,
                                                                       7 * DAY, 16 * DAY};
}  // namespace

std::string LeitnerSchedule::Key(const std::string& instrument, const std::string& note) {
    return instrument + "/" + note;
}

std::int64_t LeitnerSchedule::Interval(int box) {
    return INTERVALS[static_cast<std::size_t>(std::clamp(box, 1, TOP_BOX) - 1)];
}

LeitnerSchedule::Card LeitnerSchedule::CardOf(const std::string& key) const {
    auto found = cards.find(key);
    return found != cards.end() ? found->second : Card{};
}

void LeitnerSchedule::Record(const std::string& key, bool right, std::int64_t now) {
    Card card = CardOf(key);
    card.box = right ? std::min(card.box + 1, TOP_BOX) : 1;
    // A miss is asked again soon in the same session, not at once: never twice in a row.
    card.due = now + Interval(card.box);
    cards[key] = card;
}

std::optional<std::string> LeitnerSchedule::Next(const std::vector<std::string>& keys,
                                                 std::int64_t now,
                                                 const std::string& previous) const {
    std::optional<std::string> best;
    std::tuple<bool, int, std::int64_t> bestRank{};
    for (const std::string& key : keys) {
        if (key == previous && keys.size() > 1) {
            continue;
        }
        const Card card = CardOf(key);
        const bool due = card.due <= now;
        // Due cards first, by box then by due time; then what falls due soonest.
        const std::tuple<bool, int, std::int64_t> rank{!due, due ? card.box : 0, card.due};
        if (!best || rank < bestRank) {
            best = key;
            bestRank = rank;
        }
    }
    return best;
}

int LeitnerSchedule::DueCount(const std::vector<std::string>& keys, std::int64_t now) const {
    return static_cast<int>(std::count_if(
        keys.begin(), keys.end(), [&](const std::string& key) { return CardOf(key).due <= now; }));
}

nlohmann::json LeitnerSchedule::ToJson() const {
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, card] : cards) {
        stored[key] = {{"box", card.box}, {"due", card.due}};
    }
    return stored;
}

std::optional<LeitnerSchedule> LeitnerSchedule::FromJson(const nlohmann::json& stored,
                                                         int& dropped) {
    dropped = 0;
    if (!stored.is_object()) {
        return std::nullopt;
    }
    LeitnerSchedule schedule;
    for (const auto& [key, entry] : stored.items()) {
        const bool isCard = entry.is_object() && entry.size() == 2 && entry.contains("box") &&
                            entry["box"].is_number_integer() && entry.contains("due") &&
                            entry["due"].is_number_integer();
        const int box = isCard ? entry["box"].get<int>() : 0;
        if (!isCard || box < 1 || box > TOP_BOX) {
            ++dropped;
            continue;
        }
        schedule.cards[key] = Card{box, entry["due"].get<std::int64_t>()};
    }
    return schedule;
}

}  // namespace practice
