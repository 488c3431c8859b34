#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/ui/LinearLayout.h"

namespace engine {

void HorizontalLayoutGroup::Arrange() { LinearLayout::Arrange(*this, 0); }

}  // namespace engine
