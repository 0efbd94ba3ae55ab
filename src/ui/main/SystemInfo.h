#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace orvex {

// A desktop program that shows the machine's system information, and what it needs on its
// command line to open at that page.
struct SystemInfoProgram {
    QString name;
    QStringList arguments;
};

// The usual ones, in the order they are tried.
const std::vector<SystemInfoProgram>& SystemInfoPrograms();

}  // namespace orvex
