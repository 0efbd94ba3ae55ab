#pragma once

#include <QString>
#include <QStringList>

namespace orvex {

// Menus whose items come from data, such as the scripts, get their access keys here: each
// caption takes the first letter that neither an item before it nor `taken` uses, a word's
// first letter before the others, so that a letter typed in the menu reaches one item only.
// A caption left without a free letter stays as it was; an ampersand in a caption is shown.
QStringList WithAccessKeys(const QStringList& captions, const QString& taken = {});

}  // namespace orvex
