// SPDX-License-Identifier: MIT
// Conversions between the core's byte texts and Qt's strings. The core keeps
// user texts in code page 1251 and paths in UTF-8.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "core/base/strings.h"

namespace tarnix::gui {

// Code page 1251 bytes as a QString.
QString fromCp1251(TextView bytes);

// A path of the core (UTF-8, with the platform's separators) to a QString,
// and a Qt path to the core's form: UTF-8 with the platform's separators
// ("C:/Games/Tarnix" becomes "C:\\Games\\Tarnix" on Windows).
QString fromNativePath(std::string_view bytes);
std::string toNativePath(const QString& path);

// An open-dialog filter of the form "Description|pattern;pattern|..." in
// Qt's form "Description (pattern pattern);;...". "*.*" becomes "*", and
// every pattern is joined by its lower-case variant, so that upper-case
// extensions also match lower-case file names on case-sensitive disks.
QString qtNameFilters(const QString& pipeFilter);

}  // namespace tarnix::gui
