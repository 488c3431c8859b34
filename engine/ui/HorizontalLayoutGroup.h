#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in a row, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    void Arrange() override;
};

}  // namespace engine
