#pragma once

namespace engine {

/// The faces a text is drawn with. Bold text takes its music signs (♭ ♮ ♯) and its Chinese and
/// Japanese characters from emboldened faces: DejaVu draws those signs thin even in its bold
/// font, and the CJK font has no bold of its own.
enum class FontFace { Regular, Bold, BoldSigns, Cjk, CjkBold };

}  // namespace engine
