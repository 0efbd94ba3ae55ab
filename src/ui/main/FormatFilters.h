#pragma once

#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

#include "formats/FontFormats.h"

namespace orvex {

// The file dialogs' filters and the messages' lists of formats, made from entries of the one
// table of formats.
using FormatList = std::vector<const FontFormatEntry*>;

QString FromStd(std::string_view text);

// "A", "A or B", "A, B or C", with `lastJoin` before the last.
QString Listed(const QStringList& items, const QString& lastJoin);

// ".bdf", ".yaff", ...: the formats' extensions in their order.
QStringList FormatExtensions(const FormatList& formats);

// "*.bdf;*.yaff": a filter's patterns for the formats' extensions.
QString FormatPatterns(const FormatList& formats);

// One description and its patterns per format; the dialog adds the patterns to each
// description.
QStringList FormatFilters(const FormatList& formats);

// A file dialog's filter for opening any of the formats: all of them first (when there are
// several), then each on its own, then any file.
QString OpenFilter(const FormatList& formats);

}  // namespace orvex
