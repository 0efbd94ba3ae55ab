#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "ui/common/Platform.h"

namespace orvex {

// The window's file and font chooser. It keeps the last file name chosen, so that every file
// command's dialog opens with it, whichever command chose it.
class CommonDialogControl {
public:
    CommonDialogControl(FileDialogService& files, FontDialogService& fonts)
        : files_(files), fonts_(fonts) {}

    // Description and pattern pairs, all separated by "|": "Fonts(*.ldc)|*.LDC|All Files(*.*)|*.*".
    QString Filter;
    QString FileName;
    // The filter the user left chosen in the last file dialog, counted from 0.
    int FilterIndex = 0;
    // The file dialog's caption; empty for the platform's own ("Open", "Save As").
    QString DialogTitle;
    // The font chosen last, valid after ShowFont returned true.
    QFont Font;

    // Each returns false when the user cancelled, and then changes nothing. A file dialog
    // opens with the filter of index initialFilter selected.
    bool ShowOpen(QWidget* parent, int initialFilter = 0);
    bool ShowSave(QWidget* parent, int initialFilter = 0);
    bool ShowFont(QWidget* parent);

    // The filter as Qt name filters. Patterns match without regard to case, as the game's
    // own file names are upper case while copies of them often are not; "*.*" matches every
    // file, those without an extension too.
    static QStringList NameFilters(const QString& filter);

private:
    bool ShowFile(QWidget* parent, FileRequest::Kind kind, int initialFilter);

    FileDialogService& files_;
    FontDialogService& fonts_;
};

}  // namespace orvex
