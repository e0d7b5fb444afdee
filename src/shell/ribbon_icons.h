#pragma once

#include <QColor>
#include <QIcon>

// A ribbon picture: a coloured tile with a white glyph or short text.
QIcon tileIcon(const QString& glyph, const QColor& colour);
