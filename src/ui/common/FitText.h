#pragma once

class QLabel;

namespace orvex {

// Windows are laid out to the pixel; on a desktop whose font is wider than the layout
// expects, a label's caption would be cut off. This makes the label's font just small
// enough for its whole caption to fit its width (never larger than it was).
void FitCaption(QLabel& label);

}  // namespace orvex
