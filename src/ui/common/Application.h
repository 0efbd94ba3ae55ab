#pragma once

class QApplication;

namespace orvex {

// Names the application and gives it the compact user-interface font the windows are laid
// out for. main() runs it before any window is made.
void ConfigureApplication(QApplication& app);

}  // namespace orvex
