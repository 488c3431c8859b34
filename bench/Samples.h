#pragma once

#include <cstddef>
#include <vector>

namespace bench {

/// Repeated measurements of one figure, summarised by order statistics: a benchmark run on a
/// shared machine has outliers that a mean would hide.
class Samples {
public:
    void Add(double value);
    size_t Count() const { return values.size(); }
    bool Empty() const { return values.empty(); }

    /// Linear interpolation between order statistics; 0 with no samples.
    double Quantile(double q) const;
    double Median() const { return Quantile(0.5); }
    double Min() const { return Quantile(0.0); }
    double Max() const { return Quantile(1.0); }

private:
    std::vector<double> values;
};

}  // namespace bench
