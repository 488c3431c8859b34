#pragma once

#include <string>
#include <vector>

/// The outcome of loading one catalogue: the usable records and what was wrong. A refused
/// file yields no records; an accepted file may still have had records left out. Every fault
/// is also written to the log as an error line.
template <class Record>
struct CatalogueLoad {
    std::vector<Record> records;
    /// The file the records came from (or the resource path when there was no file).
    std::string source;
    /// Why the whole file was refused; empty when it was accepted.
    std::string refusal;
    /// One line per record left out of an accepted file ("instrument 'Alto' left out: ...").
    std::vector<std::string> leftOut;

    /// True when the whole file was refused.
    bool Refused() const { return !refusal.empty(); }
    /// Accepted with every record in it.
    bool Clean() const { return refusal.empty() && leftOut.empty(); }
};
