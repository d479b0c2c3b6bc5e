#pragma once

namespace veldra {

// What assistive technology reads from the window's own controls, beyond
// Qt's defaults: a TImage is a link with a "press" action that clicks it,
// and a TLabel given a name of its own (a display under a heading) keeps its
// shown text as its value, so that the rating is read after its name. Call
// once, before the first window is shown.
void InstallControlAccessibility();

} // namespace veldra
