#pragma once

#include <QString>

// The slug of a name: lower-cased, every run of characters other than "a"-"z" and "0"-"9"
// replaced by one "-", and "-" trimmed at both ends. May be empty.
namespace Slug {
QString make(const QString& name);
}
