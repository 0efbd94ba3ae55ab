#pragma once

#include <memory>

#include "font/GlyphTable.h"
#include "support/FakePlatform.h"
#include "ui/main/frmMain.h"

namespace orvex::testing {

// A main window on its own table, answered by a fake desktop.
struct MainWindowFixture {
    GlyphTable table;
    FakePlatform desktop;
    std::unique_ptr<frmMain> window = std::make_unique<frmMain>(table, desktop.platform());
};

}  // namespace orvex::testing
