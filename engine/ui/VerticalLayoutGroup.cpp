#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ui/LinearLayout.h"

namespace engine {

void VerticalLayoutGroup::Arrange() { LinearLayout::Arrange(*this, 1); }

}  // namespace engine
