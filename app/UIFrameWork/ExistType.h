#pragma once

namespace UIFrameWork {

// How repeated shows count: a shown Single window is not shown again; a Multi window counts its shows
// and hides (only the first show and the last hide act); a Repeat window runs every show in full.
enum class ExistType { Single = 0, Multi = 1, Repeat = 2 };

}  // namespace UIFrameWork
